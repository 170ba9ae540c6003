// Tab and Enter through the main window's panels: the rows of the two chains and the walk over
// them. Steps out of a code combo validate its entry first (MoveFromCombo, MoveFromComboToEdit);
// a target a later part of the program builds is named here and the row does nothing while it is
// absent.
#include "casewindow/CaseFChains.h"

#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {


using S = ChainScope;
using K = ChainKey;
using P = ChainStep;
using W = TargetIf;

// The values of the backwards field of a row: false for Tab or Enter, true for their shifted
// forms.
constexpr bool Fwd = false, Back = true;
constexpr const char* Header = HostedPanelName(HostedPanel::ClientCaseLook);
constexpr const char* Description = HostedPanelName(HostedPanel::CaseDescription);
using H = HostedPanel;
// Gives the component name a hosted panel is registered under, which is what rows and onPanel
// compare against.
constexpr const char* Panel(HostedPanel Hosted) { return HostedPanelName(Hosted); }
constexpr const char* Main = "CaseF";
constexpr const char* Narrative = "MemoF";

// Row order decides: the first matching row wins unless its step answers NextRow. A CalendarSearch
// row must stand above a Calendar row for the same source, since Calendar also holds in search
// mode. The two CBIndirectCosts rows try Delete, then Save, then Clear. For ListBoxAttys, the
// TabOnly row must precede the Pass row, so Tab moves on while Enter keeps the list's own
// handling.
const std::vector<ChainRow> kRows = {
    // ---- Forward: Tab or Enter. ----
    {Fwd, S::AnyMode, K::TabOrEnter, Header, "ClientCode", P::Pass, {}},
    {Fwd, S::AnyMode, K::TabOrEnter, Header, "ClientName", P::Pass, {}},
    {Fwd, S::AnyMode, K::TabOrEnter, Header, "CaseSuffix", P::NumericOrderSuffix, {}},
    {Fwd, S::CalendarSearch, K::TabOrEnter, Header, "CaseSuffix", P::CalendarSuffix,
     {{{Panel(H::Attorney1), "CCACode"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Header, "CaseSuffix", P::CalendarSuffix, {{{Description, "CalDate"}}}},
    {Fwd, S::AnyMode, K::TabOrEnter, Header, "ComboBoxCaseDesc", P::Focus, {{{Description, "CaseDescription"}}}},
    {Fwd, S::AnyMode, K::TabOrEnter, Header, "AltBillFormat", P::FromCombo, {{{Description}}}},
    {Fwd, S::CaseMode, K::TabOrEnter, Header, "AlternateID", P::AlternateIDNoMatter, {{{Header, "CaseSuffix"}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Description, "CaseDescription", P::Focus, {{{Panel(H::Attorney1)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::Attorney1), nullptr, P::FromCombo, {{{Panel(H::Attorney2)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::Attorney2), nullptr, P::FromCombo, {{{Panel(H::Attorney3)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::Attorney3), nullptr, P::FromCombo, {{{Panel(H::Department)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::Department), nullptr, P::FromCombo, {{{Panel(H::CaseType1)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::CaseType1), nullptr, P::FromCombo, {{{Panel(H::CaseType2)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::CaseType2), nullptr, P::FromCombo, {{{Panel(H::CaseType3)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::CaseType3), nullptr, P::FromComboToEdit,
     {{{Panel(H::BillingBox), "BillingStatus1"}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::BillingBox), "DateClosed", P::Focus, {{{Panel(H::StatementMessage)}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::StatementMessage), nullptr, P::FromComboToEdit,
     {{{Panel(H::CaseMisc), "FeeBudget"}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::CaseMisc), "RetainerMin", P::Focus,
     {{{Panel(H::CaseMisc), "CheckBoxRetainerReserve"}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::CaseMisc), "CheckBoxRetainerReserve", P::Focus,
     {{{Panel(H::SalesTax), "CBFinanceCharge"}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::SalesTax), "CBFinanceCharge", P::Focus,
     {{{Panel(H::SalesTax), "CBFees"}}}},
    // Delete when it may be used, else Save, else Clear (the third, always there, follows below).
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::SalesTax), "CBIndirectCosts", P::Focus,
     {{{Main, "DeleteBitBtn", W::Enabled}, {Main, "SaveBitBtn", W::Enabled}}}},
    {Fwd, S::CaseShown, K::TabOrEnter, Panel(H::SalesTax), "CBIndirectCosts", P::Focus, {{{Main, "ClearBitBtn"}}}},
    {Fwd, S::CalendarSearch, K::TabOrEnter, Panel(H::Attorney1), nullptr, P::RememberedToEdit,
     {{{Description, "CalDate"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Description, "CalDate", P::Pass, {}},
    {Fwd, S::Calendar, K::TabOrEnter, Description, "CalTime", P::Focus,
     {{{Description, "CalTime2", W::Enabled}, {Panel(H::CaseType1), "TableCode"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Description, "CalTime2", P::Focus, {{{Panel(H::CaseType1), "TableCode"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Description, "CalDate2", P::Focus,
     {{{Description, "ComboBox1", W::Visible}, {Description, "DoFindBitBtn"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Description, "ComboBox1", P::Focus, {{{Description, "DoFindBitBtn"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Panel(H::CaseType1), nullptr, P::FromCombo, {{{Panel(H::CaseType2)}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Panel(H::CaseType2), nullptr, P::FromCombo, {{{Panel(H::CaseType3)}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Panel(H::CaseType3), nullptr, P::FromComboToEdit, {{{Main, "EditPlace"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Main, "EditPlace", P::Pass, {}},
    {Fwd, S::Calendar, K::TabOrEnter, Main, "EditItemNote", P::Pass, {}},
    {Fwd, S::Calendar, K::TabOrEnter, Main, "EditOpposingAtty", P::Focus, {{{Main, "ListBoxAttys"}}}},
    {Fwd, S::Calendar, K::TabOnly, Main, "ListBoxAttys", P::Focus, {{{Narrative, "Description"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Main, "ListBoxAttys", P::Pass, {}},
    {Fwd, S::Calendar, K::TabOrEnter, "NarrF", nullptr, P::FromComboToEdit, {{{Narrative, "Description"}}}},
    {Fwd, S::Calendar, K::TabOrEnter, Narrative, "Description", P::Focus, {{{Main, "SaveBitBtn"}}}},

    // ---- Backward: Shift+Tab or Shift+Enter. ----
    {Back, S::AnyMode, K::TabOrEnter, Header, "ClientCode", P::Pass, {}},
    {Back, S::AnyMode, K::TabOrEnter, Header, "ClientName", P::Pass, {}},
    {Back, S::Calendar, K::TabOrEnter, Header, "CaseSuffix", P::Focus, {{{Header, "ClientCode"}}}},
    {Back, S::Calendar, K::TabOrEnter, Description, "CalTime", P::Pass, {}},
    {Back, S::CalendarSearch, K::TabOrEnter, Description, "CalDate", P::Focus, {{{Panel(H::Attorney1), "CCACode"}}}},
    {Back, S::Calendar, K::TabOrEnter, Description, "CalDate", P::Focus, {{{Header, "CaseSuffix"}}}},
    {Back, S::Calendar, K::TabOrEnter, Description, "CalDate2", P::Pass, {}},
    {Back, S::Calendar, K::TabOrEnter, Panel(H::CaseType1), nullptr, P::FromComboToEdit, {{{Description, "CalTime"}}}},
    {Back, S::Calendar, K::TabOrEnter, Panel(H::CaseType2), nullptr, P::FromCombo, {{{Panel(H::CaseType1)}}}},
    {Back, S::Calendar, K::TabOrEnter, Panel(H::CaseType3), nullptr, P::FromCombo, {{{Panel(H::CaseType2)}}}},
    {Back, S::Calendar, K::TabOrEnter, Main, "EditPlace", P::Focus, {{{Panel(H::CaseType3), "TableCode"}}}},
    {Back, S::Calendar, K::TabOrEnter, Main, "EditOpposingAtty", P::Pass, {}},
    {Back, S::Calendar, K::TabOrEnter, Main, "EditItemNote", P::Pass, {}},
    {Back, S::Calendar, K::TabOnly, Main, "ListBoxAttys", P::Focus, {{{Main, "EditOpposingAtty"}}}},
    {Back, S::Calendar, K::TabOrEnter, Main, "ListBoxAttys", P::Pass, {}},
    {Back, S::Calendar, K::TabOrEnter, Narrative, "Description", P::Focus, {{{Main, "ListBoxAttys"}}}},
    {Back, S::Calendar, K::TabOrEnter, Main, "SaveBitBtn", P::Focus, {{{Narrative, "Description"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Description, "CaseDescription", P::Focus, {{{Header, "AltBillFormat"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::Department), nullptr, P::FromCombo, {{{Panel(H::Attorney3)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::Attorney3), nullptr, P::FromCombo, {{{Panel(H::Attorney2)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::Attorney2), nullptr, P::FromCombo, {{{Panel(H::Attorney1)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::Attorney1), nullptr, P::FromComboToEdit,
     {{{Description, "CaseDescription"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::CaseType1), nullptr, P::FromCombo, {{{Panel(H::Department)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::CaseType2), nullptr, P::FromCombo, {{{Panel(H::CaseType1)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::CaseType3), nullptr, P::FromCombo, {{{Panel(H::CaseType2)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::StatementMessage), nullptr, P::FromComboToEdit,
     {{{Panel(H::BillingBox), "DateClosed"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::BillingBox), "BillingStatus1", P::Focus, {{{Panel(H::CaseType3)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::SalesTax), "CBFinanceCharge", P::Focus,
     {{{Panel(H::CaseMisc), "CheckBoxRetainerReserve"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::CaseMisc), "CheckBoxRetainerReserve", P::Focus,
     {{{Panel(H::CaseMisc), "RetainerMin"}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::CaseMisc), "FeeBudget", P::Focus, {{{Panel(H::StatementMessage)}}}},
    {Back, S::CaseShown, K::TabOrEnter, Panel(H::SalesTax), "CBFees", P::Focus,
     {{{Panel(H::SalesTax), "CBFinanceCharge"}}}},
};

// False on the calendar screen even when the header shows a matter, so no CaseShown row applies
// there.
bool caseShown() { return !CalendarParameter && ClientCaseLookF1 && ClientCaseLookF1->CaseShown(); }

bool inScope(ChainScope scope) {
  switch (scope) {
    case S::AnyMode:
      return true;
    case S::CaseMode:
      return !CalendarParameter;
    case S::CaseShown:
      return caseShown();
    case S::Calendar:
      return CalendarParameter;
    case S::CalendarSearch:
      return CalendarParameter && CalendarSearchMode;
  }
  return false;
}

// The panel a control lies on: the form that owns it.
bool onPanel(const TWinControl* control, const char* panel) {
  // Ownership is checked, not the parent chain, and by exact component name. A control the main
  // window owns matches "CaseF" only while the form keeps that name.
  return control->Owner() && control->Owner()->Name() == panel;
}

// A TabOnly row never matches Enter. A row with no control matches every control its panel owns.
bool matches(const ChainRow& row, const TWinControl* control, bool backwards, WORD key) {
  if (row.backwards != backwards || (row.key == K::TabOnly && key != VK_TAB) || !inScope(row.scope)) return false;
  if (!onPanel(control, row.panel)) return false;
  return !row.control || control->Name() == row.control;
}

// The main window is chosen by its own name, any other panel by the hosted-panel lookup. A target
// with no control yields the panel form itself. A name that is not found, or that is not a
// TWinControl, gives null.
TWinControl* controlOf(TCaseF* main, const ChainTarget& target) {
  TForm* panel = main->Name() == target.panel ? main : FindHostedPanel(target.panel);
  if (!panel || !target.control) return panel;
  return dynamic_cast<TWinControl*>(panel->FindComponent(target.control));
}

// The first target that exists, can take the focus and is enabled or visible as the row asks.
TWinControl* chosenTarget(TCaseF* main, const ChainRow& row) {
  for (const ChainTarget& target : row.targets) {
    // An unused second slot has a null panel, which ends the list.
    if (!target.panel) break;
    TWinControl* control = controlOf(main, target);
    // A target that does not qualify is skipped rather than ending the search. From CalTime, for
    // example, CalTime2 gets the focus if it is enabled, and otherwise CaseType1's TableCode does.
    if (!control || !control->CanFocus()) continue;
    if (target.when == W::Enabled && !control->Enabled()) continue;
    if (target.when == W::Visible && !control->Visible()) continue;
    return control;
  }
  return nullptr;
}

// Handled makes MoveAlongChain return true and the key is consumed. NotHandled returns false,
// leaving the normal tab order. NextRow goes on to the later rows.
enum class Outcome { Handled, NotHandled, NextRow };

// The suffix of a numeric-order list whose text is not the matter the list highlights: Space
// makes the combo take the highlighted matter and Tab leaves it. The Tab they bring goes on as a
// typed one would, in the calendar to the date (or the search's attorney) the next keys are for.
Outcome numericOrderSuffix(TWinControl* suffix, bool& replayed) {
  // The flag catches the Tab posted below when it comes back here. That pass skips the check once
  // and falls through to later rows instead of posting Space and Tab again without end.
  if (replayed) {
    replayed = false;
    return Outcome::NextRow;
  }
  // Without numeric ordering or an open case table there is nothing to take, so later rows decide.
  if (!ListCasesInNumericOrder || !DM || !DM->Case1_->Active()) return Outcome::NextRow;
  const AnsiString typed = Trim(suffix->Text().substr(0, 7));
  // Only the first seven characters, trimmed, are compared with the current record's suffix. If
  // they are equal, nothing needs replacing.
  if (typed == DM->Case1_->FieldByName("Case Suffix")->AsString()) return Outcome::NextRow;
  // The flag is set before the keys are posted, so the echoed Tab finds it set.
  replayed = true;
  qn::ui::postKeyStroke(VK_SPACE);
  qn::ui::postKeyStroke(VK_TAB);
  return Outcome::Handled;
}

// The alternate identifier with no matter shown: a text is looked up by the identifier's exit,
// the billing format made reachable; no text goes back to the suffix.
Outcome alternateIDNoMatter(TWinControl* alternateID, TWinControl* suffix) {
  // With a matter shown the alternate identifier keeps its normal tab order.
  if (!ClientCaseLookF1 || ClientCaseLookF1->CaseShown()) return Outcome::NotHandled;
  if (Trim(alternateID->Text()).empty()) {
    if (!suffix || !suffix->CanFocus()) return Outcome::NotHandled;
    suffix->SetFocus();
    return Outcome::Handled;
  }
  // The billing format is made visible and a tab stop before the exit handler runs.
  ClientCaseLookF1->AltBillFormat->SetVisible(true);
  ClientCaseLookF1->AltBillFormat->SetTabStop(true);
  ClientCaseLookF1->AlternateIDExit(alternateID);
  return Outcome::Handled;
}

// The calendar's suffix moves on only after the header's own check kept the matter.
Outcome calendarSuffix(TWinControl* suffix, TWinControl* next) {
  if (!ClientCaseLookF1) return Outcome::NotHandled;
  // keep starts true, so the focus moves on unless CheckCaseSuffix clears it.
  bool keep = true, addNew = false;
  ClientCaseLookF1->CheckCaseSuffix(suffix, keep, addNew);
  // Handled is returned even when nothing moves, so a rejected suffix keeps the focus instead of
  // tabbing away.
  if (keep && ClientCaseLookF1->CaseShown() && next) next->SetFocus();
  return Outcome::Handled;
}

}  // namespace

// Exposes the same table MoveAlongChain walks.
const std::vector<ChainRow>& FocusChainRows() { return kRows; }

bool TCaseF::MoveAlongChain(TMsg& Msg, bool Backwards) {
  // Only key-downs of Tab or Return are considered; anything else goes on as usual.
  if (Msg.Message != WM_KEYDOWN || (Msg.WParam != VK_TAB && Msg.WParam != VK_RETURN)) return false;
  if (!Msg.Control) {
    // A message with no control is handled only as Shift+Tab carrying the client name's pseudo
    // handle.
    if (!Backwards || Msg.LParam != ClientNamePseudoHandle || !ClientCaseLookF1) return false;
    ClientCaseLookF1->ClientName->SetFocus();
    return true;
  }
  TWinControl* source = Msg.Control;
  const WORD key = static_cast<WORD>(Msg.WParam);
  // Rows are tried in table order. The target is looked up before the step runs, even for steps
  // that ignore it.
  for (const ChainRow& row : kRows) {
    if (!matches(row, source, Backwards, key)) continue;
    Outcome outcome = Outcome::NotHandled;
    TWinControl* target = chosenTarget(this, row);
    switch (row.step) {
      // Pass ends the walk at once; no later row for the source is consulted.
      case P::Pass:
        return false;
      case P::NumericOrderSuffix:
        // suffixReplayed_ lives on the form, so the flag survives until the posted Tab arrives as
        // a new message.
        outcome = numericOrderSuffix(source, suffixReplayed_);
        break;
      case P::AlternateIDNoMatter:
        outcome = alternateIDNoMatter(source, target);
        break;
      case P::CalendarSuffix:
        outcome = calendarSuffix(source, target);
        break;
      case P::Focus:
        if (!target) {
          // Another row for the same source may still name a target (the last resort).
          outcome = Outcome::NextRow;
          break;
        }
        target->SetFocus();
        outcome = Outcome::Handled;
        break;
      case P::FromCombo:
        // A combo row with no usable target falls back to the normal tab order and does not try
        // later rows.
        if (!target) return false;
        MoveFromCombo(source, target);
        return true;
      case P::FromComboToEdit:
        if (!target) return false;
        MoveFromComboToEdit(source, target);
        return true;
      case P::RememberedToEdit: {
        // The code combo is looked up on the source's own panel. It is remembered for validation
        // before the move to the edit.
        auto* code = dynamic_cast<TWinControl*>(source->Owner()->FindComponent("CCACode"));
        if (!target || !code) return false;
        rememberForValidation(code);
        MoveFromComboToEdit(source, target);
        return true;
      }
    }
    if (outcome == Outcome::Handled) return true;
    // NotHandled gives the key back to the normal tab order. NextRow alone reaches the next row.
    if (outcome == Outcome::NotHandled) return false;
  }
  // Reached when no row matched or every matching row answered NextRow.
  return false;
}
