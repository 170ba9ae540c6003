// The save's field mapping, the retainer-reserve line and the values a dummy hands on to its
// receptors, as plain functions on the demo's files: the stored formats of the key fields, "###"
// for a blank billing format, 0.0001 for a budget never given, six blanks for no date, a new
// matter's zero amounts; the reserve line written only when its flag changes; the receptors of
// BRIGHT-10 from the fee split file and the fields that reach them.
#include <map>
#include <memory>

#include "casewindow/matter/CaseFields.h"
#include "casewindow/matter/CaseSaveMerge.h"
#include "casewindow/matter/DummyReceptors.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/matter/RetainerReserveRecord.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "core/TableUse.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"

namespace casewindow_test {
namespace {

class CaseSaveMappingTest : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    cases = table("YCase.qf;RES:YCASE");
  }
  void TearDown() override {
    if (cases->State() != dsBrowse) cases->Cancel();
    cases.reset();
    MatterPanelsFixture::TearDown();
  }

  std::unique_ptr<TdcTbTable> table(const char* file) const {
    auto t = std::make_unique<TdcTbTable>(nullptr);
    t->SetDatabaseName("QNWIN");
    t->SetTableName(DataDir + "\\" + file);
    t->SetIndexName("1");
    t->Open();
    return t;
  }
  bool go(TdcTbTable& t, const char* client, const char* suffix) {
    return t.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})});
  }
  AnsiString field(const char* name) { return cases->FieldByName(name)->AsString(); }
  std::string dump(const char* file) const { return dumpRecords(dataDir() + "/" + file); }

  // What the panels show for ADAMS-12 with the given budget texts.
  static CaseScreenValues adams12(const char* budget) {
    CaseScreenValues v;
    v["Client Code"] = "ADAMS";
    v["First 10 Client Last"] = "Adams, Harriet";
    v["Client Coord Atty"] = "AMB";
    v["Case Suffix"] = "12";
    v["Description Line 1"] = "Adams trust";
    v["Resp Atty 1"] = "AMB";
    v["Department Code"] = "PR";
    v["Case Type 1"] = "ES";
    v["Finance Charge"] = "9";
    v["Sales Tax"] = "5";
    v["Ret Transfer Code"] = "Q";
    v["Fee Budget $"] = v["Cost Budget $"] = v["Retainer Min $"] = v["Threshhold"] = budget;
    return v;
  }

  std::unique_ptr<TdcTbTable> cases;
};

TEST_F(CaseSaveMappingTest, ANewMattersKeysCodesBlanksAndAmountsAreStoredInTheirFormats) {
  cases->Append();
  const CaseScreenValues screen = adams12("");
  StoreScreenValues(*cases, screen);
  StoreDatesAndThreshhold(*cases, "250103", "", screen);
  StoreBudgets(*cases, screen, true);
  cases->Post();

  ASSERT_TRUE(go(*cases, "ADAMS", "12"));
  const struct {
    const char* field;
    const char* value;
  } expected[] = {
      {"Client Code", "ADAMS"},
      {"Case Suffix", "     12"},
      {"LeftJustCaseSuffix", "12"},  // the record keeps no trailing blanks of a text
      {"CaseClient", "12     ADAMS"},
      {"RJCaseClient", "     12ADAMS"},
      {"First 10 Client Last", "ADAMS, HAR"},
      {"Client Coord Atty", "AMB"},
      {"Alt Billing Format", "###"},
      {"Resp Atty 2", ""},
      {"Department Code", "PR"},
      {"Finance Charge", "9"},
      {"Sales Tax", "5"},
      {"Ret Transfer Code", "Q"},
      {"Case Status 1", ""},
      {"Billing Rate Code", ""},
      {"Date Opened", "250103"},
      {"Date Closed", ""},
      {"Date Last Payment", ""},
  };
  for (const auto& e : expected) EXPECT_EQ(field(e.field), e.value) << e.field;
  // Read back through another workstation's eyes: each padded text at its place, blanks included.
  const std::string record = recordText(dump("YCase.qf"), "ADAMS       12");
  ASSERT_FALSE(record.empty());
  const struct {
    const char* field;
    std::size_t at, length;
    const char* stored;
  } bytes[] = {
      {"LeftJustCaseSuffix", 122, 7, "12     "}, {"CaseClient", 411, 14, "12     ADAMS  "},
      {"RJCaseClient", 425, 14, "     12ADAMS  "}, {"Alt Billing Format", 38, 3, "###"},
      {"Resp Atty 2", 95, 4, "    "},           {"Case Type 2", 107, 2, "  "},
      {"Case Status 1", 117, 1, " "},           {"Billing Rate Code", 119, 2, "  "},
      {"Date Closed", 180, 6, "      "},        {"Date Last Payment", 174, 6, "      "},
  };
  for (const auto& b : bytes) EXPECT_EQ(record.substr(b.at, b.length), b.stored) << b.field;
  for (int i = 0; i < cases->FieldCount(); ++i) {
    TField* f = cases->Fields()[i];
    if (f->FieldName().rfind("CTD", 0) == 0) {
      EXPECT_EQ(f->AsFloat(), 0.0) << f->FieldName();
    }
  }
}

TEST_F(CaseSaveMappingTest, ABudgetGivenAsZeroOrNothingIsWrittenAsTheUnsetAmountAndZeroPointZeroAsZero) {
  // What the fields make of the unset amount: the same field given 0.0001 directly.
  ASSERT_TRUE(go(*cases, "ADAMS", "1"));
  cases->Edit();
  for (const char* name : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
    cases->FieldByName(name)->SetAsFloat(0.0001);
  std::map<std::string, double> unset;
  for (const char* name : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
    unset[name] = cases->FieldByName(name)->AsFloat();
  cases->Cancel();

  const struct {
    const char* typed;
    bool unsetExpected;
  } rows[] = {{"0", true}, {"", true}, {" 0 ", true}, {"0.00", false}, {"250", false}};
  // What the bound edits left in the record; only the unset amount is written over it.
  constexpr double kLeftByTheEdit = 7;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ASSERT_TRUE(go(*cases, "ADAMS", "1"));
    cases->Edit();
    for (const char* name : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
      cases->FieldByName(name)->SetAsFloat(kLeftByTheEdit);
    cases->FieldByName("CTD act fees")->SetAsFloat(12.5);
    const CaseScreenValues screen = adams12(row.typed);
    StoreDatesAndThreshhold(*cases, "230412", "", screen);
    StoreBudgets(*cases, screen, false);
    for (const char* name : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
      EXPECT_EQ(cases->FieldByName(name)->AsFloat(), row.unsetExpected ? unset[name] : kLeftByTheEdit) << name;
    EXPECT_EQ(cases->FieldByName("CTD act fees")->AsFloat(), 12.5) << "an edited matter keeps its amounts";
    cases->Cancel();
  }
}

TEST_F(CaseSaveMappingTest, APendingReceptorOrDummyMarkIsNotStoredAndTheMarksAreDropped) {
  const struct {
    const char* status2;
    bool receptorMark, dummyMark;
    const char* stored;
    bool marksLeft;
  } rows[] = {
      {"R", true, false, "", false},
      {"D", false, true, "", false},
      {"R", false, true, "R", true},  // a dummy mark says nothing of a receptor status
      {"D", true, false, "D", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.status2) + (row.receptorMark ? " receptor mark" : " dummy mark"));
    ASSERT_TRUE(go(*cases, "ADAMS", "1"));
    cases->Edit();
    cases->FieldByName("Case Status 2")->SetAsString(row.status2);
    FeeSplitPending = true;
    ReceptorMarkPending = row.receptorMark;
    DummyMarkPending = row.dummyMark;
    CaseScreenValues screen = adams12("1");
    screen["Case Status 2"] = row.status2;
    StoreScreenValues(*cases, screen);
    EXPECT_EQ(Trim(field("Case Status 2")), row.stored);
    EXPECT_EQ(FeeSplitPending, row.marksLeft);
    cases->Cancel();
  }
  FeeSplitPending = ReceptorMarkPending = DummyMarkPending = false;
}

TEST_F(CaseSaveMappingTest, TheReserveLineIsWrittenOnlyWhenItsFlagChangesAndMadeForAMatterWithout) {
  EXPECT_EQ(RetainerReserveKey(" ADAMS ", "  1"), "ADAMS        199");
  EXPECT_EQ(RetainerReserveData("ADAMS        199", true), "ADAMS        199Y" + AnsiString(49, ' '));
  EXPECT_EQ(RetainerReserveData("ADAMS        199", false).size(), 66u);

  const auto store = [this](bool on) {
    const TableUse lines(dm->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", "1");
    StoreRetainerReserve(*dm->CaseDescs_, "ADAMS", "      1", on);
  };
  const std::string before = dump("Cdesc.qf");
  store(false);
  const std::string made = dump("Cdesc.qf");
  EXPECT_NE(made, before) << "a matter without the line gets one, also with the box clear";
  EXPECT_NE(made.find("ADAMS        199N"), std::string::npos);
  store(false);
  EXPECT_EQ(dump("Cdesc.qf"), made) << "the same flag writes nothing";
  store(true);
  const std::string turnedOn = dump("Cdesc.qf");
  EXPECT_NE(turnedOn.find("ADAMS        199Y"), std::string::npos);
  EXPECT_EQ(turnedOn.find("ADAMS        199N"), std::string::npos) << "the line itself changed";
}

// A save compared the flag as off; while it waited (a dummy's question), another workstation turned
// it on. The save keeps the flag as compared: the other workstation's flag stays. A save that
// turns it on too writes nothing more.
TEST_F(CaseSaveMappingTest, TheReserveLineChangedSinceTheCompareStaysAsTheOtherWorkstationStoredIt) {
  const auto store = [this](bool on, std::optional<bool> compared) {
    const TableUse lines(dm->CaseDescs_, DataDir + "\\cdesc.qf;RES:CASEDESC", "1");
    StoreRetainerReserve(*dm->CaseDescs_, "ADAMS", "      1", on, compared);
  };
  store(false, std::nullopt);
  store(true, std::nullopt);  // the other workstation's
  const std::string theirs = dump("Cdesc.qf");
  ASSERT_NE(theirs.find("ADAMS        199Y"), std::string::npos);
  store(false, false);
  EXPECT_EQ(dump("Cdesc.qf"), theirs) << "the flag stored after the compare was overwritten";
  store(true, false);
  EXPECT_EQ(dump("Cdesc.qf"), theirs);
}

TEST_F(CaseSaveMappingTest, TheDummysReceptorsComeFromTheFeeSplitFileInKeyOrder) {
  EXPECT_EQ(ReceptorKeysOf("BRIGHT", "10"), (std::vector<AnsiString>{"BRIGHT       2", "DELTA        2"}));
  EXPECT_EQ(ReceptorKeysOf("BRIGHT", "1"), std::vector<AnsiString>{}) << "no dummy";
  EXPECT_EQ(ReceptorKeysOf("BRIGHT ", "     10"), ReceptorKeysOf("BRIGHT", "10")) << "keys are trimmed";
}

TEST_F(CaseSaveMappingTest, AReceptorTakesTheDummysChangedValuesButNeverAClosingStatus) {
  ASSERT_TRUE(go(*cases, "BRIGHT", "10"));
  const CaseSnapshot before = SnapshotOfCase(*cases, false);
  const struct {
    const char* name;
    const char* field;
    const char* value;
    bool carried;
  } rows[] = {
      {"department", "Department Code", "CO", true},
      {"status C", "Case Status 1", "C", true},
      {"closed", "Case Status 1", "X", false},
      {"payments only", "Case Status 1", "P", false},
      {"status 2", "Case Status 2", "R", false},
      {"opening date", "Date Opened", "250101", false},
      {"alternate ID", "Alternate ID", "OTHER", false},
      {"attorney 3", "Resp Atty 3", "LPW", true},
      {"transfer code", "Ret Transfer Code", "Q", true},
      {"same description", "Description Line 1", "  Joint harbour lease - fees split to both parties  ", false},
  };
  auto receptor = table("YCase.qf;RES:YCASE");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(go(*cases, "BRIGHT", "10"));
    cases->Edit();
    cases->FieldByName(row.field)->SetAsString(row.value);
    const std::vector<DummyValue> kept = KeptDummyValues(*cases);
    cases->Cancel();
    ASSERT_TRUE(go(*receptor, "DELTA", "2"));
    receptor->Edit();
    const AnsiString old = receptor->FieldByName(row.field)->AsString();
    EXPECT_EQ(ApplyChangedFieldsToReceptor(*receptor, kept, before), row.carried ? 1 : 0);
    EXPECT_EQ(Trim(receptor->FieldByName(row.field)->AsString()), row.carried ? AnsiString(row.value) : Trim(old));
    receptor->Cancel();
  }
}

// Every field the store functions set from the screen is one the save's merge writes: a field set
// but left out of the save's list would be put back to its stored value on every edit of a stored
// matter, without a word. Two screens: every value given, and every value blank.
TEST_F(CaseSaveMappingTest, EveryFieldTheScreenSetsIsOneTheMergeWrites) {
  auto stored = table("YCase.qf;RES:YCASE");
  ASSERT_TRUE(go(*stored, "ADAMS", "1"));
  for (const char* given : {"Z", ""}) {
    SCOPED_TRACE(*given ? "every value given" : "every value blank");
    CaseScreenValues screen;
    for (const CaseFieldFacts& row : CaseFields()) screen[row] = given;
    // An amount given as nothing or zero is stored as the unset amount.
    for (AnsiString* amount : {&screen["Threshhold"], &screen["Fee Budget $"], &screen["Cost Budget $"], &screen["Retainer Min $"]})
      *amount = "0";
    ASSERT_TRUE(go(*cases, "ADAMS", "1"));
    const CaseSnapshot read = SnapshotOfCase(*cases, false);
    cases->Edit();
    StoreScreenValues(*cases, screen);
    StoreDatesAndThreshhold(*cases, *given ? "250102" : "", *given ? "250103" : "", screen);
    StoreBudgets(*cases, screen, false);
    std::map<std::string, AnsiString> set;
    for (TField* field : cases->Fields())
      if (field->AsString() != stored->FieldByName(field->FieldName())->AsString())
        set[field->FieldName()] = field->AsString();
    EXPECT_GE(set.size(), 10u) << "the screen differs from ADAMS-1";
    const ScreenEditMerge merge = MergeScreenEdits(CaseSaveEdits(read, read, SnapshotOfCase(*cases, false)));
    ASSERT_FALSE(merge.Refused());
    KeepStoredValues(*cases, *stored, merge);
    for (const auto& [name, value] : set)
      EXPECT_EQ(cases->FieldByName(name.c_str())->AsString(), value) << name << ": set from the screen, put back";
    cases->Cancel();
  }
}

// The widths the field table gives are the record's.
TEST_F(CaseSaveMappingTest, EachEditedFieldIsInTheRecordInTheWidthItsRowGives) {
  for (const CaseFieldFacts& row : CaseFields()) {
    const TField* field = cases->FindField(row.name);
    ASSERT_NE(field, nullptr) << row.name;
    if (row.width) { EXPECT_EQ(field->Size(), row.width) << row.name; }
  }
}

}  // namespace
}  // namespace casewindow_test
