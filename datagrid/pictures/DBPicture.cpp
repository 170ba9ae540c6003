/*
 * Stores the picture settings of a masked edit, either as its own values or in the PictureMasks
 * line of the field that the owning data-aware edit is bound to. Each getter and setter first asks
 * boundDataSet whether the owner is bound. That check reads the owner's class name and its
 * published DataSource and DataField, so every call follows the owner's current binding. When the
 * owner is bound, reads come from the field's line and writes rewrite only the part of the line
 * that changed.
 */
#include "datagrid/pictures/DBPicture.h"

#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "framework/base/Component.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/ui/kernel/Dialogs.h"

void TdcDBPicture::PublishProperties(PropertyPublisher<TdcDBPicture>& publish) {
  publish.String("PictureMask", &TdcDBPicture::PictureMask, &TdcDBPicture::SetPictureMask);
  publish.Boolean("AutoFill", &TdcDBPicture::AutoFill, &TdcDBPicture::SetAutoFill);
  publish.Boolean("AllowInvalidExit", &TdcDBPicture::AllowInvalidExit, &TdcDBPicture::SetAllowInvalidExit);
}

TdcDBPicture::TdcDBPicture(TComponent* Owner) : owner_(Owner) {}

TObject* TdcDBPicture::boundDataSet() const {
  // The owner counts as bound only when its class inherits from TdcDBCustomEdit, its source has a
  // dataset, and its DataField is not empty.
  if (!owner_ || !ClassInheritsFromName(owner_->ClassInfo(), "TdcDBCustomEdit")) return nullptr;
  auto* source = dynamic_cast<TDataSource*>(GetDataSourceOf(owner_));
  if (!source || !source->DataSet() || GetDataFieldOf(owner_).empty()) return nullptr;
  return source->DataSet();
}

AnsiString TdcDBPicture::boundFieldName() const { return GetDataFieldOf(owner_); }

bool TdcDBPicture::PictureIsBound() const { return boundDataSet() != nullptr; }

AnsiString TdcDBPicture::PictureMask() const {
  if (const TObject* ds = boundDataSet()) return GetFieldPictureMask(ds, boundFieldName()).Mask;
  return pictureMask_;
}

void TdcDBPicture::SetPictureMask(const AnsiString& Value) {
  TObject* ds = boundDataSet();
  // A picture defined by the table's own file blocks the change entirely, including the object's
  // own copy.
  if (ds && !GetTableOwnPicture(ds, boundFieldName()).empty()) {
    MessageDlg(dbpicture_texts::kTableDefinesPicture, mtWarning, {mbOK}, 0);
    return;
  }
  pictureMask_ = Value;
  // The own copy is kept even when bound; the line is rewritten in its mask part only, and an
  // empty Value deletes the line.
  if (ds) {
    SetFieldPictureMask(ds, boundFieldName(), Value, false, false, true, false, false);
    NotifyDesignerModified(owner_);
  }
}

bool TdcDBPicture::AutoFill() const {
  if (const TObject* ds = boundDataSet()) {
    const FieldPictureMask line = GetFieldPictureMask(ds, boundFieldName());
    // The line's auto-fill is used only when the line has a mask; otherwise the object's own value
    // answers.
    if (!line.Mask.empty()) return line.AutoFill;
  }
  return autoFill_;
}

void TdcDBPicture::SetAutoFill(bool Value) {
  autoFill_ = Value;
  // Only the auto-fill part is written; a field whose line has no mask ends with no line, because
  // a line with an empty mask is deleted.
  if (TObject* ds = boundDataSet()) SetFieldPictureMask(ds, boundFieldName(), {}, false, true, false, false, Value);
}

// A bound picture always answers false, whatever was set earlier.
bool TdcDBPicture::AllowInvalidExit() const { return !PictureIsBound() && allowInvalidExit_; }

void TdcDBPicture::SetAllowInvalidExit(bool Value) {
  if (!PictureIsBound()) allowInvalidExit_ = Value;
}

void TdcDBPicture::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TdcDBPicture*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  // Copying goes through the setters, so a bound target rewrites its field's line and may show the
  // table warning.
  SetPictureMask(other->PictureMask());
  SetAutoFill(other->AutoFill());
}
