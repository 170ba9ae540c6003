// A working session on the case screen of the real program on the demo, as a user has it: a
// matter found from the keyboard, a description line changed in the editor, the department, the
// fee budget and the retainer reserve changed and saved while another workstation holds the
// reserve line, and the audit trail printed on Exit. The other workstation is a real process.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "app/programtests/DemoPrograms.h"
#include "app/programtests/DemoRecords.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "casewindow/tests/DescriptionLines.h"
#include "app/programtests/ProgramKeyboard.h"
#include "app/programtests/StoredMatters.h"
#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "casewindow/panels/DescriptionsF.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/tests/ReleasingClock.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/PrintChoice.h"
#include "dialogs/PrntDefF.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/Paths.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/HexText.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using demoprograms::activateCaseWindow;
using demoprograms::demoDataFolder;
using demoprograms::dumpedByAnotherProcess;
using demoprograms::key;
using demoprograms::MainBlockOnDemo;
using demoprograms::tab;
using demoprograms::todayArgument;
using demoprograms::type;
using qn::core::testing::ReleasingClock;
using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kLockQuestion = "A record lock was encountered.  Retry?";

// A text as the other workstation's key buffer takes it.
std::string keyHex(const std::string& text) {
  std::string hex = qn::testing::hexText(text);
  std::erase(hex, ' ');
  return hex;
}

bool holds(const std::vector<AnsiString>& lines, const AnsiString& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The boxes answered as scripted, except that the other workstation lets go of its lock the moment
// the lock question is shown, as if its user had just finished.
class ReleasedAtTheQuestion {
 public:
  explicit ReleasedAtTheQuestion(ServeChild& other) {
    scripted_ = qn::ui::setMessageBoxPresenter([this, &other](const MessageBoxRequest& box) {
      if (box.text == kLockQuestion && !released_) {
        released_ = true;
        EXPECT_EQ(other.status("close 0"), 0);
      }
      return scripted_(box);
    });
  }
  ~ReleasedAtTheQuestion() { qn::ui::setMessageBoxPresenter(scripted_); }
  ReleasedAtTheQuestion(const ReleasedAtTheQuestion&) = delete;
  ReleasedAtTheQuestion& operator=(const ReleasedAtTheQuestion&) = delete;

 private:
  MessageBoxPresenter scripted_;
  bool released_ = false;
};

class CaseScreenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start()) << program.errors();
    // The code pickers open their tables one an idle moment, as a user's first seconds give them.
    for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
    ASSERT_EQ(PanelInitStep, 8);
    ASSERT_TRUE(AuditTrailOn) << "the demo keeps the audit trail";
    // ADAMS-1's reserve line, off, as a matter that once had the reserve keeps it.
    casewindow_test::addDescriptionLine("ADAMS", "1", "99", "N");
    ASSERT_TRUE(activateCaseWindow());
    type("ADAMS");
    tab();
    type("1");
    tab();
    ASSERT_TRUE(HeaderEditsShown);
  }

  static void changeDescriptionLine2(const AnsiString& text) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* editor = dynamic_cast<TDescriptionsF*>(CaseDescriptionF->FindComponent("DescriptionsF"));
      ASSERT_NE(editor, nullptr);
      // The lines are read as the editor first becomes the active window.
      ASSERT_TRUE(QTest::qWaitForWindowActive(editor->Window()));
      editor->Edit[2]->SetText(text);
      ran = true;
      editor->BitBtn1->Click();
    });
    CaseDescriptionF->DescriptionBitBtn->Click();
    EXPECT_TRUE(ran) << "the editor opened";
  }

  // Department LT, fee budget 15000 and the reserve turned on, each typed as a user does.
  static void changeTheMatter() {
    DepartmentF->TableCode->SetFocus();
    Application->ProcessMessages();
    key(Qt::Key_Home);
    key(Qt::Key_End, Qt::ShiftModifier);
    type("LT");
    tab();
    CaseMiscF->FeeBudget->SetFocus();
    Application->ProcessMessages();
    key(Qt::Key_Home);
    key(Qt::Key_End, Qt::ShiftModifier);
    type("15000");
    CaseMiscF->CheckBoxRetainerReserve->SetFocus();
    Application->ProcessMessages();
    key(Qt::Key_Space);
    ASSERT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());
    ASSERT_EQ(DM->Case1_->State(), dsEdit);
  }

  // The other workstation holding ADAMS-1's reserve line.
  void lockTheReserveLine() {
    ASSERT_EQ(other.status("open 0 " + demoDataFolder() + "/Cdesc.qf"), 0);
    ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        199")), 0);
  }

  MainBlockOnDemo program{{todayArgument()}};
  ScriptedMessageBoxes boxes;
  ServeChild other;
};

TEST_F(CaseScreenEndToEnd, AMatterIsEditedSavedPastAnotherWorkstationsLockAndItsAuditTrailPrintedOnExit) {
  EXPECT_EQ(CaseDescriptionF->CaseDescription->Text(), "Estate of Walter Adams - probate administration");
  EXPECT_EQ(Trim(RA1F->CCACode->Text()), "AMB");
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "PR");
  EXPECT_EQ(demoprograms::storedFeeBudget("ADAMS", "1"), 12000);

  changeDescriptionLine2("Probate Court docket 23-P-0417, hearing 01/15/27");
  const std::string audit = demoDataFolder() + "/CDAUDIT.01";
  const std::vector<AnsiString> described = qn::testing::crLfLines(qn::testing::readFileText(audit));
  ASSERT_FALSE(described.empty());
  EXPECT_EQ(described.front().substr(0, 14), "ADAMS        1") << "each line starts with the matter's key";

  changeTheMatter();
  lockTheReserveLine();
  {
    ReleasingClock clock(other, ReleasingClock::Never);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kLockQuestion, mrYes);
    const ReleasedAtTheQuestion release(other);
    key(Qt::Key_S, Qt::AltModifier);
  }
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(CaseF->RecordStateText, "Viewing Current Record");
  EXPECT_EQ(demoprograms::storedFeeBudget("ADAMS", "1"), 15000);
  // Read by another process: the department (before case type ES) and the reserve line.
  EXPECT_NE(dumpedByAnotherProcess("YCase.qf").find("LTES"), std::string::npos);
  EXPECT_NE(dumpedByAnotherProcess("Cdesc.qf").find("ADAMS        199Y"), std::string::npos);

  // Exit prints the session through the demo's printing choice, a text file, on a machine with
  // printers.
  const auto previous = qn::ui::setInstalledPrinterSource(
      [] { return qn::ui::InstalledPrinters{{"Office Laser"}, "Office Laser", {}}; });
  qn::ui::postCall(PrntDefF, [] { PrntDefF->OKBtn->Click(); });
  qn::ui::postCall(PrntDefF, [] {
    if (PrntDefF->Modal()) PrntDefF->SetModalResult(mrCancel);
  });
  key(Qt::Key_X, Qt::AltModifier);
  qn::ui::setInstalledPrinterSource(previous);
  ASSERT_EQ(PrintChoice.Destination, 100) << "the demo prints the audit trail to a file";
  const std::vector<AnsiString> report =
      qn::testing::crLfLines(qn::testing::readFileText(qn::os::resolvePath(PrintChoice.Folder + "\\" + PrintChoice.FileName)));
  // The department as its panel shows it, name and code.
  EXPECT_TRUE(holds(report, "  Department: \"PR\" has been changed to \"Litigation  (LT)\""));
  EXPECT_TRUE(holds(report, "  Retainer Reserve has been turned ON"));
  const auto line2 = std::find_if(report.begin(), report.end(), [](const AnsiString& line) {
    return line.find("hearing 01/15/27") != AnsiString::npos;
  });
  ASSERT_NE(line2, report.end()) << "the description change is printed";
  EXPECT_EQ(line2->find("ADAMS        1"), AnsiString::npos) << "without its key";
  const auto matter = std::find_if(report.begin(), report.end(), [](const AnsiString& line) {
    return line.find("Fee Budget") != AnsiString::npos;
  });
  EXPECT_LT(matter, line2) << "the matter's entry comes before its description changes";

  delete CaseF;
  EXPECT_FALSE(fs::exists(audit)) << "the description audit file goes with the window";
}

TEST_F(CaseScreenEndToEnd, NoToTheLockQuestionSavesNothingAndKeepsTheTypingOnTheMatter) {
  changeTheMatter();
  lockTheReserveLine();
  const std::string cases = dumpedByAnotherProcess("YCase.qf");
  const std::string lines = dumpedByAnotherProcess("Cdesc.qf");
  {
    ReleasingClock clock(other, ReleasingClock::Never);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kLockQuestion, mrNo)
        .expect(mtError,
                "This matter could not be saved.\r\rError:  A record lock was encountered.\r\rPlease contact Vantor, "
                "Inc. for assistance.");
    key(Qt::Key_S, Qt::AltModifier);
  }
  EXPECT_EQ(dumpedByAnotherProcess("YCase.qf"), cases);
  EXPECT_EQ(dumpedByAnotherProcess("Cdesc.qf"), lines);
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(DM->Case1_->State(), dsEdit) << "still the user's edit of the matter";
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "LT") << "the typing stays on the screen";
  EXPECT_NE(CaseMiscF->FeeBudget->Text().find("15000"), AnsiString::npos) << CaseMiscF->FeeBudget->Text();
  EXPECT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());
  EXPECT_EQ(demoprograms::storedFeeBudget("ADAMS", "1"), 12000);
}

}  // namespace
