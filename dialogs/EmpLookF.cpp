/*
 * Builds the employee picker over two views of the employee file, one indexed for the code box and
 * one for the name box. Both views drop rows whose Unassigned field is 'N', and each calculates a
 * "Last, First" name. When no inactive employees are held yet, OpenEmployeeTables also stores the
 * codes and names of inactive employees. That way a typed code of such an employee still shows a
 * name. Each change of the code writes the found name, the stored name or NOT FOUND into the name
 * box, and moves the second table along when FindKey found a row.
 */
#include "dialogs/EmpLookF.h"

#include <algorithm>

#include "core/DM.h"
#include "core/DockedForms.h"
#include "core/Globals.h"
#include "core/LastCommaFirst.h"
#include "core/LayoutFields.h"
#include "core/LookupComboHelpers.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/LookupComboPlacing.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

UnitRegistration unit("dialogs/EmpLookF", {"framework/ui/Application"}, [] { RegisterClass<TEmpLookF>(); });

// Length of the calculated "Last, First" name; the name box's column uses the same 37.
constexpr int kNameSize = 37;
constexpr int kMainWindowTag = 100;
// inactive() below reads the same letter, as the first character after trimming.
constexpr const char* kActiveFilter = "[Unassigned] <> 'N'";

TdcTbTable* makeEmployeeTable(TEmpLookF* form, const char* name) {
  auto* table = new TdcTbTable(form);
  table->SetName(name);
  table->SetDatabaseName("QNWIN");
  AddCalculatedText(table, "LastCommaFirst", kNameSize);
  DeclareLayoutFields(table, {"Employee Code", "AutoIncrement", "Employee First Name", "Employee Last Name",
                              "Unassigned"});
  table->OnCalcFields = LastCommaFirstCalc("Employee Last Name", "Employee First Name");
  return table;
}

TdcDBLookupCombo* makeCombo(TEmpLookF* form, const char* name, int left, int width, TDataSet* table,
                            const char* field, std::initializer_list<const char*> columns) {
  return PlaceLookupCombo(form, name, 2, left, 4, width, 22, table, field, columns);
}

// Example: " N" and "No" count as inactive, while "" and "Y" do not.
bool inactive(const AnsiString& unassigned) {
  const AnsiString value = Trim(unassigned);
  return !value.empty() && value[0] == 'N';
}

// Between a caption and its code box; a caption's line of text, at the 120 dots per inch the
// panel is laid out for (fixed here: fitted to its text as it is made, it would take the density's
// line and be scaled by the density again).
constexpr int kCaptionGap = 6;
constexpr int kCaptionHeight = 15;

}  // namespace

TEmpLookF::TEmpLookF(TComponent* AOwner) : TForm(AOwner) {
  SetName("EmpLookF");
  SetBorderStyle(bsNone);
  SetClientHeight(30);
  Emp1_ = makeEmployeeTable(this, "Emp1_");
  Emp2_ = makeEmployeeTable(this, "Emp2_");
  Emp1Src = new TDataSource(this);
  Emp1Src->SetName("Emp1Src");
  Emp1Src->SetDataSet(Emp1_);
  Emp2Src = new TDataSource(this);
  Emp2Src->SetName("Emp2Src");
  Emp2Src->SetDataSet(Emp2_);
  Label1 = PlaceControl<TextLabel>(this, this, 4, 2, 90, 14);
  Label1->SetName("Label1");
  Label1->SetCaption("Coordinating");
  Label2 = PlaceControl<TextLabel>(this, this, 4, 14, 90, 14);
  Label2->SetName("Label2");
  Label2->SetCaption("Attorney");
  CCACode = makeCombo(this, "CCACode", 100, 70, Emp1_, "Employee Code",
                      {"Employee Code\t6\tEmployee Code\tF", "LastCommaFirst\t30\tLastCommaFirst\tF"});
  CCACode->SetCharCase(ecUpperCase);
  CCACode->SetMaxLength(4);
  Label1->SetFocusControl(CCACode);
  // Must come after CCACode is made, since each caption's width runs up to the box's left edge.
  placeCaptionsBesideCode();
  CCAName = makeCombo(this, "CCAName", 176, 300, Emp2_, "LastCommaFirst", {"LastCommaFirst\t37\tLastCommaFirst\tF"});

  CCACode->OnEnter = [this](TObject* Sender) { CCACodeEnter(Sender); };
  CCACode->OnDropDown = [this](TObject* Sender) { CCACodeDropDown(Sender); };
  for (TdcDBLookupCombo* combo : {CCACode, CCAName})
    combo->OnCloseUp = [this](TObject* S, TDataSet* L, TDataSet* F, bool M) { CCACodeCloseUp(S, L, F, M); };
  CCACode->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) { CCACodeKeyUp(Sender, Key, Shift); };
  CCACode->OnChange = [this](TObject* Sender) { CCACodeChange(Sender); };
  OnMouseWheel = [this](TObject* Sender, TShiftState Shift, int Delta, TPoint At, bool& Handled) {
    FormMouseWheel(Sender, Shift, Delta, At, Handled);
  };
  FormCreate(this);
}

TEmpLookF::~TEmpLookF() { FormDestroy(this); }

// They stand right against the code box they name, whatever their length ("Resp Atty 1", "Atty" in
// the calendar's search) and at every density; a caption alone stands level with the box.
void TEmpLookF::placeCaptionsBesideCode() {
  for (TextLabel* caption : {Label1, Label2}) {
    caption->SetAutoSize(false);
    caption->SetAlignment(taRightJustify);
    // Example: with the box at left 100 and a caption at left 4, the caption is 100 - 6 - 4 = 90
    // wide, right-aligned and 15 high.
    caption->SetBounds(caption->Left(), caption->Top(), CCACode->Left() - kCaptionGap - caption->Left(), kCaptionHeight);
  }
  // A caption of one line stands level with the box's text; two lines are placed by the form.
  if (!Label2->Visible()) Label1->SetTop(CCACode->Top() + (CCACode->Height() - kCaptionHeight) / 2);
}

void TEmpLookF::FormCreate(TObject*) {
  HighlightLookupCombos(this);
  SetColor(clScrollBar);
  const auto* main = Application ? dynamic_cast<const TComponent*>(Application->MainForm()) : nullptr;
  // The panel is 547 wide when the main form is named ClientF. Otherwise, including when there is
  // no application, it is 647.
  SetWidth(main && main->Name() == "ClientF" ? 547 : 647);
}

void TEmpLookF::FormDestroy(TObject*) {
  // Closing cannot be refused here; a failure only means the table is gone already.
  try {
    Emp1_->Close();
    Emp2_->Close();
  } catch (const std::exception&) {
  }
  // The inactive lists are shared by every picker, so they are cleared only when the program is
  // ending, not when one picker goes.
  if (Application && Application->Terminated()) {
    InactiveEmployeeCodes.clear();
    InactiveEmployeeNames.clear();
  }
}

void TEmpLookF::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  // A window class named TOptFieldsF keeps its frame; any other has it stripped.
  if (Params.WinClassName != "TOptFieldsF") StripFormFrame(Params);
}

void TEmpLookF::FormMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }

void TEmpLookF::OpenEmployeeTables() {
  try {
    for (TdcTbTable* table : {Emp1_, Emp2_}) {
      if (table->Active()) table->Close();
      // The filter is cleared and off while the file is opened and the index chosen ("1" for
      // codes, "3" for names).
      table->SetTableName(LookupDataDir + "\\YEMPL.QF;RES:EMP");
      table->SetFiltered(false);
      table->SetFilter("");
      table->SetIndexName(table == Emp1_ ? "1" : "3");
      table->Open();
      // The inactive employees are read while Emp1_ is still unfiltered, which is why the filter
      // is set only after this.
      if (table == Emp1_ && !HasInactiveEmployees()) LoadInactiveEmployees();
      table->SetFilter(kActiveFilter);
      table->SetFiltered(true);
    }
  } catch (const std::exception&) {
    CodeTablesOpenFailed = true;
    MessageDlg("Unable to open the employee file.\rPlease Call Vantor, Inc. for assistance.", mtWarning, {mbOK}, 0);
    Application->Terminate();
  }
}

void TEmpLookF::LoadInactiveEmployees() {
  InactiveEmployeeCodes.clear();
  InactiveEmployeeNames.clear();
  // Walks every row from the first, keeping trimmed codes and calculated names in matching
  // positions. The cursor is left back on the first row.
  for (Emp1_->First(); !Emp1_->Eof(); Emp1_->Next()) {
    if (!inactive(Emp1_->FieldByName("Unassigned")->AsString())) continue;
    InactiveEmployeeCodes.push_back(Trim(Emp1_->FieldByName("Employee Code")->AsString()));
    InactiveEmployeeNames.push_back(Emp1_->FieldByName("LastCommaFirst")->AsString());
  }
  Emp1_->First();
}

void TEmpLookF::EnterLookupField(TWinControl* Control) {
  auto* combo = dynamic_cast<TdcDBLookupCombo*>(Control);
  if (!combo) return;
  combo->SelectAll();
  SetLookupComboMatch(combo, true);
}

void TEmpLookF::CCACodeEnter(TObject* Sender) { EnterLookupField(dynamic_cast<TWinControl*>(Sender)); }

void TEmpLookF::CCACodeDropDown(TObject* Sender) {
  if (auto* combo = dynamic_cast<TControl*>(Sender)) SetLookupComboMatch(combo, true);
}

void TEmpLookF::CCACodeCloseUp(TObject*, TDataSet*, TDataSet*, bool) {}

void TEmpLookF::CCACodeKeyUp(TObject*, WORD& Key, TShiftState) { LookupComboKeyPress(CCACode, Key); }

void TEmpLookF::CCACodeChange(TObject*) {
  if (!MatterLoaded && !HeaderEditsShown) return;
  const AnsiString text = CCACode->Text();
  // Auto-tab as in the code picker, with the length fixed at 4: a focused box holding four
  // characters with the caret at the end tabs on.
  if (CCACode->Focused() && CCACode->SelStart() == 4 && text.size() == 4) {
    SetLookupComboMatch(CCACode, false);
    CCACode->DropDownList()->SetVisible(false);
    qn::ui::postAutomaticTab();
  }
  if (Application->Terminated()) return;
  const TForm* active = Screen->activeForm();
  if (active && active->Tag() != kMainWindowTag) return;
  // A closed table stops everything after this point, including the clearing of a blank code.
  if (!Emp1_->Active()) return;
  if (Trim(text).empty()) {
    CCAName->SetText("");
    return;
  }
  showTypedCode(text);
}

void TEmpLookF::showTypedCode(const AnsiString& Typed) {
  const AnsiString typed = Trim(Typed);
  // A found row counts only when its trimmed code equals the trimmed typed text.
  const bool found = Emp1_->FindKey({Typed});
  if (found && Trim(Emp1_->FieldByName("Employee Code")->AsString()) == typed) {
    CCAName->SetText(Emp1_->FieldByName("LastCommaFirst")->AsString());
  } else {
    // The list leaves inactive employees out, yet a code stored before the employee left still
    // shows its name.
    CCAName->SetText(CodeNotFoundText);
    // Example: typing the code of an employee marked 'N' shows that employee's stored name instead
    // of NOT FOUND.
    const auto at = std::find(InactiveEmployeeCodes.begin(), InactiveEmployeeCodes.end(), typed);
    if (at != InactiveEmployeeCodes.end())
      CCAName->SetText(InactiveEmployeeNames[static_cast<std::size_t>(at - InactiveEmployeeCodes.begin())]);
  }
  // The second table follows whenever FindKey found a row, even when the name shown came from the
  // inactive list. A failure to follow is ignored.
  if (!found) return;
  try {
    Emp2_->GotoCurrent(*Emp1_);
  } catch (const std::exception&) {
  }
}
