// The size option: the window's enlargement by 10 % or 25 % over its design size. It is read once,
// as the window is laid out: a window laid out at the design size grows at once when the user
// chooses another, while one laid out enlarged would have to undo the start-up's own enlargement,
// so it keeps its size and takes the new option at its next opening.
#include <array>
#include <utility>

#include "casewindow/WindowLayout.h"

#include "casewindow/CaseFControls.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Constants.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Rounding.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/menus/MenuItem.h"

namespace {

void clearConstraints(TSizeConstraints* constraints) {
  constraints->SetMinWidth(0);
  constraints->SetMaxWidth(0);
  constraints->SetMinHeight(0);
  constraints->SetMaxHeight(0);
}

// The enlargement of each size option as a ratio to the design size, as the layout applies it.
constexpr std::array<std::pair<int, int>, 3> kSizeRatios{{{1, 1}, {23, 20}, {5, 4}}};

void storeSizeOption(int Option) {
  if (!WriteSetting("CaFormSize", IntToStr(Option)))
    ShowInformationBox("Unable to store CaFormSize value at this time.\r\r" + ContactSupportText);
}

// The option takes effect when the window opens next, if the user agrees.
void storeForReopening(int Option) {
  if (MessageDlg("Please close and re-open the case screen in order for this change to take effect.", mtInformation,
                 {mbOK, mbCancel}, 0) == mrOk)
    storeSizeOption(Option);
}

void rescaleWindow(TForm& form, int FromOption, int ToOption) {
  const auto [fromM, fromD] = kSizeRatios.at(FromOption < 0 || FromOption > 2 ? 0 : FromOption);
  const auto [toM, toD] = kSizeRatios.at(ToOption);
  // The panels stay where they are scaled to as the window grows around them.
  for (HostedPanel docked : DockedPanels())
    if (TForm* panel = FindHostedPanel(docked)) panel->SetAnchors(TAnchors{akLeft, akTop});
  clearConstraints(form.Constraints());
  form.SetAutoSize(true);
  form.scaleByRatio(toM * fromD, toD * fromM);
  if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) header->SetWidth(form.Width() - 14);
}

}  // namespace

void WindowLayout::applySizeOption() {
  if (CalendarMode) FormSizeOption = 0;
  sizeOptionAtStart_ = FormSizeOption;
  TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook);
  auto enlarge = [&](int M, int D) {
    clearConstraints(window_.Constraints());
    window_.SetAutoSize(true);
    window_.scaleByRatio(M, D);
  };
  auto refitAndCentre = [&] {
    if (header) header->SetWidth(window_.Width() - 14);
    c_.StatusBar1->Font()->SetSize(c_.StatusBar1->Font()->Size() + 2);
    window_.SetBounds(Screen->primaryMonitorWidth() / 2 - window_.Width() / 2,
                      Screen->height() / 2 - window_.Height() / 2, window_.Width(), window_.Height());
  };

  if (FormSizeOption < 1) {
    c_.Resettodefault1->SetCaption("Default");
    c_.Resettodefault1->SetChecked(true);
    c_.Increase151->Enabled = Screen->width() >= window_.Width() + window_.Width() / 10;
    c_.Increase301->Enabled = Screen->width() >= window_.Width() + window_.Width() / 4;
    if (header) header->BringToFront();
  } else if (FormSizeOption == 1) {
    enlarge(23, 20);
    window_.SetWidth(static_cast<int>(Trunc(window_.Width() * 0.95)));
    refitAndCentre();
    c_.Increase151->SetChecked(true);
  } else {
    enlarge(5, 4);
    refitAndCentre();
    if (header) header->BringToFront();
    c_.Increase301->SetChecked(true);
  }
}

void WindowLayout::ChangeSizeOption(int Option, TMenuItem* Item) {
  if (Item->Checked()) {
    ShowInformationBox("Nothing to do!");
    return;
  }
  if (sizeOptionAtStart_ > 0) {
    storeForReopening(Option);
    return;
  }
  c_.Resettodefault1->SetCaption("Reset to Default");
  Item->SetChecked(true);
  c_.Resettodefault1->SetChecked(false);
  const int from = FormSizeOption;
  FormSizeOption = Option;
  storeSizeOption(Option);
  rescaleWindow(window_, from, Option);
}

void WindowLayout::ResetSizeOption() {
  if (c_.Resettodefault1->Checked()) {
    ShowInformationBox("Nothing to do!");
    return;
  }
  storeForReopening(0);
}
