/*
 * Turns content into the control's plain text and plain text into content, converts between half
 * points and pixel heights, and builds paragraphs run by run so that neighbouring text runs of
 * equal attributes become one.
 */
#include "framework/ui/richtext/RichTextContent.h"

#include <cmath>
#include <ostream>
#include <string_view>

namespace qn::ui {

namespace {
const std::string lineSeparator = "\xE2\x80\xA8";
}

std::ostream& operator<<(std::ostream& out, const FontName& name) { return out << name.str(); }

// A paragraph without a row layout equals one whose layout is all defaults, since both compare
// through rowFormatOf.
bool RichParagraph::operator==(const RichParagraph& other) const {
  return attributes == other.attributes && runs == other.runs && tableDepth == other.tableDepth && end == other.end &&
         rowFormatOf(*this) == rowFormatOf(other);
}

const TableRowFormat& rowFormatOf(const RichParagraph& paragraph) {
  static const TableRowFormat none;
  return paragraph.row ? *paragraph.row : none;
}

AnsiString RichTextContent::plainText() const {
  std::string utf8;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    // The separator comes from the paragraph before, so the last paragraph's end adds nothing:
    // cells A and B, their row's entry, then C give A, tab, B, tab, CR LF, C.
    if (i > 0) utf8 += paragraphs[i - 1].end == ParagraphEnd::Cell ? "\t" : "\r\n";
    for (const TextRun& run : paragraphs[i].runs) {
      if (!run.destination.empty()) continue;
      size_t from = 0;
      // Each in-paragraph line break inside the run becomes CR LF; what follows the last one is
      // appended after the loop.
      for (size_t at = run.text.find(lineSeparator); at != std::string::npos; at = run.text.find(lineSeparator, from)) {
        utf8.append(run.text, from, at - from);
        utf8 += "\r\n";
        from = at + lineSeparator.size();
      }
      utf8.append(run.text, from);
    }
  }
  return utf8ToAnsi(utf8);
}

RichTextContent RichTextContent::fromPlainText(std::string_view ansi, const CharacterAttributes& attributes) {
  RichTextContent content;
  size_t start = 0;
  // Runs one past the end so that the last piece is appended too. Empty input gives one empty
  // paragraph, a trailing break leaves an empty last paragraph, and a CR LF pair counts once while
  // LF then CR counts twice.
  for (size_t i = 0; i <= ansi.size(); ++i) {
    if (i < ansi.size() && ansi[i] != '\r' && ansi[i] != '\n') continue;
    appendText(content.paragraphs.back(), attributes, ansiToUtf8(ansi.substr(start, i - start)));
    if (i == ansi.size()) break;
    if (ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    content.paragraphs.emplace_back();
    start = i + 1;
  }
  return content;
}

int pixelHeight(const CharacterAttributes& attributes, int dotsPerInch) {
  // 144 half points make an inch: 20 half points at 96 dots per inch come to 13.33, so 13 pixels.
  return static_cast<int>(std::lround(attributes.halfPoints * dotsPerInch / 144.0));
}

int halfPointsForHeight(int pixels, int dotsPerInch) {
  // The inverse: 13 pixels at 96 dots per inch come to 19.5, rounded to 20; a resolution of zero
  // or less gives 0.
  return dotsPerInch > 0 ? static_cast<int>(std::lround(pixels * 144.0 / dotsPerInch)) : 0;
}

void appendText(RichParagraph& paragraph, const CharacterAttributes& attributes, const std::string& utf8) {
  if (utf8.empty()) return;
  // Never joins onto a kept destination's run, whose text must stay its single object character.
  if (!paragraph.runs.empty() && paragraph.runs.back().destination.empty() && paragraph.runs.back().attributes == attributes) {
    paragraph.runs.back().text += utf8;
    return;
  }
  paragraph.runs.push_back(TextRun{attributes, utf8, {}});
}

void appendDestination(RichParagraph& paragraph, const CharacterAttributes& attributes, std::string rtf) {
  paragraph.runs.push_back(TextRun{attributes, std::string(keptDestinationCharacter), std::move(rtf)});
}

}  // namespace qn::ui
