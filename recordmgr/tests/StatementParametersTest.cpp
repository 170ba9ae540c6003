// The parameters a statement names, as the filter dialog lists them for a query.
#include <gtest/gtest.h>

#include <vector>

#include "recordmgr/sql/StatementParameters.h"

namespace {

// Names are compared as a whole vector, so their order counts.
struct Case {
  const char* statement;
  std::vector<AnsiString> names;
};

TEST(StatementParametersTest, NamesAfterAColonOutsideQuotesInOrderOfFirstUse) {
  const Case cases[] = {
      {"SELECT * FROM LEDGER", {}},
      {"SELECT * FROM LEDGER WHERE A = :Client AND B > :low_2", {"Client", "low_2"}},
      {"WHERE A = :X OR B = :Y OR C = :X", {"X", "Y"}},
      {"WHERE A = ':NotOne' AND B = \"x:NorThis\" AND C = :Yes", {"Yes"}},
      {"WHERE T = '10::30' AND U = a::b AND V = :V", {"V"}},
      {"WHERE A = : B", {}},
      {"WHERE A=:First,:Second", {"First", "Second"}},
      {"WHERE A = 'unclosed :quote", {}},
  };
  // Across the cases: a repeated name is listed once, and names in single or double quotes or
  // after a doubled colon are skipped. A colon followed by a space names nothing, a comma ends a
  // name, and an unclosed quote hides the rest.
  for (const Case& c : cases) EXPECT_EQ(StatementParameterNames(c.statement), c.names) << c.statement;
}

}  // namespace
