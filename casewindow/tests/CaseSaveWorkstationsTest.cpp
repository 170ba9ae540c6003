// The case save while another workstation, a process of its own, writes the same matter: a save
// writes only what this user changed and keeps the other workstation's changes, a value both
// changed refuses the whole save with the stored and the typed value, a lock on the matter is
// waited out and asked about, and a refused save of a new matter stays on it with the typing.
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "casewindow/tests/AuditedSession.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/ScreenEditMerge.h"
#include "core/tests/ReleasingClock.h"
#include "editors/DBEdit.h"
#include "framework/base/StringList.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using qn::core::testing::ReleasingClock;
using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kLockQuestion = "A record lock was encountered.  Retry?";

class CaseSaveWorkstationsTest : public CaseSaveFixture {
 protected:
  std::string caseFile() const { return dataDir() + "/YCase.qf"; }
  AnsiString storedTrimmed(const char* client, const char* suffix, const char* field) const {
    return Trim(stored(client, suffix, field));
  }
};

// One value the other workstation stores in ADAMS-1 after this screen showed it, and one change
// this user makes meanwhile to another value.
struct SharedMatter {
  const char* name;
  std::size_t theirOffset;
  const char* theirBytes;
  const char* theirField;
  std::function<void()> mine;
  const char* myField;
  const char* myValue;
  bool bound = false;  // typing into a control bound to the record puts the matter into edit first
};

void PrintTo(const SharedMatter& row, std::ostream* out) { *out << row.name; }

const SharedMatter kSharedMatters[] = {
    {"AlternateIdKeptBesideASalesTaxBox", 18, "THEIRS-ALT          ", "Alternate ID",
     [] { FCSalesTaxF->CBFees->SetChecked(true); }, "Sales Tax", "4"},
    {"SalesTaxKeptBesideTheAlternateId", 111, "2", "Sales Tax",
     [] { ClientCaseLookF1->AlternateID->SetText("MINE-ALT"); }, "Alternate ID", "MINE-ALT"},
    {"FinanceChargeKeptBesideARetainerTransferBox", 112, "8", "Finance Charge",
     [] { BillingBoxF->RTFeesCB->SetChecked(true); }, "Ret Transfer Code", "P"},
    {"RetainerTransferKeptBesideAnElectronicBillingBox", 121, "A", "Ret Transfer Code",
     [] { EBF2F->CheckBoxTask->SetChecked(true); }, "Finance Charge", "4"},
    {"ElectronicBillingCodeKeptBesideTheDepartment", 112, "4", "Finance Charge",
     [] { DepartmentF->TableCode->SetText("LT"); }, "Department Code", "LT", true},
    {"OpeningDateKeptBesideASalesTaxBox", 162, "440101", "Date Opened",
     [] { FCSalesTaxF->CBDirectCosts->SetChecked(true); }, "Sales Tax", "2"},
    {"ClosingDateKeptBesideTheDescription", 180, "450630", "Date Closed",
     [] { CaseDescriptionF->CaseDescription->SetText("Estate of Walter Adams - sale of the house"); },
     "Description Line 1", "Estate of Walter Adams - sale of the house", true},
};

class SharedMatterTest : public CaseSaveWorkstationsTest, public ::testing::WithParamInterface<SharedMatter> {};

TEST_P(SharedMatterTest, ASaveKeepsTheOtherWorkstationsChangeAndShowsIt) {
  const SharedMatter& row = GetParam();
  showMatter("ADAMS", "1");
  otherWorkstationStores(caseFile(), "ADAMS", "1", row.theirOffset, row.theirBytes);
  const AnsiString theirs = Trim(AnsiString(row.theirBytes));
  if (row.bound) edit();
  row.mine();
  {
    const ScriptedMessageBoxes noBoxes;
    save();
  }
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(storedTrimmed("ADAMS", "1", row.theirField), theirs) << "the other workstation's change stays";
  EXPECT_EQ(storedTrimmed("ADAMS", "1", row.myField), row.myValue) << "this user's change is stored";

  // The screen shows the matter as now stored: saved again unchanged, it writes nothing back.
  const std::string records = dump("YCase.qf");
  {
    const ScriptedMessageBoxes noBoxes;
    save();
  }
  EXPECT_EQ(dump("YCase.qf"), records);
}

INSTANTIATE_TEST_SUITE_P(CaseSave, SharedMatterTest, ::testing::ValuesIn(kSharedMatters),
                         [](const ::testing::TestParamInfo<SharedMatter>& info) { return std::string(info.param.name); });

// Another workstation stores a value of ADAMS-1 after this screen showed it; then this user begins
// the edit (as the first key into a bound box begins it), which reads the matter again under its
// lock: every box shows the other's value, bound to the record or not, and what the user then
// types is compared with that. The old value typed back is this user's change and is stored; a
// third value is stored without a refusal. A box the user had changed already when the edit began
// keeps its value, and its field is still compared with what the screen showed before.
struct EditAfterTheirSave {
  const char* name;
  std::size_t theirOffset;
  const char* theirBytes;
  std::function<void()> changedBefore;  // by the user before the edit began
  std::function<bool()> showsWhatTheyStored;
  std::function<void()> typedAfter;
  std::vector<std::pair<const char*, const char*>> stored;  // after the save
  std::function<void(ScriptedMessageBoxes&)> boxes = {};        // the save's questions and refusals
};

void PrintTo(const EditAfterTheirSave& row, std::ostream* out) { *out << row.name; }

const char* const kAdamsDescription = "Estate of Walter Adams - probate administration";
const char* const kTheirDescription = "Estate of Walter Adams - THEIRS                   ";

AnsiString displayedDate(const char* fileDate) {
  AnsiString shown;
  FileDateToDisplay(fileDate, true, shown);
  return shown;
}

AnsiString openingDateQuestion(const char* from, const char* to) {
  return "You have changed the OPEN date for this matter from " + displayedDate(from) + " to " + displayedDate(to) +
         ".\r\rAre you SURE that's what you intended to do?\r\rSelect CANCEL to abort this change or YES to continue "
         "with save.";
}

const EditAfterTheirSave kEditsAfterTheirSave[] = {
    {"TheOldDescriptionTypedBackIsStored", 41, kTheirDescription, nullptr,
     [] { return Trim(CaseDescriptionF->CaseDescription->Text()) == Trim(AnsiString(kTheirDescription)); },
     [] { CaseDescriptionF->CaseDescription->SetText(kAdamsDescription); },
     {{"Description Line 1", kAdamsDescription}}},
    {"AThirdDescriptionIsStored", 41, kTheirDescription, nullptr,
     [] { return Trim(CaseDescriptionF->CaseDescription->Text()) == Trim(AnsiString(kTheirDescription)); },
     [] { CaseDescriptionF->CaseDescription->SetText("Estate of Walter Adams - sale of the house"); },
     {{"Description Line 1", "Estate of Walter Adams - sale of the house"}}},
    {"TheOldSalesTaxTypedBackIsStored", 111, "2", nullptr, [] { return FCSalesTaxF->CBDirectCosts->Checked(); },
     [] { FCSalesTaxF->CBDirectCosts->SetChecked(false); }, {{"Sales Tax", "0"}}},
    {"AThirdOpeningDateIsStored", 162, "440101", nullptr,
     [] { return BillingBoxF->DateOpened->Text() == displayedDate("440101"); },
     [] { BillingBoxF->DateOpened->SetDate(FileDateToDate("450315", true)); }, {{"Date Opened", "450315"}},
     [](ScriptedMessageBoxes& boxes) {
       boxes.expect(mtConfirmation, openingDateQuestion("440101", "450315"), mrYes);
     }},
    {"TheAlternateIdShowsTheirsAndTheOldOneTypedBackIsStored", 18, "THEIRS-ALT          ", nullptr,
     [] { return Trim(ClientCaseLookF1->AlternateID->Text()) == "THEIRS-ALT"; },
     [] { ClientCaseLookF1->AlternateID->SetText("ADAMS-EST"); }, {{"Alternate ID", "ADAMS-EST"}}},
    {"ABoxChangedBeforeTheEditKeepsItsValueBesideTheirs", 111, "2",
     [] { BillingBoxF->RTFeesCB->SetChecked(true); },
     [] { return FCSalesTaxF->CBDirectCosts->Checked() && BillingBoxF->RTFeesCB->Checked(); }, nullptr,
     {{"Sales Tax", "2"}, {"Ret Transfer Code", "P"}}},
    {"ABoxBothChangedBeforeTheEditIsRefused", 111, "2", [] { FCSalesTaxF->CBFees->SetChecked(true); },
     [] { return FCSalesTaxF->CBFees->Checked() && !FCSalesTaxF->CBDirectCosts->Checked(); }, nullptr,
     {{"Sales Tax", "2"}},
     [](ScriptedMessageBoxes& boxes) {
       boxes.expect(mtError, ScreenEditConflictMessage("This matter", {{"Sales Tax", "2", "4"}}));
     }},
};

class EditAfterTheirSaveTest : public CaseSaveWorkstationsTest,
                               public ::testing::WithParamInterface<EditAfterTheirSave> {};

TEST_P(EditAfterTheirSaveTest, TheSaveComparesWithWhatTheEditShowed) {
  const EditAfterTheirSave& row = GetParam();
  showMatter("ADAMS", "1");
  ASSERT_EQ(Trim(ClientCaseLookF1->AlternateID->Text()), "ADAMS-EST");
  otherWorkstationStores(caseFile(), "ADAMS", "1", row.theirOffset, row.theirBytes);
  if (row.changedBefore) row.changedBefore();
  edit();
  EXPECT_TRUE(row.showsWhatTheyStored()) << "the screen shows the matter as the edit read it";
  if (row.typedAfter) row.typedAfter();
  {
    ScriptedMessageBoxes boxes;
    if (row.boxes) row.boxes(boxes);
    save();
  }
  for (const auto& [field, value] : row.stored) EXPECT_EQ(storedTrimmed("ADAMS", "1", field), value) << field;
}

INSTANTIATE_TEST_SUITE_P(CaseSave, EditAfterTheirSaveTest, ::testing::ValuesIn(kEditsAfterTheirSave),
                         [](const ::testing::TestParamInfo<EditAfterTheirSave>& info) {
                           return std::string(info.param.name);
                         });

// The other workstation changes the department (bound to the record, so the screen's edit reads
// it again) and the alternate identifier (not bound); this user changes the description.
TEST_F(CaseSaveWorkstationsTest, TheAuditEntryHoldsWhatThisWorkstationWroteAndNotTheOthersChanges) {
  const AuditedSession audit;
  showMatter("ADAMS", "1");
  otherWorkstationStores(caseFile(), "ADAMS", "1", 18, "THEIRS-ALT          ");
  otherWorkstationStores(caseFile(), "ADAMS", "1", 103, "LT");
  edit();
  CaseDescriptionF->CaseDescription->SetText("Estate of Walter Adams - sale of the house");
  save();
  ASSERT_FALSE(SaveIncomplete);
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Alternate ID"), "THEIRS-ALT");
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Department Code"), "LT");
  EXPECT_TRUE(audit.mentions("  Case Description Line 1: \"Estate of Walter Adams - probate administration\" has "
                             "been changed to \"Estate of Walter Adams - sale of the house\""));
  EXPECT_FALSE(audit.mentions("Alternate Identifier")) << "neither the other's change nor a revert of it";
  EXPECT_FALSE(audit.mentions("Department")) << "the other workstation's change is not this one's";
}

TEST_F(CaseSaveWorkstationsTest, AValueBothChangedRefusesTheSaveKeepsTheTypingAndTheNextSaveStoresIt) {
  showMatter("ADAMS", "1");
  otherWorkstationStores(caseFile(), "ADAMS", "1", 18, "THEIRS-ALT          ");
  ClientCaseLookF1->AlternateID->SetText("MINE-ALT");
  FCSalesTaxF->CBFees->SetChecked(true);
  const std::string records = dump("YCase.qf");
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, ScreenEditConflictMessage("This matter", {{"Alternate ID", "THEIRS-ALT", "MINE-ALT"}}));
    save();
  }
  EXPECT_EQ(dump("YCase.qf"), records) << "nothing written, the sales tax neither";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(Trim(ClientCaseLookF1->AlternateID->Text()), "MINE-ALT");
  EXPECT_TRUE(FCSalesTaxF->CBFees->Checked());
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text().substr(0, 7)), "1") << "still on its matter";

  // The user has seen the stored value: saving again stores what is typed.
  {
    const ScriptedMessageBoxes noBoxes;
    save();
  }
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Alternate ID"), "MINE-ALT");
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Sales Tax"), "4");
}

// Another workstation deletes ADAMS-1 after this screen showed it, while this user changes a value
// of the matter: the save says the matter is gone, writes nothing, brings nothing back, and the
// screen stays on the matter with the typing.
TEST_F(CaseSaveWorkstationsTest, AMatterDeletedElsewhereIsRefusedAndNeverBroughtBack) {
  showMatter("ADAMS", "1");
  {
    ServeChild other;
    ASSERT_EQ(other.status("open 9 " + caseFile()), 0);
    ASSERT_FALSE(readMatterHex(other, 9, "ADAMS", "1", true).empty());
    ASSERT_EQ(other.status("delete 9 1"), 0);
  }
  ClientCaseLookF1->AlternateID->SetText("MINE-ALT");
  const std::vector<std::string> files = {dump("YCase.qf"), dump("Cdesc.qf")};
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, RecordGoneMessage("This matter"));
    save();
  }
  EXPECT_EQ((std::vector<std::string>{dump("YCase.qf"), dump("Cdesc.qf")}), files) << "nothing written";
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Alternate ID"), "<none>") << "nothing brought back";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(Trim(ClientCaseLookF1->ClientCode->Text()), "ADAMS") << "still on its matter";
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text().substr(0, 7)), "1");
  EXPECT_EQ(Trim(ClientCaseLookF1->AlternateID->Text()), "MINE-ALT") << "the typing stays";
}

// The other workstation holds ADAMS-1 itself: the save waits, asks, and on No writes nothing and
// keeps the typing; Yes after the other lets go stores it.
TEST_F(CaseSaveWorkstationsTest, ALockOnTheMatterIsRetriedAndAskedAboutAndTheTypingStays) {
  showMatter("ADAMS", "1");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + caseFile()), 0);
  ASSERT_FALSE(readMatterHex(other, 0, "ADAMS", "1", true).empty());
  ClientCaseLookF1->AlternateID->SetText("MINE-ALT");
  const std::string records = dump("YCase.qf");
  {
    ReleasingClock releasing(other, ReleasingClock::Never);
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, kLockQuestion, mrNo)
        .expect(mtError, "This matter could not be saved.\r\rError:  A record lock was encountered.\r\rPlease contact "
                         "Vantor, Inc. for assistance.");
    save();
    EXPECT_GE(releasing.milliseconds(), LockRetryInterval) << "asked only after the quiet retry";
  }
  qn::setClock(&clock);
  EXPECT_EQ(dump("YCase.qf"), records);
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(Trim(ClientCaseLookF1->AlternateID->Text()), "MINE-ALT") << "the typing stays";

  {
    ReleasingClock releasing(other, LockRetryInterval + 1000);
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, kLockQuestion, mrYes);
    save();
  }
  qn::setClock(&clock);
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(storedTrimmed("ADAMS", "1", "Alternate ID"), "MINE-ALT");
}

// While this screen begins ADAMS-12, another workstation adds it: the save says so and offers
// ADAMS-13; No writes nothing and stays on the new matter with what was typed, Save again asks the
// same way and never writes into the matter the case table would have fallen to; Yes stores the
// matter as ADAMS-13.
TEST_F(CaseSaveWorkstationsTest, ANewMatterAnotherWorkstationAddedMeanwhileIsRefusedAndTheScreenStaysOnIt) {
  showMatter("ADAMS", "12");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Adams trust");
  {
    ServeChild other;
    ASSERT_EQ(other.status("open 9 " + caseFile()), 0);
    std::string record = readMatterHex(other, 9, "ADAMS", "1", false);
    ASSERT_FALSE(record.empty());
    putBytes(record, 0, std::string(4, '\0'));
    putBytes(record, 11, "     12");
    putBytes(record, 18, "THEIRS-12           ");
    putBytes(record, 122, "12     ");
    putBytes(record, 411, "12     ADAMS  ");
    putBytes(record, 425, "     12ADAMS  ");
    ASSERT_EQ(other.ask("insert 9 " + record).substr(0, 2), "0 ");
  }
  const std::string records = dump("YCase.qf");
  const AnsiString refused =
      "This matter was not saved: another workstation has just added the matter ADAMS-12.\r\rSave this matter as "
      "ADAMS-13 instead?\r\rNo leaves your entries on the screen, not saved.";
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    {
      ScriptedMessageBoxes boxes;
      boxes.expect(mtConfirmation, refused, mrNo);
      save();
    }
    EXPECT_EQ(dump("YCase.qf"), records) << "nothing written, no neighbour renamed";
    EXPECT_TRUE(SaveIncomplete);
    EXPECT_EQ(dm->Case1_->State(), dsInsert) << "still the new matter";
    EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text().substr(0, 7)), "12");
    EXPECT_EQ(Trim(CaseDescriptionF->CaseDescription->Text()), "Adams trust");
  }
  EXPECT_EQ(storedTrimmed("ADAMS", "12", "Alternate ID"), "THEIRS-12");
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, refused, mrYes);
    save();
  }
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(storedTrimmed("ADAMS", "13", "Description Line 1"), "Adams trust");
  EXPECT_EQ(storedTrimmed("ADAMS", "12", "Alternate ID"), "THEIRS-12") << "the other's matter untouched";
}

// Another workstation is in the middle of writing the description file when this screen saves the
// new ADAMS-12 (whose reserve line goes there): No to the lock question writes nothing and leaves
// the screen on the new matter with its typing; Yes once the other is done stores it.
TEST_F(CaseSaveWorkstationsTest, ANewMatterRefusedAtALockStaysOnTheScreenAndSavingAgainStoresIt) {
  showMatter("ADAMS", "12");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Adams trust");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  ASSERT_EQ(other.status("begin"), 0);
  const std::string line = std::string(4, '\0') + "ZULU         101" + std::string(50, ' ');
  ASSERT_EQ(other.ask("insert 0 " + keyHex(line)).substr(0, 2), "0 ");
  const std::string records = dump("YCase.qf");
  {
    ReleasingClock releasing(other, ReleasingClock::Never, "abort");
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, kLockQuestion, mrNo)
        .expect(mtError, "This matter could not be saved.\r\rError:  A record lock was encountered.\r\rPlease contact "
                         "Vantor, Inc. for assistance.");
    save();
  }
  qn::setClock(&clock);
  EXPECT_EQ(dump("YCase.qf"), records) << "nothing written, no neighbour renamed";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(dm->Case1_->State(), dsInsert) << "still the new matter";
  EXPECT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text().substr(0, 7)), "12");
  EXPECT_EQ(Trim(CaseDescriptionF->CaseDescription->Text()), "Adams trust");

  {
    ReleasingClock releasing(other, LockRetryInterval + 1000, "abort");
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, kLockQuestion, mrYes);
    save();
  }
  qn::setClock(&clock);
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(storedTrimmed("ADAMS", "12", "Description Line 1"), "Adams trust");
}

}  // namespace
}  // namespace casewindow_test
