// A key search that reads its neighbours along, in a key path with duplicates: runs of one value
// before the sought one, the sought value repeated, few records before it or none, a value past
// the end. Walking from the found record back to the start and forward to the end must answer
// what the same walks answer with reading ahead switched off.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/recmgr/tests/ReadAnswer.h"
#include "platform/recmgr/tests/RecmgrFixture.h"

namespace qn::recmgr::testing {
namespace {

constexpr uint16_t getEqual = 5, getNext = 6, getPrevious = 7;
constexpr int8_t nameKeyNumber = 1;
constexpr int mostSteps = 80;  // more than any file below holds

struct DuplicatesCase {
  const char* name;
  std::vector<std::string> names;  // inserted in this order, so duplicates keep it
  std::string sought;
  int recordsBefore;  // the walk back from the found record reaches this many (-1: nothing found)
};

void PrintTo(const DuplicatesCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> repeated(const std::string& name, int times) { return std::vector<std::string>(times, name); }

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SearchAmongDuplicates : public RecmgrFixture, public ::testing::WithParamInterface<DuplicatesCase> {
 protected:
  // A search, a step (so the next search reads around), the search again, the walk back to the
  // start, the search once more and the walk forward to the end: every answer.
  std::vector<Answer> run(bool readAhead, const std::string& fileName) {
    const std::string file = makeSmallFile(fileName, GetParam().names);
    OpenFile reader;
    EXPECT_EQ(openReadingAhead(reader, file, readAhead), 0);
    std::vector<Answer> answers;
    const auto take = [&](const OpenFile::Read& r) {
      answers.push_back({r.status, r.record, r.key});
      return r.status;
    };
    const std::string sought = nameKey(GetParam().sought);
    take(reader.read(getEqual, nameKeyNumber, sought));
    take(reader.read(getNext, nameKeyNumber));
    if (take(reader.read(getEqual, nameKeyNumber, sought)) != 0) return answers;
    for (int i = 0; i < mostSteps && take(reader.read(getPrevious, nameKeyNumber)) == 0; ++i) {
    }
    take(reader.read(getEqual, nameKeyNumber, sought));
    for (int i = 0; i < mostSteps && take(reader.read(getNext, nameKeyNumber)) == 0; ++i) {
    }
    return answers;
  }
};

TEST_P(SearchAmongDuplicates, WalksAnswerAsWithoutReadingAhead) {
  const std::vector<Answer> plain = run(false, "plain.qf");
  const std::vector<Answer> ahead = run(true, "ahead.qf");
  EXPECT_EQ(ahead, plain);

  // The plain walk back went through every record before the found one, the last step to the end.
  const int before = GetParam().recordsBefore;
  if (before < 0) {
    ASSERT_EQ(ahead.size(), 3u);
    EXPECT_EQ(ahead[2].status, 4);
    return;
  }
  ASSERT_GT(ahead.size(), static_cast<size_t>(before) + 4);
  EXPECT_EQ(nameOf(ahead[2].record), GetParam().sought);
  for (int i = 0; i < before; ++i) EXPECT_EQ(ahead[3 + i].status, 0) << "step back " << i;
  EXPECT_EQ(ahead[3 + before].status, 9);
  EXPECT_EQ(ahead[4 + before], ahead[2]);
  EXPECT_EQ(ahead.back().status, 9);
  EXPECT_EQ(ahead.size(), GetParam().names.size() + 5) << "the walk forward went on to the last record";
}

const std::vector<DuplicatesCase> duplicatesCases = {
    {"RunOfOneValueAtTheStart", joined({repeated("a", 4), {"b", "c", "d"}}), "b", 4},
    {"RunsInterleavedByInsertion", {"c", "a", "c", "b", "a", "c", "b", "d", "a", "e"}, "d", 8},
    {"SoughtValueRepeated", joined({{"a"}, repeated("b", 3), repeated("c", 5), repeated("d", 2)}), "c", 4},
    {"LongerRunBeforeThanAStretch", joined({repeated("a", 40), {"b"}, repeated("c", 3)}), "b", 40},
    {"RunBeforeInTheMiddle", joined({{"a", "b"}, repeated("c", 25), {"d", "e", "f"}}), "d", 27},
    {"NothingBefore", joined({repeated("a", 3), {"b", "c"}}), "a", 0},
    {"PastTheEnd", joined({repeated("a", 3), {"b", "c"}}), "z", -1},
};

INSTANTIATE_TEST_SUITE_P(Table, SearchAmongDuplicates, ::testing::ValuesIn(duplicatesCases),
                         [](const ::testing::TestParamInfo<DuplicatesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qn::recmgr::testing
