/*
 * Seeds a case-data folder with code-table and employee record files, makes a host window the
 * application's main form, and docks forms in it for picker tests. Records are built as key =
 * value lines with a blank line after each, and seedFiles adds the two files to what
 * CaseDataFixture seeds. SetUp points RecordFileDir at dataDir, then shows the host and waits
 * until it is active. TearDown restores the previous main form before destroying the host, closes
 * the record files and returns the shared globals to their starting values before the base
 * teardown.
 */
#include "dialogs/tests/PickerFixture.h"

#include <QTest>
#include <QWidget>

#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/TransactionEntry.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Messages.h"

namespace dialogs_test {
namespace {

// An empty transaction type is written as a single blank inside the quotes, never as an empty
// pair.
std::string code(const char* type, const char* code, const char* description, const char* transactionType = "") {
  return std::string("type code = ") + type + "\ncode = " + code + "\nDescription = " + description +
         "\ntransaction type = \"" + (*transactionType ? transactionType : " ") + "\"\n\n";
}

// The first-name line is left out when first is empty, as for E1. The unassigned value is copied
// as given, so E9's padded "N" stays padded.
std::string employee(const char* code, const char* last, const char* first, const char* unassigned) {
  return std::string("Employee Code = ") + code + "\nEmployee Last Name = " + last +
         (*first ? std::string("\nEmployee First Name = ") + first : std::string()) + "\nUnassigned = \"" +
         unassigned + "\"\n\n";
}

}  // namespace

HostWindow::HostWindow(TComponent* AOwner) : TForm(AOwner) {
  SetName("HostWindow");
  SetTag(100);
  SetBounds(20, 20, 900, 400);
}

void HostWindow::WndProc(TMessage& Message) {
  // 0x0400 + 100 is the message 1124 that the header names. Its LParam is recorded and Answer is
  // returned without passing the message to TForm, which handles every other message.
  if (Message.Msg == 0x0400 + 100) {
    Asked.push_back(Message.LParam);
    Message.Result = Answer;
    return;
  }
  TForm::WndProc(Message);
}

std::map<std::string, std::string> PickerFixture::seedFiles() const {
  auto files = CaseDataFixture::seedFiles();
  files["YTable.qf"] = code("D", "AB", "Upper AB") + code("D", "Ab", "Mixed Ab") + code("D", "ab", "Lower ab") +
                       code("A", "AB", "Case type AB") + code("D", "XY", "Only upper XY") +
                       code("N", "C", "court appearance.", "F") + code("N", "AB", "met with client", "F") +
                       code("T", "T100", "Litigation task") + code("K", "A101", "Plan and prepare") +
                       code("K", "A102", "Research") + code("E", "E101", "Copying");
  files["YEmpl.qf"] = employee("E1", "Smith", "", "") + employee("E2", "Jones", "Anna", "") +
                      employee("E8", "Left", "Lucy", "N") + employee("E9", "Gone", "Gary", "N     ");
  return files;
}

void PickerFixture::SetUp() {
  CaseDataFixture::SetUp();
  RecordFileDir = dataDir;
  InactiveEmployeeCodes.clear();
  InactiveEmployeeNames.clear();
  host = std::make_unique<HostWindow>(nullptr);
  // The current main form is kept so that TearDown can put it back.
  previousMainForm = Application->MainForm();
  Application->SetMainForm(host.get());
  host->Show();
  host->Window()->activateWindow();
  // The host must be the active window before a test starts, and SetUp stops here if it never
  // becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(host->Window()));
}

void PickerFixture::TearDown() {
  // The main form is restored before the host is destroyed, so Application never names a freed
  // form.
  Application->SetMainForm(previousMainForm);
  host.reset();
  CloseAllRecordFiles();
  // Each of these shared flags is set back to false so one test's state cannot leak into the next.
  for (bool* flag : {&MatterLoaded, &HeaderEditsShown, &CalendarParameter, &DescriptionExpanded, &NarrativeViewOnly,
                     &NarrativeListBuilt, &CodeTablesOpenFailed})
    *flag = false;
  NarrativeList.clear();
  UnexpandedDescription.clear();
  PreviousDescription.clear();
  BillableFields = {};
  TransactionEntry = {};
  InactiveEmployeeCodes.clear();
  InactiveEmployeeNames.clear();
  CodeLookDropDownCount = -1;
  RecordFileDir.clear();
  FormSizeOption = 0;
  CaseDataFixture::TearDown();
}

void PickerFixture::dock(TForm* form, int top) {
  form->SetParent(host.get());
  // The form is parented to the host first, so the top offset is measured inside the host.
  form->SetTop(top);
  form->Show();
}

}  // namespace dialogs_test
