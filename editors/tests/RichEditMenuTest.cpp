// The rich edit's context menu, its font dialog, F2 and the menu's Edit entry opening the editor,
// and links opened in the desktop's browser.
#include <QTextEdit>

#include "editors/tests/RichEditFixture.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/testing/ScriptedDialogs.h"

namespace richedittest {
namespace {

using qn::ui::testing::ScriptedDialogs;

// Counts the editor's openings (the editor form is built elsewhere).
class CountingRichEdit : public TdcDBRichEdit {
 public:
  using TdcDBRichEdit::TdcDBRichEdit;
  // Overrides the opening so that each F2 press or Edit click that reaches it only adds one to
  // executed, with no form shown; the tests read the count and never the returned value.
  bool Execute() override {
    ++executed;
    return false;
  }
  int executed = 0;
};

// The captions of the shown entries, separators as "-".
std::vector<AnsiString> shownEntries(TdcCustomRichEdit* edit) {
  // Visibility is worked out by PreparePopup from the current options, read-only state and
  // selection, so it has to run before any Visible flag is read here.
  edit->PreparePopup();
  std::vector<AnsiString> shown;
  TMenuItem* items = edit->RichPopupMenu()->Items();
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Visible) shown.push_back(items->Items(i)->Caption());
  return shown;
}

// Matches the full caption, & included, whether the entry is shown or not, and returns nullptr
// when none matches; unlike shownEntries it does not call PreparePopup, so Enabled and Checked
// hold whatever the last preparation set.
TMenuItem* entry(TdcCustomRichEdit* edit, const AnsiString& caption) {
  TMenuItem* items = edit->RichPopupMenu()->Items();
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Caption() == caption) return items->Items(i);
  return nullptr;
}

class RichEditMenuTest : public RichEditTest {};

// Read-only turns Edit into View and hides the formatting and Replace entries, and a separator
// shows only between two groups that each have a shown entry: Edit plus Find gives one separator,
// and Bold alone gives none.
TEST_F(RichEditMenuTest, TheMenuShowsItsEntriesByOptionWithSeparatorsOnlyBetweenShownOnes) {
  auto* edit = place();
  // The control's own popup is the rich menu itself, so a right click reaches these same entries.
  EXPECT_EQ(edit->PopupMenu(), edit->RichPopupMenu());
  EXPECT_EQ(shownEntries(edit),
            (std::vector<AnsiString>{"&Edit", "-", "Cu&t", "&Copy", "&Paste", "-", "&Font", "&Bullet Style",
                                     "P&aragraph", "&Tabs", "-", "Fin&d", "&Replace"}))
      << "no embedded objects: Insert object never shows";
  edit->SetReadOnly(true);
  EXPECT_EQ(shownEntries(edit), (std::vector<AnsiString>{"&View", "-", "Cu&t", "&Copy", "&Paste", "-", "Fin&d"}));
  edit->SetReadOnly(false);
  edit->PopupOptions = {rpoPopupEdit, rpoPopupFind};
  EXPECT_EQ(shownEntries(edit), (std::vector<AnsiString>{"&Edit", "-", "Fin&d"}));
  edit->PopupOptions = {rpoPopupBold, rpoPopupInsertObject};
  EXPECT_EQ(shownEntries(edit), (std::vector<AnsiString>{"B&old"}));
}

TEST_F(RichEditMenuTest, EntriesAreEnabledAndCheckedByTheSelectionAndTheClipboard) {
  auto* edit = place();
  edit->PopupOptions.Include(rpoPopupBold);
  ASSERT_TRUE(show());
  edit->SetText("plain bold");
  edit->SetSelStart(6);
  edit->SetSelLength(4);
  // Characters 6 to 9 ("bold") get bold so the Bold entry has a checked state to report.
  edit->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.bold = true; });
  // An empty clipboard is what disables Paste in the first round.
  Clipboard::Clear();
  edit->PreparePopup();
  EXPECT_TRUE(entry(edit, "Cu&t")->Enabled);
  EXPECT_TRUE(entry(edit, "&Copy")->Enabled);
  EXPECT_FALSE(entry(edit, "&Paste")->Enabled) << "nothing to paste";
  EXPECT_TRUE(entry(edit, "B&old")->Checked());
  Clipboard::SetAsText("x");
  // A collapsed caret at 1, inside the unbolded "plain", leaves nothing to cut or copy and clears
  // the Bold check.
  edit->SetSelStart(1);
  edit->SetSelLength(0);
  edit->PreparePopup();
  EXPECT_FALSE(entry(edit, "Cu&t")->Enabled);
  EXPECT_FALSE(entry(edit, "&Copy")->Enabled);
  EXPECT_EQ(entry(edit, "&Paste")->Enabled, edit->CanPaste());
  EXPECT_TRUE(entry(edit, "&Paste")->Enabled);
  EXPECT_FALSE(entry(edit, "B&old")->Checked());
  // Read-only wins over a three-character selection: Cut and Paste stay disabled.
  edit->SetReadOnly(true);
  edit->SetSelLength(3);
  edit->PreparePopup();
  EXPECT_FALSE(entry(edit, "Cu&t")->Enabled);
  EXPECT_FALSE(entry(edit, "&Paste")->Enabled);
}

TEST_F(RichEditMenuTest, BoldAndBulletTogglePuttingTheRecordIntoEditFirst) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  edit->SelectAll();
  // The record starts in browse, so the entry's click has to put the dataset into edit before it
  // changes the text.
  ASSERT_EQ(docs.State(), dsBrowse);
  entry(edit, "&Bullet Style")->Click();
  EXPECT_EQ(docs.State(), dsEdit);
  EXPECT_TRUE(edit->paragraphAttributes().bullet);
  int start, right, offset;
  edit->GetParagraphIndents(start, right, offset);
  // Bullets give a hanging offset of 720 twips (half an inch) and leave the start indent at 0.
  EXPECT_EQ(offset, 720);
  EXPECT_EQ(start, 0);
  // A second click on the same entry toggles the bullet off again.
  entry(edit, "&Bullet Style")->Click();
  EXPECT_FALSE(edit->paragraphAttributes().bullet);
  edit->SetSelStart(20);
  edit->SetSelLength(3);
  entry(edit, "B&old")->Click();
  EXPECT_TRUE(edit->selectionAttributes().bold);
}

TEST_F(RichEditMenuTest, F2AndTheEditEntryOpenTheEditor) {
  auto* edit = place<CountingRichEdit>();
  ASSERT_TRUE(show());
  edit->SetFocus();
  key(edit, Qt::Key_F2);
  EXPECT_EQ(edit->executed, 1);
  entry(edit, "&Edit")->Click();
  EXPECT_EQ(edit->executed, 2);
  // F2 is bound to the Edit option, so dropping the option turns the key off too.
  edit->PopupOptions.Exclude(rpoPopupEdit);
  key(edit, Qt::Key_F2);
  EXPECT_EQ(edit->executed, 2) << "without the Edit option F2 opens nothing";
}

TEST_F(RichEditMenuTest, TheFontDialogSetsTheSelectionsFontCutToThirtyTwoLetters) {
  auto* edit = place();
  ASSERT_TRUE(show());
  edit->SetText("some text");
  edit->SetSelStart(5);
  edit->SetSelLength(4);
  FontChoice chosen;
  // A 40-letter face name is set up to show the cut to 32 letters.
  chosen.name = AnsiString(40, 'F');
  chosen.size = 14;
  chosen.style = {fsItalic, fsStrikeOut};
  chosen.color = clRed;
  ScriptedDialogs dialogs;
  dialogs.expectFont(chosen);
  edit->FontDialog();
  ASSERT_EQ(dialogs.fontRequests().size(), 1u);
  EXPECT_EQ(dialogs.fontRequests()[0].devices, FontDialogDevices::screen);
  // The dialog is preset from the selection's current font before the scripted answer is applied.
  EXPECT_EQ(dialogs.fontRequests()[0].font.name, "Arial") << "preset from the selection";
  const qn::ui::CharacterAttributes a = edit->selectionAttributes();
  EXPECT_EQ(a.name, AnsiString(32, 'F'));
  // 14 points are held as 28 half points.
  EXPECT_EQ(a.halfPoints, 28);
  EXPECT_TRUE(a.italic && a.strikeOut && !a.bold);
  EXPECT_FALSE(a.automaticColor);
  EXPECT_EQ(a.color, clRed);
  // In printer-width mode the dialog is asked for screen and printer fonts; the cancelled second
  // request is checked only for that.
  edit->SetEditWidth(rewPrinterSize);
  dialogs.expectFont(std::nullopt);
  edit->FontDialog();
  EXPECT_EQ(dialogs.fontRequests()[1].devices, FontDialogDevices::screenAndPrinter);
}

class RichEditLinkTest : public RichEditTest {
 protected:
  void TearDown() override {
    // The opener is static, so it is reset here or the recording lambda, with its dangling
    // captures, would outlive this test.
    TdcCustomRichEdit::setLinkOpener(nullptr);
    RichEditTest::TearDown();
  }
  // A press and release on the link's ninth character.
  void clickLink(TdcCustomRichEdit* edit) {
    // The control's window is the QTextEdit, whose mouse input arrives on its viewport.
    auto* text = static_cast<QTextEdit*>(edit->Window());
    const TPoint at = edit->PositionOfChar(8);
    // The offset of (2, 4) puts the point inside the character's cell rather than on its top-left
    // corner; mapFrom turns control coordinates into viewport ones.
    QPoint onLink = text->viewport()->mapFrom(text, QPoint(at.X + 2, at.Y + 4));
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, onLink);
  }
};

TEST_F(RichEditLinkTest, AClickOnALinkAsksOnURLOpenOnceAndStartsTheOpenerWithTheURLAlone) {
  std::vector<std::vector<std::string>> started;
  // Records the program followed by its arguments and reports a successful start.
  TdcCustomRichEdit::setLinkOpener([&](const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> call{program};
    call.insert(call.end(), args.begin(), args.end());
    started.push_back(call);
    return true;
  });
  auto* edit = place();
  edit->SetAutoURLDetect(true);
  ASSERT_TRUE(show());
  edit->SetText("see http://example.com today");
  std::vector<AnsiString> asked;
  bool open = true;
  // OnURLOpen is asked first, and whatever it leaves in Open decides whether the opener runs.
  edit->OnURLOpen = [&](TObject*, const AnsiString& url, bool& Open) {
    asked.push_back(url);
    Open = open;
  };
  clickLink(edit);
  EXPECT_EQ(asked, std::vector<AnsiString>{"http://example.com"});
  ASSERT_EQ(started.size(), 1u);
  // The desktop opener gets the URL as its only argument.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "http://example.com"}));
  // A refusal still asks the handler, which the growing asked list shows, but starts nothing.
  open = false;
  clickLink(edit);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(started.size(), 1u) << "OnURLOpen said no";
}

}  // namespace
}  // namespace richedittest
