// Cells the ControlType list gives a kind: check boxes, pictures from blob fields, images from the
// grid's image list.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "datagrid/Intl.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/MemoryStream.h"
#include "framework/db/BlobField.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/kernel/ControlStyle.h"
#include "framework/ui/painting/ImageStrip.h"

namespace {

// Mid grey for the outer top and left edges of the check box's sunken frame.
constexpr TColor kGrey = 0x808080;
// Side of the check box square in pixels; DrawCheckBox centres a square of this size in the cell.
constexpr int kBoxSize = 10;

// Sets the pen colour and draws one segment, leaving the pen at (x2, y2), so a following
// drawLineTo continues from there; DrawCheckBox draws each frame corner as one such call plus one
// drawLineTo.
void line(Canvas& c, TColor colour, int x1, int y1, int x2, int y2) {
  c.Pen.Color = colour;
  c.moveTo(x1, y1);
  c.drawLineTo(x2, y2);
}

// Splits the ControlType parameters at semicolons and returns the token at index, or an empty
// string when there are fewer tokens; for "A;B", index 1 gives "B" and index 2 gives an empty
// string.
AnsiString paramToken(const AnsiString& params, std::size_t index) {
  const std::vector<AnsiString> tokens = SplitLine(params, ';');
  return index < tokens.size() ? tokens[index] : AnsiString();
}

// Only these field types can supply an image index; for any other type drawImageIndexCell paints
// the background and nothing more.
bool isIntegerOrFloat(TFieldType type) {
  switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftCurrency: return true;
    default: return false;
  }
}

// A blob may carry the 8-byte header of an embedded picture: 16-bit 1, 16-bit 256 and the 32-bit
// length of what follows.
std::size_t pictureOffset(const AnsiString& blob) {
  // Fewer than 8 bytes cannot hold the header, so the whole blob is handed to the picture loader.
  if (blob.size() < 8) return 0;
  // Each byte is read as unsigned so that values above 127 are not sign-extended before shifting.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(blob[i])); };
  // Both 16-bit marks and the length are read low byte first.
  const std::uint32_t kind = byte(0) | byte(1) << 8;
  const std::uint32_t version = byte(2) | byte(3) << 8;
  const std::uint32_t length = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
  // The header is skipped only when both marks match and the length equals the bytes after it; a
  // 108-byte blob must state 100, otherwise the offset is 0 and the whole blob is loaded.
  return kind == 1 && version == 256 && length == blob.size() - 8 ? 8 : 0;
}

}  // namespace

// Registers this grid for a free notification from the new list and repaints; with a null value,
// image-index cells show only their background.
void TdcCustomDBGrid::SetImageList(ImageStrip* Value) {
  if (Value) Value->FreeNotification(this);
  imageList_ = Value;
  Invalidate();
}

// Same registration and repaint as SetImageList, for the list kept for title cells.
void TdcCustomDBGrid::SetTitleImageList(ImageStrip* Value) {
  if (Value) Value->FreeNotification(this);
  titleImageList_ = Value;
  Invalidate();
}

// Looks up the control kind set for the field by its field name on the grid's dataset; without a
// dataset or field, a default-constructed value comes back.
FieldControlType TdcCustomDBGrid::GetControlType(TField* Field) {
  TDataSet* ds = dataSet();
  if (!ds || !Field) return {};
  return GetFieldControlType(ds, Field->FieldName());
}

// Returns false when the grid should paint the cell the ordinary way: no field at this column, no
// dataset, a dataset that is not extended, or a kind other than the three names, which are
// compared ignoring case.
bool TdcCustomDBGrid::drawCellKind(Canvas& c, int ACol, int ARow, const TRect& rect, GridCellStates state) {
  // Grid columns count the indicator column, field indexes do not.
  TField* field = GetFields(ACol - indicatorOffset_);
  TDataSet* ds = dataSet();
  if (!field || !ds || !IsExtendedDataSet(ds)) return false;
  const FieldControlType kind = GetControlType(field);
  if (StrEqualNoCase(kind.Type, "CheckBox")) drawCheckBoxCell(c, field, kind.Params, ACol, ARow, rect, state);
  else if (StrEqualNoCase(kind.Type, "Bitmap")) drawBitmapCell(c, field, kind.Params, ACol, ARow, rect, state);
  else if (StrEqualNoCase(kind.Type, "ImageIndex")) drawImageIndexCell(c, field, kind.Params, ACol, rect, state);
  else return false;
  // Edges are drawn here once, after whichever kind painted the cell.
  DrawCellEdges(ACol, ARow, rect);
  return true;
}

// Shared by the three kind painters: picks the title colour for fixed cells or the grid colour,
// switches to highlight colours when HighlightCell asks, lets DoCalcCellColors adjust brush and
// font, then fills the cell; the highlight result is both returned and kept in cellFlags_.
bool TdcCustomDBGrid::paintCellKindBackground(Canvas& c, TField* field, int ACol, const TRect& rect,
                                              GridCellStates state) {
  // A cell counts as fixed when its state says so or its column lies among the fixed columns.
  const bool fixed = state.Contains(cellFixed) || ACol < FixedCols();
  c.Brush.Style = BrushStyle::solid;
  c.Brush.Color = fixed ? titleColor_ : Color();
  const bool highlight = HighlightCell(ACol - indicatorOffset_, link_->ActiveRecord(), state, field->DisplayText());
  cellFlags_.highlighted = highlight;
  if (highlight) {
    c.Brush.Color = clHighlight;
    c.Font()->SetColor(clHighlightText);
  }
  // The handler runs after the highlight colours are set, so it sees them and can override them,
  // and the fill that follows uses its result.
  DoCalcCellColors(field, state, highlight, c.Brush, c.Font());
  c.fillRect(rect);
  // The focus rectangle is wanted only for a highlighted cell while the form has an active control
  // and whole-row selection is off; each painter draws it last, over its content.
  if (highlight && activeControlOfForm() && !dbOptions_.Contains(dgRowSelect)) cellFlags_.focusRectDrawn = true;
  return highlight;
}

// A calculated field named "selected" in any case shows whether the active record is marked; any
// other field is checked when its display text equals the first parameter token ignoring case, so
// with params "T;F" the text "t" is checked.
void TdcCustomDBGrid::drawCheckBoxCell(Canvas& c, TField* field, const AnsiString& params, int ACol, int ARow,
                                       const TRect& rect, GridCellStates state) {
  bool checked;
  if (field->Calculated() && StrEqualNoCase(field->FieldName(), "selected"))
    checked = ActiveRecordMarked();
  else
    checked = StrEqualNoCase(GetCellText(field), paramToken(params, 0));
  // Background first, then the box over it, then the focus rectangle on top.
  paintCellKindBackground(c, field, ACol, rect, state);
  DrawCheckBox(rect, ACol, checked, ARow);
  if (cellFlags_.focusRectDrawn) c.DrawFocusRect(rect);
}

// Draws on GetPaintCanvas, which is the drag image's canvas while a column drag image is being
// built and the grid's canvas otherwise.
void TdcCustomDBGrid::DrawCheckBox(const TRect& Rect, int Col, bool Checked, int) {
  Canvas& c = GetPaintCanvas();
  // Centring example: Left 100 and Right 140 give (240 - 10) / 2 = 115, so the box spans 115 to
  // 125 around the cell's middle at 120.
  const int left = (Rect.Left + Rect.Right - kBoxSize) / 2;
  const int top = (Rect.Top + Rect.Bottom - kBoxSize) / 2;
  const int right = left + kBoxSize;
  const int bottom = top + kBoxSize;
  const bool readOnly = readOnlyFlag(Col - indicatorOffset_);
  // Without international defaults the style is automatic, and automatic means the check-mark look
  // when newStyleControls is set.
  const TdcCheckBoxInGridStyle style = dcIntlDefaults ? dcIntlDefaults->CheckBoxInGridStyle() : cbStyleAuto;
  const bool checkMark = style == cbStyleCheckmark || (style == cbStyleAuto && newStyleControls);
  // Brush and pen colours are saved here and restored at the end, so the caller's colours survive
  // the box drawing.
  const TColor brush = c.Brush.Color;
  const TColor pen = c.Pen.Color;
  // In the check-mark style a read-only column gets a greyed box interior.
  c.Brush.Color = checkMark && readOnly ? clInactiveBorder : clWindow;
  c.fillRect({left, top, right, bottom});
  // Sunken frame: dark inside at the top and left, light outside at the bottom and right.
  line(c, kGrey, left - 1, bottom, left - 1, top - 1);
  c.drawLineTo(right + 1, top - 1);
  line(c, clWhite, right, top - 1, right, bottom);
  c.drawLineTo(left - 2, bottom);
  // Black inner edge one pixel inside the grey one, along the left and top.
  line(c, clBlack, left, bottom - 1, left, top);
  c.drawLineTo(right, top);
  // Inner bottom and right edge, light in the check-mark style and grey text colour otherwise.
  line(c, checkMark ? cl3DLight : clGrayText, right - 1, top, right - 1, bottom - 1);
  c.drawLineTo(left - 1, bottom - 1);
  if (Checked) {
    if (checkMark) {
      const TColor ink = readOnly ? clInactiveCaption : clBlack;
      // The tick is drawn as vertical strokes: with top 0 and bottom 10, the short leg covers y
      // 4-7, 5-8 and 6-9 at x+2..x+4, and the long leg y 5-8, 4-7, 3-6 and 2-5 at x+5..x+8.
      for (int i = 0; i < 3; ++i) line(c, ink, left + 2 + i, top + 4 + i, left + 2 + i, bottom - 3 + i);
      for (int i = 0; i < 4; ++i) line(c, ink, left + 5 + i, top + 5 - i, left + 5 + i, bottom - 2 - i);
    } else {
      // The cross style draws each diagonal twice, one pixel apart, to make it two pixels wide.
      for (int i = 0; i < 2; ++i) {
        line(c, clBlack, left + 2 + i, top + 2, right - 2 + i, bottom - 2);
        line(c, clBlack, right - 3 + i, top + 2, left - 1 + i, bottom - 2);
      }
    }
  }
  c.Brush.Color = brush;
  c.Pen.Color = pen;
}

// Finds the field whose value holds the picture bytes; null means there is no picture to show.
TField* TdcCustomDBGrid::imageFieldOf(TField* field) {
  if (field->Lookup()) {
    // For a lookup field the key value is located in the lookup dataset; Locate moves that dataset
    // to the match, so the result field read afterwards holds the matching record's value.
    TDataSet* lookup = field->LookupDataSet();
    TDataSet* ds = dataSet();
    // An inactive or absent lookup dataset, no key fields, a missing key field or no match all
    // give null.
    if (!lookup || !lookup->Active() || field->KeyFields().empty()) return nullptr;
    TField* key = ds->FieldByName(field->KeyFields());
    if (!key || !lookup->Locate(field->LookupKeyFields(), {key->AsVariant()}, {})) return nullptr;
    return lookup->FindField(field->LookupResultField());
  }
  // A calculated picture field names its source through the lookup links, which this grid does
  // not open.
  if (field->Calculated()) return nullptr;
  // A plain data field holds the bytes itself.
  return field;
}

// Paints the background, finds the picture field, decodes its blob and copies the picture by the
// size mode in the first parameter token, using the copy mode named by the second.
void TdcCustomDBGrid::drawBitmapCell(Canvas& c, TField* field, const AnsiString& params, int ACol, int ARow,
                                     const TRect& rect, GridCellStates state) {
  const bool highlight = paintCellKindBackground(c, field, ACol, rect, state);
  // Runs on every way out, including when no picture is drawn: a highlighted cell gets a frame in
  // the highlight colour, noted in edgesDrawn, and the focus rectangle comes last.
  const auto finish = [&] {
    if (highlight) {
      c.Brush.Color = clHighlight;
      c.frameRect(rect);
      cellFlags_.edgesDrawn = true;
    }
    if (cellFlags_.focusRectDrawn) c.DrawFocusRect(rect);
  };
  TField* imageField = imageFieldOf(field);
  TDataSet* ds = dataSet();
  // The record being inserted has no picture yet.
  const bool inserting = ds->State() == dsInsert && !field->Calculated() && !field->Lookup() && ARow == Row();
  if (!imageField || inserting) {
    finish();
    return;
  }
  // If loading throws, the picture stays empty and the cell is finished as one without a picture.
  BitmapImage picture;
  try {
    const AnsiString blob = imageField->AsString();
    MemoryStream bytes;
    const std::size_t from = pictureOffset(blob);
    bytes.Write(blob.data() + from, static_cast<int64_t>(blob.size() - from));
    // Writing leaves the stream position at the end, so it is rewound before the loader reads.
    bytes.Seek(0, soBeginning);
    picture.LoadFromStream(bytes);
  } catch (const Exception&) {
    // A blob that is no picture shows as none.
  }
  if (picture.Empty()) {
    finish();
    return;
  }
  // The canvas copy mode is saved here and restored after the copy, so later painting uses the
  // original mode.
  const ::CopyMode mode = c.CopyMode;
  c.CopyMode = qn::ui::copyModeNamed(paramToken(params, 1));
  const AnsiString sizeMode = paramToken(params, 0);
  const int w = picture.Width(), h = picture.Height();
  const int cellW = rect.Width(), cellH = rect.Height();
  // Size modes are compared exactly, with case; an unrecognised token copies nothing but the cell
  // is still finished.
  if (sizeMode == "Original Size") {
    // Unscaled from the top-left, one pixel in and clipped; a 200x50 picture in an 80x20 cell
    // shows its top-left 79x19 pixels.
    const int shownW = std::min(w, cellW - 1), shownH = std::min(h, cellH - 1);
    if (shownW > 0 && shownH > 0)
      c.copyArea({rect.Left + 1, rect.Top + 1, rect.Left + 1 + shownW, rect.Top + 1 + shownH}, picture.canvas(),
                 {0, 0, shownW, shownH});
  } else if (sizeMode == "Stretch To Fit") {
    c.copyArea(rect, picture.canvas(), {0, 0, w, h});
  } else if (sizeMode == "Fit Height") {
    // Scales the width to keep the proportions at cell height and, if that is too wide, takes only
    // the left part of the source: w 100, h 50, cellH 20 and cellW 30 give scaledW 40, shownW 30
    // and sourceW 100 * 30 / 40 = 75.
    const int scaledW = w * cellH / h;
    const int shownW = scaledW > cellW ? cellW : scaledW;
    const int sourceW = scaledW > cellW ? w * cellW / scaledW : w;
    // Very small cells, or widths that integer division brings to zero, copy nothing.
    if (cellW > 2 && cellH > 2 && shownW > 0 && sourceW > 0)
      c.copyArea({rect.Left + 1, rect.Top, rect.Left + shownW, rect.Top + cellH - 1}, picture.canvas(), {0, 0, sourceW, h});
  } else if (sizeMode == "Fit Width") {
    // Mirror of Fit Height: w 40, h 80, cellW 20 and cellH 30 give scaledH 40, shownH 30 and the
    // top sourceH 80 * 30 / 40 = 60 source rows.
    const int scaledH = h * cellW / w;
    const int shownH = scaledH > cellH ? cellH : scaledH;
    const int sourceH = scaledH > cellH ? h * cellH / scaledH : h;
    if (cellW > 2 && cellH > 2 && shownH > 0 && sourceH > 0)
      c.copyArea({rect.Left + 1, rect.Top, rect.Left + cellW, rect.Top + shownH - 1}, picture.canvas(), {0, 0, w, sourceH});
  }
  c.CopyMode = mode;
  finish();
}

// Uses a numeric field value as an index into the grid's image list and draws that image in an
// offscreen bitmap first filled with the cell's background colour, then copies it into the cell.
void TdcCustomDBGrid::drawImageIndexCell(Canvas& c, TField* field, const AnsiString& params, int ACol,
                                         const TRect& rect, GridCellStates state) {
  // Without a numeric field type or an image list, only the background is painted and the method
  // returns before the focus rectangle step.
  const bool usable = isIntegerOrFloat(field->DataType()) && imageList_;
  paintCellKindBackground(c, field, ACol, rect, state);
  if (!usable) return;
  const int w = imageList_->Width(), h = imageList_->Height();
  BitmapImage image(w, h);
  image.canvas().Brush.Style = BrushStyle::solid;
  // After paintCellKindBackground this is the colour the cell was filled with, including highlight
  // and handler changes.
  image.canvas().Brush.Color = c.Brush.Color;
  image.canvas().fillRect({0, 0, w, h});
  if (!field->IsNull()) {
    // Float and currency values are rounded to the nearest integer, halves away from zero, so 2.5
    // gives 3 and 2.4 gives 2; a null value or a negative index leaves the tile blank.
    const int index = field->DataType() == ftFloat || field->DataType() == ftCurrency
                          ? static_cast<int>(std::lround(field->AsFloat()))
                          : field->AsInteger();
    if (index >= 0) imageList_->Draw(image.canvas(), 0, 0, index);
  }
  // Centred, but never left of or above the cell: a 16-pixel image in a 10-pixel cell at Left 0
  // gives (10 - 16) / 2 = -3, raised to 0.
  const int left = std::max(rect.Left, (rect.Left + rect.Right - w) / 2);
  const int top = std::max(rect.Top, (rect.Top + rect.Bottom - h) / 2);
  const int shownW = std::min(w, rect.Width()), shownH = std::min(h, rect.Height());
  // Scales the whole image into at most the cell's size; an image smaller than the cell keeps its
  // size.
  if (paramToken(params, 0) == "Shrink To Fit") {
    c.copyArea({left, top, left + shownW, top + shownH}, image.canvas(), {0, 0, w, h});
  } else {
    // Otherwise the image is copied unscaled, clipped to the cell less two pixels; cells too small
    // for that copy nothing.
    const int copyW = std::min(w, rect.Width() - 2), copyH = std::min(h, rect.Height() - 2);
    if (copyW > 0 && copyH > 0) c.copyArea({left, top, left + copyW, top + copyH}, image.canvas(), {0, 0, copyW, copyH});
  }
  if (cellFlags_.focusRectDrawn) c.DrawFocusRect(rect);
}
