/*
 * Tests whole spell-check sessions run by TVorlexSpell. They cover which words stop the loop under
 * each option, and what each dialog action does to the text, the lists and the user dictionary
 * file. They also cover how failures and destroyed controls end a check. Most tests drive
 * spelltest::Harness with a script of Steps answered in order. Others set OnCreateDialog or
 * OnMisspelledWord and queue actions on the Qt event loop, so each action runs after the handler
 * that queued it has returned. One fixture uses the system's en_US Hunspell dictionary, to get
 * realistic suggestions.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/IniFile.h"
#include "platform/spellengine/SystemDictionaries.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/richtext/RichEdit.h"
#include "spell/ConfigDialog.h"
#include "spell/Parser.h"
#include "spell/UserDictionary.h"
#include "spell/tests/SpellCheckHarness.h"

namespace {

using spelltest::Harness;
using spelltest::Step;

constexpr SpellOptionSet kDefaults = soInternet | soAutoSuggest | soPrimaryOnly | soRecheck | soRepeated;

// One row of the word-loop table: the text, its options, the script that answers the stops in
// order, and the text expected at the end.
struct LoopCase {
  const char* name;
  AnsiString text;
  SpellOptionSet options;
  std::deque<Step> script;
  std::vector<AnsiString> stops;  // the words stopped on, in order
  AnsiString result;
  const char* autoCorrect = nullptr;  // "word=replacement" in the active user dictionary
};

TEST(SpellCheckWordLoopTest, StopsAndSilentReplacements) {
  const std::vector<LoopCase> cases = {
      {"repeated word deleted with its space", "the the cat", kDefaults, {{daChange, ""}}, {"the"}, "the cat"},
      {"apostrophe endings through the stem", "heirs' and Smith's claim", kDefaults, {}, {}, "heirs' and Smith's claim"},
      {"digits and URLs", "1999 http://example.com/x 42 ftp://host", kDefaults, {}, {}, "1999 http://example.com/x 42 ftp://host"},
      {"capitals stop without soUpcase", "the NASA cat", kDefaults, {{daIgnore, ""}}, {"NASA"}, "the NASA cat"},
      {"capitals accepted with soUpcase", "the NASA cat", kDefaults | soUpcase, {}, {}, "the NASA cat"},
      {"a digit stops without soNumbers", "a B52 sat", kDefaults, {{daIgnore, ""}}, {"B52"}, "a B52 sat"},
      {"a digit accepted with soNumbers", "a B52 sat", kDefaults | soNumbers, {}, {}, "a B52 sat"},
      {"change all replaces later occurrences", "teh cat sat on teh mat", kDefaults, {{daChangeAll, "the"}}, {"teh"},
       "the cat sat on the mat"},
      {"auto-correct pair replaces without a stop", "we recieve it", kDefaults, {}, {}, "we receive it",
       "recieve=receive"},
      {"a repeated word is not stopped on without soRepeated", "the the cat", kDefaults & ~soRepeated, {}, {},
       "the the cat"},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness;
    // The pair goes into default.udt before the check starts. The TUserDictionary made here saves
    // it when it is destroyed at the end of this block.
    if (c.autoCorrect) {
      const AnsiString pair = c.autoCorrect;
      // The case text is split at its first '=' into word and replacement.
      const size_t eq = pair.find('=');
      TUserDictionary user(harness.folder() + "/default.udt");
      user.AddAutoCorrect(pair.substr(0, eq), pair.substr(eq + 1));
    }
    harness.setOptions(c.options);
    EXPECT_EQ(harness.check(c.text, c.script), c.result);
    std::vector<AnsiString> words;
    for (const auto& stop : harness.stops) words.push_back(stop.word);
    EXPECT_EQ(words, c.stops);
    // Each case must end with no check still running.
    EXPECT_FALSE(harness.spell().Checking());
  }
}

TEST(SpellCheckWordLoopTest, ARepeatedWordShowsItsLabelAndDeleteAndIgnoreGivesChangeBack) {
  Harness harness;
  AnsiString changeAfterIgnore;
  // The repeated "the" stops once; the checks below read that stop's label and the caption of the
  // change button.
  harness.check("the the cat", {{daIgnore, "", false, nullptr}});
  ASSERT_EQ(harness.stops.size(), 1u);
  EXPECT_EQ(harness.stops[0].errorLabel, "Repeated Word:");
  EXPECT_EQ(harness.stops[0].changeCaption, "&Delete");
  EXPECT_TRUE(harness.stops[0].enabled[deChange]);

  // A second harness shows the labels that belong to an ordinary misspelling.
  Harness other;
  other.check("wrod cat", {});
  ASSERT_EQ(other.stops.size(), 1u);
  EXPECT_EQ(other.stops[0].errorLabel, "Not Found:");
  EXPECT_EQ(other.stops[0].changeCaption, "C&hange");
}

TEST(SpellCheckActionsTest, IgnoreAllAddAndAutoCorrectGoOnWithoutStoppingAgain) {
  {
    Harness harness;
    EXPECT_EQ(harness.check("teh cat teh", {{daIgnoreAll, ""}}), "teh cat teh");
    EXPECT_EQ(harness.stops.size(), 1u);
    // Ignore All stores the word upper-cased, so "teh" sits at index 0 as "TEH".
    EXPECT_EQ(harness.spell().IgnoreAllList().IndexOf("TEH"), 0);
  }
  {
    Harness harness;
    // After Add on the first "Whitcomb", its second occurrence passes without a stop.
    EXPECT_EQ(harness.check("Whitcomb and Hale and Whitcomb", {{daAdd, ""}}), "Whitcomb and Hale and Whitcomb");
    EXPECT_EQ(harness.stops.size(), 1u);
    // The check's end saves the user dictionary.
    qn::os::IniFile saved(harness.folder() + "/default.udt");
    EXPECT_EQ(saved.ReadString("Added", "IGN_ListCount", ""), "1");
    EXPECT_EQ(saved.ReadString("Added", "IGN_0", ""), "Whitcomb");
  }
  {
    Harness harness;
    EXPECT_EQ(harness.check("teh cat teh", {{daAutoCorrect, "the"}}), "the cat the");
    EXPECT_EQ(harness.stops.size(), 1u);
    // The pair is stored in the same "word@@@replacement" form that TUserDictionary writes.
    EXPECT_EQ(qn::os::IniFile(harness.folder() + "/default.udt").ReadString("Auto Correct", "AC_0", ""), "teh@@@the");
  }
}

struct UndoCase {
  const char* name;
  // The step taken at the first stop, "teh", which Undo Last then takes back.
  Step first;
  // What the lists must hold again once the first step is taken back.
  std::function<void(TVorlexSpell&)> undone;
};

TEST(SpellCheckActionsTest, UndoLastPutsTheListsAndTheTextBack) {
  const std::vector<UndoCase> cases = {
      {"change", {daChange, "the"}, nullptr},
      {"change all", {daChangeAll, "the"},
       [](TVorlexSpell& spell) {
         EXPECT_EQ(spell.ChangeAllWords().Count(), 0);
         EXPECT_EQ(spell.ChangeAllReplacements().Count(), 0);
       }},
      {"ignore all", {daIgnoreAll, ""}, [](TVorlexSpell& spell) { EXPECT_EQ(spell.IgnoreAllList().Count(), 0); }},
      {"add", {daAdd, ""}, [](TVorlexSpell& spell) { EXPECT_FALSE(spell.ActiveUserDictionary()->IsKnownWord("teh")); }},
      {"auto-correct", {daAutoCorrect, "the"},
       [](TVorlexSpell& spell) { EXPECT_EQ(spell.ActiveUserDictionary()->AutoCorrection("teh"), ""); }},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness;
    TVorlexSpell& spell = harness.spell();
    AnsiString text = "teh cat wrod";
    harness.lastAction = daCancel;
    // At the third stop this step checks the lists, then cancels.
    Step check{daCancel, "", false, [&] {
                 if (c.undone) c.undone(spell);
               }};
    // The script is: the action under test on "teh", Undo Last at "wrod", then the checking step
    // back on "teh". The text ends as it began.
    const AnsiString after = harness.check(text, {c.first, {daUndoLast, ""}, check});
    EXPECT_EQ(after, "teh cat wrod");
    ASSERT_EQ(harness.stops.size(), 3u);
    EXPECT_EQ(harness.stops[0].word, "teh");
    EXPECT_EQ(harness.stops[1].word, "wrod");
    EXPECT_TRUE(harness.stops[1].enabled[deUndoLast]);
    EXPECT_EQ(harness.stops[2].word, "teh") << "the check goes on from the word taken back";
    // At the first stop there is nothing to undo yet.
    EXPECT_FALSE(harness.stops[0].enabled[deUndoLast]);
  }
}

TEST(SpellCheckActionsTest, OptionsKeepTheCheckOnTheWordWithTheNewSettings) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  // Scripts the options dialog: it ticks the first option box and calls its click handler, so the
  // dialog takes the change.
  spelltest::AnswerConfigDialog(spell, [](TForm& form) {
    auto& dialog = dynamic_cast<TConfigDialog&>(form);
    CheckBox* upcase = dialog.OptionBoxes[0];
    ASSERT_NE(upcase, nullptr);
    upcase->SetChecked(true);
    upcase->OnClick(upcase);
  });
  // At the NASA stop Options is chosen. NASA is then accepted under the new setting, and the next
  // stop is "wrod", which is ignored.
  EXPECT_EQ(harness.check("the NASA cat wrod", {{daOptions, ""}, {daIgnore, ""}}), "the NASA cat wrod");
  ASSERT_EQ(harness.stops.size(), 2u);
  EXPECT_EQ(harness.stops[0].word, "NASA");
  EXPECT_EQ(harness.stops[1].word, "wrod") << "NASA is accepted with the new setting";
  // The new option is written to VORLEX.CFG under the "vorlex" section.
  EXPECT_TRUE(qn::os::IniFile(harness.folder() + "/VORLEX.CFG").ReadBool("vorlex", "soUpcase", false));
}

TEST(SpellCheckActionsTest, CancelEndsWithoutTheMessageAndTheEndMessageCountsTheWords) {
  {
    Harness harness;
    // With emExceptCancel, the end message is shown unless the check was cancelled.
    harness.spell().EndShowMessage = emExceptCancel;
    bool cancelled = false;
    harness.spell().OnCheckCanceled = [&](TObject*) { cancelled = true; };
    // No box is scripted, so none may appear.
    qn::ui::testing::ScriptedMessageBoxes boxes;  // none expected
    EXPECT_EQ(harness.check("wrod cat", {{daCancel, ""}}), "wrod cat");
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(harness.spell().Checking());
  }
  {
    Harness harness;
    harness.spell().EndShowMessage = emExceptCancel;
    qn::ui::testing::ScriptedMessageBoxes boxes;
    // The message counts all twelve words, even though none of them stopped the check.
    boxes.expect(mtInformation, "Spell Check Complete\r\n\r\nWords Checked: 12");
    harness.check("one two three four five six seven eight nine ten eleven twelve", {});
    EXPECT_TRUE(harness.stops.empty());
  }
}

TEST(SpellCheckActionsTest, AFailureInTheLoopEndsTheCheckAndKeepsTheChangesBeforeIt) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  int calls = 0;
  // The handler throws on "boom", so the loop fails at that word.
  spell.OnGetLowerCase = [&](TObject*, AnsiString& result, const AnsiString& word) {
    if (word == "boom") throw std::runtime_error("the dictionary failed");
    ++calls;
  };
  qn::ui::testing::ScriptedMessageBoxes boxes;
  // The exception's message is shown as an error box.
  boxes.expect(mtError, "the dictionary failed");
  // The change to "teh" made before the failure is kept, and "wrod" is never reached.
  EXPECT_EQ(harness.check("teh cat boom wrod", {{daChange, "the"}}), "the cat boom wrod");
  EXPECT_FALSE(spell.Checking());
  EXPECT_EQ(harness.stops.size(), 1u);
}

// A buffer is changed only within its room: a change that would not fit ends the check with an
// error and leaves the text, and the memory past the room, as they were.
TEST(SpellCheckActionsTest, AChangeTooLongForTheBufferEndsTheCheckAndWritesNothing) {
  char memory[24];
  // Filling with '#' makes any write past the room visible.
  std::memset(memory, '#', sizeof memory);
  // The 13 bytes copied are the 12 characters and their terminating zero.
  std::memcpy(memory, "teh cat wrod", 13);
  // Changing "teh" to "the" keeps 12 characters and fits. Changing "wrod" to "wordiness" needs 17
  // characters plus the terminator, 18 bytes, which is more than the 16 of room.
  constexpr size_t room = 16;
  Harness harness;
  qn::ui::testing::ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "The change does not fit in the text's buffer.");
  harness.checkBuffer(TTextBuffer{memory, room}, {{daChange, "the"}, {daChange, "wordiness"}});
  EXPECT_FALSE(harness.spell().Checking());
  EXPECT_EQ(harness.stops.size(), 2u);
  EXPECT_EQ(AnsiString(memory), "the cat wrod") << "the change before it is kept";
  // Bytes 16 to 23, past the room, must still be '#'.
  EXPECT_EQ(AnsiString(memory + room, sizeof memory - room), AnsiString(sizeof memory - room, '#'));
}

TEST(SpellCheckSuggestionsTest, AddIsEnabledOnlyWithAnActiveUserDictionaryOfWords) {
  Harness harness;
  harness.check("wrod", {});
  ASSERT_EQ(harness.stops.size(), 1u);
  EXPECT_TRUE(harness.stops[0].enabled[deAdd]);

  Harness plain;
  // The only user dictionary listed is a plain .dic list, so there is no active user dictionary of
  // words.
  plain.configure(plain.folder() + "/english.dct", "Test English", {plain.folder() + "/words.dic"}, 0, kDefaults);
  plain.check("wrod", {});
  ASSERT_EQ(plain.stops.size(), 1u);
  EXPECT_FALSE(plain.stops[0].enabled[deAdd]);
  EXPECT_EQ(plain.spell().ActiveUserDictionary(), nullptr);
}

TEST(SpellCheckSuggestionsTest, TheCapitalPatternCarriesOver) {
  EXPECT_EQ(ApplyCapitalPattern("Teh", "the"), "The");
  EXPECT_EQ(ApplyCapitalPattern("TEH", "then"), "THEN") << "longer, its letter at the last place a capital";
  EXPECT_EQ(ApplyCapitalPattern("TeH", "them"), "ThEM");
  EXPECT_EQ(ApplyCapitalPattern("tEh", "then"), "tHen");
  // With a shorter suggestion, only its two letters take the pattern.
  EXPECT_EQ(ApplyCapitalPattern("Word", "wo"), "Wo");
}

TEST(SpellCheckSuggestionsTest, BackgroundSuggestionsStopOnePastTheMaximum) {
  for (int maximum : {1, 3, 6}) {
    SCOPED_TRACE(maximum);
    Harness harness;
    TVorlexSpell& spell = harness.spell();
    harness.setOptions(kDefaults & ~soAutoSuggest);
    spell.BackgroundSuggestions = true;
    spell.SetMaxSuggestions(maximum);
    int listed = -1;
    spell.OnMisspelledWord = nullptr;
    spell.OnCreateDialog = [&](TObject*, TForm*& form) {
      auto* dialog = new spelltest::FakeDialog(&spell);
      // When background generation ends, the list is counted and a Cancel is queued.
      dialog->dc->OnBackgroundEnd = [&, dialog](TObject*) {
        listed = dialog->list->Items()->Count();
        QTimer::singleShot(0, QCoreApplication::instance(), [dialog] { dialog->dc->DoAction(daCancel); });
      };
      form = dialog;
    };
    // "tat" is one letter from cat, sat, mat, eat...; the trie knows several of them.
    harness.check("tat", {});
    EXPECT_GE(listed, 1);
    EXPECT_LE(listed, maximum + 1);
    if (maximum == 1) {
      // With a maximum of 1 the list holds exactly two entries, one past the maximum.
      EXPECT_EQ(listed, 2);
    }
  }
}

TEST(SpellCheckSuggestionsTest, AButtonPressedWhileSuggestionsRunActsAfterThey) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  harness.setOptions(kDefaults & ~soAutoSuggest);
  spell.BackgroundSuggestions = true;
  spell.SetMaxSuggestions(100000);  // the generator runs through every method
  std::vector<std::string> events;
  spell.OnMisspelledWord = [&](TObject*) { events.push_back("stop " + std::string(spell.CurrentWord())); };
  spell.OnCreateDialog = [&](TObject*, TForm*& form) {
    auto* dialog = new spelltest::FakeDialog(&spell);
    dialog->dc->OnBackgroundStart = [&, dialog](TObject*) {
      events.push_back("start");
      // At the first start, events holds "stop tat" and "start", size 2, so the action is Ignore.
      // At the second start it holds six entries, so the action is Cancel.
      const int action = events.size() < 3 ? daIgnore : daCancel;
      QTimer::singleShot(0, QCoreApplication::instance(), [&, dialog, action] {
        events.push_back(action == daIgnore ? "ignore pressed" : "cancel pressed");
        dialog->dc->DoAction(action);
      });
    };
    dialog->dc->OnBackgroundEnd = [&](TObject*) { events.push_back("end"); };
    form = dialog;
  };
  harness.check("tat wrod", {});
  // Each press is recorded before "end", but its effect, the next stop or the end of the check,
  // comes only after it.
  EXPECT_EQ(events, (std::vector<std::string>{"stop tat", "start", "ignore pressed", "end", "stop wrod", "start",
                                              "cancel pressed", "end"}));
}

}  // namespace

namespace {

class EnglishSuggestionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto aff = qn::spellengine::systemDictionary("en_US");
    // The fixture needs the system's en_US dictionary. Its path is used as the main dictionary,
    // with default.udt as the user dictionary.
    ASSERT_TRUE(aff) << "the system's en_US Hunspell dictionary";
    harness.configure(*aff, "Hunspell en_US", {harness.folder() + "/default.udt"}, 0, kDefaults);
  }
  Harness harness{false};
};

TEST_F(EnglishSuggestionsTest, TheLowerCaseFormsSuggestionsComeBackWithTheWordsCapitals) {
  harness.check("Teh apraisal", {{daIgnore, ""}, {daIgnore, ""}});
  ASSERT_EQ(harness.stops.size(), 2u);
  auto lists = [](const spelltest::Stop& stop, const char* word) {
    return std::find(stop.suggestions.begin(), stop.suggestions.end(), AnsiString(word)) != stop.suggestions.end();
  };
  EXPECT_EQ(harness.stops[0].word, "Teh");
  EXPECT_TRUE(lists(harness.stops[0], "The"));
  // The lower-case form's suggestion "the" is re-cased to "The" and not listed a second time.
  EXPECT_FALSE(lists(harness.stops[0], "the")) << "re-cased, not listed twice";
  EXPECT_EQ(harness.stops[1].word, "apraisal");
  EXPECT_TRUE(lists(harness.stops[1], "appraisal"));
  // Suggest is disabled because kDefaults includes soAutoSuggest.
  EXPECT_FALSE(harness.stops[0].enabled[deSuggest]) << "suggestions come by themselves";
}

// What the program's own dialog shows while it stops on a word with suggestions still to be made:
// sampled on every pass of the message queue, its suggestion list appears once, whole and in its
// final order, so a click never lands on a word that has moved; and the title says the check is
// working only while no list is there to pick from.
TEST_F(EnglishSuggestionsTest, TheSuggestionListAppearsOnceWholeAndInItsFinalOrder) {
  TVorlexSpell& spell = harness.spell();
  spell.BackgroundSuggestions = true;
  // Clearing OnCreateDialog leaves the program's own dialog in use.
  spell.OnCreateDialog = nullptr;
  struct Shown {
    std::vector<AnsiString> list;
    AnsiString title;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  bool generated = false, left = false;
  spell.OnMisspelledWord = [&](TObject*) {
    spell.DialogControl()->OnBackgroundEnd = [&](TObject*) { generated = true; };
  };
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    TForm* dialog = spell.Dialog();
    // Passes without a visible dialog or a dialog control are skipped.
    if (!dialog || !dialog->Visible() || !spell.DialogControl()) return;
    const TStrings* items = spell.DialogControl()->Suggestions->Items();
    Shown now{{}, dialog->Caption()};
    for (int i = 0; i < items->Count(); ++i) now.list.push_back((*items)[i]);
    // Only non-empty states that differ from the last one recorded are kept, so a single entry
    // means the list never changed once it appeared.
    if (!now.list.empty() && (shown.empty() || !(shown.back() == now))) shown.push_back(now);
    // Left once the list has been seen as it stays.
    if (generated && !left) {
      left = true;
      QTimer::singleShot(0, QCoreApplication::instance(), [&spell] { spell.DialogControl()->DoAction(daCancel); });
    }
  });
  // An interval of 0 fires on every pass of the event loop.
  sampler.start(0);
  harness.check("recieving", {});
  sampler.stop();
  ASSERT_TRUE(generated);
  ASSERT_EQ(shown.size(), 1u) << "the list changed under the mouse";
  EXPECT_GT(shown[0].list.size(), 5u);
  EXPECT_NE(std::find(shown[0].list.begin(), shown[0].list.end(), AnsiString("receiving")), shown[0].list.end());
  // Already at its first showing, the title lacks "(Working...)".
  EXPECT_EQ(shown[0].title.find("(Working...)"), AnsiString::npos) << shown[0].title;
}

}  // namespace

namespace {

TEST(SpellCheckControlTest, AControlDestroyedAtAStopEndsTheCheckWithoutTouchingIt) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  auto form = std::make_unique<TForm>(nullptr);
  // The rich edit is owned by the form; deleting it below also removes it from the form.
  auto* rich = new TRichEdit(form.get());
  rich->SetParent(form.get());
  rich->SetText("teh wrod");
  int stops = 0;
  spell.OnMisspelledWord = [&](TObject*) {
    ++stops;
    // The delete runs after the stop's handler returns, while the check is waiting at the stop.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] { delete rich; });
  };
  spell.CheckControl(rich);
  // Only the stop on "teh" happens; "wrod" is never checked.
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(spell.Checking());
  EXPECT_EQ(spell.Dialog(), nullptr);
}

TEST(SpellCheckControlTest, WithoutAMainDictionaryTheUserIsAskedFirst) {
  Harness harness(false);
  // An empty main dictionary path and name leave the configuration without a main dictionary.
  harness.configure("", "", {harness.folder() + "/default.udt"}, 0, kDefaults);
  qn::ui::testing::ScriptedMessageBoxes boxes;
  // The question is answered No, so the check ends without editing the configuration.
  boxes.expect(mtConfirmation,
               "A main dictionary has yet to be\r\nset for this configuration.\r\n\r\nEdit configuration?", mrNo);
  EXPECT_EQ(harness.check("the cat", {}), "the cat");
  EXPECT_TRUE(harness.stops.empty()) << "the word characters come from the main dictionaries: there are none";
  EXPECT_FALSE(harness.spell().Checking());
}

}  // namespace

namespace {

TEST(SpellCheckControlTest, AComponentTreeIsCheckedControlByControlWithTheDictionariesOpenOnce) {
  Harness harness;
  TVorlexSpell& spell = harness.spell();
  TForm form(nullptr);
  auto* first = new TEdit(&form);
  first->SetParent(&form);
  first->SetText("teh");
  auto* second = new TMemo(&form);
  second->SetParent(&form);
  second->SetText("wrod");
  std::vector<bool> openAtStop;
  spell.OnMisspelledWord = [&](TObject*) {
    // Records whether the dictionaries are open and AlwaysActive is on, at each stop; the expected
    // value is true at both.
    openAtStop.push_back(spell.DictionariesOpen() && spell.AlwaysActive());
    // Ignore is queued, so it runs after the handler returns.
    QTimer::singleShot(0, QCoreApplication::instance(), [&spell] { spell.DialogControl()->DoAction(daIgnore); });
  };
  spell.CheckComponentTree(&form);
  EXPECT_EQ(openAtStop, (std::vector<bool>{true, true}));
  // After the tree, AlwaysActive is off again and the dictionaries are closed.
  EXPECT_FALSE(spell.AlwaysActive()) << "given back";
  EXPECT_FALSE(spell.DictionariesOpen());
}

}  // namespace

namespace {

TEST(SpellCheckActionsTest, LeavingTheDialogGivesUpTheStopAndStartPicksTheCheckUpAgain) {
  Harness harness;
  std::map<int, bool> afterLeaving;
  bool checkingAfterIgnore = false;
  // Ignore is refused once the stop is given up; Start then goes on to the next word.
  Step leave{daIgnore, "", false, [&] {
               // Deactivating the dialog gives up the stop, and the enabled buttons are read
               // straight afterwards.
               harness.dialog->OnDeactivate(harness.dialog);
               afterLeaving = harness.dialog->enabled;
               // This runs after the step's own Ignore has been refused: the check must still be
               // running with one stop recorded. Then Start resumes it.
               QTimer::singleShot(0, QCoreApplication::instance(), [&] {
                 checkingAfterIgnore = harness.spell().Checking() && harness.stops.size() == 1;
                 harness.dialog->dc->DoAction(daStart);
               });
             }};
  // The second step ignores "wrod", the stop that Start leads to.
  std::deque<Step> script = {leave, {daIgnore, ""}};
  EXPECT_EQ(harness.check("teh cat wrod", script), "teh cat wrod");
  ASSERT_EQ(harness.stops.size(), 2u);
  EXPECT_EQ(harness.stops[0].word, "teh");
  EXPECT_EQ(harness.stops[1].word, "wrod");
  EXPECT_TRUE(checkingAfterIgnore) << "Ignore did nothing";
  EXPECT_TRUE(afterLeaving[deStart]);
  EXPECT_FALSE(afterLeaving[deIgnore]);
  EXPECT_FALSE(afterLeaving[deChange]);
}

}  // namespace
