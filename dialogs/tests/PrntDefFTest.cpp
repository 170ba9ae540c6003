// The printing-choices dialog driven as a user would, offscreen: the choices it offers by
// report, what OK and Cancel leave in the print choice, the folders it refuses, the files it
// makes, and the PDF server's registration before a PDF report.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/PrintChoices.h"
#include "dialogs/PrntDefF.h"
#include "dialogs/ReportWriter.h"
#include "dialogs/tests/PrintFolderFixture.h"
#include "framework/base/Clock.h"
#include "framework/base/DateTime.h"
#include "framework/base/Locale.h"
#include "framework/base/Exception.h"
#include "framework/base/Random.h"
#include "framework/base/Tick.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/ScreenDensity.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/MachineRoot.h"
#include "platform/os/Paths.h"
#include "platform/os/RegistryKey.h"
#include "platform/os/ShownPath.h"
#include "platform/pdfserver/Registration.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace dialogs_test {
namespace {

namespace fs = std::filesystem;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString ContactLine = "\r\rPlease call Vantor, Inc. for assistance.";

class PrntDefFTest : public PrintFolderFixture {
 protected:
  void SetUp() override {
    PrintFolderFixture::SetUp();
    qn::os::RegistryKey(qn::os::HKEY_LOCAL_MACHINE).DeleteKey("\\Software\\CLASSES");
    qn::os::RegistryKey(qn::os::HKEY_CLASSES_ROOT).DeleteKey("\\CLSID");
    reports = qn::testing::makeScratchDir("reports");
    dialog = std::make_unique<TPrntDefF>(nullptr);
  }
  void TearDown() override {
    dialog.reset();
    PrintFolderFixture::TearDown();
  }
  // Runs the dialog for the report; `user` acts while it is shown and must close it.
  void run(int report, std::function<void(TPrntDefF&)> user, int mode = 0) {
    TPrntDefF* d = dialog.get();
    qn::ui::postCall(d, [d, user] { user(*d); });
    // Whatever the user left open is cancelled, so a failing test ends.
    qn::ui::postCall(d, [d] {
      if (d->Modal()) d->SetModalResult(mrCancel);
    });
    d->GetPrinterInfo(mode, report);
  }
  // As the user picks it from the list.
  static void choosePrinter(TPrntDefF& d, int index) {
    d.PrinterComboBox->SetItemIndex(index);
    d.PrinterComboBoxChange(d.PrinterComboBox);
  }
  void chooseFile(TPrntDefF& d, const AnsiString& folder, const AnsiString& name) {
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptFile);
    d.FolderListBox->SetDirectory(folder);
    d.FileNameEdit->SetText(name);
  }
  static std::vector<bool> formatsEnabled(TPrntDefF& d) {
    std::vector<bool> enabled;
    for (int i = 0; i < d.FormatRadioGroup->ButtonCount(); ++i) enabled.push_back(d.FormatRadioGroup->Buttons(i)->Enabled());
    return enabled;
  }
  static std::vector<AnsiString> lines(TStrings* items) {
    std::vector<AnsiString> all;
    for (int i = 0; i < items->Count(); ++i) all.push_back(items->Strings(i));
    return all;
  }
  void saveShot(TPrntDefF& d, const std::string& name) {
    const fs::path shots = fs::path(qn::os::runningProgramFolder()).parent_path() / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(d.Window()->grab().toImage().save(QString::fromStdString((shots / name).string())));
  }

  std::string reports;
  std::unique_ptr<TPrntDefF> dialog;
};

// The audit trail's report: the program writes it as text or as PDF itself; no data, no e-mail,
// and the screen, which cannot show it, is not offered (it says so before it is chosen).
TEST_F(PrntDefFTest, ReportSixtyThreeOffersTextAndPdfAndNeitherDataNorEmailNorTheScreen) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Unable to print this report to the screen.");
  run(63, [&](TPrntDefF& d) {
    EXPECT_EQ(d.Caption(), "Printing Choices");
    EXPECT_EQ(d.PrintToRadioGroup->ItemIndex(), TPrntDefF::ptPrinter);
    EXPECT_EQ(d.PrinterComboBox->Text(), "Front Desk");
    EXPECT_FALSE(d.PrintToRadioGroup->Buttons(TPrntDefF::ptScreen)->Enabled());
    EXPECT_FALSE(d.ExistingRadioGroup->Buttons(TPrntDefF::exScreen)->Enabled());
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptFile);
    EXPECT_EQ(formatsEnabled(d), (std::vector<bool>{true, false, true}));
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptPrinter);
    EXPECT_FALSE(d.EmailCheckBox->Enabled());
    EXPECT_FALSE(d.DuplexCheckBox->Visible());
    EXPECT_FALSE(d.BinGroup->Visible());
    EXPECT_EQ(lines(d.OrientationRadioGroup->Items()), (std::vector<AnsiString>{"Portrait", "Landscape"}));
    EXPECT_EQ(d.OrientationRadioGroup->ItemIndex(), 0);
    saveShot(d, "prntdeff-63.png");
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptScreen);
    EXPECT_EQ(d.PrintToRadioGroup->ItemIndex(), TPrntDefF::ptFile);
    EXPECT_TRUE(d.FormatRadioGroup->Enabled());
    d.CancelBtn->Click();
  });
}

TEST_F(PrntDefFTest, ThePrinterChoiceGoesToThePrinterChosen) {
  ScriptedMessageBoxes none;
  run(63, [&](TPrntDefF& d) {
    d.PrinterComboBox->SetItemIndex(0);
    d.OrientationRadioGroup->SetItemIndex(1);
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 255);
  EXPECT_EQ(PrintChoice.PrinterName, "Office Laser");
  EXPECT_EQ(PrintChoice.PrinterIndex, 0);
  EXPECT_EQ(PrintChoice.Orientation, "C");
  EXPECT_EQ(PrintChoice.PrintToFile, "N");
  EXPECT_TRUE(PrintChoice.OkPressed);
}

TEST_F(PrntDefFTest, AFileIsCreatedEmptyAndItsFolderRemembered) {
  ScriptedMessageBoxes none;
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, reports, "AUDIT.TXT");
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 100);
  EXPECT_EQ(PrintChoice.PrintToFile, "Y");
  EXPECT_EQ(PrintChoice.FullName, reports + "\\AUDIT.TXT");
  ASSERT_TRUE(fs::exists(reports + "/AUDIT.TXT"));
  EXPECT_EQ(fs::file_size(reports + "/AUDIT.TXT"), 0u);
  qn::os::RegistryKey host(qn::os::HKEY_LOCAL_MACHINE, qn::os::KEY_READ);
  ASSERT_TRUE(host.OpenKeyReadOnly(HostKey));
  EXPECT_EQ(host.ReadString("DefPrintToFilePath"), reports);
}

// Reports named by "*+" in one minute, at one workstation or at two sharing the reports folder:
// each takes a name of its own, the later ones the next names of the kind, and none is asked
// about an existing file it never chose. A name typed that stands there already still is.
TEST_F(PrntDefFTest, DateTimeNamedReportsOfOneMinuteEachTakeANameOfTheirOwn) {
  qn::ManualClock clock;
  clock.setNow(EncodeDate(2026, 5, 26) + EncodeTime(9, 5, 7, 0));
  qn::setClock(&clock);
  struct Restore {
    ~Restore() { qn::setClock(nullptr); }
  } restore;
  const LocaleSettings saved = Locale();
  Locale().ShortDateFormat = "M/d/yyyy";
  std::vector<AnsiString> names;
  for (int report = 0; report < 3; ++report) {
    ScriptedMessageBoxes none;
    run(63, [&](TPrntDefF& d) {
      chooseFile(d, reports, "*+");
      d.OKBtn->Click();
      EXPECT_FALSE(d.ExistingRadioGroup->Visible()) << report;
    });
    EXPECT_EQ(PrintChoice.Destination, 100) << report;
    EXPECT_EQ(PrintChoice.FullName, reports + "\\" + PrintChoice.FileName) << report;
    names.push_back(PrintChoice.FileName);
    // The report written: text in the file its name took.
    qn::testing::writeFileText(reports + "/" + PrintChoice.FileName, "report " + std::to_string(report));
  }
  Locale() = saved;
  EXPECT_EQ(names, (std::vector<AnsiString>{"GL0526T0.905", "GL0526U0.905", "GL0526V0.905"}));
  for (int report = 0; report < 3; ++report)
    EXPECT_EQ(qn::testing::readFileText(reports + "/" + names[static_cast<std::size_t>(report)]),
              "report " + std::to_string(report));

  bool offered = false;
  ScriptedMessageBoxes none;
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, reports, "GL0526T0.905");
    d.OKBtn->Click();
    offered = d.ExistingRadioGroup->Visible();
    d.ExistingRadioGroup->SetItemIndex(TPrntDefF::exExit);
  });
  EXPECT_TRUE(offered) << "a name the user typed is the user's";
}

struct ExistingCase {
  int choice;
  int destination;
  const char* content;  // afterwards
};

TEST_F(PrntDefFTest, AnExistingFileIsEmptiedKeptOrLeftAsTheUserChooses) {
  const ExistingCase cases[] = {{TPrntDefF::exDelete, 100, ""},
                                {TPrntDefF::exAppend, 100, "earlier lines\n"},
                                {TPrntDefF::exExit, 0, "earlier lines\n"}};
  for (const ExistingCase& c : cases) {
    qn::testing::writeFileText(reports + "/AUDIT.TXT", "earlier lines\n");
    ScriptedMessageBoxes none;
    run(63, [&](TPrntDefF& d) {
      chooseFile(d, reports, "AUDIT.TXT");
      d.OKBtn->Click();
      EXPECT_TRUE(d.ExistingRadioGroup->Visible()) << c.choice;
      EXPECT_TRUE(d.Modal());
      d.ExistingRadioGroup->SetItemIndex(c.choice);
    });
    EXPECT_EQ(PrintChoice.Destination, c.destination) << c.choice;
    EXPECT_EQ(qn::testing::readFileText(reports + "/AUDIT.TXT"), c.content) << c.choice;
  }
}

TEST_F(PrntDefFTest, TheProgramFolderAndTheDataFoldersAreRefusedForReports) {
  qn::os::RegistryKey registry(qn::os::HKEY_LOCAL_MACHINE);
  registry.OpenKey(HostKey + "\\H_Data", true);
  // The same folder written another way: upper case and a trailing separator.
  const fs::path data(dataDir);
  registry.WriteString("DQ", (data.parent_path() / "DATA").string() + "/");
  registry.WriteString("HQ", "/history");
  registry.WriteString("DX", "/not/a/folder");
  const AnsiString refusal = "Please do NOT use the Quillon Program directory\r    " + programDir +
                             "\r\ror ANY Quillon Data directory for reports.\r\rPlease choose another path.";
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, refusal).expect(mtWarning, refusal);
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, programDir, "AUDIT.TXT");
    d.OKBtn->Click();
    d.FolderListBox->SetDirectory(dataDir);
    d.OKBtn->Click();
    EXPECT_TRUE(d.Modal());
    d.FolderListBox->SetDirectory(reports);
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 100);
  EXPECT_FALSE(fs::exists(programDir + "/AUDIT.TXT"));
  EXPECT_FALSE(fs::exists(dataDir + "/AUDIT.TXT"));
  EXPECT_TRUE(fs::exists(reports + "/AUDIT.TXT"));
}

TEST_F(PrntDefFTest, CancelClearsTheChoiceAndTheCloseBoxPrintsNothing) {
  {
    ScriptedMessageBoxes none;
    run(63, [&](TPrntDefF& d) { d.CancelBtn->Click(); });
    EXPECT_EQ(PrintChoice.Destination, 0);
    EXPECT_EQ(PrintChoice.PrinterName, "");
    EXPECT_EQ(PrintChoice.Orientation, "");
    EXPECT_EQ(PrintChoice.FileName, "");
    EXPECT_EQ(PrintChoice.PrintToFile, "N");
    EXPECT_EQ(PrintChoice.Pitch, "10");
    EXPECT_TRUE(PrintChoice.OkPressed);
  }
  ScriptedMessageBoxes none;
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, reports, "AUDIT.TXT");
    d.Close();
  });
  EXPECT_EQ(PrintChoice.Destination, 0);
  EXPECT_EQ(PrintChoice.ToScreen, 0);
  EXPECT_FALSE(fs::exists(reports + "/AUDIT.TXT"));
}

TEST_F(PrntDefFTest, ABadNameKeepsTheDialogOpen) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "File name is too long!")
      .expect(mtWarning, "Do not use characters  / \\ : ? \" < > | , = [ ] in the print file name");
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, reports, "REPORT123.TXT");
    d.OKBtn->Click();
    EXPECT_TRUE(d.Modal());
    char key = '?';
    d.FileNameEditKeyPress(d.FileNameEdit, key);
    EXPECT_EQ(key, 0);
    d.FileNameEdit->SetText("*+");
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.FileName, "GL0526T0.905");
  EXPECT_TRUE(fs::exists(reports + "/GL0526T0.905"));
}

TEST_F(PrntDefFTest, TheEmailAndColumnHeaderBoxesFollowTheFormat) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Please choose Text, Data or PDF format.")
      .expect(mtInformation, "The Email option is only available for text or PDF format.")
      .expect(mtInformation, "The Labels option is only available for data format.");
  run(31, [&](TPrntDefF& d) {
    chooseFile(d, reports, "LIST.TXT");
    d.OKBtn->Click();  // no format chosen among three
    EXPECT_TRUE(d.Modal());
    d.FormatRadioGroup->SetItemIndex(TPrntDefF::fmData);
    d.EmailCheckBox->SetChecked(true);
    EXPECT_FALSE(d.EmailCheckBox->Checked());
    d.LabelsCheckBox->SetChecked(true);
    EXPECT_TRUE(d.LabelsCheckBox->Checked());
    d.FormatRadioGroup->SetItemIndex(TPrntDefF::fmText);
    EXPECT_FALSE(d.LabelsCheckBox->Checked());
    d.LabelsCheckBox->SetChecked(true);
    EXPECT_FALSE(d.LabelsCheckBox->Checked());
    d.EmailCheckBox->SetChecked(true);
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 100);
  EXPECT_EQ(PrintChoice.PrintToFile, "Y");
  EXPECT_TRUE(PrintChoice.EmailWanted);
  EXPECT_FALSE(PrintChoice.LabelsWanted);
}

// A stack run (mode 2) of the reports that offer e-mail and labels (31 to 35) makes numbered files
// from its pattern: a ticked e-mail or labels box is dropped, the user told which.
struct StackCase {
  int report;
  int format;
  bool email, labels;
  const char* told;  // empty: nothing dropped
};

TEST_F(PrntDefFTest, AStackRunDropsTheEmailAndLabelsChoicesSayingSo) {
  const StackCase cases[] = {
      {31, TPrntDefF::fmText, true, false, "The emailing feature is ignored in the stack."},
      {31, TPrntDefF::fmData, false, true, "The label feature is ignored in the stack."},
      {31, TPrntDefF::fmText, false, false, ""},
      {35, TPrntDefF::fmData, false, true, "The label feature is ignored in the stack."},
      {35, TPrntDefF::fmText, true, false, "The emailing feature is ignored in the stack."},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.report);
    PrintChoice = {};
    ScriptedMessageBoxes boxes;
    if (*c.told) boxes.expect(mtInformation, c.told);
    run(
        c.report,
        [&](TPrntDefF& d) {
          chooseFile(d, reports, "*");
          d.FormatRadioGroup->SetItemIndex(c.format);
          d.EmailCheckBox->SetChecked(c.email);
          d.LabelsCheckBox->SetChecked(c.labels);
          EXPECT_EQ(d.EmailCheckBox->Checked(), c.email);
          EXPECT_EQ(d.LabelsCheckBox->Checked(), c.labels);
          d.OKBtn->Click();
        },
        2);
    EXPECT_EQ(PrintChoice.Destination, 100);
    EXPECT_EQ(PrintChoice.FileName, "*");
    EXPECT_FALSE(PrintChoice.EmailWanted);
    EXPECT_FALSE(PrintChoice.LabelsWanted);
  }
}

struct OfferCase {
  int report;
  std::vector<bool> formats;  // Text, Data, PDF
  bool email;
  std::vector<AnsiString> orientations;
  bool duplex;
};

TEST_F(PrntDefFTest, EachReportIsOfferedItsFormatsOrientationsAndBoxes) {
  const std::vector<AnsiString> twoWays{"Portrait", "Landscape"};
  const OfferCase cases[] = {
      {1, {true, false, true}, false, {"10 cpi/6 lpi", "12 cpi/8 lpi"}, false},
      {2, {true, false, false}, false, {"Condensed portrait", "Condensed landscape", "10 pitch dot matrix"}, true},
      {31, {true, true, true}, true, twoWays, false},
      {35, {true, true, true}, true, twoWays, false},
      {36, {true, false, false}, false, twoWays, false},
      {37, {true, false, false}, false, twoWays, false},
      {38, {true, false, false}, false, twoWays, false},
      {63, {true, false, true}, false, twoWays, false},
      {90, {true, false, false}, false, twoWays, false},
  };
  for (const OfferCase& c : cases) {
    ScriptedMessageBoxes boxes;
    if (c.report == 90)
      boxes.expect(mtConfirmation,
                   "The PRINT01.QC  file is damaged or incomplete - can't find default printer name.\rDo you want to "
                   "use the Office Laser printer?",
                   mrYes);
    run(c.report, [&](TPrntDefF& d) {
      // The formats a user can pick once the report goes to a file.
      d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptFile);
      EXPECT_EQ(formatsEnabled(d), c.formats) << c.report;
      EXPECT_EQ(d.EmailCheckBox->Enabled(), c.email) << c.report;
      EXPECT_EQ(lines(d.OrientationRadioGroup->Items()), c.orientations) << c.report;
      EXPECT_EQ(d.DuplexCheckBox->Visible(), c.duplex) << c.report;
      EXPECT_EQ(d.BinGroup->Visible(), c.report == 1) << c.report;
      if (c.report == 1) {
        EXPECT_EQ(lines(d.FirstBinComboBox->Items()), (std::vector<AnsiString>{"Tray 1     [257]", "Manual     [4]"}));
        EXPECT_EQ(d.FirstBinComboBox->ItemIndex(), 1);  // saved as 1
        EXPECT_EQ(d.OtherBinComboBox->ItemIndex(), 0);
        EXPECT_EQ(PrintChoice.FirstPageBin, 4);
        EXPECT_EQ(PrintChoice.OtherPagesBin, 257);
        EXPECT_EQ(d.OrientationRadioGroup->Hint(), "cpi=characters per inch / lpi=lines per inch");
        saveShot(d, "prntdeff-1.png");
      }
      d.CancelBtn->Click();
    });
  }
}

// A bin's name is the printer driver's text: brackets in it are part of the name, and the bin
// chosen is still the number the entry ends with.
TEST_F(PrntDefFTest, BinNamesHoldingBracketsStillGiveTheirNumbers) {
  qn::ui::InstalledPrinters printers{{"Office Laser", "Front Desk"}, "Office Laser", {}};
  printers.bins["Office Laser"] = std::vector<qn::ui::PaperBin>{{"Tray [Upper]", 257}, {"Envelope [#10]", 20}};
  qn::ui::setInstalledPrinterSource([printers] { return printers; });
  ScriptedMessageBoxes none;
  run(1, [&](TPrntDefF& d) {
    EXPECT_EQ(lines(d.FirstBinComboBox->Items()),
              (std::vector<AnsiString>{"Tray [Upper]     [257]", "Envelope [#10]     [20]"}));
    EXPECT_EQ(d.FirstBinComboBox->ItemIndex(), 1);  // saved as 1
    EXPECT_EQ(PrintChoice.FirstPageBin, 20);
    EXPECT_EQ(PrintChoice.OtherPagesBin, 257);
    d.CancelBtn->Click();
  });
}

TEST_F(PrntDefFTest, APrinterWhoseBinsAreNotKnownAsksWhetherToGoOn) {
  const AnsiString question =
      "Quillon failed to obtain information from the operationg system about your printer's bins.\r\rThe value of "
      "NumCaps is -1.\r\rPlease call Vantor, Inc. for assistance.\r\rStatements may not print correctly.  Do you wish "
      "to continue?";
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, question, mrYes);
    run(1, [&](TPrntDefF& d) {
      choosePrinter(d, 1);
      EXPECT_EQ(d.FirstBinComboBox->Items()->Count(), 0);
      EXPECT_TRUE(d.Modal());
      d.OKBtn->Click();
    });
    EXPECT_EQ(PrintChoice.Destination, 255);
    EXPECT_EQ(PrintChoice.PrinterName, "Front Desk");
    EXPECT_EQ(PrintChoice.FirstPageBin, -1);
  }
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, question, mrNo).expect(mtInformation, "Program terminated by user.");
  run(1, [&](TPrntDefF& d) { choosePrinter(d, 1); });
  EXPECT_EQ(PrintChoice.Destination, 0);
}

// The bin boxes hold at most 100 bins: a printer telling more is asked about with the number it
// told, and its bins are left unlisted.
TEST_F(PrntDefFTest, APrinterTellingMoreBinsThanTheBoxesHoldIsAskedAboutWithItsCount) {
  qn::ui::InstalledPrinters printers{{"Office Laser", "Front Desk"}, "Office Laser", {}};
  std::vector<qn::ui::PaperBin> many;
  for (int i = 0; i < 101; ++i) many.push_back({QString("Tray %1").arg(i), 300 + i});
  printers.bins["Office Laser"] = std::vector<qn::ui::PaperBin>{{"Tray 1", 257}};
  printers.bins["Front Desk"] = many;
  qn::ui::setInstalledPrinterSource([printers] { return printers; });
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation,
               "Quillon failed to obtain information from the operationg system about your printer's bins.\r\rThe value of "
               "NumCaps is 101.\r\rPlease call Vantor, Inc. for assistance.\r\rStatements may not print correctly.  Do "
               "you wish to continue?",
               mrYes);
  run(1, [&](TPrntDefF& d) {
    EXPECT_EQ(d.FirstBinComboBox->Items()->Count(), 1);
    choosePrinter(d, 1);
    EXPECT_EQ(d.FirstBinComboBox->Items()->Count(), 0);
    EXPECT_EQ(PrintChoice.FirstPageBin, -1);
    d.CancelBtn->Click();
  });
}

TEST_F(PrntDefFTest, ReportOnesEqualsKeyAsksForDebugging) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Run with debugging on?", mrYes);
  run(1, [&](TPrntDefF& d) {
    char key = '=';
    d.KeyPress(key);
    EXPECT_EQ(key, 0);
    d.CancelBtn->Click();
  });
  EXPECT_TRUE(dialog->StatementDebugging);
}

TEST_F(PrntDefFTest, AReportAllowedOnTheScreenGetsAScratchFileInTheDataFolder) {
  ScriptedMessageBoxes none;
  run(2, [&](TPrntDefF& d) {
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptScreen);
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 100);
  EXPECT_EQ(PrintChoice.ToScreen, 1);
  EXPECT_EQ(PrintChoice.FullName, "NONE (PRINTING TO SCREEN)");
  ASSERT_EQ(PrintChoice.ScreenTimeName.size(), 4u);
  EXPECT_TRUE(fs::exists(dataDir + "/BL" + PrintChoice.ScreenTimeName + "01"));
}

// A viewer file's name is claimed by making the file: when something already stands under the name
// of this tick (another instance of the workstation made it, or a link would lead the report
// elsewhere), the report takes the next name and writes nowhere else.
TEST_F(PrntDefFTest, AViewerFileNameTakenInTheSameTickGoesToTheNextName) {
  qn::ManualClock clock(5'000'000);
  qn::setClock(&clock);
  struct Restore {
    ~Restore() { qn::setClock(nullptr); }
  } restore;
  qn::ScriptedRandom random({3});
  int64_t ticks = GetTickCount();
  AnsiString taken;
  GetTimeName(ticks, taken);
  const std::string outside = reports + "/elsewhere.txt";
  fs::create_symlink(outside, dataDir + "/BL" + taken + WorkstationId);

  ScriptedMessageBoxes none;
  run(2, [&](TPrntDefF& d) {
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptScreen);
    d.OKBtn->Click();
  });
  EXPECT_EQ(PrintChoice.ToScreen, 1);
  EXPECT_NE(PrintChoice.ScreenTimeName, taken);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir + "/BL" + PrintChoice.ScreenTimeName + WorkstationId)));
  EXPECT_FALSE(fs::exists(outside)) << "nothing is written through the link";
}

// A link to a data folder is that folder: a report chosen into it through the link is refused.
TEST_F(PrntDefFTest, ALinkToTheDataFolderIsRefusedForReportsAsTheFolderItself) {
  qn::os::RegistryKey registry(qn::os::HKEY_LOCAL_MACHINE);
  registry.OpenKey(HostKey + "\\H_Data", true);
  registry.WriteString("DQ", dataDir);
  const std::string link = qn::testing::makeScratchDir("linked") + "/data";
  fs::create_directory_symlink(dataDir, link);
  const AnsiString refusal = "Please do NOT use the Quillon Program directory\r    " + programDir +
                             "\r\ror ANY Quillon Data directory for reports.\r\rPlease choose another path.";
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, refusal);
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, link, "AUDIT.TXT");
    d.OKBtn->Click();
    EXPECT_TRUE(d.Modal());
    d.FolderListBox->SetDirectory(reports);
    d.OKBtn->Click();
  });
  EXPECT_FALSE(fs::exists(dataDir + "/AUDIT.TXT"));
  EXPECT_TRUE(fs::exists(reports + "/AUDIT.TXT"));
}

// Drawn at 96 dots per inch, the dialog grows with the screen's density as it first shows: its
// boxes keep their order and their air, the client area fits the file group with margins of the
// same density, and a second showing moves nothing.
TEST_F(PrntDefFTest, TheFormScalesFromItsDesignOnceAndFitsItsFileGroup) {
  const int screenDensity = Screen->PixelsPerInch();
  for (const int ppi : {96, 120}) {
    Screen->SetPixelsPerInch(ppi);
    dialog = std::make_unique<TPrntDefF>(nullptr);
    const int designWidth = dialog->FileGroup->Width();
    std::vector<int> firstShown;
    ScriptedMessageBoxes none;
    for (int shown = 0; shown < 2; ++shown)
      run(63, [&](TPrntDefF& d) {
        EXPECT_NEAR(d.FileGroup->Width(), designWidth * ppi / 96, 1) << ppi;
        EXPECT_EQ(d.ClientWidth(), d.FileGroup->Left() + d.FileGroup->Width() + qn::ui::atScreenDensity(15)) << ppi;
        EXPECT_EQ(d.ClientHeight(), d.OKBtn->Top() + d.OKBtn->Height() + qn::ui::atScreenDensity(30)) << ppi;
        EXPECT_GT(d.EmailCheckBox->Top(), d.FormatRadioGroup->Top() + d.FormatRadioGroup->Height()) << ppi;
        EXPECT_GT(d.LabelsCheckBox->Top(), d.EmailCheckBox->Top() + d.EmailCheckBox->Height()) << ppi;
        const std::vector<int> places{d.ClientWidth(), d.ClientHeight(), d.EmailCheckBox->Top(), d.LabelsCheckBox->Top()};
        if (shown == 0) firstShown = places;
        EXPECT_EQ(places, firstShown) << ppi << ": moved by a second showing";
        bool handled = false;
        d.OnMouseWheel(&d, {}, -120, TPoint{10, 10}, handled);
        EXPECT_TRUE(handled);
        d.CancelBtn->Click();
      });
  }
  Screen->SetPixelsPerInch(screenDensity);
}

TEST_F(PrntDefFTest, ADriveThatDoesNotAnswerIsToldAndTheDriveBoxGoesBack) {
  qn::testing::writeFileText(qn::os::driveMapFile(), "C=" + reports + "\nQ=" + root + "/unplugged\n");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Drive Q is not ready.");
  run(63, [&](TPrntDefF& d) {
    d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptFile);
    d.DriveComboBox->Update();
    d.DriveComboBox->SetDrive('C');
    d.DriveComboBox->SetDrive('Q');
    EXPECT_EQ(d.DriveComboBox->Drive(), 'C');
    d.CancelBtn->Click();
  });
}

TEST_F(PrntDefFTest, AStackRunNamesItsFileByThePatternAndMakesNoFile) {
  ScriptedMessageBoxes none;
  run(
      2,
      [&](TPrntDefF& d) {
        d.PrintToRadioGroup->SetItemIndex(TPrntDefF::ptFile);
        EXPECT_EQ(d.FileNameEdit->Text(), "*");
        EXPECT_FALSE(d.FileNameEdit->Enabled());
        EXPECT_FALSE(d.FolderListBox->Enabled());
        d.OKBtn->Click();
      },
      3);
  EXPECT_EQ(PrintChoice.Destination, 100);
  EXPECT_EQ(PrintChoice.FileName, "*");
  EXPECT_FALSE(fs::exists(dataDir + "/*"));
}

TEST_F(PrntDefFTest, AStackReportsFilesAreNumberedInItsFolder) {
  ScriptedMessageBoxes none;
  EXPECT_TRUE(CreateStackReportFile("BS", reports + "\\X.TXT"));
  EXPECT_EQ(PrintChoice.FullName, reports + "\\BS052626.001");
  EXPECT_TRUE(CreateStackReportFile("BS", reports + "\\X.TXT"));
  EXPECT_EQ(PrintChoice.FullName, reports + "\\BS052626.002");
  EXPECT_TRUE(fs::exists(reports + "/BS052626.001"));
  EXPECT_TRUE(CreateStackReportFile("BS", "NONE (PRINTING TO SCREEN)"));
  EXPECT_EQ(PrintChoice.ToScreen, 1);
  EXPECT_EQ(PrintChoice.FullName, dataDir + "\\BS052626.001");
  EXPECT_FALSE(CreateStackReportFile("GL", ""));  // report 63 lies past the first 45
}

// Workstations share the data folder, and a stack report's name carries no workstation: two of
// them numbering at the same moment must still end with a file each, neither emptying the other's.
TEST_F(PrntDefFTest, WorkstationsNumberingStackReportsAtOnceEachGetAFileOfTheirOwn) {
  constexpr int kWorkstations = 6, kFilesEach = 25;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int w = 0; w < kWorkstations; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(gate[1]);
      char go;
      (void)!::read(gate[0], &go, 1);  // every workstation starts when the gate closes
      for (int k = 0; k < kFilesEach; ++k)
        if (!CreateStackReportFile("BS", reports + "\\X.TXT")) ::_exit(1);
      ::_exit(0);
    }
    children.push_back(child);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(reports))
    files += entry.path().filename().string().rfind("BS052626.", 0) == 0;
  EXPECT_EQ(files, kWorkstations * kFilesEach);
}

// PDF for report 31: the file name takes its extension and the server's registration is checked.
class PrntDefFPdfTest : public PrntDefFTest {
 protected:
  void choosePdf(TPrntDefF& d) {
    chooseFile(d, reports, "X");
    d.FormatRadioGroup->SetItemIndex(TPrntDefF::fmPdf);
    d.PrinterComboBox->SetItemIndex(0);
  }
};

// The audit trail as PDF: the program draws it into the file itself, so no printer need be chosen
// (a machine without printers writes it too); the path shown uses this platform's separator.
TEST_F(PrntDefFPdfTest, TheAuditTrailAsPdfNeedsNoPrinterAndItsPathIsShownWithSlashes) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError,
               "An error was encountered: \r\r32 bit Windows\rOpenKey returned 2\rUnsuccessful OpenKey:  LastError is 2");
  run(63, [&](TPrntDefF& d) {
    chooseFile(d, reports, "");
    d.FolderListBoxChange(d.FolderListBox);
    EXPECT_EQ(d.PathLabel->Caption(), qn::os::resolvePath(reports)) << "the folder, no separator after it";
    d.FileNameEdit->SetText("AUDIT");
    d.FormatRadioGroup->SetItemIndex(TPrntDefF::fmPdf);
    EXPECT_EQ(d.PathLabel->Caption(), qn::os::resolvePath(reports) + "/AUDIT.PDF");
    d.PrinterComboBox->SetItemIndex(-1);
    d.OKBtn->Click();
  });
  EXPECT_TRUE(PrintChoice.PdfWanted);
  EXPECT_EQ(PrintChoice.Destination, 255);
  EXPECT_EQ(PrintChoice.FileName, "AUDIT.PDF");
  EXPECT_EQ(PrintChoice.FullName, reports + "\\AUDIT.PDF");
  EXPECT_TRUE(PrintChoice.OkPressed);
}

TEST_F(PrntDefFPdfTest, WithoutARegistrationItIsWrittenAndTheDialogCloses) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError,
               "An error was encountered: \r\r32 bit Windows\rOpenKey returned 2\rUnsuccessful OpenKey:  LastError is 2");
  run(31, [&](TPrntDefF& d) {
    choosePdf(d);
    d.OKBtn->Click();
  });
  EXPECT_TRUE(PrintChoice.PdfWanted);
  EXPECT_EQ(PrintChoice.Destination, 255);
  EXPECT_EQ(PrintChoice.FileName, "X.PDF");
  EXPECT_EQ(PrintChoice.PrinterName, "Office Laser");
  // Taken for the report, empty until its pages take its place.
  ASSERT_TRUE(fs::exists(reports + "/X.PDF"));
  EXPECT_EQ(fs::file_size(reports + "/X.PDF"), 0u);
  EXPECT_EQ(qn::pdfserver::ReadRegisteredPath().path, programDir + "\\PDFREPXP.DLL");
  EXPECT_EQ(qn::pdfserver::ClassesRootServerPath(), programDir + "\\PDFREPXP.DLL");
}

// A PDF chosen to be e-mailed is offered again to the next report as it was chosen, with its
// name and printer; the user only confirms it.
TEST_F(PrntDefFPdfTest, AnEmailedPdfIsOfferedAgainToTheNextReport) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError,
               "An error was encountered: \r\r32 bit Windows\rOpenKey returned 2\rUnsuccessful OpenKey:  LastError is 2");
  run(31, [&](TPrntDefF& d) {
    choosePdf(d);
    d.PrinterComboBox->SetItemIndex(1);
    d.EmailCheckBox->SetChecked(true);
    d.OKBtn->Click();
  });
  ASSERT_TRUE(PrintChoice.EmailWanted);
  run(31, [&](TPrntDefF& d) {
    EXPECT_EQ(PrintChoice.Destination, 100);
    EXPECT_TRUE(PrintChoice.EmailWanted);
    EXPECT_EQ(d.PrintToRadioGroup->ItemIndex(), TPrntDefF::ptFile);
    EXPECT_EQ(d.FormatRadioGroup->ItemIndex(), TPrntDefF::fmPdf);
    EXPECT_EQ(d.FileNameEdit->Text(), "X.PDF");
    EXPECT_TRUE(d.EmailCheckBox->Checked());
    EXPECT_EQ(d.PrinterComboBox->Text(), "Front Desk");
    EXPECT_TRUE(d.PrinterComboBox->Enabled());
    d.OKBtn->Click();
  });
  EXPECT_TRUE(PrintChoice.PdfWanted);
  EXPECT_TRUE(PrintChoice.EmailWanted);
  EXPECT_EQ(PrintChoice.FileName, "X.PDF");
  EXPECT_EQ(PrintChoice.FullName, reports + "\\X.PDF");
  EXPECT_EQ(PrintChoice.PrinterName, "Front Desk");
  EXPECT_EQ(PrintChoice.Destination, 255);
  // Unticked, the next report starts afresh.
  run(31, [&](TPrntDefF& d) {
    d.EmailCheckBox->SetChecked(false);
    d.CancelBtn->Click();
  });
  run(31, [&](TPrntDefF& d) {
    EXPECT_EQ(d.PrintToRadioGroup->ItemIndex(), TPrntDefF::ptPrinter);
    EXPECT_FALSE(d.EmailCheckBox->Checked());
    d.CancelBtn->Click();
  });
  EXPECT_FALSE(PrintChoice.EmailWanted);
}

TEST_F(PrntDefFPdfTest, ARegistrationElsewhereWithoutTheServerHereAsksForTheFile) {
  ASSERT_TRUE(qn::pdfserver::WriteRegistration("D:\\Other").written);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "It appears that the file PDFREPXP.DLL is not in the Quillon program folder (" + programDir +
                            ").  You will need to copy this file to the correct location before you can print a "
                            "report in PDF format.");
  run(31, [&](TPrntDefF& d) {
    choosePdf(d);
    d.OKBtn->Click();
    EXPECT_TRUE(d.Modal());
    d.CancelBtn->Click();
  });
  EXPECT_EQ(PrintChoice.Destination, 0);
}

TEST_F(PrntDefFPdfTest, AKeyThatCannotBeOpenedLeavesNoClassesRootKeyAndNamesTheRepairProgram) {
  ScriptedMessageBoxes boxes;
  boxes
      .expect(mtError,
              "An error was encountered: \r\r32 bit Windows\rOpenKey returned 2\rUnsuccessful OpenKey:  LastError is 2")
      .expect(mtError,
              "Quillon is unable to gain access to a portion of the Windows Registry that appears to require "
              "permissions or user rights that are currently not in place.  \r\rTo resolve this problem, find the "
              "program 'QNREGFIX' in your Quillon program folder, RIGHT-CLICK on it and select 'RUN AS "
              "ADMINISTRATOR'.  Select 'Yes' on the next window that appears and then click on 'Write PDFREPORT "
              "values to registry'.\r\rYou will not be able to use Quillon's PDF creation feature until this is "
              "accomplished.\r\rPlease call Vantor, Inc. for assistance.");
  run(31, [&](TPrntDefF& d) {
    choosePdf(d);
    // The data paths' key, the remembered folder, the registration's read, then the fourth key
    // of the registration.
    qn::os::injectFault(qn::os::Fault::KeyOpen, 7);
    d.OKBtn->Click();
    EXPECT_TRUE(d.Modal());
    d.CancelBtn->Click();
  });
  EXPECT_FALSE(qn::os::RegistryKey(qn::os::HKEY_CLASSES_ROOT).KeyExists("\\CLSID"));
}

// A PDF of the audit trail's report named in the shared reports folder, the PDF server registered
// from the program folder as after the first PDF, and the report written as its caller writes it.
class PdfNameTest : public PrntDefFPdfTest {
 protected:
  void SetUp() override {
    PrntDefFPdfTest::SetUp();
    ASSERT_TRUE(qn::pdfserver::WriteRegistration(programDir).written);
  }
  // OK pressed on the name as PDF; `then` acts on the dialog afterwards while it is still shown.
  void choose(const AnsiString& name, const std::function<void(TPrntDefF&)>& then = {}) {
    run(63, [&](TPrntDefF& d) {
      chooseFile(d, reports, name);
      d.FormatRadioGroup->SetItemIndex(TPrntDefF::fmPdf);
      d.OKBtn->Click();
      if (then) then(d);
    });
  }
  // The report's pages as the audit trail's caller writes them, ended or given up after them.
  static void writeReport(bool ended) {
    qn::ui::testing::FakePrinter printer(300);
    ReportPage.ToPrinter = PrintChoice.Destination == 255;
    ReportPage.LinesPerPage = 64;
    ASSERT_TRUE(StartReport()) << ReportPage.Failure;
    ReportLine("ADAMS");
    if (ended) EndReport();
    else AbortReport();
  }
  std::string at(const std::string& name) const { return reports + "/" + name; }
  // A PDF file whole: its header and its end-of-file mark.
  bool wholePdf(const std::string& name) const {
    const std::string text = qn::testing::readFileText(at(name));
    return text.rfind("%PDF-", 0) == 0 && text.find("%%EOF") != std::string::npos;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(reports)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Two workstations choosing one PDF name: the first takes it at its choice, so the second is
// offered the existing-file choices, and the first's report is written whole under the name.
TEST_F(PdfNameTest, TheNameIsTakenAtTheChoiceAndAnotherChoosingItIsOfferedTheExistingFileChoices) {
  ScriptedMessageBoxes none;
  choose("AUDIT.PDF");
  ASSERT_EQ(PrintChoice.Destination, 255);
  ASSERT_TRUE(fs::exists(at("AUDIT.PDF"))) << "taken at the choice";
  EXPECT_EQ(fs::file_size(at("AUDIT.PDF")), 0u);
  // The other workstation's choice, while this one's report is still to be written.
  const TPrintChoice first = PrintChoice;
  bool offered = false;
  choose("AUDIT.PDF", [&](TPrntDefF& d) {
    offered = d.ExistingRadioGroup->Visible() && d.Modal();
    d.ExistingRadioGroup->SetItemIndex(TPrntDefF::exExit);
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(PrintChoice.Destination, 0);
  PrintChoice = first;
  writeReport(true);
  EXPECT_TRUE(wholePdf("AUDIT.PDF"));
  EXPECT_EQ(entries(), std::vector<std::string>{"AUDIT.PDF"});
}

// A name taken for a report that is then given up, never begun or not confirmed is given back:
// no empty or broken PDF stays under it, and no temporary beside it.
TEST_F(PdfNameTest, ANameTakenForAReportNotWrittenIsGivenBack) {
  struct Case {
    const char* what;
    std::function<void()> after;
  };
  const Case cases[] = {
      {"given up after its first lines", [] { writeReport(false); }},
      {"never begun: the next report's choice cancelled",
       [this] { run(63, [](TPrntDefF& d) { d.CancelBtn->Click(); }); }},
  };
  for (const Case& c : cases) {
    ScriptedMessageBoxes none;
    choose("AUDIT.PDF");
    ASSERT_TRUE(fs::exists(at("AUDIT.PDF"))) << c.what;
    c.after();
    EXPECT_EQ(entries(), std::vector<std::string>{}) << c.what;
  }
  // Not confirmed: the server cannot be used, and the user cancels.
  ASSERT_TRUE(qn::pdfserver::WriteRegistration("D:\\Other").written);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "It appears that the file PDFREPXP.DLL is not in the Quillon program folder (" + programDir +
                            ").  You will need to copy this file to the correct location before you can print a "
                            "report in PDF format.");
  choose("AUDIT.PDF", [&](TPrntDefF& d) {
    EXPECT_TRUE(fs::exists(at("AUDIT.PDF")));
    d.CancelBtn->Click();
  });
  EXPECT_EQ(entries(), std::vector<std::string>{}) << "cancelled after the server's message";
}

// "Delete the existing file" for a PDF: the existing PDF gives way to the new one once that is
// written whole; a report given up leaves it as it was.
TEST_F(PdfNameTest, DeletingTheExistingPdfReplacesItWithTheReportWrittenWhole) {
  for (const bool ended : {true, false}) {
    SCOPED_TRACE(ended ? "report ended" : "report given up");
    qn::testing::writeFileText(at("AUDIT.PDF"), "yesterday's report");
    ScriptedMessageBoxes none;
    bool offered = false;
    choose("AUDIT.PDF", [&](TPrntDefF& d) {
      offered = d.ExistingRadioGroup->Visible();
      d.ExistingRadioGroup->SetItemIndex(TPrntDefF::exDelete);
    });
    ASSERT_TRUE(offered);
    ASSERT_EQ(PrintChoice.Destination, 255);
    EXPECT_EQ(qn::testing::readFileText(at("AUDIT.PDF")), "yesterday's report") << "until the new one is written";
    writeReport(ended);
    if (ended) EXPECT_TRUE(wholePdf("AUDIT.PDF"));
    else EXPECT_EQ(qn::testing::readFileText(at("AUDIT.PDF")), "yesterday's report");
    EXPECT_EQ(entries(), std::vector<std::string>{"AUDIT.PDF"});
  }
}

// The name taken, then removed and written by another (who chose to delete it): that file stays,
// and the report is written under the next free name beside it, which the user is told.
TEST_F(PdfNameTest, AFileThatTookTheNameMeanwhileStaysAndTheReportGoesBesideIt) {
  ScriptedMessageBoxes boxes;
  choose("AUDIT.PDF");
  fs::remove(at("AUDIT.PDF"));
  qn::testing::writeFileText(at("AUDIT.PDF"), "another's report");
  qn::testing::writeFileText(at("AUDIT-2.PDF"), "an older report");
  boxes.expect(mtInformation, "Another file took the name " + qn::os::shownPath(reports + "\\AUDIT.PDF") +
                                  " while this report was being written. That file was left as it is, and this "
                                  "report was written to " + qn::os::shownPath(reports + "\\AUDIT-3.PDF") + ".");
  writeReport(true);
  EXPECT_EQ(qn::testing::readFileText(at("AUDIT.PDF")), "another's report");
  EXPECT_EQ(qn::testing::readFileText(at("AUDIT-2.PDF")), "an older report");
  EXPECT_TRUE(wholePdf("AUDIT-3.PDF"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"AUDIT-2.PDF", "AUDIT-3.PDF", "AUDIT.PDF"}));
}

}  // namespace
}  // namespace dialogs_test
