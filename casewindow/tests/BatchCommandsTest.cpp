// The batch case commands on the demo: a series of new matters copied from the one on screen,
// skipping a deleted suffix and stopping where the user says; the permanent removal of a deleted
// matter from the save file; the closing of every idle matter since a cut-off date.
#include <QTimer>
#include <functional>

#include "casewindow/tests/CaseDeleteFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "dialogs/ClsManyF.h"
#include "core/FileDates.h"
#include "editors/DBEdit.h"
#include "framework/base/DateTime.h"
#include "framework/base/IntegerText.h"
#include "dialogs/MultInF.h"
#include "dialogs/PermDelF.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

class BatchCommandsFixture : public CaseDeleteFixture {
 protected:
  // Chooses the menu entry; answer runs with the dialog of that name while it is shown modally.
  template <class Dialog>
  void chooseWithDialog(TMenuItem* entry, const char* name, const std::function<void(Dialog&)>& answer) {
    // The zero-delay timer call runs once the event loop turns, which here is inside the modal
    // dialog that Click opens; shown proves it ran there. Setting mrCancel when answer left no
    // result ends the modal loop, so Click returns. Afterwards the dialog must be gone from the
    // form's components.
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<Dialog*>(caseF->FindComponent(name));
      if (!dialog || !dialog->Modal()) {
        ADD_FAILURE() << "no modal " << name;
        return;
      }
      shown = true;
      answer(*dialog);
      if (dialog->ModalResult() == mrNone) dialog->SetModalResult(mrCancel);
    });
    entry->Click();
    EXPECT_TRUE(shown) << name;
    EXPECT_EQ(caseF->FindComponent(name), nullptr) << "freed";
  }
  // A deleted matter kept in the save file, as the delete leaves it.
  void addSavedMatter(const char* client, const char* suffix, const char* description) const {
    // The save file's row holds Case Suffix right-justified to seven, e.g. "102" as "    102",
    // with the left-justified form beside it.
    auto saved = table("casesave.qf;RES:YCASE");
    saved->Append();
    saved->FieldByName("Client Code")->SetAsString(client);
    saved->FieldByName("Case Suffix")->SetAsString(Format("%7s", {AnsiString(suffix)}));
    saved->FieldByName("LeftJustCaseSuffix")->SetAsString(suffix);
    saved->FieldByName("Description Line 1")->SetAsString(description);
    saved->Post();
  }
  // An empty map when the matter is not in YCase.qf, so empty() stands for not stored, and at() on
  // a missing matter's field throws.
  std::map<std::string, std::string> storedFields(const char* client, const char* suffix) const {
    auto cases = table("YCase.qf;RES:YCASE");
    if (!cases->FindKey(key(client, suffix))) return {};
    return fieldsOf(*cases);
  }
  // The last count lines of the session audit list, or all of them when it holds fewer.
  std::vector<AnsiString> lastAuditLines(int count) const {
    std::vector<AnsiString> lines;
    for (int i = std::max(0, audit.Count() - count); i < audit.Count(); ++i) lines.push_back(audit.Strings(i));
    return lines;
  }
};

class AddMultipleTest : public BatchCommandsFixture {
 protected:
  // Types the series' last suffix into the dialog and presses Save through the dialog's own
  // handler.
  void addSeries(const char* ending) {
    chooseWithDialog<TMultInF>(caseF->AddMultipleCases1, "MultInF", [ending](TMultInF& dialog) {
      dialog.EndEdit->SetText(ending);
      dialog.SaveBitBtnClick(dialog.SaveBitBtn);
    });
  }
};

TEST_F(AddMultipleTest, TheSeriesCopiesTheSavedMatterSkipsADeletedSuffixAndIsAudited) {
  // ADAMS-102 sits deleted in the save file, so the series from 100 to 103 must skip it with the
  // warning below.
  addSavedMatter("ADAMS", "102", "Adams lease, deleted");
  showMatter("ADAMS", "100");
  // ADAMS-100 is not stored yet, so showing it opens an insert. Its description is typed but not
  // saved before the series begins.
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Adams leases");
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtWarning, "ADAMS-102 has previously been used\rand may not be reused at this time.\r\rIf you wish "
                              "to UNDELETE this case, select Undelete from the Edit\rmenu or click on the Undelete "
                              "button.");
    addSeries("103");
  }
  const auto first = storedFields("ADAMS", "100");
  ASSERT_FALSE(first.empty()) << "the matter on screen is saved first";
  EXPECT_EQ(first.at("Description Line 1"), "Adams leases");
  EXPECT_TRUE(storedFields("ADAMS", "102").empty()) << "a deleted matter's suffix is not reused";
  for (const char* suffix : {"101", "103"}) {
    SCOPED_TRACE(suffix);
    auto copy = storedFields("ADAMS", suffix);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.at("Case Suffix"), Format("%7s", {AnsiString(suffix)}));
    EXPECT_EQ(copy.at("LeftJustCaseSuffix"), suffix);
    // For "101": CaseClient is "101    ADAMS" and RJCaseClient is "    101ADAMS", both built from
    // the new suffix.
    EXPECT_EQ(copy.at("CaseClient"), Format("%-7s", {AnsiString(suffix)}) + "ADAMS");
    EXPECT_EQ(copy.at("RJCaseClient"), Format("%7s", {AnsiString(suffix)}) + "ADAMS");
    auto expected = first;
    // These differ from copy to copy: the suffix's four forms and AutoIncrement. Both maps drop
    // them before the rest is compared.
    for (const char* rebuilt : {"Case Suffix", "LeftJustCaseSuffix", "CaseClient", "RJCaseClient", "AutoIncrement"})
      expected.erase(rebuilt), copy.erase(rebuilt);
    EXPECT_EQ(copy, expected) << "every other field as the first matter's";
  }
  // The trail names what the series created, not the deleted suffix it skipped.
  const std::vector<AnsiString> summary = {"", "  MULTIPLE CASES created with suffixes 101, 103.", ""};
  // The list ends on the summary of the suffixes actually created.
  EXPECT_EQ(lastAuditLines(3), summary);
}

// The copies as another workstation reads them hold the saved matter's bytes but for the record
// number and the suffix's four forms: blanks stay blanks (attorneys 2 and 3 never given, the rest
// of the alternate identifier), never zero bytes.
TEST_F(AddMultipleTest, TheCopiesHoldTheSavedMattersBytesButTheirSuffixes) {
  // In the record's bytes: the record number, Case Suffix, LeftJustCaseSuffix, CaseClient and
  // RJCaseClient (the last two adjoining).
  const std::pair<size_t, size_t> rebuilt[] = {{0, 4}, {11, 7}, {122, 7}, {411, 28}};
  // Another process opens YCase.qf and reads the matter's record as hex, two characters per byte.
  // Each rebuilt range (at, length) becomes 2 * length dashes starting at 2 * at. An empty result,
  // meaning the matter was not found, is returned as is.
  const auto bytesOf = [this, &rebuilt](const char* suffix) {
    ServeChild other;
    EXPECT_EQ(other.status("open 0 " + pathOf("YCase.qf")), 0);
    std::string hex = readMatterHex(other, 0, "ADAMS", suffix, false);
    if (!hex.empty())
      for (const auto& [at, length] : rebuilt) hex.replace(2 * at, 2 * length, 2 * length, '-');
    return hex;
  };
  showMatter("ADAMS", "2");
  addSeries("4");
  const std::string first = bytesOf("2");
  ASSERT_FALSE(first.empty());
  // The eight bytes from offset 95 must be blanks in the first matter itself. Otherwise copies
  // holding the same zero bytes would still compare equal below.
  ASSERT_EQ(first.substr(2 * 95, 2 * 8), keyHex(std::string(8, ' '))) << "attorneys 2 and 3 blank";
  // Suffixes 3 and 4 are the series from 2 to 4.
  for (const char* suffix : {"3", "4"}) EXPECT_EQ(bytesOf(suffix), first) << "ADAMS-" << suffix;
}

TEST_F(AddMultipleTest, AnExistingSuffixAsksAndNoEndsTheSeries) {
  // The series from ADAMS-1 to 3 meets the stored ADAMS-2 first, and No there ends it.
  showMatter("ADAMS", "1");
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation,
                   "Could not create case ADAMS - 2 because it already exists.\rContinue with multiple case creation?",
                   mrNo);
    addSeries("3");
  }
  EXPECT_TRUE(storedFields("ADAMS", "3").empty()) << "the series ended at the refusal";
  // at() would throw if ADAMS-2 were gone, so this also shows it still stands with its
  // description.
  EXPECT_EQ(storedFields("ADAMS", "2").at("Description Line 1"), stored("ADAMS", "2", "Description Line 1"));
  // Nothing was created: the trail tells of no series.
  for (int i = 0; i < audit.Count(); ++i) EXPECT_EQ(audit.Strings(i).find("MULTIPLE CASES"), std::string::npos) << audit.Strings(i);
}

// "2A" is refused as not numeric, and an empty suffix as not given. In both cases the file is
// untouched, the suffix field is cleared, the client is kept and the table is left browsing.
TEST_F(AddMultipleTest, ASuffixThatIsNotANumberStartsNoSeriesAndKeepsTheClient) {
  struct Case {
    const char* suffix;
    TMsgDlgType kind;
    AnsiString text;
  };
  const Case cases[] = {
      {"2A", mtError, "2A is not an acceptable value.  The case suffix must be numeric to take advantage of this function."},
      {"", mtInformation,
       "Please indicate the client code and numerical case suffix for the first case in the series before pressing "
       "the Add Multiple Cases option."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    showMatter("ADAMS", c.suffix);
    // The whole file is dumped, so any write at all would show.
    const std::string before = dump("YCase.qf");
    {
      ScriptedMessageBoxes answers;
      answers.expect(c.kind, c.text);
      caseF->AddMultipleCases1->Click();
    }
    EXPECT_EQ(dump("YCase.qf"), before);
    EXPECT_EQ(Trim(ClientCaseLookF1->ClientCode->Text()), "ADAMS");
    EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), "");
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  }
}

class PermDelTest : public BatchCommandsFixture {};

// Two deleted matters sit in the save file. The ADAMS row is chosen, confirmed and removed, while
// the BRIGHT row stays.
TEST_F(PermDelTest, TheChosenDeletedMatterIsRemovedFromTheSaveFile) {
  addSavedMatter("ADAMS", "102", "Adams lease, deleted");
  addSavedMatter("BRIGHT", "7", "Bright patent");
  std::vector<AnsiString> listed;
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the matter ADAMS-102 from Quillon?",
                   mrYes);
    answers.expect(mtInformation, "Operation was successful.");
    chooseWithDialog<TPermDelF>(caseF->PermDel1, "PermDelF", [&](TPermDelF& dialog) {
      EXPECT_EQ(dialog.Caption(), "Please select the matter that you wish to permanently delete");
      EXPECT_EQ(dialog.OKBitBtn->Caption(), "&Permanently delete matter");
      // Every listed row is kept before the selection, for the check of its layout below.
      for (int i = 0; i < dialog.ListBox1->Items()->Count(); ++i) listed.push_back(dialog.ListBox1->Items()->Strings(i));
      for (int i = 0; i < dialog.ListBox1->Items()->Count(); ++i)
        if (dialog.ListBox1->Items()->Strings(i).find("ADAMS") != AnsiString::npos) dialog.ListBox1->SetSelected(i, true);
      // After selecting, the list's own click handler is called as a click would call it, then the
      // OK handler.
      dialog.ListBox1Click(dialog.ListBox1);
      dialog.OKBitBtnClick(dialog.OKBitBtn);
    });
  }
  // A row is the fourteen-character key ("ADAMS" padded to seven, "102" right-justified to seven),
  // a blank, then the description padded to fifty.
  EXPECT_NE(std::find(listed.begin(), listed.end(),
                      "ADAMS      102 " + Format("%-50s", {AnsiString("Adams lease, deleted")})),
            listed.end());
  const std::string saved = dump("casesave.qf");
  EXPECT_EQ(saved.find("ADAMS      102"), std::string::npos);
  EXPECT_NE(saved.find("BRIGHT       7"), std::string::npos) << "only the chosen record goes";
}

// The saved copies of ADAMS-2's address and lines go with it, in one transaction: while another
// workstation holds one of them nothing is removed; BRIGHT-1, deleted too, keeps all of its copies.
TEST_F(PermDelTest, TheMattersSavedAddressesAndLinesGoWithItOrNothingGoes) {
  // BRIGHT-1 gets X in Case Status 1, the value the close tests below check for on a closed
  // matter. Then both matters get an address and two lines and are deleted.
  setCaseField("BRIGHT", "1", "Case Status 1", "X");
  for (const char* suffix : {"2", "1"}) {
    // Compared through std::string, since == on two const char* would compare pointers.
    const char* client = suffix == std::string("2") ? "ADAMS" : "BRIGHT";
    addAddress(client, suffix, "B", "Billing office");
    addLine(client, suffix, "02", "Claim 44-1187");
    addLine(client, suffix, "03", "Adjuster: P. Lowe");
    showMatter(client, suffix);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, "Are you sure you want to delete this record?", mrYes);
    remove();
  }
  // Counts the key's occurrences in the file's dumped records, searching again one character after
  // each hit.
  const auto copiesOf = [this](const char* file, const char* key) {
    const std::string records = dumpRecords(pathOf(file));
    int n = 0;
    for (std::size_t at = records.find(key); at != std::string::npos; at = records.find(key, at + 1)) ++n;
    return n;
  };
  // Deleting ADAMS-2 saved its one address and its two lines; the permanent delete must take these
  // counts to zero.
  ASSERT_EQ(copiesOf("addrsave.qf", "ADAMS        2"), 1);
  ASSERT_EQ(copiesOf("cdescsav.qf", "ADAMS        2"), 2);
  std::map<std::string, int> bright1;
  // BRIGHT-1's counts, each above zero, must come through ADAMS-2's removal unchanged.
  for (const char* file : {"casesave.qf", "addrsave.qf", "cdescsav.qf"}) {
    bright1[file] = copiesOf(file, "BRIGHT       1");
    ASSERT_GT(bright1[file], 0) << file;
  }
  const auto permanentlyDelete = [this](const AnsiString& outcome, TMsgDlgType kind) {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the matter ADAMS-2 from Quillon?", mrYes);
    answers.expect(kind, outcome);
    chooseWithDialog<TPermDelF>(caseF->PermDel1, "PermDelF", [&](TPermDelF& dialog) {
      for (int i = 0; i < dialog.ListBox1->Items()->Count(); ++i)
        if (dialog.ListBox1->Items()->Strings(i).starts_with("ADAMS        2")) dialog.ListBox1->SetSelected(i, true);
      dialog.ListBox1Click(dialog.ListBox1);
      dialog.OKBitBtnClick(dialog.OKBitBtn);
    });
  };
  {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + pathOf("cdescsav.qf")), 0);
    // The other process reads the cdescsav.qf record keyed by ADAMS-2's key followed by 03, the
    // line added above. While it is held, the attempt must fail with nothing removed.
    ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        203")), 0);
    // deleteFileRecords must match before and after, so a partial removal from casesave.qf or
    // addrsave.qf would fail here.
    const std::vector<std::string> before = deleteFileRecords();
    permanentlyDelete("Operation failed.", mtError);
    EXPECT_EQ(deleteFileRecords(), before) << "nothing removed";
  }
  // The other process ends with its block, and the same choice now succeeds.
  permanentlyDelete("Operation was successful.", mtInformation);
  for (const char* file : {"casesave.qf", "addrsave.qf", "cdescsav.qf"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(copiesOf(file, "ADAMS        2"), 0);
    EXPECT_EQ(copiesOf(file, "BRIGHT       1"), bright1[file]);
    // Each file still passes the record checks after its records were removed.
    EXPECT_TRUE(recordFileChecks(pathOf(file)));
  }
}

// BRIGHT-2 and DELTA-2, BRIGHT-10's receptors, are deleted, their split rows kept for the
// undelete: BRIGHT-2 removed for good takes its row with it, in the same transaction as its copy
// (while another workstation holds the row nothing goes), and DELTA-2 keeps its own.
TEST_F(PermDelTest, AReceptorsSavedSplitRowGoesWithIt) {
  // Both receptors are marked X and deleted, which keeps their split rows in fsplitsav.qf for an
  // undelete.
  for (const char* client : {"BRIGHT", "DELTA"}) {
    setCaseField(client, "2", "Case Status 1", "X");
    showMatter(client, "2");
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, "Are you sure you want to delete this record?", mrYes);
    remove();
  }
  // Finds a saved split row by the client padded to seven and the suffix right-justified to seven.
  const auto savedSplitOf = [this](const char* client) {
    auto splits = table("fsplitsav.qf;RES:FEESPLIT", "2");
    return splits->FindKey({Format("%-7s", {AnsiString(client)}), AnsiString("      2")});
  };
  ASSERT_TRUE(savedSplitOf("BRIGHT"));
  ASSERT_TRUE(savedSplitOf("DELTA"));
  const auto permanentlyDelete = [this](const AnsiString& outcome, TMsgDlgType kind) {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the matter BRIGHT-2 from Quillon?",
                   mrYes);
    answers.expect(kind, outcome);
    chooseWithDialog<TPermDelF>(caseF->PermDel1, "PermDelF", [&](TPermDelF& dialog) {
      for (int i = 0; i < dialog.ListBox1->Items()->Count(); ++i)
        if (dialog.ListBox1->Items()->Strings(i).starts_with("BRIGHT       2")) dialog.ListBox1->SetSelected(i, true);
      dialog.ListBox1Click(dialog.ListBox1);
      dialog.OKBitBtnClick(dialog.OKBitBtn);
    });
  };
  {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + pathOf("fsplitsav.qf")), 0);
    // While the other process holds BRIGHT-2's saved split row, the permanent delete must fail and
    // leave every file as it was.
    ASSERT_EQ(other.status("read 0 205 2 " + keyHex("BRIGHT       2")), 0);
    const std::vector<std::string> before = deleteFileRecords();
    permanentlyDelete("Operation failed.", mtError);
    EXPECT_EQ(deleteFileRecords(), before) << "nothing removed";
  }
  permanentlyDelete("Operation was successful.", mtInformation);
  // After success BRIGHT-2's row is gone, while DELTA-2's, which differs only in its client,
  // remains.
  EXPECT_FALSE(savedSplitOf("BRIGHT"));
  EXPECT_TRUE(savedSplitOf("DELTA")) << "the other receptor's row stays";
  EXPECT_EQ(dumpRecords(pathOf("casesave.qf")).find("BRIGHT       2"), std::string::npos);
  EXPECT_TRUE(recordFileChecks(pathOf("fsplitsav.qf")));
}

TEST_F(PermDelTest, AnEmptySaveFileHasNothingToDo) {
  auto saved = table("casesave.qf;RES:YCASE");
  // The loop has no Next: it relies on each Delete leaving the cursor on the following record
  // until Eof.
  for (saved->First(); !saved->Eof();) saved->Delete();
  // The test's table is released before the command reads the save file.
  saved.reset();
  ScriptedMessageBoxes answers;
  answers.expect(mtInformation, "Nothing to do! There are no previously deleted matters in your database.");
  caseF->PermDel1->Click();
  // With nothing deleted, the command says so and never creates the dialog.
  EXPECT_EQ(caseF->FindComponent("PermDelF"), nullptr);
}

// The run's first box. Every test below answers it No, which lets the run go on.
const AnsiString kCloseManyWarning = "WARNING" + AnsiString(44, ' ') + "WARNING" + AnsiString(43, ' ') +
                                     "WARNING\r\rThis routine examines every matter in your database and potentially "
                                     "may edit many of them.\r\rFor this reason we IMPLORE you to make a backup of "
                                     "your database BEFORE continuing to run this routine.\r\rExit now to make a "
                                     "backup of your database? (HIGHLY RECOMMENDED)";

class CloseManyTest : public BatchCommandsFixture {
 protected:
  void SetUp() override {
    BatchCommandsFixture::SetUp();
    // Each close test starts with ActiveFileRights[5] at "Y"; with "N" the command refuses, as the
    // last test shows. TearDown puts back the earlier value.
    savedCloseRight = ActiveFileRights[5];
    ActiveFileRights[5] = "Y";
  }
  void TearDown() override {
    ActiveFileRights[5] = savedCloseRight;
    BatchCommandsFixture::TearDown();
  }
  // CARVER-1 copied under new suffixes, with the amounts given.
  void copyCarver(int from, int to, const std::map<const char*, const char*>& amounts = {}) const {
    // Each copy takes all of CARVER-1's fields, then AutoIncrement 0, the four suffix forms for n,
    // and the four CTD amounts set to 0. The amounts map is applied last, so a value given there,
    // e.g. 125.00 trust credits, wins over the zero. A failed ASSERT returns from this helper
    // only.
    auto cases = table("YCase.qf;RES:YCASE");
    ASSERT_TRUE(cases->FindKey(key("CARVER", "1")));
    const auto fields = fieldsOf(*cases);
    for (int n = from; n <= to; ++n) {
      const AnsiString suffix = IntToStr(n);
      cases->Append();
      for (const auto& [name, value] : fields) cases->FieldByName(name)->SetAsString(value);
      cases->FieldByName("AutoIncrement")->SetAsInteger(0);
      cases->FieldByName("Case Suffix")->SetAsString(Format("%7s", {suffix}));
      cases->FieldByName("LeftJustCaseSuffix")->SetAsString(suffix);
      cases->FieldByName("CaseClient")->SetAsString(Format("%-7s", {suffix}) + "CARVER");
      cases->FieldByName("RJCaseClient")->SetAsString(Format("%7s", {suffix}) + "CARVER");
      for (const char* name : {"CTD Trust Credits", "CTD Trust Debits", "CTD Ret Payments", "CTD Ret Transfers"})
        cases->FieldByName(name)->SetAsString("0");
      for (const auto& [name, value] : amounts) cases->FieldByName(name)->SetAsString(value);
      cases->Post();
    }
  }
  // A history bill of the matter, dated the given number of days before today.
  void addHistoryBill(const char* client, const char* suffix, int daysAgo) const {
    // 730 days is two years back, and 30 falls inside the year before the dialog's default
    // cut-off.
    addHistoryBillOn(client, suffix, Date() - daysAgo);
  }
  void addHistoryBillOn(const char* client, const char* suffix, TDateTime day) const {
    AnsiString date;
    // The date in the bill file's stored form, on a type B row for the matter.
    DateToFileDate(true, date, day);
    auto bills = table("hbill.qf;RES:BILLS");
    bills->Append();
    bills->FieldByName("Client Code")->SetAsString(client);
    bills->FieldByName("Case Suffix")->SetAsString(Format("%7s", {AnsiString(suffix)}));
    bills->FieldByName("Type")->SetAsString("B");
    bills->FieldByName("TransactionDate")->SetAsString(date);
    bills->Post();
  }
  AnsiString savedCloseRight;
};

TEST_F(CloseManyTest, OnlyTheIdleMatterWithAnOldFirstHistoryBillIsClosedAndTheCountIsReported) {
  // The copies without a history bill never qualify. Only CARVER-5 is billed before the default
  // cut-off and qualifies: BRIGHT-10 is a dummy, CARVER-6 was billed 30 days ago and CARVER-32
  // holds 125.00 of trust credits.
  copyCarver(2, 31);
  copyCarver(32, 32, {{"CTD Trust Credits", "125.00"}});
  addHistoryBill("CARVER", "5", 730);    // the one eligible matter
  addHistoryBill("BRIGHT", "10", 730);   // a dummy
  addHistoryBill("CARVER", "6", 30);     // billed within the year
  addHistoryBill("CARVER", "32", 730);   // trust money held
  // The Enabled state of every top-level menu entry, compared before and after the run.
  const auto menuStates = [this] {
    std::vector<bool> states;
    for (int i = 0; i < caseF->MainMenu1->Items()->Count(); ++i)
      states.push_back(caseF->MainMenu1->Items()->Items(i)->Enabled);
    return states;
  };
  const std::vector<bool> menuBefore = menuStates();
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning,
                   mrNo);
    answers.expect(mtInformation, "Quillon has found 1 matters eligible to be closed. Proceed?", mrYes);
    answers.expect(mtInformation, "40 matters have been checked. 1 matter has been successfully closed.");
    // The user closes the window as the walk begins: the close is refused and the walk goes on.
    const TCloseEvent windowsClose = caseF->OnClose;
    std::vector<TCloseAction> closes;
    // The window's own OnClose is still called, and the action it leaves is recorded.
    caseF->OnClose = [&](TObject* Sender, TCloseAction& Action) {
      windowsClose(Sender, Action);
      closes.push_back(Action);
    };
    // Meanwhile only the status bar works.
    std::vector<std::string> usableDuringWalk;
    const auto noteUsable = [&] {
      for (int i = 0; i < caseF->ControlCount(); ++i)
        if (caseF->Controls(i)->Enabled()) usableDuringWalk.push_back(caseF->Controls(i)->Name());
      for (int i = 0; i < caseF->MainMenu1->Items()->Count(); ++i)
        if (caseF->MainMenu1->Items()->Items(i)->Enabled)
          usableDuringWalk.push_back(caseF->MainMenu1->Items()->Items(i)->Name());
    };
    MessageBoxPresenter scripted;
    // setMessageBoxPresenter returns the presenter it replaces, the scripted answers. That
    // presenter is stored in scripted, which the lambda reads by reference and calls for every
    // box. At the eligible question it posts a call that runs later from the event loop. That call
    // lists the usable controls and closes the window.
    scripted = qn::ui::setMessageBoxPresenter([this, &scripted, &noteUsable](const MessageBoxRequest& box) {
      if (box.text.find("eligible to be closed") != std::string::npos) qn::ui::postCall([this, &noteUsable] {
          noteUsable();
          caseF->Close();
        });
      return scripted(box);
    });
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [](TClsManyF& dialog) {
      // The dialog opens with the cut-off a year before today.
      EXPECT_EQ(dialog.DateTimePicker1->Date(), Date() - 365);
      dialog.BitBtn1Click(dialog.BitBtn1);
    });
    // The scripted presenter and the window's OnClose are put back before anything is checked.
    qn::ui::setMessageBoxPresenter(scripted);
    caseF->OnClose = windowsClose;
    // Exactly one close came, and the window's handler answered it with caNone.
    EXPECT_EQ(closes, std::vector<TCloseAction>{caNone}) << "the close during the walk was refused";
    EXPECT_EQ(usableDuringWalk, std::vector<std::string>{"StatusBar1"});
  }
  for (TControl* control : {static_cast<TControl*>(caseF->PanelButtons), static_cast<TControl*>(caseF->PanelSpeedBar),
                            static_cast<TControl*>(ClientCaseLookF1)})
    EXPECT_TRUE(control->Enabled()) << control->Name() << " given back";
  EXPECT_EQ(menuStates(), menuBefore) << "the menu given back";
  // Closing writes X to Case Status 1 and the system date text to Date Closed.
  EXPECT_EQ(stored("CARVER", "5", "Case Status 1"), "X");
  EXPECT_EQ(Trim(stored("CARVER", "5", "Date Closed")), Trim(SystemDateText));
  // CARVER-7 stands for the copies with no bill, ADAMS-1 for the demo's own matters.
  for (const auto& [client, suffix] : std::vector<std::pair<const char*, const char*>>{
           {"BRIGHT", "10"}, {"CARVER", "6"}, {"CARVER", "32"}, {"CARVER", "7"}, {"ADAMS", "1"}})
    EXPECT_NE(stored(client, suffix, "Case Status 1"), "X") << client << "-" << suffix;
  // Both run flags are down again once the run ends.
  EXPECT_FALSE(caseF->WarningFlash);
  EXPECT_FALSE(caseF->BatchRunning);
}

// Matters listed as eligible that another workstation changes before the close reaches them: it
// closes one itself, makes one a dummy, gives one trust money, bills one in the current period and
// deletes one. Each is read again under its lock and looked at as stored now: left as the other
// left it and told, with what keeps it open; the one left alone is closed.
TEST_F(CloseManyTest, AMatterChangedElsewhereAfterTheListIsLeftAsItIsAndTold) {
  // Six copies, 51 to 56, each billed two years back, so all six are listed.
  for (int n = 51; n <= 56; ++n) {
    copyCarver(n, n);
    addHistoryBill("CARVER", IntToStr(n).c_str(), 730);
  }
  // all counts every record of the file, the number the summary must report as checked.
  int all = 0;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (cases->First(); !cases->Eof(); cases->Next()) ++all;
  }
  // Read before the other workstation marks CARVER-51 closed, to show below that the run writes no
  // date of its own.
  const AnsiString closedBefore = stored("CARVER", "51", "Date Closed");
  const std::string caseFile = pathOf("YCase.qf");
  // Runs at the eligible question, after the list is made and before any close. It stores "X" at
  // offset 117 of CARVER-51, "D" at 118 of CARVER-52 and a packed amount at 390 of CARVER-53. It
  // adds a current bill for CARVER-54 and has another process delete CARVER-55. CARVER-56 is left
  // alone.
  const auto otherWorkstationChanges = [&] {
    otherWorkstationStores(caseFile, "CARVER", "51", 117, "X");
    otherWorkstationStores(caseFile, "CARVER", "52", 118, "D");
    // 125.00 as the case record packs it.
    otherWorkstationStores(caseFile, "CARVER", "53", 390, std::string("\x00\x00\x00\x12\x50\x0C", 6));
    auto bills = table("bill.qf;RES:BILLS");
    bills->Append();
    bills->FieldByName("Client Code")->SetAsString("CARVER");
    bills->FieldByName("Case Suffix")->SetAsString("     54");
    bills->FieldByName("Type")->SetAsString("B");
    bills->Post();
    ServeChild other;
    ASSERT_EQ(other.status("open 9 " + caseFile), 0);
    // CARVER-55 is read through handle 9 first, then deleted through the same handle.
    ASSERT_FALSE(readMatterHex(other, 9, "CARVER", "55", false).empty());
    ASSERT_EQ(other.status("delete 9 1"), 0);
  };
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning, mrNo);
    answers.expect(mtInformation, "Quillon has found 6 matters eligible to be closed. Proceed?", mrYes);
    // One report names all five, each with its reason, before the summary.
    answers.expect(mtInformation,
                   "These matters were not closed: another workstation changed or held them after the list was made.\r"
                   "\rCARVER-51: it is closed already"
                   "\rCARVER-52: it is a dummy or a receptor now"
                   "\rCARVER-53: it holds trust money now"
                   "\rCARVER-54: it has current bills now"
                   "\rCARVER-55: it could not be found in the case file");
    answers.expect(mtInformation, IntToStr(all) + " matters have been checked. 1 matter has been successfully closed.");
    MessageBoxPresenter scripted;
    scripted = qn::ui::setMessageBoxPresenter([&](const MessageBoxRequest& box) {
      if (box.text.find("eligible to be closed") != std::string::npos) otherWorkstationChanges();
      return scripted(box);
    });
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [](TClsManyF& dialog) { dialog.BitBtn1Click(dialog.BitBtn1); });
    qn::ui::setMessageBoxPresenter(scripted);
  }
  EXPECT_EQ(stored("CARVER", "56", "Case Status 1"), "X");
  EXPECT_EQ(Trim(stored("CARVER", "56", "Date Closed")), Trim(SystemDateText));
  // CARVER-51, closed by the other, keeps its status and the Date Closed it had before.
  EXPECT_EQ(stored("CARVER", "51", "Case Status 1"), "X");
  EXPECT_EQ(stored("CARVER", "51", "Date Closed"), closedBefore) << "the other's close is not written over";
  EXPECT_EQ(stored("CARVER", "52", "Case Status 2"), "D");
  for (const char* suffix : {"52", "53", "54"}) EXPECT_NE(stored("CARVER", suffix, "Case Status 1"), "X") << suffix;
  EXPECT_EQ(stored("CARVER", "55", "Case Status 1"), "<none>") << "nothing brings the deleted matter back";
}

// A listed matter another workstation holds, editing it, when the close reaches it: the close
// asks to retry, and No leaves the matter as the other has it, named among those left open.
TEST_F(CloseManyTest, AMatterHeldElsewhereWhenTheCloseReachesItIsLeftOpenAndTold) {
  copyCarver(61, 61);
  addHistoryBill("CARVER", "61", 730);
  int all = 0;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (cases->First(); !cases->Eof(); cases->Next()) ++all;
  }
  ServeChild other;
  ASSERT_EQ(other.status("open 9 " + pathOf("YCase.qf")), 0);
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning, mrNo);
    answers.expect(mtInformation, "Quillon has found 1 matters eligible to be closed. Proceed?", mrYes);
    answers.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
    answers.expect(mtInformation,
                   "This matter was not closed: another workstation changed or held it after the list was made.\r"
                   "\rCARVER-61: another workstation is editing it");
    MessageBoxPresenter scripted;
    scripted = qn::ui::setMessageBoxPresenter([&](const MessageBoxRequest& box) {
      if (box.text.find("eligible to be closed") != std::string::npos)
        EXPECT_FALSE(readMatterHex(other, 9, "CARVER", "61", true).empty()) << "held by the other";
      return scripted(box);
    });
    // Although expected last, this summary still follows the report, the order the run shows them.
    answers.expect(mtInformation, IntToStr(all) + " matters have been checked. No matters were closed.");
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [](TClsManyF& dialog) { dialog.BitBtn1Click(dialog.BitBtn1); });
    qn::ui::setMessageBoxPresenter(scripted);
  }
  EXPECT_NE(stored("CARVER", "61", "Case Status 1"), "X");
}

// Only a matter billed first before the cut-off day closes (the day itself is kept open), and never
// a dummy or a receptor, whose bills belong to their family; those are not counted either.
TEST_F(CloseManyTest, TheCutOffDayItselfAndDummiesAndReceptorsStayOpenAndUncounted) {
  struct Matter {
    const char* suffix;
    const char* status2;
    int daysBeforeCutOff;  // of its first history bill
    bool closes;
  } matters[] = {{"41", " ", 1, true},  {"42", " ", 0, false}, {"43", " ", 365, true},
                 {"44", "R", 365, false}, {"45", "D", 365, false}, {"46", "R", 1, false}};
  const TDateTime cutOff = Date() - 365;  // no matter of the demo is eligible at this one
  for (const Matter& m : matters) {
    // Status 2 is given through the amounts map, applied last over CARVER-1's own value.
    copyCarver(std::stoi(m.suffix), std::stoi(m.suffix), {{"Case Status 2", m.status2}});
    addHistoryBillOn("CARVER", m.suffix, cutOff - m.daysBeforeCutOff);
  }
  int closing = 0;
  // closing is 2 here, the count that both the question and the summary must show.
  for (const Matter& m : matters) closing += m.closes ? 1 : 0;
  int all = 0;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (cases->First(); !cases->Eof(); cases->Next()) ++all;
  }
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning,
                   mrNo);
    answers.expect(mtInformation, "Quillon has found " + IntToStr(closing) + " matters eligible to be closed. Proceed?",
                   mrYes);
    answers.expect(mtInformation, IntToStr(all) + " matters have been checked. " + IntToStr(closing) +
                                      " matters have been successfully closed.");
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [cutOff](TClsManyF& dialog) {
      dialog.DateTimePicker1->SetDate(cutOff);
      dialog.BitBtn1Click(dialog.BitBtn1);
    });
  }
  for (const Matter& m : matters)
    EXPECT_EQ(stored("CARVER", m.suffix, "Case Status 1") == "X", m.closes)
        << "CARVER-" << m.suffix << " Status 2 '" << m.status2 << "', billed " << m.daysBeforeCutOff
        << " days before the cut-off";
}

// A matter shown before leaves the header's case table kept to that client's matters: the walk
// still checks every matter of the file, and the status line and the summary count them all,
// those skipped (closed, dummies, receptors) among them.
TEST_F(CloseManyTest, AMatterShownBeforeLeavesEveryMatterOfTheFileChecked) {
  // Fifteen copies without bills: none is eligible, so the question reports 0.
  copyCarver(2, 16);
  int all = 0;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (cases->First(); !cases->Eof(); cases->Next()) ++all;
  }
  showMatter("CARVER", "1");
  // Showing CARVER-1 and then clearing sets up the state described above before the run starts.
  caseF->ClearBitBtnClick(caseF->ClearBitBtn);
  AnsiString statusAtTheQuestion;
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning, mrNo);
    answers.expect(mtInformation, "Quillon has found 0 matters eligible to be closed. Proceed?", mrYes);
    answers.expect(mtInformation, IntToStr(all) + " matters have been checked. No matters were closed.");
    MessageBoxPresenter scripted;
    scripted = qn::ui::setMessageBoxPresenter([this, &scripted, &statusAtTheQuestion](const MessageBoxRequest& box) {
      // Read at the question, once the walk that lists the eligible matters is over.
      if (box.text.find("eligible to be closed") != std::string::npos) statusAtTheQuestion = caseF->RecordStateText;
      return scripted(box);
    });
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [](TClsManyF& dialog) { dialog.BitBtn1Click(dialog.BitBtn1); });
    qn::ui::setMessageBoxPresenter(scripted);
  }
  // The status line counts every record of the file, not only CARVER's.
  EXPECT_EQ(statusAtTheQuestion, IntToStr(all) + " matters checked");
}

// Another workstation holds CARVER-2 and the user gives up at the lock question: the matter is
// told as held elsewhere, in words, and left as stored; the run goes on and closes CARVER-3.
TEST_F(CloseManyTest, AMatterAnotherWorkstationHoldsIsToldAsHeldAndLeftAsStored) {
  copyCarver(2, 3);
  addHistoryBill("CARVER", "2", 730);
  addHistoryBill("CARVER", "3", 730);
  int all = 0;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (cases->First(); !cases->Eof(); cases->Next()) ++all;
  }
  qn::recmgr::testing::ServeChild other;
  ASSERT_EQ(other.status("open 0 " + pathOf("YCase.qf")), 0);
  // held is CARVER-2's record as the other process read it while taking hold of it; a fresh read
  // is compared with it at the end.
  const std::string held = readMatterHex(other, 0, "CARVER", "2", true);
  ASSERT_FALSE(held.empty());
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtInformation, kCloseManyWarning, mrNo);
    answers.expect(mtInformation, "Quillon has found 2 matters eligible to be closed. Proceed?", mrYes);
    answers.expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
    answers.expect(mtInformation,
                   "This matter was not closed: another workstation changed or held it after the list was made.\r"
                   "\rCARVER-2: another workstation is editing it");
    answers.expect(mtInformation, IntToStr(all) + " matters have been checked. 1 matter has been successfully closed.");
    chooseWithDialog<TClsManyF>(caseF->CloseAll1, "ClsManyF", [](TClsManyF& dialog) { dialog.BitBtn1Click(dialog.BitBtn1); });
  }
  // The record reads back the same, so giving up at the lock wrote nothing into it.
  EXPECT_EQ(readMatterHex(other, 0, "CARVER", "2", false), held) << "left as stored";
  // The run goes on past the held matter and closes CARVER-3.
  EXPECT_EQ(stored("CARVER", "3", "Case Status 1"), "X");
}

TEST_F(CloseManyTest, WithoutTheRightNothingIsAsked) {
  ActiveFileRights[5] = "N";
  const std::string before = dump("YCase.qf");
  ScriptedMessageBoxes answers;
  answers.expect(mtInformation, "Sorry, you don't have access to this function.");
  caseF->CloseAll1->Click();
  // Without the right, the refusal is the only box, and YCase.qf stays byte for byte as it was.
  EXPECT_EQ(dump("YCase.qf"), before);
}

}  // namespace
}  // namespace casewindow_test
