#pragma once
// The main window's key hook decides by these tables, not by nested conditions: which button an
// Alt+letter clicks in each mode, and which control a left-button release acts on. A control is
// named by its owner (the main window, a hosted panel, or a dialog such a panel owns) and its own
// name. A row whose control does not exist (yet) acts on nothing.
#include <array>
#include <optional>

#include "casewindow/panels/HostedPanels.h"

class TComponent;
class TControl;

// Who holds a row's control: the main window when no panel is given.
struct ControlOwner {
  std::optional<HostedPanel> panel;
  const char* dialog = nullptr;  // the component name of the panel's dialog that holds it; none: the panel
};

inline constexpr ControlOwner kMainWindow{};

// When an Alt+letter row clicks its button; the key is taken either way.
enum class ClickWhen { Always, Enabled, Visible };

struct AltKeyRow {
  char letter;
  ControlOwner owner;
  const char* control;
  ClickWhen when;
};

// The header serves the calendar search: the search navigator's buttons and the search itself.
inline constexpr std::array<AltKeyRow, 11> kCalendarSearchAltKeys{{
    {'D', kMainWindow, "dcDBNavigator1Delete", ClickWhen::Enabled},
    {'E', kMainWindow, "dcDBNavigator1Edit", ClickWhen::Enabled},
    {'F', kMainWindow, "dcDBNavigator1First", ClickWhen::Enabled},
    {'L', kMainWindow, "dcDBNavigator1Last", ClickWhen::Enabled},
    {'M', kMainWindow, "SpeedButtonMonth", ClickWhen::Visible},
    {'N', kMainWindow, "dcDBNavigator1Next", ClickWhen::Enabled},
    {'P', kMainWindow, "dcDBNavigator1Prior", ClickWhen::Enabled},
    {'S', kMainWindow, "DoFindBitBtn", ClickWhen::Enabled},
    {'U', kMainWindow, "dcDBNavigatorDuplicate", ClickWhen::Enabled},
    {'W', kMainWindow, "dcDBNavigator1NewSearch", ClickWhen::Enabled},
    {'X', kMainWindow, "dcDBNavigator1Exit", ClickWhen::Enabled},
}};

// The descriptions dialog's copy and paste, asked before the mode's letters.
inline constexpr std::array<AltKeyRow, 2> kDescriptionsDialogAltKeys{{
    {'C', {HostedPanel::CaseDescription, "DescriptionsF"}, "BitBtnCopy", ClickWhen::Visible},
    {'P', {HostedPanel::CaseDescription, "DescriptionsF"}, "BitBtnPaste", ClickWhen::Enabled},
}};

inline constexpr std::array<AltKeyRow, 9> kCalendarAltKeys{{
    {'A', kMainWindow, "CaseBitBtn", ClickWhen::Always},
    {'C', kMainWindow, "ClientScreenBitBtn", ClickWhen::Always},
    {'H', kMainWindow, "HelpBitBtn", ClickWhen::Always},
    {'I', kMainWindow, "CalSearchBitBtn", ClickWhen::Always},
    {'L', kMainWindow, "DeleteBitBtn", ClickWhen::Enabled},
    {'M', kMainWindow, "CleanUpBitBtn", ClickWhen::Enabled},
    {'R', kMainWindow, "ClearBitBtn", ClickWhen::Enabled},
    {'S', kMainWindow, "SaveBitBtn", ClickWhen::Enabled},
    {'X', kMainWindow, "ExitBitBtn", ClickWhen::Always},
}};

inline constexpr std::array<AltKeyRow, 12> kCaseAltKeys{{
    {'4', kMainWindow, "AccountStatusBitBtn", ClickWhen::Always},
    {'A', {HostedPanel::ClientCaseLook}, "CaseAddressBitBtn", ClickWhen::Enabled},
    {'C', kMainWindow, "ClientScreenBitBtn", ClickWhen::Always},
    {'D', {HostedPanel::CaseDescription}, "DescriptionBitBtn", ClickWhen::Enabled},
    {'H', kMainWindow, "HelpBitBtn", ClickWhen::Always},
    {'L', kMainWindow, "DeleteBitBtn", ClickWhen::Enabled},
    {'N', kMainWindow, "CalendarBitBtn", ClickWhen::Enabled},
    {'P', kMainWindow, "GridViewBitBtn", ClickWhen::Enabled},
    {'R', kMainWindow, "ClearBitBtn", ClickWhen::Enabled},
    {'S', kMainWindow, "SaveBitBtn", ClickWhen::Enabled},
    {'T', {HostedPanel::ClientCaseLook}, "FeeSplitBitBtn", ClickWhen::Enabled},
    {'X', kMainWindow, "ExitBitBtn", ClickWhen::Always},
}};

// What a left-button release on a control does.
enum class ReleaseAction {
  // The window focus goes to the control.
  Focus,
  // The shown matter is put into edit while it is browsed (the dialog's save writes into it).
  EditMatter,
};

struct ReleaseRow {
  ControlOwner owner;
  const char* control;
  ReleaseAction action;
};

inline constexpr std::array<ReleaseRow, 6> kReleaseTargets{{
    {{HostedPanel::ClientCaseLook}, "AlternateID", ReleaseAction::Focus},
    {{HostedPanel::CaseDescription}, "CalTime", ReleaseAction::Focus},
    {{HostedPanel::CaseDescription}, "CalTime2", ReleaseAction::Focus},
    {{HostedPanel::BillingBox}, "DateOpened", ReleaseAction::Focus},
    {{HostedPanel::BillingBox}, "DateClosed", ReleaseAction::Focus},
    {{HostedPanel::BillingCodes}, "YesBitBtn", ReleaseAction::EditMatter},
}};

// The control a row names where it is now; nullptr when its owner or the control is missing.
TControl* ControlOfRow(TComponent* MainWindow, const ControlOwner& Owner, const char* Name);
