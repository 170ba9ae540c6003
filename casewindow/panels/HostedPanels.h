#pragma once
// The panel forms the main window hosts are created by the main block, owned by the application,
// after the main window; three of them the window makes itself the first time a matter needs them.
// The main window reaches each by its form's component name; a panel that was not created is
// absent and the main window skips it. The controls of a panel the main window sets up are reached
// the same way, by the panel's and the control's component names.
//
// Every fact the window keeps of a panel (its name, class, kind, place, turn in the idle staging)
// is one row of kHostedPanels below; the window's lists of panels are drawn from it.
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/ui/kernel/Form.h"

enum class HostedPanel {
  ClientCaseLook,
  CaseDescription,
  Attorney1,
  Attorney2,
  Attorney3,
  Department,
  CaseType1,
  CaseType2,
  CaseType3,
  StatementMessage,
  CaseMisc,
  SalesTax,
  BillingBox,
  BillingCodes,
};

enum class PanelKind {
  Header,          // the client and case rows at the top
  AttorneyPicker,  // a responsible attorney's code and name
  CodePicker,      // a code of the matter and its description
  Box,             // a group of the matter's other fields
  Dialog,          // a form of the matter shown over the window, never docked in it
};

enum class HeightRounding { Round, Trunc };

// A panel's row of the start-up layout: its top as a share of the client height, its height at 120
// pixels per inch, and its width (kFormWidthLess14: the form's width less 14; kWidthUnchanged: left
// as it is; else a width at 120 pixels per inch scaled by the panel's own pixels per inch). A panel
// with no row (topRatio 0) is placed by the layout's own steps.
struct HostedPanelPlace {
  double topRatio = 0;
  int height120 = 0;
  HeightRounding rounding = HeightRounding::Round;
  int width120 = 0;
};

inline constexpr int kFormWidthLess14 = 0;
inline constexpr int kWidthUnchanged = -1;
inline constexpr int kNotStaged = -1;

struct HostedPanelFacts {
  HostedPanel panel;
  const char* name;       // the form's component name
  const char* className;  // the registered class the form is made from
  PanelKind kind;
  HostedPanelPlace place;
  int stage;              // its turn in the idle cycles' staged opening, from 0; or kNotStaged
  bool madeOnFirstNeed;   // made by the window when a matter first needs it, not at start-up
};

// In the order of the window's rows from the top, which is also the order the save checks the
// pickers in and the order the panels are placed and scaled in.
inline constexpr HostedPanelFacts kHostedPanels[] = {
    {HostedPanel::ClientCaseLook, "ClientCaseLookF1", "TClientCaseLookF1", PanelKind::Header, {}, kNotStaged, false},
    {HostedPanel::CaseDescription, "CaseDescriptionF", "TCaseDescriptionF", PanelKind::Header,
     {0.205, 26, HeightRounding::Trunc, kFormWidthLess14}, kNotStaged, false},
    {HostedPanel::Attorney1, "RA1F", "TRA1F", PanelKind::AttorneyPicker, {0.26, 30, HeightRounding::Round, 483}, 0, false},
    {HostedPanel::Attorney2, "RA2F", "TRA2F", PanelKind::AttorneyPicker, {0.316, 30, HeightRounding::Round, 483}, 1, false},
    {HostedPanel::Attorney3, "RA3F", "TRA3F", PanelKind::AttorneyPicker, {0.372, 34, HeightRounding::Round, 483}, 5, true},
    {HostedPanel::Department, "DepartmentF", "TDepartmentF", PanelKind::CodePicker,
     {0.435, 30, HeightRounding::Round, 460}, 4, false},
    {HostedPanel::CaseType1, "CaType1F", "TCaType1F", PanelKind::CodePicker, {0.504, 30, HeightRounding::Round, 460}, 2, false},
    {HostedPanel::CaseType2, "CaType2F", "TCaType2F", PanelKind::CodePicker, {0.56, 30, HeightRounding::Trunc, 460}, 3, false},
    {HostedPanel::CaseType3, "CaType3F", "TCaType3F", PanelKind::CodePicker, {0.616, 30, HeightRounding::Trunc, 460}, 7, true},
    {HostedPanel::StatementMessage, "StMsgF", "TStMsgF", PanelKind::CodePicker,
     {0.685, 30, HeightRounding::Trunc, kWidthUnchanged}, 6, true},
    {HostedPanel::CaseMisc, "CaseMiscF", "TCaseMiscF", PanelKind::Box, {0.745, 28, HeightRounding::Trunc, kFormWidthLess14},
     kNotStaged, false},
    {HostedPanel::SalesTax, "FCSalesTaxF", "TFCSalesTaxF", PanelKind::Box,
     {0.8027, 57, HeightRounding::Trunc, kWidthUnchanged}, kNotStaged, false},
    {HostedPanel::BillingBox, "BillingBoxF", "TBillingBoxF", PanelKind::Box, {}, kNotStaged, false},
    {HostedPanel::BillingCodes, "EBF2F", "TEBF2F", PanelKind::Dialog, {}, kNotStaged, false},
};

constexpr const HostedPanelFacts& FactsOf(HostedPanel Panel) {
  for (const HostedPanelFacts& row : kHostedPanels)
    if (row.panel == Panel) return row;
  throw "every hosted panel has a row";
}

constexpr const char* HostedPanelName(HostedPanel Panel) { return FactsOf(Panel).name; }

// The panels of that kind, in the table's order.
std::vector<HostedPanel> HostedPanelsOfKind(PanelKind Kind);
// The panels the window docks in itself (every kind but the dialogs), in the table's order.
std::vector<HostedPanel> DockedPanels();
// The panels with a row of the start-up layout, in the table's order.
std::vector<HostedPanel> PanelsWithPlaces();
// The staged panels in the order the idle cycles open them.
std::vector<HostedPanel> StagedPanels();
// The place of the panel of that component name; nullptr when it has no row of the layout.
const HostedPanelPlace* PlaceOfHostedPanel(const AnsiString& Name);

// The application's form of that component name; nullptr when there is none.
TForm* FindHostedPanel(const AnsiString& Name);
inline TForm* FindHostedPanel(HostedPanel Panel) { return FindHostedPanel(HostedPanelName(Panel)); }

// A length the panels were drawn with at 120 pixels per inch, at PixelsPerInch: rounded, or cut
// to its whole part where the layout asks for that.
int AtScreenDensity(int PixelsPerInch, int Length120, bool Truncated = false);

// The component Name of the hosted panel Panel as a T; nullptr when the panel, the component or
// that kind of component is missing.
template <class T>
T* FindHostedControl(const AnsiString& Panel, const AnsiString& Name) {
  TForm* panel = FindHostedPanel(Panel);
  return panel ? dynamic_cast<T*>(panel->FindComponent(Name)) : nullptr;
}

template <class T>
T* FindHostedControl(HostedPanel Panel, const AnsiString& Name) {
  return FindHostedControl<T>(HostedPanelName(Panel), Name);
}

// The hosted panel as a T; nullptr when it is missing or of another class.
template <class T>
T* FindHostedPanelAs(HostedPanel Panel) {
  return dynamic_cast<T*>(FindHostedPanel(Panel));
}
