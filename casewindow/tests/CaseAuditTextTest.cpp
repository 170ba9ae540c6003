// The audit trail's entry of a saved matter against files holding the expected lines: a changed
// matter, a new one, a change of the finance-charge box alone, and a matter whose zero budgets
// are stored as 0.0001 shown in the real edits and saved with only its department changed.
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/matter/WorkstationName.h"
#include "casewindow/tests/AuditedMatter.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"

namespace casewindow_test {
namespace {

// Reads an expected-text file from the source tree's casewindow/tests/golden folder. If the file
// cannot be opened, the test records a failure and this returns empty text, so the comparison that
// follows also fails and shows the full actual entry.
std::string golden(const std::string& name) {
  std::ifstream file(std::string(QN_SOURCE_DIR) + "/casewindow/tests/golden/" + name);
  EXPECT_TRUE(file.good()) << name;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Ends every line with a newline, including the last, so the result can be compared whole with a
// golden file that ends in a newline. An empty vector gives empty text.
std::string joined(const std::vector<AnsiString>& lines) {
  std::string text;
  for (const AnsiString& line : lines) text += line + "\n";
  return text;
}

// Audit-entry tests run on the matter panels fixture. They build a kept snapshot and the values
// shown, feed both to CaseAuditLines, and compare the lines after the header.
class CaseAuditTextTest : public MatterPanelsFixture {
 protected:
  // ADAMS-1 changed as another program of this workstation stores it.
  static void storeAdams1(const std::function<void(TDataSet&)>& change) {
    // Opens a table of its own on the case file rather than the data module's dataset, so the
    // stored record changes beneath the window. The key parts are padded to seven characters: the
    // client code on the right and the suffix on the left. A failed FindKey returns from the
    // function before Edit and Post.
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\ycase.QF;RES:YCASE");
    cases.Open();
    cases.SetIndexName("1");
    ASSERT_TRUE(cases.FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
    cases.Edit();
    change(cases);
    cases.Post();
  }
};

// With nothing changed, the entry is the six header lines alone. The fifth line, index 4, names
// the workstation.
TEST_F(CaseAuditTextTest, AnUnchangedMatterGivesItsHeaderAlone) {
  const CaseSnapshot kept = keptMatter();
  const std::vector<AnsiString> lines = CaseAuditLines(kept, shownUnchanged(kept), false);
  ASSERT_EQ(lines.size(), 6u) << joined(lines);
  EXPECT_EQ(lines[4], "       WSID: 01  Front desk") << "the demo's name of workstation 01";
}

// Several kinds of change are made at once: a plain text field, a picker, an amount, the reserve
// flag and the finance-charge digit. Each must produce its line in the golden file's order.
TEST_F(CaseAuditTextTest, AChangedMatterListsItsChangedFieldsTheReserveAndTheBillingCodes) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  now["Alternate ID"] = "ADAMS-ESTATE";
  pick(now, "Department Code", "LT", "Litigation");
  now["Fee Budget $"] = "15000.00";
  now.RetainerReserve = true;
  now["Finance Charge"] = "D";  // finance charge, task and expense
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-modified-matter.txt"));
}

// An empty kept snapshot with true as the third argument gives the new-matter entry. Date Closed
// is given a value here so that the golden file shows it is left out.
TEST_F(CaseAuditTextTest, ANewMatterListsEveryFieldButTheClosingDate) {
  CaseAuditValues now;
  now["Client Code"] = "ADAMS";
  now["First 10 Client Last"] = "Adams, Harriet";
  now["Case Suffix"] = "      3";
  now["Alternate ID"] = "ADAMS-TRUST";
  now["Alt Billing Format"] = "STD";
  now.DescriptionCaption = "Description:";
  now["Description Line 1"] = "Adams family trust";
  pick(now, "Resp Atty 1", "AMB", "Ann M. Brooks");
  pick(now, "Department Code", "PR", "Probate");
  pick(now, "Case Type 1", "E", "Estate");
  pick(now, "Statement Msg Code", "01", "Thank you for your business");
  now["Fee BCC"] = "M";
  now["Cost BCC"] = "Q";
  now["Threshhold"] = "250.00";
  now["Billing Rate Code"] = "01";
  now["Ret Transfer Code"] = "Q";
  now["Finance Charge"] = "3";  // activity and expense, no finance charge
  now["Date Opened"] = "12/11/26";
  now["Date Closed"] = "12/31/26";
  now["Cost Budget $"] = "1500.00";
  now["Retainer Min $"] = "0";
  now.WorkstationId = "01";
  EXPECT_EQ(joined(CaseAuditLines(CaseSnapshot{}, now, true)), golden("audit-new-matter.txt"));
}

// The digit 8 turns on the finance-charge box alone. The golden file holds a Finance Charges line
// but no Electronic Billing Codes line.
TEST_F(CaseAuditTextTest, TheFinanceChargeBoxAloneGivesNoBillingCodesLine) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  now["Finance Charge"] = "8";
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-finance-charge-only.txt"));
}

// Older records keep the finance charge alone as "Y" or "N": the save's digit for the same boxes
// is no change, and the billing codes beside it are named from none.
TEST_F(CaseAuditTextTest, TheFinanceChargeLettersOfOlderRecordsReadAsTheirBoxes) {
  // One case per row: before is the stored letter or digit, now is the digit the save writes, and
  // lines are the entry's lines after the six header lines.
  struct Row {
    const char* before;
    const char* now;
    std::vector<AnsiString> lines;
  };
  // For example, Y to 8 keeps finance charges on with no other box, so there are no lines. Y to 0
  // turns finance charges off and adds only that line. N to 9 turns them on and adds a
  // billing-codes line naming Expense, changed from None.
  const std::vector<Row> rows = {
      {"N", "0", {}},
      {" ", "0", {}},
      {"Y", "8", {}},
      {"Y", "0", {"  Finance Charges: YES has been changed to NO"}},
      {"N", "9", {"  Finance Charges: NO has been changed to YES", "  Electronic Billing Codes: \"None\" changed to \"Expense\""}},
      {"Y", "C", {"  Electronic Billing Codes: \"None\" changed to \"Task\""}},
      {"F", "7", {"  Finance Charges: YES has been changed to NO"}},
      {"F", "6", {"  Finance Charges: YES has been changed to NO",
                  "  Electronic Billing Codes: \"Task, Activity and Expense\" changed to \"Task and Activity\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " to " + row.now);
    CaseSnapshot kept = keptMatter();
    // Both the field and EBFFinanceCharge are set, so every reading of the kept value sees the
    // older letter.
    kept["Finance Charge"] = kept.EBFFinanceCharge = row.before;
    CaseAuditValues now = shownUnchanged(kept);
    now["Finance Charge"] = row.now;
    const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
    // This assumes at least six header lines. The slice is what the row expects.
    EXPECT_EQ(std::vector<AnsiString>(lines.begin() + 6, lines.end()), row.lines);
  }
}

// A changed picker is compared by code, but its line prints what was shown. Attorneys show the
// code, two spaces and the name. Case types show the name alone. A name of NOT FOUND falls back to
// the code, ZZ here.
TEST_F(CaseAuditTextTest, ThePickersCompareTheirCodesAndPrintTheNamesShown) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  pick(now, "Resp Atty 3", "OML", "Olive M. Lane");
  pick(now, "Case Type 2", "W", "Will");
  pick(now, "Case Type 3", "ZZ", "NOT FOUND");
  const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
  EXPECT_EQ(std::vector<AnsiString>(lines.begin() + 6, lines.end()),
            (std::vector<AnsiString>{"  Resp Atty 3: \"\" has been changed to \"OML  Olive M. Lane\"",
                                     "  Case Type 2: \"\" has been changed to \"Will\"",
                                     "  Case Type 3: \"\" has been changed to \"ZZ\""}));
}

// An amount's line comes with any change of a cent or more, in whichever amount it is, while the
// same value written another way (without decimals, without thousands separators) is no change.
TEST_F(CaseAuditTextTest, AnyChangeOfACentInAnAmountGivesALineAndTheSameValueWrittenOtherwiseNone) {
  // The label is the text the entry prints. The field is the record's field name, whose spelling
  // differs from the label's.
  struct Amount {
    const char* label;
    const char* field;
  } amounts[] = {
      {"  Threshold: ", "Threshhold"},
      {"  Fee Budget: ", "Fee Budget $"},
      {"  Cost Budget: ", "Cost Budget $"},
      {"  Retainer Minimum: ", "Retainer Min $"},
  };
  // Each change is a pair of texts for the same amount. Audited says whether the two differ by a
  // cent or more.
  struct Change {
    const char* before;
    const char* after;
    bool audited;
  } changes[] = {{"1,000.00", "1,000.01", true}, {"0.00", "0.04", true},  {"0.00", "0.01", true},
                 {"1000", "1,000.00", false},    {"1000", "1000.00", false}, {"2500.01", "2500.00", true}};
  const CaseSnapshot adams = keptMatter();
  // The length of an unchanged entry's header. Every audited change must add exactly one line
  // after it.
  const size_t headerLines = CaseAuditLines(adams, shownUnchanged(adams), false).size();
  for (const Amount& amount : amounts) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(amount.label) + change.before + " to " + change.after);
      CaseSnapshot kept = adams;
      kept[amount.field] = change.before;
      CaseAuditValues now = shownUnchanged(kept);
      now[amount.field] = change.after;
      const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
      if (change.audited) {
        ASSERT_EQ(lines.size(), headerLines + 1) << joined(lines);
        // The line quotes the texts exactly as given, not as reformatted numbers.
        EXPECT_EQ(lines[headerLines], AnsiString(amount.label) + "\"" + change.before + "\" has been changed to \"" +
                                          change.after + "\"");
      } else {
        EXPECT_EQ(lines.size(), headerLines) << joined(lines);
      }
    }
  }
}

// The README's section on the audit trail, its lines joined as a reader reads them.
std::string readmeAuditSection() {
  // A missing README or a missing heading gives empty text. The caller asserts that it is not
  // empty.
  std::ifstream file(std::string(QN_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  const size_t start = all.find("### The audit trail");
  if (start == std::string::npos) return {};
  // The section runs to the next level-three heading. If there is none, the npos length takes the
  // rest of the file.
  std::string section = all.substr(start, all.find("\n### ", start + 1) - start);
  // Newlines become spaces, so a phrase wrapped across README lines still matches as one string.
  std::replace(section.begin(), section.end(), '\n', ' ');
  return section;
}

// One field of the case record the save writes, changed alone: the trail's line for it, or, for a
// field the trail does not note, the words by which the README's section names it among those.
struct FieldRow {
  // The field name is as CaseFieldsTheSaveWrites lists it. The change may alter either the kept
  // snapshot or the values shown.
  const char* field;
  std::function<void(CaseSnapshot& Kept, CaseAuditValues& Now)> change;
  const char* line;    // the entry's one field line; nullptr: no line
  const char* readme;  // for a field without a line: how the README names it
};

// Every field the save writes, each changed alone: the trail notes it as the README says, or the
// README says it does not (its name among the fields not noted, and no line). A field the save
// comes to write without a row here fails the test, so the README is kept true.
TEST_F(CaseAuditTextTest, EachFieldTheSaveWritesIsNotedOrNamedInTheReadmeAsNotNoted) {
  // Builds the change for attorney slot i+1, always picking the same code and name, so only the
  // old value differs from row to row.
  const auto atty = [](int i) {
    return [i](CaseSnapshot&, CaseAuditValues& n) {
      pick(n, "Resp Atty " + std::to_string(i + 1), "CJD", "Carl J. Dunn");
    };
  };
  const auto caseType = [](int i) {
    return [i](CaseSnapshot&, CaseAuditValues& n) {
      pick(n, "Case Type " + std::to_string(i + 1), "F", "Family");
    };
  };
  // Changes nothing. It is used for key and system fields, whose rows check only that no line
  // appears and that the README names them.
  const auto keyField = [](CaseSnapshot&, CaseAuditValues&) {};
  const FieldRow rows[] = {
      {"Client Code", keyField, nullptr, "client code and suffix"},
      {"First 10 Client Last", [](CaseSnapshot&, CaseAuditValues& n) { n["First 10 Client Last"] = "Adams, Harold"; }, nullptr,
       "the first ten letters of the client's name"},
      {"Client Coord Atty", keyField, nullptr, "the client's coordinating attorney"},
      {"Case Suffix", keyField, nullptr, "client code and suffix"},
      {"RJCaseClient", keyField, nullptr, "client code and suffix"},
      {"LeftJustCaseSuffix", keyField, nullptr, "client code and suffix"},
      {"CaseClient", keyField, nullptr, "client code and suffix"},
      {"Alternate ID", [](CaseSnapshot&, CaseAuditValues& n) { n["Alternate ID"] = "ADAMS-ESTATE"; },
       "  Alternate Identifier: \"ADAMS-EST\" has been changed to \"ADAMS-ESTATE\"", nullptr},
      {"Alt Billing Format", [](CaseSnapshot&, CaseAuditValues& n) { n["Alt Billing Format"] = "LNG"; },
       "  Alternate Format Code: \"STD\" has been changed to \"LNG\"", nullptr},
      {"Description Line 1", [](CaseSnapshot&, CaseAuditValues& n) { n["Description Line 1"] = "Adams probate"; },
       "  Case Description Line 1: \"Estate of Walter Adams - probate administration\" has been changed to \"Adams "
       "probate\"",
       nullptr},
      {"Resp Atty 1", atty(0), "  Resp Atty 1: \"AMB\" has been changed to \"CJD  Carl J. Dunn\"", nullptr},
      {"Resp Atty 2", atty(1), "  Resp Atty 2: \"LPW\" has been changed to \"CJD  Carl J. Dunn\"", nullptr},
      {"Resp Atty 3", atty(2), "  Resp Atty 3: \"\" has been changed to \"CJD  Carl J. Dunn\"", nullptr},
      {"Department Code",
       [](CaseSnapshot&, CaseAuditValues& n) {
         // The department line prints the old code and the new name: PR changed to Litigation.
         pick(n, "Department Code", "LT", "Litigation");
       },
       "  Department: \"PR\" has been changed to \"Litigation\"", nullptr},
      {"Case Type 1", caseType(0), "  Case Type 1: \"E\" has been changed to \"Family\"", nullptr},
      {"Case Type 2", caseType(1), "  Case Type 2: \"\" has been changed to \"Family\"", nullptr},
      {"Case Type 3", caseType(2), "  Case Type 3: \"\" has been changed to \"Family\"", nullptr},
      {"Finance Charge", [](CaseSnapshot&, CaseAuditValues& n) { n["Finance Charge"] = "8"; },
       "  Finance Charges: NO has been changed to YES", nullptr},
      {"Sales Tax", [](CaseSnapshot& k, CaseAuditValues&) { k["Sales Tax"] = "4"; }, nullptr, "the sales tax"},
      {"Ret Transfer Code", [](CaseSnapshot&, CaseAuditValues& n) { n["Ret Transfer Code"] = "A"; },
       "  Retainer Transfer Codes: \"Fees and Sales Tax\" has been changed to \"Sales Tax\"", nullptr},
      {"Statement Msg Code",
       [](CaseSnapshot&, CaseAuditValues& n) {
         // As for the department, the statement-message line shows the old code 01 and the new
         // name.
         pick(n, "Statement Msg Code", "02", "Past due");
       },
       "  Statement Message: \"01\" has been changed to \"Past due\"", nullptr},
      {"Fee BCC", [](CaseSnapshot&, CaseAuditValues& n) { n["Fee BCC"] = "Q"; },
       "  Fee Billing Cycle Code: \"M\" has been changed to \"Q\"", nullptr},
      {"Cost BCC", [](CaseSnapshot&, CaseAuditValues& n) { n["Cost BCC"] = "M"; },
       "  Cost Billing Cycle Code: \"Q\" has been changed to \"M\"", nullptr},
      {"Case Status 1", [](CaseSnapshot&, CaseAuditValues& n) { n["Case Status 1"] = "X"; },
       "  Billing Status 1: \"\" has been changed to \"X\"", nullptr},
      {"Case Status 2", [](CaseSnapshot&, CaseAuditValues& n) { n["Case Status 2"] = "H"; },
       "  Billing Status 2: \"\" has been changed to \"H\"", nullptr},
      {"Billing Rate Code", [](CaseSnapshot&, CaseAuditValues& n) { n["Billing Rate Code"] = "02"; },
       "  Billing Rate Code: \"01\" has been changed to \"02\"", nullptr},
      {"Date Opened", [](CaseSnapshot&, CaseAuditValues& n) { n["Date Opened"] = "03/16/23"; },
       "  Date Opened: \"03/15/23\" has been changed to \"03/16/23\"", nullptr},
      {"Date Closed", [](CaseSnapshot&, CaseAuditValues& n) { n["Date Closed"] = "12/11/26"; },
       "  Date Closed: \"\" has been changed to \"12/11/26\"", nullptr},
      {"Threshhold", [](CaseSnapshot&, CaseAuditValues& n) { n["Threshhold"] = "300.00"; },
       "  Threshold: \"250\" has been changed to \"300.00\"", nullptr},
      {"Date Last Payment", keyField, nullptr, "the dates of the last payment and the last update"},
      {"Date Last Update", keyField, nullptr, "the dates of the last payment and the last update"},
      {"Retainer Min $", [](CaseSnapshot&, CaseAuditValues& n) { n["Retainer Min $"] = "3000.00"; },
       "  Retainer Minimum: \"2500\" has been changed to \"3000.00\"", nullptr},
      {"Cost Budget $", [](CaseSnapshot&, CaseAuditValues& n) { n["Cost Budget $"] = "1600.00"; },
       "  Cost Budget: \"1500\" has been changed to \"1600.00\"", nullptr},
      {"Fee Budget $", [](CaseSnapshot&, CaseAuditValues& n) { n["Fee Budget $"] = "15000.00"; },
       "  Fee Budget: \"12000\" has been changed to \"15000.00\"", nullptr},
  };
  // Adding, removing or reordering a written field in the save breaks this equality until a row is
  // added in the same place.
  std::vector<std::string> tabled;
  for (const FieldRow& row : rows) tabled.push_back(row.field);
  EXPECT_EQ(tabled, std::vector<std::string>(CaseFieldsTheSaveWrites().begin(), CaseFieldsTheSaveWrites().end()))
      << "a row for each field the save writes, in its order";
  const std::string readme = readmeAuditSection();
  ASSERT_FALSE(readme.empty());
  const CaseSnapshot adams = keptMatter();
  // The unchanged entry. Its length marks where field lines begin in each changed entry.
  const std::vector<AnsiString> header = CaseAuditLines(adams, shownUnchanged(adams), false);
  for (const FieldRow& row : rows) {
    SCOPED_TRACE(row.field);
    CaseSnapshot kept = adams;
    CaseAuditValues now = shownUnchanged(kept);
    // Sales Tax changes the kept snapshot instead of the shown values. That still must give no
    // line.
    row.change(kept, now);
    const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
    // The min keeps the slice valid if an entry were ever shorter than the header.
    const std::vector<AnsiString> fieldLines(lines.begin() + std::min(lines.size(), header.size()), lines.end());
    if (row.line) {
      EXPECT_EQ(fieldLines, std::vector<AnsiString>{row.line});
    } else {
      EXPECT_TRUE(fieldLines.empty()) << joined(fieldLines);
      // The phrase is searched in the section with newlines already joined, so its wording must
      // match the README word for word.
      EXPECT_NE(readme.find(row.readme), std::string::npos) << "the README names it among the fields not noted";
    }
  }
}

// Zero budgets, minimum and threshold are stored as 0.0001; the edits show that value in their
// own way, which must read as the value kept.
TEST_F(CaseAuditTextTest, BudgetsStoredAsTheZeroMarkAreNoChangeWhenTheDepartmentAloneChanged) {
  // The case tables are opened before the record is rewritten, so the window later finds the
  // rewritten values.
  ASSERT_TRUE(dm->OpenCaseTables());
  // All four amounts are stored as 0.0001, the value used for zero.
  storeAdams1([](TDataSet& cases) {
    for (const char* field : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
      cases.FieldByName(field)->SetAsFloat(0.0001);
  });
  // The misc and billing panels are made with Application as owner. Their edits supply the texts
  // compared below.
  auto* misc = new TCaseMiscF(Application);
  auto* box = new TBillingBoxF(Application);
  caseF->Show();
  caseF->ShowRecordState(true);
  dm->Case1_->SetIndexName("1");
  ASSERT_TRUE(dm->Case1_->FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
  // Lets pending messages run before any edit's text is read.
  Application->ProcessMessages();

  // The kept side comes from the record itself, holding 0.0001, while the shown side takes each
  // edit's own text.
  const CaseSnapshot kept = SnapshotOfCase(*dm->Case1_, false);
  CaseAuditValues now = shownUnchanged(kept);
  now["Threshhold"] = box->Threshhold->Text();
  now["Fee Budget $"] = misc->FeeBudget->Text();
  now["Cost Budget $"] = misc->CostBudget->Text();
  now["Retainer Min $"] = misc->RetainerMin->Text();
  pick(now, "Department Code", "LT", "Litigation");
  // Only the department line may appear. On failure, the message prints one kept and one shown
  // amount side by side.
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-stored-zero-budgets.txt"))
      << "kept " << kept["Fee Budget $"] << " / " << kept["Threshhold"] << ", shown " << now["Fee Budget $"] << " / " << now["Threshhold"];
}

// A picker not made yet shows nothing: the save stores its field as the record holds it, and the
// entry of a new matter lists that too, never the code of the matter shown before.
TEST_F(CaseAuditTextTest, APickerNotMadeYetIsListedAsTheRecordHoldsItNotAsTheMatterBefore) {
  // The first case-type picker must not exist yet, or its shown value would be used instead of the
  // record's.
  ASSERT_EQ(FindHostedPanel(HostedPanel::CaseType1), nullptr);
  ASSERT_TRUE(dm->OpenCaseTables());
  // The stored record holds ES, while the snapshot below claims LT was shown before.
  storeAdams1([](TDataSet& cases) { cases.FieldByName("Case Type 1")->SetAsString("ES"); });
  caseF->Show();
  caseF->ShowRecordState(true);
  dm->Case1_->SetIndexName("1");
  ASSERT_TRUE(dm->Case1_->FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
  CaseSnapshot shownBefore = keptMatter();
  // Formatting with %-1s leaves LT unchanged, since it is already wider than one character.
  shownBefore["Case Type 1"] = Format("%-1s", {AnsiString("LT")});
  // With true, a new matter's entry is built. Its Case Type 1 line must quote the record's ES, not
  // the LT shown before.
  const std::vector<AnsiString> lines = BuildCaseAuditText(true, shownBefore);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  Case Type 1: \"ES\""), lines.end()) << joined(lines);
}

}  // namespace
}  // namespace casewindow_test
