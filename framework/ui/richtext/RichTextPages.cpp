/*
 * Cuts a copy of a rich text document into page-high slices and draws each slice on a print
 * device. The constructor lays the copy out once, with no margin, at the page's width in screen
 * pixels. pageEnd walks the laid-out lines from a start position until one would cross the page's
 * bottom. render draws exactly that slice by translating, scaling and clipping. Both rely on
 * lineTop, so the measured page ends and the drawn ones agree.
 */
#include "framework/ui/richtext/RichTextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "framework/ui/kernel/Screen.h"

namespace qn::ui {

namespace {
// There are 1440 twips to an inch, so at 96 pixels per inch, 1440 twips give 96 pixels.
double layoutPixels(int twips) { return twips * Screen->PixelsPerInch() / 1440.0; }
}  // namespace

RichTextPages::RichTextPages(const QTextDocument& document, const TRect& pageTwips)
    : layout_(document.clone()), pageTwips_(pageTwips), pageHeight_(layoutPixels(pageTwips.Height())) {
  // Without this, Qt's default margin would push the text inward from the page rectangle's corner.
  layout_->setDocumentMargin(0);
  layout_->setTextWidth(layoutPixels(pageTwips.Width()));
  layout_->documentLayout();  // lays the text out now
}

// characterCount includes the final paragraph separator, which is not text.
int RichTextPages::length() const { return layout_->characterCount() - 1; }

double RichTextPages::lineTop(int position) const {
  QTextBlock block = layout_->findBlock(position);
  // A position past the last block maps to the bottom of the whole layout.
  if (!block.isValid()) return layout_->size().height();
  QRectF box = layout_->documentLayout()->blockBoundingRect(block);
  QTextLine line = block.layout()->lineForTextPosition(position - block.position());
  return box.top() + (line.isValid() ? line.y() : 0);
}

int RichTextPages::pageEnd(int from) const {
  if (from >= length()) return length();
  const double top = lineTop(from);
  const double bottom = top + pageHeight_;
  bool first = true;
  for (QTextBlock block = layout_->findBlock(from); block.isValid(); block = block.next()) {
    QRectF box = layout_->documentLayout()->blockBoundingRect(block);
    QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      QTextLine line = lines->lineAt(i);
      int start = block.position() + line.textStart();
      if (start + line.textLength() <= from && line.textLength() > 0) continue;
      if (box.top() + line.y() < top) continue;
      // The first line counted is always kept, even one taller than the page, and max forces
      // progress. With a 100-pixel page and lines at 0–40, 40–80 and 80–120, the third line ends
      // past 100, so its start is returned.
      if (box.top() + line.y() + line.height() > bottom && !first) return std::max(start, from + 1);
      first = false;
    }
  }
  return length();
}

int RichTextPages::render(QPainter& painter, int dotsPerInchX, int dotsPerInchY, int from) const {
  int end = pageEnd(from);
  double top = lineTop(from);
  // The slice reaches the top of the next page's first line, or the layout's bottom when nothing
  // follows.
  double shownHeight = (end >= length() ? layout_->size().height() : lineTop(end)) - top;
  painter.save();
  painter.translate(pageTwips_.Left * dotsPerInchX / 1440.0, pageTwips_.Top * dotsPerInchY / 1440.0);
  // This scales layout pixels to device pixels; for example, 600 dpi over 96 gives 6.25.
  painter.scale(static_cast<double>(dotsPerInchX) / Screen->PixelsPerInch(), static_cast<double>(dotsPerInchY) / Screen->PixelsPerInch());
  painter.translate(0, -top);
  QRectF shown(0, top, layout_->textWidth(), shownHeight);
  painter.setClipRect(shown);
  // Qt draws every line that touches the clip; the lines just above and below the page touch it
  // with an edge, so the clip that chooses lines keeps clear of both edges.
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = shown.adjusted(0, 0.5, 0, -0.5);
  layout_->documentLayout()->draw(&painter, context);
  painter.restore();
  return end;
}

}  // namespace qn::ui
