/*
 * Defines the globals declared in Globals.h, with their starting values: texts empty, flags off,
 * counts 0, the list pointers null and TemplateNumber -1. Start-up, the rights readers and the
 * forms fill them in later.
 */
#include "core/Globals.h"

#include "framework/base/StringList.h"
#include "platform/os/ExecutablePath.h"

AnsiString ExecutableFolder() { return qn::os::executableFolder(); }

AnsiString DataDir;
// This value is taken while the program's statics are set up. A static initializer in another file
// that reads ProgramDir may run before this one and find it empty.
AnsiString ProgramDir = ExecutableFolder();
AnsiString LookupDataDir;
AnsiString WorkstationId;

bool CalendarParameter = false;
AnsiString CurrentCodeValidation;
TWinControl* MouseActivateControl = nullptr;
TWinControl* LastLookupControl = nullptr;
bool MatterLoaded = false;
bool HeaderEditsShown = false;

NumberedTexts<99> FileRights;
NumberedTexts<26> FunctionRights;
NumberedTexts<36> ReportRights;
NumberedTexts<15> PermittedEmployeeCodes;
bool SecurityActive = false;
std::vector<AnsiString> InactiveEmployeeCodes;
std::vector<AnsiString> InactiveEmployeeNames;

// Stays null until the first BuildPrinterList makes the list. Anything that reads it before then
// must check for null.
StringList* PrinterNames = nullptr;

AnsiString AliasDescription;
AnsiString LookupProgramDir;
int FormSizeOption = 0;
bool HideClosedCases = false;
bool HideInactiveClients = false;
bool CalendarMode = false;
bool CalledFromInstance = false;
bool CaseDescLookupOn = false;
int PanelInitStep = 0;
SysopSettingsValues SysopSettings;
bool MonthFirstDates = false;
AnsiString SystemDateText;
AnsiString SystemDateDisplay;
TDateTime SystemDate;
AnsiString EntryMode;
AnsiString DefaultCalAttorney;
AnsiString AttyOrder;
bool ListCasesInNumericOrder = false;
AnsiString AttorneySlots[6];
int AttorneySlotCount = 0;
NumberedTexts<26> ActiveReportRights;
NumberedTexts<99> ActiveFileRights;
NumberedTexts<26> ActiveFunctionRights;
AnsiString CaseManagerDir;
// -1 means no template is linked. Every template number is 0 or more.
int TemplateNumber = -1;
bool NoTemplateLink = false;
std::vector<int> TemplateNumbers;
bool HideNotesCases = false;
StringList* SessionAuditList = nullptr;
bool AuditTrailOn = false;
int StayAliveMinutes = 0;
bool ClientNameMissing = false;
bool PendingCaseArgs = false;
bool FormShown = false;
bool CodeTablesOpenFailed = false;
