/*
 * Tests helpers that read a dataset's lookup lines. Each LookupFields line is split on ';' into
 * field, database, table, lookup field and index, and is paired with the LookupLinks line at the
 * same index. The fixture sets up three lookup lines: a full one, a short "Broken" one that names
 * no field of the dataset, and one in a different database. The tests check that removing a line
 * also removes its partner lines in the other lists, position by position.
 */
#include <gtest/gtest.h>

#include "datagrid/datasets/LookupFieldLists.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "framework/db/Field.h"

namespace {

using datagridtest::ExtendedTestDataSet;

class LookupFieldListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("Client", ftString, 7);
    ds.FieldDefs().Add("ClientName", ftString, 30);
    ds.FieldDefs().Add("Attorney", ftString, 30);
    ds.DatabaseName = "QN";
    // "Broken" has only two parts and names no field of the dataset. Attorney's database QNWIN
    // differs from the dataset's "QN".
    ds.LookupFields.SetText(
        "ClientName;QN;YClient.qf;Name;;Client;N\r\n"
        "Broken;QN\r\n"
        "Attorney;QNWIN;YEmpl;EmplName;ByInitials\r\n");
    // "X;Y" sits at the index of the Broken line, so it is paired with it.
    ds.LookupLinks.SetText("Client;Client\r\nX;Y\r\nAtty;Initials\r\n");
    ds.Open();
  }

  ExtendedTestDataSet ds{nullptr};
};

TEST_F(LookupFieldListsTest, LinksAndLookupFieldComeFromTheLineOfTheSameIndex) {
  EXPECT_EQ(GetLookupLinks(&ds, "ClientName"), "Client;Client");
  EXPECT_EQ(GetLookupLinks(&ds, "Attorney"), "Atty;Initials");
  // The field name is matched with case: "attorney" finds nothing.
  EXPECT_EQ(GetLookupLinks(&ds, "attorney"), "");
  // It gets no links even though the LookupLinks line at its index, "X;Y", exists.
  EXPECT_EQ(GetLookupLinks(&ds, "Broken"), "");
  EXPECT_EQ(GetLookupFieldName(&ds, "Attorney"), "EmplName");
  EXPECT_EQ(GetLookupFieldName(&ds, "Client"), "");
  // Without a LookupLinks line at that index the links are empty.
  ds.LookupLinks.Delete(2);
  EXPECT_EQ(GetLookupLinks(&ds, "Attorney"), "");
}

TEST_F(LookupFieldListsTest, TheSpecOfAFieldWithoutALineIsItsDataSetsDatabase) {
  const LookupSpec client = GetLookupSpec(ds.FieldByName("ClientName"));
  EXPECT_EQ(client.DatabaseName, "QN");
  // The ".qf" of the line's table part is dropped.
  EXPECT_EQ(client.TableName, "YClient");
  EXPECT_EQ(client.Links, "Client;Client");
  EXPECT_EQ(client.LookupField, "Name");
  const LookupSpec attorney = GetLookupSpec(ds.FieldByName("Attorney"));
  EXPECT_EQ(attorney.DatabaseName, "QNWIN");
  EXPECT_EQ(attorney.TableName, "YEmpl");
  // With no line only the database is filled, taken from ds.DatabaseName.
  const LookupSpec none = GetLookupSpec(ds.FieldByName("Client"));
  EXPECT_EQ(none.DatabaseName, "QN");
  EXPECT_EQ(none.TableName, "");
  EXPECT_EQ(none.Links, "");
}

TEST_F(LookupFieldListsTest, EntriesOfMissingFieldsGoWithTheirLinks) {
  // "client" differs from the field Client only in case and survives; "Gone" names no field.
  ds.ControlType.SetText("client;Combo;ClientBox\r\nGone;CheckBox;Y;N\r\nAttorney;CustomEdit;Atty\r\n");
  // The Broken line goes, and "X;Y" goes with it because it is at the same index; the ControlType
  // line for Gone is also removed.
  RemoveEntriesOfMissingFields(&ds, &ds.LookupFields, &ds.LookupLinks, &ds.ControlType);
  ASSERT_EQ(ds.LookupFields.Count(), 2);
  EXPECT_EQ(ds.LookupFields[1], "Attorney;QNWIN;YEmpl;EmplName;ByInitials");
  ASSERT_EQ(ds.LookupLinks.Count(), 2);
  EXPECT_EQ(ds.LookupLinks[1], "Atty;Initials");
  ASSERT_EQ(ds.ControlType.Count(), 2);
  EXPECT_EQ(ds.ControlType[0], "client;Combo;ClientBox");
  EXPECT_EQ(ds.ControlType[1], "Attorney;CustomEdit;Atty");
  // A shorter LookupLinks list loses only what it has.
  ds.LookupFields.Add("Gone;QN;T;F;I");
  // The new Gone line is at index 2, where LookupLinks has nothing, so only LookupFields shrinks;
  // a null ControlType list is passed and skipped.
  RemoveEntriesOfMissingFields(&ds, &ds.LookupFields, &ds.LookupLinks, nullptr);
  EXPECT_EQ(ds.LookupFields.Count(), 2);
  EXPECT_EQ(ds.LookupLinks.Count(), 2);
}

}  // namespace
