// The window's own handling of the mouse: the wheel never scrolls it, and the status bar tells
// what each of its panels shows.
#include "casewindow/CaseF.h"
#include "casewindow/matter/WorkstationName.h"
#include "core/Globals.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/StatusBar.h"

void TCaseF::bindScreenHints() {
  OnMouseWheel = [this](TObject* Sender, TShiftState Shift, int Delta, TPoint At, bool& Handled) {
    FormMouseWheel(Sender, Shift, Delta, At, Handled);
  };
  StatusBar1->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    StatusBar1MouseMove(Sender, Shift, X, Y);
  };
}

void TCaseF::FormMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }

void TCaseF::StatusBar1MouseMove(TObject*, TShiftState, int X, int Y) {
  AnsiString hint;
  switch (StatusBar1->PanelAt({X, Y})) {
    case -1:
    case 0: break;
    case 1: hint = ReadWorkstationName(WorkstationId); break;
    case 2: hint = "This is the active data directory"; break;
    default: hint = "This is the Quillon system date";
  }
  StatusBar1->SetHint(hint);
  // The application takes a control's hint as the mouse enters it; moving between panels does not
  // enter anew.
  Application->SetHint(hint);
}
