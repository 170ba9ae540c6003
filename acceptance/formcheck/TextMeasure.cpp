/*
 * Lays text out on a throwaway one-pixel image in the given font, never painting it; the control
 * overload passes on the control's font.
 */
#include "acceptance/formcheck/TextMeasure.h"

#include <QImage>

#include "framework/ui/kernel/Control.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Font.h"

namespace formcheck {

TRect measured(const TControl& control, const AnsiString& text, unsigned format, int width) {
  return measured(*control.Font(), text, format, width);
}

TRect measured(TFont& font, const AnsiString& text, unsigned format, int width) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas measure(&scratch);
  measure.SetFont(&font);
  // With textCalculateRect, drawText fills in box with the text's extent; a nonzero width bounds
  // wrapped lines.
  TRect box{0, 0, width, 0};
  measure.drawText(box, text, format | textCalculateRect);
  return box;
}

}  // namespace formcheck
