/*
 * Tests how the spell dialog is placed, at the first stop and at later ones, and the real dialog
 * the component builds. For the real dialog it checks column widths under a second language's long
 * captions, the help controls, and the contents at a stop. Further tests cover the configuration
 * dialog: list-box clicks, adding, moving and removing user entries, when Remove is enabled, the
 * close question, lifetime when its form is freed, saving options, and visible options. The last
 * test round-trips the language tables. RealDialogTest drops the harness's fake dialog hooks so
 * the component shows its own dialog, then cancels it from the queue at the first stop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "framework/ui/painting/Canvas.h"
#include "framework/ui/dialogs/FileDialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/spellengine/SystemDictionaries.h"
#include "spell/ConfigDialog.h"
#include "spell/VorlexSpellDialog.h"
#include "spell/tests/SpellCheckHarness.h"

namespace {

using spelltest::Harness;

// The option set used by configured checks and by ConfigDialogTest's working copy.
constexpr SpellOptionSet kDefaults = soInternet | soAutoSuggest | soPrimaryOnly | soRecheck | soRepeated;

// A screenshots folder beside the program folder, created if it is missing.
std::filesystem::path screenshots() {
  const auto folder = std::filesystem::path(qn::os::runningProgramFolder()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

// Saves a grab of the control's window under name; Qt picks the image format from the file
// extension.
void saveGrab(TWinControl& control, const char* name) {
  const QImage image = control.Window()->grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QString::fromStdString((screenshots() / name).string())));
}

// Edges count as inside, so a rectangle touching the screen's right or bottom border passes.
bool inside(const TRect& r, const TRect& screen) {
  return r.Left >= screen.Left && r.Top >= screen.Top && r.Right <= screen.Right && r.Bottom <= screen.Bottom;
}

// Covers every initial-position mode against controls at the four corners, spanning the whole
// screen, at the centre, and the all -1 rectangle meaning no control. In each case the first
// placement must stay on screen and keep the dialog's size.
TEST(SpellDialogPlacementTest, EveryFirstPlacementStaysOnTheScreen) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  const TRect screen{0, 0, Screen->width(), Screen->height()};
  const TRect dialog{0, 0, 420, 240};
  const int w = screen.Right, h = screen.Bottom;
  const std::vector<TRect> controls = {
      {0, 0, 300, 40},          {w - 300, 0, w, 40},         {0, h - 40, 300, h},  {w - 300, h - 40, w, h},
      {0, 0, w, h},             {w / 2 - 50, h / 2, w / 2 + 50, h / 2 + 20}, {-1, -1, -1, -1}};
  for (TInitialPosition position : {ipScreenCenter, ipUnderSelection, ipAvoidControl, ipUserDefined, ipIgnore}) {
    spell.InitialPosition = position;
    for (const TRect& control : controls) {
      // A 50 by 15 word rectangle offset 10,5 inside the control. With no control the word is the
      // -1 rectangle as well.
      const TRect word{control.Left + 10, control.Top + 5, control.Left + 60, control.Top + 20};
      const TRect placed = spell.FirstPlacement(dialog, control, control.Left == -1 ? control : word);
      SCOPED_TRACE(::testing::Message() << "position " << position << " control " << control.Left << "," << control.Top);
      EXPECT_TRUE(inside(placed, screen));
      EXPECT_EQ(placed.Width(), dialog.Width());
      EXPECT_EQ(placed.Height(), dialog.Height());
    }
  }
  spell.InitialPosition = ipAvoidControl;
  // The control's bottom is 50, so the dialog goes 2 pixels below it, at 52.
  EXPECT_EQ(spell.FirstPlacement(dialog, TRect{10, 10, 310, 50}, TRect{}).Top, 52) << "below the control";
  const TRect low{10, h - 60, 310, h - 20};
  const TRect placed = spell.FirstPlacement(dialog, low, TRect{});
  // With no room below, left is the control's right edge, 310, plus 2, giving 312. The top is
  // clamped so the 240-pixel-high dialog fits on screen.
  EXPECT_EQ(placed.Left, 312) << "to its right when there is no room below";
  EXPECT_EQ(placed.Top, std::min(low.Top, h - dialog.Height()));
  EXPECT_EQ(spell.FirstPlacement(dialog, TRect{-1, -1, -1, -1}, TRect{-1, -1, -1, -1}).Left, (w - 420) / 2)
      << "no control rectangle: the screen's centre";
}

// Later placement moves the dialog only when the behavior calls for it. For example, sbAvoid with
// the word at 150..200, 150..165 under the dialog moves the dialog to left 150 and top 165 + 2 =
// 167, and keeps its 400 by 220 size, giving 150,167,550,387. The UpDown variants keep left at
// 100. The sbMove cases follow the word even when it lies outside the dialog.
TEST(SpellDialogPlacementTest, LaterStopsMoveTheDialogByTheSelectionBehavior) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  const TRect dialog{100, 100, 500, 320};
  const TRect away{600, 400, 650, 415};
  const TRect under{150, 150, 200, 165};
  struct Case {
    TSelectionBehavior behavior;
    TRect word;
    TRect expected;
  };
  const std::vector<Case> cases = {
      {sbNone, under, dialog},
      {sbAvoid, away, dialog},
      {sbAvoid, under, {150, 167, 550, 387}},
      {sbAvoidUpDown, under, {100, 167, 500, 387}},
      {sbMove, away, {600, 417, 1000, 637}},
      {sbMoveUpDown, away, {100, 417, 500, 637}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    spell.SelectionBehavior = c.behavior;
    TRect expected = c.expected;
    const TRect screen{0, 0, Screen->width(), Screen->height()};
    // The sbMove cases need a screen at least 1000 by 637, so on a smaller screen they are
    // skipped.
    if (!inside(expected, screen)) continue;  // the screen here is too small for the case
    EXPECT_EQ(spell.LaterPlacement(dialog, c.word), expected);
  }
  spell.SelectionBehavior = sbAvoid;
  const int h = Screen->height();
  const TRect lowWord{150, h - 30, 200, h - 15};
  const TRect lowDialog{100, h - 230, 500, h - 10};
  // A word near the bottom leaves no room below, so the dialog's bottom is the word's top, h - 30,
  // minus 2, which is h - 32.
  EXPECT_EQ(spell.LaterPlacement(lowDialog, lowWord).Bottom, h - 32) << "above the word when below does not fit";
  spell.SelectionBehavior = sbAvoidUpDown;
  const TRect upDown = spell.LaterPlacement(lowDialog, lowWord);
  EXPECT_EQ(upDown.Bottom, h - 32) << "up and down only: above the word";
  EXPECT_EQ(upDown.Left, lowDialog.Left) << "and no move sideways";
  EXPECT_EQ(upDown.Right - upDown.Left, lowDialog.Right - lowDialog.Left);
}

// The dialog the component makes, looked at on the check's first stop.
class RealDialogTest : public ::testing::Test {
 protected:
  // Clearing the create and free handlers lets the component build its real TVorlexSpellDialog.
  // Each stop records the dialog, runs atStop, and posts a Cancel click, so every check ends at
  // its first stop. When the timer fires the dialog is fetched again, and nothing happens if it is
  // gone.
  void SetUp() override {
    TVorlexSpell& spell = harness.spell();
    spell.OnCreateDialog = nullptr;
    spell.OnFreeDialog = nullptr;
    spell.OnMisspelledWord = [this, &spell](TObject*) {
      dialog = dynamic_cast<TVorlexSpellDialog*>(spell.Dialog());
      if (atStop) atStop();
      QTimer::singleShot(0, QCoreApplication::instance(), [&spell] {
        if (auto* shown = dynamic_cast<TVorlexSpellDialog*>(spell.Dialog())) shown->Cancel->Click();
      });
    };
  }
  Harness harness;
  TVorlexSpellDialog* dialog = nullptr;
  std::function<void()> atStop;
};

// Drops one '&' before each following character, so "&Letzte" measures as "Letzte" and "&&" as a
// single "&". A trailing '&' is kept. The text is measured in the given font on a 1 by 1 scratch
// image.
int shownWidth(TFont* font, const AnsiString& caption) {
  AnsiString shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas canvas(&scratch);
  canvas.SetFont(font);
  return canvas.textWidth(shown);
}

// Adding a second language and selecting index 1 switches the dialog's texts, so the long captions
// must widen both columns.
TEST_F(RealDialogTest, LongCaptionsOfASecondLanguageWidenBothColumns) {
  TVorlexSpell& spell = harness.spell();
  TLanguageModule second;
  second.SetName("Long");
  second.SetText(stNotFound, "Nicht im Wörterbuch gefunden:");
  second.SetText(stUndoLast, "&Letzte Änderung zurücknehmen");
  second.SetText(stAutoCorrect, "Automatisch &korrigieren lassen");
  second.SetText(stCancel, "Abbrechen und schließen");
  spell.Languages().Add(second);
  spell.SetLanguageIndex(1);
  struct Seen {
    int labelWidth, notFoundLeft, notFoundWidth, changeAllLeft, addLeft, buttonWidth, clientWidth;
    int w1, w2;
  } seen{};
  // Runs while the real dialog is up at the stop. Values go into seen so they can be compared
  // after check returns.
  atStop = [&] {
    ASSERT_NE(dialog, nullptr);
    TFont* font = dialog->Font();
    int w1 = 71;
    // Text 18 is in the list but skipped. The first column is the widest of the remaining texts,
    // at least 71, plus 4.
    for (int id : {17, 18, 19, 20, 10, 11, 12, 13})
      if (id != 18) w1 = std::max(w1, shownWidth(font, spell.Text(id)));
    // The error label shows text 17 on this stop; the widest of the seven controls counts.
    w1 += 4;
    int w2 = 71;
    for (int id : {4, 5, 6, 7, 8, 9, 15}) w2 = std::max(w2, shownWidth(font, spell.Text(id)));
    // Text 16 is given 22 extra pixels before the +4 margin.
    w2 = std::max(w2, shownWidth(font, spell.Text(16)) + 22) + 4;
    seen = {dialog->ErrorLabel->Width(), dialog->NotFound->Left(), dialog->NotFound->Width(),
            dialog->ChangeAll->Left(),   dialog->Add->Left(),      dialog->ChangeAll->Width(),
            dialog->ClientWidth(),       w1,                       w2};
    EXPECT_EQ(dialog->Caption(), "Spell Check");
    EXPECT_EQ(dialog->ErrorLabel->Text(), "Nicht im Wörterbuch gefunden:");
  };
  harness.check("wrod", {});
  // Both columns must be wider than 75, otherwise no widening would be tested.
  ASSERT_GT(seen.w1, 75);
  ASSERT_GT(seen.w2, 75);
  // grow works out to 2 * (w2 - 75). For example, w1 = 95 and w2 = 90 give d1 = 20 and grow = 30,
  // so NotFound sits at 106 with width 344 and the client width is 458.
  const int d1 = seen.w1 - 75, grow = 2 * (seen.w2 - 4) - 142;
  EXPECT_EQ(seen.labelWidth, seen.w1);
  EXPECT_EQ(seen.notFoundLeft, 86 + d1);
  EXPECT_EQ(seen.changeAllLeft, 244 + d1);
  EXPECT_EQ(seen.addLeft, 325 + d1 + seen.w2 - 75);
  EXPECT_EQ(seen.buttonWidth, seen.w2);
  EXPECT_EQ(seen.notFoundWidth, 314 + grow);
  EXPECT_EQ(seen.clientWidth, 408 + d1 + grow);
}

// A help file is written so it exists. With help enabled and disabled in turn, the Help button,
// the biHelp border icon and any nonzero help context must follow the setting.
TEST_F(RealDialogTest, WithoutHelpNoHelpButtonIconOrContextIsLeft) {
  TVorlexSpell& spell = harness.spell();
  const std::string helpFile = harness.folder() + "/SSCE.hlp";
  FILE* f = fopen(helpFile.c_str(), "w");
  fputs("<html></html>", f);
  fclose(f);
  spell.HelpFile = helpFile;
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    spell.HelpEnabled = enabled;
    bool helpShown = false, icon = false;
    std::vector<int> contexts;
    atStop = [&] {
      ASSERT_NE(dialog, nullptr);
      helpShown = dialog->Help->Visible();
      icon = dialog->BorderIcons().Contains(biHelp);
      contexts.push_back(dialog->HelpContext());
      for (int i = 0; i < dialog->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(dialog->Components(i))) contexts.push_back(control->HelpContext());
    };
    harness.check("wrod", {});
    EXPECT_EQ(helpShown, enabled);
    EXPECT_EQ(icon, enabled);
    const bool anyContext = std::any_of(contexts.begin(), contexts.end(), [](int c) { return c != 0; });
    EXPECT_EQ(anyContext, enabled);
    if (enabled) {
      EXPECT_NE(std::find(contexts.begin(), contexts.end(), 914), contexts.end());
    }
  }
}

// Uses the system Hunspell en_US dictionary so "tset" stops and its suggestions come from the real
// engine.
TEST_F(RealDialogTest, TheDialogStoppedOnAWordShowsItWithItsSuggestions) {
  const auto aff = qn::spellengine::systemDictionary("en_US");
  ASSERT_TRUE(aff);
  harness.configure(*aff, "Hunspell en_US", {harness.folder() + "/userdic.tlx"}, 0, kDefaults);
  std::vector<AnsiString> listed;
  atStop = [&] {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->NotFound->Text(), "tset");
    // The disabled state is checked on both the control and its underlying widget.
    EXPECT_FALSE(dialog->Start->Enabled());
    EXPECT_FALSE(dialog->Suggest->Enabled()) << "suggestions come by themselves";
    EXPECT_FALSE(dialog->UndoLast->Enabled()) << "the first stop";
    EXPECT_TRUE(dialog->Ignore->Enabled());
    EXPECT_TRUE(dialog->Add->Enabled());
    EXPECT_FALSE(dialog->Start->Window()->isEnabled());
    for (int i = 0; i < dialog->SuggestBox->Items()->Count(); ++i) listed.push_back((*dialog->SuggestBox->Items())[i]);
    saveGrab(*dialog, "spell-check-dialog.png");
  };
  harness.check("This is a tset.", {});
  EXPECT_NE(std::find(listed.begin(), listed.end(), AnsiString("test")), listed.end());
}

class ConfigDialogTest : public ::testing::Test {
 protected:
  // harness is declared before working, so it is already built when this body calls
  // harness.folder(). gone.dct is never created, while legal.dct is created empty so its file
  // exists.
  ConfigDialogTest() : working("", kDefaults, "default.udt", "english.dct", "vorlex") {
    working.Mains().push_back({harness.folder() + "/english.dct", true, "Test English"});
    working.Mains().push_back({harness.folder() + "/gone.dct", false, "Gone"});
    working.Mains().push_back({harness.folder() + "/legal.dct", false, "Legal"});
    working.Users().push_back({harness.folder() + "/default.udt", true});
    working.SetUserIndex(0);
    working.SetOptions(kDefaults);
    FILE* f = fopen((harness.folder() + "/legal.dct").c_str(), "w");
    fclose(f);
  }
  Harness harness;
  TConfiguration working;
};

// A click at x 3 or 5 lands on the row's box and x 20 lies past it. Turning on gone.dct, whose
// file is missing, shows the message with its path and changes nothing. legal.dct turns on and
// marks the copy modified.
TEST_F(ConfigDialogTest, ABoxClickSwitchesAnEntryAndAMissingFileIsReported) {
  TConfigDialog dialog(nullptr, harness.spell(), working);
  qn::ui::testing::ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation,
               "This dictionary file could not be\r\nlocated.  It needs to be moved\r\nto the specified directory or\r\n"
               "this entry should be removed.\r\n\r\n" +
                   harness.folder() + "/gone.dct");
  dialog.MainListClickAt(1, 5);
  EXPECT_FALSE(working.Mains()[1].Active);
  EXPECT_FALSE(working.Modified());
  dialog.MainListClickAt(2, 20);
  EXPECT_FALSE(working.Mains()[2].Active) << "past the box the click only selects";
  dialog.MainListClickAt(2, 3);
  EXPECT_TRUE(working.Mains()[2].Active);
  EXPECT_TRUE(working.Modified());
  dialog.MainListClickAt(0, 3);
  EXPECT_FALSE(working.Mains()[0].Active) << "an active entry goes off whether its file exists or not";
}

// The save-file presenter is swapped for one that answers the chosen path, and the previous
// presenter is restored straight after NewUser.
TEST_F(ConfigDialogTest, NewUserAddsAnInactiveSelectedEntryAndRemoveMovesTheSelection) {
  TConfigDialog dialog(nullptr, harness.spell(), working);
  FileDialogRequest asked;
  const std::string chosen = harness.folder() + "/firm.udt";
  auto previous = qn::ui::setSaveFilePresenter([&](const FileDialogRequest& request) {
    asked = request;
    return std::optional<FileDialogAnswer>(FileDialogAnswer{chosen, 1});
  });
  dialog.NewUser();
  qn::ui::setSaveFilePresenter(previous);
  EXPECT_EQ(asked.title, "New User Dictionary");
  EXPECT_EQ(asked.filter, "User Dictionary File|*.udt");
  EXPECT_TRUE(asked.overwritePrompt);
  ASSERT_EQ(working.Users().size(), 2u);
  EXPECT_EQ(working.Users()[1].Path, chosen);
  EXPECT_FALSE(working.Users()[1].Active);
  EXPECT_EQ(dialog.UserList->ItemIndex(), 1);
  EXPECT_EQ((*dialog.UserList->Items())[1], "firm.udt");
  EXPECT_FALSE(qn::os::fileExists(chosen)) << "the file comes when words are saved to it";
  EXPECT_TRUE(working.Modified());

  // The move takes default.udt to row 1 and UserIndex follows it. The removal then takes that
  // active entry, which leaves UserIndex at -1.
  dialog.UserList->SetItemIndex(0);
  dialog.MoveUser(1);
  EXPECT_EQ(working.Users()[1].Path, harness.folder() + "/default.udt");
  EXPECT_EQ(working.UserIndex(), 1) << "the active entry moved with its row";
  dialog.RemoveUser();
  EXPECT_EQ(working.Users().size(), 1u);
  EXPECT_EQ(working.UserIndex(), -1) << "no .udt entry is active any more";
}

// Remove acts on the chosen row: grey while its list has none chosen, as when the dialog opens,
// so its letter is never pressed in vain.
TEST_F(ConfigDialogTest, RemoveIsUsableOnlyWhileItsListHasARowChosen) {
  TConfigDialog dialog(nullptr, harness.spell(), working);
  EXPECT_FALSE(dialog.MainRemove->Enabled());
  EXPECT_FALSE(dialog.UserRemove->Enabled());
  dialog.MainList->SetItemIndex(1);
  dialog.MainList->OnClick(dialog.MainList);  // as a click that chooses the row tells
  EXPECT_TRUE(dialog.MainRemove->Enabled());
  EXPECT_FALSE(dialog.UserRemove->Enabled());
  // Three removals, with left counting the rows still in the list afterwards.
  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE(left);
    dialog.RemoveMain();
    EXPECT_EQ(dialog.MainRemove->Enabled(), left > 0) << "the row after the one removed is chosen while one is left";
  }
}

TEST_F(ConfigDialogTest, TheAddWordsToCaptionsLetterBelongsToItsList) {
  TConfigDialog dialog(nullptr, harness.spell(), working);
  // The label's accelerator moves focus to the ActiveUser control.
  EXPECT_EQ(dialog.ActiveUserLabel->FocusControl(), dialog.ActiveUser);
}

TEST_F(ConfigDialogTest, LeavingAChangedCopyAsksAndNoKeepsTheDialog) {
  TConfigDialog dialog(nullptr, harness.spell(), working);
  // Unchanged, CloseQuery answers true without a box. After a change the first answer, No, keeps
  // the dialog open and the second, Yes, lets it close.
  EXPECT_TRUE(dialog.CloseQuery()) << "unchanged: no question";
  dialog.MainListClickAt(2, 3);
  qn::ui::testing::ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Exit without saving configuration?", mrNo);
  boxes.expect(mtConfirmation, "Exit without saving configuration?", mrYes);
  EXPECT_FALSE(dialog.CloseQuery());
  EXPECT_TRUE(dialog.CloseQuery());
  dialog.SetModalResult(mrOk);
}

// The form the settings were opened from is freed while they are open: the dialog goes with it,
// and neither the freed form nor, when it sat on that form, the freed checker is touched.
TEST(ConfigDialogLifetimeTest, AFormFreedWhileTheSettingsAreOpenTakesTheDialogAlong) {
  spelltest::Harness harness;
  // Runs once with the harness's checker and once with a checker owned by the form. The posted
  // delete frees the form while the modal settings dialog is open, and ControlRef reports whether
  // the form still lives.
  for (const bool checkerOnTheForm : {false, true}) {
    SCOPED_TRACE(checkerOnTheForm);
    auto* form = new TForm(nullptr);
    TVorlexSpell* spell = checkerOnTheForm ? new TVorlexSpell(form) : &harness.spell();
    ControlRef formLives(form);
    spell->OnSetupCreate = [form](TObject*, TForm*&) {
      QTimer::singleShot(0, QCoreApplication::instance(), [form] { delete form; });
    };
    EXPECT_FALSE(spell->Configure(0, form));
    EXPECT_FALSE(formLives);
    // Only the harness's checker outlives the form, so only its handler, which captures the freed
    // form, is cleared.
    if (!checkerOnTheForm) spell->OnSetupCreate = nullptr;
  }
}

// AnswerConfigDialog is called again before each Configure, so each call gets a fresh used flag
// and answers its own dialog.
TEST_F(ConfigDialogTest, OkWritesTheSectionAndCancelLeavesTheFile) {
  TVorlexSpell& spell = harness.spell();
  const std::string cfg = harness.folder() + "/VORLEX.CFG";
  spelltest::AnswerConfigDialog(spell, [](TForm& form) {
    auto& dialog = dynamic_cast<TConfigDialog&>(form);
    dialog.OptionBoxes[1]->SetChecked(true);
    dialog.OptionBoxes[1]->OnClick(dialog.OptionBoxes[1]);
  }, false);
  {
    qn::ui::testing::ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, "Exit without saving configuration?", mrYes);
    EXPECT_FALSE(spell.Configure(1));
  }
  EXPECT_FALSE(qn::os::IniFile(cfg).ReadBool("vorlex", "soNumbers", false));
  spelltest::AnswerConfigDialog(spell, [](TForm& form) {
    auto& dialog = dynamic_cast<TConfigDialog&>(form);
    dialog.OptionBoxes[1]->SetChecked(true);
    dialog.OptionBoxes[1]->OnClick(dialog.OptionBoxes[1]);
  });
  // On OK the "vorlex" section, with its ID, is written to VORLEX.CFG and the loaded options
  // include soNumbers.
  EXPECT_TRUE(spell.Configure(1));
  EXPECT_TRUE(qn::os::IniFile(cfg).ReadBool("vorlex", "ID", false));
  EXPECT_TRUE(qn::os::IniFile(cfg).ReadBool("vorlex", "soNumbers", false));
  EXPECT_TRUE(spell.Configuration()->Options() & soNumbers);
}

TEST_F(ConfigDialogTest, TheOptionsPageShowsOnlyTheVisibleOptions) {
  harness.spell().VisibleOptions = soUpcase | soRecheck;
  TConfigDialog dialog(nullptr, harness.spell(), working);
  std::vector<int> shown;
  // OptionBoxes is indexed by option bit and holds null for hidden options, so soUpcase |
  // soRecheck leaves boxes at bits 0 and 7 only.
  for (size_t bit = 0; bit < dialog.OptionBoxes.size(); ++bit)
    if (dialog.OptionBoxes[bit]) shown.push_back(static_cast<int>(bit));
  EXPECT_EQ(shown, (std::vector<int>{0, 7}));
  EXPECT_EQ(dialog.FindComponent("SuggestGroup"), nullptr) << "a group without a visible option is left out";
  EXPECT_NE(dialog.FindComponent("IgnoreGroup"), nullptr);
  EXPECT_EQ(dialog.OptionBoxes[7]->Caption(), "Re-check Replaced Words");
  EXPECT_TRUE(dialog.OptionBoxes[7]->Checked());
}

// The default table has one module of 64 texts. WriteTo adds the second module and an end mark
// after each module.
TEST(SpellLanguagesTest, TheTablesStoreWithTheirEndMarksAndReadBack) {
  TLanguages languages;
  ASSERT_EQ(languages.Count(), 1);
  EXPECT_EQ(languages.Module(0).Name(), "English (US)");
  EXPECT_EQ(languages.Module(0).Count(), 64);
  EXPECT_EQ(languages.Module(0).Text(34), "Add Words &To;");
  EXPECT_EQ(ExpandLineMarks(languages.Module(0).Text(60)),
            "A main dictionary has yet to be\r\nset for this configuration.\r\n\r\nEdit configuration?");
  TLanguageModule second("Short", {"Fertig", "Wörter: "});
  languages.Add(second);
  StringList lines;
  languages.WriteTo(lines);
  // The first module's 1 + 64 lines and end mark, then the second module's 1 + 2 lines and end
  // mark, give 70 lines. Index 65 is the first module's end mark.
  EXPECT_EQ(lines.Count(), 1 + 64 + 1 + 1 + 2 + 1);
  EXPECT_EQ(lines[65], "@@@");
  TLanguages read;
  ASSERT_TRUE(read.ReadFrom(lines, 2));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Module(1).Name(), "Short");
  EXPECT_EQ(read.Module(1).Count(), 2) << "the end mark is dropped";
  EXPECT_EQ(read.Module(0).Text(63), "Exit without saving configuration?");
  // Asking for three languages when only two are stored fails, and read keeps the two it already
  // holds.
  EXPECT_FALSE(read.ReadFrom(lines, 3)) << "fewer languages than the count says";
  EXPECT_EQ(read.Count(), 2);
}

}  // namespace
