/*
 * Answers the installed printers through a replaceable source kept in a function-local static. By
 * default that source asks Qt for the printer names and the default printer, and lists no bins.
 */
#include "framework/ui/printing/InstalledPrinters.h"

#include <QPrinterInfo>

namespace qn::ui {
namespace {

InstalledPrinters systemPrinters() {
  return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), {}};
}

InstalledPrinterSource& source() {
  static InstalledPrinterSource current = systemPrinters;
  return current;
}

}  // namespace

std::optional<std::vector<PaperBin>> InstalledPrinters::binsOf(const QString& printer) const {
  const auto found = bins.find(printer);
  // A printer missing from the map gives an empty list, not nullopt; nullopt comes only from an
  // entry that holds it.
  return found == bins.end() ? std::optional<std::vector<PaperBin>>(std::vector<PaperBin>{}) : found->second;
}

InstalledPrinters installedPrinters() { return source()(); }

InstalledPrinterSource setInstalledPrinterSource(InstalledPrinterSource newSource) {
  InstalledPrinterSource previous = source();
  source() = newSource ? std::move(newSource) : InstalledPrinterSource(systemPrinters);
  return previous;
}

}  // namespace qn::ui
