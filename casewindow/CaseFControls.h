#pragma once
// The main window's controls, menus and system options table as its constructor makes them, each
// under the name the window's handlers and its hosted forms know it by. TCaseF holds them.
#include <array>

class GlyphButton;
class IntervalTimer;
class ListBox;
class OwnerDrawGrid;
class StatusBar;
class TdcDBNavigator;
class TdcTbTable;
class TEdit;
class TMainMenu;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TStringField;
class TextLabel;
class TVorlexSpell;

struct CaseFControls {
  // Case mode button bar.
  TPanel* PanelSpeedBar;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton4;
  GlyphButton* AccountStatusBitBtn;
  GlyphButton* ClientScreenBitBtn;
  GlyphButton* GridViewBitBtn;
  GlyphButton* CalendarBitBtn;
  GlyphButton* UndeleteBitBtn;
  GlyphButton* BitBtnNotes;
  TdcDBNavigator* CaseNavigator;
  // Calendar mode button bar, at the same place.
  TPanel* PanelCalendar;
  TSpeedButton* SpeedButtonMonth;
  GlyphButton* CaseBitBtn;
  GlyphButton* ClientBitBtn;
  GlyphButton* ZOLTBitBtn;
  TSpeedButton* SBNarrativeCodes;
  TSpeedButton* SBExpandNarrative;
  TSpeedButton* SBSpellCheck;
  TSpeedButton* SBCopyDescription;

  // Instructions, workstation, data description, system date.
  StatusBar* StatusBar1;
  TPanel* PanelTopLine;
  TPanel* PanelBottomLine;
  TPanel* PanelButtons;
  GlyphButton* DeleteBitBtn;
  GlyphButton* SaveBitBtn;
  GlyphButton* ClearBitBtn;
  GlyphButton* HelpBitBtn;
  GlyphButton* ExitBitBtn;
  GlyphButton* CalSearchBitBtn;
  GlyphButton* CleanUpBitBtn;
  GlyphButton* ImportBitBtn;
  GlyphButton* ExportBitBtn;

  // The calendar's attorneys: Atty1..Atty6 with their labels, index 0 unused.
  TPanel* PanelAttys;
  std::array<TEdit*, 7> Atty{};
  std::array<TextLabel*, 7> LabelAtty{};
  std::array<TextLabel*, 7> LabelAttyB{};
  ListBox* ListBoxAttys;
  GlyphButton* AttyUndoButton;
  TPanel* PanelPlace;
  TEdit* EditPlace;
  TEdit* EditItemNote;
  TEdit* EditOpposingAtty;
  // Their captions, each at the left of its edit.
  TextLabel* LabelPlace;
  TextLabel* LabelItemNote;
  TextLabel* LabelOpposingAtty;

  // The calendar search view.
  TPanel* PanelCalSearch;
  TPanel* Panel1;
  OwnerDrawGrid* CalGrid;
  StatusBar* StatusBar2;
  TdcDBNavigator* dcDBNavigator1;
  TPanel* PanelCalSearchInstr;

  // The system options, read once by the show handler.
  TdcTbTable* Sysop1TB;
  TStringField* Sysop1TBDateFmt;
  TStringField* Sysop1TBCaseID;
  TStringField* Sysop1TBClSalesTax;
  TStringField* Sysop1TBClFinChg;
  TStringField* Sysop1TBUniqueCaseSuffix;
  TStringField* Sysop1TBAltIDCap;
  TStringField* Sysop1TBValStmt;
  TStringField* Sysop1TBValCa1;
  TStringField* Sysop1TBValCaDpt;
  TStringField* Sysop1TBValCa2;
  TStringField* Sysop1TBValCa3;
  TStringField* Sysop1TBValCal1;
  TStringField* Sysop1TBValCalp;
  TStringField* Sysop1TBExitRemind;

  IntervalTimer* TimerStayAlive;
  // The form's own spell checker, on VORLEX.CFG's "vorlex" section; nothing else uses it (the
  // spell commands go through the spell engine).
  TVorlexSpell* VorlexSpell1;

  // The case screen's menu and the entries start-up sets.
  TMainMenu* MainMenu1;
  TMenuItem* CloseAll1;
  TMenuItem* PermDel1;
  TMenuItem* SelectCaseBy1;
  TMenuItem* ClientCodeCaseSuffix1;
  TMenuItem* ClientNameCaseSuffix1;
  TMenuItem* CaseSuffixOnly1;
  TMenuItem* AlternateIdentifier1;
  TMenuItem* ListCaseinNumericOrder1;
  TMenuItem* Defaultcasemanagertemplate1;
  TMenuItem* x1;
  TMenuItem* Increase151;
  TMenuItem* Increase301;
  TMenuItem* Resettodefault1;
  TMenuItem* HideNotes1;
  TMenuItem* HideInactiveClients1;
  TMenuItem* HideClosedCases1;
  TMenuItem* Printaudittrail1;
  TMenuItem* CaseManager1;
  // The calendar entry screen's menu.
  TMainMenu* CalendarMenu;
  TMenuItem* SetcurrentAttorney1asdefault1;
  TMenuItem* TypeAttys1;
  TMenuItem* Additionalattorneyoptions1;
  TMenuItem* IncRA1;
  TMenuItem* IncRA2;
  TMenuItem* IncRA3;
  TMenuItem* IncCCA;
  // The calendar search screen's menu.
  TMainMenu* CalSearchMenu;
  TMenuItem* Monthly1;

  // The case screen's menu entries the record state and ShowEdits enable.
  TMenuItem* Save1;
  TMenuItem* Delete1;
  TMenuItem* AddMultipleCases1;
  TMenuItem* Entereditnotes1;
  TMenuItem* Dummyreceptorreallocation1;
  TMenuItem* CaseAddresses1;
  TMenuItem* CaseDescriptions1;
  TMenuItem* FeeSplit1;
  TMenuItem* NarrativeCodes1;

  // "Do &Search", "Ne&w Search" once a result is shown.
  GlyphButton* DoFindBitBtn = nullptr;
  // The alphabet strip above the calendar's attorney list.
  TextLabel* Label1 = nullptr;

  // "Scan &Grid Results": checked while the navigator steps through the case grid's choice.
  TMenuItem* Scan1 = nullptr;
  // "Step Through All &Matters": the header's all-cases switch, checked while it is on.
  TMenuItem* AllMatters1 = nullptr;
};
