// A code typed beside a lookup combo, checked against its code table under each validation letter.
#include "core/LookupEntry.h"

#include <gtest/gtest.h>

#include <QTest>
#include <optional>

#include "core/AddCodeMessages.h"
#include "core/Globals.h"
#include "core/LayoutFields.h"
#include "core/tests/DataModuleFixture.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/AtomTable.h"
#include "platform/os/WindowRegistry.h"
#include "platform/os/tests/ChildProgram.h"
#include "testing/TestDirs.h"

namespace {

using core_test::DataModuleFixture;
using qn::ui::testing::qtApplication;
using qn::ui::testing::ScriptedMessageBoxes;

// This is the warning text for an entry refused under "R", or under "Y" when the code is not
// found.
const AnsiString Required = "A valid entry is required.";
const AnsiString AddQuestion = "Do you wish to add this code now?";

class LookupEntry : public DataModuleFixture {
 protected:
  // The employee table is searched on index "1", with its layout declared as last name, then code.
  void SetUp() override {
    DataModuleFixture::SetUp();
    qtApplication();
    employees = codeTable("yempl.qf;RES:EMP", "1", {"Employee Last Name", "Employee Code"});
    edit->SetName("DeptEdit");
    combo->SetName("DeptCombo");
  }
  // These globals are set by the tests, and resetting them keeps one test's security rights,
  // inactive lists and validation letter from reaching the next.
  void TearDown() override {
    SecurityActive = false;
    InactiveEmployeeCodes.clear();
    InactiveEmployeeNames.clear();
    PermittedEmployeeCodes.Fill("");
    CurrentCodeValidation = "";
    delete employees;
    DataModuleFixture::TearDown();
  }
  TdcTbTable* codeTable(const AnsiString& file, const AnsiString& index, const std::vector<AnsiString>& fields) {
    auto* table = new TdcTbTable(nullptr);
    table->SetDatabaseName("QNWIN");
    // The layout fields are declared before the table name is set and the table opened, and the
    // index is chosen only once it is open.
    DeclareLayoutFields(table, fields);
    table->SetTableName(dataDir + "\\" + file);
    table->Open();
    table->SetIndexName(index);
    return table;
  }
  // The validation letter goes through the global CurrentCodeValidation, not an argument, and the
  // last argument passed to ValidateLookupEntry is null.
  bool validate(const AnsiString& validation, const AnsiString& text, TdcTbTable* table) {
    CurrentCodeValidation = validation;
    edit->SetText(text);
    return ValidateLookupEntry(edit.get(), combo.get(), table, nullptr);
  }

  TdcTbTable* employees = nullptr;
  std::unique_ptr<TEdit> edit = std::make_unique<TEdit>(nullptr);
  // Both controls are plain edits; the combo only receives the text the validation writes, such as
  // a found name or "NOT FOUND".
  std::unique_ptr<TEdit> combo = std::make_unique<TEdit>(nullptr);
};

struct Box {
  TMsgDlgType kind;
  AnsiString text;
};

// When box is empty, no message box is scripted; answer is what the validation returns, and combo
// is the text left in the combo.
struct Case {
  const char* validation;
  const char* text;
  const char* combo;
  std::optional<Box> box;
  bool answer;
};

TEST_F(LookupEntry, EachValidationLetterAcceptsOrRefusesEachKindOfEntry) {
  const Case cases[] = {
      {"R", "", "", Box{mtWarning, Required}, false},
      {"N", "", "", std::nullopt, true},
      {"Y", "", "", std::nullopt, true},
      {"R", "E1", "Smith", std::nullopt, true},
      {"N", "E1", "Smith", std::nullopt, true},
      {"Y", "E2", "Jones", std::nullopt, true},
      // The table's code is upper case.
      {"N", "e1", "NOT FOUND", Box{mtConfirmation, AddQuestion}, true},
      {"R", "e1", "", Box{mtWarning, Required}, false},
      {"Y", "e1", "", Box{mtWarning, Required}, false},
      {"N", "ZZ", "NOT FOUND", Box{mtConfirmation, AddQuestion}, true},
      {"R", "ZZ", "", Box{mtWarning, Required}, false},
      {"Y", "ZZ", "", Box{mtWarning, Required}, false},
  };
  // Tag 310 lets an unknown code bring the question to add it; tags 610, 710 and 810 never ask.
  edit->SetTag(310);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.validation) + " '" + c.text + "'");
    ScriptedMessageBoxes boxes;
    // A question is answered No and any other box OK.
    if (c.box) boxes.expect(c.box->kind, c.box->text, c.box->kind == mtConfirmation ? mrNo : mrOk);
    EXPECT_EQ(validate(c.validation, c.text, employees), c.answer);
    // Under "N", an unknown code is accepted after a No and shows "NOT FOUND"; under "R" or "Y" it
    // is refused with the combo left empty.
    EXPECT_EQ(combo->Text(), c.combo);
  }
}

// The department codes of the data module search a key that ignores case: a code typed in
// another case lands on the first code equal but for case, and the scan finds the exact one.
TEST_F(LookupEntry, ACodeTableIgnoringCaseFindsTheCodeTypedExactly) {
  ASSERT_TRUE(dm->ActivateCodeTables());
  TdcTbTable* departments = dm->DeptCodes1_;
  ASSERT_EQ(departments->IndexName(), "5");
  // A lower-case "d1" is added beside the stored "D1", so the lookup must tell the two apart even
  // though index "5" ignores case.
  departments->Append();
  departments->FieldByName("type code")->SetAsString("D");
  departments->FieldByName("code")->SetAsString("d1");
  departments->FieldByName("Description")->SetAsString("Lower-case litigation");
  departments->Post();
  const Case cases[] = {
      {"R", "D1", "Litigation  (D1)", std::nullopt, true},
      {"R", "d1", "Lower-case litigation  (d1)", std::nullopt, true},
      {"N", "D2", "Estates  (D2)", std::nullopt, true},
      // Found but for case, and no code is exactly "d2".
      {"N", "d2", "NOT FOUND", Box{mtConfirmation, AddQuestion}, true},
      {"R", "d2", "", Box{mtWarning, Required}, false},
      {"N", "D9", "NOT FOUND", Box{mtConfirmation, AddQuestion}, true},
  };
  edit->SetTag(310);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.validation) + " '" + c.text + "'");
    ScriptedMessageBoxes boxes;
    if (c.box) boxes.expect(c.box->kind, c.box->text, c.box->kind == mtConfirmation ? mrNo : mrOk);
    EXPECT_EQ(validate(c.validation, c.text, departments), c.answer);
    EXPECT_EQ(combo->Text(), c.combo);
  }
}

TEST_F(LookupEntry, TheEmployeeBoxRefusesInactiveAndForbiddenEmployees) {
  // Naming the edit "CCACode" brings in the employee checks: inactive codes first, then the
  // security rights.
  edit->SetName("CCACode");
  InactiveEmployeeCodes = {"E9"};
  InactiveEmployeeNames = {"Gone, Old"};
  SecurityActive = true;
  // Trailing spaces in a permitted code are trimmed before comparing, so "E2  " permits "E2".
  PermittedEmployeeCodes[3] = "E2  ";
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "The employee you have entered is currently inactive.");
    EXPECT_FALSE(validate("N", "E9", employees));
    EXPECT_EQ(combo->Text(), "Gone, Old");
  }
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtInformation, "Your security rights do not allow you to enter transactions for E1");
    EXPECT_FALSE(validate("N", "E1", employees));
  }
  {
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(validate("R", "E2", employees));
    EXPECT_EQ(combo->Text(), "Jones");
  }
}

// The code must also be the employee at the table's current row; this table sits on E1, so "E2" is
// refused although it exists.
TEST_F(LookupEntry, AnEmployeeEntryMustBeTheTablesCurrentPermittedEmployee) {
  TdcTbTable* byCode = codeTable("yempl.qf;RES:EMP", "1", {"Employee Code", "Employee Last Name"});
  byCode->First();  // E1, Smith
  combo->SetName("CCACode");
  const auto check = [&](const char* validation, const char* text, bool tell) {
    CurrentCodeValidation = validation;
    edit->SetText(text);
    return ValidateEmployeeEntry(edit.get(), combo.get(), byCode, tell, "attorney");
  };
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, Required);
    // A blank entry under "R" is refused like an empty one, and "E1 " with a trailing space
    // matches E1.
    EXPECT_FALSE(check("R", " ", true));
    EXPECT_TRUE(check("N", "", true));
    EXPECT_TRUE(check("N", "E1 ", true));
    EXPECT_EQ(combo->Text(), "Smith");
  }
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "No such attorney or employee inactive.  Please select from list.");
    EXPECT_FALSE(check("N", "E2", true));
    // With tell false the same refusal comes without a box; only one box is scripted for the two
    // calls.
    EXPECT_FALSE(check("N", "E2", false));
  }
  {
    SecurityActive = true;
    // Once security is active, only codes in PermittedEmployeeCodes are allowed, so E1 is refused
    // until slot 2 holds it.
    PermittedEmployeeCodes[1] = "E2";
    ScriptedMessageBoxes boxes;
    boxes.expect(mtInformation, "Your security rights do not allow you to enter transactions for E1");
    EXPECT_FALSE(check("N", "E1", true));
    PermittedEmployeeCodes[2] = "E1";
    EXPECT_TRUE(check("N", "E1", true));
  }
  delete byCode;
}

TEST_F(LookupEntry, EmployeeRightsCompareTrimmedCodesExactlyAndAllowTheEmptyCode) {
  // The entry in slot 15 is trimmed to "E2"; the match is exact by case, and a blank code is
  // allowed whatever the list holds.
  PermittedEmployeeCodes[15] = " E2 ";
  EXPECT_TRUE(IsEmployeeAllowed("E2"));
  EXPECT_TRUE(IsEmployeeAllowed("  "));
  EXPECT_FALSE(IsEmployeeAllowed("e2"));
  EXPECT_FALSE(IsEmployeeAllowed("E1"));
}

TEST_F(LookupEntry, TagsThatCannotAddACodeNeverAsk) {
  for (int tag : {610, 710, 810}) {
    edit->SetTag(tag);
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(validate("N", "ZZ", employees)) << tag;
    EXPECT_EQ(combo->Text(), "NOT FOUND");
  }
}

TEST_F(LookupEntry, NoQuestionWhileTheSaveButtonIsTheActiveControl) {
  TForm form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* save = new TButton(&form);
  save->SetName("SaveBitBtn");
  save->SetParent(&form);
  form.Show();
  // Focus is set only once the window is active, so Screen->ActiveControl() reports the button
  // named "SaveBitBtn", and that name suppresses the question.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
  save->SetFocus();
  ASSERT_EQ(Screen->ActiveControl(), save);
  edit->SetTag(310);
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(validate("N", "ZZ", employees));
  EXPECT_EQ(combo->Text(), "NOT FOUND");
}

TEST_F(LookupEntry, AnsweringYesAsksTheMainProgramToAddTheStatementMessage) {
  Application->Initialize();
  RegisterAddCodeMessages();
  const std::string record = qn::testing::makeScratchDir("add-code-request") + "/record";
  auto main = qn::os::testing::startChild({"window", "TQnlMainF", "Quillon Main", record});
  ASSERT_TRUE(main);
  // The child program records its messages to this file; waiting for its placement line and its
  // registered window ensures the request has somewhere to go.
  ASSERT_TRUE(qn::os::testing::waitForLine(record, "placement - - -"));
  for (int i = 0; i < 100 && !qn::os::windowRegistry::find("TQnlMainF", "Quillon Main"); ++i) QTest::qWait(50);
  edit->SetTag(1010);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, AddQuestion, mrYes);
  // Answering Yes under tag 1010 refuses the entry and sends the request to the main window.
  EXPECT_FALSE(validate("N", "ZZ", employees));
  const std::string command = "Sending message to QnlMain: Add Statement message code";
  // Adding the same text gives the atom to look for in the child's record line, next to the
  // message number and the application handle.
  const qn::os::Atom atom = qn::os::addAtom(command);
  EXPECT_EQ(qn::os::atomName(atom), command);
  EXPECT_TRUE(qn::os::testing::waitForLine(
      record, "message QN_Message_AddStmtmsg " + std::to_string(QN_Message_AddStmtmsg) + " " +
                  std::to_string(Application->Handle()) + " " + std::to_string(atom) + " " + command));
  qn::os::testing::killChild(*main);
}

}  // namespace
