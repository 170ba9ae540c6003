// The calendar entry screen's spell check of the item's description, through the spell engine the
// program loads and the system's en_US dictionary, in a program folder of the test's own: the
// engine's check dialog is answered through its dialog control as the user would press its buttons.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <fstream>
#include <optional>

#include "casewindow/SpellEngineSetup.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "core/SpellEngine.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "platform/os/IniFile.h"
#include "platform/spellengine/SystemDictionaries.h"
#include "spell/DialogControl.h"
#include "spell/SpellEngineComponent.h"
#include "spell/VorlexSpell.h"

namespace casewindow_test {
namespace {

// How the description looked when the checker stopped on a word.
struct Stop {
  AnsiString word;
  TScrollStyle scrollBars;
  bool selectionShown;
  TCursor cursor;
};

class CalendarSpellCheckTest : public CalendarWindowFixture {
 protected:
  void SetUp() override {
    CalendarWindowFixture::SetUp();
    // Loaded while the program file is still the one beside the engine library.
    ASSERT_NE(LoadedSpellEngine(), nullptr);
    spell = SpellEngineComponent();
    ASSERT_NE(spell, nullptr) << "the spell unit has started";
    folder = qn::testing::makeScratchDir("calendar-spell");
    // The engine's configuration file and the user dictionaries are written in the program folder.
    program.emplace(folder + "/qncases");
    keptProgramDir = ProgramDir;
    ProgramDir = folder;
    description = MemoF->Description;
    description->SetText("Hearing with Whitcomb on the apraisal.");
    spell->OnMisspelledWord = [this](TObject*) { answerStop(); };
  }
  void TearDown() override {
    spell->OnMisspelledWord = nullptr;
    DescriptionExpanded = false;
    ProgramDir = keptProgramDir;
    program.reset();
    CalendarWindowFixture::TearDown();
  }

  // The lexicon files the engine needs, the main one naming the system's dictionary, and the
  // engine's settings stored for this folder as start-up stores them.
  void putLexiconFiles() {
    const auto aff = qn::spellengine::systemDictionary("en_US");
    ASSERT_TRUE(aff) << "the system's en_US Hunspell dictionary";
    std::ofstream(folder + "/ssceam.tlx") << *aff << "\n";
    std::ofstream(folder + "/ssceam2.clx");
    std::ofstream(folder + "/SSCE.hlp");
    SetupSpellEngine();
  }

  // Records the stop and answers it from the message queue, once the dialog waits: Add for the
  // name, Cancel for anything but the misspelling, whose suggestion "appraisal" is picked once
  // the suggestion list is there.
  void answerStop() {
    const AnsiString word = spell->CurrentWord();
    stops.push_back({word, description->ScrollBars(), !description->HideSelection(), Screen->Cursor()});
    TDialogControl* dialog = spell->DialogControl();
    if (word != "apraisal") {
      QTimer::singleShot(0, QCoreApplication::instance(),
                         [dialog, word] { dialog->DoAction(word == "Whitcomb" ? daAdd : daCancel); });
      return;
    }
    ASSERT_TRUE(spell->BackgroundSuggestions);
    dialog->OnBackgroundEnd = [dialog](TObject*) {
      QTimer::singleShot(0, QCoreApplication::instance(), [dialog] {
        const int index = dialog->Suggestions->Items()->IndexOf("appraisal");
        EXPECT_GE(index, 0) << "suggested";
        dialog->Suggestions->SetItemIndex(index);
        if (dialog->Suggestions->OnClick) dialog->Suggestions->OnClick(dialog->Suggestions);
        dialog->DoAction(daChange);
      });
    };
  }

  std::vector<AnsiString> stopWords() const {
    std::vector<AnsiString> words;
    for (const Stop& stop : stops) words.push_back(stop.word);
    return words;
  }

  TVorlexSpell* spell = nullptr;
  std::string folder;
  std::optional<qn::os::ExecutablePathOverride> program;
  AnsiString keptProgramDir;
  TdcDBRichEdit* description = nullptr;
  std::vector<Stop> stops;
};

TEST_F(CalendarSpellCheckTest, TheButtonAddsTheNameTakesTheSuggestionAndTheMenuFindsNothingMore) {
  putLexiconFiles();
  const bool hidden = description->HideSelection();
  const TScrollStyle bars = description->ScrollBars();
  const TCursor cursor = Screen->Cursor();
  ASSERT_TRUE(hidden);
  ASSERT_EQ(bars, ssVertical);

  // The replacement is read again as a word of its own.
  boxes->expect(mtInformation, "Spell Check Complete\r\n\r\nWords Checked: 7");
  caseF->SBSpellCheck->Click();
  EXPECT_EQ(stopWords(), (std::vector<AnsiString>{"Whitcomb", "apraisal"}));
  EXPECT_EQ(description->Text(), "Hearing with Whitcomb on the appraisal.");
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.word);
    EXPECT_EQ(stop.scrollBars, ssBoth);
    EXPECT_TRUE(stop.selectionShown);
    EXPECT_EQ(stop.cursor, crHourGlass);
  }
  qn::os::IniFile userdic(folder + "/userdic.tlx");
  EXPECT_EQ(userdic.ReadString("Added", "IGN_ListCount", ""), "1");
  EXPECT_EQ(userdic.ReadString("Added", "IGN_0", ""), "Whitcomb");

  stops.clear();
  boxes->expect(mtInformation, "Spell Check Complete\r\n\r\nWords Checked: 6");
  auto* menuItem = dynamic_cast<TMenuItem*>(caseF->FindComponent("SpellCheck1"));
  ASSERT_NE(menuItem, nullptr);
  menuItem->Click();
  EXPECT_TRUE(stops.empty()) << "the added word is known";
  EXPECT_EQ(description->Text(), "Hearing with Whitcomb on the appraisal.");
  EXPECT_EQ(description->HideSelection(), hidden);
  EXPECT_EQ(description->ScrollBars(), bars);
  EXPECT_EQ(Screen->Cursor(), cursor);
}

TEST_F(CalendarSpellCheckTest, AnExpandedDescriptionOrAMissingLexiconStopsBeforeTheEngine) {
  struct Case {
    const char* name;
    bool lexicon;
    bool expanded;
  };
  for (const Case& c : {Case{"expanded", true, true}, Case{"no lexicon", false, false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder + "/ssceam.tlx");
    if (c.lexicon) putLexiconFiles();
    DescriptionExpanded = c.expanded;
    if (c.expanded)
      boxes->expect(mtCustom, "Please 'unexpand' your description\rbefore running the spell checker.");
    else
      boxes->expect(mtWarning,
                    "Quillon cannot find the spell checker files that it needs.\r\r"
                    "They may be downloaded from the Vantor, Inc. web site, unzipped and placed in the program "
                    "folder: " + AnsiString(folder) + ".\r\rThe Spell Checker will not function until this is accomplished.");
    caseF->SBSpellCheck->Click();
    EXPECT_TRUE(stops.empty()) << "the engine was not called";
    EXPECT_EQ(description->Text(), "Hearing with Whitcomb on the apraisal.");
    EXPECT_TRUE(description->HideSelection());
    EXPECT_EQ(description->ScrollBars(), ssVertical);
  }
}

}  // namespace
}  // namespace casewindow_test
