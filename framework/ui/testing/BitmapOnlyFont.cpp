/*
 * Adds a one-letter bitmap font to the application's font database when constructed and removes it
 * when destroyed, keeping the family name Qt gave it; someScalableFamily finds an installed
 * outline family to set beside it.
 */
#include "framework/ui/testing/BitmapOnlyFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

namespace qn::ui::testing {

namespace {

// One 8 x 8 letter in the glyph bitmap distribution format.
constexpr char kFont[] =
    "STARTFONT 2.1\nFONT -qn-QnBitmapProbe-medium-r-normal--8-80-75-75-c-80-iso8859-1\nSIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 3\nFAMILY_NAME \"QnBitmapProbe\"\nFONT_ASCENT 8\nFONT_DESCENT 0\n"
    "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
    "18\n24\n42\n42\n7E\n42\n42\n00\nENDCHAR\nENDFONT\n";

}  // namespace

// Qt answers -1 when it cannot load the data; family_ then stays empty and the destructor removes
// nothing.
BitmapOnlyFont::BitmapOnlyFont() : id_(QFontDatabase::addApplicationFontFromData(QByteArray(kFont))) {
  if (id_ != -1) family_ = QFontDatabase::applicationFontFamilies(id_).value(0);
}

BitmapOnlyFont::~BitmapOnlyFont() {
  if (id_ != -1) QFontDatabase::removeApplicationFont(id_);
}

// The first scalable family in the database's own order.
QString someScalableFamily() {
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family)) return family;
  return {};
}

}  // namespace qn::ui::testing
