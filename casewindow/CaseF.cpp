/*
 * Builds the main window entirely in code. Every control is made by place, which names it, parents
 * it and scales its design rectangle from 120 pixels per inch to the form's. Free functions make
 * the two button bars that share the top strip, the bottom button panel with the status bar, the
 * calendar's hidden attorney, place and search panels, and the one-character fields of Sysop1TB.
 * The constructor sets the form's pixels per inch first, then builds those groups and creates the
 * feature objects, each after the parts it is handed. It then binds the handlers and fixes the
 * window's size.
 */
#include "casewindow/CaseF.h"

#include <cmath>
#include <utility>

#include "casewindow/AltKeyCaptions.h"
#include "casewindow/matter/BatchCaseCommands.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarExportCommand.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/CaseManagerLink.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/matter/MatterDelete.h"
#include "casewindow/matter/MatterSave.h"
#include "casewindow/ScreenSwitch.h"
#include "casewindow/WindowLayout.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/StringField.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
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
// The outer width and height at design scale. The constructor scales them and then pins the window
// to the result through its constraints.
constexpr int kDesignWidth = 916;
constexpr int kDesignHeight = 607;
// Applied as a negative font height after scaling, so it grows with the pixels per inch like the
// places do.
constexpr int kDesignFontHeight = 15;

// Rounds to the nearest pixel. Example: at 96 pixels per inch, 916 becomes 916 * 96 / 120 = 732.8,
// rounded to 733. At 120 the design values stand unchanged. The form's PixelsPerInch must be set
// before the first call.
int atFormPixels(const TForm* form, int design) {
  return static_cast<int>(std::lround(static_cast<double>(design) * form->PixelsPerInch() / kDesignPixelsPerInch));
}

// The control is created with the form as its owner and the given parent. All four bounds go
// through the same scaling, so neighbouring controls keep their gaps and proportions at any pixels
// per inch.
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

// Speed buttons sit at top 3 with height 28, centred in the 34-high bars. Their hint is switched
// on to show.
TSpeedButton* speedButton(TCaseF* form, TWinControl* parent, const char* name, const char* hint, int left, int width) {
  TSpeedButton* b = place<TSpeedButton>(form, parent, name, left, 3, width, 28);
  b->SetHint(hint);
  b->SetShowHint(true);
  return b;
}

}  // namespace

// The constructor below never sets this pointer, so code running while the window is being built
// must go through the form itself.
TCaseF* CaseF = nullptr;

namespace {

// PanelSpeedBar and PanelCalendar take the same 766 by 34 rectangle at the top. The calendar bar
// starts hidden, so the case bar is the one seen at first.
void createButtonBars(TCaseF& form) {
  form.PanelSpeedBar = place<TPanel>(&form, &form, "PanelSpeedBar", 0, 0, 766, 34);
  // The buttons stand edge to edge with 2-pixel gaps: 4 + 30 = 34, the next at 36; the navigator's
  // 108 + 238 = 346, the next at 348.
  form.SpeedButton1 = speedButton(&form, form.PanelSpeedBar, "SpeedButton1", "Copy previous description", 4, 30);
  form.SpeedButton4 = speedButton(&form, form.PanelSpeedBar, "SpeedButton4", "Print the current batch", 36, 30);
  form.CaseNavigator = place<TdcDBNavigator>(&form, form.PanelSpeedBar, "CaseNavigator", 108, 3, 238, 28);
  form.BitBtnNotes = button(&form, form.PanelSpeedBar, "BitBtnNotes", "Notes", 348, 3, 56, 28);
  form.UndeleteBitBtn = button(&form, form.PanelSpeedBar, "UndeleteBitBtn", "Undelete", 406, 3, 72, 28);
  form.CalendarBitBtn = button(&form, form.PanelSpeedBar, "CalendarBitBtn", "Calendar", 480, 3, 84, 28);
  form.GridViewBitBtn = button(&form, form.PanelSpeedBar, "GridViewBitBtn", "Search/Re&place", 566, 3, 48, 28);
  form.ClientScreenBitBtn = button(&form, form.PanelSpeedBar, "ClientScreenBitBtn", "&Client Screen", 616, 3, 56, 28);
  // As wide as the header's buttons, which stand in its column.
  form.AccountStatusBitBtn = button(&form, form.PanelSpeedBar, "AccountStatusBitBtn", "Account Status", 674, 3, 90, 28);

  form.PanelCalendar = place<TPanel>(&form, &form, "PanelCalendar", 0, 0, 766, 34);
  form.PanelCalendar->SetVisible(false);
  // The description's tools, each named on its face: a blank button tells a user nothing.
  form.SBNarrativeCodes = speedButton(&form, form.PanelCalendar, "SBNarrativeCodes", "List narrative codes", 4, 60);
  form.SBNarrativeCodes->SetCaption("Codes");
  form.SBExpandNarrative = speedButton(&form, form.PanelCalendar, "SBExpandNarrative", "Expand narrative codes", 66, 60);
  form.SBExpandNarrative->SetCaption("Expand");
  form.SBSpellCheck = speedButton(&form, form.PanelCalendar, "SBSpellCheck", "Spell check", 128, 60);
  form.SBSpellCheck->SetCaption("Spell");
  form.SBCopyDescription = speedButton(&form, form.PanelCalendar, "SBCopyDescription", "Copy previous description", 190, 60);
  form.SBCopyDescription->SetCaption("Copy");
  // Shown on the search screen only, with its caption beside the description's tools.
  form.SpeedButtonMonth = speedButton(&form, form.PanelCalendar, "SpeedButtonMonth", "Monthly calendar display", 254, 84);
  form.SpeedButtonMonth->SetCaption("&Month View");
  form.ZOLTBitBtn = button(&form, form.PanelCalendar, "ZOLTBitBtn", "Cal&endar Zolt", 512, 3, 56, 28);
  form.ClientBitBtn = button(&form, form.PanelCalendar, "ClientBitBtn", "Client", 570, 3, 72, 28);
  form.CaseBitBtn = button(&form, form.PanelCalendar, "CaseBitBtn", "Case Screen", 644, 3, 120, 28);
}

// The two 3-pixel lines frame the working area: one just under the 34-high button bars, the other
// above the status bar.
void createButtonPanel(TCaseF& form) {
  form.PanelTopLine = place<TPanel>(&form, &form, "PanelTopLine", 0, 34, 766, 3);
  form.PanelBottomLine = place<TPanel>(&form, &form, "PanelBottomLine", 0, 524, 766, 3);
  form.PanelButtons = place<TPanel>(&form, &form, "PanelButtons", 392, 478, 368, 38);
  form.DeleteBitBtn = button(&form, form.PanelButtons, "DeleteBitBtn", "Delete", 4, 5, 70, 28);
  form.SaveBitBtn = button(&form, form.PanelButtons, "SaveBitBtn", "Save", 76, 5, 70, 28);
  form.ClearBitBtn = button(&form, form.PanelButtons, "ClearBitBtn", "Clear", 148, 5, 70, 28);
  form.HelpBitBtn = button(&form, form.PanelButtons, "HelpBitBtn", "Help", 220, 5, 70, 28);
  form.ExitBitBtn = button(&form, form.PanelButtons, "ExitBitBtn", "Exit", 292, 5, 70, 28);
  // The calendar-only buttons take the same slots as Delete, Save, Clear and Help (lefts 4, 76,
  // 148 and 220).
  form.CalSearchBitBtn = button(&form, form.PanelButtons, "CalSearchBitBtn", "Find Items", 4, 5, 70, 28);
  form.CleanUpBitBtn = button(&form, form.PanelButtons, "CleanUpBitBtn", "Old item cleanup", 76, 5, 70, 28);
  form.ImportBitBtn = button(&form, form.PanelButtons, "ImportBitBtn", "Import", 148, 5, 70, 28);
  form.ExportBitBtn = button(&form, form.PanelButtons, "ExportBitBtn", "Export", 220, 5, 70, 28);
  // Disabled as well as hidden, so the buttons stacked under the case buttons stay inert.
  for (GlyphButton* calendarOnly : {form.CalSearchBitBtn, form.CleanUpBitBtn, form.ImportBitBtn, form.ExportBitBtn}) {
    calendarOnly->SetVisible(false);
    calendarOnly->SetEnabled(false);
  }
  // Save stays usable in case mode: an edited matter has no other way to be stored. Only the
  // calendar search takes it away while its result grid is up.
  form.DeleteBitBtn->SetEnabled(false);

  form.StatusBar1 = place<StatusBar>(&form, &form, "StatusBar1", 0, 532, 766, 24);
  // The record state, the workstation, the data's description and the working date, each drawn
  // by the window itself in maroon.
  for (int i = 0; i < 4; ++i) form.StatusBar1->Panels()->Add()->SetStyle(psOwnerDraw);
  // The lambda holds a reference to the form, which owns the status bar and therefore outlives the
  // handler.
  form.StatusBar1->OnDrawPanel = [&form](StatusBar* Bar, StatusPanel* Panel, const TRect& Rect) {
    form.StatusBar1DrawPanel(Bar, Panel, Rect);
  };
}

void createCalendarPanels(TCaseF& form) {
  form.PanelAttys = place<TPanel>(&form, &form, "PanelAttys", 480, 130, 280, 170);
  form.PanelAttys->SetVisible(false);
  // The alphabet strip runs across the panel's top, over the rows and the list.
  form.Label1 = place<TextLabel>(&form, form.PanelAttys, "Label1", 4, 2, 272, 16);
  form.Label1->Font()->SetSize(7);
  form.Label1->SetCaption(CalendarEntryScreen::AttorneyAlphabet);
  // Attorney slots are numbered 1 to 6, and index 0 of the arrays is never filled. Rows are 24
  // pixels apart: row 3 starts at 20 + 2 * 24 = 68, and its captions sit 3 lower so their text
  // lines up with the edit's. The last row ends at 140 + 22 = 162, inside the 170-high panel.
  for (int i = 1; i <= 6; ++i) {
    const AnsiString n = std::to_string(i);
    const int top = 20 + (i - 1) * 24;
    // The names come out as "LabelAtty3", "Atty3" and "LabelAtty3B" for row 3.
    form.LabelAtty[i] = place<TextLabel>(&form, form.PanelAttys, ("LabelAtty" + n).c_str(), 4, top + 3, 60, 18);
    form.LabelAtty[i]->SetCaption("Atty " + n);
    form.Atty[i] = place<TEdit>(&form, form.PanelAttys, ("Atty" + n).c_str(), 66, top, 48, 22);
    form.LabelAttyB[i] = place<TextLabel>(&form, form.PanelAttys, ("LabelAtty" + n + "B").c_str(), 118, top + 3, 36, 18);
    // Captioned in the bars' proportional font: the room it saves goes to the list's names.
    for (TextLabel* caption : {form.LabelAtty[i], form.LabelAttyB[i]}) caption->Font()->Assign(form.PanelCalendar->Font());
  }
  // The list spans 20 to 138, and the Undo button under it spans 142 to 166.
  form.ListBoxAttys = place<ListBox>(&form, form.PanelAttys, "ListBoxAttys", 158, 20, 116, 118);
  form.AttyUndoButton = button(&form, form.PanelAttys, "AttyUndoButton", "Undo", 158, 142, 116, 24);

  // As wide as the code pickers above it: the attorney panel starts where it ends.
  form.PanelPlace = place<TPanel>(&form, &form, "PanelPlace", 4, 230, 456, 70);
  form.PanelPlace->SetVisible(false);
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
      {form.EditPlace, form.LabelPlace, "Place", "Place name", "Where the item takes place"},
      {form.EditItemNote, form.LabelItemNote, "ItemNote", "Item note", "A note kept with the item"},
      {form.EditOpposingAtty, form.LabelOpposingAtty, "OpposingAtty", "Opposing atty", "The attorney for the other side"},
  };
  // The rows land at tops 4, 25 and 46. The last edit ends at 66, inside the 70-high panel.
  int top = 4;
  for (const PlaceRow& row : rows) {
    row.label = place<TextLabel>(&form, form.PanelPlace, (AnsiString("Label") + row.name).c_str(), 4, top + 3, 92, 16);
    row.label->SetCaption(row.caption);
    row.edit = place<TEdit>(&form, form.PanelPlace, (AnsiString("Edit") + row.name).c_str(), 100, top, 352, 20);
    // The hint goes on the caption as well as the edit, so pointing at either one explains the
    // row.
    for (TControl* control : std::initializer_list<TControl*>{row.label, row.edit}) {
      control->SetHint(row.hint);
      control->SetShowHint(true);
    }
    top += 21;
  }

  // The grid fills Panel1, which starts under the 24-high instruction strip.
  form.PanelCalSearch = place<TPanel>(&form, &form, "PanelCalSearch", 0, 160, 766, 290);
  form.PanelCalSearch->SetVisible(false);
  form.PanelCalSearchInstr = place<TPanel>(&form, form.PanelCalSearch, "PanelCalSearchInstr", 0, 0, 766, 24);
  form.Panel1 = place<TPanel>(&form, form.PanelCalSearch, "Panel1", 0, 24, 766, 230);
  form.CalGrid = place<OwnerDrawGrid>(&form, form.Panel1, "CalGrid", 2, 2, 760, 224);
  form.dcDBNavigator1 = place<TdcDBNavigator>(&form, form.PanelCalSearch, "dcDBNavigator1", 4, 256, 238, 28);
  form.StatusBar2 = place<StatusBar>(&form, form.PanelCalSearch, "StatusBar2", 0, 266, 766, 22);
  // One line, the number of items found: without panels of its own the text is the bar's.
  form.StatusBar2->SetSimplePanel(true);
}

// Each field is one character wide and named "Sysop1TB" plus the field's name. It is attached to
// Sysop1TB, so the table must exist before the first call.
TStringField* sysopField(TCaseF& form, const AnsiString& FieldName) {
  auto* field = new TStringField(&form);
  field->SetName("Sysop1TB" + FieldName);
  field->SetFieldName(FieldName);
  field->SetSize(1);
  field->SetDataSet(form.Sysop1TB);
  return field;
}

void createSysopTable(TCaseF& form) {
  form.Sysop1TB = new TdcTbTable(&form);
  form.Sysop1TB->SetName("Sysop1TB");
  form.Sysop1TBDateFmt = sysopField(*&form, "DateFmt");
  form.Sysop1TBCaseID = sysopField(*&form, "CaseID");
  form.Sysop1TBClSalesTax = sysopField(*&form, "ClSalesTax");
  form.Sysop1TBClFinChg = sysopField(*&form, "ClFinChg");
  form.Sysop1TBUniqueCaseSuffix = sysopField(*&form, "UniqueCaseSuffix");
  form.Sysop1TBAltIDCap = sysopField(*&form, "AltIDCap");
  form.Sysop1TBValStmt = sysopField(*&form, "ValStmt");
  form.Sysop1TBValCa1 = sysopField(*&form, "ValCa1");
  form.Sysop1TBValCaDpt = sysopField(*&form, "ValCaDpt");
  form.Sysop1TBValCa2 = sysopField(*&form, "ValCa2");
  form.Sysop1TBValCa3 = sysopField(*&form, "ValCa3");
  form.Sysop1TBValCal1 = sysopField(*&form, "ValCal1");
  form.Sysop1TBValCalp = sysopField(*&form, "ValCalp");
  form.Sysop1TBExitRemind = sysopField(*&form, "ExitRemind");
}

}  // namespace

TCaseF::TCaseF(TComponent* AOwner) : TForm(AOwner) {
  SetName("CaseF");
  // The docked panels act on typed codes only while no other form is active: they know the main
  // window by this.
  SetTag(100);
  // PixelsPerInch is taken from the screen before the font and bounds are scaled, because
  // atFormPixels reads it from the form.
  SetFormStyle(fsMDIForm);
  SetPosition(poScreenCenter);
  SetPixelsPerInch(Screen->PixelsPerInch());
  Font()->SetName("Courier New");
  Font()->SetHeight(-atFormPixels(this, kDesignFontHeight));
  SetBounds(0, 0, atFormPixels(this, kDesignWidth), atFormPixels(this, kDesignHeight));
  HorzScrollBar()->SetVisible(false);
  VertScrollBar()->SetVisible(false);

  // The button bars and the button panel are made before their fonts are set in the loop below.
  createButtonBars(*this);
  createButtonPanel(*this);
  // The window's own font is the fixed-pitch one its codes line up in; its buttons are captioned
  // in the proportional one, as every other form's buttons are.
  for (TPanel* buttonBar : {PanelSpeedBar, PanelCalendar, PanelButtons}) {
    buttonBar->Font()->SetName("MS Sans Serif");
    buttonBar->Font()->SetSize(8);
  }
  UnderlineAltLetters(this);
  // Comes after the bars' font loop, because the attorney captions copy PanelCalendar's font.
  createCalendarPanels(*this);
  createSysopTable(*this);
  // The menu items must exist before the lookups by name further down and before NarrativeCodes1's
  // handler is set.
  createMenus();
  // The layout is made before screenSwitch_ and description_, which are both handed *layout_.
  layout_ = std::make_unique<WindowLayout>(*this, *this);
  save_ = std::make_unique<MatterSave>(*this);
  bindExitCommands();
  calendarEntry().Bind();
  calendarSearch().Bind();
  calendarSearch().BindMonthView();
  caseManager_ = std::make_unique<CaseManagerLink>(*this, *this);
  caseManager_->BindCommands([this](TObject* Sender) { CaseManager1Click(Sender); },
                             [this](TObject* Sender) { Defaultcasemanagertemplate1Click(Sender); });
  bindMatterScreenCommands();
  matterDelete_ = std::make_unique<MatterDelete>(MatterDelete::Window{
      *this, Case1_, CaseScanList, CaseScanIndex, CaseScanOn, [this](bool Shown) { ShowRecordState(Shown); },
      [this] { FocusEntryControl(); }});
  bindDeleteCommands();
  bindCaseGridCommands();
  batch_ = std::make_unique<BatchCaseCommands>(*this);
  // The timer is created disabled, so it does not fire until something enables it.
  TimerStayAlive = new IntervalTimer(this);
  TimerStayAlive->SetName("TimerStayAlive");
  TimerStayAlive->SetEnabled(false);
  bindOptionCommands();
  navigation_ = std::make_unique<CaseNavigation>(CaseNavigation::Window{
      *this, *this, CaseScanList, CaseScanIndex, CaseScanOn,
      [this](const AnsiString& AtomText) { LoadPassedClientCase(AtomText); },
      [this](TObject* Sender) { CaseNavigatorFirstClick(Sender); }});
  bindCaseCommands();
  screenSwitch_ = std::make_unique<ScreenSwitch>(ScreenSwitch::Window{
      *this, *this, *layout_, calendarEntry(),
      [this] {
        // The callback builds the three on-demand panels when ScreenSwitch calls for them.
        CreateRA3Panel();
        CreateStMsgPanel();
        CreateCaType3Panel();
      },
      [this] { ShowNarrativeCodes(); }, [this](bool Shown) { fitHeaderToMatter(Shown); },
      [this](bool Shown) { ShowRecordState(Shown); }, [this](const AnsiString& Text) { setRecordStateText(Text); }});
  bindScreenModeCommands();
  description_ = std::make_unique<DescriptionEditing>(*this, *this, *layout_);
  NarrativeCodes1->OnClick = [this](TObject* Sender) { NarrativeCodes1Click(Sender); };
  SBNarrativeCodes->OnClick = [this](TObject* Sender) { SBNarrativeCodesClick(Sender); };
  SBExpandNarrative->OnClick = [this](TObject* Sender) { SBExpandNarrativeClick(Sender); };
  SBSpellCheck->OnClick = [this](TObject* Sender) { SBSpellCheckClick(Sender); };
  // The calendar's Edit menu.
  const std::pair<const char*, TNotifyEvent> editEntries[] = {
      {"SpellCheck1", [this](TObject* Sender) { SBSpellCheckClick(Sender); }},
      {"ListNarrativeCodes1", [this](TObject* Sender) { ListNarrativeCodes1Click(Sender); }},
      {"ExpandNarrativeCodes1", [this](TObject* Sender) { SBExpandNarrativeClick(Sender); }}};
  // dynamic_cast gives null for a name that finds no component, or one that is not a menu item,
  // and that entry is then skipped without error.
  for (const auto& [name, click] : editEntries)
    if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(name))) item->OnClick = click;
  VorlexSpell1 = new TVorlexSpell(this);
  VorlexSpell1->SetName("VorlexSpell1");
  VorlexSpell1->ReloadConfiguration();

  // Equal minimum and maximum constraints fix the window at its scaled design size, so the user
  // cannot resize it by dragging.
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
