// The case delete: each refusal before anything is written, the closed ADAMS-2 copied field by field
// into the save file with its addresses and lines moved to theirs, a receptor's fee-split row (kept for undelete)
// removed, the audit lines added once committed - and a failure at any step leaving every file as
// it was, the matter still shown and the session's list untouched.
#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <sstream>

#include "casewindow/tests/CaseDeleteFixture.h"
#include "core/PackedDecimal.h"
#include "dialogs/UndeleteF.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "platform/recmgr/tool/Hex.h"
#include "testing/HexText.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kQuestion = "Are you sure you want to delete this record?";
const AnsiString kPartsNotDeleted =
    "Addresses, Fee Split, or Case Description information\rmay not have been deleted for this case.\r\rPlease "
    "contact Vantor, Inc. for assistance.";

std::string keyHex(const std::string& text) {
  std::string hex = qn::testing::hexText(text);
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

class CaseDeleteTest : public CaseDeleteFixture {
 protected:
  // The Undelete button pressed, the matter picked in its list and the question answered Yes. The
  // run ends saying what came back, and the screen waits for a matter again.
  void undelete(const char* client, const char* suffix) {
    Application->CreateForm(UndeleteF);
    const AnsiString rights[] = {ActiveFileRights[1], ActiveFileRights[3]};
    ActiveFileRights[1] = ActiveFileRights[3] = "Y";
    bool picked = false;
    qn::ui::postCall(UndeleteF, [&picked, client, suffix] {
      TStrings* listed = UndeleteF->ListBox1->Items();
      for (int i = 0; i < listed->Count(); ++i) {
        const AnsiString line = listed->Strings(i);
        if (Trim(line.substr(0, 7)) == client && Trim(line.substr(8, 7)) == suffix) {
          UndeleteF->ListBox1->SetSelected(i, true);
          picked = true;
        }
      }
      UndeleteF->OKBitBtn->Click();
    });
    {
      ScriptedMessageBoxes answers;
      answers.expect(mtConfirmation, "1 cases were selected.\r\rQuillon is about to undelete them.  Proceed?", mrYes);
      answers.expect(mtInformation, "1 case has been undeleted.");
      caseF->UndeleteBitBtn->Click();
    }
    EXPECT_EQ(caseF->RecordStateText, "Waiting for Input");
    delete UndeleteF;
    UndeleteF = nullptr;
    ActiveFileRights[1] = rights[0];
    ActiveFileRights[3] = rights[1];
    EXPECT_TRUE(picked) << client << "-" << suffix << " listed";
  }

  // The matter's record as another workstation reads it from the file, in hex.
  std::string storedHex(const char* file, const char* client, const char* suffix) {
    ServeChild other;
    EXPECT_EQ(other.status("open 0 " + pathOf(file)), 0);
    return readMatterHex(other, 0, client, suffix, false);
  }

  // The shown matter deleted, then undeleted: its saved copy meanwhile and the matter back are the
  // record as it was, byte for byte but the record number the record manager gives each anew.
  // Answers the record back.
  std::string deletedAndUndeletedByteForByte(const char* client, const char* suffix) {
    constexpr size_t kRecordNumberHex = 2 * 4;
    const std::string matter = storedHex("YCase.qf", client, suffix);
    EXPECT_FALSE(matter.empty());
    showMatter(client, suffix);
    {
      ScriptedMessageBoxes answers;
      answers.expect(mtConfirmation, kQuestion, mrYes);
      remove();
    }
    const std::string copy = storedHex("casesave.qf", client, suffix);
    EXPECT_FALSE(copy.empty());
    if (!copy.empty()) {
      EXPECT_EQ(copy.substr(kRecordNumberHex), matter.substr(kRecordNumberHex)) << "the saved copy";
    }
    undelete(client, suffix);
    const std::string back = storedHex("YCase.qf", client, suffix);
    EXPECT_FALSE(back.empty());
    if (!back.empty()) {
      EXPECT_EQ(back.substr(kRecordNumberHex), matter.substr(kRecordNumberHex)) << "the matter undeleted";
    }
    return back;
  }
};

struct Refusal {
  const char* name;
  const char* client;
  const char* suffix;
  std::function<void(CaseDeleteTest&)> prepare;
  std::vector<std::pair<TMsgDlgType, AnsiString>> boxes;  // the last one is answered No
};

TEST_F(CaseDeleteTest, EachRefusalWritesNothingAndKeepsTheMatterShown) {
  const Refusal refusals[] = {
      {"an open matter", "ADAMS", "1", nullptr,
       {{mtInformation, "This matter must be closed before it can be deleted.\rTo close a matter, set the Billing "
                        "Status 1 Code to 'X'"}}},
      {"no delete right", "ADAMS", "2", [](CaseDeleteTest&) { ActiveFileRights[4] = "N"; },
       {{mtInformation, "Sorry, you don't have access to this function."}}},
      {"a closed dummy with receptors", "BRIGHT", "10",
       [](CaseDeleteTest& t) { t.setCaseField("BRIGHT", "10", "Case Status 1", "X"); },
       {{mtInformation, "Receptors exist for this dummy matter.\rIt may not be deleted until they are removed."}}},
      {"the question answered No", "ADAMS", "2", nullptr, {{mtConfirmation, kQuestion}}},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    ActiveFileRights[4] = "Y";
    if (refusal.prepare) refusal.prepare(*this);
    showMatter(refusal.client, refusal.suffix);
    ASSERT_TRUE(ClientCaseLookF1->CaseShown());
    const std::vector<std::string> before = deleteFileRecords();
    {
      ScriptedMessageBoxes answers;
      for (const auto& [kind, text] : refusal.boxes) answers.expect(kind, text, kind == mtConfirmation ? mrNo : mrOk);
      remove();
    }
    EXPECT_EQ(deleteFileRecords(), before);
    EXPECT_EQ(audit.Count(), 0);
    EXPECT_TRUE(ClientCaseLookF1->CaseShown());
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  }
}

TEST_F(CaseDeleteTest, TheClosedMatterIsCopiedWholeItsAddressesAndLinesMovedAndTheDeleteAudited) {
  addAddress("ADAMS", "2", "B", "Kestrel Insurance claims office");
  addAddress("ADAMS", "2", "O", "Opposing counsel: M. Drury");
  addLine("ADAMS", "2", "02", "Claim 44-1187");
  addLine("ADAMS", "2", "03", "Adjuster: P. Lowe");
  addLine("ADAMS", "2", "31", "Settled; file closed.");
  std::map<std::string, std::string> matter;
  {
    auto cases = table("YCase.qf;RES:YCASE");
    ASSERT_TRUE(cases->FindKey(key("ADAMS", "2")));
    matter = fieldsOf(*cases);
  }
  ASSERT_EQ(matter.size(), 73u);
  showMatter("ADAMS", "2");
  const AnsiString name = Trim(ClientCaseLookF1->ClientName->Text());
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kQuestion, mrYes);
    remove();
  }
  auto saved = table("casesave.qf;RES:YCASE");
  ASSERT_TRUE(saved->FindKey(key("ADAMS", "2")));
  const std::map<std::string, std::string> copy = fieldsOf(*saved);
  for (const auto& [field, value] : matter) {
    if (field == "AutoIncrement") continue;
    EXPECT_EQ(copy.at(field), value) << field;
  }
  EXPECT_NE(copy.at("AutoIncrement"), "0") << "numbered by the record manager";
  auto cases = table("YCase.qf;RES:YCASE");
  EXPECT_FALSE(cases->FindKey(key("ADAMS", "2")));
  auto addresses = table("caseaddr.qf;RES:CASEADDR");
  addresses->FindNearest(key("ADAMS", "2"));
  EXPECT_TRUE(addresses->Eof() || Trim(addresses->FieldByName("Client Code")->AsString()) != "ADAMS");
  auto addressCopies = table("addrsave.qf;RES:CASEADDR");
  int copies = 0;
  for (addressCopies->First(); !addressCopies->Eof(); addressCopies->Next()) ++copies;
  EXPECT_EQ(copies, 2);
  auto lines = table("cdesc.qf;RES:CASEDESC");
  EXPECT_FALSE(lines->FindKey({AnsiString("ADAMS  "), AnsiString("      2"), AnsiString("02")}));
  EXPECT_TRUE(lines->FindKey({AnsiString("ADAMS  "), AnsiString("      2"), AnsiString("31")})) << "notes stay";
  auto lineCopies = table("cdescsav.qf;RES:CASEDESC");
  EXPECT_TRUE(lineCopies->FindKey({AnsiString("ADAMS  "), AnsiString("      2"), AnsiString("03")}));
  const std::vector<AnsiString> expectedAudit = {
      "", "",
      "Client Code: ADAMS   Client Name:  " + name,
      "Case Suffix: 2   Description Line 1:  Adams v. Kestrel Insurance - water damage claim      has been deleted."};
  ASSERT_EQ(audit.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(audit.Strings(i), expectedAudit[i]) << i;
  EXPECT_FALSE(ClientCaseLookF1->CaseShown());
  EXPECT_EQ(BillingBoxF->LabelLastPosted->Caption(), "This case has not been posted");
}

// Another workstation's change to the shown matter - an amount of the matter, one of its lines -
// made after this one showed it, is what the delete keeps: the copy is the matter as stored when
// it goes, and the undelete brings that back.
TEST_F(CaseDeleteTest, TheSavedCopyIsTheMatterAsStoredWithAnotherWorkstationsLaterChange) {
  constexpr size_t kFeeBudgetAt = 146, kFeeBudgetSize = 6;  // packed, two decimals
  constexpr size_t kLineTextAt = 20, kLineTextSize = 50;
  addLine("ADAMS", "2", "02", "Claim 44-1187");
  showMatter("ADAMS", "2");
  ASSERT_TRUE(ClientCaseLookF1->CaseShown());
  const double shownBudget = dm->Case1_->FieldByName("Fee Budget $")->AsFloat();
  ASSERT_NE(shownBudget, 777.77);
  {
    ServeChild other;
    // The other workstation reads each record locked, changes it and writes it back.
    const auto change = [&other](const std::string& file, const std::string& key, size_t at, const std::string& bytes) {
      ASSERT_EQ(other.status("open 0 " + file), 0);
      std::istringstream answer(other.ask("read 0 205 1 " + keyHex(key)));
      int status = -1;
      std::string hex;
      answer >> status >> hex;
      ASSERT_EQ(status, 0);
      std::string record = qn::recmgr::fromHex(hex).value_or("");
      ASSERT_GE(record.size(), at + bytes.size());
      record.replace(at, bytes.size(), bytes);
      ASSERT_EQ(other.status("update 0 " + qn::recmgr::toHex(record)), 0);
      ASSERT_EQ(other.status("close 0"), 0);
    };
    change(pathOf("YCase.qf"), "ADAMS        2", kFeeBudgetAt, FloatToPacked(777.77, kFeeBudgetSize, 2));
    const std::string line = "Claim 44-1187, reopened on appeal";
    change(pathOf("cdesc.qf"), "ADAMS        202", kLineTextAt, line + std::string(kLineTextSize - line.size(), ' '));
  }
  ASSERT_EQ(stored("ADAMS", "2", "Fee Budget $"), "777.77") << "the other workstation's change as this one reads it";
  ASSERT_EQ(dm->Case1_->FieldByName("Fee Budget $")->AsFloat(), shownBudget) << "the screen still shows the old";
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kQuestion, mrYes);
    remove();
  }
  {
    auto saved = table("casesave.qf;RES:YCASE");
    ASSERT_TRUE(saved->FindKey(key("ADAMS", "2")));
    EXPECT_EQ(saved->FieldByName("Fee Budget $")->AsString(), "777.77");
    auto lineCopies = table("cdescsav.qf;RES:CASEDESC");
    ASSERT_TRUE(lineCopies->FindKey({AnsiString("ADAMS  "), AnsiString("      2"), AnsiString("02")}));
    EXPECT_EQ(Trim(lineCopies->FieldByName("Descr")->AsString()), "Claim 44-1187, reopened on appeal");
  }

  undelete("ADAMS", "2");
  EXPECT_EQ(stored("ADAMS", "2", "Fee Budget $"), "777.77");
  auto lines = table("cdesc.qf;RES:CASEDESC");
  ASSERT_TRUE(lines->FindKey({AnsiString("ADAMS  "), AnsiString("      2"), AnsiString("02")}));
  EXPECT_EQ(Trim(lines->FieldByName("Descr")->AsString()), "Claim 44-1187, reopened on appeal");
}

// A matter deleted and undeleted is stored again as it was, byte for byte but its record number,
// and so is its saved copy meanwhile: blanks stay blanks (the rest of an alternate identifier, the
// attorney codes never given), so the alternate identifier's key finds the matter again.
TEST_F(CaseDeleteTest, AnUndeletedMatterIsStoredByteForByteAsItWasDeleted) {
  constexpr size_t kAlternateIdAt = 18, kSecondAttorneyAt = 95;
  const std::string alternateId = "ADAMS-CLAIM         ";
  otherWorkstationStores(pathOf("YCase.qf"), "ADAMS", "2", kAlternateIdAt, alternateId);
  ASSERT_EQ(storedHex("YCase.qf", "ADAMS", "2").substr(2 * kSecondAttorneyAt, 2 * 8), keyHex(std::string(8, ' ')))
      << "attorneys 2 and 3 blank";
  const std::string back = deletedAndUndeletedByteForByte("ADAMS", "2");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + pathOf("YCase.qf")), 0);
  std::istringstream found(other.ask("read 0 5 3 " + keyHex(alternateId)));
  int status = -1;
  std::string record;
  found >> status >> record;
  EXPECT_EQ(status, 0) << "looked up by its alternate identifier";
  EXPECT_EQ(record, back);
}

// A matter with no field left blank or zero: a field the copies left out would come back blank.
TEST_F(CaseDeleteTest, AMatterWithEveryFieldGivenComesBackByteForByte) {
  {
    auto cases = table("YCase.qf;RES:YCASE");
    ASSERT_TRUE(cases->FindKey(key("ADAMS", "2")));
    cases->Edit();
    const AnsiString date = cases->FieldByName("Date Opened")->AsString();
    ASSERT_FALSE(Trim(date).empty());
    for (TField* field : cases->Fields()) {
      if (field->DataType() == ftAutoInc || field->Calculated()) continue;
      const AnsiString name = field->FieldName();
      const bool text = field->DataType() == ftString || field->DataType() == ftFixedChar;
      if (text && Trim(field->AsString()).empty())
        field->SetAsString(name.rfind("Date", 0) == 0 ? date : AnsiString(field->Size(), '3'));
      else if (!text && field->AsFloat() == 0)
        field->SetAsFloat(12.5);
    }
    cases->Post();
  }
  {
    auto cases = table("YCase.qf;RES:YCASE");
    ASSERT_TRUE(cases->FindKey(key("ADAMS", "2")));
    ASSERT_EQ(Trim(cases->FieldByName("Case Status 1")->AsString()), "X") << "closed, so that it may be deleted";
    for (TField* field : cases->Fields()) {
      const bool text = field->DataType() == ftString || field->DataType() == ftFixedChar;
      EXPECT_TRUE(text ? !Trim(field->AsString()).empty() : field->AsFloat() != 0) << field->FieldName();
    }
  }
  deletedAndUndeletedByteForByte("ADAMS", "2");
}

TEST_F(CaseDeleteTest, AReceptorTakesItsFeeSplitRowWithIt) {
  setCaseField("BRIGHT", "2", "Case Status 1", "X");
  showMatter("BRIGHT", "2");
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kQuestion, mrYes);
    remove();
  }
  auto splits = table("fsplit.qf;RES:FEESPLIT", "2");
  EXPECT_FALSE(splits->FindKey({AnsiString("BRIGHT "), AnsiString("      2")}));
  EXPECT_TRUE(splits->FindKey({AnsiString("DELTA  "), AnsiString("      2")})) << "the other receptor's row stays";
  auto saved = table("casesave.qf;RES:YCASE");
  EXPECT_TRUE(saved->FindKey(key("BRIGHT", "2")));
  auto savedSplits = table("fsplitsav.qf;RES:FEESPLIT", "2");
  EXPECT_TRUE(savedSplits->FindKey({AnsiString("BRIGHT "), AnsiString("      2")})) << "kept for the undelete";
  EXPECT_FALSE(savedSplits->FindKey({AnsiString("DELTA  "), AnsiString("      2")}));
}

// One step failing: what is set up to make it fail (another workstation holding a record the step
// must delete, or a copy already kept under the matter's key), the boxes it shows. The save copy's
// row comes last: its copy stays in the save file.
struct FailingStep {
  const char* name;
  const char* client;
  const char* suffix;
  std::function<void(CaseDeleteTest&, ServeChild&)> inject;
  struct Box {
    TMsgDlgType kind;
    AnsiString text;
    TModalResult answer = mrOk;
  };
  std::vector<Box> boxes;
};

TEST_F(CaseDeleteTest, AFailureAtAnyStepLeavesEveryFileAsItWasAndTheMatterShown) {
  setCaseField("BRIGHT", "2", "Case Status 1", "X");
  addAddress("ADAMS", "2", "B", "Kestrel Insurance claims office");
  addAddress("BRIGHT", "2", "B", "Calder Marine");
  addLine("ADAMS", "2", "02", "Claim 44-1187");
  addLine("BRIGHT", "2", "02", "Hull survey");
  const FailingStep steps[] = {
      {"the addresses", "ADAMS", "2",
       [](CaseDeleteTest& t, ServeChild& other) {
         ASSERT_EQ(other.status("open 0 " + t.pathOf("caseaddr.qf")), 0);
         ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        2B")), 0);
       },
       {{mtWarning, kPartsNotDeleted}}},
      {"the fee split", "BRIGHT", "2",
       [](CaseDeleteTest& t, ServeChild& other) {
         ASSERT_EQ(other.status("open 0 " + t.pathOf("fsplit.qf")), 0);
         ASSERT_EQ(other.status("read 0 205 2 " + keyHex("BRIGHT       2")), 0);
       },
       {{mtWarning, kPartsNotDeleted}}},
      {"the lines", "ADAMS", "2",
       [](CaseDeleteTest& t, ServeChild& other) {
         ASSERT_EQ(other.status("open 0 " + t.pathOf("cdesc.qf")), 0);
         ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        202")), 0);
       },
       {{mtWarning, kPartsNotDeleted}}},
      // The matter itself held: waited for, then told, with Retry; Cancel keeps it.
      {"the matter held elsewhere", "ADAMS", "2",
       [](CaseDeleteTest& t, ServeChild& other) {
         ASSERT_EQ(other.status("open 0 " + t.pathOf("YCase.qf")), 0);
         ASSERT_EQ(other.status("read 0 205 1 " + keyHex("ADAMS        2")), 0);
       },
       {{mtWarning,
         "This matter was not deleted: another workstation is working on it.\r\rRetry once the other workstation "
         "has saved or left the matter, or Cancel to keep it.",
         mrCancel}}},
      {"the save copy", "ADAMS", "2",
       [](CaseDeleteTest& t, ServeChild&) {
         auto saved = t.table("casesave.qf;RES:YCASE");
         saved->Append();
         saved->FieldByName("Client Code")->SetAsString("ADAMS");
         saved->FieldByName("Case Suffix")->SetAsString("      2");
         saved->Post();
       },
       {{mtInformation, "Unable to update CASESAVE.QF file with ADAMS 2\r\rPlease call Vantor, Inc. for assistance."}}},
  };
  for (const FailingStep& step : steps) {
    SCOPED_TRACE(step.name);
    showMatter(step.client, step.suffix);
    ASSERT_TRUE(ClientCaseLookF1->CaseShown());
    ServeChild other;
    step.inject(*this, other);
    const std::vector<std::string> before = deleteFileRecords();
    {
      ScriptedMessageBoxes answers;
      answers.expect(mtConfirmation, kQuestion, mrYes);
      for (const FailingStep::Box& box : step.boxes) answers.expect(box.kind, box.text, box.answer);
      remove();
    }
    EXPECT_EQ(deleteFileRecords(), before);
    EXPECT_EQ(audit.Count(), 0);
    EXPECT_TRUE(ClientCaseLookF1->CaseShown());
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
    EXPECT_EQ(Trim(dm->Case1_->FieldByName("Client Code")->AsString()), step.client);
    other.status("close 0");
  }
}

// The question as the user sees it, in the program's own box, answered No.
TEST_F(CaseDeleteTest, TheQuestionOnAdams2IsAskedInTheProgramsBox) {
  showMatter("ADAMS", "2");
  const MessageBoxPresenter scripted = qn::ui::setMessageBoxPresenter({});
  bool grabbed = false;
  QTimer::singleShot(200, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    grabbed = box->grab().toImage().save(QString::fromStdString(imagePath("delete-question.png")));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  const std::vector<std::string> before = deleteFileRecords();
  remove();
  qn::ui::setMessageBoxPresenter(scripted);
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(deleteFileRecords(), before);
  EXPECT_TRUE(ClientCaseLookF1->CaseShown());
}

TEST_F(CaseDeleteTest, ADeleteAtTheLastPositionOfAScanListLeavesTheIndexOnTheNewLast) {
  showMatter("ADAMS", "2");
  caseF->CaseScanOn = true;
  caseF->CaseScanList = {"ADAMS  1", "BRIGHT 1", "ADAMS  2"};
  caseF->CaseScanIndex = 2;
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kQuestion, mrYes);
    remove();
  }
  EXPECT_EQ(caseF->CaseScanList, (std::vector<AnsiString>{"ADAMS  1", "BRIGHT 1"}));
  EXPECT_EQ(caseF->CaseScanIndex, 1);
  caseF->CaseScanOn = false;
}

}  // namespace
}  // namespace casewindow_test
