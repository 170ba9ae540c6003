// The spin edit: its value read and written by content, the limits, stepping numbers and date and
// time parts, the keys it refuses and the repeating buttons.
#include <tuple>

#include "editors/DBSpinEdit.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/base/FloatText.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/MouseCapture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/ButtonTestSupport.h"

namespace editorstest {
namespace {

class DBSpinEditTest : public EditorsTest {
 protected:
  // Without a field the edit is unbound and the data type passed decides the kind of content; with
  // one, the field's type decides.
  TdcDBSpinEdit* spin(const char* field = nullptr, TdcEditDataType type = dcDefault) {
    auto* edit = place<TdcDBSpinEdit>();
    edit->SetUnboundDataType(type);
    if (field) {
      edit->SetDataSource(&source);
      edit->SetDataField(field);
    }
    return edit;
  }
  // Where a press lands on a spin button, in the buttons' window.
  static QPoint middleOf(const TdcTimerSpeedButton& button) {
    // Left and Top are measured in the window that holds the buttons, so the point is in that
    // window's coordinates.
    return {button.Left() + button.Width() / 2, button.Top() + button.Height() / 2};
  }
};

TEST_F(DBSpinEditTest, ValueReadsTheTextByTheKindOfContent) {
  struct Row {
    const char* field;
    TdcEditDataType type;
    const char* text;
    double value;
  };
  // December 7 is the date part of both date rows and the date-and-time row, which adds the time
  // fraction of 3:05 PM.
  const double december7 = EncodeDate(2026, 12, 7);
  // Minimum -5 and maximum 1e10 are set below, so text that is not read, such as "abc" or the
  // empty text, gives the minimum -5; Count keeps the leading digits of "12x"; an unbound default
  // edit reads "7.5" but gives -5 for "7,5"; on When, "12/7/2026 xyz" gives the date alone.
  const std::vector<Row> rows{
      {"Amount", dcDefault, "1,234.50", 1234},
      {"Amount", dcDefault, "abc", -5},
      {"Amount", dcDefault, "", -5},
      {"Amount", dcDefault, "2.25", 2.25},
      {"Count", dcDefault, "12x", 12},
      {"Count", dcDefault, "-12x", -12},
      {"Amount", dcDefault, "-3 hours", -3},
      {"Day", dcDefault, "12/7/2026", december7},
      {"At", dcDefault, "3:05:09 PM", EncodeTime(15, 5, 9, 0)},
      {"When", dcDefault, "12/7/2026 xyz", december7},
      {"When", dcDefault, "12/7/2026 3:05 PM", december7 + EncodeTime(15, 5, 0, 0)},
      {nullptr, dcDefault, "7.5", 7.5},
      {nullptr, dcDefault, "7,5", -5},
      {nullptr, dcEdtDate, "12/7/2026", december7},
  };
  // Each row gets a new edit, deleted at the end of the row, so no text or limit carries over to
  // the next row.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.field ? row.field : "unbound") + " \"" + row.text + "\"");
    auto* edit = spin(row.field, row.type);
    edit->SetMinValue(-5);
    edit->SetMaxValue(1e10);
    edit->SetText(row.text);
    EXPECT_DOUBLE_EQ(edit->Value(), row.value);
    delete edit;
  }
}

TEST_F(DBSpinEditTest, ValueIsLimitedAndShownAsTheShortestText) {
  auto* edit = spin();
  // The sum of 0.1 and 0.2 is not exactly 0.3 as a double; the text is the shortest one that reads
  // back as the value.
  edit->SetValue(0.1 + 0.2);
  EXPECT_EQ(edit->Text(), "0.3");
  edit->SetValue(1e12);
  EXPECT_DOUBLE_EQ(edit->Value(), 1e12) << "no limit while both limits are 0";
  // Once the limits are not both 0, values beyond them are clamped: 1e12 becomes 99999.99 and
  // -1e12 becomes -99999.99.
  edit->SetMinValue(-99999.99);
  edit->SetMaxValue(99999.99);
  edit->SetValue(1e12);
  EXPECT_EQ(edit->Text(), "99999.99");
  edit->SetValue(-1e12);
  EXPECT_EQ(edit->Text(), "-99999.99");
  // An integer field drops the fraction: 7.9 shows as 7, not 8.
  auto* count = spin("Count");
  count->SetValue(7.9);
  EXPECT_EQ(count->Text(), "7");
}

TEST_F(DBSpinEditTest, AValueTypedBeyondTheLimitsIsClampedOnLeaving) {
  auto* hours = spin();
  hours->SetIncrement(0.1);
  hours->SetMinValue(-99999.99);
  hours->SetMaxValue(99999.99);
  hours->Picture()->SetPictureMask("[-]*#[.[#][#]]");
  // With invalid exits allowed the focus can leave with 123456; the clamp to 99999.99 happens only
  // as the focus leaves.
  hours->Picture()->SetAllowInvalidExit(true);
  ASSERT_TRUE(show());
  hours->SetFocus();
  hours->SelectAll();
  type(hours, "123456");
  EXPECT_EQ(hours->Text(), "123456");
  next->SetFocus();
  EXPECT_TRUE(next->Focused());
  EXPECT_EQ(hours->Text(), "99999.99");
}

TEST_F(DBSpinEditTest, LeavingLimitsWhatWasTypedNotTheStoredValueOnlyPassedThrough) {
  struct Row {
    const char* typed;  // nothing: the focus only passes through
    double stored;
  };
  // Both rows start from a stored Amount of 12.5, above the maximum 10: passing through keeps
  // 12.5, typing 123 stores 10.
  for (const Row& row : {Row{nullptr, 12.5}, Row{"123", 10}}) {
    SCOPED_TRACE(row.typed ? row.typed : "passed through");
    auto* amount = spin("Amount");
    amount->SetMinValue(0);
    amount->SetMaxValue(10);
    ASSERT_TRUE(show());
    // Another change has the record in edit already.
    data.Edit();
    data.FieldByName("Name")->SetAsString("Brown");
    amount->SetFocus();
    if (row.typed) {
      amount->SelectAll();
      type(amount, row.typed);
    }
    next->SetFocus();
    // Post writes the record after the focus has left, so the stored value is what leaving passed
    // on.
    data.Post();
    EXPECT_DOUBLE_EQ(data.FieldByName("Amount")->AsFloat(), row.stored);
    // Amount is set back to 12.5 so the next row starts from the same stored value.
    data.Edit();
    data.FieldByName("Amount")->SetAsFloat(12.5);
    data.Post();
    delete amount;
  }
}

TEST_F(DBSpinEditTest, UpAndDownStepDatePartsWithinTheirRange) {
  struct Row {
    const char* text;
    int caret;  // in the part to step
    int direction;
    const char* after;
    bool beeps;
  };
  // Caret 3 is in the day, 0 in the month, 6 in the year; days wrap within the month, 31 up to 1
  // and 1 down to 31; a month step clamps the day, January 31 going to February 29 in 2024 and
  // February 28 in 2023; December up wraps to January of the same year; year 9999 up stays and
  // beeps.
  const std::vector<Row> rows{
      {"1/31/2026", 3, 1, "1/1/2026", false},
      {"1/1/2026", 3, -1, "1/31/2026", false},
      {"1/31/2024", 0, 1, "2/29/2024", false},
      {"1/31/2023", 0, 1, "2/28/2023", false},
      {"12/31/2023", 0, 1, "1/31/2023", false},
      {"1/15/2026", 6, -1, "1/15/2025", false},
      {"1/15/9999", 6, 1, "1/15/9999", true},
  };
  auto* edit = spin(nullptr, dcEdtDate);
  ASSERT_TRUE(show());
  edit->SetFocus();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + (row.direction > 0 ? " up" : " down"));
    edit->SetText(row.text);
    edit->SetSelStart(row.caret);
    // The beep count before the step shows that only the step past 9999 beeps.
    const int beeps = qn::ui::beepCount();
    if (row.direction > 0) edit->UpClick();
    else edit->DownClick();
    EXPECT_EQ(edit->Text(), row.after);
    EXPECT_EQ(qn::ui::beepCount() - beeps, row.beeps ? 1 : 0);
  }
}

TEST_F(DBSpinEditTest, UpStepsATimePartAndSelectsIt) {
  auto* edit = spin(nullptr, dcEdtTime);
  ASSERT_TRUE(show());
  edit->SetFocus();
  // Caret 3 is in the minutes: 59 wraps to 00 without carrying into the hour, and the stepped part
  // is selected.
  edit->SetText("3:59:09 PM");
  edit->SetSelStart(3);
  edit->UpClick();
  EXPECT_EQ(edit->Text(), "3:00:09 PM");
  EXPECT_EQ(edit->SelText(), "00");
  EXPECT_TRUE(edit->Modified());
}

TEST_F(DBSpinEditTest, NumbersStepByIncrementFromTheButtonsAndTheArrowKeys) {
  auto* edit = spin();
  edit->SetIncrement(0.5);
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SetValue(1);
  // The arrow keys step by the increment as the buttons do: 1 goes to 1.5, then down twice to 0.5.
  key(edit, Qt::Key_Up);
  EXPECT_EQ(edit->Text(), "1.5");
  key(edit, Qt::Key_Down);
  key(edit, Qt::Key_Down);
  EXPECT_EQ(edit->Text(), "0.5");
}

// An integer field holds 32 bits: a digit that would take the number past them is refused as it
// is typed, and a step from a number beyond them lands on the field's end, not on a wrapped value.
TEST_F(DBSpinEditTest, IntegersStayWithinTheFieldsRange) {
  auto* count = spin("Count");
  ASSERT_TRUE(show());
  data.Edit();
  count->SetFocus();
  struct Row {
    const char* before;
    char typed;
    const char* after;
    bool beeps;
  };
  // 2147483647 and -2147483648 are the ends of the 32-bit range, so typing 8 after 214748364, or 9
  // after -214748364, beeps and leaves the text; a text already beyond the range refuses any
  // further digit.
  for (const Row& row : {Row{"214748364", '7', "2147483647", false}, Row{"214748364", '8', "214748364", true},
                         Row{"-214748364", '8', "-2147483648", false}, Row{"-214748364", '9', "-214748364", true},
                         Row{"99999999999999999999", '9', "99999999999999999999", true}}) {
    SCOPED_TRACE(std::string(row.before) + row.typed);
    count->SetText(row.before);
    count->SetSelStart(static_cast<int>(std::string(row.before).size()));
    const int beeps = qn::ui::beepCount();
    const char typed[2] = {row.typed, 0};
    type(count, typed);
    EXPECT_EQ(count->Text(), row.after);
    EXPECT_EQ(qn::ui::beepCount(), beeps + (row.beeps ? 1 : 0));
  }
  // Up from any of these texts, the maximum itself included, gives 2147483647.
  for (const char* pasted : {"12345678901234567890", "99999999999999999999", "2147483647"}) {
    count->SetText(pasted);
    count->UpClick();
    EXPECT_EQ(count->Text(), "2147483647") << pasted;
  }
  count->SetText("-99999999999999999999");
  count->DownClick();
  EXPECT_EQ(count->Text(), "-2147483648");
  // Cancel drops the edit opened for typing.
  data.Cancel();
}

// A decimal field of five whole digits (a record file's three packed bytes, as a client's
// threshold): a digit past them is refused as it is typed, and a step from a text far beyond them
// lands on the field's end, not on a number the field cannot hold and the edit cannot show.
TEST_F(DBSpinEditTest, DecimalsStayWithinTheFieldsDigits) {
  MemoryDataSet thresholds;
  // Precision 5 gives the field five whole digits, so 99999 is its largest value and -99999 its
  // smallest.
  thresholds.FieldDefs().Add("Threshold", ftBCD, 0).Precision = 5;
  thresholds.Open();
  thresholds.Append();
  thresholds.FieldByName("Threshold")->SetAsFloat(100);
  thresholds.Post();
  TDataSource thresholdSource;
  thresholdSource.SetDataSet(&thresholds);
  auto* threshold = spin();
  threshold->SetDataSource(&thresholdSource);
  threshold->SetDataField("Threshold");
  threshold->SetIncrement(10);
  ASSERT_TRUE(show());
  thresholds.Edit();
  threshold->SetFocus();
  for (const auto& [before, typed, after] : {std::tuple{"9999", '9', "99999"}, std::tuple{"99999", '9', "99999"},
                                             std::tuple{"-9999", '9', "-99999"}, std::tuple{"-99999", '1', "-99999"}}) {
    SCOPED_TRACE(std::string(before) + typed);
    threshold->SetText(before);
    threshold->SetSelStart(static_cast<int>(std::string(before).size()));
    const char keys[2] = {typed, 0};
    type(threshold, keys);
    EXPECT_EQ(threshold->Text(), after);
  }
  // With increment 10, 99995 up would be 100005, beyond five digits, so it lands on 99999.
  for (const auto& [pasted, up, after] : {std::tuple{"99999999999999999999", true, "99999"},
                                          std::tuple{"99995", true, "99999"},
                                          std::tuple{"-99999999999999999999", false, "-99999"}}) {
    SCOPED_TRACE(pasted);
    threshold->SetText(pasted);
    up ? threshold->UpClick() : threshold->DownClick();
    EXPECT_EQ(threshold->Text(), after);
  }
  thresholds.Cancel();
  delete threshold;
}

TEST_F(DBSpinEditTest, WithTheEditorDisabledTypingBeepsAndTheButtonsStillStep) {
  auto* edit = spin();
  // With the editor disabled, typing, Backspace and Delete each beep once and leave the text at 4,
  // while UpClick still steps to 5.
  edit->SetEditorEnabled(false);
  ASSERT_TRUE(show());
  edit->SetFocus();
  edit->SetValue(4);
  edit->SetSelStart(1);
  for (Qt::Key k : {Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete}) {
    SCOPED_TRACE(k);
    const int beeps = qn::ui::beepCount();
    key(edit, k);
    EXPECT_EQ(edit->Text(), "4");
    EXPECT_EQ(qn::ui::beepCount(), beeps + 1);
  }
  edit->UpClick();
  EXPECT_EQ(edit->Text(), "5");
}

TEST_F(DBSpinEditTest, AReadOnlyEditBeepsOnAStep) {
  auto* edit = spin();
  // A read-only edit refuses the step: the text stays 4 and one beep sounds.
  edit->SetReadOnly(true);
  ASSERT_TRUE(show());
  edit->SetValue(4);
  const int beeps = qn::ui::beepCount();
  edit->UpClick();
  EXPECT_EQ(edit->Text(), "4");
  EXPECT_EQ(qn::ui::beepCount(), beeps + 1);
}

TEST_F(DBSpinEditTest, NumbersTakeOnlyDigitsSignsAndTheDecimalSeparator) {
  auto* edit = spin();
  auto* date = spin(nullptr, dcEdtDate);
  // A number edit takes digits, plus and minus, the period and backspace, and refuses letters, the
  // comma, space and slash; a date edit takes letters, slash and space.
  for (char c : {'0', '9', '+', '-', '.', '\b'}) EXPECT_TRUE(edit->IsValidChar(c)) << c;
  for (char c : {'a', ',', ' ', '/'}) EXPECT_FALSE(edit->IsValidChar(c)) << c;
  for (char c : {'a', '/', ' '}) EXPECT_TRUE(date->IsValidChar(c)) << c;
}

TEST_F(DBSpinEditTest, HoldingTheUpButtonRepeatsAfter400ThenEvery100Milliseconds) {
  auto* edit = spin();
  edit->SetBounds(10, 10, 120, 24);
  ASSERT_TRUE(show());
  edit->SetValue(0);
  TdcTimerSpeedButton* up = edit->Button()->UpButton();
  const QPoint at = middleOf(*up);
  QWidget* window = edit->Button()->Window();
  qn::ui::testing::pressAt(window, at);
  // Waiting 399 ms and then 1 ms more pins the first repeat to 400 ms after the press.
  wait(399);
  EXPECT_EQ(edit->Text(), "0");
  wait(1);
  EXPECT_EQ(edit->Text(), "1") << "the first repeat after 400 ms";
  // Three more 100 ms waits, 700 ms held, give 4.
  for (int i = 0; i < 3; ++i) wait(100);
  EXPECT_EQ(edit->Text(), "4") << "700 ms held: then every 100 ms";
  // Releasing over the button adds one last step, 4 to 5; after that the repeat stops.
  qn::ui::testing::releaseAt(window, at);
  EXPECT_EQ(edit->Text(), "5") << "the release over the button clicks once more";
  wait(1000);
  EXPECT_EQ(edit->Text(), "5") << "nothing repeats after the release";
}

TEST_F(DBSpinEditTest, AButtonThatLostTheCaptureStopsItsRepeat) {
  auto* edit = spin();
  edit->SetBounds(10, 10, 120, 24);
  ASSERT_TRUE(show());
  edit->SetValue(0);
  TdcTimerSpeedButton* up = edit->Button()->UpButton();
  const QPoint at = middleOf(*up);
  qn::ui::testing::pressAt(edit->Button()->Window(), at);
  // A box taking the mouse away: the release never reaches the button.
  ReleaseCapture();
  // 500 ms after the press, with the capture gone, no step has happened and the repeat timer is
  // off.
  wait(400);
  wait(100);
  EXPECT_EQ(edit->Text(), "0");
  EXPECT_FALSE(up->RepeatTimer()->Enabled()) << "nothing left to repeat for";
}

TEST_F(DBSpinEditTest, WhatAStepRaisesStopsTheRepeat) {
  auto* edit = spin();
  edit->SetBounds(10, 10, 120, 24);
  ASSERT_TRUE(show());
  int steps = 0;
  // The handler counts each step and throws; the scripted box takes the error, and the count
  // staying 1 shows the throw stopped the repeat.
  edit->Button()->OnUpClick = [&](TObject*) {
    ++steps;
    throw Exception("step failed");
  };
  TdcTimerSpeedButton* up = edit->Button()->UpButton();
  const QPoint at = middleOf(*up);
  QWidget* window = edit->Button()->Window();
  qn::ui::testing::ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "step failed");
  qn::ui::testing::pressAt(window, at);
  wait(400);
  EXPECT_EQ(steps, 1);
  for (int i = 0; i < 5; ++i) wait(100);
  EXPECT_EQ(steps, 1) << "no repeat after the exception";
  EXPECT_FALSE(up->RepeatTimer()->Enabled());
}

TEST_F(DBSpinEditTest, TheEditDrawsASunkenFrameAroundItsSpinButtonWithThe3DLook) {
  // With each look, the grab of the window is checked one pixel left of the button at its vertical
  // middle: it has the button-shadow color only with the 3-D look.
  for (const bool look3D : {true, false}) {
    TdcDBSpinEdit* edit = spin();
    edit->Button()->SetCtl3D(look3D);
    ASSERT_TRUE(show());
    const QImage image = edit->Window()->grab().toImage();
    const TRect button = edit->Button()->BoundsRect();
    const QColor left = image.pixelColor(button.Left - 1, (button.Top + button.Bottom) / 2);
    EXPECT_EQ(left == qn::ui::qtColor(clBtnShadow), look3D) << "the shadow line left of the button, 3-D " << look3D;
    delete edit;
  }
}

}  // namespace
}  // namespace editorstest
