// The three menus of the main window: the case screen's, the calendar entry screen's and the
// calendar search screen's. The commands behind the entries come with the screens they serve;
// here are the entries, with their captions and start-up states.
#include "casewindow/CaseF.h"
#include "framework/ui/menus/MainMenu.h"

namespace {

// Creates each menu entry with the form as its owner and hangs it under Parent. Top-level headers
// pass an empty name, so only named entries get SetName. Entries start enabled unless the caller
// passes false.
TMenuItem* entry(TCaseF* form, TMenuItem* parent, const char* name, const char* caption, bool enabled = true) {
  auto* item = new TMenuItem(form);
  if (*name) item->SetName(name);
  item->SetCaption(caption);
  item->Enabled = enabled;
  parent->Add(item);
  return item;
}

// A header directly on the menu bar. It has no name, so nothing reaches it except through the
// items it holds.
TMenuItem* top(TCaseF* form, TMainMenu* menu, const char* caption) { return entry(form, menu->Items(), "", caption); }

}  // namespace

// Builds all three menus in full, but only MainMenu1 is shown at the end. The entries kept in
// members are the ones other code enables, checks or reads. Every other entry can be reached only
// by its name.
void TCaseF::createMenus() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  TMenuItem* file = top(this, MainMenu1, "&File");
  // Save starts disabled, so nothing can be saved before a record is open.
  Save1 = entry(this, file, "Save1", "&Save changes to this record", false);
  entry(this, file, "GototheClientScreen1", "Go to the &Client Screen");
  entry(this, file, "GotoCalendarModule1", "Go to Ca&lendar Module");
  entry(this, file, "GotoAccountStatus1", "Go to &Account Status");
  entry(this, file, "Exit1", "E&xit");
  TMenuItem* edit = top(this, MainMenu1, "&Edit");
  entry(this, edit, "Clearthescreen1", "&Clear the screen");
  Delete1 = entry(this, edit, "Delete1", "&Delete this Case", false);
  entry(this, edit, "Undelete1", "&Undelete a Case");
  PermDel1 = entry(this, edit, "PermDel1", "&Permanently delete a previously deleted case", false);
  Dummyreceptorreallocation1 = entry(this, edit, "Dummyreceptorreallocation1", "Du&mmy-receptor reallocation", false);
  Entereditnotes1 = entry(this, edit, "Entereditnotes1", "&Enter/edit notes", false);
  CloseAll1 = entry(this, edit, "CloseAll1", "Close multiple matters...");
  TMenuItem* options = top(this, MainMenu1, "&Options");
  SelectCaseBy1 = entry(this, options, "SelectCaseBy1", "&Select Case By . . .");
  // These four are children of SelectCaseBy1, so that entry opens a submenu rather than running a
  // command.
  ClientCodeCaseSuffix1 = entry(this, SelectCaseBy1, "ClientCodeCaseSuffix1", "Client Code/Case Suffix");
  ClientNameCaseSuffix1 = entry(this, SelectCaseBy1, "ClientNameCaseSuffix1", "Client Name/CaseSuffix");
  CaseSuffixOnly1 = entry(this, SelectCaseBy1, "CaseSuffixOnly1", "Case Suffix only");
  AlternateIdentifier1 = entry(this, SelectCaseBy1, "AlternateIdentifier1", "Alternate Identifier");
  // RadioGroup 1 ties the four selection modes together so that checking one clears the others.
  // None of them is checked here, so the starting mode is set elsewhere.
  for (TMenuItem* mode : {ClientCodeCaseSuffix1, ClientNameCaseSuffix1, CaseSuffixOnly1, AlternateIdentifier1})
    mode->RadioGroup = 1;
  ListCaseinNumericOrder1 = entry(this, options, "ListCaseinNumericOrder1", "&List Cases in Numeric Order");
  Scan1 = entry(this, options, "Scan1", "Scan &Grid Results", false);
  AllMatters1 = entry(this, options, "AllMatters1", "Step Through All &Matters");
  AddMultipleCases1 = entry(this, options, "AddMultipleCases1", "&Add Multiple Cases", false);
  Defaultcasemanagertemplate1 = entry(this, options, "Defaultcasemanagertemplate1", "&Default Case Manager template");
  x1 = entry(this, options, "x1", "&Resize screen", false);
  Increase151 = entry(this, x1, "Increase151", "Increase 10%");
  Increase301 = entry(this, x1, "Increase301", "Increase 25%");
  Resettodefault1 = entry(this, x1, "Resettodefault1", "Reset to default");
  // The three resize choices get RadioGroup 2 so they do not clear the selection modes in group 1.
  // They sit under a submenu that starts disabled, so none can be picked until it is enabled.
  for (TMenuItem* size : {Increase151, Increase301, Resettodefault1}) size->RadioGroup = 2;
  HideNotes1 = entry(this, options, "HideNotes1", "&Hide Notes", false);
  HideInactiveClients1 = entry(this, options, "HideInactiveClients1", "H&ide Inactive Clients", false);
  HideClosedCases1 = entry(this, options, "HideClosedCases1", "Hide Cl&osed Cases", false);
  Printaudittrail1 = entry(this, options, "Printaudittrail1", "&Print audit trail");
  entry(this, options, "GotoQuilloncom1", "Go to Quillon&.com");
  TMenuItem* view = top(this, MainMenu1, "&View");
  CaseAddresses1 = entry(this, view, "CaseAddresses1", "Case &Addresses", false);
  CaseDescriptions1 = entry(this, view, "CaseDescriptions1", "Case &Descriptions", false);
  FeeSplit1 = entry(this, view, "FeeSplit1", "&Fee split information", false);
  NarrativeCodes1 = entry(this, view, "NarrativeCodes1", "&Narrative Codes", false);
  CaseManager1 = entry(this, view, "CaseManager1", "&Case Manager", false);
  TMenuItem* help = top(this, MainMenu1, "&Help");
  entry(this, help, "Quillonhelp2", "&Quillon help");
  entry(this, help, "About1", "&About");
  // A last entry on the menu bar with a caption of spaces only. It is hidden, disabled and checked
  // from the start, so it never shows and cannot be clicked.
  TMenuItem* n1 = entry(this, MainMenu1->Items(), "N1", "                       ", false);
  n1->Visible = false;
  n1->SetChecked(true);

  // The calendar entry screen's menu is built now but not shown here. Its entries exist whether or
  // not this start ever reaches the calendar.
  CalendarMenu = new TMainMenu(this);
  CalendarMenu->SetName("CalendarMenu");
  TMenuItem* calendarFile = top(this, CalendarMenu, "&File");
  entry(this, calendarFile, "Savethisrecord1", "&Save this record");
  entry(this, calendarFile, "Gotocasescreen1", "Go to c&ase screen");
  entry(this, calendarFile, "Gotoclientscreen1", "Go to &client screen");
  entry(this, calendarFile, "Exit2", "E&xit");
  TMenuItem* calendarOptions = top(this, CalendarMenu, "&Options");
  SetcurrentAttorney1asdefault1 =
      entry(this, calendarOptions, "SetcurrentAttorney1asdefault1", "&Set current Attorney 1 as default", false);
  TypeAttys1 = entry(this, calendarOptions, "TypeAttys1", "&Type in attorney names by default", false);
  Additionalattorneyoptions1 =
      entry(this, calendarOptions, "Additionalattorneyoptions1", "&Additional attorney options", false);
  IncRA1 = entry(this, Additionalattorneyoptions1, "IncRA1", "Include responsible attorney &1");
  IncRA2 = entry(this, Additionalattorneyoptions1, "IncRA2", "Include responsible attorney &2");
  IncRA3 = entry(this, Additionalattorneyoptions1, "IncRA3", "Include responsible attorney &3");
  IncCCA = entry(this, Additionalattorneyoptions1, "IncCCA", "Include &client coordinating attorney");
  // The pre-increment numbers the four include entries 1 to 4 in list order: IncRA1 gets 1 and
  // IncCCA gets 4. Clear all, added after the loop, keeps whatever tag a new item has.
  int tag = 0;
  for (TMenuItem* include : {IncRA1, IncRA2, IncRA3, IncCCA}) include->SetTag(++tag);
  entry(this, Additionalattorneyoptions1, "Clearall1", "Clear &all");
  TMenuItem* spelling = entry(this, calendarOptions, "Spellcheckersettings1", "Spell &checker settings");
  entry(this, spelling, "Spellingoptions1", "&Spelling options");
  entry(this, spelling, "Dictionaryoptions1", "&Dictionary options");
  TMenuItem* calendarEdit = top(this, CalendarMenu, "&Edit");
  entry(this, calendarEdit, "SpellCheck1", "S&pell Check");
  entry(this, calendarEdit, "ListNarrativeCodes1", "List &Narrative Codes");
  entry(this, calendarEdit, "ExpandNarrativeCodes1", "E&xpand Narrative Codes");
  entry(this, calendarEdit, "SaveCalendarItem1", "&Clear the screen");
  // Grid View sits on the menu bar as a command of its own, with no submenu. It is named, unlike
  // the headers made by top().
  entry(this, CalendarMenu->Items(), "GridView1", "&Grid View");
  TMenuItem* calendarHelp = top(this, CalendarMenu, "&Help");
  entry(this, calendarHelp, "Quillonhelp1", "&Quillon help");
  entry(this, calendarHelp, "About2", "&About");

  // The calendar search screen's menu has no File or Help header. Its only Exit is an entry on the
  // bar itself.
  CalSearchMenu = new TMainMenu(this);
  CalSearchMenu->SetName("CalSearchMenu");
  TMenuItem* searchOptions = top(this, CalSearchMenu, "&Options");
  entry(this, searchOptions, "Edithighlightedcalendaritem1", "&Edit highlighted calendar item", false);
  entry(this, searchOptions, "Deletehighlightedcalendaritem1", "&Delete highlighted calendar item", false);
  entry(this, searchOptions, "Duplicatehighlightedcalendaritem1", "D&uplicate highlighted calendar item", false);
  entry(this, searchOptions, "GotoCasescreen2", "Go to C&ase screen");
  entry(this, searchOptions, "Dosearch1", "Do &search");
  Monthly1 = entry(this, searchOptions, "Monthly1", "&Monthly calendar display options", false);
  TMenuItem* nextToTime = entry(this, Monthly1, "Texttoshownexttotime1", "&Text to show next to time");
  // Each pair gives a name and caption for one choice of text to show next to the time. All four
  // share RadioGroup 1 under the same parent, so they exclude each other.
  for (auto [name, caption] : {std::pair{"ClCa1", "&Client-matter identifier"}, std::pair{"Note1", "&Note"},
                               std::pair{"Place1", "&Place"}, std::pair{"Description1", "&Description"}}) {
    TMenuItem* shown = entry(this, nextToTime, name, caption);
    shown->RadioGroup = 1;
    // Only the entry named Description1 comes out checked. With the four choices above,
    // Description is therefore the starting choice and the other three start unchecked.
    shown->SetChecked(shown->Name() == "Description1");
  }
  entry(this, CalSearchMenu->Items(), "Exit3", "E&xit");

  // The case screen's menu is the one shown at start. CalendarMenu and CalSearchMenu stay built
  // but unshown until other code puts them up.
  qn::ui::showMainMenu(this, MainMenu1);
}
