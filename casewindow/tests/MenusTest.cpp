// The three menus of the main window as it is created: every entry in its place with its caption,
// its enabled state, its radio group and its check, before the show handler sets anything.
#include <string>
#include <vector>

#include "casewindow/tests/DemoStartFixture.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuItem.h"

namespace casewindow_test {
namespace {

// One entry: its path of names (a title, which has none, by its caption), its caption and, when
// they differ from a plain entry's, its states.
std::string describe(const std::string& path, const TMenuItem& item) {
  // A line is the path, the caption in quotes and suffixes only for states that differ from a
  // plain entry; Delete1 gives MainMenu1/&Edit/Delete1 "&Delete this Case" off.
  std::string line = path + " \"" + item.Caption() + "\"";
  // The suffixes always come in this order (off, group, checked, hidden), which is why N1's line
  // ends "off checked hidden".
  if (!item.Enabled) line += " off";
  // RadioGroup 0 means no group and adds nothing; ClCa1, in group 1, gets " group 1".
  if (item.RadioGroup) line += " group " + std::to_string(item.RadioGroup);
  if (item.Checked()) line += " checked";
  if (!item.Visible) line += " hidden";
  return line;
}

// Walks depth first with children in index order, each entry's line before those of its children,
// so a submenu's entries follow right after its own line in the expected tables.
void walk(const TMenuItem& parent, const std::string& path, std::vector<std::string>& lines) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TMenuItem& item = *parent.Items(i);
    // An entry with an empty Name is named by its caption in the path, so the File title adds
    // "/&File" and its Save1 entry then gives "/&File/Save1".
    const std::string step = path + "/" + (item.Name().empty() ? std::string(item.Caption()) : std::string(item.Name()));
    lines.push_back(describe(step, item));
    // Recursing on an entry without children adds nothing, as its Count() is 0.
    walk(item, step, lines);
  }
}

// Lists one menu's entries as lines, starting from the menu's root item.
std::vector<std::string> entries(TMainMenu* menu) {
  std::vector<std::string> lines;
  // The root item itself is not listed, and every path starts with the menu's name, e.g.
  // MainMenu1.
  walk(*menu->Items(), menu->Name(), lines);
  return lines;
}

using MenusTest = DemoStartFixture;

// The expected tables hold every entry of the three menus, so adding, renaming or moving an entry
// in the window means editing the matching table here.
TEST_F(MenusTest, TheThreeMenusHoldTheEntriesCaptionsStatesAndGroupsOfTheirTables) {
  // The window is created but not shown, so the states are those of the created window before its
  // show handler runs.
  startWith({"250101"});
  create();
  // Listed in walk order; the last entry, N1, has a caption of 23 spaces and is disabled, checked
  // and hidden.
  const std::vector<std::string> caseMenu = {
      "MainMenu1/&File \"&File\"",
      "MainMenu1/&File/Save1 \"&Save changes to this record\" off",
      "MainMenu1/&File/GototheClientScreen1 \"Go to the &Client Screen\"",
      "MainMenu1/&File/GotoCalendarModule1 \"Go to Ca&lendar Module\"",
      "MainMenu1/&File/GotoAccountStatus1 \"Go to &Account Status\"",
      "MainMenu1/&File/Exit1 \"E&xit\"",
      "MainMenu1/&Edit \"&Edit\"",
      "MainMenu1/&Edit/Clearthescreen1 \"&Clear the screen\"",
      "MainMenu1/&Edit/Delete1 \"&Delete this Case\" off",
      "MainMenu1/&Edit/Undelete1 \"&Undelete a Case\"",
      "MainMenu1/&Edit/PermDel1 \"&Permanently delete a previously deleted case\" off",
      "MainMenu1/&Edit/Dummyreceptorreallocation1 \"Du&mmy-receptor reallocation\" off",
      "MainMenu1/&Edit/Entereditnotes1 \"&Enter/edit notes\" off",
      "MainMenu1/&Edit/CloseAll1 \"Close multiple matters...\"",
      "MainMenu1/&Options \"&Options\"",
      "MainMenu1/&Options/SelectCaseBy1 \"&Select Case By . . .\"",
      "MainMenu1/&Options/SelectCaseBy1/ClientCodeCaseSuffix1 \"Client Code/Case Suffix\" group 1",
      "MainMenu1/&Options/SelectCaseBy1/ClientNameCaseSuffix1 \"Client Name/CaseSuffix\" group 1",
      "MainMenu1/&Options/SelectCaseBy1/CaseSuffixOnly1 \"Case Suffix only\" group 1",
      "MainMenu1/&Options/SelectCaseBy1/AlternateIdentifier1 \"Alternate Identifier\" group 1",
      "MainMenu1/&Options/ListCaseinNumericOrder1 \"&List Cases in Numeric Order\"",
      "MainMenu1/&Options/Scan1 \"Scan &Grid Results\" off",
      "MainMenu1/&Options/AllMatters1 \"Step Through All &Matters\"",
      "MainMenu1/&Options/AddMultipleCases1 \"&Add Multiple Cases\" off",
      "MainMenu1/&Options/Defaultcasemanagertemplate1 \"&Default Case Manager template\"",
      "MainMenu1/&Options/x1 \"&Resize screen\" off",
      "MainMenu1/&Options/x1/Increase151 \"Increase 10%\" group 2",
      "MainMenu1/&Options/x1/Increase301 \"Increase 25%\" group 2",
      "MainMenu1/&Options/x1/Resettodefault1 \"Reset to default\" group 2",
      "MainMenu1/&Options/HideNotes1 \"&Hide Notes\" off",
      "MainMenu1/&Options/HideInactiveClients1 \"H&ide Inactive Clients\" off",
      "MainMenu1/&Options/HideClosedCases1 \"Hide Cl&osed Cases\" off",
      "MainMenu1/&Options/Printaudittrail1 \"&Print audit trail\"",
      "MainMenu1/&Options/GotoQuilloncom1 \"Go to Quillon&.com\"",
      "MainMenu1/&View \"&View\"",
      "MainMenu1/&View/CaseAddresses1 \"Case &Addresses\" off",
      "MainMenu1/&View/CaseDescriptions1 \"Case &Descriptions\" off",
      "MainMenu1/&View/FeeSplit1 \"&Fee split information\" off",
      "MainMenu1/&View/NarrativeCodes1 \"&Narrative Codes\" off",
      "MainMenu1/&View/CaseManager1 \"&Case Manager\" off",
      "MainMenu1/&Help \"&Help\"",
      "MainMenu1/&Help/Quillonhelp2 \"&Quillon help\"",
      "MainMenu1/&Help/About1 \"&About\"",
      "MainMenu1/N1 \"" + std::string(23, ' ') + "\" off checked hidden",
  };
  // The calendar menu has no radio groups or checks as created, and only three Options entries
  // start disabled; the children of the disabled attorney submenu are themselves enabled.
  const std::vector<std::string> calendarMenu = {
      "CalendarMenu/&File \"&File\"",
      "CalendarMenu/&File/Savethisrecord1 \"&Save this record\"",
      "CalendarMenu/&File/Gotocasescreen1 \"Go to c&ase screen\"",
      "CalendarMenu/&File/Gotoclientscreen1 \"Go to &client screen\"",
      "CalendarMenu/&File/Exit2 \"E&xit\"",
      "CalendarMenu/&Options \"&Options\"",
      "CalendarMenu/&Options/SetcurrentAttorney1asdefault1 \"&Set current Attorney 1 as default\" off",
      "CalendarMenu/&Options/TypeAttys1 \"&Type in attorney names by default\" off",
      "CalendarMenu/&Options/Additionalattorneyoptions1 \"&Additional attorney options\" off",
      "CalendarMenu/&Options/Additionalattorneyoptions1/IncRA1 \"Include responsible attorney &1\"",
      "CalendarMenu/&Options/Additionalattorneyoptions1/IncRA2 \"Include responsible attorney &2\"",
      "CalendarMenu/&Options/Additionalattorneyoptions1/IncRA3 \"Include responsible attorney &3\"",
      "CalendarMenu/&Options/Additionalattorneyoptions1/IncCCA \"Include &client coordinating attorney\"",
      "CalendarMenu/&Options/Additionalattorneyoptions1/Clearall1 \"Clear &all\"",
      "CalendarMenu/&Options/Spellcheckersettings1 \"Spell &checker settings\"",
      "CalendarMenu/&Options/Spellcheckersettings1/Spellingoptions1 \"&Spelling options\"",
      "CalendarMenu/&Options/Spellcheckersettings1/Dictionaryoptions1 \"&Dictionary options\"",
      "CalendarMenu/&Edit \"&Edit\"",
      "CalendarMenu/&Edit/SpellCheck1 \"S&pell Check\"",
      "CalendarMenu/&Edit/ListNarrativeCodes1 \"List &Narrative Codes\"",
      "CalendarMenu/&Edit/ExpandNarrativeCodes1 \"E&xpand Narrative Codes\"",
      "CalendarMenu/&Edit/SaveCalendarItem1 \"&Clear the screen\"",
      "CalendarMenu/GridView1 \"&Grid View\"",
      "CalendarMenu/&Help \"&Help\"",
      "CalendarMenu/&Help/Quillonhelp1 \"&Quillon help\"",
      "CalendarMenu/&Help/About2 \"&About\"",
  };
  // The search menu's only check is Description1, the chosen one of its four-entry group 1, and
  // Exit3 hangs directly off the bar.
  const std::vector<std::string> searchMenu = {
      "CalSearchMenu/&Options \"&Options\"",
      "CalSearchMenu/&Options/Edithighlightedcalendaritem1 \"&Edit highlighted calendar item\" off",
      "CalSearchMenu/&Options/Deletehighlightedcalendaritem1 \"&Delete highlighted calendar item\" off",
      "CalSearchMenu/&Options/Duplicatehighlightedcalendaritem1 \"D&uplicate highlighted calendar item\" off",
      "CalSearchMenu/&Options/GotoCasescreen2 \"Go to C&ase screen\"",
      "CalSearchMenu/&Options/Dosearch1 \"Do &search\"",
      "CalSearchMenu/&Options/Monthly1 \"&Monthly calendar display options\" off",
      "CalSearchMenu/&Options/Monthly1/Texttoshownexttotime1 \"&Text to show next to time\"",
      "CalSearchMenu/&Options/Monthly1/Texttoshownexttotime1/ClCa1 \"&Client-matter identifier\" group 1",
      "CalSearchMenu/&Options/Monthly1/Texttoshownexttotime1/Note1 \"&Note\" group 1",
      "CalSearchMenu/&Options/Monthly1/Texttoshownexttotime1/Place1 \"&Place\" group 1",
      "CalSearchMenu/&Options/Monthly1/Texttoshownexttotime1/Description1 \"&Description\" group 1 checked",
      "CalSearchMenu/Exit3 \"E&xit\"",
  };
  // Whole vectors are compared, so a missing, extra, renamed or moved entry fails and the failure
  // prints both lists.
  EXPECT_EQ(entries(caseF->MainMenu1), caseMenu);
  // The calendar and search menus belong to the same window as the main menu and are walked the
  // same way.
  EXPECT_EQ(entries(caseF->CalendarMenu), calendarMenu);
  EXPECT_EQ(entries(caseF->CalSearchMenu), searchMenu);
  // The include entries tell the attorney-order command their role by Tag.
  EXPECT_EQ(std::vector<int>({caseF->IncRA1->Tag(), caseF->IncRA2->Tag(), caseF->IncRA3->Tag(), caseF->IncCCA->Tag()}),
            std::vector<int>({1, 2, 3, 4}));
}

}  // namespace
}  // namespace casewindow_test
