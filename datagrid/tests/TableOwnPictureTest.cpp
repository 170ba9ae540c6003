// A picture the table's own file defines for a field: it wins over the field's PictureMasks line
// when the table's mask is asked for, it replaces every mask written for the field, and a bound
// masked edit refuses to set another one.
#include <gtest/gtest.h>

#include "datagrid/pictures/DBPicture.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/pictures/FieldPictureMasks.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "framework/db/DataSource.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace datagridtest {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// A table whose file defines a picture for its Zip field.
class TableWithOwnPictures : public TdcTable {
 public:
  using TdcTable::TdcTable;
  int reads = 0;

 protected:
  void ReadOwnPictures(TStrings& Lines) override {
    ++reads;
    Lines.Add("Zip\t#####");
  }
};

// Stands for the data-aware custom edit, known to the picture by class name only.
class TdcDBCustomEdit : public DataAwareTestControl {
  QN_CLASS(TdcDBCustomEdit, DataAwareTestControl)
 public:
  using DataAwareTestControl::DataAwareTestControl;
};

TEST(TableOwnPictureTest, TheTablesPictureIsFoundByTheExactFieldNameAndReadOnce) {
  TableWithOwnPictures table(nullptr);
  EXPECT_EQ(GetTableOwnPicture(&table, "Zip"), "#####");
  EXPECT_EQ(GetTableOwnPicture(&table, "ZIP"), "") << "exact name";
  EXPECT_EQ(GetTableOwnPicture(&table, "City"), "");
  EXPECT_EQ(table.reads, 1);

  ExtendedTestDataSet other(nullptr);
  other.PictureMasks.Add("Zip\t###\tT\tT");
  EXPECT_EQ(GetTableOwnPicture(&other, "Zip"), "") << "only the library's table has a file of its own";
  TdcTable plain(nullptr);
  EXPECT_EQ(GetTableOwnPicture(&plain, "Zip"), "") << "the record files keep no pictures";
}

TEST(TableOwnPictureTest, UsingTheTableMaskTheTablesPictureWinsAndRewritesTheLine) {
  TableWithOwnPictures table(nullptr);
  TStrings& masks = table.Extension().PictureMasks;
  masks.Add("Zip\t###\tF\tT");
  EXPECT_EQ(GetFieldPictureMask(&table, "Zip").Mask, "###") << "the list alone";
  const FieldPictureMask withTable = GetFieldPictureMask(&table, "Zip", true);
  EXPECT_EQ(withTable.Mask, "#####");
  EXPECT_FALSE(withTable.AutoFill);
  EXPECT_EQ(AnsiString(masks.Strings(0)), "Zip\t#####\tF\tT") << "flags kept, mask from the table";

  masks.Clear();
  EXPECT_EQ(GetFieldPictureMask(&table, "Zip", true).Mask, "#####");
  EXPECT_EQ(masks.Count(), 0) << "no line of its own: none is written";

  SetFieldPictureMask(&table, "Zip", "##", false, false, true, false, false);
  EXPECT_EQ(AnsiString(masks.Strings(0)), "Zip\t#####\tT\tT") << "a written mask gives way to the table's";
}

TEST(TableOwnPictureTest, ABoundEditRefusesAMaskOverTheTablesPicture) {
  qn::ui::testing::qtApplication();
  TableWithOwnPictures table(nullptr);
  table.Extension().PictureMasks.Add("City\t&&&\tT\tT");
  TDataSource source(nullptr);
  source.SetDataSet(&table);
  TdcDBCustomEdit edit(nullptr);
  edit.DataSource = &source;
  edit.DataField = "Zip";
  TdcDBPicture picture(&edit);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "Picture mask already defined in Paradox table. ");
    picture.SetPictureMask("##");
  }
  EXPECT_EQ(table.Extension().PictureMasks.Count(), 1) << "nothing changes";
  EXPECT_EQ(picture.PictureMask(), "");

  edit.DataField = "City";  // the table defines nothing for it: no warning
  picture.SetPictureMask("&&");
  EXPECT_EQ(AnsiString(table.Extension().PictureMasks.Strings(0)), "City\t&&\tT\tT");
}

TEST(TdcTableKindTest, IndexedAndQueryTablesAreTheLibrarysTablesOnly) {
  TdcTable table(nullptr);
  EXPECT_FALSE(TdcTableHasQuery(&table));
  StringList lines;
  lines.Add("query SELECT A FROM LEDGER");
  table.SetQuery(&lines);
  EXPECT_TRUE(TdcTableHasQuery(&table));
  EXPECT_FALSE(IsIndexedTdcTable(&table)) << "closed, no index fields";

  ExtendedTestDataSet other(nullptr);
  EXPECT_FALSE(TdcTableHasQuery(&other));
  EXPECT_FALSE(IsIndexedTdcTable(&other));
  EXPECT_FALSE(TdcTableHasQuery(nullptr));
}

}  // namespace
}  // namespace datagridtest
