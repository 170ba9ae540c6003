// The data-aware edit paints itself while Qt's edit would show the wrong thing: unfocused and
// not left-aligned, without a caret, inside a focused grid, and as a copy in a grid cell.
#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "editors/DBCustomEdit.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"

namespace {

bool insideFocusedDBGrid(const TControl* control) {
  const TWinControl* parent = control->Parent();
  return parent && ClassInheritsFromName(parent->ClassInfo(), "TdcDBGrid") && parent->Focused();
}

bool insideDBGrid(const TControl* control) {
  return control->Parent() && ClassInheritsFromName(control->Parent()->ClassInfo(), "TdcDBGrid");
}

}  // namespace

// Asks for the mapped text of an empty string only to learn whether a mapping applies; the text it
// produces is thrown away.
bool TdcDBCustomEdit::mappedText() {
  AnsiString shown;
  return GetMappedDisplayText(AnsiString(), shown);
}

// A copy painted in a grid cell shows the field's stored value mapped, or else its DisplayText. A
// memo field shows the field's string, and otherwise the edit's own text is shown. A PasswordChar
// then masks each character, so abc becomes three of it.
AnsiString TdcDBCustomEdit::PaintedText() {
  TField* field = link_.Field();
  AnsiString text;
  if (IsPaintCopyState() && field) {
    const AnsiString stored = field->AsString();
    if (!GetMappedDisplayText(stored, text)) text = field->DisplayText();
  } else if (IsMemoField() && field) {
    text = field->AsString();
  } else {
    text = Text();
  }
  if (PasswordChar()) text.assign(text.size(), PasswordChar());
  return text;
}

bool TdcDBCustomEdit::PaintSelf(Canvas& ACanvas) {
  const bool copy = IsPaintCopyState();
  const bool focusedGrid = insideFocusedDBGrid(this);
  // Returns false to leave painting to Qt's edit when it is focused or left-aligned, has a caret,
  // is outside a focused grid and is not painting a copy.
  if ((Focused() || alignment_ == taLeftJustify) && CaretAllowed() && !focusedGrid && !copy) return false;

  ACanvas.SetFont(Font());
  if (insideDBGrid(this)) ACanvas.Font()->SetColor(Parent()->Font()->Color());
  if (!Enabled() && Color() != clInactiveCaption) ACanvas.Font()->SetColor(clInactiveCaption);
  TRect rect{0, 0, Width(), Height()};
  const bool border = BorderStyle() != bsNone;
  // A flat border, or any edit inside a grid unless it is painting a copy, gets a one-pixel frame,
  // and the rest is drawn one pixel in from each side.
  if ((border && !Ctl3D()) || (insideDBGrid(this) && !copy)) {
    ACanvas.Brush = {clWindowFrame, BrushStyle::solid};
    ACanvas.frameRect(rect);
    rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  } else if (border) {
    ACanvas.drawEdge(rect, edgeSunken, sidesAll | sideAdjust);
  }
  ACanvas.Brush = {Color(), BrushStyle::solid};
  ACanvas.fillRect(rect);

  const bool highlight = !copy && (focusedGrid || (Focused() && !CaretAllowed()));
  if (highlight) {
    ACanvas.Brush = {clHighlight, BrushStyle::solid};
    ACanvas.Font()->SetColor(clHighlightText);
  }
  // The margin is 3 with a border, 2 without one inside a focused grid, and 1 otherwise.
  const int margin = border ? 3 : focusedGrid ? 2 : 1;
  // The routine keeps two pixels on the right of right-aligned text: the text ends one pixel plus
  // the margin before the button, or before the edge.
  const int right = GetShowButton() ? GetButtonLeft() - 1 - margin : Width() - margin;
  // For a button at x 80 and a margin of 3, right is 76, the text box ends at 78 and the highlight
  // at 77.
  const TRect textRect{0, 0, right + 2, rect.Bottom};
  const AnsiString text = PaintedText();
  if (highlight) {
    TRect marked{rect.Left, rect.Top, std::min(rect.Right, right + 1), rect.Bottom};
    ACanvas.fillRect(marked);
    ACanvas.DrawFocusRect(marked);
  }
  DrawTextInRect(ACanvas, textRect, margin, border ? 3 : 1, text);
  return true;
}

void TdcDBCustomEdit::DrawTextInRect(Canvas& ACanvas, const TRect& Rect, int X, int Y, const AnsiString& Text) {
  const unsigned flags = cellTextOverPixels | (WordWrap() ? cellTextWordBreak : 0u);
  DrawEditTextInRect(ACanvas, Rect, X, flags, alignment_, Text, Y);
}
