#include "casewindow/CaseF.h"

#include <cmath>

#include "casewindow/AltKeyCaptions.h"
#include "casewindow/matter/BatchCaseCommands.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarExportCommand.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseManagerLink.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/matter/MatterSave.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/StringField.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/controls/TextLabel.h"
#include "spell/VorlexSpell.h"

namespace {

// The window's design: its outer size at the pixels per inch it was drawn at. Every place below
// is a design place, scaled to the form's pixels per inch (the screen's) as it is made.
constexpr int kDesignPixelsPerInch = 120;
constexpr int kDesignWidth = 916;
constexpr int kDesignHeight = 607;
constexpr int kDesignFontHeight = 15;

int atFormPixels(const TForm* form, int design) {
  return static_cast<int>(std::lround(static_cast<double>(design) * form->PixelsPerInch() / kDesignPixelsPerInch));
}

template <class T>
T* place(TCaseF* form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(atFormPixels(form, left), atFormPixels(form, top), atFormPixels(form, width),
                     atFormPixels(form, height));
  return control;
}

GlyphButton* button(TCaseF* form, TWinControl* parent, const char* name, const char* caption, int left, int top,
                    int width, int height) {
  GlyphButton* b = place<GlyphButton>(form, parent, name, left, top, width, height);
  b->SetCaption(caption);
  return b;
}

TSpeedButton* speedButton(TCaseF* form, TWinControl* parent, const char* name, const char* hint, int left, int width) {
  TSpeedButton* b = place<TSpeedButton>(form, parent, name, left, 3, width, 28);
  b->SetHint(hint);
  b->SetShowHint(true);
  return b;
}

}  // namespace

TCaseF* CaseF = nullptr;

TCaseF::TCaseF(TComponent* AOwner) : TForm(AOwner) {
  SetName("CaseF");
  // The docked panels act on typed codes only while no other form is active: they know the main
  // window by this.
  SetTag(100);
  SetFormStyle(fsMDIForm);
  SetPosition(poScreenCenter);
  SetPixelsPerInch(Screen->PixelsPerInch());
  Font()->SetName("Courier New");
  Font()->SetHeight(-atFormPixels(this, kDesignFontHeight));
  SetBounds(0, 0, atFormPixels(this, kDesignWidth), atFormPixels(this, kDesignHeight));
  HorzScrollBar()->SetVisible(false);
  VertScrollBar()->SetVisible(false);

  createButtonBars();
  createButtonPanel();
  // The window's own font is the fixed-pitch one its codes line up in; its buttons are captioned
  // in the proportional one, as every other form's buttons are.
  for (TPanel* buttonBar : {PanelSpeedBar, PanelCalendar, PanelButtons}) {
    buttonBar->Font()->SetName("MS Sans Serif");
    buttonBar->Font()->SetSize(8);
  }
  UnderlineAltLetters(this);
  createCalendarPanels();
  createSysopTable();
  createMenus();
  save_ = std::make_unique<MatterSave>(*this);
  bindExitCommands();
  calendarEntry().Bind();
  calendarSearch().Bind();
  calendarSearch().BindMonthView();
  caseManager_ = std::make_unique<CaseManagerLink>(*this);
  caseManager_->BindCommands();
  bindMatterScreenCommands();
  bindDeleteCommands();
  bindCaseGridCommands();
  batch_ = std::make_unique<BatchCaseCommands>(*this);
  TimerStayAlive = new IntervalTimer(this);
  TimerStayAlive->SetName("TimerStayAlive");
  TimerStayAlive->SetEnabled(false);
  bindOptionCommands();
  bindCaseCommands();
  bindScreenModeCommands();
  description_ = std::make_unique<DescriptionEditing>(*this);
  description_->BindCommands();
  VorlexSpell1 = new TVorlexSpell(this);
  VorlexSpell1->SetName("VorlexSpell1");
  VorlexSpell1->ReloadConfiguration();

  Constraints()->SetMinWidth(Width());
  Constraints()->SetMaxWidth(Width());
  Constraints()->SetMinHeight(Height());
  Constraints()->SetMaxHeight(Height());

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  ZOLTBitBtn->OnClick = [this](TObject* Sender) { ZOLTBitBtnClick(Sender); };
}

void TCaseF::createButtonBars() {
  PanelSpeedBar = place<TPanel>(this, this, "PanelSpeedBar", 0, 0, 766, 34);
  SpeedButton1 = speedButton(this, PanelSpeedBar, "SpeedButton1", "Copy previous description", 4, 30);
  SpeedButton4 = speedButton(this, PanelSpeedBar, "SpeedButton4", "Print the current batch", 36, 30);
  CaseNavigator = place<TdcDBNavigator>(this, PanelSpeedBar, "CaseNavigator", 108, 3, 238, 28);
  BitBtnNotes = button(this, PanelSpeedBar, "BitBtnNotes", "Notes", 348, 3, 56, 28);
  UndeleteBitBtn = button(this, PanelSpeedBar, "UndeleteBitBtn", "Undelete", 406, 3, 72, 28);
  CalendarBitBtn = button(this, PanelSpeedBar, "CalendarBitBtn", "Calendar", 480, 3, 84, 28);
  GridViewBitBtn = button(this, PanelSpeedBar, "GridViewBitBtn", "Search/Re&place", 566, 3, 48, 28);
  ClientScreenBitBtn = button(this, PanelSpeedBar, "ClientScreenBitBtn", "&Client Screen", 616, 3, 56, 28);
  // As wide as the header's buttons, which stand in its column.
  AccountStatusBitBtn = button(this, PanelSpeedBar, "AccountStatusBitBtn", "Account Status", 674, 3, 90, 28);

  PanelCalendar = place<TPanel>(this, this, "PanelCalendar", 0, 0, 766, 34);
  PanelCalendar->SetVisible(false);
  // The description's tools, each named on its face: a blank button tells a user nothing.
  SBNarrativeCodes = speedButton(this, PanelCalendar, "SBNarrativeCodes", "List narrative codes", 4, 60);
  SBNarrativeCodes->SetCaption("Codes");
  SBExpandNarrative = speedButton(this, PanelCalendar, "SBExpandNarrative", "Expand narrative codes", 66, 60);
  SBExpandNarrative->SetCaption("Expand");
  SBSpellCheck = speedButton(this, PanelCalendar, "SBSpellCheck", "Spell check", 128, 60);
  SBSpellCheck->SetCaption("Spell");
  SBCopyDescription = speedButton(this, PanelCalendar, "SBCopyDescription", "Copy previous description", 190, 60);
  SBCopyDescription->SetCaption("Copy");
  // Shown on the search screen only, with its caption beside the description's tools.
  SpeedButtonMonth = speedButton(this, PanelCalendar, "SpeedButtonMonth", "Monthly calendar display", 254, 84);
  SpeedButtonMonth->SetCaption("&Month View");
  ZOLTBitBtn = button(this, PanelCalendar, "ZOLTBitBtn", "Cal&endar Zolt", 512, 3, 56, 28);
  ClientBitBtn = button(this, PanelCalendar, "ClientBitBtn", "Client", 570, 3, 72, 28);
  CaseBitBtn = button(this, PanelCalendar, "CaseBitBtn", "Case Screen", 644, 3, 120, 28);
}

void TCaseF::createButtonPanel() {
  PanelTopLine = place<TPanel>(this, this, "PanelTopLine", 0, 34, 766, 3);
  PanelBottomLine = place<TPanel>(this, this, "PanelBottomLine", 0, 524, 766, 3);
  PanelButtons = place<TPanel>(this, this, "PanelButtons", 392, 478, 368, 38);
  DeleteBitBtn = button(this, PanelButtons, "DeleteBitBtn", "Delete", 4, 5, 70, 28);
  SaveBitBtn = button(this, PanelButtons, "SaveBitBtn", "Save", 76, 5, 70, 28);
  ClearBitBtn = button(this, PanelButtons, "ClearBitBtn", "Clear", 148, 5, 70, 28);
  HelpBitBtn = button(this, PanelButtons, "HelpBitBtn", "Help", 220, 5, 70, 28);
  ExitBitBtn = button(this, PanelButtons, "ExitBitBtn", "Exit", 292, 5, 70, 28);
  CalSearchBitBtn = button(this, PanelButtons, "CalSearchBitBtn", "Find Items", 4, 5, 70, 28);
  CleanUpBitBtn = button(this, PanelButtons, "CleanUpBitBtn", "Old item cleanup", 76, 5, 70, 28);
  ImportBitBtn = button(this, PanelButtons, "ImportBitBtn", "Import", 148, 5, 70, 28);
  ExportBitBtn = button(this, PanelButtons, "ExportBitBtn", "Export", 220, 5, 70, 28);
  for (GlyphButton* calendarOnly : {CalSearchBitBtn, CleanUpBitBtn, ImportBitBtn, ExportBitBtn}) {
    calendarOnly->SetVisible(false);
    calendarOnly->SetEnabled(false);
  }
  // Save stays usable in case mode: an edited matter has no other way to be stored. Only the
  // calendar search takes it away while its result grid is up.
  DeleteBitBtn->SetEnabled(false);

  StatusBar1 = place<StatusBar>(this, this, "StatusBar1", 0, 532, 766, 24);
  // The record state, the workstation, the data's description and the working date, each drawn
  // by the window itself in maroon.
  for (int i = 0; i < 4; ++i) StatusBar1->Panels()->Add()->SetStyle(psOwnerDraw);
  StatusBar1->OnDrawPanel = [this](StatusBar* Bar, StatusPanel* Panel, const TRect& Rect) {
    StatusBar1DrawPanel(Bar, Panel, Rect);
  };
}

void TCaseF::createCalendarPanels() {
  PanelAttys = place<TPanel>(this, this, "PanelAttys", 480, 130, 280, 170);
  PanelAttys->SetVisible(false);
  // The alphabet strip runs across the panel's top, over the rows and the list.
  Label1 = place<TextLabel>(this, PanelAttys, "Label1", 4, 2, 272, 16);
  Label1->Font()->SetSize(7);
  Label1->SetCaption(AttorneyAlphabet);
  for (int i = 1; i <= 6; ++i) {
    const AnsiString n = std::to_string(i);
    const int top = 20 + (i - 1) * 24;
    LabelAtty[i] = place<TextLabel>(this, PanelAttys, ("LabelAtty" + n).c_str(), 4, top + 3, 60, 18);
    LabelAtty[i]->SetCaption("Atty " + n);
    Atty[i] = place<TEdit>(this, PanelAttys, ("Atty" + n).c_str(), 66, top, 48, 22);
    LabelAttyB[i] = place<TextLabel>(this, PanelAttys, ("LabelAtty" + n + "B").c_str(), 118, top + 3, 36, 18);
    // Captioned in the bars' proportional font: the room it saves goes to the list's names.
    for (TextLabel* caption : {LabelAtty[i], LabelAttyB[i]}) caption->Font()->Assign(PanelCalendar->Font());
  }
  ListBoxAttys = place<ListBox>(this, PanelAttys, "ListBoxAttys", 158, 20, 116, 118);
  AttyUndoButton = button(this, PanelAttys, "AttyUndoButton", "Undo", 158, 142, 116, 24);

  // As wide as the code pickers above it: the attorney panel starts where it ends.
  PanelPlace = place<TPanel>(this, this, "PanelPlace", 4, 230, 456, 70);
  PanelPlace->SetVisible(false);
  // Three look-alike edits one under the other: each says what it holds; the layout fits the
  // captions' column to their text.
  struct PlaceRow {
    TEdit*& edit;
    TextLabel*& label;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const PlaceRow rows[] = {
      {EditPlace, LabelPlace, "Place", "Place name", "Where the item takes place"},
      {EditItemNote, LabelItemNote, "ItemNote", "Item note", "A note kept with the item"},
      {EditOpposingAtty, LabelOpposingAtty, "OpposingAtty", "Opposing atty", "The attorney for the other side"},
  };
  int top = 4;
  for (const PlaceRow& row : rows) {
    row.label = place<TextLabel>(this, PanelPlace, (AnsiString("Label") + row.name).c_str(), 4, top + 3, 92, 16);
    row.label->SetCaption(row.caption);
    row.edit = place<TEdit>(this, PanelPlace, (AnsiString("Edit") + row.name).c_str(), 100, top, 352, 20);
    for (TControl* control : std::initializer_list<TControl*>{row.label, row.edit}) {
      control->SetHint(row.hint);
      control->SetShowHint(true);
    }
    top += 21;
  }

  PanelCalSearch = place<TPanel>(this, this, "PanelCalSearch", 0, 160, 766, 290);
  PanelCalSearch->SetVisible(false);
  PanelCalSearchInstr = place<TPanel>(this, PanelCalSearch, "PanelCalSearchInstr", 0, 0, 766, 24);
  Panel1 = place<TPanel>(this, PanelCalSearch, "Panel1", 0, 24, 766, 230);
  CalGrid = place<OwnerDrawGrid>(this, Panel1, "CalGrid", 2, 2, 760, 224);
  dcDBNavigator1 = place<TdcDBNavigator>(this, PanelCalSearch, "dcDBNavigator1", 4, 256, 238, 28);
  StatusBar2 = place<StatusBar>(this, PanelCalSearch, "StatusBar2", 0, 266, 766, 22);
  // One line, the number of items found: without panels of its own the text is the bar's.
  StatusBar2->SetSimplePanel(true);
}

TStringField* TCaseF::sysopField(const AnsiString& FieldName) {
  auto* field = new TStringField(this);
  field->SetName("Sysop1TB" + FieldName);
  field->SetFieldName(FieldName);
  field->SetSize(1);
  field->SetDataSet(Sysop1TB);
  return field;
}

void TCaseF::createSysopTable() {
  Sysop1TB = new TdcTbTable(this);
  Sysop1TB->SetName("Sysop1TB");
  Sysop1TBDateFmt = sysopField("DateFmt");
  Sysop1TBCaseID = sysopField("CaseID");
  Sysop1TBClSalesTax = sysopField("ClSalesTax");
  Sysop1TBClFinChg = sysopField("ClFinChg");
  Sysop1TBUniqueCaseSuffix = sysopField("UniqueCaseSuffix");
  Sysop1TBAltIDCap = sysopField("AltIDCap");
  Sysop1TBValStmt = sysopField("ValStmt");
  Sysop1TBValCa1 = sysopField("ValCa1");
  Sysop1TBValCaDpt = sysopField("ValCaDpt");
  Sysop1TBValCa2 = sysopField("ValCa2");
  Sysop1TBValCa3 = sysopField("ValCa3");
  Sysop1TBValCal1 = sysopField("ValCal1");
  Sysop1TBValCalp = sysopField("ValCalp");
  Sysop1TBExitRemind = sysopField("ExitRemind");
}
