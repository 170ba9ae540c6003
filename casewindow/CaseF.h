#pragma once
// TCaseF: the program's one main window, the case (matter) entry screen and, started for the
// docket calendar, the calendar entry screen. It hosts the borderless panel forms of the header,
// description, billing box and code pickers, places them by ratios of its own height, and opens
// the code panels one per idle cycle after it is shown. Created first by the main block, so its
// create handler touches no panel; its show handler reads the settings, the user's rights and the
// command line, and lays out the window.
// Here: its handlers, by the files that hold them, and its features, each a class that reaches
// the window through what its own header lists. Its controls: CaseFControls.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/db/DbTypes.h"
#include "casewindow/CaseFControls.h"
#include "casewindow/CaseWindowFlags.h"
#include "casewindow/calendar/CalendarTexts.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/grid/CustomGrid.h"

class BatchCaseCommands;
class CalendarEntryScreen;
class CalendarExportCommand;
class CalendarSearchScreen;
class Canvas;
class CaseManagerLink;
class CaseNavigation;
class DescriptionEditing;
class MatterDelete;
class MatterSave;
class ScreenSwitch;
class StatusBar;
class StatusPanel;
class TDataSet;
class TdcTbTable;
class TField;
struct TMsg;
class WindowLayout;

class TCaseF : public TForm, public CaseFControls, public CaseWindowFlags {
  QN_CLASS(TCaseF, TForm)
 public:
  explicit TCaseF(TComponent* AOwner);
  ~TCaseF() override;

  // The ten registered messages, in the order they are registered.
  unsigned QN_Msg_JustCalledFromClient = 0;
  unsigned QN_Msg_JustCalledFromCase = 0;
  unsigned QN_Msg_JustCalledFromAccountStatus = 0;
  unsigned QN_Msg_AddToHistoryList = 0;
  unsigned QN_Msg_HistChangeCase = 0;
  unsigned QN_Message_Status = 0;
  unsigned QN_Message_AddNarrCode_Complete = 0;
  unsigned QN_Message_AddDept_Complete = 0;
  unsigned QN_Message_AddCaseType_Complete = 0;
  unsigned QN_Message_AddStmtMsg_Complete = 0;

  // ---- The features (each header says what it needs of the window and how it fails) ----
  WindowLayout& layout() { return *layout_; }
  CaseNavigation& navigation() { return *navigation_; }
  MatterSave& save() { return *save_; }
  BatchCaseCommands& batch() { return *batch_; }
  DescriptionEditing& description() { return *description_; }
  CaseManagerLink& caseManager() { return *caseManager_; }
  // The calendar's, made on first need.
  CalendarEntryScreen& calendarEntry();
  CalendarSearchScreen& calendarSearch();
  CalendarExportCommand& calendarExport();

  // ---- The window's events and the application's hooks (CaseFCreate.cpp, CaseFShow.cpp,
  // CaseFIdle.cpp, CaseFEntry.cpp, CaseFActions.cpp, CaseFAppMessage.cpp) ----
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void AppIdle(TObject* Sender, bool& Done);
  void AppActivate(TObject* Sender);
  void AppDeactivate(TObject* Sender);
  void ActiveControlChange(TObject* Sender);
  // The application's command hook: the header's ShowEdits and HideEdits.
  void ActionExecute(TComponent* Action, bool& Handled);
  // The application's message hook, installed by the create handler and removed by the
  // destructor: Alt+letter commands by mode, typed first letters that narrow the header's lists,
  // and left-button releases on a few controls. No exception leaves it; the message is then
  // passed on.
  void AppMessage(TMsg& Msg, bool& Handled);

  // ---- The record state in the status bar (CaseFRecordState.cpp) ----
  // A matter is shown with its panels.
  bool CaseShown = false;
  // What status panel 0 says of the case record: viewing, editing, adding, or waiting for input.
  AnsiString RecordStateText;
  // The data module's client and case tables; none before the show handler takes them.
  TdcTbTable* Client1_ = nullptr;
  TdcTbTable* Case1_ = nullptr;
  // Shows or hides the matter's panels and says so in the status bar.
  void ShowRecordState(bool Shown);
  // The case data source's state change: the status text and the buttons that go with it.
  void UpdateRecordStateLabel(TObject* Sender);
  // The case navigator with its first, prior, next and last buttons.
  void SetNavigatorEnabled(bool On);
  // StatusBar1's owner draw: each panel's text in maroon.
  void StatusBar1DrawPanel(StatusBar* Bar, StatusPanel* Panel, const TRect& Rect);
  // The text status panel Index shows: the record state, the workstation, the data's description
  // and the working date.
  AnsiString StatusPanelText(int Index) const;
  // The tables and fields above taken anew from the data module.
  void takeCaseReferences();
  // The case table's state; inactive before the references are taken and once the data module
  // is gone.
  TDataSetState caseState() const;
  // Status panel 0's text; the bar is repainted when it changes.
  void setRecordStateText(const AnsiString& Text);

  // ---- The coded case fields, the panels made on first need and what the panels show unbound to
  // the record (CaseFCodedFields.cpp, CaseFOnDemandPanels.cpp) ----
  // The packed codes of the case record as the boxes of the billing box, the sales-tax panel and
  // the electronic-billing dialog; the record's dates in the billing box's pickers.
  void ShowRetTransferCode();
  void ShowFinanceChargeCode();
  void ShowSalesTaxCode();
  void ShowCaseDates();
  // One of the dates the save writes ("Date Opened" or "Date Closed") in its picker.
  void ShowCaseDate(const char* Field);
  // The budget panel's reserve box from the matter's reserve line in the description file;
  // unchecked when the matter has none.
  void LoadRetainerReserve();
  // The case table's after-scroll event, installed by the show handler.
  void CaseAfterScroll(TDataSet* DataSet);
  // The case table's after-edit event, installed with it: the edit's read of the matter under its
  // lock shown (MatterSave::ShowMatterReadAgain); a failure is shown.
  void CaseAfterEdit(TDataSet* DataSet);
  // The third attorney, statement message and case type 3 panels, made when first needed, placed
  // at their layout rows, opened and shown; nothing when they exist.
  void CreateRA3Panel();
  void CreateStMsgPanel();
  void CreateCaType3Panel();
  // The decoders, the reserve box and the snapshot of the matter shown; a failure is shown.
  void RefreshNonDataAwareEdits();
  // What the panels show unbound to the record (the decoders, the dates and the reserve box), from
  // the case record as it stands; a failure raises.
  void ShowUnboundCaseValues();

  // ---- The entry mode, the lookups named by Tags, their validation as they are left, and the
  // Tab and Enter chains through the panels (CaseFEntry.cpp, CaseFLookupTags.cpp, CaseFChains.cpp) ----
  // Checks the entry mode's menu item and gives the mode's header lookups their tab stops.
  void ApplyEntryMode();
  // Moves the focus to the entry mode's first control of the header; a control that cannot take
  // it leaves the focus to the last lookup worked in, else to the matter's description.
  void FocusEntryControl();
  // The lookup combo a control's Tag names, with CurrentCodeValidation set for it; nullptr, the
  // letter unchanged, for a Tag that names none or a combo whose panel is missing.
  TWinControl* LookupComboForTag(int Tag);
  // The entry of a code or attorney combo checked against its table as its Tag says, with
  // CurrentCodeValidation set by the Tag; an entry with no table to check stands.
  bool ValidateTaggedEntry(TWinControl* Control);
  // Leaves a code combo for the next panel or edit once WM_USER+100 finds its entry valid.
  void MoveFromCombo(TWinControl* Combo, TWinControl* NextPanel);
  void MoveFromComboToEdit(TWinControl* Combo, TWinControl* NextEdit);
  // Tab or Enter on its way to Msg.Control, Backwards with Shift: the step the chain gives it.
  // Answers whether the key was used (false: the control's own tab order takes it).
  bool MoveAlongChain(TMsg& Msg, bool Backwards);
  // Space with Shift up in an empty control whose Tag names a combo: the focus goes there.
  bool SpaceIntoTagCombo(TMsg& Msg);

  // ---- Closing: unsaved changes, the audit trail printed and the description audit file
  // (CaseFClose.cpp) ----
  // True when the matter has no unsaved changes or the user lets them go (Question follows the
  // warning); a new matter's addresses, fee-split rows and description lines then go with it.
  bool ConfirmUnsavedChanges(const AnsiString& Question);
  // The session's audit entries merged with the description audit file (WithFile: it exists) on
  // the report StartReport began.
  void PrintAuditTrail(bool WithFile);
  // OnClose: the window closes only when unsaved changes may go; the audit trail is printed.
  void FormClose(TObject* Sender, TCloseAction& Action);
  // Exit (the button and the case and calendar menus' entries): the window's close, with its
  // question before unsaved changes go and the audit trail printed.
  void ExitBitBtnClick(TObject* Sender);
  // OnDestroy: the session's audit lines freed, the description audit file deleted unless a
  // failed printing kept it for the next run.
  void FormDestroy(TObject* Sender);

  // ---- Messages from the suite's other programs, and the programs this window starts: its own
  // executable in the other mode, the reporting program, the client entry and account-status
  // programs (CaseFMessages.cpp, CaseFLaunches.cpp, CaseFSiblingScreens.cpp) ----
  // The registered messages other programs send (the form's default handler): a client or a
  // client and matter handed over, a code added by the main program. The window's own broadcasts
  // carry the application window's id and are ignored.
  void WindowMessageReceived(const qn::os::WindowMessage& Message) override;
  // The client, respectively client and matter, of a client/case key put into the header; not in
  // a calendar start nor while DialogBusy is set; a matter being edited is given up only when the
  // user agrees.
  void LoadPassedClient(const AnsiString& AtomText);
  void LoadPassedClientCase(const AnsiString& AtomText);
  // Runs this program again in case mode, respectively calendar mode, and hands it the matter
  // shown; the window keeps handling its messages until the other instance ends.
  void RunCaseInstance();
  void RunCalendarInstance();
  // Starts the reporting program on the system date.
  void ZOLTBitBtnClick(TObject* Sender);
  // The suite's client entry program, started and handed the shown client; a click that closed the
  // description editor a moment ago does nothing.
  void ClientScreenBitBtnClick(TObject* Sender);
  // The account-status program, started and handed the shown matter.
  void AccountStatusBitBtnClick(TObject* Sender);
  void AccountStatus1Click(TObject* Sender);

  // ---- Option commands of the menus: the calendar's attorney entry, the spell engine's settings,
  // help and about, the window's size, the stay-alive file (CaseFCalendarOptions.cpp,
  // CaseFHelpAbout.cpp, CaseFResize.cpp, CaseFStayAlive.cpp) ----
  // Attorneys typed in by default, or picked only: the six attorney edits take the focus and
  // typing when checked; the choice is kept in "TypeAtty".
  void TypeAttys1Click(TObject* Sender);
  // With typing on, entering an attorney edit selects its text and the list's line of its code;
  // a click selects the text.
  void Atty1Enter(TObject* Sender);
  void Atty1Click(TObject* Sender);
  // The spell engine's options and dictionaries dialogs, owned by this window.
  void Spellingoptions1Click(TObject* Sender);
  void Dictionaryoptions1Click(TObject* Sender);
  // The calendar's Import button runs the calendar search button's command.
  void ImportBitBtnClick(TObject* Sender);
  // A calendar item's JoinPrefix changed, as each save of one does: counted in CalendarSaveCount.
  void Cal_JoinPrefixChange(TField* Sender);
  // The office's help file when c:\qnwhelp holds it, else the help page shipped with the program;
  // F1 opens it too.
  void HelpBitBtnClick(TObject* Sender);
  void useHelpFileForF1();
  // The program file's date, for the case screen with the program's name, for the calendar's menu
  // as the calendar program.
  void About1Click(TObject* Sender);
  void About2Click(TObject* Sender);
  // The window's size option: 10 % or 25 % larger, or the design size. A window started at the
  // design size grows at once; one started enlarged takes the new size at its next opening.
  void Increase151Click(TObject* Sender);
  void Increase301Click(TObject* Sender);
  void Resettodefault1Click(TObject* Sender);
  void x1Click(TObject* Sender);
  // Rewrites Timer2.btr in the data folder with this workstation's record, so that the data
  // folder's server sees the workstation working; nothing is ever reported.
  void TimerStayAliveTimer(TObject* Sender);
  // The case manager for the shown matter, told by a message when it runs, else started (this
  // window as the Sender: from the start-up); the template chooser (CaseManagerLink.cpp).
  void CaseManager1Click(TObject* Sender);
  void Defaultcasemanagertemplate1Click(TObject* Sender);

  // ---- The case screen's own commands (matter/: MatterSave, MatterDelete, CaseFClear,
  // CaseFMatterCommands, BatchCaseCommands; CaseFNotes, CaseFOptionToggles, CaseFViewMenu, CaseFCaseGrid) ----
  // The one save command, of the Save button, the Export button and the menu's Save1: in case
  // mode the matter shown is checked, stored with its retainer-reserve flag and, when asked, its
  // receptors' values, all in one transaction, and audited once that is committed.
  void SaveBitBtnClick(TObject* Sender);
  // Deletes the closed matter shown after the user's word: its copy kept in the save file for
  // undelete, its addresses and description lines moved to their save files, its fee-split rows
  // removed and the matter itself deleted, all in one transaction; audited once committed. In the
  // calendar it deletes the item being edited.
  void DeleteBitBtnClick(TObject* Sender);
  // Clears the case screen: a new matter is given up with the fee split it was given, a mark a
  // saved fee split left on the matter is taken off it, the header is emptied and the entry mode's
  // control focused. The calendar screen's clear is the calendar entry's own.
  void ClearBitBtnClick(TObject* Sender);
  // The notes window, brought to the front with the matter's notes even while Hide Notes is on.
  void BitBtnNotesClick(TObject* Sender);
  // The matter's notes into the notes window; false when it has none, or when Hide Notes keeps
  // the window away (a visible window showing another matter is then hidden).
  bool ShowCaseNotes();
  // Notes typed and not saved go only on the user's word: asked whether to save them (Cancel
  // offered when CanStay); false when the user stays with them.
  bool ConfirmUnsavedNotes(bool CanStay);
  // Shows the notes window, placed beside this one when it comes up, with the keyboard moved into
  // the notes or left where it is (a shown window is then only brought up).
  void showNotesWindow(bool Activate);
  void HideNotes1Click(TObject* Sender);
  // Each option is stored first; only a stored change is made, and switching it off lifts the
  // tables' filters at once (switching it on takes effect when the screen is entered again).
  void HideClosedCases1Click(TObject* Sender);
  void HideInactiveClients1Click(TObject* Sender);
  void Printaudittrail1Click(TObject* Sender);
  // The reallocation dialog for the matter shown, refused for a receptor.
  void Dummyreceptorreallocation1Click(TObject* Sender);
  // The undelete run, with the screen cleared around it and the other programs' matters held off.
  void UndeleteBitBtnClick(TObject* Sender);
  // A numeric series of new matters, each a copy of the one on screen (saved first) under the
  // next suffix; suffixes of deleted matters are skipped, a refused one may end the series.
  void AddmultipleCases1Click(TObject* Sender);
  // Closes every matter without activity since the chosen cut-off date, each by its own post.
  void CloseAll1Click(TObject* Sender);
  // Removes a matter for good from the save file of deleted matters.
  void PermDel1Click(TObject* Sender);
  // The View menu's entries for the panels' buttons of the same names.
  void CaseDescriptions1Click(TObject* Sender);
  void CaseAddresses1Click(TObject* Sender);
  void FeeSplit1Click(TObject* Sender);
  // Every matter in the case grid, for search and replace: afterwards the header looks up the
  // matter chosen there, or the first of the rows saved to scan, and the session's audit trail
  // hears of the replaces.
  void GridViewBitBtnClick(TObject* Sender);
  // The keys of the matters chosen in the case grid ("%-7s" client + suffix), the one shown, and
  // whether the navigator steps through them.
  std::vector<AnsiString> CaseScanList;
  int CaseScanIndex = 0;
  bool CaseScanOn = false;

  // ---- The case navigator, the case screen's kept choices and the mouse over the window
  // (CaseNavigation.cpp, CaseFCaseOptions.cpp, CaseFScreenHints.cpp) ----
  // The navigator's first, prior, next and last buttons, told apart by their Tags 0 to 3.
  void CaseNavigatorFirstClick(TObject* Sender);
  // The entry-mode items: the chosen one checked, its letter kept in "EntryMode" and applied.
  void CaseSuffixOnly1Click(TObject* Sender);
  // Toggles numeric suffix order, kept in "NumericOrder"; a matter on the screen keeps the old
  // order until it is cleared.
  void ListCaseinNumericOrder1Click(TObject* Sender);
  // Ends a scan through the case grid's choice.
  void Scan1Click(TObject* Sender);
  // Turns the header's all-cases switch over.
  void AllMatters1Click(TObject* Sender);
  // The calendar's first attorney becomes the default of every new item ("DefaultCalAtty"); an
  // empty one removes the default.
  void SetcurrentAttorney1asdefault1Click(TObject* Sender);
  void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
  // The hint of the status panel under the mouse.
  void StatusBar1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  // ---- The switch between the case screen and the calendar entry screen (ScreenSwitch.cpp,
  // CaseFModeCommands.cpp) ----
  // The calendar entry screen (Calendar) or the case screen in the same window: panels, pickers
  // with their bindings and type letters, captions, menu and buttons. The idle staging of the code
  // panels goes on where it stands.
  void SetScreenMode(bool Calendar);
  // The header's matter released, its case-list box filled, the calendar screen up, the attorney
  // list loaded and the attorney slots as the header's matter gives them.
  void EnterCalendarMode();
  // To the calendar: in this window, or as another instance where this one cannot switch.
  void CalendarBitBtnClick(TObject* Sender);
  // Back to the case screen; an instance started for the calendar starts a case instance.
  void CaseBitBtnClick(TObject* Sender);

  // ---- The description editing: the narrative codes, their chooser and bar, the spell check
  // (panels/DescriptionEditing.h) ----
  // The narrative chooser for the case description line (Tag 0).
  void NarrativeCodes1Click(TObject* Sender);
  // The calendar's narrative bar above the button panel, made the first time; its code list
  // dropped (the menu entry and the button alike); the expand of the item's description.
  void ShowNarrativeCodes();
  void ListNarrativeCodes1Click(TObject* Sender);
  void SBNarrativeCodesClick(TObject* Sender);
  void SBExpandNarrativeClick(TObject* Sender);
  // The spell engine's check of the calendar item's description.
  void SBSpellCheckClick(TObject* Sender);

  // ---- The docket calendar: the entry screen, the search screen with its month view, the
  // export (calendar/CalendarEntryScreen.h, calendar/CalendarSearchScreen.h, CalendarExportCommand.h) ----
  // Cal.qf, opened for a save, a search or a delete and closed after it.
  TdcTbTable* Cal_ = nullptr;
  void Atty1Exit(TObject* Sender);
  void ListBoxAttysClick(TObject* Sender);
  void ListBoxAttysKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void ListBoxAttysKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void ListBoxAttysEnter(TObject* Sender);
  void ListBoxAttysKeyPress(TObject* Sender, char& Key);
  void AttyUndoButtonClick(TObject* Sender);
  void SBCopyDescriptionClick(TObject* Sender);
  // The alphabet strip above the attorney list: the letter under the mouse is marked and the list
  // moves to it.
  void Label1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  // The include commands of the calendar's attorney options (IncRA1, IncRA2, IncRA3, IncCCA by
  // their Tags 1 to 4) and their Clear all.
  void IncRA1Click(TObject* Sender);
  void Clearall1Click(TObject* Sender);
  void CalSearchBitBtnClick(TObject* Sender);
  void Dosearch1Click(TObject* Sender);
  void CalGridDrawCell(TObject* Sender, Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState);
  void dcDBNavigator1FirstClick(TObject* Sender);
  void dcDBNavigator1PriorClick(TObject* Sender);
  void dcDBNavigator1NextClick(TObject* Sender);
  void dcDBNavigator1LastClick(TObject* Sender);
  void CalGridDblClick(TObject* Sender);
  void dcDBNavigatorDuplicateClick(TObject* Sender);
  void dcDBNavigator1DeleteClick(TObject* Sender);
  void CalGridKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void dcDBNavigator1ExitClick(TObject* Sender);
  void dcDBNavigator1NewSearchClick(TObject* Sender);
  // The old item cleanup: TCleanupF asks for the cut-off date.
  void CleanUpBitBtnClick(TObject* Sender);
  // "&Month View": the month asked in TMonthF, the attorney's items of its six weeks searched and
  // shown in TCalEmpF, month after month, until the user chooses items or leaves.
  void SpeedButtonMonthClick(TObject* Sender);
  // The "Text to show next to time" items: the chosen one checked, its Tag what the entries show.
  void ClCa1Click(TObject* Sender);

 protected:
  // WM_USER+100 (MainFormMouseActivateMessage): WMRepositionLookups.
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // While a dialog of the main window's runs, Alt and a letter press none of its buttons.
  bool TakesButtonAccelerators() const override { return !DialogBusy; }

 private:
  // The handlers bound to their buttons and menu entries, by the files that hold them.
  void createMenus();
  void bindExitCommands();
  void bindDeleteCommands();
  void bindSiblingScreenCommands();
  void bindViewMenu();
  void bindMatterScreenCommands();
  void bindCaseGridCommands();
  void bindCaseCommands();
  void bindScreenHints();
  void bindScreenModeCommands();
  void bindOptionCommands();

  // The record state's and ShowEdits' parts (CaseFRecordState.cpp, CaseFActions.cpp).
  void fitHeaderToMatter(bool Shown);
  void showEdits();
  // The warning's colours, one turn per idle cycle (CaseFIdle.cpp).
  void flashWarningColours();
  void rememberForValidation(TWinControl* Combo);
  void broadcastShownMatter();
  void refocusAfterLostChild();
  // The header looks up the case grid's choice as the suffix is left by a Tab, once this window
  // is active again.
  void lookUpGridChoice();

  std::unique_ptr<WindowLayout> layout_;
  std::unique_ptr<ScreenSwitch> screenSwitch_;
  std::unique_ptr<CaseNavigation> navigation_;
  std::unique_ptr<MatterSave> save_;
  std::unique_ptr<MatterDelete> matterDelete_;
  std::unique_ptr<BatchCaseCommands> batch_;
  std::unique_ptr<DescriptionEditing> description_;
  std::unique_ptr<CaseManagerLink> caseManager_;
  std::unique_ptr<CalendarEntryScreen> calendarEntry_;
  std::unique_ptr<CalendarSearchScreen> calendarSearch_;
  std::unique_ptr<CalendarExportCommand> calendarExport_;

  bool firstEntryFocus_ = true;
  // The control that had the focus when the program's windows lost activation.
  TWinControl* focusBeforeDeactivation_ = nullptr;
  bool flashRed_ = false;
  // The numeric-order suffix's Space and Tab are on their way: the Tab they bring passes.
  bool suffixReplayed_ = false;
  // The tick of the last reporting start, while one is remembered.
  std::optional<uint32_t> zoltStartedAt_;
  // The audit trail's printing failed: the description audit file and the session's notes stay
  // for the next run.
  bool auditTrailKept_ = false;
  bool gridChoicePending_ = false;
};

// The main window, once the main block has created it.
extern TCaseF* CaseF;
