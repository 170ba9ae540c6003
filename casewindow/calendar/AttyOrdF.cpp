/*
 * Lets the user choose which of six listed-attorney slots one role takes in a four-digit attorney
 * order. The caller sets Role, Order and DefaultFirst before showing the form. FormShow normalises
 * Order, shows every role's current slot and disables the slots that another role or the default
 * attorney holds. OK writes the chosen slot into the role's digit, saves the order as the
 * IncAttyOrder setting when it changed, and sets Confirmed; Cancel leaves Confirmed false as
 * FormShow set it.
 */
#include "casewindow/calendar/AttyOrdF.h"

#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/RadioButtonGroup.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// Indexed by slot digit minus one, so digit 3 reads "Third listed attorney".
constexpr const char* kPlaces[] = {"First listed attorney", "Second listed attorney", "Third listed attorney",
                                   "Fourth listed attorney", "Fifth listed attorney", "Sixth listed attorney"};
constexpr const char* kRoleLabels[] = {"Responsible Attorney 1:  ", "Responsible Attorney 2:  ",
                                       "Responsible Attorney 3:  ", "Client Coordinating Atty:  "};
// Indexed by Role minus one. SaveBitBtnClick cuts the six-character " List " prefix and the
// four-character " as " suffix off these texts, so both ends must keep their shape.
constexpr const char* kHeadings[] = {" List Responsible Attorney 1 as ", " List Responsible Attorney 2 as ",
                                     " List Responsible Attorney 3 as ", " List Client Coordinating Attorney as "};

}  // namespace

TAttyOrdF::TAttyOrdF(TComponent* AOwner) : TForm(AOwner) {
  SetName("AttyOrdF");
  SetCaption("Quillon Calendar Entry and Maintenance");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(420);
  SetClientHeight(330);
  LabelCurrent = PlaceControl<TextLabel>(this, this, 12, 10, 200, 16);
  LabelCurrent->SetCaption("Current Assignments:");
  for (int i = 0; i < 4; ++i) LabelRoles[i] = PlaceControl<TextLabel>(this, this, 24, 30 + i * 18, 380, 16);
  LabelDefault = PlaceControl<TextLabel>(this, this, 12, 106, 396, 16);
  LabelHeading = PlaceControl<TextLabel>(this, this, 12, 128, 396, 16);
  RadioGroup1 = PlaceControl<RadioButtonGroup>(this, this, 12, 148, 396, 130);
  RadioGroup1->SetName("RadioGroup1");
  RadioGroup1->SetColumns(3);
  // Added in the same order as kChoiceSlots, so item 1 stands for slot 4. Changing one without the
  // other makes a choice save the wrong slot.
  for (const char* item : {"First listed attorney", "Fourth listed attorney", "Second listed attorney",
                           "Fifth listed attorney", "Third listed attorney", "Sixth listed attorney"})
    RadioGroup1->Items()->Add(item);
  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 120, 292, 84, 27);
  SaveBitBtn->SetName("SaveBitBtn");
  SaveBitBtn->SetCaption("&OK");
  SaveBitBtn->SetDefault(true);
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 216, 292, 84, 27);
  ExitBitBtn->SetName("ExitBitBtn");
  ExitBitBtn->SetCaption("&Cancel");
  ExitBitBtn->SetCancel(true);
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  ExitBitBtn->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
}

void TAttyOrdF::FormShow(TObject* Sender) {
  Confirmed = false;
  // Pads a short or empty order with unassigned zeros and drops anything past four digits, so "21"
  // becomes "2100".
  Order = (Order + "0000").substr(0, 4);
  LabelHeading->SetCaption(kHeadings[Role - 1]);
  for (int i = 0; i < 4; ++i) {
    const int digit = Order[i] - '0';
    LabelRoles[i]->SetCaption(AnsiString(kRoleLabels[i]) +
                              (digit >= 1 && digit <= 6 ? kPlaces[digit - 1] : "(Unassigned)"));
  }
  const bool defaultFirst = !Trim(DefaultFirst).empty();
  LabelDefault->SetCaption(defaultFirst ? "Current attorney (" + Trim(DefaultFirst) + ") is listed first." : "");
  for (int choice = 0; choice < 6; ++choice) {
    const char slot = static_cast<char>('0' + kChoiceSlots[choice]);
    // Another role's slot is taken; the first slot also by the default attorney.
    bool taken = false;
    // The role's own digit is skipped, so the slot it already holds stays choosable.
    for (int i = 0; i < 4; ++i) taken = taken || (i != Role - 1 && Order[i] == slot);
    if (slot == '1' && defaultFirst) taken = true;
    RadioGroup1->Buttons(choice)->SetEnabled(!taken);
  }
}

void TAttyOrdF::SaveBitBtnClick(TObject* Sender) {
  const int choice = RadioGroup1->ItemIndex();
  if (choice < 0) {
    // With Role 1 the cut heading reads "Responsible Attorney 1"; the form stays open for another
    // try.
    ShowInformationBox("Please indicate the position in which you want " +
                       Trim(AnsiString(kHeadings[Role - 1]).substr(6, AnsiString(kHeadings[Role - 1]).size() - 10)) +
                       " to appear on Calendar items.");
    RadioGroup1->SetColor(clWhite);
    return;
  }
  const char slot = static_cast<char>('0' + kChoiceSlots[choice]);
  // Choosing the slot the role already holds writes no setting but still confirms.
  if (Order[Role - 1] != slot) {
    Order[Role - 1] = slot;
    WriteSetting("IncAttyOrder", Order);
  }
  Confirmed = true;
  SetModalResult(mrOk);
}

void TAttyOrdF::ExitBitBtnClick(TObject* Sender) { SetModalResult(mrCancel); }
