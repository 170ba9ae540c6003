// The main window's show handler: it runs once every start-up form exists, reads the system
// options, the settings, the command line and the user's rights, and lays out the window. A step
// that asks for the program's end stops it at once: nothing after it is read, written or started
// under a refused user or a bad date, and the window closes when the loop runs.
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/AltKeyCaptions.h"
#include "casewindow/CaseFShowPanels.h"
#include "casewindow/CaseManagerLink.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/SpellEngineSetup.h"
#include "casewindow/WindowLayout.h"
#include "core/AddCodeMessages.h"
#include "core/Constants.h"
#include "core/DM.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "core/UserRights.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/Exception.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/db/StringField.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramArguments.h"
#include "platform/os/Process.h"

namespace {

const AnsiString kContactLine = "\r\r" + ContactSupportText;

// The setting as a whole number; text that is none counts as 0.
int wholeNumberSetting(const AnsiString& Name) { return StrToIntDef(Trim(ReadSetting(Name, false)), 0); }

// Copies the first record of the system options table into SysopSettings. If the table won't open,
// a message is shown and every SysopSettings field keeps its earlier value. If a read fails
// partway, the fields read before the failure keep their new values.
void readSystemOptions(CaseFControls& form) {
  form.Sysop1TB->SetTableName(DataDir + "\\Sysop.qc;RES:SYSOP1");
  try {
    form.Sysop1TB->Open();
  } catch (const Exception&) {
    ShowMessage("Unable to open Sysop.qc");
    form.Sysop1TB->Close();
    return;
  }
  try {
    // Only the first record is read; any later rows are ignored.
    form.Sysop1TB->First();
    SysopSettings.ValCa1 = form.Sysop1TBValCa1->AsString();
    SysopSettings.ValCa2 = form.Sysop1TBValCa2->AsString();
    SysopSettings.ValCa3 = form.Sysop1TBValCa3->AsString();
    SysopSettings.ValCaDpt = form.Sysop1TBValCaDpt->AsString();
    SysopSettings.ValStmt = form.Sysop1TBValStmt->AsString();
    SysopSettings.ValCal1 = form.Sysop1TBValCal1->AsString();
    SysopSettings.ValCalp = form.Sysop1TBValCalp->AsString();
    SysopSettings.UniqueCaseSuffix = form.Sysop1TBUniqueCaseSuffix->AsString();
    SysopSettings.DateFmt = form.Sysop1TBDateFmt->AsString();
    SysopSettings.AltIDCap = form.Sysop1TBAltIDCap->AsString();
    SysopSettings.CaseID = form.Sysop1TBCaseID->AsString();
    SysopSettings.ExitRemind = form.Sysop1TBExitRemind->AsString();
  } catch (const Exception&) {
    ShowMessage("Unable to read Sysop.qc");
  }
  // Runs whether the reads succeeded or not, so the table is never left open after a read error.
  form.Sysop1TB->Close();
}

// Fixed separators and AM/PM strings, used whatever the machine's own locale says.
void setNumberFormats() {
  LocaleSettings& locale = Locale();
  locale.DecimalSeparator = '.';
  locale.ThousandSeparator = ',';
  locale.TimeAMString = "AM";
  locale.TimePMString = "PM";
}

// False when the start-up must stop: the program's end is requested.
bool readStartupParameter() {
  // The first argument carries the system date and mode. Without it the program cannot run, so the
  // user is told and the end is requested.
  const AnsiString first = qn::os::programArgument(1);
  if (first.empty()) {
    DateToFileDate(true, SystemDateText, Date());
    ShowErrorBox("The Case Entry and Maintenance program must be run from the Quillon Main Menu.\r\r"
                 "If it is run independently, the system will not function properly.\r\r"
                 "Parameter received is " + first + "." + kContactLine);
    // Terminate only requests the end; returning false is what makes FormShow skip everything
    // after it.
    Application->Terminate();
    return false;
  }
  SystemDateText = first;
  // The argument's length picks the mode. Eight characters mark a call from another instance and
  // seven mark calendar mode; both keep only the first six characters (for example "ABCDEFGH"
  // becomes "ABCDEF"). Any other length is used as given.
  if (first.size() == 8) {
    CalledFromInstance = true;
    SystemDateText.erase(6, 2);
  } else if (first.size() == 7) {
    CalendarMode = true;
    SystemDateText.erase(6, 1);
  }
  // Both conversions set LastDateConversionFailed, so the flag is read after each one; otherwise
  // the second call would hide a failure in the first.
  FileDateToDisplay(SystemDateText, false, SystemDateDisplay);
  bool failed = LastDateConversionFailed;
  SystemDate = FileDateToDate(SystemDateText, false);
  failed = failed || LastDateConversionFailed;
  // A bad date ends the start-up with no message of its own.
  if (failed) Application->Terminate();
  return !failed;
}

// CaseManagerDir is set in every mode, but the folder is only created outside calendar mode. A
// failure to create it only warns, and start-up goes on.
void prepareCaseManagerFolder() {
  CaseManagerDir = DataDir + "\\cmdata";
  if (CalendarMode || qn::os::directoryExists(CaseManagerDir)) return;
  if (!qn::os::forceDirectories(CaseManagerDir))
    ShowErrorBox("Unable to locate or create a data folder needed for the email feature.  This feature will not be "
                 "available until this problem is addressed.  Otherwise, this program should function normally." +
                 kContactLine);
}

void readHideNotesOption(CaseFControls& form) {
  form.HideNotes1->Enabled = true;
  const AnsiString hideNotes = ReadSetting("HideNotesCases", false);
  // A missing setting is written as "N". The local value stays empty, so the box ends up
  // unchecked, the same as for "N".
  if (hideNotes.empty()) WriteSetting("HideNotesCases", "N");
  form.HideNotes1->SetChecked(hideNotes == "Y");
  HideNotesCases = form.HideNotes1->Checked();
  form.CloseAll1->Enabled = true;
}

void setCaptionAndTitle(TCaseF& form) {
  // Calendar mode always retitles the application. Case mode sets "Case" only when the title is
  // blank, keeping any title already set.
  if (CalendarMode) {
    form.SetCaption(CalendarModeCaption);
    Application->SetTitle("Calendar");
  } else {
    form.SetCaption(CaseModeCaption);
    if (Trim(Application->Title()).empty()) Application->SetTitle("Case");
  }
}

void readHostOptions(CaseFControls& form) {
  // The system option CaseID is the default. The host's EntryMode replaces it only when the host's
  // text occurs in "CNSA"; this is a substring test, so a run such as "NS" also passes.
  EntryMode = SysopSettings.CaseID;
  const AnsiString entryMode = ReadSetting("EntryMode", false);
  if (!entryMode.empty() && AnsiString("CNSA").find(entryMode) != AnsiString::npos) EntryMode = entryMode;
  ListCasesInNumericOrder = ReadSetting("NumericOrder", false) == "Y";
  form.ListCaseinNumericOrder1->SetChecked(ListCasesInNumericOrder);
  const AnsiString defaultAttorney = ReadSetting("DefaultCalAtty", false);
  if (!defaultAttorney.empty()) DefaultCalAttorney = defaultAttorney;
}

void readCalendarAttorneyOptions(TCaseF& form) {
  // "0000" stays as the order unless IncAttyOrder holds text.
  AttyOrder = "0000";
  const AnsiString order = ReadSetting("IncAttyOrder", false);
  const char* const includeNames[] = {"CalIncRA1", "CalIncRA2", "CalIncRA3", "CalIncCCA"};
  TMenuItem* const includes[] = {form.IncRA1, form.IncRA2, form.IncRA3, form.IncCCA};
  // includeNames and includes are parallel arrays: setting k sets the check on menu item k, and
  // only "Y" checks it.
  for (int k = 0; k < 4; ++k) includes[k]->SetChecked(ReadSetting(includeNames[k], false) == "Y");
  if (!order.empty()) AttyOrder = order;
  form.calendarEntry().LabelAttorneyRoles();
  // Checked the other way round, so that the command turns it to the setting and applies it.
  form.TypeAttys1->SetChecked(ReadSetting("TypeAtty", false) != "Y");
  form.TypeAttys1Click(&form);
}

// False when the start-up must stop: the program's end is requested.
bool loadUserRights() {
  // Each load that fails reports its own source code, requests the end and makes loadUserRights
  // return false.
  auto refuse = [](const char* source) {
    ShowSecurityDataError(source);
    Application->Terminate();
    return false;
  };
  if (!LoadReportRights()) return refuse("14");
  // The rights arrays are used from index 1, so index 0 is never copied. A load that fails after
  // earlier ones leaves the earlier copies in place.
  for (int i = 1; i <= 26; ++i) ActiveReportRights[i] = ReportRights[i];
  if (!LoadFileRights()) return refuse("12");
  for (int i = 1; i <= 99; ++i) ActiveFileRights[i] = FileRights[i];
  if (!LoadFunctionRights()) return refuse("13");
  for (int i = 1; i <= 26; ++i) ActiveFunctionRights[i] = FunctionRights[i];
  return true;
}

void setUpMenusAndTimer(CaseFControls& form) {
  form.CaseManager1->Enabled = true;
  form.Defaultcasemanagertemplate1->Enabled = true;
  form.HideClosedCases1->Enabled = true;
  form.HideClosedCases1->SetChecked(HideClosedCases);
  form.HideInactiveClients1->Enabled = true;
  form.HideInactiveClients1->SetChecked(HideInactiveClients);
  // Made once and kept if it already exists, so entries gathered before a second show survive.
  if (!SessionAuditList) SessionAuditList = new StringList();
  form.Printaudittrail1->Enabled = true;
  form.Printaudittrail1->SetChecked(ReadSetting("CaseAuditTrail", false) == "Y");
  AuditTrailOn = form.Printaudittrail1->Checked();
  form.PermDel1->Enabled = true;

  // Blank or non-numeric text gives 0, which turns the timer off. For example, 5 minutes becomes 5
  // * 60000 = 300000 ms. The multiplication is done in 32-bit unsigned arithmetic, which holds
  // values up to 71582 minutes.
  StayAliveMinutes = wholeNumberSetting("StayAliveInterval");
  if (StayAliveMinutes < 1) {
    form.TimerStayAlive->SetEnabled(false);
    form.TimerStayAlive->SetInterval(0);
  } else {
    form.TimerStayAlive->SetInterval(static_cast<std::uint32_t>(StayAliveMinutes) * 60000u);
    form.TimerStayAlive->SetEnabled(true);
  }
}

// The date order the system options ask for, day first in the pickers too.
void setDateOrder() {
  // MonthFirstDates is true only when DateFmt starts with M or m; an empty DateFmt means day
  // first. The locale's short format changes only when its first letter, D or M, disagrees with
  // that choice. A format that starts with any other letter is left alone, and the pickers switch
  // only on the day-first branch.
  LocaleSettings& locale = Locale();
  const AnsiString separator(1, locale.DateSeparator);
  MonthFirstDates = !SysopSettings.DateFmt.empty() && UpperCase(SysopSettings.DateFmt.substr(0, 1)) == "M";
  const char formatStart = locale.ShortDateFormat.empty() ? ' ' : UpperCase(locale.ShortDateFormat.substr(0, 1))[0];
  if (MonthFirstDates && formatStart == 'D') locale.ShortDateFormat = "MM" + separator + "dd" + separator + "yy";
  if (!MonthFirstDates && formatStart == 'M') {
    locale.ShortDateFormat = "dd" + separator + "MM" + separator + "yy";
    showPickerDatesDayFirst();
  }
}

}  // namespace

void TCaseF::FormShow(TObject* Sender) {
  // The description audit and the reallocation read WorkstationId itself: no copies to make.
  // The add-code messages are registered here, before any code entry can be validated.
  RegisterAddCodeMessages();
  // Must come before setDateOrder, which reads SysopSettings.DateFmt.
  readSystemOptions(*this);
  setNumberFormats();
  setDateOrder();
  // A failed start-up parameter leaves every later step undone; the requested end closes the
  // window.
  if (!readStartupParameter()) return;
  useHelpFileForF1();
  prepareCaseManagerFolder();
  // ReadAtStart returns at once in calendar mode or once the end has been requested.
  caseManager().ReadAtStart();
  readHideNotesOption(*this);
  if (CalendarMode) {
    enableCalendarPanelParts();
    ImportBitBtn->SetEnabled(true);
    ExportBitBtn->SetEnabled(true);
  }
  DialogBusy = false;
  BillingFormatEditing = false;
  setCaptionAndTitle(*this);
  readHostOptions(*this);
  readCalendarAttorneyOptions(*this);
  // Everything after this point that depends on rights, such as keepAlternateIDUnlisted reading
  // ActiveFileRights[1], runs only once the rights are loaded.
  if (!loadUserRights()) return;
  layout().FitWindowAndPanels();
  ShowRecordState(false);
  const qn::os::StartupPlacement placement = qn::os::startupPlacement();
  // A coordinate the placement lacks counts as 0.
  layout().PlaceEverything(placement.x.value_or(0), placement.y.value_or(0));
  UnderlineAltLetters(this);
  takeCaseReferences();
  // The case dataset's handlers are attached only when DM exists; without it, scrolling and
  // editing cases trigger nothing here.
  if (DM) {
    DM->Case1_->AfterScroll = [this](TDataSet* Cases) { CaseAfterScroll(Cases); };
    DM->Case1_->AfterEdit = [this](TDataSet* Cases) { CaseAfterEdit(Cases); };
  }
  // Keyed on CalendarParameter, not CalendarMode: the narrative bar is prepared whenever no
  // calendar parameter was given.
  if (!CalendarParameter) description().PrepareNarrativeBar();
  ApplyEntryMode();
  FocusEntryControl();
  // Reads arguments 2 to 4: client code, client name (or the "x_x_x" marker) and whether case
  // arguments follow.
  putArgumentsIntoHeader();
  navigation().BindCaseSource();
  if (DM) DM->SourceOf(DM->Case1_)->OnStateChange = [this](TComponent* Sender) { UpdateRecordStateLabel(Sender); };
  // The screen follows the mode letter; a seven-character date without it keeps the case screen.
  if (CalendarParameter) CalendarBitBtnClick(this);
  if (!CalendarMode) keepAlternateIDUnlisted();
  SetupSpellEngine();
  setUpMenusAndTimer(*this);
  // Must follow ReadAtStart and the menu set-up. It may start the case manager when the caption is
  // still the default and the link is missing, unread or lacks its folder or master file.
  caseManager().OfferAtStart();
  enableRetainerReserve();
  // Reached only when no start-up step stopped the program.
  FormShown = true;
  EBFDialogFirstShow = true;
  // Its first activation opens the client and case files.
  if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) header->BringToFront();
}
