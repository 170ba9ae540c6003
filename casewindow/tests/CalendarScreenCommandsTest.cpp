// A window started for cases and switched to the calendar works as the calendar screen it shows,
// not as the screen it started with: Clear, the Alt letters, the Tab chain, choosing a matter in
// the header and a matter handed over by another program. Switched back, the case screen's ways
// return. The mode buttons show their whole captions, whose underlined letters are their Alt keys.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseAtom.h"
#include "casewindow/KeyDispatchTables.h"
#include "casewindow/tests/SwitchableWindowFixture.h"
#include "dialogs/MemoF.h"
#include "editors/DBDateTimePicker.h"
#include "dialogs/NarrF.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace casewindow_test {
namespace {

class CalendarScreenCommandsTest : public SwitchableWindowFixture {
 protected:
  // Alt and the letter, as the user presses them, to the control with the focus.
  void pressAlt(char letter) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : caseF->Window(), static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')),
                    Qt::AltModifier);
    Application->ProcessMessages();
  }
  // How often Alt and the letter clicks the button; the button's own command does not run.
  int clicksOf(char letter, GlyphButton* button) {
    int clicks = 0;
    const TNotifyEvent own = button->OnClick;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    pressAlt(letter);
    button->OnClick = own;
    return clicks;
  }
};

// What each screen does with the same keys and commands.
struct ScreenRow {
  const char* screen;
  bool calendar;
  // Clear with an item's place typed and a matter chosen: the record state and the place after it.
  const char* stateAfterClear;
  const char* placeAfterClear;
  // The screen's own letter and the other screen's letter, each with the button it names.
  char ownLetter;
  GlyphButton* TCaseF::*ownButton;
  char otherLetter;
  GlyphButton* TCaseF::*otherButton;
  // Tab in item 1's (case type 1's) code: taken by the window's chain, and where it goes.
  bool tabTaken;
  // Choosing a matter in the header brings the matter's edit panels up.
  bool matterEditsShown;
  // A matter another program of the suite hands over is taken into the header.
  bool takesPassedMatter;
};

TEST_F(CalendarScreenCommandsTest, ACaseWindowSwitchedToTheCalendarWorksAsTheCalendarScreenAndBack) {
  start();
  for (int right : {1, 2, 3, 28, 30}) ActiveFileRights[right] = "Y";
  ASSERT_FALSE(CalendarMode) << "started for cases";
  const ScreenRow rows[] = {
      {"calendar", true, "Entering Calendar Item", "", 'I', &TCaseF::CalSearchBitBtn, 'N', &TCaseF::CalendarBitBtn, true,
       false, false},
      {"case again", false, "Waiting for Input", "Court 3", 'N', &TCaseF::CalendarBitBtn, 'I', &TCaseF::CalSearchBitBtn,
       false, true, true},
  };
  for (const ScreenRow& row : rows) {
    SCOPED_TRACE(row.screen);
    if (row.calendar)
      caseF->CalendarBitBtn->Click();
    else
      caseF->CaseBitBtn->Click();
    ASSERT_EQ(CalendarParameter, row.calendar);

    showMatter("ADAMS", "1");
    EXPECT_EQ(HeaderEditsShown, row.matterEditsShown);

    caseF->EditPlace->SetText("Court 3");
    MemoF->Description->SetText("Hearing");
    caseF->ClearBitBtn->Click();
    EXPECT_EQ(caseF->RecordStateText, row.stateAfterClear);
    EXPECT_EQ(caseF->EditPlace->Text(), row.placeAfterClear);
    EXPECT_FALSE(header->CaseShown());
    if (row.calendar) { EXPECT_EQ(MemoF->Description->Text(), ""); }

    EXPECT_EQ(clicksOf(row.ownLetter, caseF->*row.ownButton), 1);
    EXPECT_EQ(clicksOf(row.otherLetter, caseF->*row.otherButton), 0);

    // On the case screen the pickers hide until a matter shows.
    if (CaType1F->TableCode->CanFocus()) CaType1F->TableCode->SetFocus();
    TMsg tab{CaType1F->TableCode, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_EQ(caseF->MoveAlongChain(tab, false), row.tabTaken);
    if (row.tabTaken) { EXPECT_EQ(Screen->ActiveControl(), CaType2F->TableCode); }

    caseF->LoadPassedClientCase(MakeClientCaseAtom("BRIGHT", "", "2", ""));
    EXPECT_EQ(Trim(header->ClientCode->Text()), row.takesPassedMatter ? "BRIGHT" : "");
  }
}

template <std::size_t N>
const AltKeyRow* rowOfLetter(const std::array<AltKeyRow, N>& rows, char letter) {
  for (const AltKeyRow& row : rows)
    if (row.letter == letter) return &row;
  return nullptr;
}

// Left for the case screen from the search, the calendar comes back as its entry screen, not
// with the search's criteria in the entry's places.
TEST_F(CalendarScreenCommandsTest, TheCaseButtonOnTheSearchScreenLeavesTheEntryScreenWholeForTheNextSwitch) {
  start();
  for (int right : {1, 2, 3, 28, 30}) ActiveFileRights[right] = "Y";
  caseF->CalendarBitBtn->Click();
  caseF->CalSearchBitBtn->Click();
  ASSERT_TRUE(CalendarSearchMode);
  ASSERT_FALSE(CaseDescriptionF->CalTime->Visible()) << "the search's criteria stand in the times' place";
  caseF->CaseBitBtn->Click();
  EXPECT_FALSE(CalendarSearchMode);
  caseF->CalendarBitBtn->Click();
  EXPECT_FALSE(caseF->PanelCalSearch->Visible());
  EXPECT_FALSE(caseF->SpeedButtonMonth->Visible());
  EXPECT_TRUE(CaseDescriptionF->CalTime->Visible());
  EXPECT_TRUE(CaseDescriptionF->LabelDayOfWeek->Visible());
  EXPECT_FALSE(CaseDescriptionF->CalDate2->Visible());
}

TEST_F(CalendarScreenCommandsTest, TheModeButtonsShowTheirWholeCaptionsAndAltWithTheUnderlinedLetterNamesThem) {
  start();
  for (int right : {28, 30}) ActiveFileRights[right] = "Y";
  caseF->CalendarBitBtn->Click();
  ASSERT_TRUE(CalendarParameter);
  const struct {
    GlyphButton* TCaseF::*button;
    const char* caption;
    bool onCalendarScreen;  // else a button of the case screen's speed bar
  } rows[] = {
      {&TCaseF::CalSearchBitBtn, "F&ind Items", true}, {&TCaseF::CleanUpBitBtn, "Old ite&m cleanup", true},
      {&TCaseF::ExportBitBtn, "Export", true},         {&TCaseF::ImportBitBtn, "Import", true},
      {&TCaseF::CaseBitBtn, "C&ase Screen", true},     {&TCaseF::CalendarBitBtn, "Cale&ndar", false},
  };
  QImage image(8, 8, QImage::Format_RGB32);
  QPainter painter(&image);
  Canvas canvas(&painter, Screen->PixelsPerInch());
  for (const auto& row : rows) {
    GlyphButton* button = caseF->*row.button;
    SCOPED_TRACE(button->Name());
    EXPECT_EQ(button->Caption(), row.caption);
    AnsiString shown = row.caption;
    const std::size_t amp = shown.find('&');
    if (amp != AnsiString::npos) shown.erase(amp, 1);
    canvas.Font()->Assign(button->Font());
    // The face leaves two pixels each side.
    EXPECT_LE(canvas.textWidth(shown), button->Width() - 4) << shown;
    if (amp == AnsiString::npos) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(row.caption[amp + 1])));
    const AltKeyRow* key = row.onCalendarScreen ? rowOfLetter(kCalendarAltKeys, letter) : rowOfLetter(kCaseAltKeys, letter);
    ASSERT_NE(key, nullptr) << letter;
    EXPECT_STREQ(key->control, button->Name().c_str()) << letter;
  }
  EXPECT_EQ(CaseDescriptionF->LabelCaseList->Caption(), "Create records by case list");
}

}  // namespace
}  // namespace casewindow_test
