/*
 * Tests the installed-printer source that the program can swap. A test source answers a printer's
 * bin list, answers that its bins are not known, or answers an empty list for printers with no
 * entry. The system source, chosen by nullptr, lists no bins and leaves a named printer's bin at
 * -1. Each test restores the source that setInstalledPrinterSource returned.
 */
#include <gtest/gtest.h>

#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

using qn::ui::InstalledPrinters;
using qn::ui::PaperBin;
using Bins = std::vector<PaperBin>;

TEST(InstalledPrinterBinsTest, ATestSourceAnswersEachPrintersBinsOrThatTheyAreNotKnown) {
  qn::ui::testing::qtApplication();
  InstalledPrinters installed{{"Office Laser", "Front Desk", "Label Writer"}, "Office Laser", {}};
  installed.bins["Office Laser"] = Bins{{"Tray 1", 257}, {"Manual", 4}};
  // nullopt records that this printer's bins are not known, which binsOf returns unchanged; it
  // differs from an empty list.
  installed.bins["Front Desk"] = std::nullopt;
  const auto previous = qn::ui::setInstalledPrinterSource([&] { return installed; });
  const InstalledPrinters asked = qn::ui::installedPrinters();
  EXPECT_EQ(asked.binsOf("Office Laser"), (Bins{{"Tray 1", 257}, {"Manual", 4}}));
  EXPECT_EQ(asked.binsOf("Front Desk"), std::nullopt);
  // A listed printer without an entry and a name not listed both answer an empty list.
  EXPECT_EQ(asked.binsOf("Label Writer"), Bins{});
  EXPECT_EQ(asked.binsOf("Not installed"), Bins{});
  qn::ui::setInstalledPrinterSource(previous);
}

TEST(InstalledPrinterBinsTest, TheSystemsSourceListsNoBinsAndAPrinterChosenByNameLetsThePrinterChoose) {
  qn::ui::testing::qtApplication();
  // nullptr selects the system's own source; the returned previous source is put back at the end.
  const auto previous = qn::ui::setInstalledPrinterSource(nullptr);
  const InstalledPrinters system = qn::ui::installedPrinters();
  for (const QString& name : system.names) EXPECT_EQ(system.binsOf(name), Bins{}) << name.toStdString();
  EXPECT_TRUE(system.bins.empty());
  TPrinter printer;
  if (!printer.Printers().empty()) printer.SetPrinterName(printer.Printers().front());
  // The bin stays -1 whether or not a printer was chosen by name.
  EXPECT_EQ(printer.Bin(), -1);
  qn::ui::setInstalledPrinterSource(previous);
}

}  // namespace
