/*
 * Builds, shares and uses the glyph tables of CodePageFont. The constructor looks up glyph indexes
 * for the 256 Latin-1 characters plus the code page's characters at bytes 0x80 to 0x9F that lie
 * beyond Latin-1, all in one query. `of` keeps one instance per Key behind a mutex. measure fills
 * in advances as texts need them. width sums those advances and draw places glyphs with them; both
 * fall back to Qt's text handling when measure fails.
 */
#include "framework/ui/painting/CodePageFont.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "framework/base/AnsiString.h"
#include "framework/ui/painting/FontConversion.h"

namespace qn::ui {

namespace {

// The fonts of a run are few (a form's, its titles', a report's): each made once. Entries no
// canvas holds any more go once the table grows past its bound.
constexpr std::size_t kKeptFonts = 64;

}  // namespace

CodePageFont::CodePageFont(const QFont& font) : font_(font), metrics_(font), raw_(QRawFont::fromFont(font)) {
  decorated_ = font.underline() || font.strikeOut() || font.overline();
  // With no raw font every index stays 0, so measure always fails and all text goes through Qt.
  if (!raw_.isValid()) return;
  QString characters;
  // Position i of the query is character i here, which is what lets indexes[i] fill latin1_[i].
  for (int c = 0; c < 256; ++c) characters += QChar(c);
  // Bytes 0x80 to 0x9F of the code page stand for characters beyond Latin-1.
  std::vector<char16_t> beyond;
  for (int byte = 0x80; byte <= 0x9F; ++byte) {
    const QString shown = QString::fromStdString(qn::ansiToUtf8(std::string(1, static_cast<char>(byte))));
    // Only a byte that converts to a single UTF-16 unit above 0xFF is added; bytes that map into
    // Latin-1 are already covered.
    if (shown.size() == 1 && shown[0].unicode() > 0xFF) beyond.push_back(shown[0].unicode());
  }
  for (char16_t c : beyond) characters += QChar(c);
  const QList<quint32> indexes = raw_.glyphIndexesForString(characters);
  // On a count mismatch the table stays all zero, which again sends every text to Qt.
  if (indexes.size() != characters.size()) return;
  for (int i = 0; i < characters.size(); ++i) {
    if (i < 256) latin1_[i].index = indexes[i];
    else beyondLatin1_.emplace_back(beyond[i - 256], Glyph{indexes[i]});
  }
}

CodePageFont::Key CodePageFont::Key::of(const TFont& font, int dotsPerInch) {
  return {font.Name(), font.Pitch(), font.Style(), fontPixelSize(font, dotsPerInch)};
}

// The Key is computed outside the lock. The lock is held while a new font is made, so two threads
// cannot both make the same font. Past 64 entries, only fonts held by the table alone are dropped;
// when every one is still in use, the table grows anyway.
std::shared_ptr<const CodePageFont> CodePageFont::of(const TFont& font, int dotsPerInch) {
  static std::mutex guard;
  static std::vector<std::pair<Key, std::shared_ptr<const CodePageFont>>> made;
  const Key key = Key::of(font, dotsPerInch);
  const std::lock_guard<std::mutex> lock(guard);
  for (const auto& [madeFor, shared] : made)
    if (madeFor == key) return shared;
  if (made.size() >= kKeptFonts) std::erase_if(made, [](const auto& entry) { return entry.second.use_count() == 1; });
  auto shared = std::make_shared<const CodePageFont>(qtFont(font, dotsPerInch));
  made.emplace_back(key, shared);
  return shared;
}

CodePageFont::Glyph* CodePageFont::glyphOf(QChar c) const {
  if (c.unicode() <= 0xFF) return &latin1_[c.unicode()];
  for (auto& [character, glyph] : beyondLatin1_)
    if (character == c.unicode()) return &glyph;
  return nullptr;
}

// Each unmeasured glyph is asked for once however often it repeats: "aab" with nothing measured
// sends [a, b]. Glyphs collected before a glyph-less character stay unmeasured.
bool CodePageFont::measure(const QString& text) const {
  std::vector<Glyph*> unmeasured;
  QList<quint32> indexes;
  for (QChar c : text) {
    Glyph* glyph = glyphOf(c);
    if (!glyph || glyph->index == 0) return false;
    if (glyph->advance || std::find(unmeasured.begin(), unmeasured.end(), glyph) != unmeasured.end()) continue;
    unmeasured.push_back(glyph);
    indexes.push_back(glyph->index);
  }
  if (unmeasured.empty()) return true;
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
  // A short answer stores nothing, so the glyphs stay unmeasured for the next try.
  if (advances.size() != indexes.size()) return false;
  for (std::size_t i = 0; i < unmeasured.size(); ++i) unmeasured[i]->advance = advances[static_cast<qsizetype>(i)].x();
  return true;
}

int CodePageFont::width(const QString& text) const {
  if (!measure(text)) return metrics_.horizontalAdvance(text);
  // Rounds once at the end, not per glyph: three advances of 6.4 give 19.2, so 19, where rounding
  // each would give 18.
  qreal sum = 0;
  for (QChar c : text) sum += *glyphOf(c)->advance;
  return qRound(sum);
}

void CodePageFont::draw(QPainter& painter, QPoint origin, const QString& text, bool glyphRows) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  // indexes stays empty unless every condition holds; for any non-empty text, an empty list fails
  // the size check below and Qt draws the text.
  if (glyphRows && !decorated_ && measure(text)) {
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (QChar c : text) {
      const Glyph& glyph = *glyphOf(c);
      indexes.push_back(glyph.index);
      // Positions are relative to origin, on the baseline at y 0.
      positions.emplace_back(x, 0);
      x += *glyph.advance;
    }
  }
  if (indexes.size() != text.size()) {
    painter.setFont(font_);
    painter.drawText(origin, text);
    return;
  }
  // Only empty text reaches here with no glyphs, and it draws nothing.
  if (indexes.empty()) return;
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  painter.drawGlyphRun(origin, run);
}

}  // namespace qn::ui
