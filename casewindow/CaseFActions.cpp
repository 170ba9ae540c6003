// The main window hears the commands of its panels by name. The header's ShowEdits fixes a matter:
// the matter's panels under the header come into use, so the header gives up the rows of its
// description lookup that lie over them, every panel is painted with the matter, the pickers show
// the names of its codes, the boxes and dates not bound to the record are filled in, and the
// record state says it is being viewed. HideEdits releases it.
// With the Host value "DebugTrace" set (and not -1) each stage of ShowEdits is told in a message,
// for finding which one a slow or failing matter stops in.
#include <initializer_list>

#include "casewindow/matter/BatchCaseCommands.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarExportCommand.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseManagerLink.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/matter/MatterDelete.h"
#include "casewindow/matter/MatterSave.h"
#include "casewindow/ScreenSwitch.h"
#include "casewindow/WindowLayout.h"
#include "casewindow/RunFlag.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/EmpLookF.h"
#include "editors/DBSpinEdit.h"
#include "framework/db/DataSource.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

void repaintPanels(PanelKind Kind) {
  for (HostedPanel docked : HostedPanelsOfKind(Kind))
    if (TForm* panel = FindHostedPanel(docked)) panel->Repaint();
}

// Missing or -1: no progress messages.
bool traceOn() {
  const AnsiString trace = ReadSetting("DebugTrace", false);
  return !trace.empty() && trace != "-1";
}

}  // namespace

TCaseF::~TCaseF() {
  if (Application) {
    Application->OnActionExecute = nullptr;
    Application->setMessageHook(nullptr);
  }
  if (DM) {
    if (TDataSource* cases = DM->SourceOf(DM->Case1_)) cases->OnStateChange = nullptr;
    if (DM->Case1_) {
      DM->Case1_->AfterScroll = nullptr;
      DM->Case1_->AfterEdit = nullptr;
    }
  }
}

void TCaseF::ActionExecute(TComponent* Action, bool& Handled) {
  // Left unhandled: the command's own handler runs after this.
  if (!Action) return;
  if (Action->Name() == "ShowEdits") showEdits();
  if (Action->Name() == "HideEdits" && !CalendarParameter) {
    fitHeaderToMatter(false);
    ShowRecordState(false);
  }
}

// The description lookup finds a matter for an empty screen; with a matter shown, its row holds
// the matter's billing format instead.
void TCaseF::fitHeaderToMatter(bool Shown) {
  auto* header = dynamic_cast<TClientCaseLookF1*>(FindHostedPanel(HostedPanel::ClientCaseLook));
  if (!header || CalendarParameter) return;
  for (TControl* control : std::initializer_list<TControl*>{header->LabelDescLine, header->SpinEditDescLine,
                                                            header->ComboBoxCaseDesc})
    control->SetVisible(!Shown);
}

void TCaseF::showEdits() {
  auto* header = dynamic_cast<TClientCaseLookF1*>(FindHostedPanel(HostedPanel::ClientCaseLook));
  if (!header || !header->CaseShown()) return;
  if (!CalendarParameter) fitHeaderToMatter(true);
  // The command's own handler says so too, after this hook: the pickers below act only on a
  // matter whose edits are shown.
  HeaderEditsShown = true;
  const bool trace = traceOn();
  auto progress = [trace](const char* text) {
    if (trace) ShowMessage(text);
  };

  CreateRA3Panel();
  CreateStMsgPanel();
  CreateCaType3Panel();
  progress("RA3, Case Type 3, Statement message created.");
  repaintPanels(PanelKind::Header);
  progress("Client and Case updated.");
  repaintPanels(PanelKind::AttorneyPicker);
  progress("RA updated.");
  repaintPanels(PanelKind::CodePicker);
  progress("Case type updated.");
  repaintPanels(PanelKind::Box);
  progress("rest updated.");

  header->CaseSuffix->SetTabStop(true);
  header->AlternateID->SetTabStop(true);
  ShowRecordState(true);
  progress("Edits set.");

  {
    RunFlag running(CodeChangesRunning);
    for (HostedPanel picker : HostedPanelsOfKind(PanelKind::AttorneyPicker))
      if (auto* attorney = FindHostedPanelAs<TEmpLookF>(picker)) attorney->CCACodeChange(attorney->CCACode);
    progress("RA code change executed.");
    // Each code picker's code-change handler shows the name of the matter's code.
    for (HostedPanel picker : HostedPanelsOfKind(PanelKind::CodePicker))
      if (auto* codes = FindHostedPanelAs<TCodeLookF>(picker)) codes->TableCodeChange(codes->TableCode);
  }
  progress("Statement message updated.");
  NarrativeCodes1->Enabled = true;
  RefreshNonDataAwareEdits();
  progress("non data aware edits updated.");
}
