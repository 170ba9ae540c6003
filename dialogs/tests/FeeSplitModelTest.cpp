// The fee split's family model on a client with three other open dummies: rows changed, added and
// deleted, receptor matters given their status or created, a deleted matter logged, and the log
// printed with its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/FeeSplitF.h"
#include "dialogs/FeeSplitLog.h"
#include "dialogs/tests/CaseFolderFixture.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/base/Exception.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::FakePrinter;
using qn::ui::testing::ScriptedMessageBoxes;

// Builds one FSplit.qf record in seed text. The dummy is always client FAM, both suffixes are
// padded by suffixText, and the blank line ends the record. For example, split(1, "FA", 1, "60",
// "50") gives FAM-1 sending 60 % of fees and 50 % of costs to FA-1.
std::string split(int dummy, const std::string& receptor, int receptorSuffix, const std::string& fee,
                  const std::string& cost) {
  return "DummyClient = FAM\nDummyCase = \"" + CaseFolderFixture::suffixText(dummy) + "\"\nReceptorClient = " +
         receptor + "\nReceptorCase = \"" + CaseFolderFixture::suffixText(receptorSuffix) + "\"\nFeePerCent = " + fee +
         "\nCostPerCent = " + cost + "\n\n";
}

// Fixture for the modeling run on family FAM. SetUp makes FAM-1 the model, whose split is FA-1 at
// 60/50 and FB-1 at 40/50. Its other dummies are then brought into line with that split.
class FeeSplitModelTest : public CaseFolderFixture {
 protected:
  std::map<std::string, std::string> seeds() override {
    std::map<std::string, std::string> s;
    // FAM-2 to FAM-4 are open dummies (status 2 D). FAM-5 is closed by status 1 X, so the run
    // leaves it and its FC row alone. FAM-6 has no D status. FA-1 carries the alternate ID that a
    // created receptor copies, and FB-3 exists but is not yet a receptor.
    s["YCase.qf"] = caseSeed("FAM", 1, "Case Status 2 = D\n") + caseSeed("FAM", 2, "Case Status 2 = D\n") +
                    caseSeed("FAM", 3, "Case Status 2 = D\n") + caseSeed("FAM", 4, "Case Status 2 = D\n") +
                    caseSeed("FAM", 5, "Case Status 1 = X\nCase Status 2 = D\n") + caseSeed("FAM", 6, "") +
                    caseSeed("FA", 1, "Case Status 2 = R\nAlternate ID = MODEL-RECEPTOR\n") +
                    caseSeed("FB", 1, "Case Status 2 = R\n") + caseSeed("FA", 2, "Case Status 2 = R\n") +
                    caseSeed("FC", 2, "Case Status 2 = R\n") + caseSeed("FA", 3, "Case Status 2 = R\n") +
                    caseSeed("FB", 3, "");
    // FAM-2 matches the model on FA but has FC where the model has FB. FAM-3 differs from the
    // model only by a ten-thousandth in FA's fee and lacks FB. FAM-4 has no rows, so both its
    // receptors must be added.
    s["FSplit.qf"] = split(1, "FA", 1, "60", "50") + split(1, "FB", 1, "40", "50") + split(2, "FA", 2, "60", "50") +
                     split(2, "FC", 2, "40", "50") + split(3, "FA", 3, "60.0001", "50") + split(5, "FC", 5, "1", "1");
    // FB-4 is listed here, and this listing is what makes the run refuse to create that matter and
    // log it as previously deleted.
    s["CaseSave.QF"] = caseSeed("FB", 4, "");
    s["Cdesc.qf"] = "ClientCode = FA\nCaseSuffix = \"      1\"\nDescNum = 01\nDescr = Receptor of the family\n\n"
                    "ClientCode = FA\nCaseSuffix = \"      1\"\nDescNum = 31\nDescr = a note line\n\n";
    return s;
  }
  void SetUp() override {
    CaseFolderFixture::SetUp();
    // If the base SetUp failed fatally, the form is never built and TearDown resets an empty
    // pointer.
    if (HasFatalFailure()) return;
    form = std::make_unique<TFeeSplitF>(nullptr);
    form->SetModelingEnabled(true);
    // The model's client and suffix are set in globals before FormActivate, which reads them to
    // open FAM-1.
    DummyClient = "FAM";
    DummySuffix = suffixText(1);
    form->Show();
    form->FormActivate(form.get());
  }
  void TearDown() override {
    form.reset();
    CaseFolderFixture::TearDown();
  }
  // Each stored row's named fields are joined by "|", for example "      1|FA|      1|60|50".
  std::vector<std::string> splits() {
    return rows("fsplit.qf;RES:FEESPLIT", {"DummyCase", "ReceptorClient", "ReceptorCase", "FeePerCent", "CostPerCent"});
  }
  std::vector<std::string> matters() {
    // The fields are client, suffix, status 2 and alternate ID, so "FC|      2||" is a matter with
    // neither status 2 nor an ID.
    return rows("YCase.qf;RES:YCASE", {"Client Code", "Case Suffix", "Case Status 2", "Alternate ID"});
  }
  // Once the run shows its error log (tried again until it does: the run lets posted calls through
  // between matters), `read` looks at it and the log is closed.
  void closeTheLogOnceShown(std::function<void(TFeeSplitLogF&)> read) {
    // The lambda is kept in a member so that it can post itself again. A local std::function would
    // be gone before the posted call runs.
    closeLog = [this, read] {
      TFeeSplitLogF* log = nullptr;
      // The log form is found among the form's components because the run creates it without
      // giving it to the test.
      for (int i = 0; i < form->ComponentCount() && !log; ++i) log = dynamic_cast<TFeeSplitLogF*>(form->Components(i));
      // Until the log exists and runs modally, the same check is posted again for the next pass of
      // the event loop.
      if (!log || !log->Modal()) return qn::ui::postCall(closeLog);
      read(*log);
      // Closing the log ends its modal loop, which lets BitBtn3Click return to the test.
      log->CloseBtn->Click();
    };
    qn::ui::postCall(closeLog);
  }
  std::function<void()> closeLog;
  std::unique_ptr<TFeeSplitF> form;
};

const AnsiString kErrorsMet =
    "The Fee Split Modeling function completed, but errors were encountered.\r\rThe error log will be displayed.";

const AnsiString kQuestion =
    "Quillon is about to create a fee splitting model based on the\rfamily FAM - 1.\r\rThis may involve significant "
    "manipulation of Quillon data files.\r\rContinue with fee split modeling?";

// Counts traced from the seeds: FAM-2, FAM-3 and FAM-4 make the 3 matters. FAM-3's FA row is
// changed. FB-2, FB-3, FA-4 and FB-4 are added, 4 rows. FAM-2's FC row is deleted. The boxes are
// expected in order: the question answered Yes, then the errors notice once the run ends.
TEST_F(FeeSplitModelTest, EveryOpenDummyOfTheClientGetsTheModelsSplit) {
  FakePrinter printer;
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, kQuestion, mrYes);
  boxes.expect(mtInformation, kErrorsMet);
  std::vector<AnsiString> shownLog;
  AnsiString logCaption;
  closeTheLogOnceShown([&](TFeeSplitLogF& log) {
    logCaption = log.Caption();
    for (int i = 0; i < log.LogMemo->Lines()->Count(); ++i) shownLog.push_back(log.LogMemo->Lines()->Strings(i));
    log.PrintBtn->Click();
  });
  // BitBtn3Click runs the whole model synchronously. The posted closeLog fires while the error log
  // is modal inside this call.
  form->BitBtn3Click(nullptr);
  const TFeeSplitF::ModelCounts& counts = form->ModelCounters();
  EXPECT_EQ(counts.Matters, 3);
  EXPECT_EQ(counts.Changed, 1);
  EXPECT_EQ(counts.Added, 4);
  EXPECT_EQ(counts.Deleted, 1);
  // FB-4 is the only logged error: the split row for it is still added, but the matter is not
  // created.
  const AnsiString deleted = "Case FB-4 could not be created because it had previously been deleted.";
  EXPECT_EQ(form->ModelLog(), std::vector<AnsiString>{deleted});
  EXPECT_EQ(shownLog, std::vector<AnsiString>{deleted});
  EXPECT_EQ(logCaption, "Quillon  Fee Split Entry and Maintenance Error Log");
  // The single document comes from PrintBtn inside the log callback, with header and line on page
  // one.
  ASSERT_EQ(printer.documents().size(), 1u);
  const auto& texts = printer.documents()[0].pages.at(0).texts;
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text.toStdString(),
            "                   Quillon Fee Split Modeling Function Error Log                 Page 1");
  EXPECT_EQ(texts[1].text.toStdString(), std::string(deleted));
  // The header is printed above the line, so its y is smaller.
  EXPECT_GT(texts[1].position.y(), texts[0].position.y());

  // A run with errors is kept only when the user saves it after reading the log.
  form->BitBtn1Click(nullptr);
  // After the save, FC-2's row is gone and every dummy has FA at 60/50 and FB at 40/50, including
  // FAM-3's ten-thousandth rounded away. FAM-5's 1/1 row is unchanged.
  EXPECT_EQ(splits(), (std::vector<std::string>{
                          "      1|FA|      1|60|50", "      1|FB|      1|40|50", "      2|FA|      2|60|50",
                          "      2|FB|      2|40|50", "      3|FA|      3|60|50", "      3|FB|      3|40|50", "      4|FA|      4|60|50",
                          "      4|FB|      4|40|50", "      5|FC|      5|1|1"}));
  const std::vector<std::string> stored = matters();
  // The row must be present exactly once, so a duplicate also fails.
  auto has = [&](const std::string& row) { return std::count(stored.begin(), stored.end(), row) == 1; };
  EXPECT_TRUE(has("FC|      2||")) << "a receptor no longer in the family loses its status";
  EXPECT_TRUE(has("FB|      3|R|"));
  EXPECT_TRUE(has("FB|      2|R|"));
  EXPECT_TRUE(has("FA|      4|R|MODEL-RECEPTOR")) << "created as a copy of the model's receptor";
  // FB-4 must not exist under any status or ID, so only the prefix of the row is matched.
  EXPECT_FALSE(std::any_of(stored.begin(), stored.end(), [](const std::string& r) { return r.rfind("FB|      4", 0) == 0; }));
  EXPECT_EQ(rows("cdesc.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix", "DescNum", "Descr"}),
            (std::vector<std::string>{"FA|      1|01|Receptor of the family", "FA|      1|31|a note line",
                                      "FA|      4|01|Receptor of the family"}));
}

// A run that met errors does not mark the visit saved: closing the form rolls the whole run back.
TEST_F(FeeSplitModelTest, ARunWithErrorsIsRolledBackWhenTheFormCloses) {
  // These are snapshots taken before the run. The rollback is checked against them field by field.
  const std::vector<std::string> splitsBefore = splits(), mattersBefore = matters();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, kQuestion, mrYes);
  boxes.expect(mtInformation, kErrorsMet);
  closeTheLogOnceShown([](TFeeSplitLogF&) {});
  form->BitBtn3Click(nullptr);
  ASSERT_EQ(form->ModelLog().size(), 1u);
  EXPECT_EQ(form->ModelCounters().Added, 4);
  // Close without a save ends the visit and undoes both the split rows and the matter changes.
  form->Close();
  EXPECT_FALSE(form->InVisit());
  EXPECT_EQ(splits(), splitsBefore);
  EXPECT_EQ(matters(), mattersBefore);
}

// Cancel is looked at between two matters: the run stops there and the visit is rolled back.
TEST_F(FeeSplitModelTest, CancelStopsTheRunBetweenMattersAndKeepsNothing) {
  const std::vector<std::string> splitsBefore = splits(), mattersBefore = matters();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, kQuestion, mrYes);
  AnsiString progress;
  std::function<void()> cancelAfterFirst = [&] {
    // Reposts until the first matter is counted, so the cancel lands between FAM-2 and FAM-3.
    if (form->ModelCounters().Matters < 1) return qn::ui::postCall(cancelAfterFirst);
    EXPECT_TRUE(form->ModelCancelBtn->Visible());
    progress = form->ModelLabel->Caption();
    form->ModelCancelBtn->Click();
  };
  qn::ui::postCall(cancelAfterFirst);
  form->BitBtn3Click(nullptr);
  EXPECT_EQ(form->ModelCounters().Matters, 1);
  // The progress for FAM-2 shows its FC row deleted and FB added, with nothing changed.
  EXPECT_EQ(progress, "FAM-2  (1)   Changed: 0   Added: 1   Deleted: 1");
  EXPECT_FALSE(form->InVisit());
  // The cancel button is shown only while a run is under way.
  EXPECT_FALSE(form->ModelCancelBtn->Visible());
  EXPECT_EQ(splits(), splitsBefore);
  EXPECT_EQ(matters(), mattersBefore);
}

TEST_F(FeeSplitModelTest, NoToTheQuestionChangesNothing) {
  const std::vector<std::string> before = splits();
  ScriptedMessageBoxes boxes;
  // The No answer is followed by its own notice, and nothing is written.
  boxes.expect(mtConfirmation, kQuestion, mrNo);
  boxes.expect(mtInformation, "Fee Split Modeling function terminated by user.  No changes have been made.");
  form->BitBtn3Click(nullptr);
  EXPECT_FALSE(form->InVisit());
  EXPECT_EQ(splits(), before);
}

// FAM-3's row for FA against the model's 60/50: any difference in either percent, a
// ten-thousandth included, rewrites the row to the model's and counts it once.
struct StoredRowCase {
  const char* name;
  const char* fee;
  const char* cost;
  // Expected Changed count: 1 when either percent differs from 60/50, otherwise 0.
  int changed;
};

class FeeSplitModelRowTest : public FeeSplitModelTest, public ::testing::WithParamInterface<StoredRowCase> {
 protected:
  std::map<std::string, std::string> seeds() override {
    std::map<std::string, std::string> s = FeeSplitModelTest::seeds();
    // Only FAM-3's FA row varies. FAM-2 without FB and FAM-3 without FB still give 4 added rows
    // with FAM-4's two.
    s["FSplit.qf"] = split(1, "FA", 1, "60", "50") + split(1, "FB", 1, "40", "50") + split(2, "FA", 2, "60", "50") +
                     split(3, "FA", 3, GetParam().fee, GetParam().cost);
    // With FB-4 no longer listed as deleted, every receptor can be created and the run ends with
    // the success notice.
    s["CaseSave.QF"] = caseSeed("FZ", 9, "");  // no receptor of the family was deleted
    return s;
  }
};

TEST_P(FeeSplitModelRowTest, ARowDifferingFromTheModelInEitherPercentIsRewrittenAndCountedOnce) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, kQuestion, mrYes);
  boxes.expect(mtInformation, "The Fee Split Modeling function finished successfully!");
  form->BitBtn3Click(nullptr);
  EXPECT_EQ(form->ModelCounters().Matters, 3);
  EXPECT_EQ(form->ModelCounters().Changed, GetParam().changed);
  EXPECT_EQ(form->ModelCounters().Added, 4);
  // Close after a run without errors keeps the rows, so splits() shows the run's result.
  form->Close();
  const std::vector<std::string> stored = splits();
  // Both checks together mean FAM-3 holds one FA row and it carries the model's percents.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "      3|FA|      3|60|50"), 1);
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const std::string& r) { return r.rfind("      3|FA|", 0) == 0; }),
            1);
}

// Each instance is named after its param name, for example
// FamilyRows/FeeSplitModelRowTest.CostAlone/....
INSTANTIATE_TEST_SUITE_P(FamilyRows, FeeSplitModelRowTest,
                         ::testing::Values(StoredRowCase{"CostAlone", "60", "40", 1},
                                           StoredRowCase{"FeeAlone", "60.0001", "50", 1},
                                           StoredRowCase{"Both", "55", "45", 1},
                                           StoredRowCase{"Neither", "60", "50", 0}),
                         [](const ::testing::TestParamInfo<StoredRowCase>& info) { return std::string(info.param.name); });

// A printer that stops before the log's second page: the printing fails with the printer's word,
// the log's document is given up rather than left open, and the next print of the log is a whole
// document of its own, titled as the log, its second page headed "Page 2".
TEST(FeeSplitLogPrinting, APrinterStoppingMidwayGivesTheDocumentUpAndTheNextPrintIsWhole) {
  // Makes sure the Qt application exists, since this test has no fixture to create it.
  qn::ui::testing::qtApplication();
  FakePrinter printer;
  // 61 lines fill page one with 60 lines, so the 61st starts page two, where the printer fails.
  const std::vector<AnsiString> lines(61, "Case FB-4 could not be created because it had previously been deleted.");
  printer.failAtPage(2);
  EXPECT_THROW(PrintModelLog(lines), EInOutError);
  // After the failure no print job is left running, so the next print can begin its own document.
  EXPECT_FALSE(Printer()->Printing());
  ASSERT_EQ(printer.documents().size(), 1u);
  EXPECT_TRUE(printer.documents()[0].discarded);

  // With failAtPage(0), the second print is expected to run through without throwing.
  printer.failAtPage(0);
  ASSERT_NO_THROW(PrintModelLog(lines));
  ASSERT_EQ(printer.documents().size(), 2u);
  const qn::ui::testing::PrintedDocument& again = printer.documents()[1];
  EXPECT_TRUE(again.finished);
  EXPECT_EQ(again.settings.title, "Quillon Fee Split Modeling Function Error Log");
  ASSERT_EQ(again.pages.size(), 2u);
  // Page two holds its "Page 2" header and the single 61st line.
  ASSERT_EQ(again.pages[1].texts.size(), 2u);
  EXPECT_TRUE(again.pages[1].texts[0].text.endsWith("Page 2"));
}

}  // namespace
}  // namespace dialogs_test
