#pragma once
// The tables of a content's paragraphs as a tree: a body or a cell holds paragraphs and tables,
// a table rows, a row cells. Whatever the paragraphs say, the tree is whole: a cell or row left
// open closes where the paragraphs go back out of it, a row's closing entry outside any table is
// passed over, and a row of more than maxTableCells cells goes on in a row of its own.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/ui/richtext/RichTextContent.h"

namespace qn::ui {

struct TableLayout;

// One thing of a body or a cell: a paragraph (its index in the content) or a table.
struct LaidOutItem {
  size_t paragraph = 0;
  std::unique_ptr<TableLayout> table;
};

struct CellLayout {
  std::vector<LaidOutItem> items;
};

struct RowLayout {
  std::vector<CellLayout> cells;
  TableRowFormat format;  // from the row's closing entry; none when the row was left open
};

struct TableLayout {
  std::vector<RowLayout> rows;
  // The most cells of any row.
  size_t columns() const;
};

// The body of the paragraphs.
CellLayout layoutOf(const std::vector<RichParagraph>& paragraphs);

}  // namespace qn::ui
