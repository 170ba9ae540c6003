/*
 * Shows one attorney's calendar month as a six-week grid in which the user selects entries and
 * closes with a chosen, next-month, previous-month or cancelled Result. The CalendarMonth is held
 * by reference: clicks change its days' and entries' Selected flags, and the scroll buttons change
 * its per-day scrolling, so the caller sees every change after the form closes. FormShow sizes the
 * grid first, because the scroll buttons and today's frame are placed from cell bounds that only
 * exist once the rows and columns are set.
 */
#include "casewindow/calendar/CalEmpF.h"

#include "core/MessageBoxes.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

constexpr int kWeeks = 6;
// Within a week, LineOfRow gives -1 to the number row, 0 to 3 to the entry rows and 4 to the
// separator, so kSeparatorLine must equal that last value.
constexpr int kRowsPerWeek = 6;  // the day's number, four entry rows, the separator
constexpr int kSeparatorLine = kMonthDayRows;
constexpr int kColumnWidth = 112;
constexpr int kTitleHeight = 20;
constexpr int kDayHeight = 16;
constexpr int kEntryHeight = 12;
constexpr int kScrollButtonWidth = 15;
constexpr int kMargin = 8;
const char* const kDayTitles[] = {"       Sunday", "       Monday", "      Tuesday", "    Wednesday",
                                  "     Thursday", "       Friday", "     Saturday"};
// Prefixes of the per-day scroll buttons' names. BitBtn1Click parses the day from the text after
// them, so both prefixes must stay the same length.
const AnsiString kUpButton = "BitbtnU";
const AnsiString kDownButton = "BitbtnD";

// The frame around today lies over the grid but leaves the mouse to it.
class FrameShape : public ShapeControl {
 public:
  using ShapeControl::ShapeControl;
  bool HitTest(TPoint) const override { return false; }
};

// A small navy triangle pointing up or down.
void drawArrow(BitmapImage& Glyph, bool Up) {
  Glyph.SetSize(9, 7);
  Canvas& canvas = Glyph.canvas();
  canvas.Brush = {clOlive, BrushStyle::solid};
  canvas.fillRect({0, 0, 9, 7});
  // Four rows that narrow by one pixel on each side, from x 1..7 down to x 4. Up puts the widest
  // row at y 5, so its tip is at y 2.
  for (int step = 0; step < 4; ++step) {
    const int y = Up ? 5 - step : 1 + step;
    for (int x = 1 + step; x <= 7 - step; ++x) canvas.setPixel(x, y, clNavy);
  }
}

}  // namespace

TCalEmpF::TCalEmpF(TComponent* AOwner, CalendarMonth& Month, const AnsiString& AttorneyName)
    : TForm(AOwner), month_(Month) {
  SetName("CalEmpF");
  SetCaption("Calendar for " + AttorneyName + AnsiString(10, ' ') + CalendarMonthName(Month.Month) + ", " +
             IntToStr(Month.Year));
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Grid = PlaceControl<OwnerDrawGrid>(this, this, kMargin, kMargin, 400, 300);
  Grid->SetName("Grid");
  // Both frames sit on the grid with no size and stay hidden until frameToday finds today's cell.
  Shape1 = PlaceControl<FrameShape>(this, Grid, 0, 0, 0, 0);
  Shape1->SetName("Shape1");
  Shape2 = PlaceControl<FrameShape>(this, Grid, 0, 0, 0, 0);
  Shape2->SetName("Shape2");
  for (ShapeControl* shape : {Shape1, Shape2}) {
    shape->SetBrush({clWhite, BrushStyle::clear});
    shape->SetVisible(false);
  }
  Shape1->SetPen({clRed, 2, PenStyle::solid});
  Shape2->SetPen({clMaroon, 1, PenStyle::solid});
  Label1 = PlaceControl<TextLabel>(this, this, kMargin, 0, 300, 15);
  Label2 = PlaceControl<TextLabel>(this, this, kMargin, 0, 300, 15);
  Label3 = PlaceControl<TextLabel>(this, this, kMargin, 0, 300, 30);
  Label3->SetWordWrap(true);
  BitBtn4 = PlaceControl<GlyphButton>(this, this, 0, 0, 110, 27);
  BitBtn4->SetName("BitBtn4");
  BitBtn4->SetCaption("Previous month");
  BitBtn3 = PlaceControl<GlyphButton>(this, this, 0, 0, 110, 27);
  BitBtn3->SetName("BitBtn3");
  BitBtn3->SetCaption("Next month");
  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 0, 0, 88, 27);
  SaveBitBtn->SetName("SaveBitBtn");
  SaveBitBtn->SetCaption("&OK");
  SaveBitBtn->SetDefault(true);
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 0, 0, 88, 27);
  ExitBitBtn->SetName("ExitBitBtn");
  ExitBitBtn->SetCaption("&Cancel");
  ExitBitBtn->SetCancel(true);
  // The form's timer has nothing to do; it stays off.
  Timer1 = new IntervalTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  Grid->OnClick = [this](TObject* Sender) { GridClick(Sender); };
  Grid->OnDblClick = [this](TObject* Sender) { GridDblClick(Sender); };
  Grid->OnDrawCell = [this](TObject* Sender, Canvas& C, int Col, int Row, TRect Rect, GridCellStates State) {
    GridDrawCell(Sender, C, Col, Row, Rect, State);
  };
  Grid->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { GridMouseMove(Sender, Shift, X, Y); };
  // Records the pressed cell for GridClick and GridDblClick, which act only on chosenCol_ and
  // chosenRow_; the can-select answer is dropped.
  Grid->OnMouseDown = [this](TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    if (const auto cell = Grid->cellAtPoint({X, Y})) {
      bool canSelect = true;
      GridSelectCell(Sender, cell->column, cell->row, canSelect);
    }
  };
  Grid->OnScrollOriginChanged = [this](TObject* Sender) { GridTopLeftChanged(Sender); };
  BitBtn3->OnClick = [this](TObject* Sender) { BitBtn3Click(Sender); };
  BitBtn4->OnClick = [this](TObject* Sender) { BitBtn4Click(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  ExitBitBtn->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

// Row 8, column 3 lies in the second week: (8 - 1) / 6 * 7 + 3 gives cell 10. The title row gives
// -1.
int TCalEmpF::DayOfCell(int ACol, int ARow) { return ARow < 1 ? -1 : (ARow - 1) / kRowsPerWeek * 7 + ACol; }

int TCalEmpF::LineOfRow(int ARow) { return ARow < 1 ? -1 : (ARow - 1) % kRowsPerWeek - 1; }

void TCalEmpF::FormShow(TObject* Sender) {
  buildGrid();
  for (int day = 0; day < kMonthCells; ++day)
    if (static_cast<int>(month_.Cells[day].Entries.size()) > kMonthDayRows) placeDayButtons(day);
  frameToday();
}

void TCalEmpF::buildGrid() {
  Grid->setScrollBars(scrollBarsNone);
  GridOptions options = Grid->Options();
  options.Exclude(gridRowSelect);
  options.Exclude(gridEditing);
  options.Exclude(gridColumnSizing);
  options.Exclude(gridColumnMoving);
  Grid->SetOptions(options);
  Grid->setColumnCount(7);
  Grid->setRowCount(1 + kWeeks * kRowsPerWeek);
  Grid->setFixedRowCount(1);
  Grid->SetFixedCols(0);
  int width = 0, height = 0;
  for (int col = 0; col < 7; ++col) {
    Grid->setColumnWidth(col, kColumnWidth);
    width += kColumnWidth + Grid->lineWidth();
  }
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const int line = LineOfRow(row);
    const int size = row == 0 ? kTitleHeight : line == -1 ? kDayHeight : line == kSeparatorLine ? 1 : kEntryHeight;
    Grid->setRowHeight(row, size);
    height += size + Grid->lineWidth();
  }
  // The grid shows every cell: the form takes the grid's size.
  Grid->SetBounds(kMargin, kMargin, width + Grid->Width() - Grid->ClientWidth(),
                  height + Grid->Height() - Grid->ClientHeight());
  Grid->SetCol(0);
  Grid->SetRow(1);
  // Labels stack below the grid. The month buttons then sit at the left, and Exit and then Save
  // fill in from the right edge, so OK lands to the left of Cancel.
  int top = Grid->Top() + Grid->Height() + 6;
  for (TextLabel* label : {Label1, Label2, Label3}) {
    label->SetBounds(kMargin, top, Grid->Width(), label->Height());
    top += label->Height() + 2;
  }
  top += 6;
  int left = kMargin;
  for (GlyphButton* button : {BitBtn4, BitBtn3}) {
    button->SetBounds(left, top, button->Width(), button->Height());
    left += button->Width() + 6;
  }
  int right = Grid->Left() + Grid->Width();
  for (GlyphButton* button : {ExitBitBtn, SaveBitBtn}) {
    right -= button->Width();
    button->SetBounds(right, top, button->Width(), button->Height());
    right -= 6;
  }
  SetClientWidth(Grid->Width() + 2 * kMargin);
  SetClientHeight(top + SaveBitBtn->Height() + kMargin);
}

void TCalEmpF::placeDayButtons(int Day) {
  const TRect cell = Grid->cellBounds(Day % 7, 1 + Day / 7 * kRowsPerWeek);
  for (bool up : {true, false}) {
    const AnsiString name = (up ? kUpButton : kDownButton) + IntToStr(Day);
    // FormShow runs on every showing; an existing button with that name is kept rather than placed
    // a second time.
    if (FindComponent(name)) continue;
    // The up button sits two button widths in from the cell's right edge and the down button one
    // width, both on the day's number row.
    auto* button = PlaceControl<GlyphButton>(this, Grid, cell.Right - (up ? 2 : 1) * kScrollButtonWidth, cell.Top,
                                             kScrollButtonWidth, cell.Height());
    button->SetName(name);
    button->SetCaption("");
    button->SetTabStop(false);
    BitmapImage arrow;
    drawArrow(arrow, up);
    button->SetGlyph(arrow);
    button->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  }
}

void TCalEmpF::frameToday() {
  for (int day = 0; day < kMonthCells; ++day) {
    if (!month_.Cells[day].Today) continue;
    const int firstRow = 1 + day / 7 * kRowsPerWeek;
    const TRect top = Grid->cellBounds(day % 7, firstRow);
    // The frame's bottom is the row kMonthDayRows below the number row; GridDrawCell paints
    // today's separator red just beneath it.
    const TRect bottom = Grid->cellBounds(day % 7, firstRow + kMonthDayRows);
    // Around the day's cells, inside the grid where the day lies at its edge.
    Shape1->SetBoundsRect(intersectionOf(Bounds(top.Left - 1, top.Top - 1, top.Width() + 2, bottom.Bottom - top.Top + 2),
                                         Grid->ClientRect()));
    Shape2->SetBounds(top.Left + 1, top.Top + 1, top.Width() - 2, bottom.Bottom - top.Top - 2);
    Shape1->SetVisible(true);
    Shape2->SetVisible(true);
  }
}

void TCalEmpF::GridDrawCell(TObject* Sender, Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState) {
  ACanvas.SetFont(Grid->Font());
  ACanvas.Brush.Style = BrushStyle::solid;
  // Row 0 holds only the day names, so the day lookup below, which would give -1 for it, is never
  // reached for that row.
  if (ARow == 0) {
    ACanvas.Brush.Color = clBtnFace;
    ACanvas.Font()->SetColor(clBlack);
    ACanvas.fillRect(ARect);
    ACanvas.drawTextClipped(ARect, ARect.Left + 2, ARect.Top + 3, kDayTitles[ACol]);
    return;
  }
  const int dayIndex = DayOfCell(ACol, ARow);
  const int line = LineOfRow(ARow);
  const MonthDay& day = month_.Cells[dayIndex];
  if (line == kSeparatorLine) {
    ACanvas.Brush.Color = day.Today ? clRed : ARow == Grid->rowCount() - 1 ? clMaroon : clGray;
    ACanvas.fillRect(ARect);
    return;
  }
  if (line == -1) {
    ACanvas.Font()->SetName("Courier New");
    ACanvas.Font()->SetStyle(TFontStyles{fsBold});
    const TColor colour = day.MonthFlag == 0 ? clNavy : clSilver;
    ACanvas.Font()->SetColor(colour);
    ACanvas.Brush.Color = day.AllSelected() ? clYellow : clWhite;
    ACanvas.drawTextClipped(ARect, ARect.Left + 12, ARect.Top + 1, Format("%2s", {IntToStr(day.Day)}));
    // The plus: a click on the number takes the whole day.
    const int middle = (ARect.Top + ARect.Bottom) / 2;
    ACanvas.Pen = {colour, 1, PenStyle::solid};
    ACanvas.moveTo(ARect.Left + 2, middle);
    ACanvas.drawLineTo(ARect.Left + 9, middle);
    ACanvas.moveTo(ARect.Left + 5, middle - 3);
    ACanvas.drawLineTo(ARect.Left + 5, middle + 4);
    return;
  }
  const MonthEntry* entry = day.EntryOnLine(line);
  ACanvas.Font()->SetName("Arial");
  ACanvas.Font()->SetSize(6);
  ACanvas.Font()->SetStyle(TFontStyles{fsBold});
  ACanvas.Brush.Color = entry && entry->Selected ? clYellow : clWhite;
  ACanvas.fillRect(ARect);
  if (!entry) return;
  const size_t index = static_cast<size_t>(day.FirstShown + line);
  ACanvas.Font()->SetColor(ItemColourOfDigit(index < day.Colours.size() ? day.Colours.substr(index, 1) : "0"));
  ACanvas.drawTextClipped(ARect, ARect.Left + 2, ARect.Top, entry->Text);
}

void TCalEmpF::GridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) {
  // A press on the titles is refused and leaves the previously chosen cell in place.
  CanSelect = ARow >= Grid->fixedRowCount();
  if (!CanSelect) return;
  chosenCol_ = ACol;
  chosenRow_ = ARow;
}

void TCalEmpF::GridClick(TObject* Sender) {
  MonthDay& day = month_.Cells[DayOfCell(chosenCol_, chosenRow_)];
  const int line = LineOfRow(chosenRow_);
  if (line == -1) {
    // A click on the number row selects the whole day unless every entry is already selected, in
    // which case it clears them all.
    day.Selected = !day.AllSelected();
    for (MonthEntry& entry : day.Entries) entry.Selected = day.Selected;
  } else if (MonthEntry* entry = day.EntryOnLine(line)) {
    // Toggles just this entry. A press on an entry row that holds no entry falls through and only
    // repaints.
    entry->Selected = !entry->Selected;
  }
  Grid->Invalidate();
}

void TCalEmpF::GridDblClick(TObject* Sender) {
  // Clears the whole month first, so whatever single clicks selected is dropped and only the
  // double-clicked cell is chosen.
  month_.ClearSelection();
  Grid->Invalidate();
  MonthDay& day = month_.Cells[DayOfCell(chosenCol_, chosenRow_)];
  const int line = LineOfRow(chosenRow_);
  if (line == -1) {
    if (day.Entries.empty()) {
      ShowInformationBox("Nothing to do!");
      return;
    }
    // Selecting a whole day keeps the form open; only a double click on an entry closes it with
    // Chosen.
    day.Selected = true;
    for (MonthEntry& entry : day.Entries) entry.Selected = true;
    return;
  }
  MonthEntry* entry = day.EntryOnLine(line);
  if (!entry) {
    ShowInformationBox("Not a valid item.");
    return;
  }
  entry->Selected = true;
  Result = Outcome::Chosen;
  SetModalResult(mrOk);
}

void TCalEmpF::GridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  std::array<AnsiString, 3> lines;
  // Away from an entry, whether over the titles or outside every cell, the three labels are
  // emptied.
  if (const auto cell = Grid->cellAtPoint({X, Y}); cell && cell->row > 0)
    if (const MonthEntry* entry = month_.Cells[DayOfCell(cell->column, cell->row)].EntryOnLine(LineOfRow(cell->row)))
      lines = SplitMonthHint(entry->Hint);
  Label1->SetCaption(lines[0]);
  Label2->SetCaption(lines[1]);
  Label3->SetCaption(lines[2]);
}

void TCalEmpF::GridTopLeftChanged(TObject* Sender) {
  // Every cell is already in view, so any scroll is undone, keeping column 0 and the first row
  // under the titles at the top left.
  if (Grid->firstScrollColumn() != 0 || Grid->firstScrollRow() != Grid->fixedRowCount())
    Grid->setScrollOrigin(0, Grid->fixedRowCount());
}

void TCalEmpF::BitBtn1Click(TObject* Sender) {
  const AnsiString name = static_cast<TComponent*>(Sender)->Name();
  // For example, "BitbtnD12" gives day 12 and a downward scroll of +1. A name whose day doesn't
  // parse, or a day outside the month, is ignored.
  const int day = StrToIntDef(name.substr(kUpButton.size()), -1);
  if (day < 0 || day >= kMonthCells) return;
  month_.Cells[day].Scroll(name.substr(0, kUpButton.size()) == kUpButton ? -1 : 1);
  Grid->Invalidate();
}

void TCalEmpF::BitBtn3Click(TObject* Sender) {
  Result = Outcome::NextMonth;
  SetModalResult(mrOk);
}

void TCalEmpF::BitBtn4Click(TObject* Sender) {
  Result = Outcome::PreviousMonth;
  SetModalResult(mrOk);
}

void TCalEmpF::SaveBitBtnClick(TObject* Sender) {
  // With nothing selected, OK does nothing and the form stays open without a message.
  if (month_.SelectedCount() < 1) return;
  Result = Outcome::Chosen;
  SetModalResult(mrOk);
}

void TCalEmpF::ExitBitBtnClick(TObject* Sender) {
  Result = Outcome::Cancelled;
  SetModalResult(mrCancel);
}

void TCalEmpF::Timer1Timer(TObject* Sender) {}
