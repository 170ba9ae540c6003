#pragma once
// TCalEmpF: one attorney's month as a calendar, six weeks from a Sunday. Each day shows its number
// and four of its items; a day with more gets a pair of buttons that scroll them. Items are chosen
// by clicks (a click on a day's number chooses or lets go of the whole day), the mouse over an item
// shows all of its texts below the grid, and the month can be changed. The month's day records are
// the caller's: the form marks the choices in them.
#include "casewindow/calendar/CalendarMonth.h"
#include "framework/ui/grid/CustomGrid.h"
#include "framework/ui/kernel/Form.h"

class Canvas;
class GlyphButton;
class IntervalTimer;
class OwnerDrawGrid;
class ShapeControl;
class TextLabel;

class TCalEmpF : public TForm {
  QN_CLASS(TCalEmpF, TForm)
 public:
  TCalEmpF(TComponent* AOwner, CalendarMonth& Month, const AnsiString& AttorneyName);

  OwnerDrawGrid* Grid;
  // The frame around today's day.
  ShapeControl* Shape1;
  ShapeControl* Shape2;
  // The hint of the item under the mouse, in its three parts.
  TextLabel* Label1;
  TextLabel* Label2;
  TextLabel* Label3;
  GlyphButton* BitBtn4;  // "Previous month"
  GlyphButton* BitBtn3;  // "Next month"
  GlyphButton* SaveBitBtn;
  GlyphButton* ExitBitBtn;
  IntervalTimer* Timer1;

  enum class Outcome { Cancelled, Chosen, NextMonth, PreviousMonth };
  Outcome Result = Outcome::Cancelled;
  const CalendarMonth& Days() const { return month_; }

  // The day record (0-41) a grid cell belongs to, -1 for the title row; the line within the day:
  // -1 the day's number, 0-3 its entry rows, 4 the separator below it.
  static int DayOfCell(int ACol, int ARow);
  static int LineOfRow(int ARow);

  void FormShow(TObject* Sender);
  void GridClick(TObject* Sender);
  void GridDblClick(TObject* Sender);
  void GridDrawCell(TObject* Sender, Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState);
  void GridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void GridTopLeftChanged(TObject* Sender);
  // The scroll buttons "BitbtnU" and "BitbtnD" with the day's cell number.
  void BitBtn1Click(TObject* Sender);
  void BitBtn3Click(TObject* Sender);
  void BitBtn4Click(TObject* Sender);
  void SaveBitBtnClick(TObject* Sender);
  void ExitBitBtnClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);

 private:
  void buildGrid();
  void placeDayButtons(int Day);
  void frameToday();
  CalendarMonth& month_;
  // The cell the last press chose, as GridSelectCell let it.
  int chosenCol_ = 0;
  int chosenRow_ = 1;
};
