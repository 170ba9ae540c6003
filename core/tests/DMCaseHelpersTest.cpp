// A matter's description lines and addresses moved to the undelete files and back, and the case
// lookup that sees closed matters.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/NewMatterRows.h"
#include "core/TableUse.h"
#include "core/Globals.h"
#include "core/tests/DataModuleFixture.h"
#include "framework/base/Exception.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"
#include "testing/TestFiles.h"

namespace {

using core_test::DataModuleFixture;
using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

// Tests the data module's helpers that move a matter's description lines, addresses and fee-split
// rows into save files and back, that remove or re-key records written for a new matter, and
// ValidateCaseCode's lookup past the case filter. Each test positions the module on a matter with
// goToCase, calls a helper and reads the files back as "field|field" rows. Some tests run a second
// workstation as a ServeChild process that holds a record, and some script or suppress message
// boxes to check the warning texts. The three row vectors hold ADAMS-1's seeded lines and show how
// a delete splits them.
class CaseHelpers : public DataModuleFixture {
 protected:
  std::vector<std::string> lines(const char* file) {
    // Rows come back as the four fields joined by "|", with client and suffix keeping their
    // padding, e.g. "ADAMS|      1|02|Second".
    return rows(std::string(file) + ";RES:CASEDESC", {"ClientCode", "CaseSuffix", "DescNum", "Descr"});
  }
  // A record written for a new matter at this workstation, as the screen's dialogs write it.
  static void writeHere(TdcTbTable* table, const AnsiString& tableName, NewMatterFile file,
                        const std::vector<std::pair<const char*, const char*>>& values) {
    // The TableUse is held while the record is appended and posted; registering it with
    // NewMatterWrites afterwards is what lets the delete and move helpers tell this workstation's
    // records from others under the same key.
    const TableUse use(table, tableName, "1");
    table->Append();
    for (const auto& [name, value] : values) table->FieldByName(name)->SetAsString(value);
    table->Post();
    NewMatterWrites.Written(file, *table);
  }
  std::vector<std::string> addresses(const char* file) {
    return rows(std::string(file) + ";RES:CASEADDR", {"Client Code", "Case Suffix", "Address Type", "Name1"});
  }
  // Every seeded description line of ADAMS-1, ADAMS-2 and BRIGHT-1, in key order.
  const std::vector<std::string> allLines = {
      "ADAMS|      1|01|First line", "ADAMS|      1|02|Second", "ADAMS|      1|03|Third",
      "ADAMS|      1|20|Twentieth",  "ADAMS|      1|21|Past the description", "ADAMS|      1|31|Old note one",
      "ADAMS|      1|32|Old two",    "ADAMS|      1|99|Reserve", "ADAMS|      2|02|Other matter",
      "BRIGHT|      1|02|Bright's"};
  const std::vector<std::string> keptLines = {
      "ADAMS|      1|01|First line", "ADAMS|      1|21|Past the description", "ADAMS|      1|31|Old note one",
      "ADAMS|      1|32|Old two",    "ADAMS|      1|99|Reserve", "ADAMS|      2|02|Other matter",
      "BRIGHT|      1|02|Bright's"};
  // The three lines a delete removes and, when asked to, copies to the save file.
  const std::vector<std::string> movedLines = {"ADAMS|      1|02|Second", "ADAMS|      1|03|Third",
                                               "ADAMS|      1|20|Twentieth"};
};

TEST_F(CaseHelpers, DescriptionsTwoToTwentyAreDeletedAndSavedThenReinstated) {
  goToCase("ADAMS", "1");
  // true asks for the removed lines to be copied to cdescsav.qf; both tables are closed
  // afterwards.
  dm->DeleteCaseDescriptions(true);
  EXPECT_EQ(lines("cdesc.qf"), keptLines);
  EXPECT_EQ(lines("cdescsav.qf"), movedLines);
  EXPECT_FALSE(dm->CaseDescs_->Active());
  EXPECT_FALSE(dm->CaseDescsSave->Active());

  dm->ReinstateCaseDescriptions();
  // Reinstating puts the saved lines back in their places and empties the save file.
  EXPECT_EQ(lines("cdesc.qf"), allLines);
  EXPECT_TRUE(lines("cdescsav.qf").empty());
}

TEST_F(CaseHelpers, DescriptionsDeletedWithoutACopyAreGone) {
  goToCase("ADAMS", "1");
  // false removes the same lines with no copy, so the reinstatement after it has nothing to bring
  // back.
  dm->DeleteCaseDescriptions(false);
  EXPECT_EQ(lines("cdesc.qf"), keptLines);
  EXPECT_TRUE(lines("cdescsav.qf").empty());
  dm->ReinstateCaseDescriptions();
  EXPECT_EQ(lines("cdesc.qf"), keptLines);
}

TEST_F(CaseHelpers, AddressesAreDeletedAndSavedThenReinstated) {
  const std::vector<std::string> all = {"ADAMS|      1|B|Billing", "ADAMS|      1|M|Mailing",
                                        "ADAMS|      2|B|Other matter", "BRIGHT|      1|B|Bright"};
  goToCase("ADAMS", "1");
  // Every address type of ADAMS-1 moves; ADAMS-2 and BRIGHT-1 stay where they are.
  dm->DeleteCaseAddresses(true);
  EXPECT_EQ(addresses("caseaddr.qf"), (std::vector<std::string>{"ADAMS|      2|B|Other matter", "BRIGHT|      1|B|Bright"}));
  EXPECT_EQ(addresses("addrsave.qf"), (std::vector<std::string>{"ADAMS|      1|B|Billing", "ADAMS|      1|M|Mailing"}));
  dm->ReinstateCaseAddresses();
  EXPECT_EQ(addresses("caseaddr.qf"), all);
  EXPECT_TRUE(addresses("addrsave.qf").empty());

  dm->DeleteCaseAddresses(false);
  EXPECT_TRUE(addresses("addrsave.qf").empty());
  // The delete without a copy removes ADAMS-1's two reinstated addresses again and leaves the
  // other two.
  EXPECT_EQ(addresses("caseaddr.qf").size(), 2u);
}

// A new matter given up removes the addresses and description lines written for it at this
// workstation; those another workstation wrote under the same key for its own new matter stay.
TEST_F(CaseHelpers, ANewMatterGivenUpRemovesOnlyTheRecordsWrittenHere) {
  goToCase("ADAMS", "1");
  // Both records carry ADAMS-1's key, the same as seeded rows, and are registered as written here.
  writeHere(dm->CaseAddresses, DataDir + "\\caseaddr.qf;RES:CASEADDR", NewMatterFile::Addresses,
            {{"Client Code", "ADAMS"}, {"Case Suffix", "      1"}, {"Address Type", "X"}, {"Name1", "Mine"}});
  writeHere(dm->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", NewMatterFile::DescriptionLines,
            {{"ClientCode", "ADAMS"}, {"CaseSuffix", "      1"}, {"DescNum", "05"}, {"Descr", "Mine"}});
  // Afterwards both files equal the seed: the two registered records are gone, and the seeded
  // ADAMS-1 rows under the same key remain.
  dm->DeleteNewMatterRecords();
  EXPECT_EQ(lines("cdesc.qf"), allLines);
  EXPECT_EQ(addresses("caseaddr.qf"),
            (std::vector<std::string>{"ADAMS|      1|B|Billing", "ADAMS|      1|M|Mailing",
                                      "ADAMS|      2|B|Other matter", "BRIGHT|      1|B|Bright"}));
  // Once given up, nothing more is this screen's.
  writeHere(dm->CaseAddresses, DataDir + "\\caseaddr.qf;RES:CASEADDR", NewMatterFile::Addresses,
            {{"Client Code", "ADAMS"}, {"Case Suffix", "      1"}, {"Address Type", "X"}, {"Name1", "Again"}});
  // Forget drops the registration, so the next delete removes nothing and the file keeps the four
  // seeded addresses plus "Again".
  NewMatterWrites.Forget();
  dm->DeleteNewMatterRecords();
  EXPECT_EQ(addresses("caseaddr.qf").size(), 5u);
}

// A new matter taking another suffix before its first save takes along the addresses and
// description lines written for it here; what another workstation wrote under the old key stays.
TEST_F(CaseHelpers, ANewMatterGivenAnotherSuffixTakesAlongOnlyTheRecordsWrittenHere) {
  goToCase("ADAMS", "1");
  writeHere(dm->CaseAddresses, DataDir + "\\caseaddr.qf;RES:CASEADDR", NewMatterFile::Addresses,
            {{"Client Code", "ADAMS"}, {"Case Suffix", "      1"}, {"Address Type", "X"}, {"Name1", "Mine"}});
  writeHere(dm->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", NewMatterFile::DescriptionLines,
            {{"ClientCode", "ADAMS"}, {"CaseSuffix", "      1"}, {"DescNum", "05"}, {"Descr", "Mine"}});
  // Only the registered records are re-keyed to suffix 7; the new line lands at index 9, after
  // ADAMS-2's line and before BRIGHT's, because the file is read in key order.
  dm->MoveNewMatterRecords("7");
  std::vector<std::string> expectedLines = allLines;
  expectedLines.insert(expectedLines.begin() + 9, "ADAMS|      7|05|Mine");
  EXPECT_EQ(lines("cdesc.qf"), expectedLines);
  EXPECT_EQ(addresses("caseaddr.qf"),
            (std::vector<std::string>{"ADAMS|      1|B|Billing", "ADAMS|      1|M|Mailing",
                                      "ADAMS|      2|B|Other matter", "ADAMS|      7|X|Mine",
                                      "BRIGHT|      1|B|Bright"}));
  EXPECT_FALSE(dm->CaseAddresses->Active());
  EXPECT_FALSE(dm->CaseDescs_->Active());
  NewMatterWrites.Forget();
}

// A saved record that cannot come back - held by another workstation, or its append refused -
// makes the reinstatement answer false, so that the caller's transaction is rolled back.
TEST_F(CaseHelpers, AReinstatementThatFailsPartWayAnswersFalse) {
  // One reinstatement to run, the setup done first on the other process or the table, and the
  // answer expected.
  struct Outcome {
    const char* name;
    bool (TDM::*reinstate)();
    std::function<void(ServeChild&)> prepare;
    bool reinstated;
  };
  // Builds a setup that opens the given file in the other process and reads the record with that
  // key there, holding it against this workstation.
  const auto holdAt = [this](const char* file, const std::string& key) {
    return [this, file, key](ServeChild& other) {
      ASSERT_EQ(other.status("open 0 " + dataDir + "/" + file), 0);
      ASSERT_EQ(other.status("read 0 205 1 " + qn::recmgr::toHex(key)), 0);
    };
  };
  // Every case starts from the same saved rows, because each reinstatement is rolled back after
  // it.
  const Outcome outcomes[] = {
      {"descriptions, none held", &TDM::ReinstateCaseDescriptions, [](ServeChild&) {}, true},
      {"addresses, none held", &TDM::ReinstateCaseAddresses, [](ServeChild&) {}, true},
      {"a saved description held elsewhere", &TDM::ReinstateCaseDescriptions, holdAt("CDescSav.QF", "ADAMS        103"),
       false},
      {"a saved address held elsewhere", &TDM::ReinstateCaseAddresses, holdAt("AddrSave.QF", "ADAMS        1M"), false},
      {"a description's append refused", &TDM::ReinstateCaseDescriptions,
       [this](ServeChild&) {
         // A BeforePost handler that throws makes every append to the description file fail.
         dm->CaseDescs_->BeforePost = [](TDataSet*) { throw EDatabaseError("The description file refuses it"); };
       },
       false},
  };
  goToCase("ADAMS", "1");
  // Both deletes make copies, so the save files hold ADAMS-1's lines and addresses for every case.
  dm->DeleteCaseDescriptions(true);
  dm->DeleteCaseAddresses(true);
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    // A new other process for each case; it goes out of scope at the end of each iteration.
    ServeChild other;
    outcome.prepare(other);
    // Any box the failure shows is answered OK, and the earlier presenter is put back after the
    // call.
    const auto presenter = qn::ui::setMessageBoxPresenter([](const MessageBoxRequest&) { return mrOk; });
    // Rolling back dm2's transaction after each call returns the saved rows to the save file for
    // the next case.
    dm2->QNDatabase->StartTransaction();
    EXPECT_EQ((dm.get()->*outcome.reinstate)(), outcome.reinstated);
    dm2->QNDatabase->Rollback();
    qn::ui::setMessageBoxPresenter(presenter);
    // Cleared each time, so only the case that sets it refuses appends.
    dm->CaseDescs_->BeforePost = nullptr;
  }
  EXPECT_EQ(lines("cdescsav.qf"), movedLines) << "every reinstatement was rolled back";
}

TEST_F(CaseHelpers, AMissingUndeleteFileIsReportedAndNothingIsDeleted) {
  std::filesystem::remove(dataDir + "/CDescSav.QF");
  goToCase("ADAMS", "1");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Unable to open cdescsav.qf.Please contact Vantor, Inc. for assistance.");
  // With the save file missing the warning is shown and no line is deleted, so nothing goes
  // without its copy.
  dm->DeleteCaseDescriptions(true);
  EXPECT_EQ(lines("cdesc.qf"), allLines);
  EXPECT_FALSE(dm->CaseDescs_->Active());
}

// For a caller inside a transaction the same failure is raised, with the text the box would show,
// and no box appears.
TEST_F(CaseHelpers, TheRaisingFormsRaiseTheWarningsTextInsteadOfShowingIt) {
  struct Row {
    const char* missing;
    void (TDM::*remove)(bool);
    const char* text;
  };
  // Each row removes one save file before its call; a file removed for an earlier row stays
  // removed.
  const Row rows[] = {
      {"/CDescSav.QF", &TDM::DeleteCaseDescriptionsOrRaise,
       "Unable to open cdescsav.qf.Please contact Vantor, Inc. for assistance."},
      {"/AddrSave.QF", &TDM::DeleteCaseAddressesOrRaise,
       "Unable to open the file addrsave.qf.\rPlease contact Vantor, Inc. for assistance."},
  };
  goToCase("ADAMS", "1");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.missing);
    std::filesystem::remove(dataDir + row.missing);
    ScriptedMessageBoxes noBox;
    // The OrRaise forms throw EAbort carrying the warning's text; reaching the next line means
    // nothing was thrown.
    try {
      (dm.get()->*row.remove)(true);
      ADD_FAILURE() << "nothing raised";
    } catch (const EAbort& e) {
      EXPECT_EQ(e.Message(), row.text);
    }
  }
  // Neither failing call deleted a description line.
  EXPECT_EQ(lines("cdesc.qf"), allLines);
}

// DUM-1 splits to ADAMS-1 and BRIGHT-1, its receptors; the split save file is empty.
class ReceptorSplitHelpers : public CaseHelpers {
 protected:
  // The status line goes in right after ADAMS-1's key lines; find must succeed, since replace at
  // npos throws out_of_range.
  std::map<std::string, std::string> seedFiles() const override {
    auto files = CaseHelpers::seedFiles();
    const auto split = [](const char* client) {
      return std::string("DummyClient = DUM\nDummyCase = \"      1\"\nReceptorClient = ") + client +
             "\nReceptorCase = \"      1\"\nFeePerCent = 50\nCostPerCent = 50\n\n";
    };
    files["FSplit.qf"] = split("ADAMS") + split("BRIGHT");
    files["FSplitSav.QF"] = "";
    // ADAMS-1 is one of DUM-1's receptors: only a receptor's rows are kept and brought back.
    std::string& cases = files["YCase.qf"];
    const std::string adamsOne = "Client Code = ADAMS\nCase Suffix = \"      1\"\n";
    cases.replace(cases.find(adamsOne), adamsOne.size(), adamsOne + "Case Status 2 = R\n");
    return files;
  }
  std::vector<std::string> splits(const char* file) {
    // Rows come back as receptor client and fee percentage, e.g. "ADAMS|50".
    return rows(std::string(file) + ";RES:FEESPLIT", {"ReceptorClient", "FeePerCent"});
  }
  bool saveFileExists() const { return std::filesystem::exists(dataDir + "/FSplitSav.QF"); }
};

// A receptor's split rows come back from the save file; a folder without that file has kept no
// receptor's rows: the reinstatement answers true with nothing shown, nothing changed and no file
// made.
TEST_F(ReceptorSplitHelpers, TheReinstatementBringsBackTheSavedRowsAndWithoutTheSaveFileHasNothingToDo) {
  const std::vector<std::string> both = {"ADAMS|50", "BRIGHT|50"};
  goToCase("ADAMS", "1");
  ASSERT_EQ(splits("fsplit.qf"), both);
  // Positioned on ADAMS-1, the delete moves only the row naming ADAMS as receptor and leaves
  // BRIGHT's.
  dm->DeleteReceptorSplitsOrRaise(true);
  ASSERT_EQ(splits("fsplit.qf"), std::vector<std::string>{"BRIGHT|50"});
  ASSERT_EQ(splits("fsplitsav.qf"), std::vector<std::string>{"ADAMS|50"});
  {
    ScriptedMessageBoxes noBox;
    EXPECT_TRUE(dm->ReinstateReceptorSplits());
  }
  EXPECT_EQ(splits("fsplit.qf"), both);
  EXPECT_TRUE(splits("fsplitsav.qf").empty());

  std::filesystem::remove(dataDir + "/FSplitSav.QF");
  // The split file's text is kept so the second call can be shown to change none of it.
  const std::string before = qn::testing::readFileText(dataDir + "/FSplit.qf");
  {
    ScriptedMessageBoxes noBox;
    EXPECT_TRUE(dm->ReinstateReceptorSplits());
  }
  EXPECT_FALSE(saveFileExists()) << "no save file made";
  EXPECT_EQ(qn::testing::readFileText(dataDir + "/FSplit.qf"), before);
  EXPECT_FALSE(dm->FeeSplits_->Active());
  EXPECT_FALSE(dm->FeeSplitSave->Active());
}

TEST_F(CaseHelpers, ValidateCaseCodeFindsAClosedMatterAndPutsTheFilterBack) {
  goToCase("ADAMS", "1");
  // A filter on status X that hides the closed ADAMS-2 is in force before the lookup.
  dm->Case1_->SetFilter("[Case Status 1] <> 'X'");
  dm->Case1_->SetFiltered(true);
  bool found = false;
  // ValidateCaseCode looks past the filter, answers true and sets found, then puts the filter and
  // its text back.
  EXPECT_TRUE(dm->ValidateCaseCode("ADAMS", "2", found));
  EXPECT_TRUE(found);
  EXPECT_TRUE(dm->Case1_->Filtered());
  EXPECT_EQ(dm->Case1_->Filter(), "[Case Status 1] <> 'X'");

  EXPECT_TRUE(dm->ValidateCaseCode("BRIGHT", "1", found));
  // A successful lookup leaves Case1_ on the matter found.
  EXPECT_EQ(dm->Case1_->FieldByName("Client Code")->AsString(), "BRIGHT");
  EXPECT_FALSE(dm->ValidateCaseCode("CLARK", "1", found));
  EXPECT_FALSE(found);
  // The filter is in force again: the closed matter is not listed.
  int shown = 0;
  for (dm->Case1_->First(); !dm->Case1_->Eof(); dm->Case1_->Next()) ++shown;
  EXPECT_EQ(shown, 2);
}

}  // namespace
