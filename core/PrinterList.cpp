/*
 * Fills the global PrinterNames once from a replaceable source of printer names, which defaults to
 * the installed system printers, shortening each name before " on ".
 */
#include "core/PrinterList.h"

#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/printing/InstalledPrinters.h"

namespace {

std::vector<AnsiString> systemPrinterNames() {
  std::vector<AnsiString> names;
  for (const QString& name : qn::ui::installedPrinters().names) names.push_back(qn::utf8ToAnsi(name.toStdString()));
  return names;
}

qn::core::PrinterNameSource& source() {
  static qn::core::PrinterNameSource current = systemPrinterNames;
  return current;
}

}  // namespace

void BuildPrinterList() {
  // The list is made before the check for printers, so with none it stays empty and later calls
  // warn no more.
  if (PrinterNames) return;
  PrinterNames = new StringList;
  const std::vector<AnsiString> names = source()();
  if (names.empty()) {
    ShowInformationBox("You have no windows printers!\r\rYou must have at least one windows printer in order to print "
               "QUILLON reports.");
    return;
  }
  for (const AnsiString& name : names) PrinterNames->Add(PrinterListName(name));
}

AnsiString PrinterListName(const AnsiString& PrinterName) {
  // Pos is 1-based: "Laser on LPT1:" gives on = 7 and Copy keeps "Laser"; a name that begins with
  // " on " is kept whole.
  const int on = Pos(" on ", PrinterName);
  return on > 1 ? Copy(PrinterName, 1, on - 1) : PrinterName;
}

namespace qn::core {

PrinterNameSource setPrinterNameSource(PrinterNameSource newSource) {
  PrinterNameSource previous = source();
  // An empty source puts the system printers back; the source replaced is returned, so a caller
  // can restore it.
  source() = newSource ? std::move(newSource) : PrinterNameSource(systemPrinterNames);
  return previous;
}

}  // namespace qn::core
