// The buttons to the suite's client entry and account-status programs on the demo's main window:
// the rights they need, the program started on the system date, what it hears once it takes input,
// and the client-screen click that closed the description editor doing nothing.
#include <signal.h>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/ClientCaseAtom.h"
#include "casewindow/tests/ShownMatterFixture.h"
#include "casewindow/tests/SiblingMessages.h"
#include "framework/base/FormatText.h"
#include "framework/base/Tick.h"
#include "framework/ui/controls/GlyphButton.h"

namespace casewindow_test {
namespace {

using json = nlohmann::json;

// Each test logs sibling events to sibling.jsonl in its demo folder through QN_SIBLING_LOG, and
// restores the three rights it changes when it ends.
class SiblingScreensTest : public ShownMatterFixture {
 protected:
  void SetUp() override {
    ShownMatterFixture::SetUp();
    log = demo + "/sibling.jsonl";
    setenv("QN_SIBLING_LOG", log.c_str(), 1);
    // Saved in index order 0, 1, 2, which is the order TearDown restores them by.
    savedRights = {ActiveFileRights[6], ActiveFileRights[8], ActiveFunctionRights[3]};
  }
  void TearDown() override {
    // Each pid logged with a "start" event gets SIGTERM. The fixture does not wait for the process
    // to end.
    for (const json& started : siblingEvents(log, "start")) ::kill(started["pid"].get<int>(), SIGTERM);
    unsetenv("QN_SIBLING_LOG");
    ActiveFileRights[6] = savedRights[0];
    ActiveFileRights[8] = savedRights[1];
    ActiveFunctionRights[3] = savedRights[2];
    // Cleared so that the next test does not start inside the one-second window after the editor
    // closed.
    DescriptionEditorClosedAt = 0;
    ShownMatterFixture::TearDown();
  }
  // What the started program of that role heard, once it heard something.
  json heardBy(const std::string& role) {
    // EXPECT rather than ASSERT, so a silence of ten seconds still returns. The caller then gets
    // an empty json and its field checks fail.
    EXPECT_TRUE(becomesTrue([&] { return !siblingEvents(log, "message", role).empty(); })) << role;
    const auto heard = siblingEvents(log, "message", role);
    return heard.empty() ? json() : heard.front();
  }
  std::string log;
  std::vector<AnsiString> savedRights;
};

TEST_F(SiblingScreensTest, EachButtonNeedsItsRights) {
  start();
  showMatter("ADAMS", "1");
  struct Row {
    const char* name;
    std::function<void()> setRights;
    GlyphButton* button;
  };
  // With both rows set to "N", each click must raise the information box and start nothing.
  const Row rows[] = {
      {"client screen without file rights 6 and 8",
       [] { ActiveFileRights[6] = ActiveFileRights[8] = "N"; }, caseF->ClientScreenBitBtn},
      {"account status without function right 3", [] { ActiveFunctionRights[3] = "N"; }, caseF->AccountStatusBitBtn},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.setRights();
    boxes->expect(mtInformation, "Sorry, you don't have access to this function.");
    row.button->Click();
  }
  EXPECT_TRUE(siblingEvents(log, "start").empty());
}

TEST_F(SiblingScreensTest, TheClientScreenWaitsASecondAfterTheEditorAndThenHearsTheClient) {
  start();
  showMatter("ADAMS", "1");
  // Right 6 is "N" and right 8 is "Y", so right 8 alone lets the click through.
  ActiveFileRights[6] = "N";
  ActiveFileRights[8] = "Y";
  DescriptionEditorClosedAt = GetTickCount();
  // The click comes 999 ms after the editor closed, so it is swallowed. One more millisecond makes
  // 1000 ms, and the second click starts the program.
  clock.advance(999);
  caseF->ClientScreenBitBtn->Click();
  EXPECT_TRUE(siblingEvents(log, "start").empty()) << "the click closed the editor";
  clock.advance(1);
  caseF->ClientScreenBitBtn->Click();
  // The click that gets through also clears the close time.
  EXPECT_EQ(DescriptionEditorClosedAt, 0u);
  const json heard = heardBy("client-entry");
  const auto starts = siblingEvents(log, "start", "client-entry");
  ASSERT_EQ(starts.size(), 1u);
  // The program gets the system date "250101" as its only argument.
  EXPECT_EQ(starts[0]["args"], json::array({"250101"}));
  EXPECT_EQ(heard["name"], "QN_Msg_JustCalledFromCase");
  // The text is the client, two spaces, then the client name shown in the header.
  EXPECT_EQ(heard["text"], "ADAMS  " + header->ClientName->Text());
}

TEST_F(SiblingScreensTest, AccountStatusHearsTheWholeMatterKey) {
  start();
  showMatter("ADAMS", "1");
  ActiveFunctionRights[3] = "Y";
  caseF->AccountStatusBitBtn->Click();
  const json heard = heardBy("account-status");
  EXPECT_EQ(heard["name"], "QN_Msg_JustCalledFromCase");
  const AnsiString expected = MakeClientCaseAtom("ADAMS", header->ClientName->Text(), "1", "ADAMS-EST");
  // Pinning the atom's length makes any change in its layout show up here, before the text
  // comparison.
  EXPECT_EQ(expected.size(), 106u);
  EXPECT_EQ(heard["text"], expected);
  // Indexing [0] relies on heardBy having already waited until account-status logged something.
  EXPECT_EQ(siblingEvents(log, "start", "account-status")[0]["args"], json::array({"250101"}));
}

}  // namespace
}  // namespace casewindow_test
