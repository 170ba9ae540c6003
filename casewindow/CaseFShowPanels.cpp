// What the main window's show handler sets up in the panels it hosts: the date pickers' order of
// day and month, the calendar's case lists and second time, the client the command line names, the
// alternate identifier a user without the case file's first right may not list, and the
// retainer-reserve box. Panels built elsewhere are reached by their component names; what is
// missing is left out.
#include "casewindow/CaseFShowPanels.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "core/LookupComboHelpers.h"
#include "editors/DBDateTimePicker.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/ShapeControl.h"
#include "platform/os/ProgramArguments.h"

namespace {

using H = HostedPanel;

struct NamedControl {
  const char* panel;
  const char* name;
};

// The pickers that show a date in the order the day-first setting asks for.
constexpr NamedControl kDatePickers[] = {
    {HostedPanelName(H::CaseDescription), "CalDate"}, {HostedPanelName(H::CaseDescription), "CalDate2"},
    {HostedPanelName(H::BillingBox), "DateOpened"},   {HostedPanelName(H::BillingBox), "DateClosed"},
    {HostedPanelName(H::BillingBox), "DateLastPosted"}};

void enableNavy(const char* panel, const char* name, bool show) {
  auto* control = FindHostedControl<TControl>(panel, name);
  if (!control) return;
  control->SetEnabled(true);
  if (show) control->SetVisible(true);
  if (auto* shape = dynamic_cast<ShapeControl*>(control)) {
    shape->SetPenColor(clNavy);
    shape->SetBrushColor(clNavy);
  } else {
    control->Font()->SetColor(clNavy);
  }
}

}  // namespace

void showPickerDatesDayFirst() {
  for (const NamedControl& picker : kDatePickers)
    if (auto* p = FindHostedControl<TdcDBCustomDateTimePicker>(picker.panel, picker.name)) p->SetDisplayFormat("dd/mm/yy");
}

void enableCalendarPanelParts() {
  enableNavy(HostedPanelName(H::ClientCaseLook), "FileListBox1", true);
  enableNavy(HostedPanelName(H::ClientCaseLook), "Shape1", true);
  enableNavy(HostedPanelName(H::CaseDescription), "LabelCaseList", false);
  enableNavy(HostedPanelName(H::CaseDescription), "Shape1", false);
  ResetCalendarTimeEntry();
}

void ResetCalendarTimeEntry() {
  if (auto* secondTime = FindHostedControl<TControl>(HostedPanel::CaseDescription, "CalTime2")) {
    secondTime->SetEnabled(true);
    secondTime->SetColor(clWhite);
  }
}

void putArgumentsIntoHeader() {
  const AnsiString code = qn::os::programArgument(2);
  const AnsiString name = qn::os::programArgument(3);
  if (ClientCaseLookF1 && !code.empty()) ClientCaseLookF1->ClientCode->SetText(code);
  if (name == "x_x_x")
    ClientNameMissing = true;
  else if (ClientCaseLookF1)
    ClientCaseLookF1->ClientName->SetText(name);
  PendingCaseArgs = !qn::os::programArgument(4).empty();
}

void keepAlternateIDUnlisted() {
  if (!ClientCaseLookF1 || ActiveFileRights[1] != "N") return;
  SetLookupComboMatch(ClientCaseLookF1->AlternateID, false);
  ClientCaseLookF1->AlternateID->SetDropDownCount(-1);
}

void enableRetainerReserve() {
  if (CaseMiscF) CaseMiscF->CheckBoxRetainerReserve->SetEnabled(true);
}
