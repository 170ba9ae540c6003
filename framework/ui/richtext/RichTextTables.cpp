#include "framework/ui/richtext/RichTextTables.h"

#include <algorithm>

namespace qn::ui {

namespace {

class TableParser {
 public:
  explicit TableParser(const std::vector<RichParagraph>& paragraphs) : paragraphs_(paragraphs) {}

  // The items of a body (depth 0) or of a cell of a table at that depth, up to and with the
  // paragraph that ends the cell; before anything that belongs further out.
  CellLayout container(int depth) {
    CellLayout cell;
    while (next_ < paragraphs_.size()) {
      const RichParagraph& paragraph = paragraphs_[next_];
      if (paragraph.tableDepth > depth) {
        cell.items.push_back({0, table(depth + 1)});
        continue;
      }
      if (depth > 0 && paragraph.tableDepth < depth) break;
      if (paragraph.end == ParagraphEnd::Row) {
        if (depth > 0) break;
        ++next_;  // a row's end outside any table closes nothing
        continue;
      }
      cell.items.push_back({next_++, nullptr});
      if (depth > 0 && paragraph.end == ParagraphEnd::Cell) break;
    }
    return cell;
  }

 private:
  std::unique_ptr<TableLayout> table(int depth) {
    auto layout = std::make_unique<TableLayout>();
    while (next_ < paragraphs_.size() && paragraphs_[next_].tableDepth >= depth) layout->rows.push_back(row(depth));
    return layout;
  }

  RowLayout row(int depth) {
    RowLayout layout;
    while (next_ < paragraphs_.size()) {
      const RichParagraph& paragraph = paragraphs_[next_];
      if (paragraph.tableDepth < depth) break;
      if (paragraph.tableDepth == depth && paragraph.end == ParagraphEnd::Row) {
        layout.format = rowFormatOf(paragraph);
        ++next_;
        break;
      }
      if (layout.cells.size() == maxTableCells) break;
      layout.cells.push_back(container(depth));
    }
    return layout;
  }

  const std::vector<RichParagraph>& paragraphs_;
  size_t next_ = 0;
};

}  // namespace

size_t TableLayout::columns() const {
  size_t most = 0;
  for (const RowLayout& row : rows) most = std::max(most, row.cells.size());
  return most;
}

CellLayout layoutOf(const std::vector<RichParagraph>& paragraphs) { return TableParser(paragraphs).container(0); }

}  // namespace qn::ui
