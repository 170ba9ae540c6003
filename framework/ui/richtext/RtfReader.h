#pragma once
// Reads the rich-text format into a RichTextContent. Damaged input (no header, unbalanced braces,
// a cut-off or non-hex \'hh, a number beyond 32 bits, a \u outside 16 bits, groups nested deeper
// than maxGroupDepth, a control word of more than maxControlWordLetters letters) answers nothing
// at all, never part of the text; so does input whose content would hold more than its bounds
// below allow, tables of more rows or cells than maxTableRows and maxTableCellsInAll among them. Pictures, embedded objects, list definitions and destinations behind \* that the
// reader does not know are kept as their rich text, where they stood (those of the whole
// document apart); the other destinations the content cannot hold (document information, style
// sheets, headers and footers, field instructions and the like) are dropped. Tables are read as
// their rows, cells and row layouts, tables inside cells among them (their flat copy for readers
// without nested tables dropped); page and section ends end a paragraph; numbered list levels
// show as bullets and every kind of underline as underline. Bytes are taken as Windows-1252 whatever code
// page the text declares. A first part (the opening of a longer text, cut anywhere) reads as if
// the groups still open at its end closed there; a destination cut there is dropped rather than
// kept half.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/richtext/RichTextContent.h"

namespace qn::ui {

class RtfReader {
 public:
  static constexpr int maxGroupDepth = 1000;
  static constexpr size_t maxControlWordLetters = 32;
  // Longer font names are cut to this many bytes.
  static constexpr size_t maxFontNameLength = 255;
  // A font or colour table beyond these is damage, not a document anyone wrote.
  static constexpr size_t maxFonts = 1024;
  static constexpr size_t maxColours = 1024;

  // What a text of that many bytes may build: at most one run, paragraph or kept destination per
  // byte, and in all (content, font and colour tables, open groups) at most 64 bytes per byte
  // and a megabyte more. A memo in a record file cannot hold a workstation's memory this way.
  static constexpr size_t maxItems(size_t inputBytes) { return inputBytes; }
  static constexpr size_t maxHeldBytes(size_t inputBytes) { return 64 * inputBytes + (size_t{1} << 20); }

  // A text's tables hold at most this many rows, and this many cells, in all. Each becomes a
  // table part of the screen's document, far larger than its text: a memo past these is no
  // document anyone keeps, and would hold the workstation for seconds and its memory by the
  // gigabyte. Unlike damage, such a text is refused with a word (Count::tooLarge) saying why.
  static constexpr size_t maxTableRows = 10000;
  static constexpr size_t maxTableCellsInAll = 50000;

  // What one read built, by its own count, also when it refused the text part way.
  struct Count {
    size_t runs = 0;
    size_t paragraphs = 0;
    size_t destinations = 0;  // kept ones
    size_t groups = 0;        // the most open at once
    size_t bytes = 0;         // the most held at once
    size_t tableRows = 0;
    size_t tableCells = 0;
    // Why a well-formed text was refused for its size ("more than 10000 table rows"); empty
    // when it was not.
    std::string tooLarge;
  };

  // defaults: the attributes of text before any formatting, and what \plain restores.
  explicit RtfReader(CharacterAttributes defaults = {}) : defaults_(std::move(defaults)) {}

  // Whether the input is the whole text or only its first part.
  enum class Part { Whole, First };

  std::optional<RichTextContent> read(std::string_view rtf, Count* count = nullptr) const {
    return read(rtf, Part::Whole, count);
  }
  std::optional<RichTextContent> read(std::string_view rtf, Part part, Count* count = nullptr) const;

 private:
  CharacterAttributes defaults_;
};

}  // namespace qn::ui
