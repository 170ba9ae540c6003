// Tables in rich text: rows of cells, their layouts and tables inside cells, read, written, and
// carried through the rich edit's document unchanged.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RtfReader.h"
#include "framework/ui/richtext/RtfWriter.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/RichEditStreams.h"
#include "framework/ui/tests/RichTextShown.h"

namespace qn::ui::testing {
namespace {

// Builds a paragraph of unformatted text at the given table depth: 0 is the body, 1 a cell of an
// outer table, 2 a cell of a table inside that cell. Its end marks what it closes: a plain
// paragraph, a cell or a row.
RichParagraph paragraph(const std::string& text, int depth = 0, ParagraphEnd end = ParagraphEnd::Paragraph,
                        ParagraphAttributes attributes = {}) {
  RichParagraph p;
  p.attributes = std::move(attributes);
  appendText(p, CharacterAttributes{}, text);
  p.tableDepth = static_cast<int16_t>(depth);
  p.end = end;
  return p;
}

// A row's closing paragraph holds no text, only the row's layout, kept through a shared pointer to
// a const copy; it follows the row's cells at their depth.
RichParagraph rowEnd(int depth, TableRowFormat layout) {
  RichParagraph p;
  p.tableDepth = static_cast<int16_t>(depth);
  p.end = ParagraphEnd::Row;
  p.row = std::make_shared<const TableRowFormat>(std::move(layout));
  return p;
}

// One row of one-paragraph cells.
void addRow(RichTextContent& content, int depth, const std::vector<std::string>& cells, TableRowFormat layout) {
  // Each cell is one paragraph ended as a cell, all at the row's depth, and the row's end follows
  // at the same depth.
  for (const std::string& cell : cells) content.paragraphs.push_back(paragraph(cell, depth, ParagraphEnd::Cell));
  content.paragraphs.push_back(rowEnd(depth, std::move(layout)));
}

RichTextContent contentOf(std::vector<RichParagraph> paragraphs) {
  RichTextContent content;
  content.paragraphs = std::move(paragraphs);
  return content;
}

// The rows of every table in the frame and the frames inside it.
int shownRows(QTextFrame* frame) {
  // A nested table's frame is a child frame of the frame that holds it, so the recursion counts
  // rows at every depth.
  int rows = 0;
  if (auto* table = qobject_cast<QTextTable*>(frame)) rows += table->rows();
  for (QTextFrame* child : frame->childFrames()) rows += shownRows(child);
  return rows;
}

// Counts the paragraphs that close a row; the nested case has two, the inner row and the outer
// one.
int closedRows(const RichTextContent& content) {
  int rows = 0;
  for (const RichParagraph& p : content.paragraphs) rows += p.end == ParagraphEnd::Row ? 1 : 0;
  return rows;
}

struct TableCase {
  const char* name;
  RichTextContent content;
};

std::vector<TableCase> tableCases() {
  // Left edge 0, gap 108, and cells ending at 2880 and 5760, in the order the reader fills them
  // from \trleft, \trgaph and each \cellx, as the other-writers test below shows.
  const TableRowFormat halves{0, 108, {2880, 5760}};
  std::vector<TableCase> cases;

  RichTextContent twoByTwo = contentOf({paragraph("before")});
  addRow(twoByTwo, 1, {"a", "b"}, halves);
  addRow(twoByTwo, 1, {"10", "d"}, halves);  // a digit right after the row's layout
  twoByTwo.paragraphs.push_back(paragraph("after"));
  cases.push_back({"a 2x2 table between paragraphs", twoByTwo});

  RichTextContent first;
  first.paragraphs.clear();
  // The text opens with a one-cell table with a negative left edge, and an empty body paragraph
  // after the row ends the text.
  addRow(first, 1, {"only"}, {-108, 0, {9000}});
  first.paragraphs.push_back(paragraph(""));
  cases.push_back({"a table the text starts with", first});

  RichTextContent uneven = contentOf({});
  addRow(uneven, 1, {"one", "two", "three"}, {0, 0, {1000, 2000, 3000}});
  // A one-cell row with its own left edge and gap, whose cell text starts with a space.
  addRow(uneven, 1, {" wide"}, {360, 54, {4000}});
  uneven.paragraphs.push_back(paragraph(""));
  cases.push_back({"rows of different cells and layouts", uneven});

  // The outer cell: a paragraph, a 1x2 table, and the paragraph that ends the cell.
  RichTextContent nested = contentOf({paragraph("x")});
  // Ended as a plain paragraph, "outer" stays inside the outer table's first cell; the inner row
  // at depth 2 follows in the same cell.
  nested.paragraphs.push_back(paragraph("outer", 1));
  addRow(nested, 2, {"in1", "in2"}, {0, 50, {1500, 3000}});
  // This empty cell end closes the outer table's first cell; "right" is its second cell, and the
  // outer row ends with the halves layout.
  nested.paragraphs.push_back(paragraph("", 1, ParagraphEnd::Cell));
  nested.paragraphs.push_back(paragraph("right", 1, ParagraphEnd::Cell));
  nested.paragraphs.push_back(rowEnd(1, halves));
  nested.paragraphs.push_back(paragraph("y"));
  cases.push_back({"a table in a cell of another", nested});

  RichTextContent deep = contentOf({});
  // The innermost table opens its cell; each empty cell end then closes the cell that holds the
  // table below it, from depth 2 out to depth 1.
  addRow(deep, 3, {"deepest"}, {0, 0, {1000}});
  deep.paragraphs.push_back(paragraph("", 2, ParagraphEnd::Cell));
  deep.paragraphs.push_back(rowEnd(2, {0, 0, {2000}}));
  deep.paragraphs.push_back(paragraph("", 1, ParagraphEnd::Cell));
  deep.paragraphs.push_back(rowEnd(1, {0, 0, {3000}}));
  deep.paragraphs.push_back(paragraph(""));
  cases.push_back({"tables three deep, each opening its cell", deep});

  // Every line-spacing rule, in the body and in a cell.
  RichTextContent spaced = contentOf({});
  // Each rule, with its value, is given to a centred body paragraph and to a paragraph in a
  // one-row table's cell, closed by an empty cell end; rule 5 appears twice, with values 25 and
  // 60.
  for (auto [rule, value] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 300}, {4, 280}, {5, 25}, {5, 60}}) {
    ParagraphAttributes attributes;
    attributes.lineSpacingRule = rule;
    attributes.lineSpacing = value;
    attributes.alignment = ParagraphAlignment::Centre;
    spaced.paragraphs.push_back(paragraph("body " + std::to_string(rule), 0, ParagraphEnd::Paragraph, attributes));
    spaced.paragraphs.push_back(paragraph("cell " + std::to_string(rule), 1, ParagraphEnd::Paragraph, attributes));
    spaced.paragraphs.push_back(paragraph("", 1, ParagraphEnd::Cell));
    spaced.paragraphs.push_back(rowEnd(1, halves));
  }
  spaced.paragraphs.push_back(paragraph(""));
  cases.push_back({"every line-spacing rule in the body and in cells", spaced});
  return cases;
}

TEST(RichTextTables, EachTableReadsBackAsWrittenAndWritesAgainByteForByte) {
  for (const TableCase& c : tableCases()) {
    SCOPED_TRACE(c.name);
    // Written, read back equal to the original, then written again byte for byte, so the reader
    // keeps all that the writer puts out.
    const std::string written = RtfWriter().write(c.content);
    const auto read = RtfReader().read(written);
    ASSERT_TRUE(read.has_value()) << written;
    EXPECT_EQ(*read, c.content) << written;
    EXPECT_EQ(RtfWriter().write(*read), written);
  }
}

// Opened in the control and saved unchanged, a memo with tables is saved as it was.
TEST(RichTextTables, EachTableGoesThroughTheRichEditUnchanged) {
  // The Qt application must exist before any edit control is made.
  qtApplication();
  for (const TableCase& c : tableCases()) {
    SCOPED_TRACE(c.name);
    // A new edit for each case, so nothing carries over from the last one.
    TRichEdit edit(nullptr);
    const std::string written = RtfWriter().write(c.content);
    bool loaded = false;
    loadBytes(edit, written, false, &loaded);
    ASSERT_TRUE(loaded);
    // Every closed row must show as one row of some QTextTable in the edit's document.
    EXPECT_EQ(shownRows(edit.document()->rootFrame()), closedRows(c.content)) << "the rows show as tables";
    // The edit's content over its whole length must equal the content loaded.
    EXPECT_EQ(edit.content(0, edit.TextLength()), c.content);
    EXPECT_EQ(savedBytes(edit), written);
    EXPECT_EQ(edit.Text(), c.content.plainText());
  }
}

// The most columns of any table in the frame and the frames nested inside it.
int widestRow(QTextFrame* frame) {
  int widest = 0;
  if (auto* table = qobject_cast<QTextTable*>(frame)) widest = table->columns();
  for (QTextFrame* child : frame->childFrames()) widest = std::max(widest, widestRow(child));
  return widest;
}

// A memo of cells that no row ever closes shows in rows of at most the cells a row may hold, and
// keeps every cell's text.
TEST(RichTextTables, CellsWithoutEndShowInRowsOfBoundedWidthAndKeepTheirText) {
  qtApplication();
  // \intbl once, then 1000 cells that no \row ever closes.
  std::string rtf = "{\\rtf1\\intbl ";
  for (int i = 0; i < 1000; ++i) rtf += "x\\cell ";
  rtf += "}";
  TRichEdit edit(nullptr);
  bool loaded = false;
  loadBytes(edit, rtf, false, &loaded);
  ASSERT_TRUE(loaded);
  // The widest table shown has exactly maxTableCells columns.
  EXPECT_EQ(widestRow(edit.document()->rootFrame()), static_cast<int>(maxTableCells));
  const AnsiString text = edit.Text();
  // All 1000 cells keep their text.
  EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 1000);
}

// Random tables, whole or broken, go into the control without harm, and what it saves once it
// saves again the same after loading it back. The seed is printed so that a failure can be
// replayed with RICH_TEXT_FUZZ_SEED.
TEST(RichTextTables, FuzzedTablesGoThroughTheRichEditAndSaveAgainTheSame) {
  qtApplication();
  // A fresh random seed each run, unless RICH_TEXT_FUZZ_SEED gives one in decimal.
  unsigned seed = std::random_device{}();
  if (const char* fixed = std::getenv("RICH_TEXT_FUZZ_SEED")) seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
  std::printf("rich-text table fuzz seed %u\n", seed);
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  // Control words, groups and lone braces, so many texts come out with unbalanced braces or cells
  // and rows out of place.
  const std::vector<std::string> pieces = {
      "x", " ", "\\par ", "\\pard", "\\intbl ", "\\itap2 ", "\\itap3 ", "\\itap0 ", "\\cell ", "\\nestcell ",
      "\\row ", "\\nestrow ", "\\trowd", "\\cellx500", "\\cellx900", "\\trgaph50", "\\trleft-20", "\\sl360\\slmult1",
      "\\b ", "{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}", "{\\nonesttables y\\par}", "{", "}"};
  // One edit takes every text in turn, so each load must replace what the last one left.
  TRichEdit edit(nullptr);
  int read = 0;
  for (int text = 0; text < 2000; ++text) {
    std::string rtf = "{\\rtf1 ";
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) rtf += pieces[random() % pieces.size()];
    rtf += "}";
    bool loaded = false;
    loadBytes(edit, rtf, false, &loaded);
    // Texts the edit refuses are skipped and not counted.
    if (!loaded) continue;
    ++read;
    // What the edit saves must load again and save to the same bytes, so saving once reaches a
    // fixed point.
    const std::string saved = savedBytes(edit);
    loadBytes(edit, saved, false, &loaded);
    ASSERT_TRUE(loaded) << "seed " << seed << " text " << text << "\n" << rtf;
    ASSERT_EQ(savedBytes(edit), saved) << "seed " << seed << " text " << text << "\n" << rtf;
  }
  std::printf("rich-text table fuzz: %d of 2000 read\n", read);
  // More than 500 of the 2000 texts must load, so the check above runs on enough texts.
  EXPECT_GT(read, 500);
}

// Tables as other programs write them: the layout repeated before each row, nested rows with
// their layout after their cells and a flat copy for readers without nested tables.
TEST(RichTextTables, TablesOfOtherWritersReadAsTheirRowsAndCells) {
  // The outer row's layout comes both before its cells and again before \row; the nested row's
  // layout follows its cells in a \*\nesttableprops group, and the \nonesttables group holds the
  // flat copy.
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard intro\\par"
      "\\trowd\\trgaph108\\trleft-108\\cellx4000\\cellx8000"
      "\\pard\\intbl\\itap1 a\\par a2\\cell "
      "\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell"
      "{\\*\\nesttableprops\\trowd\\trgaph50\\cellx2000\\cellx3900\\nestrow}{\\nonesttables\\par}"
      "\\pard\\intbl\\itap1\\cell"
      "\\trowd\\trgaph108\\trleft-108\\cellx4000\\cellx8000\\row"
      "\\pard after\\par}";
  const auto read = RtfReader().read(rtf);
  ASSERT_TRUE(read.has_value());
  // "a" and "a2" share the outer row's first cell; the flat copy adds no paragraph, and the reader
  // ends the text with an empty body paragraph.
  RichTextContent expected = contentOf({paragraph("intro"), paragraph("a", 1), paragraph("a2", 1, ParagraphEnd::Cell)});
  addRow(expected, 2, {"n1", "n2"}, {0, 50, {2000, 3900}});
  expected.paragraphs.push_back(paragraph("", 1, ParagraphEnd::Cell));
  expected.paragraphs.push_back(rowEnd(1, {-108, 108, {4000, 8000}}));
  expected.paragraphs.push_back(paragraph("after"));
  expected.paragraphs.push_back(paragraph(""));
  // Counts are compared first, then each paragraph, so a difference names the paragraph where it
  // starts.
  ASSERT_EQ(read->paragraphs.size(), expected.paragraphs.size()) << shown(*read);
  for (size_t i = 0; i < expected.paragraphs.size(); ++i) {
    const RichParagraph& got = read->paragraphs[i];
    const RichParagraph& want = expected.paragraphs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(shown(contentOf({got})), shown(contentOf({want})));
    EXPECT_EQ(got.tableDepth, want.tableDepth);
    EXPECT_EQ(got.end, want.end);
    EXPECT_EQ(rowFormatOf(got), rowFormatOf(want));
  }
  // Cell ends give tabs and row or paragraph ends give CR LF: "a2\t", then "n1\tn2\t" and the
  // inner row's CR LF, the empty outer cell's tab and the outer row's CR LF, then "after\r\n" and
  // the empty last paragraph.
  EXPECT_EQ(read->plainText(), "intro\r\na\r\na2\tn1\tn2\t\r\n\t\r\nafter\r\n");
}

}  // namespace
}  // namespace qn::ui::testing
