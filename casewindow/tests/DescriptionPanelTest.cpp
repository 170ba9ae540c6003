// The description panel: the expanded view of a description, the time pickers' keys, the item
// codes from the code table, the day of the week, and the pop-up under the panel.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/FullDsc1F.h"
#include "casewindow/panels/NarrativeTextExpansion.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/db/Field.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateTime.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace casewindow_test {
namespace {

// Entries as the main window keeps them: the code, three blanks more, the text from the seventh
// character.
const std::vector<AnsiString> kCodes = {
    "LTR   letter to client",
    "TCC   telephone conference with",
    "ABC   about the contract",
};

struct Expansion {
  const char* text;
  bool dropComments;
  const char* expanded;
};

// Each row is traced through ExpandNarrativeText with the three-entry kCodes. A code after '+' is
// replaced by the entry's text from its seventh character. A blank is put before the text when
// none precedes it, as in "Drafted+LTR" giving "Drafted letter to client". The text is capitalised
// at the start of the line or after a sentence's end, and a "." before it leaves two blanks. An
// unknown or too-short code such as "+XYZ" or "+LT" stays as typed.
TEST(ExpandNarrativeText, CodesBecomeTheirTextsWithTheBlanksAndCapitalsOfASentence) {
  // With dropping on, a "//…//" span gives way to one blank. So "Call //billed later// client"
  // keeps "Call ", adds that blank and then " client", three blanks in all. An unclosed "//" drops
  // the rest of the line, and "ab//cd" is left as it is.
  const Expansion rows[] = {
      {"Drafted+LTR", false, "Drafted letter to client"},
      {"Drafted+LTR.", false, "Drafted letter to client."},
      {"Drafted+LTR, then", false, "Drafted letter to client, then"},
      {"a +LTR today", false, "a letter to client today"},
      {"+LTRtoday", false, "Letter to client today"},
      {"+TCC counsel", false, "Telephone conference with counsel"},
      {"+TCC", false, "Telephone conference with"},
      {"Why?+LTR", false, "Why? Letter to client"},
      {"+TCC +ABC", false, "Telephone conference with about the contract"},
      {"Done. +LTR", false, "Done.  Letter to client"},
      {"+LTR. +TCC", false, "Letter to client.  Telephone conference with"},
      {"Note +ABC", false, "Note about the contract"},
      {"see +XYZ now", false, "see +XYZ now"},
      {"+XYZ", false, "+XYZ"},
      {"+LT", false, "+LT"},
      {"Call //billed later// client", true, "Call   client"},
      {"Call //billed later// client", false, "Call //billed later// client"},
      {"Call//note//+LTR", true, "Call letter to client"},
      {"Call//note//+LTR", false, "Call//note// letter to client"},
      {"Call //never closed", true, "Call  "},
      {"ab//cd", true, "ab//cd"},
      {"", false, ""},
  };
  // Every row runs through one call so a new case needs only a new row.
  for (const Expansion& row : rows) {
    // Names the failing row, and whether comments were dropped, in the failure message.
    SCOPED_TRACE(std::string(row.text) + (row.dropComments ? " (comments dropped)" : ""));
    EXPECT_EQ(ExpandNarrativeText(row.text, kCodes, row.dropComments), row.expanded);
  }
}

// "ZZZ" is shorter than a code plus three blanks, so its text is empty. Only the blank before it
// is added: "Sent" + " " + "" + " done" gives two blanks. With an empty code list nothing matches
// and the line stays as typed.
TEST(ExpandNarrativeText, AnEntryShorterThanItsCodeAndBlanksGivesNoText) {
  EXPECT_EQ(ExpandNarrativeText("Sent+ZZZ done", {"ZZZ"}, false), "Sent  done");
  EXPECT_EQ(ExpandNarrativeText("Sent+LTR", {}, false), "Sent+LTR");
}

// Builds a fresh, unshown panel for each test with no data behind it.
class DescriptionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object must exist before the panel's widgets are built.
    qn::ui::testing::qtApplication();
    panel = std::make_unique<TCaseDescriptionF>(nullptr);
  }
  std::unique_ptr<TCaseDescriptionF> panel;
};

// Creating the panel by class name has to find it registered. Storing it sets the global
// CaseDescriptionF, which is reset at once so the global does not outlive the panel freed after
// the test.
TEST_F(DescriptionPanelTest, IsMadeByClassNameKeptInItsVariableAndGreyAt783Pixels) {
  ASSERT_TRUE(FindRegisteredClass("TCaseDescriptionF"));
  EXPECT_TRUE(StoreFormVariable("TCaseDescriptionF", panel.get()));
  EXPECT_EQ(CaseDescriptionF, panel.get());
  CaseDescriptionF = nullptr;
  EXPECT_EQ(panel->Name(), "CaseDescriptionF");
  EXPECT_EQ(panel->Width(), 783);
  EXPECT_EQ(panel->Color(), clScrollBar);
  EXPECT_EQ(panel->DescriptionBitBtn->Caption(), "&Descriptions");
  EXPECT_EQ(panel->CaseDescription->DataField(), "Description Line 1");
  EXPECT_EQ(panel->Label2->Caption(), "Start time");
  for (const char* name : {"CaseDescription", "ExpandSB", "DescriptionBitBtn", "PanelCaseDescription",
                           "PanelCalendarDateTime", "CalDate", "CalTime", "CalDate2", "CalTime2", "Label2",
                           "LabelDayOfWeek", "ComboBox1", "LabelCaseList", "Shape1", "LabelDescription1"})
    EXPECT_NE(panel->FindComponent(name), nullptr) << name;
  // The end-time picker starts disabled; only the calendar mode turns it on.
  EXPECT_FALSE(panel->CalTime2->Enabled()) << "enabled by the calendar mode";
  EXPECT_FALSE(panel->LabelCaseList->Enabled());
}

// The expand button follows the line's text: a "+" code enables it, and plain text disables it
// again.
TEST_F(DescriptionPanelTest, TheExpandButtonIsEnabledWhileTheLineHoldsACode) {
  EXPECT_FALSE(panel->ExpandSB->Enabled());
  panel->CaseDescription->SetText("Estate of +ABC");
  EXPECT_TRUE(panel->ExpandSB->Enabled());
  panel->CaseDescription->SetText("Estate of Harriet Adams");
  EXPECT_FALSE(panel->ExpandSB->Enabled());
}

// CalTimeKeyDown filters the key through its reference argument. Letters other than A, M and P are
// set to 0. Keypad digits are rewritten to the typed digit, so VK_NUMPAD0+7 becomes '7'. Editing
// and moving keys pass unchanged.
TEST_F(DescriptionPanelTest, TheTimePickersTakeDigitsAmAndPmAndTheKeypadsDigitsAsDigits) {
  for (WORD key = 'A'; key <= 'Z'; ++key) {
    WORD k = key;
    panel->CalTimeKeyDown(panel->CalTime, k, {});
    // A and P pick the half of the day and M completes "AM"/"PM", so only these three letters may
    // pass.
    const bool passes = key == 'A' || key == 'M' || key == 'P';
    EXPECT_EQ(k, passes ? key : 0) << static_cast<char>(key);
  }
  for (WORD digit = 0; digit <= 9; ++digit) {
    WORD typed = '0' + digit, keypad = VK_NUMPAD0 + digit;
    panel->CalTimeKeyDown(panel->CalTime2, typed, {});
    panel->CalTimeKeyDown(panel->CalTime2, keypad, {});
    EXPECT_EQ(typed, '0' + digit);
    EXPECT_EQ(keypad, '0' + digit) << "keypad " << digit;
  }
  // The editing keys must reach the picker untouched, or the user could not correct a time.
  for (WORD editing : {VK_BACK, VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_TAB}) {
    WORD k = editing;
    panel->CalTimeKeyDown(panel->CalTime, k, {});
    EXPECT_EQ(k, editing);
  }
}

// The keys as the user types them into a shown panel; showing it reads the demo's code table.
class DescriptionPanelKeysTest : public MatterPanelsFixture {
 protected:
  // RecordFileDir is pointed at the demo data so showing the panel reads the demo's code table.
  // The panel is shown and activated, and the test waits for that, because posted keys go to the
  // active window.
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    RecordFileDir = DataDir;
    panel = std::make_unique<TCaseDescriptionF>(nullptr);
    panel->PanelCalendarDateTime->SetVisible(true);
    panel->CalTime2->SetEnabled(true);
    panel->Show();
    panel->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel->Window()));
  }
  void TearDown() override {
    // The panel is freed before the fixture's own teardown runs.
    panel.reset();
    MatterPanelsFixture::TearDown();
  }
  // Focuses the picker, posts one keystroke and processes messages so the key is handled before
  // the caller reads Text.
  void type(TdcDBDateTimePicker* time, WORD key) {
    time->SetFocus();
    qn::ui::postKeyStroke(key);
    Application->ProcessMessages();
  }

  std::unique_ptr<TCaseDescriptionF> panel;
};

// Runs on both pickers. Escape empties the time, and refused letters keep it empty. Keypad 7
// starts a time with '7'. Clearing OnKeyDown shows that without the handler a letter would start a
// time.
TEST_F(DescriptionPanelKeysTest, ARefusedLetterLeavesAnEmptyTimeEmptyAndKeypadSevenTypesSeven) {
  for (TdcDBDateTimePicker* time : {panel->CalTime, panel->CalTime2}) {
    SCOPED_TRACE(time->Name());
    time->SetFocus();
    type(time, VK_ESCAPE);
    ASSERT_EQ(time->Text(), "");
    for (WORD letter : {'B', 'Q', 'Z'}) {
      type(time, letter);
      EXPECT_EQ(time->Text(), "") << static_cast<char>(letter);
    }
    type(time, VK_NUMPAD0 + 7);
    ASSERT_FALSE(time->Text().empty()) << "a digit starts a time";
    EXPECT_EQ(time->Text()[0], '7') << time->Text();
    // Without the handler a letter starts a time from the start of the day.
    time->SetText("");
    time->OnKeyDown = nullptr;
    type(time, 'B');
    EXPECT_FALSE(time->Text().empty());
  }
}

// Whatever the clock says: an empty start time is typed as the morning, an empty end time in the
// start time's half of the day, and P or A typed after the digits decide otherwise.
TEST_F(DescriptionPanelKeysTest, AnEmptyEndTimeTakesTheStartTimesHalfOfTheDayAndAnEmptyStartTheMorning) {
  // Each case types the start and end keys into emptied pickers. In {"0200P", "0445"} the start is
  // 2:00 PM, so the end takes PM and shows 4:45 PM. Adding "A" to the end, as in "0445A", gives AM
  // instead.
  struct Case {
    const char* start;  // typed into the emptied start time; null leaves it empty
    const char* end;    // typed into the emptied end time
    const char* startShown;
    const char* endShown;
  } const cases[] = {
      {"0930", "1045", "9:30 AM", "10:45 AM"},
      {"0200P", "0445", "2:00 PM", "4:45 PM"},
      {"0200P", "0445A", "2:00 PM", "4:45 AM"},
      {"1130", "0115P", "11:30 AM", "1:15 PM"},
      {nullptr, "0445", "", "4:45 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start ? c.start : "-") + " " + c.end);
    for (TdcDBDateTimePicker* time : {panel->CalTime, panel->CalTime2}) {
      // Escape first empties both pickers, so each case starts from empty times.
      type(time, VK_ESCAPE);
      ASSERT_EQ(time->Text(), "");
    }
    // A null start leaves the start time empty, so the end time falls to the morning.
    for (const char* k = c.start; k && *k; ++k) type(panel->CalTime, static_cast<WORD>(*k));
    for (const char* k = c.end; *k; ++k) type(panel->CalTime2, static_cast<WORD>(*k));
    // Compared trimmed, so padding around the shown time does not count.
    EXPECT_EQ(Trim(panel->CalTime->Text()), c.startShown);
    EXPECT_EQ(Trim(panel->CalTime2->Text()), c.endShown);
  }
}

// Escape empties a set time and leaves no selection. A key typed then turns a white font maroon.
TEST_F(DescriptionPanelKeysTest, EscapeEmptiesATimeAndATypedKeyTurnsAWhiteFontMaroon) {
  panel->CalTime->SetTime(EncodeTime(9, 30, 0, 0));
  ASSERT_FALSE(panel->CalTime->Text().empty());
  type(panel->CalTime, VK_ESCAPE);
  EXPECT_EQ(panel->CalTime->Text(), "");
  EXPECT_EQ(panel->CalTime->SelLength(), 0);
  panel->CalTime->Font()->SetColor(clWhite);
  type(panel->CalTime, '1');
  EXPECT_EQ(panel->CalTime->Font()->Color(), clMaroon);
}

// The cursor is moved right once per section before the month. "1" then "2" are typed, and Right
// leaves the month as 12 rather than 1 then 2. So 2026-03-05 becomes 2026-12-05, and the label
// shows "Saturday".
TEST_F(DescriptionPanelKeysTest, TwoDigitsTypedIntoTheDateStayOneNumberAndTheDayFollows) {
  panel->CalDate->SetDate(EncodeDate(2026, 3, 5));
  panel->CalDate->SetFocus();
  // Finds the month section's index in the picker's layout. It returns -1 when there is none,
  // which the assertion below stops on.
  const int monthSection = [&] {
    const std::vector<DateTimeSection> sections = panel->CalDate->Sections();
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (sections[i].kind == DateTimeSectionKind::month) return static_cast<int>(i);
    return -1;
  }();
  ASSERT_GE(monthSection, 0);
  for (int i = 0; i < monthSection; ++i) type(panel->CalDate, VK_RIGHT);
  type(panel->CalDate, '1');
  type(panel->CalDate, '2');
  type(panel->CalDate, VK_RIGHT);
  EXPECT_EQ(panel->CalDate->Date(), EncodeDate(2026, 12, 5));
  EXPECT_EQ(panel->LabelDayOfWeek->Caption(), "Saturday");
}

// Setting CalDate writes the long day name into the label. Setting CalDate2 leaves the label at
// "Sunday" from 2079-12-31. Once the label is hidden, a new CalDate leaves its caption unchanged.
TEST_F(DescriptionPanelTest, EitherDatePickerShowsTheLongDayNameOfTheDateWhileTheLabelIsShown) {
  struct Day {
    int year, month, day;
    const char* name;
  };
  const Day days[] = {{2026, 12, 11, "Friday"}, {2024, 2, 29, "Thursday"}, {2079, 12, 31, "Sunday"}};
  for (const Day& d : days) {
    panel->CalDate->SetDate(EncodeDate(d.year, d.month, d.day));
    EXPECT_EQ(panel->LabelDayOfWeek->Caption(), d.name);
  }
  panel->CalDate2->SetDate(EncodeDate(2000, 1, 1));
  EXPECT_EQ(panel->LabelDayOfWeek->Caption(), "Sunday") << "the label follows CalDate";
  panel->LabelDayOfWeek->SetVisible(false);
  panel->CalDate->SetDate(EncodeDate(2026, 12, 11));
  EXPECT_EQ(panel->LabelDayOfWeek->Caption(), "Sunday") << "a hidden label is left as it is";
}

// Runs Check with the pop-up while it is shown, then closes it with a key.
void whileExpanded(TCaseDescriptionF& panel, std::function<void(TFullDsc1F&)> check) {
  // Clicking the expand button shows the pop-up modally, so the check is queued to run inside that
  // modal loop.
  QTimer::singleShot(0, [&panel, check] {
    // The pop-up is looked up by name among the panel's components; if it is absent the check
    // fails and is skipped.
    auto* full = dynamic_cast<TFullDsc1F*>(panel.FindComponent("FullDsc1F"));
    if (!full) {
      ADD_FAILURE() << "no pop-up";
      return;
    }
    check(*full);
    // Any key but Left and Right closes the pop-up, which lets Click return.
    qn::ui::sendKey(full->Memo1, 'X', {});
  });
  panel.ExpandSB->Click();
  // Once Click returns, the pop-up must no longer be among the panel's components.
  EXPECT_EQ(panel.FindComponent("FullDsc1F"), nullptr) << "freed after its showing";
}

// NarrativeList is swapped for kCodes and restored afterwards, since it is shared state. With main
// at top 30 and the panel at top 60 and height 26, the pop-up's top is 30 + 60 + 26 plus main's
// frame (Height minus ClientHeight). That places it right under the panel.
TEST_F(DescriptionPanelTest, TheExpandedLineShowsInAPopUpRightUnderThePanelUntilAKey) {
  const std::vector<AnsiString> kept = NarrativeList;
  NarrativeList = kCodes;
  TForm main(nullptr);
  main.SetBounds(40, 30, 900, 400);
  panel->SetParent(&main);
  panel->SetBounds(0, 60, 886, 26);
  main.Show();
  panel->CaseDescription->SetText("Drafted+LTR.");
  whileExpanded(*panel, [&](TFullDsc1F& full) {
    // The pop-up must be modal, or Click would return before a key closes it.
    EXPECT_TRUE(full.Modal());
    EXPECT_EQ(full.Memo1->Text(), "Drafted letter to client.");
    EXPECT_EQ(full.Top(), main.Height() + main.Top() + panel->Top() + panel->Height() - main.ClientHeight());
    EXPECT_EQ(full.Left(), main.Left() + panel->CaseDescription->Left() + 4);
    EXPECT_EQ(full.Width(), panel->CaseDescription->Width());
    // The memo is inset 3 pixels on each side of Shape1. It leaves 22 pixels below for Label1,
    // which sits right under it.
    EXPECT_EQ(full.Memo1->Left(), 3);
    EXPECT_EQ(full.Memo1->Width(), full.Shape1->Width() - 6);
    EXPECT_EQ(full.Memo1->Height(), full.Shape1->Height() - 22);
    EXPECT_EQ(full.Label1->Top(), full.Memo1->Top() + full.Memo1->Height());
    EXPECT_EQ(full.Label1->Caption(), "press any key to exit");
    // A picture of the shown pop-up is saved for inspection.
    full.Window()->grab().toImage().save(QString::fromStdString(imagePath("description-expanded.png")));
  });
  NarrativeList = kept;
  // The panel is detached before the stack-built main window is destroyed, since the fixture still
  // owns it.
  panel->SetParent(nullptr);
}

// Each key is sent from a zero-delay timer that runs inside runModal. A result other than mrNone
// means the key closed the pop-up. Otherwise mrOk is set by hand so runModal returns and the next
// key can be tried.
TEST(FullDescriptionPopUp, AnyKeyButLeftAndRightClosesIt) {
  qn::ui::testing::qtApplication();
  // Left and Right are the keys that must not close it.
  const WORD keys[] = {VK_LEFT, VK_RIGHT, 'X', VK_RETURN, VK_ESCAPE, VK_DOWN, VK_SPACE};
  for (WORD key : keys) {
    SCOPED_TRACE(key);
    TFullDsc1F full(nullptr);
    full.Memo1->SetText("Telephone conference with counsel");
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
      qn::ui::sendKey(full.Memo1, key, {});
      closedByKey = full.ModalResult() != mrNone;
      if (!closedByKey) full.SetModalResult(mrOk);
    });
    full.runModal();
    EXPECT_EQ(closedByKey, key != VK_LEFT && key != VK_RIGHT);
  }
}

// Shown, the pop-up has the keyboard: a key typed goes where its focus is, and closes it as its
// label says.
TEST(FullDescriptionPopUp, AKeyTypedWhileItIsShownClosesIt) {
  // Real keystrokes go to whatever widget has the focus once the window is active. If no window
  // becomes active no key is sent, so closedByKey stays false and the test fails.
  qn::ui::testing::qtApplication();
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_X}) {
    SCOPED_TRACE(key);
    TFullDsc1F full(nullptr);
    full.Memo1->SetText("Telephone conference with counsel");
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
      QWidget* focus = QTest::qWaitForWindowActive(full.Window()) ? QApplication::focusWidget() : nullptr;
      if (focus) QTest::keyClick(focus, key);
      closedByKey = full.ModalResult() != mrNone;
      if (!closedByKey) full.SetModalResult(mrOk);
    });
    full.runModal();
    EXPECT_TRUE(closedByKey);
  }
}

// Label1 must be the last control of its parent, so it is drawn in front. A left click at (10, 5)
// in the text ends the modal run with mrCancel.
TEST(FullDescriptionPopUp, AClickInTheTextClosesItAndItsLabelIsInFront) {
  qn::ui::testing::qtApplication();
  TFullDsc1F full(nullptr);
  full.Memo1->SetText("Letter to client");
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(full.Label1->Parent()->Controls(full.Label1->Parent()->ControlCount() - 1), full.Label1);
    QTest::mouseClick(full.Memo1->Window(), Qt::LeftButton, {}, QPoint(10, 5));
  });
  EXPECT_EQ(full.runModal(), mrCancel);
}

// The panel on the demo: its item-code list and its pictures.
class DescriptionPanelDemoTest : public MatterPanelsFixture {
 protected:
  // The panel is made with Application as its owner but is deleted here in TearDown.
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    RecordFileDir = DataDir;
    panel = new TCaseDescriptionF(Application);
  }
  void TearDown() override {
    delete panel;
    MatterPanelsFixture::TearDown();
  }
  // Copies the combo's item strings, untrimmed, for comparison.
  std::vector<AnsiString> items() const {
    std::vector<AnsiString> list;
    for (int i = 0; i < panel->ComboBox1->Items()->Count(); ++i)
      list.push_back(panel->ComboBox1->Items()->Strings(i));
    return list;
  }

  TCaseDescriptionF* panel = nullptr;
};

// Showing twice must not list the codes twice. Each item is the two-letter code, a blank and the
// description padded to 30, which is 33 characters. The code table, record file 6, is closed again
// after reading. Choosing index 3, "HR Hearing", and closing the list leaves just "HR" in the
// combo.
TEST_F(DescriptionPanelDemoTest, ShowingListsTheCalendarItemCodesOnceAndClosesTheCodeTable) {
  panel->Show();
  panel->Hide();
  panel->Show();
  const std::vector<AnsiString> expected = {"CC Client call", "DP Deposition", "FD Filing deadline",
                                            "HR Hearing",     "MT Meeting",    "TR Trial"};
  std::vector<AnsiString> trimmed;
  for (const AnsiString& item : items()) trimmed.push_back(TrimRight(item));
  EXPECT_EQ(trimmed, expected);
  // The 2 + 1 + 30 width holds for every item, including short descriptions.
  for (const AnsiString& item : items()) EXPECT_EQ(item.size(), 2u + 1 + 30) << item;
  EXPECT_FALSE(IsRecordFileOpen(6));
  panel->ComboBox1->SetItemIndex(3);
  panel->ComboBox1CloseUp(panel->ComboBox1);
  EXPECT_EQ(panel->ComboBox1->Text(), "HR");
}

TEST_F(DescriptionPanelDemoTest, ACodeRecordShorterThanTheTableReadsAsBlanksPastItsEnd) {
  // The demo's code table is removed and rebuilt with shorter 30-byte records.
  const std::string table = dataDir() + "/YTable.qf";
  ASSERT_TRUE(std::filesystem::remove(table));
  const RecordKeySegment autoIncrement{0, 1, 4, false, false, true};
  AnsiString message;
  // The table's first keys, the last one cut to the shorter record.
  const std::vector<RecordKeySegment> keys = {autoIncrement, {1, 5, 1}, {1, 6, 1}, {1, 7, 4},
                                              {2, 5, 1, true}, {2, 7, 4, true}, {3, 5, 1, true}, {3, 12, 19, true}};
  // The keys include an auto-increment field, and the last key segment is cut to fit the shorter
  // record.
  ASSERT_TRUE(CreateRecordFile(DataDir + "\\YTable.qf", 30, static_cast<int>(keys.size()), message, true, keys))
      << message;
  constexpr uint8_t kFixtureFile = 200;
  // The new table is opened under its own handle, filled and closed before the panel reads it.
  OpenRecordFile(kFixtureFile, DataDir + "\\YTable.qf", 0);
  // After the autoincrement number: type, blank, code in four, blank and what fits of the
  // description.
  for (const char* record : {"I HR   Hearing before the court", "I TR   Trial", "P CH   County courthouse"})
    InsertRecord(kFixtureFile, Format("%-26s", {AnsiString(record)}).substr(0, 26));
  CloseRecordFile(kFixtureFile);

  // FormShow is called directly to reread the table. Only the "I" records become items, each
  // padded to 30, so the cut description reads as blanks past the record's end.
  panel->FormShow(panel);
  const std::vector<AnsiString> expected = {"HR " + Format("%-30s", {"Hearing before the "}),
                                            "TR " + Format("%-30s", {"Trial"})};
  EXPECT_EQ(items(), expected);
}

TEST_F(DescriptionPanelDemoTest, PicturesOfTheCaseBandOnTheFirstMatterAndOfTheCalendarBand) {
  ASSERT_TRUE(dm->OpenCaseTables());
  dm->Case1_->First();
  panel->Show();
  ASSERT_FALSE(panel->CaseDescription->Text().empty()) << "bound to the matter's first line";
  EXPECT_EQ(panel->CaseDescription->Text(), dm->Case1_->FieldByName("Description Line 1")->AsString());
  panel->Window()->grab().toImage().save(QString::fromStdString(imagePath("description-panel-case.png")));

  panel->PanelCaseDescription->SetVisible(false);
  panel->PanelCalendarDateTime->SetVisible(true);
  panel->CalTime2->SetEnabled(true);
  panel->LabelCaseList->SetEnabled(true);
  panel->Shape1->SetEnabled(true);
  panel->CalDate->SetDate(EncodeDate(2026, 12, 11));
  panel->CalTime->SetTime(EncodeTime(9, 30, 0, 0));
  panel->CalTime2->SetTime(EncodeTime(11, 0, 0, 0));
  EXPECT_EQ(panel->LabelDayOfWeek->Caption(), "Friday");
  panel->Window()->grab().toImage().save(QString::fromStdString(imagePath("description-panel-calendar.png")));
}

}  // namespace
}  // namespace casewindow_test
