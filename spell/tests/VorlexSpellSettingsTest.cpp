/*
 * Checks how TVorlexSpell's settings take effect, mostly through spelltest::Harness. The harness
 * runs a check over a text and answers each stop from a script of Steps, recording the stop's
 * word, suggestions and enabled buttons in harness.stops. A Step can carry a callback that runs
 * while its stop's dialog is up; tests use it to change settings mid-check, read the dialog, or
 * fire actions such as Help or Suggest. Other tests replace hooks on the dialog control for
 * background suggestions. They end the check with a Cancel queued on the Qt event loop, so the
 * action runs only after the event handler has returned.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/base/ComponentLoading.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/HelpService.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "spell/DctWriter.h"
#include "spell/Dictionary.h"
#include "spell/tests/SpellCheckHarness.h"

namespace {

using spelltest::Harness;
using spelltest::Step;

// The option set the harness-configured tests start from; tests add or remove single flags from
// it.
constexpr SpellOptionSet kDefaults = soInternet | soAutoSuggest | soPrimaryOnly | soRecheck | soRepeated;

// Joins the items with commas, so a suggestion list can be compared, searched or printed as one
// string.
AnsiString listed(TStrings& items) {
  AnsiString all;
  for (int i = 0; i < items.Count(); ++i) all += (i ? "," : "") + items[i];
  return all;
}

TEST(SpellSettingsTest, AlwaysActiveOpensAndClosesTheDictionariesAtOnceButNotWhileLoading) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  // Inside ComponentLoading::Load, as while a form is being read, setting AlwaysActive only
  // records the value.
  ComponentLoading::Load(&spell, [&] {
    spell.SetAlwaysActive(true);
    EXPECT_FALSE(spell.DictionariesOpen()) << "a form being read only keeps the value";
  });
  EXPECT_TRUE(spell.AlwaysActive());
  // Once loading is over, turning it off closes the dictionaries straight away.
  spell.SetAlwaysActive(false);
  EXPECT_FALSE(spell.DictionariesOpen());

  spell.SetAlwaysActive(true);
  EXPECT_TRUE(spell.DictionariesOpen());
  // The script ignores the only stop, on "teh", so the text is unchanged.
  EXPECT_EQ(harness.check("teh cat", {{daIgnore}}), "teh cat");
  EXPECT_TRUE(spell.DictionariesOpen()) << "they stay open after the check";
  spell.SetAlwaysActive(false);
  EXPECT_FALSE(spell.DictionariesOpen());

  // With AlwaysActive off, the check opens the dictionaries itself and closes them when it ends.
  harness.check("teh cat", {{daIgnore}});
  EXPECT_FALSE(spell.DictionariesOpen()) << "without it the check closes them";
}

TEST(SpellSettingsTest, MaxSuggestionsReachesEveryMainDictionary) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  // Set before the dictionaries are opened, the value already reaches the main dictionary object.
  spell.SetMaxSuggestions(3);
  ASSERT_FALSE(spell.MainDictionaries().empty());
  EXPECT_EQ(spell.MainDictionaries()[0]->MaxSuggestions(), 3);
  spell.OpenDictionaries();
  // Changing it while the dictionaries are open reaches them as well.
  spell.SetMaxSuggestions(1);
  EXPECT_EQ(spell.MainDictionaries()[0]->MaxSuggestions(), 1);
  StringList list;
  spell.GetSuggestions("tat", list);
  // "tat" has several near words. With a maximum of 1, the list may still hold one more than the
  // maximum, so the bound here is 2.
  EXPECT_LE(list.Count(), 2) << listed(list);
  spell.CloseDictionaries();
}

// MaxUndo set during a check limits the running parser's undo list: two changes, then Undo Last
// takes the second back; whether the first can still be taken back is the limit's.
TEST(SpellSettingsTest, MaxUndoSetDuringACheckLimitsWhatUndoLastCanReach) {
  for (int limit : {2, 20}) {
    SCOPED_TRACE(limit);
    Harness harness;
    TVorlexSpell& spell = harness.spell();
    // The first step's callback runs at the stop on "teh", so the limit is set while the parser
    // already holds its undo list. The stops are "teh" (change), "wrod" (change), the next word
    // (Undo Last), then "wrod" again (cancel), so only the first change stays.
    const AnsiString result = harness.check("teh wrod cta", {{daChange, "the", false, [&] { spell.SetMaxUndo(limit); }},
                                                           {daChange, "word"},
                                                           {daUndoLast},
                                                           {daCancel}});
    EXPECT_EQ(spell.MaxUndo(), limit);
    EXPECT_EQ(result, "the wrod cta");
    ASSERT_EQ(harness.stops.size(), 4u);
    EXPECT_EQ(harness.stops[3].word, "wrod");
    // Back on "wrod", Undo Last remains enabled with a limit of 20, but not with a limit of 2.
    EXPECT_EQ(harness.stops[3].enabled[deUndoLast], limit > 2);
  }
}

TEST(SpellSettingsTest, TheDefaultsGoToTheLoadedConfigurationAndBuildANewSection) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  // Writes a main dictionary named legal.dct that knows only "tort", and an empty firm.udt.
  WriteDctFile(harness.folder() + "/legal.dct", "Test Legal", spelltest::kLetters, {{"tort"}});
  std::ofstream(harness.folder() + "/firm.udt") << "";
  spell.SetDefaultMain("legal.dct");
  spell.SetDefaultUser("firm.udt");
  spell.SetDefaultOptions(soUpcase | soRepeated);
  // The defaults are stored in the configuration that is currently loaded.
  EXPECT_EQ(spell.Configuration()->DefaultMain(), "legal.dct");
  EXPECT_EQ(spell.Configuration()->DefaultUser(), "firm.udt");
  EXPECT_EQ(spell.Configuration()->DefaultOptions(), soUpcase | soRepeated);

  // Switching to a key that has no section yet builds one from those defaults: their options, only
  // legal.dct active, and firm.udt as the user dictionary.
  spell.SetConfigKey("fresh");
  TConfiguration& config = *spell.Configuration();
  EXPECT_EQ(config.Options(), soUpcase | soRepeated);
  for (const TMain& main : config.Mains()) {
    SCOPED_TRACE(main.Path);
    EXPECT_EQ(main.Active, main.Path.find("legal.dct") != std::string::npos);
  }
  ASSERT_GE(config.UserIndex(), 0);
  EXPECT_NE(config.Users()[static_cast<size_t>(config.UserIndex())].Path.find("firm.udt"), std::string::npos);
  // "tort" passes and "teh" stops, because legal.dct is the only main dictionary open.
  EXPECT_EQ(harness.check("tort teh", {{daIgnore}}), "tort teh");
  ASSERT_EQ(harness.stops.size(), 1u);
  EXPECT_EQ(harness.stops[0].word, "teh") << "only the legal dictionary is open";
}

TEST(SpellSettingsTest, HelpAndF1OpenTheCheckersHelpFileWhileItsDialogIsUp) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  spell.HelpFile = AnsiString(harness.folder() + "/vxspell.html");
  std::ofstream(std::string(spell.HelpFile)) << "<html></html>";
  spell.HelpContextDialog = 123;
  // The program's own help file, which the checker's file must replace while the dialog is up and
  // give back afterwards.
  Application->SetHelpFile("program.html");
  std::vector<HelpRequest> requests;
  // Captures help requests instead of showing them; the previous presenter is restored after the
  // check.
  const HelpPresenter previous = qn::ui::setHelpPresenter([&](const HelpRequest& r) { requests.push_back(r); });

  std::vector<AnsiString> helpFiles;
  harness.check("teh", {{daCancel, "", false, [&] {
                           TForm* dialog = harness.dialog;
                           helpFiles.push_back(Application->HelpFile());
                           EXPECT_EQ(dialog->HelpContext(), 123);
                           EXPECT_TRUE(dialog->BorderIcons().Contains(biHelp));
                           // The Help action makes the first request, and F1 on the replace box
                           // makes the second.
                           harness.dialog->dc->DoAction(daHelp);
                           EXPECT_TRUE(qn::ui::helpRequestedFor(harness.dialog->edit)) << "F1";
                           // Going back to the text gives the program its own help file again.
                           dialog->OnDeactivate(dialog);
                           helpFiles.push_back(Application->HelpFile());
                           dialog->OnActivate(dialog);
                           helpFiles.push_back(Application->HelpFile());
                         }}});
  qn::ui::setHelpPresenter(previous);

  ASSERT_EQ(requests.size(), 2u);
  for (const HelpRequest& request : requests) {
    EXPECT_EQ(request.helpFile, spell.HelpFile);
    EXPECT_EQ(request.context, 123);
  }
  // The checker's file while active, the program's file after deactivation, then the checker's
  // file again on reactivation.
  EXPECT_EQ(helpFiles, (std::vector<AnsiString>{spell.HelpFile, "program.html", spell.HelpFile}));
  EXPECT_EQ(Application->HelpFile(), "program.html") << "the dialog's end gives it back";
  // Clears the application help file so later tests do not inherit it.
  Application->SetHelpFile("");
}

TEST(SpellSettingsTest, AutoSelectFirstPutsTheFirstSuggestionInTheReplaceBox) {
  for (bool select : {false, true}) {
    SCOPED_TRACE(select);
    Harness harness;
    TVorlexSpell& spell = harness.spell();
    spell.AutoSelectFirst = select;
    AnsiString box;
    // -2 is neither a valid index nor the -1 of "none selected", so a value the callback never set
    // would show up.
    int itemIndex = -2;
    harness.check("wrod", {{daCancel, "", false, [&] {
                              box = harness.dialog->edit->Text();
                              itemIndex = harness.dialog->list->ItemIndex();
                            }}});
    ASSERT_EQ(harness.stops.size(), 1u);
    ASSERT_FALSE(harness.stops[0].suggestions.empty());
    EXPECT_EQ(box, select ? harness.stops[0].suggestions[0] : AnsiString());
    EXPECT_EQ(itemIndex, select ? 0 : -1);
    // By the time the check has ended, the harness has cleared its dialog pointer.
    EXPECT_EQ(harness.dialog, nullptr);
  }
}

// A dictionary that is there but damaged says so: "Unable to find" would send the user looking for
// a file that is where it belongs.
TEST(SpellSettingsTest, AMainDictionaryThatIsDamagedIsReportedSoWithItsPath) {
  Harness harness;
  const std::string broken = harness.folder() + "/broken.dct";
  std::ofstream(broken) << "not a dictionary";
  // The user dictionary list holds default.udt at index 0, with the default options.
  harness.configure(broken, "Broken", {harness.folder() + "/default.udt"}, 0, kDefaults);
  qn::ui::testing::ScriptedMessageBoxes boxes;
  // The box is answered with Abort.
  boxes.expect(mtInformation, "The dictionary file is damaged:\r\n" + AnsiString(broken), mrAbort);
  harness.spell().OpenDictionaries();
  EXPECT_EQ(boxes.shown().size(), 1u);
  // Even after the damaged file is reported and the box answered with Abort, the dictionaries
  // count as open.
  EXPECT_TRUE(harness.spell().DictionariesOpen());
  harness.spell().CloseDictionaries();
}

TEST(SpellSettingsTest, SuggestListsTheSuggestionsOfTheReplaceBoxOrElseOfTheWord) {
  Harness harness;
  // Without soAutoSuggest, the list stays empty until Suggest is pressed.
  harness.setOptions(kDefaults & ~soAutoSuggest);
  std::vector<AnsiString> lists;
  std::vector<std::string> events;
  harness.check("wrod", {{daCancel, "", false, [&] {
                           spelltest::FakeDialog* dialog = harness.dialog;
                           dialog->dc->OnSuggestStart = [&](TObject*) { events.push_back("start"); };
                           dialog->dc->OnSuggestEnd = [&](TObject*) { events.push_back("end"); };
                           lists.push_back(listed(*dialog->list->Items()));
                           dialog->dc->DoAction(daSuggest);
                           lists.push_back(listed(*dialog->list->Items()));
                           // With text in the replace box, Suggest works from that text instead of
                           // the stopped word: "tset" brings "test" and drops "word".
                           dialog->edit->SetText("tset");
                           dialog->dc->DoAction(daSuggest);
                           lists.push_back(listed(*dialog->list->Items()));
                         }}});
  ASSERT_EQ(harness.stops.size(), 1u);
  EXPECT_TRUE(harness.stops[0].enabled[deSuggest]);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0], "") << "nothing is suggested before Suggest";
  EXPECT_NE(std::string(lists[1]).find("word"), std::string::npos) << lists[1];
  EXPECT_NE(std::string(lists[2]).find("test"), std::string::npos) << lists[2];
  EXPECT_EQ(std::string(lists[2]).find("word"), std::string::npos) << lists[2];
  // Each Suggest fires its start event, then its end event, once.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end"}));
}

}  // namespace

namespace {

// The cursor seen while suggestions are made at a stop (sampled as each is re-cased) and in the
// background (between its start and end events), and after the check.
TEST(SpellSettingsTest, DialogHourGlassShowsTheWaitCursorOnlyWhileSuggestionsAreMade) {
  for (bool hourglass : {false, true}) {
    SCOPED_TRACE(hourglass);
    Harness harness;
    TVorlexSpell& spell = harness.spell();
    spell.DialogHourGlass = hourglass;
    spell.BackgroundSuggestions = true;
    std::vector<TCursor> atStop, inBackground;
    // OnMatchCase runs once for each suggestion as it is re-cased, which samples the cursor during
    // generation. The handler still applies the capital pattern, so the suggestions come out as
    // they normally would.
    spell.OnMatchCase = [&](TObject*, AnsiString& suggestion, const AnsiString& word) {
      atStop.push_back(Screen->Cursor());
      suggestion = ApplyCapitalPattern(word, suggestion);
    };
    // The hooks are set at the stop, once the dialog control exists.
    spell.OnMisspelledWord = [&](TObject*) {
      harness.dialog->dc->OnBackgroundStart = [&](TObject*) { inBackground.push_back(Screen->Cursor()); };
      harness.dialog->dc->OnBackgroundEnd = [&](TObject*) {
        inBackground.push_back(Screen->Cursor());
        // Cancel is queued so it runs after the end handler returns.
        QTimer::singleShot(0, QCoreApplication::instance(), [&] { harness.dialog->dc->DoAction(daCancel); });
      };
    };
    // An empty script: the hooks above end the check.
    harness.check("Wrod", {});
    const TCursor expected = hourglass ? crHourGlass : crDefault;
    ASSERT_FALSE(atStop.empty());
    for (TCursor cursor : atStop) EXPECT_EQ(cursor, expected);
    ASSERT_EQ(inBackground.size(), 2u);
    for (TCursor cursor : inBackground) EXPECT_EQ(cursor, expected);
    // Once the check is over, the cursor is back to the default.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(spell.Checking());
  }
}

// A button pressed while the background suggestions run acts once they stop, under the normal
// cursor: the next stop it leads to shows no wait cursor.
TEST(SpellSettingsTest, TheActionPressedDuringBackgroundSuggestionsRunsWithoutTheWaitCursor) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  harness.setOptions(kDefaults & ~soAutoSuggest);
  spell.DialogHourGlass = true;
  spell.BackgroundSuggestions = true;
  spell.SetMaxSuggestions(100000);  // the generator runs through every method
  std::vector<std::pair<AnsiString, TCursor>> seen;
  spell.OnMisspelledWord = [&](TObject*) { seen.emplace_back("stop " + spell.CurrentWord(), Screen->Cursor()); };
  spell.OnCreateDialog = [&](TObject*, TForm*& form) {
    auto* dialog = new spelltest::FakeDialog(&spell);
    dialog->dc->OnBackgroundStart = [&, dialog](TObject*) {
      // At the first press, seen holds only "stop tat", so the action is Ignore, which moves on to
      // "wrod". Every later press is Cancel.
      const int action = seen.size() < 2 ? daIgnore : daCancel;
      // Queued, so the press arrives while the background suggestions are still running.
      QTimer::singleShot(0, QCoreApplication::instance(), [&, dialog, action] {
        seen.emplace_back("pressed", Screen->Cursor());
        dialog->dc->DoAction(action);
      });
    };
    form = dialog;
  };
  harness.check("tat wrod", {});
  const std::vector<std::pair<AnsiString, TCursor>> expected = {
      {"stop tat", crDefault}, {"pressed", crHourGlass}, {"stop wrod", crDefault}, {"pressed", crHourGlass}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
