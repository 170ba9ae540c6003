// The option commands of the menus on the demo: attorneys typed in or picked, the spell engine's
// settings dialogs, help and about, the stay-alive file, the calendar's save count and Import.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "casewindow/tests/DemoStartFixture.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/PageControl.h"
#include "framework/ui/testing/ScriptedServices.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/MachineRoot.h"
#include "spell/ConfigDialog.h"
#include "spell/SpellEngineComponent.h"
#include "spell/VorlexSpell.h"
#include "testing/TestDirs.h"

namespace casewindow_test {
namespace {

// The demo fixture gains a lookup of menu items by component name and a reader for record files.
class OptionCommandsTest : public DemoStartFixture {
 protected:
  TMenuItem* entry(const char* name) {
    // A name that is missing, or that is not a menu item, gives null; the failure is logged with
    // the name and the null is still returned.
    auto* item = dynamic_cast<TMenuItem*>(caseF->FindComponent(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // The record file's records, each less the record manager's number.
  std::vector<AnsiString> records(const std::string& path, size_t length) {
    std::vector<AnsiString> all;
    // The same number, 62, is used to open, read and close the file; the buffer is sized to the
    // record length before the first read.
    OpenRecordFile(62, path, 0);
    AnsiString record(length, ' ');
    bool eof = false;
    // With a length of 6, each record keeps the two characters after the four dropped ones, such
    // as the "01" that the timer tests expect.
    for (GetFirstRecord(62, record, eof, 0); !eof; GetNextRecord(62, record, eof, 0)) all.push_back(record.substr(4));
    CloseRecordFile(62);
    return all;
  }
  std::string timerFile() const { return dataDir() + "/Timer2.btr"; }
};

struct TypedCase {
  const char* stored;  // "TypeAtty" before the start
  bool typedAtStart;
  bool writeRefused;  // the click's write fails
};

TEST_F(OptionCommandsTest, TypeAttysTogglesTheAttorneyEditsAndKeepsTheChoice) {
  // "Y" starts with typing on; "N" and an empty value both start with it off; the last case
  // repeats "N" with the click's write failing.
  for (const TypedCase& c : {TypedCase{"Y", true, false}, TypedCase{"N", false, false}, TypedCase{"", false, false},
                             TypedCase{"N", false, true}}) {
    SCOPED_TRACE(std::string("stored '") + c.stored + "'" + (c.writeRefused ? ", refused" : ""));
    // The setting is stored before startWith so that the start reads it.
    setHost("TypeAtty", c.stored);
    startWith({"250101d"});
    show();
    auto stateIs = [&](bool typed) {
      EXPECT_EQ(caseF->TypeAttys1->Checked(), typed);
      for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(caseF->Atty[i]->TabStop(), typed) << "Atty" << i;
        EXPECT_EQ(caseF->Atty[i]->ReadOnly(), !typed) << "Atty" << i;
      }
    };
    stateIs(c.typedAtStart);
    EXPECT_EQ(host("TypeAtty"), c.typedAtStart ? "Y" : "N") << "the start writes what it applied";
    if (c.writeRefused) {
      // Both boxes are expected in this order: the reset fails first, then the store.
      boxes->expect(mtInformation, "Unable to reset the 'TypeAtty' value at this time.Please contact Vantor, Inc. for assistance.")
          .expect(mtInformation, "Unable to store TypeAtty value at this time.\r\rPlease contact Vantor, Inc. for assistance.");
      // The fault is injected after the start has written its value, so only the click's write is
      // refused.
      qn::os::injectFault(qn::os::Fault::KeyOpen);
    }
    entry("TypeAttys1")->Click();
    stateIs(!c.typedAtStart);
    // Worked cases: a "Y" start that is not refused becomes "N"; an "N" start that is not refused
    // becomes "Y"; an "N" start that is refused stays "N", although the edits still flip.
    EXPECT_EQ(host("TypeAtty"), c.typedAtStart == c.writeRefused ? "Y" : "N");
    // Each round deletes the case window, so the next start builds a new one from the new setting.
    delete caseF;
    caseF = nullptr;
  }
}

TEST_F(OptionCommandsTest, WithTypingOnEnteringAnAttorneyEditSelectsItsTextAndItsLine) {
  setHost("TypeAtty", "Y");
  startWith({"250101d"});
  show();
  caseF->ListBoxAttys->Items()->Add("AMB  Amber Blake");
  caseF->ListBoxAttys->Items()->Add("LPW  Lena Price-Wood");
  caseF->ListBoxAttys->Items()->Add("LP   Lou Perry");
  struct Case {
    const char* typed;
    bool typing;
    int line;  // the list's selection afterwards
  };
  for (const Case& c : {Case{"LP", true, 2}, Case{"LPW", true, 1}, Case{"XYZ", true, -1}, Case{"", true, -1},
                        Case{"AMB", false, -1}}) {
    SCOPED_TRACE(c.typed);
    caseF->TypeAttys1->SetChecked(c.typing);
    // The selection is cleared in each round, so a line left from an earlier round cannot pass as
    // a match.
    caseF->ListBoxAttys->SetItemIndex(-1);
    TEdit* edit = caseF->Atty[3];
    edit->SetText(c.typed);
    // The caret sits at the start with nothing selected, so any selection afterwards comes from
    // the handler.
    edit->SetSelStart(0);
    edit->SetSelLength(0);
    edit->OnEnter(edit);
    EXPECT_EQ(caseF->ListBoxAttys->ItemIndex(), c.line);
    EXPECT_EQ(edit->SelText(), c.typing ? c.typed : "");
    // The selection is cleared again so that the click handler's selecting is checked on its own.
    edit->SetSelLength(0);
    edit->OnClick(edit);
    EXPECT_EQ(edit->SelText(), c.typing ? c.typed : "");
  }
}

TEST_F(OptionCommandsTest, TheSpellingAndDictionaryOptionsOpenTheEnginesPagesOwnedByTheMainWindow) {
  startWith({"250101d"});
  show();
  TVorlexSpell& spell = *SpellEngineComponent();
  std::vector<TComponent*> owners;
  std::vector<int> pages;
  // Each settings dialog is seen as it is made; its owner is recorded, and a zero-delay timer
  // notes the page shown and cancels the dialog, so each click returns.
  spell.OnSetupCreate = [&](TObject*, TForm*& form) {
    owners.push_back(form->Owner());
    auto* dialog = dynamic_cast<TConfigDialog*>(form);
    ASSERT_NE(dialog, nullptr);
    // The dialog is captured by value because the timer's lambda runs after this callback's frame
    // has ended.
    QTimer::singleShot(0, QCoreApplication::instance(), [&pages, dialog] {
      pages.push_back(dialog->Pages->PageIndex());
      dialog->SetModalResult(mrCancel);
    });
  };
  entry("Spellingoptions1")->Click();
  entry("Dictionaryoptions1")->Click();
  // The handler is removed so that later uses of the engine do not reach this test's locals.
  spell.OnSetupCreate = nullptr;
  EXPECT_EQ(owners, (std::vector<TComponent*>{caseF, caseF}));
  EXPECT_EQ(pages, (std::vector<int>{1, 0})) << "the options page, then the dictionaries page";
}

TEST_F(OptionCommandsTest, HelpOpensTheOfficesHelpFileWhenCHoldsItElseTheShippedPage) {
  const std::string drive = qn::testing::makeScratchDir("drive-c");
  const std::string shipped = testProgramFolder() + "/help/index.html";
  struct Case {
    const char* name;
    bool mapped;       // the drive map has C:
    bool officeFile;   // C:\qnwhelp\qnwhelp.chm is there
    std::string opened;
  };
  for (const Case& c : {Case{"no C: drive", false, false, shipped}, Case{"C: without the file", true, false, shipped},
                        Case{"C: with the file", true, true, drive + "/qnwhelp/qnwhelp.chm"}}) {
    SCOPED_TRACE(c.name);
    // The help folder is removed in each round, so a file from the previous case cannot remain.
    std::filesystem::remove_all(drive + "/qnwhelp");
    if (c.officeFile) {
      std::filesystem::create_directories(drive + "/qnwhelp");
      std::ofstream(drive + "/qnwhelp/qnwhelp.chm") << "help";
    }
    // An unmapped case writes an empty drive map, which leaves C with no folder.
    std::ofstream(qn::os::driveMapFile()) << (c.mapped ? "C=" + drive + "\n" : "");
    // Both start modes are checked and must open the same file.
    for (const char* mode : {"250101", "250101d"}) {
      startWith({mode});
      show();
      for (const char* where : {"HelpBitBtn", "Quillonhelp1", "Quillonhelp2"}) {
        SCOPED_TRACE(std::string(mode) + " " + where);
        // A new recorder is made for each click, so its requests hold only that click's request.
        qn::ui::testing::RecordedHelp help;
        if (std::string(where) == "HelpBitBtn") caseF->HelpBitBtn->Click();
        else entry(where)->Click();
        ASSERT_EQ(help.requests().size(), 1u);
        EXPECT_EQ(help.requests()[0].helpFile, c.opened);
      }
      delete caseF;
      caseF = nullptr;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(shipped)) << "the build puts the page beside the program";
}

TEST_F(OptionCommandsTest, AboutShowsTheProgramFilesNameAndDate) {
  const std::string folder = qn::testing::makeScratchDir("program");
  const std::string program = folder + "/qncases";
  std::ofstream(program) << "program";
  // struct tm counts years from 1900 and months from zero; setting tm_isdst to -1 lets mktime
  // decide daylight time, and noon keeps a one-hour shift on the same day.
  std::tm written{};
  written.tm_year = 2024 - 1900;
  written.tm_mon = 2;
  written.tm_mday = 15;
  written.tm_hour = 12;
  written.tm_isdst = -1;
  // The access time and the modification time are both set to the same moment.
  const utimbuf times{std::mktime(&written), std::mktime(&written)};
  ASSERT_EQ(::utime(program.c_str(), &times), 0);
  // The about boxes read this file's name and date, and the first box shows the name in capitals.
  qn::os::ExecutablePathOverride executableThere(program);
  startWith({"250101"});
  show();
  // Each box is expected before its click, in the order the clicks show them.
  boxes->expect(mtInformation, "QNCASES   compiled 3/15/2024");
  entry("About1")->Click();
  boxes->expect(mtInformation, "Calendar program compiled 3/15/2024");
  entry("About2")->Click();
  delete caseF;
  caseF = nullptr;
}

TEST_F(OptionCommandsTest, TheStayAliveTickLeavesTheWorkstationsOneRecord) {
  setHost("StayAliveInterval", "2");
  startWith({"250101"});
  show();
  EXPECT_TRUE(caseF->TimerStayAlive->Enabled());
  // A setting of 2 gives 2 × 60000 = 120000 ms.
  EXPECT_EQ(caseF->TimerStayAlive->Interval(), 120000u);
  // The file is removed first, so its presence afterwards shows that the tick wrote it.
  std::filesystem::remove(timerFile());
  // Advancing the fixture's clock by a full interval and then draining the queue fires the timer
  // once.
  clock.advance(120000);
  Application->ProcessMessages();
  ASSERT_TRUE(std::filesystem::exists(timerFile())) << "the timer ran the tick";
  EXPECT_EQ(records(timerFile(), 6), std::vector<AnsiString>{"01"});
  // The tick leaves nothing open under 248.
  EXPECT_FALSE(IsRecordFileOpen(248));

  // A file left by another tick, with records of its own, is made anew.
  OpenRecordFile(62, timerFile(), 0);
  // A second record is added, so a single "01" afterwards shows the file was made anew rather than
  // appended to.
  InsertRecord(62, "02");
  CloseRecordFile(62);
  ASSERT_EQ(records(timerFile(), 6).size(), 2u);
  clock.advance(120000);
  Application->ProcessMessages();
  EXPECT_EQ(records(timerFile(), 6), std::vector<AnsiString>{"01"});
}

TEST_F(OptionCommandsTest, AStayAliveTickThatCannotWriteSaysNothing) {
  startWith({"250101"});
  show();
  // A folder where the file goes: neither removed nor replaced by a record file.
  std::filesystem::remove(timerFile());
  // A directory takes the file's place, so the tick can neither remove it nor create the file.
  std::filesystem::create_directory(timerFile());
  // OnTimer is called directly instead of waiting for the interval.
  caseF->TimerStayAlive->OnTimer(caseF->TimerStayAlive);
  EXPECT_TRUE(std::filesystem::is_directory(timerFile()));
  EXPECT_FALSE(IsRecordFileOpen(248));
  std::filesystem::remove(timerFile());

  // A data folder the workstation may not write in (the superuser writes anyway).
  ASSERT_EQ(::chmod(dataDir().c_str(), 0555), 0);
  caseF->TimerStayAlive->OnTimer(caseF->TimerStayAlive);
  ::chmod(dataDir().c_str(), 0755);
  EXPECT_FALSE(IsRecordFileOpen(248));
  if (::geteuid() != 0) { EXPECT_FALSE(std::filesystem::exists(timerFile())); }
  // Neither failure shows a message box.
  EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(OptionCommandsTest, CalendarSavesAreCountedApartFromTheSizeOption) {
  setHost("CaFormSize", "2");
  startWith({"250101d"});
  show();
  // The host's size setting of 2 does not reach FormSizeOption on this start, which stays 0.
  ASSERT_EQ(FormSizeOption, 0);
  ASSERT_EQ(caseF->CalendarSaveCount, 0);
  // Three calendar saves add three to CalendarSaveCount and leave FormSizeOption at 0.
  for (int i = 0; i < 3; ++i) caseF->Cal_JoinPrefixChange(nullptr);
  EXPECT_EQ(FormSizeOption, 0);
  EXPECT_EQ(caseF->CalendarSaveCount, 3);
}

TEST_F(OptionCommandsTest, ImportRunsTheCalendarSearchButtonsCommand) {
  startWith({"250101d"});
  show();
  int searches = 0;
  // The search button's handler is replaced with a counter, so the test sees that Import calls it
  // once without running a search.
  caseF->CalSearchBitBtn->OnClick = [&](TObject*) { ++searches; };
  caseF->ImportBitBtn->Click();
  EXPECT_EQ(searches, 1);
}

}  // namespace
}  // namespace casewindow_test
