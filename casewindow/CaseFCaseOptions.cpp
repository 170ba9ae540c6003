// The case screen's choices kept for the next start: how a matter is entered, whether suffixes are
// listed in numeric order, the end of a scan through the case grid's choice, and the calendar's
// default first attorney.
#include <utility>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/CaseNavigation.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/Constants.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/menus/MenuItem.h"

namespace {

// Setting names for the four include flags. They share their index with kRoleNames and with the
// characters of AttyOrder, so the position of the '1' in AttyOrder picks which flag to turn off.
constexpr const char* kIncludeSettings[] = {"CalIncRA1", "CalIncRA2", "CalIncRA3", "CalIncCCA"};
// Role names shown in the overwrite question, in the same order as the characters of AttyOrder.
constexpr const char* kRoleNames[] = {"Responsible Attorney 1", "Responsible Attorney 2", "Responsible Attorney 3",
                                      "Client Coordinating Attorney"};

// DefaultCalAttorney is updated even when the write fails, so the choice holds for the rest of
// this run either way. An empty Attorney removes the default.
void storeDefaultAttorney(const AnsiString& Attorney) {
  if (!WriteSetting("DefaultCalAtty", Attorney))
    ShowInformationBox("Unable to store Default Attorney value at this time.\r\r" + ContactSupportText);
  DefaultCalAttorney = Attorney;
}

// All four lookups lose their tab stop and all four menu items are unchecked before ApplyEntryMode
// runs, so the new mode starts from none of them. EntryMode changes in memory even if storing it
// fails.
void chooseEntryMode(TCaseF& form, const AnsiString& Letter) {
  if (TClientCaseLookF1* header = ClientCaseLookF1)
    for (TWinControl* lookup : {static_cast<TWinControl*>(header->ClientCode), static_cast<TWinControl*>(header->ClientName),
                                static_cast<TWinControl*>(header->CaseSuffix), static_cast<TWinControl*>(header->AlternateID)})
      lookup->SetTabStop(false);
  for (TMenuItem* item : {form.ClientCodeCaseSuffix1, form.ClientNameCaseSuffix1, form.CaseSuffixOnly1, form.AlternateIdentifier1})
    item->SetChecked(false);
  EntryMode = Letter;
  if (!WriteSetting("EntryMode", Letter))
    ShowInformationBox("Unable to store EntryMode value at this time.\r\r" + ContactSupportText);
  form.ApplyEntryMode();
}

}  // namespace

void TCaseF::bindCaseCommands() {
  bindScreenHints();
  // The four entry-mode items share one handler, which tells them apart by Sender.
  for (TMenuItem* item : {ClientCodeCaseSuffix1, ClientNameCaseSuffix1, CaseSuffixOnly1, AlternateIdentifier1})
    item->OnClick = [this](TObject* Sender) { CaseSuffixOnly1Click(Sender); };
  ListCaseinNumericOrder1->OnClick = [this](TObject* Sender) { ListCaseinNumericOrder1Click(Sender); };
  SetcurrentAttorney1asdefault1->OnClick = [this](TObject* Sender) { SetcurrentAttorney1asdefault1Click(Sender); };
  Scan1->OnClick = [this](TObject* Sender) { Scan1Click(Sender); };
  AllMatters1->OnClick = [this](TObject* Sender) { AllMatters1Click(Sender); };
}

void TCaseF::AllMatters1Click(TObject*) {
  if (!ClientCaseLookF1) return;
  ClientCaseLookF1->BrowseAllMatters = !ClientCaseLookF1->BrowseAllMatters;
  AllMatters1->SetChecked(ClientCaseLookF1->BrowseAllMatters);
}

void TCaseF::CaseSuffixOnly1Click(TObject* Sender) {
  const std::pair<TMenuItem*, const char*> modes[] = {
      {ClientCodeCaseSuffix1, "C"}, {ClientNameCaseSuffix1, "N"}, {CaseSuffixOnly1, "S"}, {AlternateIdentifier1, "A"}};
  // A Sender that is none of the four items changes nothing.
  for (const auto& [item, letter] : modes)
    if (item == Sender) chooseEntryMode(*this, letter);
}

void TCaseF::ListCaseinNumericOrder1Click(TObject*) {
  // The check is toggled first, and both the stored setting and ListCasesInNumericOrder follow the
  // new state. While a matter is shown, only the menu and the stored setting change; the running
  // value stays as it was.
  ListCaseinNumericOrder1->SetChecked(!ListCaseinNumericOrder1->Checked());
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseShown())
    ShowInformationBox("This change will take effect after the current\rrecord is edited or cleared.");
  else
    ListCasesInNumericOrder = ListCaseinNumericOrder1->Checked();
  if (!WriteSetting("NumericOrder", ListCaseinNumericOrder1->Checked() ? "Y" : "N"))
    ShowInformationBox("Unable to store NumericOrder value at this time.\r\r" + ContactSupportText);
}

void TCaseF::Scan1Click(TObject*) {
  // Ends the scan. The item is unchecked and disabled, and only a later case grid choice with rows
  // saved to scan turns it on again.
  Scan1->SetChecked(false);
  Scan1->Enabled = false;
  CaseScanOn = false;
  navigation().ShowPictures(false, 0);
}

void TCaseF::SetcurrentAttorney1asdefault1Click(TObject*) {
  if (calendarEntry().CalEditing) {
    ShowInformationBox("The default attorney cannot be set while editing a calendar item.");
    return;
  }
  // An empty first attorney means a request to remove the stored default, which needs a default to
  // exist and the user's confirmation.
  const AnsiString attorney = Trim(Atty[1]->Text());
  if (attorney.empty()) {
    if (Trim(DefaultCalAttorney).empty()) {
      ShowInformationBox("Please select an attorney first.");
      return;
    }
    if (MessageDlg("This will remove " + DefaultCalAttorney + " as the first listed attorney.\r\rIs this what you want to do?",
                   mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
      storeDefaultAttorney("");
    return;
  }
  // AttyOrder is padded with '0' and cut to exactly four characters, one per role. For example,
  // "1" becomes "1000" and "00100" becomes "0010", whose '1' at index 2 names Responsible Attorney
  // 3.
  AttyOrder = (AttyOrder + "0000").substr(0, 4);
  const size_t listedFirst = AttyOrder.find('1');
  if (listedFirst != AnsiString::npos) {
    if (MessageDlg(AnsiString(kRoleNames[listedFirst]) + " is already listed first.  Overwrite?", mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
      return;
    // On overwrite, that role loses its first place: its flag goes to '0', its include item is
    // unchecked and stored as "N", and the tag of Atty[1] is reset to 0.
    AttyOrder[listedFirst] = '0';
    TMenuItem* const includes[] = {IncRA1, IncRA2, IncRA3, IncCCA};
    includes[listedFirst]->SetChecked(false);
    WriteSetting(kIncludeSettings[listedFirst], "N");
    Atty[1]->SetTag(0);
  }
  storeDefaultAttorney(attorney);
}
