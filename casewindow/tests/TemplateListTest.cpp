// The template chooser's list from master.dsc: every template in key order with its number, the
// rows a damaged file still gives, and the texts of a missing file and of a file another
// workstation holds.
#include <filesystem>
#include <functional>
#include <memory>

#include "casewindow/TemplateList.h"
#include "casewindow/tests/CaseManagerFixture.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/tests/ReleasingClock.h"
#include "dialogs/MNGRSelF.h"
#include "framework/ui/controls/ListBox.h"
#include "platform/recmgr/tests/CommitInProgress.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using Rows = std::vector<std::pair<AnsiString, int>>;

// Each test gets a fresh chooser and reads master.dsc from the fixture's data folder. rows() pairs
// each list text with TemplateNumbers at the same index.
class TemplateListTest : public CaseManagerFixture {
 protected:
  void SetUp() override {
    CaseManagerFixture::SetUp();
    CaseManagerDir = cmdata();
    chooser = std::make_unique<TMNGRSelF>(nullptr);
  }
  void TearDown() override {
    chooser.reset();
    CaseManagerFixture::TearDown();
  }
  Rows rows() const {
    Rows all;
    TStrings* items = chooser->ListBox1->Items();
    // The loop stops at the shorter of the two lists, so a count mismatch is reported without
    // reading past either one.
    EXPECT_EQ(static_cast<size_t>(items->Count()), TemplateNumbers.size());
    for (int i = 0; i < items->Count() && i < static_cast<int>(TemplateNumbers.size()); ++i)
      all.emplace_back(items->Strings(i), TemplateNumbers[i]);
    return all;
  }
  // Names are padded to 30 characters, as the list shows them. For example, "Probate" becomes
  // "Probate" followed by 23 spaces.
  static AnsiString name(const char* text) { return Format("%-30s", {text}); }

  std::unique_ptr<TMNGRSelF> chooser;
};

TEST_F(TemplateListTest, EveryTemplateIsListedInKeyOrderWithItsNumber) {
  // A stale row and number are placed before loading, so the result shows that loading replaces
  // both rather than appending.
  chooser->ListBox1->Items()->Add("left from before");
  TemplateNumbers = {99};
  LoadTemplateList(*chooser->ListBox1);
  EXPECT_EQ(rows(), (Rows{{name("Matter e-mail"), 1}, {name("Probate"), 7}, {name("Litigation"), 12}}));
  // Loading leaves record file 1 closed.
  EXPECT_FALSE(IsRecordFileOpen(1));
}

struct DamagedCase {
  const char* name;
  std::function<void()> damage;
  Rows rows;
};

TEST_F(TemplateListTest, ADamagedFileStillListsEachRecord) {
  const std::string master = cmdata() + "/master.dsc";
  // The cases run in order on the same master.dsc. The first adds a record, and the second deletes
  // the file and builds a new one.
  const DamagedCase cases[] = {
      {"a number that is none", [this] { addTemplate("Drafts", "abc"); },
       {{name("Matter e-mail"), 1}, {name("Probate"), 7}, {name("Litigation"), 12}, {name("Drafts"), -1}}},
      {"records shorter than 37 bytes",
       [master] {
         // The new file's records are shorter than the 37 bytes the list reads, and each record is
         // filled through kFixtureFile, which is closed before loading.
         std::filesystem::remove(master);
         AnsiString message;
         ASSERT_TRUE(CreateRecordFile(master, 30, 2, message, true,
                                      {{0, 1, 4, false, false, true}, {1, 5, 3, true, true, false}}))
             << message;
         OpenRecordFile(kFixtureFile, master, 0);
         for (const char* text : {"Short one", "Short two"}) InsertRecord(kFixtureFile, Format("%-26s", {text}));
         CloseRecordFile(kFixtureFile);
       },
       {{name(""), -1}, {name(""), -1}}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    LoadTemplateList(*chooser->ListBox1);
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(TemplateListTest, WithoutTheFileTheListKeepsItsRowsAndLosesItsSelection) {
  std::filesystem::remove(cmdata() + "/master.dsc");
  chooser->ListBox1->Items()->Add("Litigation");
  chooser->ListBox1->SetItemIndex(0);
  boxes->expect(mtError, "A required file MASTER.DSC could not be found.  One or more templates must be created in "
                         "order to complete this function.");
  // With no file, an error box is shown, the selection drops to -1 and the old row stays.
  LoadTemplateList(*chooser->ListBox1);
  EXPECT_EQ(chooser->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(chooser->ListBox1->Items()->Count(), 1);
}

// Another workstation holds master.dsc exclusively: after the quiet retries the user is asked
// with the list's own explanation, and giving up is told in an office's words.
TEST_F(TemplateListTest, AFileHeldElsewhereIsExplainedAndGivingUpIsReported) {
  qn::recmgr::testing::ServeChild other;
  // A status of 0 means the child process now holds master.dsc open.
  ASSERT_EQ(other.status("open 0 " + cmdata() + "/master.dsc -4"), 0);
  // The message names the file with a backslash, even though the child opened it with "/".
  const AnsiString file = cmdata() + "\\master.dsc";
  {
    // With Never, the child does not release the file, so the quiet retries run out and the
    // confirmation appears. Answering mrNo gives up, which leads to the warning.
    qn::core::testing::ReleasingClock waiting(other, qn::core::testing::ReleasingClock::Never);
    boxes->expect(mtConfirmation,
                  "File:  " + file +
                      "\r\rUnable to open this file.\r\rIt is possible that another user is performing an operation "
                      "that requires exclusive\raccess to this file.  You may retry this operation and this message "
                      "will reappear if\rthe file remains inaccessable.  Otherwise, contact Vantor, Inc. for "
                      "assistance.\r\rRetry opening the file?",
                  mrNo)
        .expect(mtWarning, UnreadableFileMessage("template list"));
    LoadTemplateList(*chooser->ListBox1);
  }
  // After the list's own explanation, the prompt is put back to the default question.
  EXPECT_EQ(FileLockPrompt, DefaultFileLockPrompt) << "other opens ask the usual question";
  EXPECT_FALSE(IsRecordFileOpen(1));
  EXPECT_EQ(chooser->ListBox1->Items()->Count(), 0);
}

// Another workstation's commit holds master.dsc a moment longer than an open waits: told in an
// office's words, and the list is read once the commit is done.
TEST_F(TemplateListTest, AFileAnotherWorkstationsCommitHoldsIsToldAsUnreadAndListedOnceFree) {
  {
    // The commit holds master.dsc only inside this scope. Loading there gives the warning and an
    // empty list. Once the scope ends, the same call lists all three templates.
    qn::recmgr::testing::CommitInProgress commit(cmdata() + "/master.dsc");
    ASSERT_TRUE(commit.holding());
    boxes->expect(mtWarning, UnreadableFileMessage("template list"));
    LoadTemplateList(*chooser->ListBox1);
    EXPECT_EQ(chooser->ListBox1->Items()->Count(), 0);
  }
  LoadTemplateList(*chooser->ListBox1);
  EXPECT_EQ(rows(), (Rows{{name("Matter e-mail"), 1}, {name("Probate"), 7}, {name("Litigation"), 12}}));
}

}  // namespace
}  // namespace casewindow_test
