// What the panels show of a matter that is not bound to its record: the packed codes as check
// boxes, the dates in the billing box's pickers and the retainer-reserve flag kept in the
// description file. Shown each time the case table moves to a matter (or a matter is shown), after
// which the snapshot the audit trail and the save compare against is retaken and the matter's
// notes, when it has any, come up beside the window. An edit's read of the matter under its lock
// that finds it changed shows it again the same way (MatterSave::ShowMatterReadAgain).
//
// The program sets these boxes and pickers; their handlers, which put the matter into edit when
// the user changes them, are held back meanwhile, so showing a matter never starts an edit (also
// when one of these controls has the focus).
#include <array>
#include <utility>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/CaseCodes.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/matter/MatterSave.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/FCSalesTaxF.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/HeldEditTable.h"
#include "core/LookupComboHelpers.h"
#include "core/MessageBoxes.h"
#include "core/RecordFiles.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "dialogs/NotesF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// The case-description file, standard file 5: 70-byte records of a 4-byte autoincrement, client
// code 7, case suffix 7, line number 2 and the text; the retainer reserve is line "99", its flag
// the text's first character.
constexpr int kDescriptionRecord = 70;
constexpr std::size_t kReserveFlagAt = 20;

// Holds a control's handler back while it lives.
template <class Handler>
class HeldBack {
 public:
  explicit HeldBack(Handler& handler) : handler_(handler), kept_(std::move(handler)) { handler_ = nullptr; }
  ~HeldBack() { handler_ = std::move(kept_); }
  HeldBack(const HeldBack&) = delete;
  HeldBack& operator=(const HeldBack&) = delete;

 private:
  Handler& handler_;
  Handler kept_;
};

void setBox(CheckBox* box, bool checked) {
  if (!box) return;
  HeldBack<TNotifyEvent> quiet(box->OnClick);
  box->SetChecked(checked);
}

template <std::size_t N>
void setBoxes(const std::array<CheckBox*, N>& boxes, const std::array<bool, N>& checked) {
  for (std::size_t i = 0; i < N; ++i) setBox(boxes[i], checked[i]);
}

// A record date into a picker; no date when the field is blank or holds no date the record files
// know (a fallback date shown there would be saved back as if typed).
void showDate(TdcDBDateTimePicker* picker, const AnsiString& stored, bool orToday) {
  HeldBack<TNotifyEvent> quiet(picker->OnChange);
  if (FileDateReadable(stored)) {
    picker->SetDate(FileDateToDate(stored, true));
    return;
  }
  if (orToday)
    picker->SetDate(SystemDate);
  else
    picker->SetText("");
}

AnsiString caseField(const char* name) { return DM->Case1_->FieldByName(name)->AsString(); }

bool caseOpen() { return DM && DM->Case1_ && DM->Case1_->Active(); }

void tellUnboundValuesNotShown(const std::exception& e) {
  MessageDlg("Quillon was unable to update the non data aware edits.\r\r" + PlainFailureReason(e),
             mtError, {mbOK}, 0);
}

// Turns the field-description option off while it lives and puts it back however it ends; the
// file it opened is closed first.
class ReserveLookup {
 public:
  ReserveLookup() : schema_(UseFieldSchema) { UseFieldSchema = false; }
  ~ReserveLookup() {
    try {
      CloseRecordFile(StandardFileNo::Description);
    } catch (...) {
      // Left to the next open, which closes the slot first.
    }
    UseFieldSchema = schema_;
  }
  ReserveLookup(const ReserveLookup&) = delete;
  ReserveLookup& operator=(const ReserveLookup&) = delete;

 private:
  bool schema_;
};

}  // namespace

void TCaseF::ShowRetTransferCode() {
  auto* box = FindHostedPanelAs<TBillingBoxF>(HostedPanel::BillingBox);
  if (!caseOpen() || !box) return;
  setBoxes<5>({box->RTFeesCB, box->RTDirectCostsCB, box->RTIndirectCostsCB, box->RTFinanceChargesCB, box->RTSalesTaxCB},
              DecodePackedBits<5>(RetTransferCodeBits(Trim(caseField("Ret Transfer Code"))),
                                  {rtFees, rtDirectCosts, rtIndirectCosts, rtFinanceCharges, rtSalesTax}, true));
}

void TCaseF::ShowFinanceChargeCode() {
  if (!caseOpen()) return;
  auto* codes = FindHostedPanelAs<TEBF2F>(HostedPanel::BillingCodes);
  auto* tax = FindHostedPanelAs<TFCSalesTaxF>(HostedPanel::SalesTax);
  const std::array<CheckBox*, 3> billingCodes = {codes ? codes->CheckBoxTask : nullptr,
                                                 codes ? codes->CheckBoxActivity : nullptr,
                                                 codes ? codes->CheckBoxExpense : nullptr};
  CheckBox* financeCharge = tax ? tax->CBFinanceCharge : nullptr;
  const AnsiString code = Trim(caseField("Finance Charge"));
  // Older records hold the finance charge alone.
  if (code == "Y" || code == "N") {
    setBoxes<3>(billingCodes, {});
    setBox(financeCharge, code == "Y");
    return;
  }
  setBoxes<4>({financeCharge, billingCodes[0], billingCodes[1], billingCodes[2]},
              DecodePackedBits<4>(FinanceChargeCodeBits(code), {fcFinanceCharge, fcTask, fcActivity, fcExpense}));
}

void TCaseF::ShowSalesTaxCode() {
  auto* tax = FindHostedPanelAs<TFCSalesTaxF>(HostedPanel::SalesTax);
  if (!caseOpen() || !tax) return;
  setBoxes<3>({tax->CBFees, tax->CBDirectCosts, tax->CBIndirectCosts},
              DecodePackedBits<3>(SalesTaxCodeBits(caseField("Sales Tax")), {stFees, stDirectCosts, stIndirectCosts}));
}

void TCaseF::ShowCaseDates() {
  auto* billing = FindHostedPanelAs<TBillingBoxF>(HostedPanel::BillingBox);
  if (!caseOpen() || !billing) return;
  TBillingBoxF& box = *billing;
  const AnsiString lastUpdate = caseField("Date Last Update");
  if (Trim(lastUpdate).empty()) {
    box.DateLastPosted->SetVisible(false);
    box.LabelLastPosted->SetCaption("This case has not been posted");
  } else {
    box.LabelLastPosted->SetCaption("This case was last posted on");
    showDate(box.DateLastPosted, lastUpdate, false);
    box.DateLastPosted->SetVisible(true);
  }
  ShowCaseDate("Date Opened");
  ShowCaseDate("Date Closed");
}

void TCaseF::ShowCaseDate(const char* Field) {
  auto* box = FindHostedPanelAs<TBillingBoxF>(HostedPanel::BillingBox);
  if (!caseOpen() || !box) return;
  const bool opened = AnsiString(Field) == "Date Opened";
  showDate(opened ? box->DateOpened : box->DateClosed, caseField(Field), opened && DM->Case1_->State() == dsInsert);
}

void TCaseF::LoadRetainerReserve() {
  ReserveLineShown = false;
  auto* misc = FindHostedPanelAs<TCaseMiscF>(HostedPanel::CaseMisc);
  if (!caseOpen() || !misc) return;
  // The reserve lines are the data folder's, whatever folder the layer served last.
  RecordFileDir = DataDir;
  // The matter the case table stands on, whatever the header's lists show meanwhile.
  const AnsiString key =
      Format("%-7s%7s99", {Trim(caseField("Client Code")), Trim(caseField("Case Suffix"))});
  // Cleared first: a read that fails leaves no tick of the matter shown before, and the snapshot
  // then taken makes the save keep the stored line unless the user sets the box.
  setBox(misc->CheckBoxRetainerReserve, false);
  bool reserve = false;
  try {
    ReserveLookup lookup;
    if (IsRecordFileOpen(StandardFileNo::Description)) CloseRecordFile(StandardFileNo::Description);
    OpenStandardFile(StandardFileNo::Description);
    if (IsRecordFileOpen(StandardFileNo::Description)) {
      AnsiString record(kDescriptionRecord, ' ');
      bool eof = false;
      ReserveLineShown = FindRecord(StandardFileNo::Description, key, record, eof, 0);
      reserve = ReserveLineShown && record.size() > kReserveFlagAt && record[kReserveFlagAt] == 'Y';
    }
  } catch (const ERecordFileUnread&) {
    ShowWarningBox(UnreadableFileMessage("case description"));
    return;
  }
  setBox(misc->CheckBoxRetainerReserve, reserve);
}

void TCaseF::ShowUnboundCaseValues() {
  ShowRetTransferCode();
  ShowFinanceChargeCode();
  ShowSalesTaxCode();
  ShowCaseDates();
  LoadRetainerReserve();
}

void TCaseF::RefreshNonDataAwareEdits() {
  try {
    ShowUnboundCaseValues();
    if (caseOpen()) TakeCaseSnapshot();
    // The matter's notes come up beside it; the keyboard stays in the field the user is in.
    if (ShowCaseNotes()) showNotesWindow(false);
  } catch (const std::exception& e) {
    tellUnboundValuesNotShown(e);
  }
}

void TCaseF::CaseAfterEdit(TDataSet*) {
  // Only the edit's own read under the lock shows the matter anew: an edit begun without the lock
  // goes on with the matter as the screen showed it, and the save compares with that.
  auto* matter = dynamic_cast<THeldEditTable*>(DM ? DM->Case1_ : nullptr);
  if (!CaseShown || BatchRunning || CalendarParameter || !matter || !matter->EditLockHeld()) return;
  try {
    save().ShowMatterReadAgain();
  } catch (const std::exception& e) {
    tellUnboundValuesNotShown(e);
  }
}

void TCaseF::CaseAfterScroll(TDataSet*) {
  if (CaseShown && !BatchRunning && caseOpen()) {
    auto* header = FindHostedPanelAs<TClientCaseLookF1>(HostedPanel::ClientCaseLook);
    if (header && header->CaseSuffix->IsDroppedDown() &&
        Trim(Copy(header->CaseSuffix->Text(), 1, 7)) != Trim(caseField("LeftJustCaseSuffix"))) {
      header->CaseSuffix->SetText(
          caseField(ListCaseinNumericOrder1->Checked() ? "Case Suffix" : "LeftJustCaseSuffix"));
      WORD key = VK_LEFT;
      LookupComboKeyPress(header->CaseSuffix, key);
    }
    RefreshNonDataAwareEdits();
  }
  // A scan through a list of matters marks its ends on these buttons; a move puts their own
  // pictures back.
  if (CaseNavigator->Visible() && !BatchRunning)
    for (int i = 0; i < CaseNavigator->Buttons()->Count(); ++i) {
      TdcNavButton* button = CaseNavigator->Buttons()->GetButton(i);
      const TdcNavButtonStyle style = button->Style();
      if (style == nbsFirst || style == nbsPrior || style == nbsNext || style == nbsLast) button->SetImageIndex(-1);
    }
}
