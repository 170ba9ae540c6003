// The Resize screen commands. The size option is read once, as the window is laid out: a window
// laid out at the design size grows at once, while one laid out enlarged would have to undo the
// start-up's own enlargement, so it keeps its size and takes the new option at its next opening.
#include <array>
#include <utility>

#include "casewindow/CaseF.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Constants.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "framework/base/IntegerText.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/menus/MenuItem.h"

namespace {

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

void rescaleWindow(TCaseF& form, int FromOption, int ToOption) {
  const auto [fromM, fromD] = kSizeRatios.at(FromOption < 0 || FromOption > 2 ? 0 : FromOption);
  const auto [toM, toD] = kSizeRatios.at(ToOption);
  // The panels stay where they are scaled to as the window grows around them.
  for (HostedPanel docked : DockedPanels())
    if (TForm* panel = FindHostedPanel(docked)) panel->SetAnchors(TAnchors{akLeft, akTop});
  form.Constraints()->SetMinWidth(0);
  form.Constraints()->SetMaxWidth(0);
  form.Constraints()->SetMinHeight(0);
  form.Constraints()->SetMaxHeight(0);
  form.SetAutoSize(true);
  form.scaleByRatio(toM * fromD, toD * fromM);
  if (TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook)) header->SetWidth(form.Width() - 14);
}

}  // namespace

void TCaseF::Increase151Click(TObject*) { changeSizeOption(1, Increase151); }

void TCaseF::Increase301Click(TObject*) { changeSizeOption(2, Increase301); }

void TCaseF::Resettodefault1Click(TObject*) {
  if (Resettodefault1->Checked()) {
    ShowInformationBox("Nothing to do!");
    return;
  }
  storeForReopening(0);
}

void TCaseF::x1Click(TObject*) {
  if (Increase151->Checked() || Increase301->Checked()) Resettodefault1->SetChecked(false);
}

void TCaseF::changeSizeOption(int Option, TMenuItem* Item) {
  if (Item->Checked()) {
    ShowInformationBox("Nothing to do!");
    return;
  }
  if (sizeOptionAtStart_ > 0) {
    storeForReopening(Option);
    return;
  }
  Resettodefault1->SetCaption("Reset to Default");
  Item->SetChecked(true);
  Resettodefault1->SetChecked(false);
  const int from = FormSizeOption;
  FormSizeOption = Option;
  storeSizeOption(Option);
  rescaleWindow(*this, from, Option);
}

