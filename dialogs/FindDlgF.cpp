/*
 * Runs the Find and Replace dialog for case fields: the user picks a field from LookInChoices,
 * types the value to find and its replacement, and picks selected rows or every case. A Replace
 * click runs checksPass in a fixed order, and any failed check leaves the dialog open. After the
 * checks pass, FieldPosition, MaxLength and ScopeText are stored for the caller. Sales tax and
 * electronic billing then go to a packed-code dialog through takeCodeChoice, and every other field
 * gets a yes/no question. Confirmed and the mrOk result follow only from the user's agreement, and
 * FormShow clears the results each time the dialog appears.
 */
#include "dialogs/FindDlgF.h"

#include <cctype>

#include "core/Constants.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/EBFModF.h"
#include "dialogs/STaxRepF.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"

// The global form pointer, filled through RegisterFormVariable when the unit registers.
TFindDlgF* FindDlgF = nullptr;

// ComboBox1 is filled from this array in order, so a combo ItemIndex is also an index into it.
// Each row gives the display text, the field position, the length limit, the code-table type (0
// for none) and a rule. The -1 position of the Refused row is never stored, because checksPass
// stops at that rule first.
const LookInChoice LookInChoices[19] = {
    {"Billing Format Code", 14, 3, 0, LookInRule::Plain},
    {"Billing Rate Code", 15, 2, 0, LookInRule::Plain},
    {"Case Type 1 Code", 16, 2, 'A', LookInRule::Plain},
    {"Case Type 2 Code", 17, 2, 'A', LookInRule::Plain},
    {"Case Type 3 Code", 18, 2, 'A', LookInRule::Plain},
    {"Coordinating Attorney", -1, 0, 0, LookInRule::Refused},
    {"Cost Billing Cycle Code", 29, 1, 0, LookInRule::Plain},
    {"Department Code", 25, 2, 'D', LookInRule::Plain},
    {"Electronic Billing Codes", 11, 100, 0, LookInRule::ElectronicBilling},
    {"Fee Billing Cycle Code", 28, 1, 0, LookInRule::Plain},
    {"Finance Charge", 11, 1, 0, LookInRule::FinanceCharge},
    {"Responsible Attorney 1", 22, 4, 0, LookInRule::Plain},
    {"Responsible Attorney 2", 23, 4, 0, LookInRule::Plain},
    {"Responsible Attorney 3", 24, 4, 0, LookInRule::Plain},
    {"Retainer Minimum", 36, 7, 0, LookInRule::RetainerMinimum},
    {"Sales Tax", 26, 99, 0, LookInRule::SalesTax},
    {"Statement Message Code", 27, 2, 'S', LookInRule::Plain},
    {"Status Code 1", 30, 1, 0, LookInRule::NotPreventedOrClosed},
    {"Threshold", 19, 5, 0, LookInRule::Threshold},
};

namespace {

// Appended to the confirmation question and passed on as ScopeText, chosen from the scope radio
// group.
const AnsiString SelectedScope = " for the row(s) you have selected.";
const AnsiString EveryCaseScope = " for EVERY case in your database.";

// Every caption label gets the same 150 by 13 box, and only its position and text differ.
TextLabel* label(TFindDlgF* form, int left, int top, const char* caption) {
  auto* text = PlaceControl<TextLabel>(form, form, left, top, 150, 13);
  text->SetCaption(caption);
  return text;
}

// Each byte is cast to unsigned char before std::islower, so bytes above 127 do not reach islower
// as negative values.
bool hasLowerCase(const AnsiString& text) {
  for (unsigned char c : text)
    if (std::islower(c)) return true;
  return false;
}

// A whole number from 0 to the limit, blanks around it allowed.
bool wholeNumberUpTo(const AnsiString& text, int limit) {
  // Blanks around the number are allowed, so " 250 " passes as 250, while "-5", "1.5" and an
  // all-blank text fail. A digit string too long for an int fails TryStrToInt and is refused.
  const AnsiString trimmed = Trim(text);
  if (trimmed.empty()) return false;
  for (unsigned char c : trimmed)
    if (!std::isdigit(c)) return false;
  int value = 0;
  return TryStrToInt(trimmed, value) && value <= limit;
}

// Exact upper-case match with no trimming, so "y" and " Y" both fail.
bool yesOrNo(const AnsiString& text) { return text == "Y" || text == "N"; }

}  // namespace

TFindDlgF::TFindDlgF(TComponent* AOwner) : TForm(AOwner) {
  SetName("FindDlgF");
  SetCaption("Find and Replace");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(420);
  SetClientHeight(240);
  Label1 = label(this, 12, 12, "Look In");
  ComboBox1 = PlaceControl<ComboBox>(this, this, 12, 28, 220, 21);
  ComboBox1->SetStyle(csDropDownList);
  for (const LookInChoice& c : LookInChoices) ComboBox1->Items()->Add(c.text);
  Label2 = label(this, 12, 60, "Find what");
  // The edits take the text as typed: the checks below refuse lower case in the new value and
  // offer to upper-case the value searched for.
  Edit1 = PlaceControl<TEdit>(this, this, 12, 76, 220, 21);
  Label3 = label(this, 12, 108, "Replace with");
  Edit2 = PlaceControl<TEdit>(this, this, 12, 124, 220, 21);
  RadioGroup2 = PlaceControl<RadioButtonGroup>(this, this, 12, 156, 396, 70);
  RadioGroup2->SetCaption(" Scope ");
  StringList scopes;
  scopes.Add("Search selected rows only");
  scopes.Add("Replace all occurrences");
  RadioGroup2->SetItems(&scopes);
  BitBtnReplace = PlaceControl<GlyphButton>(this, this, 316, 28, 92, 27);
  BitBtnReplace->SetCaption("&Replace");
  BitBtnReplace->SetDefault(true);
  BitBtnCancel = PlaceControl<GlyphButton>(this, this, 316, 64, 92, 27);
  BitBtnCancel->SetKind(gbkCancel);
  // The sales-tax dialog is created once, owned by this form, and reused on each Replace.
  SalesTaxDialog = new TSTaxRepF(this);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  BitBtnReplace->OnClick = [this](TObject* Sender) { BitBtnReplaceClick(Sender); };
}

void TFindDlgF::FormShow(TObject*) {
  Confirmed = false;
  FromIndex.clear();
  ToIndex.clear();
  // Defaults the scope to selected rows when the caller reported any, otherwise to every case. The
  // combo keeps the last field chosen, or falls back to the first entry.
  RadioGroup2->SetItemIndex(SelectedRows > 0 ? scopeSelected : scopeAll);
  if (ComboBox1->ItemIndex() < 0) ComboBox1->SetItemIndex(0);
  // A typist goes on as the dialog shows: what is typed goes to the first field, each time.
  SetActiveControl(ComboBox1);
}

// Returns nullptr while nothing is selected in the combo. Otherwise it returns the LookInChoices
// row at the same index.
const LookInChoice* TFindDlgF::choice() const {
  const int index = ComboBox1->ItemIndex();
  return index < 0 ? nullptr : &LookInChoices[index];
}

void TFindDlgF::refuse(const AnsiString& text, TEdit* edit) {
  MessageDlg(text, mtWarning, {mbOK}, 0);
  edit->SetFocus();
  edit->SelectAll();
}

// The setting is picked by field position: 16, 17, 18 and 25 each have their own, and any other
// position uses the statement setting. "R" always asks for the table lookup. "Y" asks only when
// the replacement is not blank, so a blank replacement passes under "Y". Any other value skips the
// lookup.
bool TFindDlgF::codeCheckWanted(const LookInChoice& c) const {
  if (!c.codeType) return false;
  const AnsiString& setting = c.position == 16   ? SysopSettings.ValCa1
                              : c.position == 17 ? SysopSettings.ValCa2
                              : c.position == 18 ? SysopSettings.ValCa3
                              : c.position == 25 ? SysopSettings.ValCaDpt
                                                 : SysopSettings.ValStmt;
  return setting == "R" || (setting == "Y" && !Trim(Edit2->Text()).empty());
}

bool TFindDlgF::checksPass(const LookInChoice& c) {
  const AnsiString field = c.text;
  // The checks run in this order, and the first failure ends them. A Refused field and a Case
  // Status 1 change to exactly "P" or "X" are stopped before anything else.
  if (c.rule == LookInRule::Refused) {
    MessageDlg("You may not change the Client Attorney at the case level.\rIt could introduce inconsistencies in your data.",
               mtWarning, {mbOK}, 0);
    return false;
  }
  if (c.rule == LookInRule::NotPreventedOrClosed && (Edit2->Text() == "P" || Edit2->Text() == "X")) {
    MessageDlg("This feature does not allow you to change Case Status 1 to:\r\r         P   (Prevent entry)        or\r"
               "         X   (Closed case)",
               mtWarning, {mbOK}, 0);
    return false;
  }
  // Sales tax and electronic billing values come from their own packed-code dialogs, so none of
  // the text checks below apply to them.
  if (c.rule == LookInRule::SalesTax || c.rule == LookInRule::ElectronicBilling) return true;
  // Also stops when both edits are blank, since the two trimmed texts are then equal.
  if (Trim(Edit1->Text()) == Trim(Edit2->Text())) {
    MessageDlg("Nothing to do!  Please specify find and replace values.", mtWarning, {mbOK}, 0);
    return false;
  }
  const AnsiString limit = "field is limited to " + std::to_string(c.maxLength) + " characters.";
  // Lengths are measured untrimmed against the row's maxLength. For example, "YES" for Finance
  // Charge (limit 1) is refused here before the Y/N rule is reached.
  if (static_cast<int>(Edit1->Text().size()) > c.maxLength) {
    refuse("The search value you have specified is invalid.  The " + field + "\r" + limit, Edit1);
    return false;
  }
  if (static_cast<int>(Edit2->Text().size()) > c.maxLength) {
    refuse("The replace value you have specified is invalid.  The " + field + "\r" + limit, Edit2);
    return false;
  }
  // Lower case in the replacement is refused. Lower case in the search value is instead offered an
  // upper-case fix, and Cancel on that offer leaves the dialog open with no further message.
  if (hasLowerCase(Edit2->Text())) {
    refuse("The field " + field + " will not accept any lowercase characters." + "\r" +
               "Please re-enter a valid replacement value.",
           Edit2);
    return false;
  }
  if (hasLowerCase(Edit1->Text())) {
    const AnsiString question = "The value you are searching for contains 1 or more lower case characters.\rThe field " +
                                field + " only allows upper case characters." + "\r\r" +
                                "Do you want Quillon to correct the search value so that it is all uppercase?";
    if (MessageDlg(question, mtConfirmation, {mbOK, mbCancel}, 0) != mrOk) return false;
    Edit1->SetText(UpperCase(Edit1->Text()));
  }
  if (c.rule == LookInRule::RetainerMinimum && !wholeNumberUpTo(Edit2->Text(), 9999999)) {
    refuse("The Retainer minimum value must be a number between 0 and 9999999.", Edit2);
    return false;
  }
  if (c.rule == LookInRule::Threshold && !wholeNumberUpTo(Edit2->Text(), 99999)) {
    refuse("The Threshold value must be a number between 0 and 99999.", Edit2);
    return false;
  }
  // Both values must be Y or N. Focus goes to the first edit that is wrong: with find "Y" and
  // replace "1", Edit2 gets the focus.
  if (c.rule == LookInRule::FinanceCharge && !(yesOrNo(Edit1->Text()) && yesOrNo(Edit2->Text()))) {
    refuse("Only Y and N are valid for the Finance Charge switch.", yesOrNo(Edit1->Text()) ? Edit2 : Edit1);
    return false;
  }
  // The code-table lookup runs last, so its table is opened only once every other check has
  // passed.
  if (codeCheckWanted(c) && !CheckReplacementCode(c.position)) {
    Edit2->SetFocus();
    Edit2->SelectAll();
    return false;
  }
  return true;
}

bool TFindDlgF::CheckReplacementCode(int FieldPosition) {
  const LookInChoice* c = choice();
  const AnsiString field = c ? c->text : "";
  // The type letter matches the LookInChoices codeType for the same positions: 'D' for 25, 'S' for
  // 27, and 'A' otherwise.
  const char type = FieldPosition == 25 ? 'D' : FieldPosition == 27 ? 'S' : 'A';
  TdcTbTable codes(nullptr);
  // If the table fails to open with a std::exception, an error is shown and the replacement is
  // treated as invalid.
  try {
    codes.SetDatabaseName("QNWIN");
    codes.SetTableName(DataDir + "\\ytable.qf;RES:SIMPLECD");
    codes.SetIndexName("1");
    codes.Open();
  } catch (const std::exception&) {
    MessageDlg("Quillon was unable to determine whether the replacement text you\rhave specified meets the requirements for " +
                   field + "." + "\r\r" + ContactSupportText,
               mtError, {mbOK}, 0);
    return false;
  }
  // The key is the type letter, one blank, then the replacement padded with blanks to 4
  // characters. For example, type 'A' and "AB" give the parts "A", " " and "AB  ".
  if (codes.FindKey({AnsiString(1, type), Format("%-1s", {" "}), Format("%-4s", {Edit2->Text()})})) return true;
  MessageDlg("The replacement text you have specified is not valid for\rthe field " + field + ".", mtWarning, {mbOK}, 0);
  return false;
}

// Prefers the global EBFModF when it exists. Otherwise it creates its own instance once, owned by
// this form, and reuses it afterwards.
TEBFModF* TFindDlgF::ElectronicBillingDialog() {
  if (EBFModF) return EBFModF;
  if (!ownElectronicBilling_) ownElectronicBilling_ = new TEBFModF(this);
  return ownElectronicBilling_;
}

// The packed-code dialog receives the chosen scope text. The indices of its From and To radio
// groups are stored as decimal text, so index 2 becomes "2". If the user does not confirm,
// Confirmed stays false and FromIndex and ToIndex keep whatever they held before.
void TFindDlgF::takeCodeChoice(CodeChoiceReplaceForm& dialog) {
  dialog.ScopeText = ScopeText;
  dialog.runModal();
  if (!dialog.Confirmed) return;
  FromIndex = std::to_string(dialog.FromRadioGroup->ItemIndex());
  ToIndex = std::to_string(dialog.ToRadioGroup->ItemIndex());
  Confirmed = true;
}

void TFindDlgF::BitBtnReplaceClick(TObject*) {
  Confirmed = false;
  // Selected scope with no selected rows closes the dialog with mrCancel after the notice. Failed
  // field checks, by contrast, keep the dialog open.
  if (RadioGroup2->ItemIndex() == scopeSelected && SelectedRows == 0) {
    MessageDlg("No rows have been selected.  You may select multiple rows by\rusing the mouse in combination with the Shift or "
               "Control key.",
               mtWarning, {mbOK}, 0);
    SetModalResult(mrCancel);
    return;
  }
  const LookInChoice* c = choice();
  // Returning without a modal result keeps the dialog open for correction.
  if (!c || !checksPass(*c)) return;
  // These are stored as soon as the checks pass, whether or not the user then confirms.
  FieldPosition = c->position;
  MaxLength = c->maxLength;
  ScopeText = RadioGroup2->ItemIndex() == scopeSelected ? SelectedScope : EveryCaseScope;
  if (c->rule == LookInRule::SalesTax) {
    takeCodeChoice(*SalesTaxDialog);
  } else if (c->rule == LookInRule::ElectronicBilling) {
    takeCodeChoice(*ElectronicBillingDialog());
  } else {
    const AnsiString question = "Quillon is about to change each " + AnsiString(c->text) + " of " + "'" + Edit1->Text() +
                                "'" + " to " + "'" + Edit2->Text() + "'" + ScopeText + "\r\r" +
                                "Are you SURE this is what you want to do?";
    Confirmed = MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
  }
  // The caller sees mrOk only when Confirmed was set by one of the three paths above.
  SetModalResult(Confirmed ? mrOk : mrCancel);
}

namespace {

// The main block creates the dialog by its class name and keeps it in FindDlgF.
UnitRegistration unit("dialogs/FindDlgF", {"recordmgr/Sessions", "framework/ui/Application"}, [] {
  // Makes the form creatable by class name and ties FindDlgF to the created instance.
  RegisterClass<TFindDlgF>();
  RegisterFormVariable(FindDlgF);
});

}  // namespace
