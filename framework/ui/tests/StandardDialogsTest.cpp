/*
 * Checks the standard dialog helpers: the plain translation of filter strings and default
 * extensions, then file, font, input, print, printer set-up and page set-up dialogs answered by a
 * ScriptedDialogs object. A ScriptedDialogs takes a queue of expected dialogs with their answers,
 * where std::nullopt answers Cancel, and records each request it receives for the test to inspect.
 * PrintDialogsTest installs a fixed printer list before resetting the shared Printer(). The last
 * tests show that a modal dialog deactivates the form beneath it, and that an unscripted, wrong or
 * missing dialog fails the test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "framework/ui/dialogs/FileDialogs.h"
#include "framework/ui/dialogs/FontDialog.h"
#include "framework/ui/dialogs/InputBox.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/PrintDialogs.h"
#include "framework/ui/testing/ScriptedDialogs.h"
#include "framework/ui/tests/FormTestSupport.h"

namespace qn::ui::testing {
namespace {

// One filter in the description|pattern|description|pattern form, with the list of Qt name filters
// it must become.
struct FilterCase {
  AnsiString filter;
  QStringList qtFilters;
};

TEST(StandardDialogsTest, FilterTextsBecomeQtFiltersMatchingEitherCase) {
  // Each letter in a pattern becomes a bracket of both cases, while '*', '?', digits and '_' are
  // kept. Patterns joined by ';' become space-separated, and a pair with an empty description
  // keeps only the bracketed patterns. A description with no pattern gets (*), and an empty filter
  // gives no filters.
  const FilterCase cases[] = {
      {"Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT",
       {"Rich Text Files (*.RTF) (*.[rR][tT][fF])", "Text Files (*.TXT) (*.[tT][xX][tT])"}},
      {"User dictionaries|*.udt;*.dic", {"User dictionaries (*.[uU][dD][tT] *.[dD][iI][cC])"}},
      {"|*.dct", {"(*.[dD][cC][tT])"}},
      {"All files|*.*", {"All files (*.*)"}},
      {"Reports 2|rep?_1.q*", {"Reports 2 ([rR][eE][pP]?_1.[qQ]*)"}},
      {"Everything", {"Everything (*)"}},
      {"", {}},
  };
  for (const FilterCase& c : cases) EXPECT_EQ(qtNameFilters(c.filter), c.qtFilters) << c.filter;
}

TEST(StandardDialogsTest, TheDefaultExtensionIsAddedOnlyToANameWithoutOne) {
  // The extension is added only when the last path component has no dot. The dot in v1.2 belongs
  // to a directory, and backslashes count as separators. An empty extension, an empty name or a
  // name ending in a separator comes back unchanged.
  const std::tuple<AnsiString, AnsiString, AnsiString> cases[] = {
      {"/tmp/letter", "rtf", "/tmp/letter.rtf"},     {"/tmp/letter.txt", "rtf", "/tmp/letter.txt"},
      {"/tmp/v1.2/letter", "rtf", "/tmp/v1.2/letter.rtf"}, {"C:\\Docs\\memo", "rtf", "C:\\Docs\\memo.rtf"},
      {"/tmp/letter", "", "/tmp/letter"},             {"", "rtf", ""},
      {"/tmp/", "rtf", "/tmp/"},
  };
  for (const auto& [name, extension, expected] : cases)
    EXPECT_EQ(withDefaultExtension(name, extension), expected) << name << " + " << extension;
}

TEST(StandardDialogsTest, FileDialogsAnswerTheScriptWithTheDefaultExtension) {
  qtApplication();
  ScriptedDialogs dialogs;
  // Answers are used in the order the dialogs open: an open, a save, then a cancelled open.
  dialogs.expectOpenFile(FileDialogAnswer{"/data/letter.RTF", 1})
      .expectSaveFile(FileDialogAnswer{"/data/copy", 2})
      .expectOpenFile(std::nullopt);
  const FileDialogRequest request{"Load", "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT", 1, "rtf",
                                  "/data", "", true, false};

  auto opened = showOpenFileDialog(request);
  ASSERT_TRUE(opened);
  // The opened name comes back as chosen, with its upper-case .RTF kept.
  EXPECT_EQ(opened->fileName, "/data/letter.RTF");
  auto saved = showSaveFileDialog(request);
  ASSERT_TRUE(saved);
  // The saved name had no extension, so the request's rtf is appended; the chosen filter index is
  // returned as well.
  EXPECT_EQ(saved->fileName, "/data/copy.rtf");
  EXPECT_EQ(saved->filterIndex, 2);
  EXPECT_FALSE(showOpenFileDialog(request)) << "Cancel";
  // All three showings are recorded with the request they were given, the cancelled one included.
  ASSERT_EQ(dialogs.fileRequests().size(), 3u);
  EXPECT_EQ(dialogs.fileRequests()[0].initialDir, "/data");
  EXPECT_EQ(dialogs.fileRequests()[0].defaultExtension, "rtf");
}

TEST(StandardDialogsTest, TheFontDialogAnswersAChoiceThatAFontTakesInOneChange) {
  qtApplication();
  TFont font;
  font.SetName("Arial");
  font.SetSize(10);
  font.SetCharset(0);
  int changes = 0;
  // Counts OnChange so the test can require the whole choice to arrive in a single change.
  font.OnChange = [&](TObject*) { ++changes; };

  ScriptedDialogs dialogs;
  FontChoice chosen{"Times New Roman", 14, TFontStyles{fsBold, fsUnderline}, clRed, 0};
  dialogs.expectFont(chosen).expectFont(std::nullopt);
  // The request starts from the font's current values, as the recorded request checked below
  // shows.
  auto answer = showFontDialog({FontChoice::of(font), FontDialogDevices::screenAndPrinter});
  ASSERT_TRUE(answer);
  // applyTo carries the whole choice into the font with one OnChange, after which reading the font
  // back gives the chosen values.
  answer->applyTo(font);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(FontChoice::of(font), chosen);
  EXPECT_FALSE(showFontDialog({FontChoice::of(font), FontDialogDevices::screen}));
  ASSERT_EQ(dialogs.fontRequests().size(), 2u);
  EXPECT_EQ(dialogs.fontRequests()[0].font.name, "Arial");
  EXPECT_EQ(dialogs.fontRequests()[0].font.size, 10);
  EXPECT_EQ(dialogs.fontRequests()[0].devices, FontDialogDevices::screenAndPrinter);
}

TEST(StandardDialogsTest, TheInputBoxAnswersTheTextOrCancel) {
  qtApplication();
  ScriptedDialogs dialogs;
  // The first input box is answered with 1999 and the second is cancelled; the prompt and default
  // text pass through to the recorded request.
  dialogs.expectInputBox(AnsiString("1999")).expectInputBox(std::nullopt);
  EXPECT_EQ(showInputBox({"Enter Valid Year (1990-2030)", "Enter New Year:", "2026"}), AnsiString("1999"));
  EXPECT_FALSE(showInputBox({"Enter Valid Year", "", "2026"}));
  ASSERT_EQ(dialogs.inputRequests().size(), 2u);
  EXPECT_EQ(dialogs.inputRequests()[0].prompt, "Enter New Year:");
  EXPECT_EQ(dialogs.inputRequests()[0].defaultValue, "2026");
}

// Printer() lists the printers once per process; ctest runs each test in a process of its own.
class PrintDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    // setInstalledPrinterSource returns the source it replaces, which is kept in previous_ for
    // TearDown to restore; the fixed source lists two printers with Office Laser as default.
    previous_ = setInstalledPrinterSource([] { return InstalledPrinters{{"Office Laser", "Front Desk"}, "Office Laser", {}}; });
    Printer()->ResetSettings();
  }
  void TearDown() override { setInstalledPrinterSource(previous_); }

 private:
  InstalledPrinterSource previous_;
};

TEST_F(PrintDialogsTest, ThePrintDialogChoosesThePrinterAndLeavesTheCopiesToTheCaller) {
  ScriptedDialogs dialogs;
  dialogs.expectPrint(PrintChoice{"Front Desk", 3, true}).expectPrint(std::nullopt);
  // The print dialog applies the chosen printer to Printer() but hands copies and collate back to
  // the caller, leaving Printer()->Copies() at 1.
  auto choice = showPrintDialog({1, true});
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->copies, 3);
  EXPECT_TRUE(choice->collate);
  EXPECT_EQ(Printer()->PrinterName(), "Front Desk");
  EXPECT_EQ(Printer()->Copies(), 1);
  EXPECT_TRUE(dialogs.printRequests().at(0).collate);

  // A cancelled print dialog must leave the printer that was set just before it.
  Printer()->SetPrinterName("Office Laser");
  EXPECT_FALSE(showPrintDialog({1, true}));
  EXPECT_EQ(Printer()->PrinterName(), "Office Laser") << "Cancel changes nothing";
}

TEST_F(PrintDialogsTest, PrinterSetUpSetsPrinterOrientationAndPaper) {
  ScriptedDialogs dialogs;
  dialogs.expectPrinterSetup(PrinterSetupChoice{"Front Desk", TPrinterOrientation::poLandscape, 5})
      .expectPrinterSetup(std::nullopt);
  // A confirmed set-up writes printer, orientation and paper size into Printer(); the cancelled
  // second one leaves paper size 5.
  ASSERT_TRUE(showPrinterSetupDialog());
  EXPECT_EQ(Printer()->PrinterName(), "Front Desk");
  EXPECT_EQ(Printer()->Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(Printer()->PaperSize(), 5);
  EXPECT_FALSE(showPrinterSetupDialog());
  EXPECT_EQ(Printer()->PaperSize(), 5);
}

TEST_F(PrintDialogsTest, PageSetUpOnlyAnswersAndCarriesTheRequest) {
  ScriptedDialogs dialogs;
  PageSetupChoice chosen{{750, 1000, 750, 1250}, TPrinterOrientation::poLandscape, 9, "Front Desk"};
  dialogs.expectPageSetup(chosen);
  // Margins are in hundredths of a millimetre, and the final false shows up as paperChoiceEnabled
  // in the recorded request.
  PageSetupRequest request{{1000, 1000, 1000, 1000}, MarginUnits::hundredthsOfMillimetre,
                           TPrinterOrientation::poPortrait, 1, "Office Laser", false};
  auto answer = showPageSetupDialog(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->margins, chosen.margins);
  EXPECT_EQ(answer->paperSize, 9);
  // The answer is only returned: Printer() keeps its printer even though the choice names another.
  EXPECT_EQ(Printer()->PrinterName(), "Office Laser") << "the caller applies the page set-up";
  const PageSetupRequest& asked = dialogs.pageSetupRequests().at(0);
  EXPECT_FALSE(asked.paperChoiceEnabled);
  EXPECT_EQ(asked.units, MarginUnits::hundredthsOfMillimetre);
}

TEST(StandardDialogsTest, AModalDialogDeactivatesTheFormUnderIt) {
  qtApplication();
  ScriptedDialogs dialogs;
  dialogs.expectInputBox(AnsiString("x"));
  // Showing the modal input box deactivates form F under it and activates it again once the box
  // closes.
  EXPECT_EQ(activationLogAround([] { showInputBox({"Caption", "Prompt", ""}); }),
            (Log{"deactivate F", "activate F"}));
}

TEST(StandardDialogsTest, AnUnexpectedDialogFailsTheTest) {
  qtApplication();
  // EXPECT_NONFATAL_FAILURE passes only if the block reports exactly one nonfatal failure whose
  // message contains the given text; an unscripted box is also answered as cancelled.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        EXPECT_FALSE(showInputBox({"Caption", "Prompt", ""}));
      },
      "an unexpected input box appeared");
  // A dialog of a different kind from the one scripted fails and is answered as cancelled.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.expectFont(std::nullopt);
        EXPECT_FALSE(showOpenFileDialog({}));
      },
      "the open-file dialog appeared where the script expected the font dialog");
  // The failure comes at the end of the block, when a ScriptedDialogs with an unused expectation
  // is destroyed.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        dialogs.expectPageSetup(std::nullopt);
      },
      "an expected page set-up dialog never appeared");
  // The find dialog is still showing after Execute, and its appearance is reported as unexpected.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        FindReplaceDialog find(nullptr, FindReplaceKind::find);
        find.Execute();
        EXPECT_TRUE(find.Showing());
      },
      "an unexpected find dialog appeared");
}

}  // namespace
}  // namespace qn::ui::testing
