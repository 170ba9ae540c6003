/*
 * Builds the code picker over two filtered views of the same code-table file, one indexed for the
 * code box and one for the description box. Each view calculates a "description  (code)" text and
 * keeps only the rows of the current type letter. Keys typed into an empty code box are recorded
 * for the shared match helper. Each change looks the typed code up in the first table and writes
 * its description, or NOT FOUND, into the description box, moving the second table to the same
 * row. While the first table is closed, a non-blank code leaves the description as it was, so
 * OpenCodeTables must run before lookups show anything.
 */
#include "dialogs/CodeLookF.h"

#include "core/DockedForms.h"
#include "core/Globals.h"
#include "core/LayoutFields.h"
#include "core/LookupComboHelpers.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/LookupComboPlacing.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"

// Written only by EnterLookupField, and only while it is still -1. TableCodeDropDown applies it to
// every drop-down as it opens.
int CodeLookDropDownCount = -1;

namespace {

// Registers TCodeLookF with the class registry, after the application unit it depends on.
UnitRegistration unit("dialogs/CodeLookF", {"framework/ui/Application"}, [] { RegisterClass<TCodeLookF>(); });

// Length allowed for the calculated DescCode text.
constexpr int kDescCodeSize = 130;
// The change handler updates the description only while the active form has this tag, or no form
// is active.
constexpr int kMainWindowTag = 100;

// Both tables share this setup. Their filter and calc handlers go through the form, so one
// typeCode_ filters both views.
TdcTbTable* makeCodeTable(TCodeLookF* form, const char* name) {
  auto* table = new TdcTbTable(form);
  table->SetName(name);
  table->SetDatabaseName("QNWIN");
  AddCalculatedText(table, "DescCode", kDescCodeSize);
  DeclareLayoutFields(table, {"code", "type code", "Description", "transaction type"});
  table->OnCalcFields = [form](TDataSet* d) { form->Codes1_CalcFields(d); };
  table->SetOnFilterRecord([form](TDataSet* d, bool& accept) { form->Codes1_FilterRecord(d, accept); });
  return table;
}

TDataSource* makeSource(TCodeLookF* form, const char* name, TdcTbTable* table) {
  auto* source = new TDataSource(form);
  source->SetName(name);
  source->SetDataSet(table);
  return source;
}

TdcDBLookupCombo* makeCombo(TCodeLookF* form, const char* name, int left, int width, TDataSet* table,
                            const char* field, std::initializer_list<const char*> columns) {
  auto* combo = PlaceLookupCombo(form, name, 2, left, 4, width, 22, table, field, columns);
  combo->SetDropDownCount(6);
  return combo;
}

// A key of an empty code box, as the first-keys record keeps it: letters lower case unless Shift
// is held.
unsigned char recordedKey(WORD key, TShiftState shift) {
  // Example: 'A' without Shift is stored as 'a'. With Shift it stays 'A', and a digit is stored
  // unchanged.
  if (key >= 'A' && key <= 'Z' && !shift.Contains(ssShift)) return static_cast<unsigned char>(key + ('a' - 'A'));
  return static_cast<unsigned char>(key);
}

}  // namespace

// The two combos share the enter and close-up handlers. Only the code box gets change, drop-down
// and key handlers; the description box is written only by showTypedCode.
TCodeLookF::TCodeLookF(TComponent* AOwner) : TForm(AOwner) {
  SetName("CodeLookF");
  SetBorderStyle(bsNone);
  SetKeyPreview(true);
  SetClientHeight(30);
  Codes1_ = makeCodeTable(this, "Codes1_");
  Codes2_ = makeCodeTable(this, "Codes2_");
  Codes1Src = makeSource(this, "Codes1Src", Codes1_);
  Codes2Src = makeSource(this, "Codes2Src", Codes2_);
  LabelCode = PlaceControl<TextLabel>(this, this, 4, 8, 90, 16);
  LabelCode->SetName("LabelCode");
  LabelCode->SetCaption("Set This Label");
  TableCode = makeCombo(this, "TableCode", 100, 60, Codes1_, "code",
                        {"code\t5\tcode\tF", "Description\t75\tDescription\tF"});
  // A code is at most two characters, and TableCodeChange takes a full-length code as the cue to
  // tab on.
  TableCode->SetMaxLength(2);
  TableCode->SetAutoDropDown(true);
  TableCode->SetShowButton(true);
  TableCode->SetShowMatchText(true);
  TableCode->SetAllowClearKey(true);
  TableDesc = makeCombo(this, "TableDesc", 166, 286, Codes2_, "DescCode", {"DescCode\t75\tDescCode\tF"});

  TableCode->OnChange = [this](TObject* Sender) { TableCodeChange(Sender); };
  for (TdcDBLookupCombo* combo : {TableCode, TableDesc}) {
    combo->OnEnter = [this](TObject* Sender) { TableCodeEnter(Sender); };
    combo->OnCloseUp = [this](TObject* S, TDataSet* L, TDataSet* F, bool M) { TableCodeCloseUp(S, L, F, M); };
  }
  TableCode->OnDropDown = [this](TObject* Sender) { TableCodeDropDown(Sender); };
  TableCode->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { TableCodeKeyDown(Sender, Key, Shift); };
  TableCode->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) { TableCodeKeyUp(Sender, Key, Shift); };
  OnMouseWheel = [this](TObject* Sender, TShiftState Shift, int Delta, TPoint At, bool& Handled) {
    FormMouseWheel(Sender, Shift, Delta, At, Handled);
  };
  // FormCreate is called by hand here, after every control and table exists.
  FormCreate(this);
}

TCodeLookF::~TCodeLookF() { FormDestroy(this); }

void TCodeLookF::FormCreate(TObject*) {
  HighlightLookupCombos(this);
  SetWidth(460);
  // The filter keeps only rows whose type code is this letter. 'O' is also typeCode_'s starting
  // value, so this call leaves it as it is.
  SetTypeCode('O');
}

void TCodeLookF::FormDestroy(TObject*) {
  // Closing cannot be refused here; a failure only means the table is gone already.
  try {
    Codes1_->Close();
    Codes2_->Close();
  } catch (const std::exception&) {
  }
}

void TCodeLookF::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  StripFormFrame(Params);
}

// Every wheel event is marked handled, whatever its delta, so none goes further.
void TCodeLookF::FormMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; }

void TCodeLookF::SetTypeCode(char Value) {
  if (Value != typeCode_) typeCode_ = Value;
}

// Each table is closed, pointed at the file, opened unfiltered, given its index ("5" for the code
// box, "4" for the description box), and only then filtered. A failure on either table falls to
// the one handler below.
void TCodeLookF::OpenCodeTables() {
  try {
    for (TdcTbTable* table : {Codes1_, Codes2_}) {
      if (table->Active()) table->Close();
      table->SetTableName(LookupDataDir + "\\ytable.QF;RES:SIMPLECD");
      table->SetFiltered(false);
      table->Open();
      table->SetIndexName(table == Codes1_ ? "5" : "4");
      table->SetFiltered(true);
    }
  } catch (const std::exception&) {
    CodeTablesOpenFailed = true;
    MessageDlg("Unable to open the file YTable.qf.\rPlease Call Vantor, Inc. for assistance.", mtWarning, {mbOK}, 0);
    Application->Terminate();
  }
}

void TCodeLookF::Codes1_CalcFields(TDataSet* DataSet) {
  // Example: description "Office " and code "O1 " give "Office  (O1)". Both parts are trimmed, and
  // two blanks precede the bracket.
  DataSet->FieldByName("DescCode")
      ->SetAsString(Trim(DataSet->FieldByName("Description")->AsString()) + "  (" +
                    Trim(DataSet->FieldByName("code")->AsString()) + ")");
}

void TCodeLookF::Codes1_FilterRecord(TDataSet* DataSet, bool& Accept) {
  // The whole field text must equal exactly the one-letter string of typeCode_.
  Accept = DataSet->FieldByName("type code")->AsString() == AnsiString(1, typeCode_);
}

void TCodeLookF::EnterLookupField(TWinControl* Control) {
  auto* combo = dynamic_cast<TdcDBLookupCombo*>(Control);
  if (!combo) return;
  // Only the first combo entered sets the shared count; later entries leave it unchanged.
  if (CodeLookDropDownCount == -1) CodeLookDropDownCount = combo->DropDownCount();
  SetLookupComboMatch(combo, true);
  combo->SelectAll();
}

void TCodeLookF::TableCodeEnter(TObject* Sender) { EnterLookupField(dynamic_cast<TWinControl*>(Sender)); }

void TCodeLookF::TableCodeDropDown(TObject* Sender) {
  auto* combo = dynamic_cast<TdcDBLookupCombo*>(Sender);
  if (!combo) return;
  combo->SetDropDownCount(CodeLookDropDownCount);
  SetLookupComboMatch(combo, true);
}

void TCodeLookF::TableCodeCloseUp(TObject*, TDataSet*, TDataSet*, bool) {}

void TCodeLookF::TableCodeKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  // Keys outside 48 to 122 leave the recorded pair untouched.
  if (Key < 48 || Key > 122) return;
  // An empty box starts a new pair and stores the key as its first entry. Later keys go to the
  // second slot only while a first is held. Example: typing a, b, c into an empty box gives [a, b]
  // and then [a, c].
  if (Trim(TableCode->Text()).empty()) {
    LookupComboMatchPair[0] = recordedKey(Key, Shift);
    LookupComboMatchPair[1] = 0;
  } else if (LookupComboMatchPair[0] != 0) {
    LookupComboMatchPair[1] = recordedKey(Key, Shift);
  }
}

// The shared match helper is given every key released in the code box.
void TCodeLookF::TableCodeKeyUp(TObject*, WORD& Key, TShiftState) { LookupComboKeyPress(TableCode, Key); }

void TCodeLookF::TableCodeChange(TObject*) {
  // Nothing happens unless a matter is loaded, the header edits are shown, or the calendar
  // parameter is set.
  if (!MatterLoaded && !HeaderEditsShown && !CalendarParameter) return;
  const AnsiString text = TableCode->Text();
  const int full = TableCode->MaxLength();
  // The picker tabs on only when a focused box holds a full-length text with the caret at its end.
  // With MaxLength 2, typing "A1" tabs on, while "A", or an edit inside "A1", does not.
  if (TableCode->Focused() && full > 0 && TableCode->SelStart() == full && static_cast<int>(text.size()) == full) {
    // Matching is switched off and both drop-downs are hidden before the tab is posted.
    SetLookupComboMatch(TableCode, false);
    TableCode->DropDownList()->SetVisible(false);
    TableDesc->DropDownList()->SetVisible(false);
    qn::ui::postAutomaticTab();
  }
  if (Application->Terminated()) return;
  const TForm* active = Screen->activeForm();
  // While a form with another tag is active, the description is left as it was.
  if (active && active->Tag() != kMainWindowTag) return;
  // A blank code clears the description instead of showing NOT FOUND.
  if (Trim(text).empty()) {
    TableDesc->SetText("");
    return;
  }
  if (Codes1_->Active()) showTypedCode(text);
}

void TCodeLookF::showTypedCode(const AnsiString& Typed) {
  const AnsiString typed = Trim(Typed);
  if (!Codes1_->FindKey({Typed})) {
    TableDesc->SetText(CodeNotFoundText);
    return;
  }
  // The key ignores letter case: the row found may be another code of the same letters, and one
  // with exactly the typed code may follow it.
  const AnsiString wanted = UpperCase(typed);
  // Example: typing "ab" may land on "AB". The loop then steps on to a following "ab" and shows
  // it. When the run of same-letter codes ends with no exact match, NOT FOUND is shown.
  for (; !Codes1_->Eof() && UpperCase(Trim(Codes1_->FieldByName("code")->AsString())) == wanted; Codes1_->Next()) {
    if (Trim(Codes1_->FieldByName("code")->AsString()) != typed) continue;
    TableDesc->SetText(Codes1_->FieldByName("DescCode")->AsString());
    // The second table moves to the same row, so the description box's own lookup agrees with the
    // code.
    Codes2_->GotoCurrent(*Codes1_);
    return;
  }
  TableDesc->SetText(CodeNotFoundText);
}
