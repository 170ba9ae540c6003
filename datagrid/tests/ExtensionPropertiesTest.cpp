/*
 * Checks the helpers that read and write a dataset's or control's extension properties by name. On
 * a dataset that lacks them, each reader answers a fixed default and each writer returns false; a
 * dataset that publishes them is read and written in place. Filtering is one bit of
 * OnFilterOptions, or the Filtered flag of a client dataset, which is recognised by class name
 * through its ancestors. DataSource and DataField writes need a windowed control whose properties
 * have the matching kinds. The two local classes give a dataset the client dataset's class name.
 */
#include <gtest/gtest.h>

#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/datasets/FieldControlTypes.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "framework/base/ClassRegistry.h"
#include "framework/db/MemoryDataSet.h"

namespace {

using datagridtest::DataAwareTestComponent;
using datagridtest::DataAwareTestControl;
using datagridtest::ExtendedTestDataSet;
using datagridtest::MistypedTestControl;

// A memory dataset has none of the extension properties: every reader answers its default.
TEST(ExtensionProperties, EveryReaderOnADataSetWithoutThemAnswersItsDefault) {
  // A plain memory dataset publishes none of the properties, so every getter below falls back to
  // its default and every setter reports false.
  MemoryDataSet ds(nullptr);
  ds.FieldDefs().Add("Zip", ftString, 10);
  ds.Open();
  EXPECT_EQ(GetControlTypeList(&ds), nullptr);
  EXPECT_EQ(GetPictureMaskList(&ds), nullptr);
  EXPECT_EQ(GetLookupFieldList(&ds), nullptr);
  EXPECT_EQ(GetLookupLinkList(&ds), nullptr);
  EXPECT_FALSE(GetValidateWithMask(&ds));
  EXPECT_FALSE(GetOnInvalidValue(&ds));
  // Unlike the other flags, control info in the dataset defaults to true, here and for a null
  // object.
  EXPECT_TRUE(GetControlInfoInDataSet(&ds));
  EXPECT_FALSE(GetFilterOptionsEnabled(&ds));
  EXPECT_FALSE(SetFilterOptionsEnabled(&ds, true));
  EXPECT_EQ(GetDatabaseName(&ds), "");
  EXPECT_FALSE(SetDatabaseName(&ds, "QN"));
  EXPECT_EQ(GetSessionName(&ds), "");
  EXPECT_EQ(GetDataSourceOf(&ds), nullptr);
  EXPECT_EQ(GetDataFieldOf(&ds), "");
  EXPECT_EQ(GetMasterSource(&ds), nullptr);
  EXPECT_FALSE(GetParamCheck(&ds));
  EXPECT_FALSE(SetParamCheck(&ds, true));
  StringList sql;
  EXPECT_FALSE(SetSQL(&ds, &sql));
  EXPECT_FALSE(IsExtendedDataSet(&ds));
  EXPECT_EQ(GetFieldControlType(&ds, "Zip").Type, "");
  EXPECT_FALSE(SetFieldControlType(&ds, "Zip", "Combo", "x"));
  // A field with no list gets an empty mask with both flags true, the same as a field missing from
  // a list.
  const FieldPictureMask mask = GetFieldPictureMask(&ds, "Zip");
  EXPECT_EQ(mask.Mask, "");
  EXPECT_TRUE(mask.AutoFill);
  EXPECT_TRUE(mask.UseInGrid);
  // Called only to show it returns on a dataset that has no mask list.
  SetFieldPictureMask(&ds, "Zip", "#", true, true, true, true, true);
  EXPECT_EQ(GetLookupLinks(&ds, "Zip"), "");
  EXPECT_EQ(GetLookupSpec(ds.FieldByName("Zip")).TableName, "");
  EXPECT_NO_THROW(ValidatePictureMasks(&ds, {}));
  // Nor does a null object raise.
  EXPECT_EQ(GetControlTypeList(nullptr), nullptr);
  EXPECT_TRUE(GetControlInfoInDataSet(nullptr));
}

TEST(ExtensionProperties, ADataSetThatPublishesThemIsReadByName) {
  ExtendedTestDataSet ds(nullptr);
  ds.ControlType.Add("Kind;Combo;KindBox");
  ds.ValidateWithMask = true;
  int calls = 0;
  // Counting calls lets the check below show that the handler read back is the one assigned here.
  ds.OnInvalidValue = [&calls](TDataSet*, TField*) { ++calls; };
  ds.DatabaseName = "QN";
  ds.SessionName = "Btrieve";
  // The reader hands back the dataset's own list by address, so edits made through it change the
  // dataset.
  EXPECT_EQ(GetControlTypeList(&ds), &ds.ControlType);
  EXPECT_TRUE(GetValidateWithMask(&ds));
  GetOnInvalidValue(&ds)(&ds, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetDatabaseName(&ds), "QN");
  EXPECT_EQ(GetSessionName(&ds), "Btrieve");
  EXPECT_TRUE(SetDatabaseName(&ds, "QNWIN"));
  EXPECT_EQ(ds.DatabaseName, "QNWIN");
  EXPECT_TRUE(IsExtendedDataSet(&ds));
}

TEST(ExtensionProperties, FilteringIsTheFirstMemberOfTheFilterOptions) {
  ExtendedTestDataSet ds(nullptr);
  // OnFilterOptions is a bit set and filtering is bit 0. The value 2 has that bit clear; enabling
  // gives 3 and disabling gives 2 again, with the other bits untouched.
  ds.OnFilterOptions = 2;
  EXPECT_FALSE(GetFilterOptionsEnabled(&ds));
  EXPECT_TRUE(SetFilterOptionsEnabled(&ds, true));
  EXPECT_EQ(ds.OnFilterOptions, 3u);
  EXPECT_TRUE(GetFilterOptionsEnabled(&ds));
  EXPECT_TRUE(SetFilterOptionsEnabled(&ds, false));
  EXPECT_EQ(ds.OnFilterOptions, 2u);
}

TEST(ExtensionProperties, DataSourceAndDataFieldAreWrittenOnlyOnWindowedControlsThatHaveThemOfTheirKind) {
  TDataSource source(nullptr);
  DataAwareTestControl control(nullptr);
  // Accepted because the control is windowed and its DataSource takes a TDataSource.
  EXPECT_TRUE(SetDataSourceOf(&control, &source));
  EXPECT_EQ(control.DataSource, &source);
  EXPECT_EQ(GetDataSourceOf(&control), &source);
  EXPECT_TRUE(SetDataFieldOf(&control, "Zip"));
  EXPECT_EQ(GetDataFieldOf(&control), "Zip");
  // An object of another class than the property takes.
  MemoryDataSet notASource(nullptr);
  // Refused because a memory dataset is not of the class DataSource takes; the previous source
  // stays.
  EXPECT_FALSE(SetDataSourceOf(&control, &notASource));
  EXPECT_EQ(control.DataSource, &source);

  TWinControl plain(nullptr);
  EXPECT_FALSE(SetDataSourceOf(&plain, &source));
  EXPECT_FALSE(SetDataFieldOf(&plain, "Zip"));

  // This control has properties named DataSource and DataField but of other types, a string and an
  // int as the checks below show, so nothing is written or read.
  MistypedTestControl mistyped(nullptr);
  EXPECT_FALSE(SetDataSourceOf(&mistyped, &source));
  EXPECT_FALSE(SetDataFieldOf(&mistyped, "Zip"));
  EXPECT_EQ(mistyped.DataSource, "");
  EXPECT_EQ(mistyped.DataField, 0);
  EXPECT_EQ(GetDataSourceOf(&mistyped), nullptr);
  EXPECT_EQ(GetDataFieldOf(&mistyped), "");

  // Not a windowed control, so both writes are refused although its properties have the right
  // kinds.
  DataAwareTestComponent component(nullptr);
  EXPECT_FALSE(SetDataSourceOf(&component, &source));
  EXPECT_FALSE(SetDataFieldOf(&component, "Zip"));
  EXPECT_EQ(component.DataSource, nullptr);
  EXPECT_EQ(component.DataField, "");
}

TEST(ExtensionProperties, ClassNamesAreMatchedOnTheClassAndItsAncestorsWithoutCase) {
  // Lower case still matches, and the search walks the ancestors up to TDataSet.
  EXPECT_TRUE(ClassInheritsFromName(ExtendedTestDataSet::StaticClassInfo(), "memorydataset"));
  EXPECT_TRUE(ClassInheritsFromName(ExtendedTestDataSet::StaticClassInfo(), "TDataSet"));
  EXPECT_TRUE(ClassInheritsFromName(ExtendedTestDataSet::StaticClassInfo(), "ExtendedTestDataSet"));
  EXPECT_FALSE(ClassInheritsFromName(ExtendedTestDataSet::StaticClassInfo(), "TDataSource"));
  EXPECT_FALSE(ClassInheritsFromName(nullptr, "TObject"));
}

}  // namespace

namespace {

// The library's client dataset, as far as these helpers know it: by its class name.
class TdcClientDataSet : public MemoryDataSet {
  // QN_CLASS gives the class its name and parent for the by-name matching the helpers use.
  QN_CLASS(TdcClientDataSet, MemoryDataSet)
 public:
  using MemoryDataSet::MemoryDataSet;
};

class ClientDataSetDescendant : public TdcClientDataSet {
  QN_CLASS(ClientDataSetDescendant, TdcClientDataSet)
 public:
  using TdcClientDataSet::TdcClientDataSet;
};

TEST(ExtensionProperties, AClientDataSetIsExtendedAndFiltersByItsFilteredFlag) {
  ClientDataSetDescendant ds(nullptr);
  // Recognised as extended through its ancestor's class name; its filtering state comes from
  // Filtered, not from filter options.
  EXPECT_TRUE(IsExtendedDataSet(&ds));
  EXPECT_FALSE(GetFilterOptionsEnabled(&ds));
  ds.SetFiltered(true);
  EXPECT_TRUE(GetFilterOptionsEnabled(&ds));
}

TEST(ExtensionProperties, TheLibrarysDataSourceIsMadeByClassName) {
  TComponent form(nullptr);
  TdcDataSource placed(&form);
  TComponent* source = CreateComponentByClassName("TdcDataSource", &form);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->InheritsFrom("TDataSource"));
  MemoryDataSet ds(nullptr);
  // The created component takes a dataset through its DataSet property, written by name.
  EXPECT_TRUE(WriteObjectProperty(source, "DataSet", &ds));
}

}  // namespace
