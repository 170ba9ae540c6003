/*
 * Handles one navigator button: its place among the navigator's buttons, its picture and hint
 * derived from its style, the dialog it uses, its generated name, and its enabled state. Placement
 * and numbering go through the buttons collection, which is reached through the navigator. State
 * is computed from the navigator's dataset and data link, after the button's own events fire.
 */
#include "datagrid/controls/NavButton.h"

#include "datagrid/dialogs/CustomDialog.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/Intl.h"
#include "datagrid/controls/NavButtonImages.h"
#include "datagrid/controls/NavDataLink.h"
#include "framework/base/ComponentError.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/db/DataSet.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/IntervalTimer.h"

using qn::datagrid::navButtonImages;
using qn::datagrid::navStyleName;

void TdcNavButton::PublishProperties(PropertyPublisher<TdcNavButton>& publish) {
  using Self = TdcNavButton;
  publish.Object("Dialog", &Self::Dialog, &Self::SetDialog);
  publish.Integer("Index", &Self::Index, &Self::SetIndex);
  publish.Boolean("LineBreak", &Self::LineBreak, &Self::SetLineBreak);
  publish.Enumeration("Style", kNavButtonStyleType, &Self::Style, &Self::SetStyle);
  publish.Event("OnAfterCreateDialog", &Self::OnAfterCreateDialog, &Self::OnAfterCreateDialog);
  publish.Event("OnRowChanged", &Self::OnRowChanged, &Self::OnRowChanged);
  publish.Event("OnUpdateState", &Self::OnUpdateState, &Self::OnUpdateState);
}

TdcNavButton::TdcNavButton(TComponent* AOwner) : TdcSpeedButton(AOwner) {}

TdcNavButton::~TdcNavButton() = default;

// The collection is asked first; otherwise the parent is used, which is nullptr while the button
// has no navigator.
TdcDBNavigator* TdcNavButton::navigatorIfAny() const {
  if (collection_) return collection_->Navigator();
  return dynamic_cast<TdcDBNavigator*>(Parent());
}

TdcNavButtons* TdcNavButton::GetButtons() const {
  if (TdcDBNavigator* navigator = navigatorIfAny()) return navigator->Buttons();
  // After showing the problem (when an Application exists), Abort raises a silent exception, so
  // this method never returns without buttons.
  if (Application) Application->ShowException(EInvalidOperation("Parent propety of TdcNavButton not defined"));
  Abort();
}

TdcDBNavigator* TdcNavButton::GetNavigator() const { return GetButtons()->Navigator(); }

void TdcNavButton::SetParent(TWinControl* Value) {
  // A null parent, which removes the button, is allowed.
  if (Value && !dynamic_cast<TdcDBNavigator*>(Value)) {
    MessageDlg("Parent of TdcNavButton must be TdcDBNavigator", mtError, {mbOK}, 0);
    Abort();
  }
  TdcSpeedButton::SetParent(Value);
}

int TdcNavButton::GetIndex() const {
  const TdcNavButtons* buttons = GetButtons();
  for (int i = 0; i < buttons->Count(); ++i)
    if (buttons->GetButton(i) == this) return i;
  // The search is linear over the collection.
  throw EInvalidOperation("Button parameter of RetrieveIndex not in Buttons list");
}

void TdcNavButton::SetIndex(int Value) {
  TdcDBNavigator* navigator = GetNavigator();
  // While the navigator is loading, its stored order stands and nothing is moved.
  if (Value == GetIndex() || navigator->ComponentState().Contains(csLoading)) return;
  navigator->MoveChild(this, Value);
  navigator->Buttons()->Relayout();
}

void TdcNavButton::SetLineBreak(bool Value) {
  if (Value == lineBreak_) return;
  lineBreak_ = Value;
  // While loading, the new value is only stored; the same happens without a navigator.
  if (isLoading()) return;
  if (TdcDBNavigator* navigator = navigatorIfAny()) navigator->Buttons()->Relayout();
}

void TdcNavButton::SetStyle(TdcNavButtonStyle Value) {
  style_ = Value;
  // Only a button showing the shared strip gets the new style's picture; a custom image index is
  // kept.
  if (GetImageIndex() == -1) SetDefaultGlyph();
  UpdateHint();
  UpdateState(ucRefresh);
}

void TdcNavButton::SetDialog(TdcCustomDialog* Value) {
  if (Value == dialog_) return;
  // The old dialog is deleted only when this button owns it.
  if (dialog_ && dialog_->Owner() == this) delete dialog_;
  dialog_ = Value;
  if (dialog_) {
    dialog_->FreeNotification(this);
    // The style follows the dialog's class name without its first three characters. For example,
    // "TdcFilterDialog" gives "nbsFilterDialog". An unknown name leaves the style as it was.
    const int style = kNavButtonStyleType.OrdinalOf("nbs" + dialog_->ClassName().substr(3));
    if (style >= 0) SetStyle(static_cast<TdcNavButtonStyle>(style));
  }
  UpdateState(ucRefresh);
}

void TdcNavButton::Notification(TComponent* AComponent, TOperation Operation) {
  TdcSpeedButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == dialog_) dialog_ = nullptr;
}

int TdcNavButton::GetImageIndex() const {
  // -1 means the images are the library's shared strip.
  if (Images() && Images() == navButtonImages()) return -1;
  return drawnImageIndex();
}

void TdcNavButton::SetImageIndex(int Value) {
  if (Value == -1) {
    SetDefaultGlyph();
    return;
  }
  TdcDBNavigator* navigator = navigatorIfAny();
  // Without a navigator, the images are cleared but the index is still stored.
  SetImages(navigator ? navigator->ImageList() : nullptr);
  storeImageIndex(Value);
}

void TdcNavButton::SetDefaultGlyph() {
  // Skipped while loading; Loaded then applies the picture.
  if (style_ == nbsCustom || isLoading()) return;
  // Each style owns two consecutive images of the strip. For example, style ordinal 3 uses images
  // 6 and 7.
  storeImageIndex(2 * style_);
  SetNumGlyphs(2);
  SetImages(navButtonImages());
}

void TdcNavButton::Loaded() {
  TdcSpeedButton::Loaded();
  // Reapplies the loaded image index: -1 gives the style's picture, and any other index uses the
  // navigator's ImageList.
  SetImageIndex(GetImageIndex());
}

AnsiString TdcNavButton::GetHint() const {
  // A Hint equal to the last generated text counts as generated, not as the button's own.
  if (!Hint().empty() && Hint() != generatedHint_) return Hint();
  if (style_ == nbsCustom || !dcIntlDefaults) return "";
  const AnsiString text =
      ReadStringProperty(dcIntlDefaults->Navigator()->Hints(), navStyleName(style_) + "Hint").value_or("");
  if (style_ != nbsPriorPage && style_ != nbsNextPage) return text;
  const TdcDBNavigator* navigator = navigatorIfAny();
  // The page styles put the navigator's MoveBy into the text, or 10 without a navigator.
  return Format(text, {navigator ? navigator->MoveBy() : 10});
}

void TdcNavButton::UpdateHint() {
  if (!Hint().empty() && Hint() != generatedHint_) return;
  generatedHint_ = GetHint();
  SetHint(generatedHint_);
}

bool TdcNavButton::FitsInNavigator() const {
  const TdcDBNavigator* navigator = GetNavigator();
  // Aborts like GetButtons when there is no navigator.
  return Left() + Width() <= navigator->Width() && Top() + Height() <= navigator->Height();
}

void TdcNavButton::GenerateName() {
  const TdcDBNavigator* navigator = navigatorIfAny();
  if (!navigator || !navigator->Owner() || navigator->Name().empty() || !Name().empty()) return;
  const AnsiString base = navigator->Name() + (style_ == nbsCustom ? AnsiString("Button") : navStyleName(style_));
  // Tries base, then base1, base2 and so on until SetName accepts the name. For example, a taken
  // "Nav1First" leads to "Nav1First1".
  for (int counter = 0;; ++counter) {
    try {
      SetName(counter == 0 ? base : base + std::to_string(counter));
      return;
    } catch (const EComponentError&) {
    }
  }
}

void TdcNavButton::UpdateState(TdcUpdateCause Cause) {
  TdcDBNavigator* navigator = navigatorIfAny();
  // The events fire first, even for custom buttons and without a navigator.
  if (OnUpdateState) OnUpdateState(navigator, this, Cause);
  if (Cause == ucRecordChanged && OnRowChanged) OnRowChanged(this);
  if (style_ == nbsCustom || !navigator) return;
  TDataSet* dataSet = navigator->GetDataSet(false);
  // A navigator without a dataset disables the button.
  if (!dataSet) {
    SetEnabled(false);
    return;
  }
  const TdcNavDataLink& link = navigator->dataLink();
  const bool active = link.Active();
  bool enabled = false;
  switch (style_) {
    case nbsFirst:
    case nbsPrior:
    case nbsPriorPage:
      enabled = active && !dataSet->Bof();
      break;
    case nbsNext:
    case nbsLast:
    case nbsNextPage:
      enabled = active && !dataSet->Eof();
      break;
    case nbsInsert:
    case nbsDelete:
    case nbsRefresh:
      enabled = active && dataSet->CanModify();
      break;
    case nbsEdit:
      enabled = active && dataSet->CanModify() && !link.Editing();
      break;
    case nbsPost:
    case nbsCancel:
      enabled = active && dataSet->CanModify() && link.Editing();
      break;
    case nbsSaveBookmark:
      enabled = active;
      break;
    case nbsRestoreBookmark:
      // A change of editing state leaves this button's state as it was.
      if (Cause == ucEditingChanged) return;
      enabled = active && navigator->FindBookmark(dataSet);
      break;
    case nbsFilterDialog:
    case nbsRecordViewDialog:
    case nbsLocateDialog:
    case nbsSearchDialog:
      // A dialog button is enabled while it has no dialog yet, or while its dialog has a primary
      // dataset.
      enabled = active && (!dialog_ || dialog_->GetPrimaryDataSet());
      break;
    case nbsCustom:
      return;
  }
  // A disabled navigator keeps every button disabled, whatever the dataset allows.
  SetEnabled(enabled && navigator->Enabled());
}
