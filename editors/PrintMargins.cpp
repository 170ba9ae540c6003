/*
 * Converts lengths between twips and inches or centimetres, both as numbers and as texts with a
 * unit suffix, and lays print margins onto a printer page. Text is parsed after its trailing unit
 * letters are dropped. TwipsText rounds to two decimals, and UnitsText then drops trailing zeros.
 * The page functions take a PrinterPage, which CurrentPrinterPage reads from the current printer.
 */
#include "editors/PrintMargins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datagrid/DateTextHelpers.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/PublishedProperties.h"
#include "framework/ui/printing/Printer.h"

const EnumerationType kMeasurementUnitsType{"TMeasurementUnits", {"muInches", "muCentimeters"}};

void TdcPrintMargins::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TdcPrintMargins*>(Source)) {
    Top = other->Top;
    Bottom = other->Bottom;
    Left = other->Left;
    Right = other->Right;
  }
}

// There are 1440 twips to the inch, and centimetres are divided by 2.537 first, so 2.537 cm gives
// 1440 twips.
double UnitsToTwips(double Value, TMeasurementUnits Units) {
  const double twips = Value * 1440;
  return Units == muCentimeters ? twips / kCentimetresPerInch : twips;
}

namespace {

void dropUnitLetters(AnsiString& Text) {
  CharSet dropped;
  // Only trailing characters are trimmed, so "1.5 cm" and "1.5''" both become "1.5".
  for (unsigned char c : {' ', '\'', 'c', 'C', 'm', 'M'}) dropped.set(c);
  StrTrimTrailingChars(Text, dropped);
}

}  // namespace

AnsiString TwipsText(int Twips, TMeasurementUnits Units) { return UnitsText(TwipsToUnits(Twips, Units), Units); }

bool IsLengthText(AnsiString Text, TMeasurementUnits Units, int Low, int High) {
  dropUnitLetters(Text);
  // An empty text passes, whatever Low and High are.
  if (Text.empty()) return true;
  if (!IsFloatText(Text)) return false;
  const double twips = UnitsToTwips(std::strtod(Text.c_str(), nullptr), Units);
  return twips >= Low && twips <= High;
}

int UnitsTextToTwips(AnsiString Text, TMeasurementUnits Units) {
  dropUnitLetters(Text);
  return static_cast<int>(std::lround(UnitsToTwips(std::strtod(Text.c_str(), nullptr), Units)));
}

double TwipsToUnits(int Twips, TMeasurementUnits Units) {
  double value = Twips / 1440.0;
  if (Units == muCentimeters) value *= kCentimetresPerInch;
  // For 720 twips in centimetres, 0.5 × 2.537 = 1.2685, which is returned as 1.27.
  return std::round(value * 100) / 100;
}

AnsiString UnitsText(double Value, TMeasurementUnits Units) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", Value);
  AnsiString text = buffer;
  // 1.50 reads 1.5, 2.00 reads 2.
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + (Units == muCentimeters ? " cm" : "''");
}

AnsiString SnappedUnitsText(double Value, TMeasurementUnits Units, int Steps) {
  if (Steps <= 0) Steps = Units == muCentimeters ? 20 : 8;
  // Two thirds of a step is added before the value is cut down to a step, so a value moves up once
  // it is more than a third past a step. With Steps 8, 1.3 becomes 1383 thousandths, less 1383 %
  // 125, which gives 1.375. The sign is put back afterwards.
  const double magnitude = std::fabs(Value) + 1 / (1.5 * Steps);
  long thousandths = static_cast<long>(magnitude * 1000);
  thousandths -= thousandths % (1000 / Steps);
  return UnitsText(std::copysign(thousandths / 1000.0, Value), Units);
}

PrinterPage CurrentPrinterPage() {
  TPrinter* printer = Printer();
  return {printer->PhysicalWidth(), printer->PhysicalHeight(), printer->OffsetX(), printer->OffsetY(),
          printer->XResolution(), printer->YResolution()};
}

TRect MarginRectOnPage(const TdcPrintMargins& Margins, TMeasurementUnits Units, const PrinterPage& Page) {
  // Pixels are turned into twips through 64 bits, so the product with 1440 cannot overflow an int.
  auto twipsX = [&](int pixels) { return static_cast<int>(static_cast<int64_t>(pixels) * 1440 / Page.dpiX); };
  auto twipsY = [&](int pixels) { return static_cast<int>(static_cast<int64_t>(pixels) * 1440 / Page.dpiY); };
  auto margin = [&](double value) { return static_cast<int>(std::lround(UnitsToTwips(value, Units))); };
  const int width = twipsX(Page.physicalWidth), height = twipsY(Page.physicalHeight);
  const int offX = twipsX(Page.offsetX), offY = twipsY(Page.offsetY);
  TRect r;
  // Positions count from the printable corner, so each margin loses the offset, and the printable
  // size is taken as the sheet less twice the offset. With a 12240-twip sheet, a 360-twip offset
  // and 1-inch margins, the left is 1080 and the right is 10440, under the cap of 11520.
  r.Left = std::min(std::max(margin(Margins.Left) - offX, 0), width - 2 * offX);
  r.Right = std::min(std::max(width - margin(Margins.Right) - offX, r.Left), width - 2 * offX);
  // The top stays inside the printable area as the left does, so the bottom never lies above it.
  r.Top = std::min(std::max(margin(Margins.Top) - offY, 0), height - 2 * offY);
  r.Bottom = std::min(std::max(height - margin(Margins.Bottom) - offY, r.Top), height - 2 * offY);
  return r;
}

TRect PrinterWidthRect(const TdcPrintMargins& Margins, TMeasurementUnits Units, const PrinterPage& Page, int Inset,
                       int ScrollBarWidth) {
  const double marginInches = UnitsToTwips(Margins.Left + Margins.Right, Units) / 1440;
  // The width between the margins is taken at 96 pixels per inch, then the inset and 4 are added:
  // an 8.5-inch sheet with 1-inch margins gives 624 + Inset + 4.
  int right = static_cast<int>(std::lround((static_cast<double>(Page.physicalWidth) / Page.dpiX - marginInches) * 96)) +
              Inset + 4;
  if (ScrollBarWidth > 0) right -= ScrollBarWidth + 5;
  // The height is the whole sheet at 96 pixels per inch.
  return Rect(Inset, 0, right, static_cast<int>(static_cast<int64_t>(Page.physicalHeight) * 96 / Page.dpiY));
}
