/*
 * The constructor builds the memo, a hidden panel for two user buttons, and OK and Cancel; every
 * resize lays them out again. On the first show the form applies the placement stored by
 * SetPlacement, shows only the user buttons that have captions, runs the init handler and then
 * clears the memo's modified flag. The key handlers turn Ctrl+Enter or F2 into OK and Escape into
 * Cancel. The close query asks before a changed memo is closed without OK.
 */
#include "datagrid/dialogs/MemoDialogForm.h"

#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

TdcMemoDlg::TdcMemoDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("Dialog");
  SetPosition(poScreenCenter);
  // This size is only a default. FormShow replaces it with the stored placement unless the left is
  // negative and the top is not positive.
  SetBounds(Left(), Top(), 561, 395);
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});
  Font()->SetColor(clBlack);

  Memo = new TMemo(this);
  Memo->SetParent(this);
  Memo->SetScrollBars(ssVertical);
  Memo->SetWantTabs(true);
  Memo->SetTabOrder(0);
  Memo->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { MemoKeyDown(Sender, Key, Shift); };
  // The character of the key that ended the run (Ctrl+Enter's line break) never reaches the memo.
  Memo->OnKeyPress = [this](TObject*, char& Key) {
    if (ModalResult() != mrNone) Key = 0;
  };

  UserButtonPanel = new TPanel(this);
  UserButtonPanel->SetParent(this);
  UserButtonPanel->SetBevelOuter(bvNone);
  UserButtonPanel->SetVisible(false);
  // The user buttons start hidden at lefts 10 and 114; placeUserButtons shows and moves them
  // according to their captions.
  auto userButton = [this](int left) {
    auto* button = new TButton(this);
    button->SetParent(UserButtonPanel);
    button->SetBounds(left, 0, 89, 26);
    button->SetVisible(false);
    return button;
  };
  UserButton1 = userButton(10);
  UserButton2 = userButton(114);
  UserButton1->OnClick = [this](TObject* Sender) { UserButton1Click(Sender); };
  UserButton2->OnClick = [this](TObject* Sender) { UserButton2Click(Sender); };

  OKBtn = CreateDialogButton(this, dbkOK);
  OKBtn->SetTabOrder(1);
  OKBtn->SetVisible(true);
  OKBtn->OnClick = [this](TObject* Sender) { OKBtnClick(Sender); };
  CancelBtn = CreateDialogButton(this, dbkCancel);
  CancelBtn->SetTabOrder(2);
  CancelBtn->SetVisible(true);

  OnResize = [this](TObject* Sender) { ResizeControls(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  SetActiveControl(Memo);
}

void TdcMemoDlg::SetPlacement(int ALeft, int ATop, int AWidth, int AHeight) {
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  // A positive left or top drops poScreenCenter so the bounds FormShow sets are kept; with 0 and 0
  // the position stays poScreenCenter and FormShow sets only the size.
  if (left_ > 0 || top_ > 0) SetPosition(poDefault);
}

void TdcMemoDlg::FormShow(TObject*) {
  // Only the first show lays out the form and runs the init handler; any later OnShow returns
  // here.
  if (shown_) return;
  shown_ = true;
  SetKeyPreview(true);
  if (left_ > 0 || top_ > 0) SetBounds(left_, top_, width_, height_);
  else if (left_ == 0 && top_ == 0) SetBounds(Left(), Top(), width_, height_);
  placeUserButtons();
  Font()->SetStyle(dcIntlDefaults->DialogFontStyle);
  ResizeControls(this);
  if (OnInit) OnInit(this);
  // The flag is cleared after the init handler, so text put in by loading or by the handler does
  // not count as the user's change in FormCloseQuery.
  Memo->SetModified(false);
}

void TdcMemoDlg::placeUserButtons() {
  if (!hasUserButtons()) return;
  const bool first = !UserButton1->Caption().empty();
  const bool second = !UserButton2->Caption().empty();
  UserButton1->SetVisible(first);
  UserButton2->SetVisible(second);
  UserButton1->SetLeft(10);
  // Example with the 89-wide buttons: two captions put the second button at 10 + 89 + 15 = 114 and
  // make the panel 114 + 89 + 10 = 213 wide. A second caption alone puts that button at 15 and
  // makes the panel 114 wide.
  UserButton2->SetLeft(first ? UserButton1->Left() + UserButton1->Width() + 15 : 15);
  const TButton* last = second ? UserButton2 : UserButton1;
  UserButtonPanel->SetWidth(last->Left() + last->Width() + 10);
  UserButtonPanel->SetVisible(true);
}

void TdcMemoDlg::ResizeControls(TObject*) {
  const ScreenFacts metrics = Screen->metrics();
  // The memo fills the form less 20 across. Downward it loses twice the dialog frame, the caption
  // and 53 for the button row.
  Memo->SetBounds(6, 6, Width() - 20, Height() - 2 * metrics.dialogFrameHeight - metrics.captionHeight - 53);
  const int top = Memo->Height() + 17;
  if (UserButtonPanel->Visible()) {
    // The panel lies right under the memo; its buttons line up with OK and Cancel.
    const int panelTop = Memo->Top() + Memo->Height();
    // Inside the panel the buttons' top is top - panelTop = (memo height + 17) - (6 + memo height)
    // = 11, because the memo's top is 6.
    UserButtonPanel->SetBounds(Memo->Left() - 1, panelTop, UserButtonPanel->Width(), top - panelTop + UserButton1->Height());
    UserButton1->SetTop(top - panelTop);
    UserButton2->SetTop(top - panelTop);
  }
  if (Memo->ReadOnly()) {
    CancelBtn->SetVisible(false);
    // A view-only memo shows OK alone. It goes to the right when user buttons take the left, and
    // is centred under the memo otherwise.
    const int left = hasUserButtons() ? Memo->Left() + Memo->Width() - OKBtn->Width() - 25
                                      : Memo->Left() + (Memo->Width() - OKBtn->Width()) / 2;
    OKBtn->SetBounds(left, top, OKBtn->Width(), OKBtn->Height());
    return;
  }
  // Both buttons are measured from the memo's right. With equal widths W, OK ends at memo width -
  // W - 40 and Cancel starts 20 after that.
  OKBtn->SetBounds(Memo->Width() - 2 * OKBtn->Width() - 40, top, OKBtn->Width(), OKBtn->Height());
  CancelBtn->SetBounds(Memo->Width() - CancelBtn->Width() - 20, top, CancelBtn->Width(), CancelBtn->Height());
}

void TdcMemoDlg::MemoKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if ((Key == VK_RETURN && Shift.Contains(ssCtrl)) || Key == VK_F2) {
    // The key is cleared so the memo does not act on it. The character that follows is dropped by
    // the OnKeyPress handler, because the modal result is set by then.
    Key = 0;
    OKBtnClick(this);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    // Cancelling goes through FormCloseQuery, which asks first if the memo was changed.
    SetModalResult(mrCancel);
  }
}

void TdcMemoDlg::KeyPress(char& Key) {
  // With KeyPreview on, the form sees the Escape character first and drops it; the cancel itself
  // comes from MemoKeyDown.
  if (Key == 27) Key = 0;
  TForm::KeyPress(Key);
}

void TdcMemoDlg::OKBtnClick(TObject*) { SetModalResult(mrOk); }

void TdcMemoDlg::FormCloseQuery(TObject*, bool& CanClose) {
  // OK, or an unchanged memo, closes without asking.
  if (ModalResult() == mrOk || !Memo->Modified()) return;
  CanClose = MessageDlg(dcIntlDefaults->UserMessages()->MemoChangesWarning, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
  // Yes closes the form as cancelled; No keeps it open with the text.
  if (CanClose) SetModalResult(mrCancel);
}

void TdcMemoDlg::UserButton1Click(TObject*) {
  if (OnUserButton1) OnUserButton1(this, Memo);
}

void TdcMemoDlg::UserButton2Click(TObject*) {
  if (OnUserButton2) OnUserButton2(this, Memo);
}
