/*
 * Gives the data-aware edit a button at its right edge: a panel made a child of the edit holds a
 * speed button, and the combo paints that button as an ellipsis or a down arrow. LayoutButton
 * places the panel and narrows the text area on construction, on loading, and on changes of bounds
 * or border. The button, the keys Alt+Up/Down, Return and Escape, and a left click on text that
 * cannot be edited all go through the virtual IsDroppedDown, DropDown and CloseUp. The base
 * DropDown only runs OnCustomDlg, and dropped_ is set while it runs.
 */
#include "editors/DBCustomCombo.h"

#include <algorithm>

#include "datagrid/DrawingHelpers.h"
#include "datagrid/InputHelpers.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/kernel/VirtualKeys.h"

const EnumerationType kdcComboButtonStyleType{"TdcComboButtonStyle", {"cbsEllipsis", "cbsDownArrow"}};

// The system's vertical scroll bar width, but never narrower than 15: a width of 17 gives 17, a
// width of 12 gives 15.
int ComboButtonWidth() { return std::max(qn::ui::screenFacts().verticalScrollBarWidth, 15); }

void PlaceComboButton(TWinControl* Edit, TWinControl* Panel, TControl* Button) {
  const int width = ComboButtonWidth();
  const bool bordered = Edit->BorderStyle() != bsNone;
  // A child's place counts from the edit's outer corner: the panel ends where the edit's frame
  // begins (two pixels with new-style controls, which the program runs with), and the button
  // fills it, leaving no strip of the edit's face beside the arrow.
  const int frame = !bordered ? 0 : Edit->Ctl3D() ? 2 : 1;
  // With an edit 100 wide, a button width of 17 and a 3D border (frame 2), the panel starts at 81.
  // It is as tall as the edit's client area.
  Panel->SetBounds(Edit->Width() - width - frame, 0, width, Edit->ClientHeight());
  // Without a border, the button starts one pixel higher and is one pixel taller than the panel.
  if (bordered) Button->SetBounds(0, 0, width, Panel->Height());
  else Button->SetBounds(0, -1, width, Panel->Height() + 1);
}

TdcComboDlgButton::TdcComboDlgButton(TdcDBCustomCombo* Combo) : TSpeedButton(Combo), combo_(Combo) {}

void TdcComboDlgButton::Paint() {
  bool defaultDrawing = true;
  // DrawButton decides who paints: the combo's own version always clears defaultDrawing, so only
  // an override that leaves it set lets the speed button paint itself.
  combo_->DrawButton(canvas(), ClientRect(), defaultDrawing, combo_->ControlState(), State());
  if (defaultDrawing) TSpeedButton::Paint();
}

void TdcDBCustomCombo::PublishProperties(PropertyPublisher<TdcDBCustomCombo>& publish) {}

TdcDBCustomCombo::TdcDBCustomCombo(TComponent* AOwner)
    : TdcDBCustomEdit(AOwner), panel_(new TWinControl(this)), button_(new TdcComboDlgButton(this)) {
  panel_->SetParent(this);
  button_->SetParent(panel_);
  button_->OnClick = [this](TObject*) { ButtonClick(); };
  if (const BitmapImage* glyph = GetButtonGlyph()) button_->SetGlyph(*glyph);
  // The edit rectangle is set here only once a window exists; Loaded and the later size changes
  // lay the button out again.
  LayoutButton();
}

TdcDBCustomCombo::~TdcDBCustomCombo() = default;

void TdcDBCustomCombo::SetButtonStyle(TdcComboButtonStyle Value) {
  if (buttonStyle_ == Value) return;
  buttonStyle_ = Value;
  if (const BitmapImage* glyph = GetButtonGlyph()) button_->SetGlyph(*glyph);
  button_->Invalidate();
}

void TdcDBCustomCombo::DrawButton(Canvas& ACanvas, const TRect& Rect, bool& DefaultDrawing, TControlState State,
                                  TButtonState ButtonState) {
  // The speed button's own painting never runs for these two styles.
  DefaultDrawing = false;
  if (buttonStyle_ == cbsDownArrow) {
    DrawDropDownButton(ACanvas, Rect, ButtonState == bsDown, State, Enabled());
  } else {
    DrawEllipsisButton(ACanvas, Rect, 0, State);
  }
}

bool TdcDBCustomCombo::CaretAllowed() const { return true; }

void TdcDBCustomCombo::CloseUp(bool Accept) {
  // An accepted close marks the edit modified, so the link learns of the change.
  if (Accept) MarkModified();
}

void TdcDBCustomCombo::DropDown() {
  // Without a dialog, nothing happens and dropped_ stays false.
  if (!OnCustomDlg) return;
  dropped_ = true;
  Invalidate();
  // The guard's destructor runs when OnCustomDlg returns and also when it throws, so dropped_ is
  // cleared and the edit repainted in either case.
  struct Closing {
    TdcDBCustomCombo* combo;
    // Without a caret the edit paints its text itself: the repaint hides it.
    ~Closing() {
      combo->Invalidate();
      combo->dropped_ = false;
    }
  } closing{this};
  // A bound record is put into edit before the dialog runs.
  if (DataSource() && DataSource()->DataSet()) BeginFieldEdit();
  OnCustomDlg(this);
}

void TdcDBCustomCombo::ButtonClick() {
  // Clicking the button while dropped down closes it and accepts the choice.
  if (IsDroppedDown()) {
    CloseUp(true);
    return;
  }
  // The drop-down opens only if taking the focus succeeded.
  if (CanFocus() && !Focused()) SetFocus();
  if (Focused()) DropDown();
}

void TdcDBCustomCombo::ToggleDropDown() {
  if (IsDroppedDown()) CloseUp(true);
  else DropDown();
}

void TdcDBCustomCombo::SetShowButton(bool Value) {
  if (panel_->Visible() == Value) return;
  panel_->SetVisible(Value);
  // While loading, or before a window exists, the edit rectangle is left for the later layout.
  if (!ComponentState().Contains(csLoading) && hasWindow()) SetEditRect();
  Invalidate();
}

TRect TdcDBCustomCombo::ComboEditRect() {
  // A borderless edit keeps a 2-pixel margin at the top and left. The text stops 2 pixels short of
  // the panel, or of the client edge when the button is hidden.
  const int m = BorderStyle() == bsNone ? 2 : 0;
  const int right = GetShowButton() ? panel_->Left() - 2 : ClientWidth() - 2;
  return {m, m, right, ClientHeight() + 1};
}

void TdcDBCustomCombo::SetEditRect() { setEditRect(ComboEditRect()); }

void TdcDBCustomCombo::LayoutButton() {
  // Layout is skipped until both children exist.
  if (!panel_ || !button_) return;
  PlaceComboButton(this, panel_, button_);
  if (hasWindow()) SetEditRect();
}

void TdcDBCustomCombo::Loaded() {
  TdcDBCustomEdit::Loaded();
  if (Parent() || Owner()) LayoutButton();
}

void TdcDBCustomCombo::BoundsChanged() {
  TdcDBCustomEdit::BoundsChanged();
  LayoutButton();
}

void TdcDBCustomCombo::BorderChanged() {
  TdcDBCustomEdit::BorderChanged();
  LayoutButton();
}

void TdcDBCustomCombo::EnabledChanged() {
  TdcDBCustomEdit::EnabledChanged();
  button_->SetEnabled(Enabled());
}

void TdcDBCustomCombo::DoEnter() {
  TdcDBCustomEdit::DoEnter();
  Invalidate();
}

TWantedKeys TdcDBCustomCombo::WantedKeys() const {
  TWantedKeys keys = TdcDBCustomEdit::WantedKeys();
  // While dropped down, the edit also asks for Return and Escape, so KeyDown receives them to
  // close the list.
  if (const_cast<TdcDBCustomCombo*>(this)->IsDroppedDown()) keys = keys.Include(wkReturn).Include(wkEscape);
  return keys;
}

void TdcDBCustomCombo::KeyDown(WORD& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
  // Return accepts and Escape cancels; the key is consumed. With Alt held down, both keys pass on.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && IsDroppedDown() && !alt) {
    CloseUp(Key == VK_RETURN);
    Key = 0;
    return;
  }
  if ((Key == VK_UP || Key == VK_DOWN) && alt) {
    ToggleDropDown();
    Key = 0;
    return;
  }
  TdcDBCustomEdit::KeyDown(Key, Shift);
  // A text-editing key that is still set after the base handling is dropped when the caret is not
  // allowed. The base CaretAllowed always allows it, so only overrides drop keys here.
  if (Key != 0 && IsTextEditKey(Key) && !CaretAllowed()) Key = 0;
}

void TdcDBCustomCombo::KeyPress(char& Key) {
  if (Key == '\t' && !EditMask().empty()) {
    Key = 0;
    return;
  }
  TdcDBCustomEdit::KeyPress(Key);
}

void TdcDBCustomCombo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A left click on text that cannot be edited toggles the list. Inside a grid, the click takes no
  // focus first.
  if (Button == mbLeft && !TextEditable()) {
    if (!InsideGrid() && CanFocus() && !Focused()) SetFocus();
    ToggleDropDown();
  }
  TdcDBCustomEdit::MouseDown(Button, Shift, X, Y);
}

void TdcDBCustomCombo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TdcDBCustomEdit::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && !TextEditable()) ReleaseMouseCapture();
}
