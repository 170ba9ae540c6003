/*
 * Maps rich-text content onto a Qt text document and reads it back. Character attributes are
 * stored twice, as Qt font settings that draw the text and as user properties that hold the exact
 * values, so reading a format back recovers what was put in; paragraph attributes and a row's
 * layout travel packed as lists of numbers. Kept destinations become object characters carrying
 * their rich text in a property. insertRichText lays paragraphs out into tables with layoutOf and
 * inserts them through ContentInserter; richTextOf walks a range's blocks and rebuilds paragraphs,
 * cell ends and row entries.
 */
#include "framework/ui/richtext/RichTextDocument.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/richtext/RichTextTables.h"

namespace qn::ui {

namespace {

// User property ids, numbered in this order from one past QTextFormat::UserProperty; a character
// format without fontName was not made by charFormatOf.
enum Property {
  fontName = QTextFormat::UserProperty + 1,
  charset,
  pitch,
  halfPoints,
  automaticColor,
  protectedText,
  paragraphAttributes,
  keptDestination,
  rowLayout,    // on a row's first cell
  leadsTable,   // on the empty paragraph a table at the start of a body or cell needs before it
};

// The object kind of a kept destination's character: no handler draws it, so it takes no room.
constexpr int keptObject = QTextFormat::UserObject + 1;

// 1440 twips make an inch: 720 twips at 96 dots per inch are 48 pixels.
int pixels(int twips, int dotsPerInch) { return static_cast<int>(std::lround(twips * static_cast<double>(dotsPerInch) / 1440.0)); }

// TColor holds red in its low byte, then green, then blue: 0x123456 gives red 0x56, green 0x34,
// blue 0x12.
QColor qtColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The paragraph's own attributes ride in one property as a list of numbers.
QList<int> packed(const ParagraphAttributes& a) {
  // Ten fixed slots come first, then the tab stops, so two tabs make twelve values; bullet is left
  // out, since paragraphAttributesOf reads it from list membership.
  QList<int> values{static_cast<int>(a.alignment), a.firstIndent, a.leftIndent,      a.rightIndent, a.spaceBefore,
                    a.spaceAfter,                   a.lineSpacingRule, a.lineSpacing, a.list,        a.listLevel};
  for (int tab : a.tabs) values.append(tab);
  return values;
}

ParagraphAttributes unpacked(const QList<int>& values) {
  ParagraphAttributes a;
  // A block that never received the property yields an empty list, and so the default attributes.
  if (values.size() < 10) return a;
  a.alignment = static_cast<ParagraphAlignment>(values[0]);
  a.firstIndent = values[1];
  a.leftIndent = values[2];
  a.rightIndent = values[3];
  a.spaceBefore = values[4];
  a.spaceAfter = values[5];
  a.lineSpacingRule = values[6];
  a.lineSpacing = values[7];
  a.list = values[8];
  a.listLevel = values[9];
  for (qsizetype i = 10; i < values.size(); ++i) a.tabs.push_back(values[i]);
  return a;
}

QList<int> packed(const TableRowFormat& row) {
  QList<int> values{row.left, row.gap};
  for (int edge : row.cellEdges) values.append(edge);
  return values;
}

TableRowFormat unpackedRow(const QList<int>& values) {
  TableRowFormat row;
  // Fewer than two values, as from a first cell without the property, give the default layout.
  if (values.size() < 2) return row;
  row.left = values[0];
  row.gap = values[1];
  for (qsizetype i = 2; i < values.size(); ++i) row.cellEdges.push_back(values[i]);
  return row;
}

// How many tables hold the block, one inside the other.
int tableDepthOf(const QTextBlock& block) {
  int depth = 0;
  // Walks out from the block's frame through its parents; only frames that are tables count, so a
  // block in the root frame has depth 0.
  for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame())
    if (qobject_cast<QTextTable*>(frame)) ++depth;
  return depth;
}

// The empty paragraph before a table that nothing of the content asked for.
bool onlyLeadsTable(const QTextBlock& block, int depth) {
  // Length 1 means the block holds only its end; once text is typed into it, or when the table
  // after it is no deeper, it is read as a paragraph again.
  if (block.length() != 1 || !block.blockFormat().boolProperty(leadsTable)) return false;
  const QTextBlock next = block.next();
  return next.isValid() && tableDepthOf(next) > depth;
}

// The table's look: the first row's cell widths, a line around each cell, the row's gap inside.
QTextTableFormat tableFormatOf(const TableLayout& table, size_t columns, int dotsPerInch) {
  QTextTableFormat format;
  format.setBorder(1);
  format.setBorderCollapse(true);
  format.setCellSpacing(0);
  const TableRowFormat& first = table.rows.front().format;
  // Negative gaps and left positions are drawn as zero.
  format.setCellPadding(std::max(0, pixels(first.gap, dotsPerInch)));
  format.setLeftMargin(std::max(0, pixels(first.left, dotsPerInch)));
  // Widths are fixed only when the first row names an edge for every column; each is the step from
  // the previous edge, at least one pixel: left 0 with edges 1440 and 2880 at 96 dots per inch
  // gives 96 and 96.
  if (first.cellEdges.size() == columns) {
    QList<QTextLength> widths;
    int left = first.left;
    for (int edge : first.cellEdges) {
      widths.append(QTextLength(QTextLength::FixedLength, std::max(1, pixels(edge - left, dotsPerInch))));
      left = edge;
    }
    format.setColumnWidthConstraints(widths);
  }
  return format;
}

// Puts a content's paragraphs and tables into a document.
class ContentInserter {
 public:
  ContentInserter(const RichTextContent& content, int dotsPerInch) : content_(content), dotsPerInch_(dotsPerInch) {}

  // The items of a body or a cell at the cursor; the cursor ends after the last. A paragraph
  // mark carries its paragraph's attributes: a paragraph that ends in one gives them to the
  // paragraph it ends; the container's last paragraph has none and takes the attributes of the
  // paragraph it joins, unless it fills a paragraph of its own.
  void insertItems(QTextCursor& cursor, const CellLayout& container) {
    // Read before anything is inserted: each paragraph after the first starts from the attributes
    // of the paragraph the cursor stood in, not from those of the paragraph before it.
    const ParagraphAttributes target = paragraphAttributesOf(cursor.block());
    // The container must hold at least one item.
    const size_t last = container.items.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
      const LaidOutItem& item = container.items[i];
      if (item.table) {
        insertTable(cursor, *item.table, i == 0);
        continue;
      }
      const RichParagraph& paragraph = content_.paragraphs[item.paragraph];
      // After a table the cursor stands in the paragraph that follows it already.
      if (i > 0 && !container.items[i - 1].table) {
        // Splits the block at the cursor, moving any text after it into the new block, which is
        // why emptyTarget is taken only after this.
        cursor.insertBlock();
        applyParagraphAttributes(cursor, target, dotsPerInch_);
      }
      const bool emptyTarget = cursor.block().length() == 1;
      for (const TextRun& run : paragraph.runs) cursor.insertText(QString::fromStdString(run.text), runFormatOf(run, dotsPerInch_));
      // An empty paragraph brings no attributes into one that holds text.
      const bool bringsAttributes = i < last ? !paragraph.runs.empty() || emptyTarget : emptyTarget;
      if (bringsAttributes) applyParagraphAttributes(cursor, paragraph.attributes, dotsPerInch_);
    }
  }

 private:
  // A row with fewer cells than the table's widest has its last cell span the rest.
  void insertTable(QTextCursor& cursor, const TableLayout& layout, bool first) {
    // The non-empty rows' layouts without their cells, used only to count rows and choose the
    // table's format.
    TableLayout table;
    for (const RowLayout& row : layout.rows)
      if (!row.cells.empty()) table.rows.push_back(RowLayout{{}, row.format});
    const size_t columns = layout.columns();
    if (table.rows.empty()) return;
    // When the table is the first item and the cursor stands at a block's start, the block left
    // before the table holds nothing of the content; it is marked so that richTextOf skips it
    // while it stays empty.
    const bool leads = first && cursor.atBlockStart();
    QTextTable* qtTable = cursor.insertTable(static_cast<int>(table.rows.size()), static_cast<int>(columns),
                                             tableFormatOf(table, columns, dotsPerInch_));
    if (leads) {
      QTextCursor before(qtTable->cellAt(0, 0).firstCursorPosition().block().previous());
      QTextBlockFormat mark;
      mark.setProperty(leadsTable, true);
      before.mergeBlockFormat(mark);
    }
    // Counts only rows with cells, matching the rows the table was made with.
    int r = 0;
    for (const RowLayout& row : layout.rows) {
      if (row.cells.empty()) continue;
      const int cells = static_cast<int>(row.cells.size());
      // A row of 2 cells in a 4-column table merges columns 1 to 3 into its last cell.
      if (cells < static_cast<int>(columns)) qtTable->mergeCells(r, cells - 1, 1, static_cast<int>(columns) - cells + 1);
      QTextTableCell firstCell = qtTable->cellAt(r, 0);
      QTextTableCellFormat cellFormat = firstCell.format().toTableCellFormat();
      // The row's layout is kept on its first cell, where richTextOf reads it once the row's last
      // cell ends.
      cellFormat.setProperty(rowLayout, QVariant::fromValue(packed(row.format)));
      firstCell.setFormat(cellFormat);
      for (int c = 0; c < cells; ++c) {
        QTextCursor inCell = qtTable->cellAt(r, c).firstCursorPosition();
        insertItems(inCell, row.cells[static_cast<size_t>(c)]);
      }
      ++r;
    }
    // Leaves the cursor in the block after the table, which insertItems then fills without
    // inserting a block of its own.
    cursor = qtTable->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
  }

  const RichTextContent& content_;
  int dotsPerInch_;
};

}  // namespace

QTextCharFormat charFormatOf(const CharacterAttributes& a, int dotsPerInch) {
  QTextCharFormat format;
  // The exact values sit in user properties beside the Qt settings used for drawing, so
  // attributesOf returns them unchanged; halfPoints, for one, survives the rounding to pixels.
  format.setProperty(fontName, QByteArray::fromStdString(a.name));
  format.setProperty(charset, a.charset);
  format.setProperty(pitch, static_cast<int>(a.pitch));
  format.setProperty(halfPoints, a.halfPoints);
  format.setProperty(automaticColor, a.automaticColor);
  format.setProperty(protectedText, a.protectedText);
  TFontPitch fontPitch = a.pitch == FontPitch::Fixed ? fpFixed : a.pitch == FontPitch::Variable ? fpVariable : fpDefault;
  format.setFontFamilies(QStringList{installedFamilyFor(a.name, fontPitch)});
  // At least one pixel, since a small size at a low resolution can round to zero.
  format.setProperty(QTextFormat::FontPixelSize, std::max(1, pixelHeight(a, dotsPerInch)));
  format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(a.italic);
  format.setFontUnderline(a.underline);
  format.setFontStrikeOut(a.strikeOut);
  if (a.automaticColor) {
    format.setForeground(QBrush(Qt::black));
  } else {
    format.setForeground(QBrush(qtColor(a.color)));
  }
  return format;
}

CharacterAttributes attributesOf(const QTextCharFormat& format, const CharacterAttributes& defaults) {
  CharacterAttributes a = defaults;
  // Formats lacking fontName give the defaults unchanged.
  if (!format.hasProperty(fontName)) return a;
  a.name = format.property(fontName).toByteArray().toStdString();
  a.charset = format.intProperty(charset);
  a.pitch = static_cast<FontPitch>(format.intProperty(pitch));
  a.halfPoints = format.intProperty(halfPoints);
  a.automaticColor = format.boolProperty(automaticColor);
  a.protectedText = format.boolProperty(protectedText);
  // Any weight from bold up reads as bold.
  a.bold = format.fontWeight() >= QFont::Bold;
  a.italic = format.fontItalic();
  a.underline = format.fontUnderline();
  a.strikeOut = format.fontStrikeOut();
  // With automatic colour the colour reads back as clBlack, whatever it was before.
  if (!a.automaticColor) {
    QColor c = format.foreground().color();
    a.color = c.red() | (c.green() << 8) | (c.blue() << 16);
  } else {
    a.color = clBlack;
  }
  return a;
}

QTextCharFormat runFormatOf(const TextRun& run, int dotsPerInch) {
  QTextCharFormat format = charFormatOf(run.attributes, dotsPerInch);
  if (!run.destination.empty()) {
    // Marks the character as an object, carrying its rich text in keptDestination for richTextOf
    // and changeCharacterAttributes.
    format.setObjectType(keptObject);
    format.setProperty(keptDestination, QByteArray::fromStdString(run.destination));
  }
  return format;
}

QTextBlockFormat blockFormatOf(const ParagraphAttributes& a, int dotsPerInch) {
  QTextBlockFormat format;
  format.setProperty(paragraphAttributes, QVariant::fromValue(packed(a)));
  format.setAlignment(a.alignment == ParagraphAlignment::Centre  ? Qt::AlignHCenter
                      : a.alignment == ParagraphAlignment::Right ? Qt::AlignRight
                                                                 : Qt::AlignLeft);
  // Qt adds a step of indent to a paragraph taken out of a list; ours are all in margins.
  format.setIndent(0);
  format.setLeftMargin(pixels(a.leftIndent, dotsPerInch));
  format.setRightMargin(pixels(a.rightIndent, dotsPerInch));
  format.setTextIndent(pixels(a.firstIndent, dotsPerInch));
  format.setTopMargin(pixels(a.spaceBefore, dotsPerInch));
  format.setBottomMargin(pixels(a.spaceAfter, dotsPerInch));
  QList<QTextOption::Tab> tabs;
  // Every stop becomes a left tab; the attributes hold no other kind.
  for (int tab : a.tabs) tabs.append(QTextOption::Tab(pixels(tab, dotsPerInch), QTextOption::LeftTab));
  format.setTabPositions(tabs);
  // Rule 5 counts twentieths of a line, so lineSpacing 30 is 1.5 lines, 150 percent; rules 1 and 2
  // ignore lineSpacing, and 0 or any unknown rule gives single spacing.
  switch (a.lineSpacingRule) {
    case 1: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case 2: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case 3: format.setLineHeight(pixels(a.lineSpacing, dotsPerInch), QTextBlockFormat::MinimumHeight); break;
    case 4: format.setLineHeight(pixels(a.lineSpacing, dotsPerInch), QTextBlockFormat::FixedHeight); break;
    case 5: format.setLineHeight(a.lineSpacing * 5, QTextBlockFormat::ProportionalHeight); break;
    default: format.setLineHeight(100, QTextBlockFormat::SingleHeight); break;
  }
  return format;
}

ParagraphAttributes paragraphAttributesOf(const QTextBlock& block) {
  ParagraphAttributes a = unpacked(block.blockFormat().property(paragraphAttributes).value<QList<int>>());
  // bullet comes from list membership alone, not from the packed property.
  a.bullet = block.textList() != nullptr;
  return a;
}

void applyParagraphAttributes(QTextCursor cursor, const ParagraphAttributes& attributes, int dotsPerInch) {
  // Merged, not set: the block format also holds the block's list membership.
  cursor.mergeBlockFormat(blockFormatOf(attributes, dotsPerInch));
  // The cursor is a copy; only its block is changed.
  QTextBlock block = cursor.block();
  QTextList* list = block.textList();
  if (attributes.bullet && !list) {
    // Join the bulleted paragraph before, as one list, or start a list of its own.
    QTextBlock previous = block.previous();
    // A list on the block just before is joined whatever its style; otherwise a disc list is
    // started.
    if (previous.isValid() && previous.textList()) {
      previous.textList()->add(block);
    } else {
      QTextListFormat bullets;
      bullets.setStyle(QTextListFormat::ListDisc);
      cursor.createList(bullets);
    }
  } else if (!attributes.bullet && list) {
    list->remove(block);
  }
  // Merged again because joining or leaving a list can change the block format, and the indent and
  // margins must end up as given.
  cursor.mergeBlockFormat(blockFormatOf(attributes, dotsPerInch));
}

QString shownText(QString text) {
  // Drops every object character, kept destinations' among them, so the text holds only what is
  // drawn.
  text.remove(QChar::ObjectReplacementCharacter);
  return text;
}

void insertRichText(QTextCursor& cursor, const RichTextContent& content, int dotsPerInch) {
  // One edit block makes the removal and the insertion a single undo step; an empty layout leaves
  // only the removal.
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  const CellLayout body = layoutOf(content.paragraphs);
  if (!body.items.empty()) ContentInserter(content, dotsPerInch).insertItems(cursor, body);
  cursor.endEditBlock();
}

void changeCharacterAttributes(QTextDocument& document, int from, int to,
                               const std::function<void(CharacterAttributes&)>& change,
                               const CharacterAttributes& defaults, int dotsPerInch) {
  struct Span {
    int start, end;
    QTextCharFormat format;
  };
  // Read first: each change splits and joins the fragments.
  std::vector<Span> spans;
  // Spans are clipped to from and to; the walk stops at the first block starting at or past to.
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int start = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (start < end) spans.push_back({start, end, fragment.charFormat()});
    }
  }
  for (const Span& span : spans) {
    // The run is rebuilt from the current format, with defaults for text charFormatOf did not
    // format, and keeps its kept destination so object characters stay objects; its text plays no
    // part in the format.
    TextRun run{attributesOf(span.format, defaults), {}, span.format.property(keptDestination).toByteArray().toStdString()};
    change(run.attributes);
    QTextCursor part(&document);
    part.setPosition(span.start);
    part.setPosition(span.end, QTextCursor::KeepAnchor);
    part.setCharFormat(runFormatOf(run, dotsPerInch));
  }
}

RichTextContent richTextOf(const QTextDocument& document, int from, int to, const CharacterAttributes& defaults) {
  RichTextContent content;
  // The default content's paragraph is removed so only read blocks count; one is put back at the
  // end when nothing was read.
  content.paragraphs.clear();
  const QTextBlock first = document.findBlock(from);
  // Depths count from the outermost the range reaches: a range inside one cell is plain text.
  int outermost = maxTableDepth;
  for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next())
    outermost = std::min(outermost, tableDepthOf(block));
  // A block starting exactly at to is still read and, its fragments clipped to nothing, gives an
  // empty paragraph.
  for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
    const int depth = tableDepthOf(block);
    if (onlyLeadsTable(block, depth)) continue;
    RichParagraph paragraph;
    paragraph.attributes = paragraphAttributesOf(block);
    paragraph.tableDepth = static_cast<int16_t>(depth - outermost);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      int start = std::max(from, fragment.position());
      int end = std::min(to, fragment.position() + fragment.length());
      if (start >= end) continue;
      const QTextCharFormat format = fragment.charFormat();
      if (format.hasProperty(keptDestination)) {
        // Equal kept destinations side by side share one fragment, a character each.
        const std::string rtf = format.property(keptDestination).toByteArray().toStdString();
        // One run per character, since each kept destination stands for one object character.
        for (int i = start; i < end; ++i) appendDestination(paragraph, attributesOf(format, defaults), rtf);
        continue;
      }
      QString text = fragment.text().mid(start - fragment.position(), end - start);
      appendText(paragraph, attributesOf(format, defaults), text.toStdString());
    }
    QTextTable* table = paragraph.tableDepth > 0 ? QTextCursor(block).currentTable() : nullptr;
    const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
    const QTextCursor cellEnd = cell.isValid() ? cell.lastCursorPosition() : QTextCursor();
    // A paragraph ends its cell only when the range goes on past the cell's last position; a range
    // stopping inside the cell leaves it ended as a plain paragraph.
    const bool endsCell = cell.isValid() && cellEnd.block() == block && cellEnd.position() < to;
    if (endsCell) paragraph.end = ParagraphEnd::Cell;
    const int16_t tableDepth = paragraph.tableDepth;
    content.paragraphs.push_back(std::move(paragraph));
    // After the cell that reaches the last column, spans included, the row is closed by an entry
    // of its own, carrying the layout stored on the row's first cell.
    if (endsCell && cell.column() + cell.columnSpan() == table->columns()) {
      RichParagraph row;
      row.tableDepth = tableDepth;
      row.end = ParagraphEnd::Row;
      row.row = std::make_shared<const TableRowFormat>(
          unpackedRow(table->cellAt(cell.row(), 0).format().property(rowLayout).value<QList<int>>()));
      content.paragraphs.push_back(std::move(row));
    }
  }
  if (content.paragraphs.empty()) content.paragraphs.emplace_back();
  return content;
}

}  // namespace qn::ui
