// The rate information and the billable-fields dialog the description editor opens.
#include <gtest/gtest.h>
#include <QTest>

#include "core/Globals.h"
#include "core/TransactionEntry.h"
#include "dialogs/MemoF.h"
#include "dialogs/OptFieldsF.h"
#include "dialogs/RateInfoF.h"
#include "dialogs/TransactionValues.h"
#include "dialogs/tests/PickerFixture.h"
#include "framework/ui/TestProbe.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace dialogs_test {
namespace {

// Checks the pieces behind billable entry: how a rate source code decodes, the rate-information
// dialog, the two-decimal helpers, the size scale and field captions, the billable-fields dialog,
// and the description editor that opens it. The globals TransactionEntry, FormSizeOption and
// BillableFields are set before a dialog is built, because the dialog reads them when it is made
// or prepared. The editor tests dock a TMemoF into the PickerFixture host. They queue a call with
// postCall, which runs inside the modal dialog's loop; it finds the dialog among the editor's
// components, acts on it and closes it through its modal result. host->Asked records each value
// the editor sent to the main window.
TEST(RateSourceTest, TheSourceCodeNamesTheRatesKindTypeCodeAndNumber) {
  struct Case {
    const char* source;
    const char* kind;
    const char* type;
    const char* code;
    const char* rateNumber;
    const char* employee;
  };
  // In these cases a leading D, E or M picks the type, the next four characters are the code, R or
  // G picks the kind and the last two are the rate number. "JS  01" instead gives a four-character
  // employee and the code 01. An empty source gives Case Billing Rate and Employee, with every
  // other field blank.
  for (const Case& c : {Case{"DABCDR01", "Case Billing Rate", "Employee Department", "ABCD", "01", ""},
                        Case{"EABCDG02", "Group", "Employee", "ABCD", "02", ""},
                        Case{"MABCDG03", "Group", "Employee Class", "ABCD", "03", ""},
                        Case{"JS  01", "Case Billing Rate", "Employee", "01", "", "JS  "},
                        Case{"", "Case Billing Rate", "Employee", "", "", ""}}) {
    const RateSource s = DecodeRateSource(c.source);
    EXPECT_EQ(s.Kind, c.kind) << c.source;
    EXPECT_EQ(s.Type, c.type) << c.source;
    EXPECT_EQ(s.Code, c.code) << c.source;
    EXPECT_EQ(s.RateNumber, c.rateNumber) << c.source;
    EXPECT_EQ(s.Employee, c.employee) << c.source;
  }
}

TEST(RateSourceTest, TheDialogShowsTheAmountKindAndTheValueWithTwoDecimals) {
  qn::ui::testing::qtApplication();
  TRateInfoF dialog(nullptr);
  EXPECT_EQ(dialog.Caption(), "Rate Calculation Information");
  struct Case {
    bool fixed;
    const char* value;
    const char* amountKind;
    const char* shown;
  };
  // The value is trimmed and shown with two decimals: " 3.456 " gives 3.46, and a blank gives
  // 0.00. The fixed flag picks the amount label.
  for (const Case& c : {Case{true, "125", "Fixed Amount", "125.00"}, Case{false, "87.5", "Hourly Amount", "87.50"},
                        Case{false, "", "Hourly Amount", "0.00"}, Case{true, " 3.456 ", "Fixed Amount", "3.46"}}) {
    dialog.ShowRate("EABCDG02", c.fixed, c.value, "first", "second");
    EXPECT_EQ(dialog.LabelAmountKind->Caption(), c.amountKind);
    EXPECT_EQ(dialog.LabelValue->Caption(), c.shown);
  }
  // These captions come from the last call: EABCDG02 decodes to Group, and LabelInfo2 shows the
  // fifth argument.
  EXPECT_EQ(dialog.LabelKind->Caption(), "Group");
  EXPECT_EQ(dialog.LabelInfo2->Caption(), "second");
}

TEST(TransactionValuesTest, TwoDecimalsCompleteAValueAndTheSnapshotTakesThemWithTwoDecimals) {
  // Only exactly two digits after the point count as complete, with or without a leading digit.
  // "1.2", "12", "1.255" and "1.2x" all fail.
  for (auto [text, complete] : {std::pair{"1.25", true}, std::pair{"1.2", false}, std::pair{"12", false},
                                std::pair{".50", true}, std::pair{"1.255", false}, std::pair{"1.2x", false}})
    EXPECT_EQ(TwoDecimalsComplete(text), complete) << text;
  BillableFieldValues dialog;
  dialog.EmployeeCode = "E1";
  dialog.Hours = "1.5";
  dialog.Rate = "100";
  dialog.Amount = "";
  // The snapshot pads the code to four characters and gives every number two decimals, with a
  // blank amount becoming 0.00. It also marks the values as changed.
  const BillableFieldValues taken = BillableValuesTaken(dialog);
  EXPECT_EQ(taken.EmployeeCode, "E1  ");
  EXPECT_EQ(taken.Hours, "1.50");
  EXPECT_EQ(taken.Rate, "100.00");
  EXPECT_EQ(taken.Amount, "0.00");
  EXPECT_TRUE(taken.Changed);
  dialog.EmployeeCode = "";
  EXPECT_EQ(BillableValuesTaken(dialog).EmployeeCode, "    ");
}

TEST(BillableFieldsScaleTest, TheSizeOptionsScaleTheDialogAndTheKindsNameTheFields) {
  // Size options 0, 1 and 2 scale the dialog by 1.0, 1.1 and 1.25.
  EXPECT_EQ(BillableFieldsScale(0), 1.0);
  EXPECT_EQ(BillableFieldsScale(1), 1.1);
  EXPECT_EQ(BillableFieldsScale(2), 1.25);
  // The first argument is the entry kind. Kind 2 with the flag set renames hours and rate to
  // Actual Amount and Markup Factor, and kind 3 to Units and Unit Charge.
  EXPECT_EQ(BillableFieldCaptionsFor(1, false).Hours, "Billable Hours");
  EXPECT_EQ(BillableFieldCaptionsFor(1, true).Rate, "Billable Rate");
  EXPECT_EQ(BillableFieldCaptionsFor(2, true).Hours, "Actual Amount");
  EXPECT_EQ(BillableFieldCaptionsFor(2, true).Rate, "Markup Factor");
  EXPECT_EQ(BillableFieldCaptionsFor(3, false).Hours, "Units");
  EXPECT_EQ(BillableFieldCaptionsFor(3, false).Rate, "Unit Charge");
}

class OptFieldsFTest : public PickerFixture {
 protected:
  BillableFieldValues handed() {
    BillableFieldValues v;
    v.EmployeeCode = "E1";
    v.Hours = "1.50";
    v.Rate = "100.00";
    v.Amount = "150.00";
    return v;
  }
};

TEST_F(OptFieldsFTest, HoldAndNoBillExcludeEachOtherAndNoBillZeroesTheValuesUntilUnticked) {
  TransactionEntry.Kind = 1;
  TOptFieldsF dialog(nullptr);
  dialog.Prepare(handed(), false);
  EXPECT_EQ(dialog.Caption(), "Billable Fields");
  EXPECT_EQ(dialog.LabelHours->Caption(), "Billable Hours");
  // Ticking No Bill unticks Hold. Ticking Hold again unticks No Bill and puts back the values
  // handed in, enabled again.
  dialog.CBHold->SetChecked(true);
  dialog.CBNoBill->SetChecked(true);
  EXPECT_FALSE(dialog.CBHold->Checked());
  for (TEdit* value : {dialog.BillHours, dialog.BillRate, dialog.BillAmount}) {
    EXPECT_EQ(value->Text(), "0.00");
    EXPECT_FALSE(value->Enabled());
  }
  dialog.CBHold->SetChecked(true);
  EXPECT_FALSE(dialog.CBNoBill->Checked());
  EXPECT_EQ(dialog.BillHours->Text(), "1.50");
  EXPECT_EQ(dialog.BillRate->Text(), "100.00");
  EXPECT_EQ(dialog.BillAmount->Text(), "150.00");
  EXPECT_TRUE(dialog.BillAmount->Enabled());
}

TEST_F(OptFieldsFTest, NoBillUntickedAfterAValueWasTypedKeepsWhatWasTyped) {
  TOptFieldsF dialog(nullptr);
  dialog.Prepare(handed(), false);
  dialog.CBNoBill->SetChecked(true);
  // Text set while No Bill is ticked survives the untick. The amount was not retyped, so it keeps
  // its zero.
  dialog.BillHours->SetText("2.00");
  dialog.CBNoBill->SetChecked(false);
  EXPECT_EQ(dialog.BillHours->Text(), "2.00");
  EXPECT_EQ(dialog.BillAmount->Text(), "0.00");
}

TEST_F(OptFieldsFTest, TheEntrysStatusLocksHoldNoBillAndTheRate) {
  // A locked status disables Hold, No Bill and the rate, but the hours stay editable.
  TransactionEntry.LockedStatus = true;
  TOptFieldsF dialog(nullptr);
  dialog.Prepare(handed(), false);
  EXPECT_FALSE(dialog.CBHold->Enabled());
  EXPECT_FALSE(dialog.CBNoBill->Enabled());
  EXPECT_FALSE(dialog.BillRate->Enabled());
  EXPECT_TRUE(dialog.BillHours->Enabled());
}

TEST_F(OptFieldsFTest, TheDialogKeepsItsFrameAndScalesWithTheSizeOption) {
  for (int option : {0, 1, 2}) {
    FormSizeOption = option;
    TOptFieldsF dialog(nullptr);
    // The width is 595 pixels at 120 pixels per inch, rescaled to the form's resolution and then
    // by the size option. At 96 with option 1: 595 × 96 / 120 = 476, × 1.1 = 523.6, which
    // truncates to 523. The code is bold only at option 2.
    EXPECT_EQ(dialog.ClientWidth(), static_cast<int>(595.0 * dialog.PixelsPerInch() / 120 * BillableFieldsScale(option)));
    EXPECT_EQ(dialog.CCACode->Font()->Style().Contains(fsBold), option == 2);
    EXPECT_NE(dialog.BorderStyle(), bsNone);
  }
}

class MemoBillableTest : public OptFieldsFTest {
 protected:
  void SetUp() override {
    OptFieldsFTest::SetUp();
    memo = std::make_unique<TMemoF>(nullptr);
    dock(memo.get(), 60);
    // The editor hands over whatever BillableFields holds, so it is seeded with the unpadded "E1".
    BillableFields = handed();
  }
  void TearDown() override {
    memo.reset();
    OptFieldsFTest::TearDown();
  }
  // The billable-fields dialog the panel has open; none when it opened none.
  TOptFieldsF* openDialog() {
    // While it is open, the dialog is one of the editor's own components, which is how the queued
    // calls reach it.
    for (int i = 0; i < memo->ComponentCount(); ++i)
      if (auto* dialog = dynamic_cast<TOptFieldsF*>(memo->Components(i))) return dialog;
    return nullptr;
  }
  std::unique_ptr<TMemoF> memo;
};

TEST_F(MemoBillableTest, WhenTheMainWindowAnswersTheDialogNeverOpens) {
  // The host's answer of 1 to the first message stops the editor before any dialog is made. The
  // queued call then runs only through ProcessMessages and finds nothing.
  host->Answer = 1;
  int opened = 0;
  qn::ui::postCall([&] {
    if (auto* dialog = openDialog()) {
      ++opened;
      dialog->SetModalResult(mrCancel);
    }
  });
  memo->OptFieldsBitBtnClick(memo->OptFieldsBitBtn);
  Application->ProcessMessages();
  EXPECT_EQ(opened, 0);
  // Only the first message, 0, was sent.
  EXPECT_EQ(host->Asked, (std::vector<std::intptr_t>{0}));
}

TEST_F(MemoBillableTest, OkAfterAChangeOfHoursTellsTheMainWindowAndKeepsTheNewValues) {
  TransactionEntry.Kind = 1;
  int opened = 0;
  qn::ui::postCall([&] {
    auto* dialog = openDialog();
    if (!dialog) return;
    ++opened;
    dialog->BillHours->SetFocus();
    dialog->BillHours->SetText("2.5");
    dialog->SetModalResult(mrOk);
  });
  memo->OptFieldsBitBtnClick(memo->OptFieldsBitBtn);
  EXPECT_EQ(opened, 1);
  // A changed hours value is reported with 2 after the first message, 0; ticking Hold is reported
  // with 1 instead.
  EXPECT_EQ(host->Asked, (std::vector<std::intptr_t>{0, 2}));
  // "2.5" as typed comes back as "2.50", and the code comes back padded.
  EXPECT_EQ(BillableFields.Hours, "2.50");
  EXPECT_EQ(BillableFields.EmployeeCode, "E1  ");
  EXPECT_TRUE(BillableFields.Changed);
}

TEST_F(MemoBillableTest, OkAfterHoldWasTickedTellsTheMainWindowWithLParamOne) {
  qn::ui::postCall([&] {
    auto* dialog = openDialog();
    if (!dialog) return;
    dialog->CBHold->SetFocus();
    dialog->CBHold->SetChecked(true);
    dialog->SetModalResult(mrOk);
  });
  memo->OptFieldsBitBtnClick(memo->OptFieldsBitBtn);
  EXPECT_EQ(host->Asked, (std::vector<std::intptr_t>{0, 1}));
  EXPECT_TRUE(BillableFields.Hold);
  EXPECT_EQ(BillableFields.Hours, "1.50");
}

TEST_F(MemoBillableTest, OkWithoutAChangeTellsNothing) {
  qn::ui::postCall([&] {
    if (auto* dialog = openDialog()) dialog->SetModalResult(mrOk);
  });
  memo->OptFieldsBitBtnClick(memo->OptFieldsBitBtn);
  // OK with nothing changed sends only the first message and leaves Changed false.
  EXPECT_EQ(host->Asked, (std::vector<std::intptr_t>{0}));
  EXPECT_FALSE(BillableFields.Changed);
}

// The program never shows the button that opens the billable fields (the case screen hides it with
// the entry's other fields, and the calendar shows only the description), so the dialog's letters
// are walked here: it underlines none, so no letter waits for a press that does nothing.
TEST_F(MemoBillableTest, TheDialogUnderlinesNoLetter) {
  std::string underlined;
  qn::ui::postCall([&] {
    auto* dialog = openDialog();
    if (!dialog) return;
    // The probe is asked only once the dialog's window is active. "underlined" with nothing after
    // it means that no letter is underlined.
    if (QTest::qWaitForWindowActive(dialog->Window())) underlined = qn::ui::answerTestProbe("underlined OptFieldsF");
    dialog->SetModalResult(mrCancel);
  });
  memo->OptFieldsBitBtnClick(memo->OptFieldsBitBtn);
  EXPECT_EQ(underlined, "underlined");
}

}  // namespace
}  // namespace dialogs_test
