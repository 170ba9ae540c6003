/*
 * Turns a TFont into a QFont. The family comes from the table, then from the installed families,
 * then from a fallback by pitch. The pixel size comes from the given points, or from the height
 * scaled to the device. Style flags follow the font, and kerning is off. Also applies fonts to
 * widgets and lists installed families.
 */
#include "framework/ui/painting/FontConversion.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/base/TextCompare.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/kernel/Screen.h"

namespace qn::ui {

namespace {

const QString sansFamily = QStringLiteral("Liberation Sans");
const QString monoFamily = QStringLiteral("Liberation Mono");
const QString serifFamily = QStringLiteral("Liberation Serif");

// The families the program's forms and reports name, and what stands in for each here.
const std::array<std::pair<const char*, const QString*>, 9> familyTable{{
    {"MS Sans Serif", &sansFamily},
    {"MS Serif", &serifFamily},
    {"System", &sansFamily},
    {"Arial", &sansFamily},
    {"Helvetica", &sansFamily},
    {"Courier New", &monoFamily},
    {"Courier", &monoFamily},
    {"Times New Roman", &serifFamily},
    {"Times", &serifFamily},
}};

}  // namespace

// The table is matched with SameText. An installed family is matched case-insensitively, and the
// installed spelling is returned.
QString installedFamilyFor(const AnsiString& name, TFontPitch pitch) {
  for (const auto& [known, family] : familyTable)
    if (SameText(name, known)) return *family;
  const QString wanted = QString::fromStdString(qn::ansiToUtf8(name));
  for (const QString& family : QFontDatabase::families())
    if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
  return pitch == fpFixed ? monoFamily : sansFamily;
}

int fontPixelSize(const TFont& font, int dotsPerInch) {
  // A given size comes first: 8 points at 300 dots per inch is lround(33.3), which is 33. The
  // absolute value and the floor of 1 keep the size positive.
  if (font.GivenSize()) return std::max(1, static_cast<int>(std::lround(std::abs(*font.GivenSize()) * dotsPerInch / 72.0)));
  const int pixels = std::abs(font.Height());
  // A height is scaled from the font's own resolution, or left unscaled when that is not positive:
  // -11 made at 96 gives lround(68.75), which is 69, at 600.
  const int given = font.PixelsPerInch() > 0 ? font.PixelsPerInch() : dotsPerInch;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixels) * dotsPerInch / given)));
}

QFont qtFont(const TFont& font, int dotsPerInch) {
  QFont result(installedFamilyFor(font.Name(), font.Pitch()));
  result.setPixelSize(fontPixelSize(font, dotsPerInch));
  result.setBold(font.Style().Contains(fsBold));
  result.setItalic(font.Style().Contains(fsItalic));
  result.setUnderline(font.Style().Contains(fsUnderline));
  result.setStrikeOut(font.Style().Contains(fsStrikeOut));
  // Fixed pitch is set only for fpFixed; the other pitches leave Qt's default.
  if (font.Pitch() == fpFixed) result.setFixedPitch(true);
  // The program's text was laid out by a platform that does not kern: widths and pixels follow it.
  result.setKerning(false);
  return result;
}

QFont menuFont() {
  TFont font;
  font.SetName("MS Sans Serif");
  // SetSize records a given size, so the pixel size comes from the 8 points rather than from the
  // rounded height.
  font.SetSize(8);
  return qtFont(font, Screen->PixelsPerInch());
}

void applyFontToWidget(QWidget* widget, const TFont& font) {
  widget->setFont(qtFont(font, Screen->PixelsPerInch()));
  QPalette palette = widget->palette();
  // The colour is resolved through the fixed palette before it is set on the three text roles.
  const QColor color = qtColor(font.Color());
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  widget->setPalette(palette);
}

std::vector<AnsiString> installedFontFamilies() {
  std::vector<AnsiString> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(qn::utf8ToAnsi(family.toStdString()));
  return families;
}

std::vector<AnsiString> printableFontFamilies() {
  std::vector<AnsiString> families;
  // Only families that isScalable reports as scalable are kept.
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family)) families.push_back(qn::utf8ToAnsi(family.toStdString()));
  return families;
}

}  // namespace qn::ui
