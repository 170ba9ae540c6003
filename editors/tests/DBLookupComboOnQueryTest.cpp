// The lookup combo over the library's query on an SQL database made with qnsqlif: a query fed by
// a master's data source is put into edit before the drop-down locates its current value.
#include <ostream>

#include "datagrid/datasets/DcQuery.h"
#include "editors/tests/LookupComboFixture.h"
#include "framework/db/Field.h"
#include "recordmgr/tests/SqlLoginName.h"

namespace editorstest {
namespace {

// A query that takes its parameters from a master publishes that master as DataSource.
class MasterFedQuery : public TdcQuery {
  QN_PUBLISHED_CLASS(MasterFedQuery, TdcQuery)
 public:
  using TdcQuery::TdcQuery;
  TDataSource* master = nullptr;
};
void MasterFedQuery::PublishProperties(PropertyPublisher<MasterFedQuery>& publish) {
  publish.Object("DataSource", [](MasterFedQuery& q) { return q.master; },
                 [](MasterFedQuery& q, TDataSource* v) { q.master = v; });
}

struct QueryCase {
  const char* name;
  bool fedByMaster;
  const char* where;
  bool edited;
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class DBLookupComboOnQueryTest : public LookupComboTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(DBLookupComboOnQueryTest, AQueryFedByAMasterIsPutIntoEditBeforeTheDropDownLocatesItsValue) {
  const QueryCase& param = GetParam();
  MasterFedQuery query(nullptr);
  query.SetDatabaseName(sqldrivertest::makeLoginDatabase("LOOKUPQUERY"));
  query.SQL()->Add(AnsiString("SELECT A, B FROM LEDGER") + param.where);
  if (param.fedByMaster) query.master = &matterSource;
  query.Open();
  ASSERT_TRUE(query.CanModify());
  bool edited = false;
  query.BeforeEdit = [&](TDataSet*) { edited = true; };
  query.BeforeInsert = [&](TDataSet*) { edited = true; };

  auto* c = place<TdcDBLookupCombo>();
  c->SetLookupTable(&query);
  c->SetLookupField("A");
  ASSERT_TRUE(show());
  c->SetText("two");
  c->DropDown();

  EXPECT_TRUE(c->IsDroppedDown());
  EXPECT_EQ(edited, param.edited);
  EXPECT_EQ(query.State(), dsBrowse) << "locating ends the edit";
  if (!query.IsEmpty()) { EXPECT_EQ(query.FieldByName("A")->AsString(), "two") << "the value is located"; }
  c->CloseUp(false);
}

INSTANTIATE_TEST_SUITE_P(Queries, DBLookupComboOnQueryTest,
                         ::testing::Values(QueryCase{"FedByAMaster", true, "", true},
                                           QueryCase{"WithoutAMaster", false, "", false},
                                           QueryCase{"EmptyAndFedByAMaster", true, " WHERE B < 0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editorstest
