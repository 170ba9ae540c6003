// Long walks back from a key search make the next search read ever more records before its place,
// until those records alone are more bytes than one read may hold: the search must still find its
// record, and the walks from it answer as with reading ahead switched off.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/recmgr/tests/ReadAnswer.h"
#include "platform/recmgr/tests/RecmgrFixture.h"

namespace qn::recmgr::testing {
namespace {

constexpr uint16_t getEqual = 5, getNext = 6, getPrevious = 7;
constexpr uint16_t recordLength = 3000;
constexpr int records = 160;
constexpr int sought = 150;
constexpr int stepsBack = 140;
constexpr int searches = 6;  // the records read before the place double with each until the bytes run out

std::string codeOf(int n) {
  char code[9];
  std::snprintf(code, sizeof code, "r%07d", n);
  return code;
}

std::string longRecord(int n) {
  std::string r(recordLength, '\0');
  r.replace(0, 8, codeOf(n));
  for (size_t i = 8; i < r.size(); ++i) r[i] = static_cast<char>('a' + (i + n) % 26);
  return r;
}

class SearchAroundLongRecords : public RecmgrFixture {
 protected:
  std::vector<Answer> run(bool readAhead, const std::string& fileName) {
    const std::string file = path(fileName);
    EXPECT_EQ(createFile(file, createSpec(recordLength, {{{1, 8, 0}}})), 0);
    {
      OpenFile writer;
      EXPECT_EQ(writer.open(file), 0);
      for (int n = 0; n < records; ++n) {
        std::string r = longRecord(n);
        EXPECT_EQ(writer.insert(r), 0) << n;
      }
    }
    OpenFile reader;
    EXPECT_EQ(openReadingAhead(reader, file, readAhead), 0);
    std::vector<Answer> answers;
    const auto take = [&](const OpenFile::Read& r) { answers.push_back({r.status, r.record, r.key}); };
    for (int search = 0; search < searches; ++search) {
      take(reader.read(getEqual, 0, codeOf(sought), recordLength));
      for (int i = 0; i < stepsBack; ++i) take(reader.read(getPrevious, 0, "", recordLength));
    }
    return answers;
  }
};

TEST_F(SearchAroundLongRecords, FindTheirRecordAndWalkAsWithoutReadingAhead) {
  const std::vector<Answer> plain = run(false, "plain.qf");
  const std::vector<Answer> ahead = run(true, "ahead.qf");
  ASSERT_EQ(ahead.size(), plain.size());
  for (size_t i = 0; i < ahead.size(); ++i) ASSERT_EQ(ahead[i], plain[i]) << "answer " << i;

  const size_t perSearch = stepsBack + 1;
  for (int search = 0; search < searches; ++search) {
    const Answer& found = ahead[search * perSearch];
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.record, longRecord(sought));
    EXPECT_EQ(ahead[search * perSearch + stepsBack].record, longRecord(sought - stepsBack));
  }
}

}  // namespace
}  // namespace qn::recmgr::testing
