/*
 * Registers TdcTbTable with the class registry, publishes its two extension lists, its mask flag
 * and its invalid-value event under the names the extension-property readers look up, and adds the
 * picture-mask check to the post. The setters copy the given lines into the table's own lists.
 */
#include "datagrid/datasets/DcTbTable.h"

#include "datagrid/pictures/FieldPictureMasks.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"

namespace {

UnitRegistration unit("datagrid/DcTbTable", {"recordmgr/Sessions"}, [] { RegisterClass<TdcTbTable>(); });

}  // namespace

// These names must match the ones ExtensionProperties reads ("ControlType", "PictureMasks",
// "ValidateWithMask", "OnInvalidValue"), or the library will see the table as having none of them.
void TdcTbTable::PublishProperties(PropertyPublisher<TdcTbTable>& publish) {
  publish.StringList("ControlType", &TdcTbTable::ControlType, &TdcTbTable::SetControlType);
  publish.StringList("PictureMasks", &TdcTbTable::PictureMasks, &TdcTbTable::SetPictureMasks);
  publish.Boolean("ValidateWithMask", &TdcTbTable::ValidateWithMask, &TdcTbTable::SetValidateWithMask);
  publish.Event("OnInvalidValue", &TdcTbTable::OnInvalidValue, &TdcTbTable::OnInvalidValue);
}

TdcTbTable::TdcTbTable(TComponent* owner) : TtbTable(owner) {}

// A null list is ignored and leaves the current lines as they were.
void TdcTbTable::SetControlType(TStrings* value) {
  if (value) controlType_.Assign(*value);
}

void TdcTbTable::SetPictureMasks(TStrings* value) {
  if (value) pictureMasks_.Assign(*value);
}

void TdcTbTable::DoBeforePost() {
  TtbTable::DoBeforePost();
  // The check runs after the inherited step, so it sees any field values the application's
  // BeforePost has changed.
  if (validateWithMask_) ValidatePictureMasks(this, OnInvalidValue);
}
