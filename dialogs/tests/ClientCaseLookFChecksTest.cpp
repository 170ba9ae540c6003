// The exit checks of the client code and the case suffix, case by case.
#include <gtest/gtest.h>

#include <optional>

#include "core/Globals.h"
#include "dialogs/tests/LookupHeaderFixture.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/CommitInProgress.h"

namespace dialogs_test {
namespace {

using qn::recmgr::testing::CommitInProgress;
using qn::ui::testing::ScriptedMessageBoxes;

// The prompts are matched whole, with "\r" as the line breaks the dialogs use.
const AnsiString kOfferClient = "No such client.  Do you want to\radd this client now?";
const AnsiString kOfferCase = "No such case.  Do you want to\radd this case now?";
const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kDeletedB =
    "ABC-B has previously been used\rand may not be reused at this time.\r\rIf you wish to UNDELETE this case, select "
    "Undelete from the Edit\rmenu or click on the Undelete button.";

// One expected message box: its type, its full text, and the button the script presses, which is
// mrOk unless a case says otherwise.
struct Box {
  TMsgDlgType kind;
  AnsiString text;
  TModalResult answer = mrOk;
};

class ClientCaseLookFChecksTest : public LookupHeaderFixture {
 protected:
  void SetUp() override {
    LookupHeaderFixture::SetUp();
    makeHeader();
  }
  // Reads a field of the case table untrimmed; callers trim where the stored width would add
  // blanks.
  AnsiString field(const char* name) { return dm->Case1_->FieldByName(name)->AsString(); }
};

// One client code entry: what is typed, the offer-add and hide-inactive switches, the box it
// should raise, and the keep/addNew flags, name and InactiveClientChosen it should leave.
struct ClientCodeCase {
  const char* typed;
  bool offerAdd;
  bool hideInactive;
  std::optional<Box> box;
  bool keep, addNew;
  const char* name;
  bool inactive;
};

TEST_F(ClientCaseLookFChecksTest, TheClientCodeCheckFindsOffersOrQuietlyLeavesInactiveClientsToTheSuffix) {
  // Lower case with a trailing blank still finds ABC. An unknown code offers to add only when
  // offerAdd is set, and Yes returns addNew with keep false. INACT is kept and named unless
  // inactive clients are hidden; then it is refused with no box but still marked chosen.
  const ClientCodeCase cases[] = {
      {"ABC", false, false, std::nullopt, true, false, "Abbot", false},
      {"abc ", false, false, std::nullopt, true, false, "Abbot", false},
      {"ABCDEFGHIJ", false, false, Box{mtInformation, "No such client."}, false, false, "", false},
      {"NOPE", true, false, Box{mtInformation, kOfferClient, mrYes}, false, true, "", false},
      {"NOPE", true, false, Box{mtInformation, kOfferClient, mrNo}, false, false, "", false},
      {"NOPE", false, false, Box{mtInformation, "No such client."}, false, false, "", false},
      {"INACT", true, false, std::nullopt, true, false, "Inactive", true},
      {"INACT", true, true, std::nullopt, false, false, "", true},
  };
  for (const ClientCodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.offerAdd ? " offer" : "") + (c.hideInactive ? " hide" : ""));
    HideInactiveClients = c.hideInactive;
    header->SetOfferAdd(c.offerAdd);
    // "left over" is a stale name the check has to overwrite whenever it keeps the code.
    header->ClientName->SetText("left over");
    header->ClientCode->SetText(c.typed);
    ScriptedMessageBoxes boxes;
    if (c.box) boxes.expect(c.box->kind, c.box->text, c.box->answer);
    // keep and addNew start as true and false, so each case shows which of them the check changes.
    bool keep = true, addNew = false;
    header->CheckClientCode(header->ClientCode, keep, addNew);
    EXPECT_EQ(keep, c.keep);
    EXPECT_EQ(addNew, c.addNew);
    if (c.keep) { EXPECT_EQ(header->ClientName->Text(), c.name); }
    EXPECT_EQ(InactiveClientChosen, c.inactive);
    // Every box the check raises sits 30 to the right of and 20 below the code combo's screen
    // origin. It has a Yes button only when adding is offered.
    if (c.box) {
      ASSERT_EQ(boxes.shown().size(), 1u);
      const TPoint origin = header->ClientCode->ClientToScreen(TPoint{0, 0});
      ASSERT_TRUE(boxes.shown()[0].position.has_value());
      EXPECT_EQ(boxes.shown()[0].position->x, origin.X + 30);
      EXPECT_EQ(boxes.shown()[0].position->y, origin.Y + 20);
      EXPECT_EQ(boxes.shown()[0].buttons.Contains(mbYes), c.offerAdd);
    }
  }
}

// A found client moves both client tables onto XYZ, not only the name shown.
TEST_F(ClientCaseLookFChecksTest, AFoundClientPutsTheNameTableOnItsRecord) {
  header->ClientCode->SetText("XYZ");
  bool keep = true, addNew = false;
  header->CheckClientCode(header->ClientCode, keep, addNew);
  EXPECT_EQ(header->ClientName->Text(), "Xylo");
  EXPECT_EQ(Trim(dm->Client2_->FieldByName("Client Code")->AsString()), "XYZ");
  EXPECT_EQ(Trim(dm->Client1_->FieldByName("Client Code")->AsString()), "XYZ");
}

// A read that fails while another workstation's commit holds the file says so; it never says the
// client or matter is missing, never offers to add it, and never begins a new matter over it. Once
// the file is free, leaving the box again finds it.
TEST_F(ClientCaseLookFChecksTest, AClientOrMatterTheCheckCannotReadIsNeverToldAsMissing) {
  // Adding is offered, so a client taken as missing would raise the offer box; the only box
  // scripted is the warning.
  header->SetOfferAdd(true);
  header->ClientCode->SetText("ABC");
  {
    // While another workstation's commit holds the client file, the check refuses the code without
    // treating it as absent.
    CommitInProgress commit(dataDir + "/YClient.qf");
    ASSERT_TRUE(commit.holding());
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "The client file could not be read: another workstation is writing to it.\r\rPlease try again.");
    bool keep = true, addNew = false;
    header->CheckClientCode(header->ClientCode, keep, addNew);
    EXPECT_FALSE(keep);
    EXPECT_FALSE(addNew);
  }
  // The commit ended with its scope, so the same check now finds ABC.
  bool keep = true, addNew = false;
  header->CheckClientCode(header->ClientCode, keep, addNew);
  EXPECT_TRUE(keep);
  EXPECT_EQ(header->ClientName->Text(), "Abbot");

  header->SetCaseLookup(true);
  enterSuffix("ABC", "1");
  {
    // The same holds for the case file: keep is false, the matter is not shown, and the case table
    // is not put into insert.
    CommitInProgress commit(dataDir + "/YCase.qf");
    ASSERT_TRUE(commit.holding());
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "The case file could not be read: another workstation is writing to it.\r\rPlease try again.");
    keep = true;
    header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
    EXPECT_FALSE(keep);
    EXPECT_FALSE(addNew);
    EXPECT_FALSE(header->CaseShown());
    EXPECT_NE(dm->Case1_->State(), dsInsert) << "a new matter begun over ABC-1";
  }
  // With the file free again, ABC-1 is found and shown.
  keep = true;
  header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
  EXPECT_TRUE(keep);
  EXPECT_TRUE(header->CaseShown());
  EXPECT_EQ(Trim(field("LeftJustCaseSuffix")), "1");
}

// One suffix entry with its settings, the boxes it should raise and its outcome. The defaults
// describe an alphabetic lookup with nothing hidden, the add right and no uniqueness test, which
// finds and shows the matter.
struct SuffixCase {
  const char* name;
  const char* client;
  const char* suffix;
  bool numeric = false;
  bool hideClosed = false;
  const char* unique = "";
  const char* addRight = "Y";
  std::vector<Box> boxes{};
  bool keep = true;
  bool shown = true;
  bool appended = false;
};

TEST_F(ClientCaseLookFChecksTest, TheSuffixCheckFindsRefusesOrAppendsTheMatter) {
  // ABC-B is refused with the deleted-case warning, keeping keep true but showing nothing. For
  // DEF-12, "P" asks and only Yes begins the matter, "W" only warns, an empty test begins it at
  // once, and a missing add right refuses it with keep false.
  const SuffixCase cases[] = {
      {"numeric", "ABC", "1", true},
      {"alphabetic", "ABC", "1"},
      {"closed hidden", "ABC", "A7", false, true},
      {"deleted", "ABC", "B", false, false, "", "Y", {{mtWarning, kDeletedB}}, true, false},
      {"prompt no", "DEF", "12", false, false, "P",
       "Y", {{mtWarning, "This case suffix is already in use!\r\rContinue creating new case anyway?", mrNo}}, true, false},
      {"prompt yes", "DEF", "12", false, false, "P",
       "Y", {{mtWarning, "This case suffix is already in use!\r\rContinue creating new case anyway?", mrYes}}, true,
       true, true},
      {"warn", "DEF", "12", false, false, "W", "Y", {{mtError, "This case suffix is already in use!"}}, true, false},
      {"no test", "DEF", "12", false, false, "", "Y", {}, true, true, true},
      {"no add right", "DEF", "12", false, false, "", "N", {{mtInformation, kNoAccess}}, false, false},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeHeader();
    // The globals are set per case, and makeHeader gives each case a fresh header.
    HideClosedCases = c.hideClosed;
    ListCasesInNumericOrder = c.numeric;
    SysopSettings.UniqueCaseSuffix = c.unique;
    ActiveFileRights[3] = c.addRight;
    header->SetCaseLookup(true);
    // An undelete run before leaves the save file on its other index.
    ASSERT_TRUE(dm->OpenCaseSave());
    dm->CaseSave_->SetIndexName("1");
    enterSuffix(c.client, c.suffix);
    // The lookup picks the case table's order from the setting: index "1" in numeric order, "4"
    // otherwise.
    EXPECT_EQ(dm->Case1_->IndexName(), std::string(c.numeric ? "1" : "4"));
    ScriptedMessageBoxes boxes;
    for (const Box& b : c.boxes) boxes.expect(b.kind, b.text, b.answer);
    bool keep = true, addNew = false;
    header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
    EXPECT_EQ(keep, c.keep);
    // No case, not even "prompt yes", reports addNew or NewCaseByPrompt; an appended matter shows
    // instead as the case table in insert.
    EXPECT_FALSE(addNew);
    EXPECT_FALSE(NewCaseByPrompt);
    EXPECT_EQ(header->CaseShown(), c.shown);
    EXPECT_EQ(dm->Case1_->State() == dsInsert, c.appended);
    if (c.shown && !c.appended) {
      EXPECT_EQ(Trim(field("Client Code")), c.client);
      EXPECT_EQ(Trim(field("LeftJustCaseSuffix")), c.suffix);
    }
    if (c.appended) {
      // The new suffix is stored right-justified to seven characters, "     12", while its
      // left-justified field reads "12". The fields after it are the values the test expects a new
      // DEF matter to start with.
      EXPECT_EQ(field("Case Suffix"), "     12");
      EXPECT_EQ(field("LeftJustCaseSuffix"), "12") << "stored \"%-7s\", read without its trailing blanks";
      EXPECT_EQ(Trim(field("Client Code")), "DEF");
      EXPECT_EQ(field("Finance Charge"), "Y");
      EXPECT_EQ(field("Billing Rate Code"), "R2");
      EXPECT_EQ(Trim(field("Alt Billing Format")), "3");
      EXPECT_EQ(Trim(field("Threshhold")), "25");
      for (const char* budget : {"Fee Budget $", "Cost Budget $", "Retainer Min $"})
        EXPECT_EQ(dm->Case1_->FieldByName(budget)->AsFloat(), 0.0) << budget;
      // Once the matter is begun, the cover edit shows and the suffix combo is disabled.
      EXPECT_TRUE(header->Edit3->Visible());
      EXPECT_FALSE(header->CaseSuffix->Enabled());
    }
    header.reset();
  }
}

// The default attorney comes with the matter too, first unless a role of the order takes that slot.
TEST_F(ClientCaseLookFChecksTest, InCalendarModeTheMattersAttorneysFillTheEditsByTagAndTheSlotsByTheOrder) {
  // A main form named CaseF carries a PanelAttys panel with five edits tagged 0 to 4, each
  // starting as "old". It is made the application's main form, so the check's writes into these
  // edits can be read back.
  TForm main(nullptr);
  main.SetName("CaseF");
  auto* panel = new TPanel(&main);
  panel->SetName("PanelAttys");
  panel->SetParent(&main);
  TEdit* edits[5] = {};
  for (int tag = 0; tag <= 4; ++tag) {
    edits[tag] = new TEdit(&main);
    edits[tag]->SetParent(panel);
    edits[tag]->SetTag(tag);
    edits[tag]->SetText("old");
  }
  // The first slot's edit, which the order "2134" gives to responsible attorney 2.
  edits[2]->SetName("Atty1");
  TComponent* before = Application->MainForm();
  Application->SetMainForm(&main);
  CalendarParameter = true;
  DefaultCalAttorney = "DEF";
  // With "0000" no role claims a slot, so only the default attorney DEF goes in, into slot 0 and
  // the Atty1 edit. With "2134" each character names the role for its slot: slot 0 gets RA2, slot
  // 1 RA1, slot 2 RA3 and slot 3 CCA, so DEF loses slot 0.
  for (const char* order : {"0000", "2134"}) {
    SCOPED_TRACE(order);
    AttyOrder = order;
    // Slots are reset to "-" so that any slot the check leaves alone shows as untouched.
    for (AnsiString& slot : AttorneySlots) slot = "-";
    enterSuffix("ABC", "1");
    bool keep = true, addNew = false;
    header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
    EXPECT_TRUE(keep);
    const bool filled = std::string(order) == "2134";
    // The edits are filled by tag, 1 to 4 taking RA1, RA2, RA3 and CCA, whatever slot the order
    // gives each role.
    EXPECT_EQ(edits[1]->Text(), filled ? "RA1" : "old");
    EXPECT_EQ(edits[2]->Text(), filled ? "RA2" : "DEF");
    EXPECT_EQ(edits[3]->Text(), filled ? "RA3" : "old");
    EXPECT_EQ(edits[4]->Text(), filled ? "CCA" : "old");
    // Tag 0 and slot 4 are never written in either order.
    EXPECT_EQ(edits[0]->Text(), "old");
    EXPECT_EQ(AttorneySlots[1], filled ? "RA1" : "-");
    EXPECT_EQ(AttorneySlots[0], filled ? "RA2" : "DEF");
    EXPECT_EQ(AttorneySlots[2], filled ? "RA3" : "-");
    EXPECT_EQ(AttorneySlots[3], filled ? "CCA" : "-");
    EXPECT_EQ(AttorneySlots[4], "-");
  }
  // The globals changed here are put back so later tests see the usual main form and no default
  // attorney.
  DefaultCalAttorney.clear();
  Application->SetMainForm(before);
}

TEST_F(ClientCaseLookFChecksTest, ASuffixAloneLocatesItsClientAndAnUnknownOneIsRefused) {
  // With no client the list runs on index "5", whose key is the suffix padded to seven and then
  // the client code. "12     XYZ" is therefore the row the check starts from.
  enterSuffix("", "12");
  EXPECT_EQ(dm->Case1_->IndexName(), "5");
  ASSERT_TRUE(dm->Case1_->Locate("CaseClient", {Variant(AnsiString("12     XYZ"))}, {}));
  bool keep = true, addNew = false;
  // Accepting the suffix fills in XYZ and its name, shows the matter, and moves the table to index
  // "4" with a range on.
  header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
  EXPECT_TRUE(keep);
  EXPECT_EQ(header->ClientCode->Text(), "XYZ");
  EXPECT_EQ(header->ClientName->Text(), "Xylo");
  EXPECT_TRUE(header->CaseShown());
  EXPECT_EQ(dm->Case1_->IndexName(), "4");
  EXPECT_TRUE(CaseRangeActive);

  makeHeader();
  enterSuffix("", "QQ");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No such case or client for this case is inactive.  Please select from the list.");
  // An unknown suffix is refused; this box sits 20 above the suffix combo rather than below it.
  header->CheckCaseSuffix(header->CaseSuffix, keep, addNew);
  EXPECT_FALSE(keep);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].position->y, header->CaseSuffix->ClientToScreen(TPoint{0, 0}).Y - 20);
}

TEST_F(ClientCaseLookFChecksTest, TheClientNameCheckTakesTheCodeOfTheNameFoundAndRefusesAnUnknownName) {
  header->ClientName->SetText("Xylo");
  header->ClientName->SetModified(true);
  bool keep = true;
  // The name check puts the code of the name found into the code box and moves Client1_ onto that
  // client.
  header->CheckClientName(header->ClientName, keep);
  EXPECT_TRUE(keep);
  EXPECT_EQ(header->ClientCode->Text(), "XYZ");
  EXPECT_EQ(Trim(dm->Client1_->FieldByName("Client Code")->AsString()), "XYZ");

  header->ClientName->SetText("Nobody Here");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No such client or inactive.  Please select from the list.");
  // An unknown name gets no offer to add, only refusal, with its box above the name combo.
  header->CheckClientName(header->ClientName, keep);
  EXPECT_FALSE(keep);
  EXPECT_EQ(boxes.shown()[0].position->y, header->ClientName->ClientToScreen(TPoint{0, 0}).Y - 20);
}

TEST_F(ClientCaseLookFChecksTest, AnAlternateIDFindsItsMatterAndClientAndFixesTheHeader) {
  header->SetCaseLookup(true);
  enterSuffix("", "");
  header->AlternateID->SetText("ALT-ONE");
  header->AlternateID->SetModified(true);
  // ALT-ONE belongs to matter ABC-1; the test first makes sure Case2_ can find it.
  ASSERT_TRUE(dm->Case2_->Locate("Alternate ID", {Variant(AnsiString("ALT-ONE"))}, {}));
  bool keep = true;
  // From the alternate ID alone the check fills in code, name and suffix and covers the header.
  header->CheckAlternateID(header->AlternateID, keep);
  EXPECT_TRUE(keep);
  EXPECT_EQ(header->ClientCode->Text(), "ABC");
  EXPECT_EQ(header->ClientName->Text(), "Abbot");
  EXPECT_EQ(Trim(header->CaseSuffix->Text()), "1");
  EXPECT_TRUE(header->CaseShown());
  EXPECT_TRUE(header->Edit1->Visible());

  makeHeader();
  enterSuffix("", "");
  header->AlternateID->SetText("NOPE");
  header->AlternateID->SetModified(true);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No such Alternate Identifier.  Please select from the list.");
  // An unknown alternate ID is refused with keep false.
  header->CheckAlternateID(header->AlternateID, keep);
  EXPECT_FALSE(keep);
}

}  // namespace
}  // namespace dialogs_test
