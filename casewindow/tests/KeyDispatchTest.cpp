// The main window's key hook with real keys on the demo: the Alt letters of each mode click their
// buttons (stand-ins named as the tables name them where the button is not built), the first
// letters typed into the header narrow its lists, the filter dialog's value edit refuses keys
// without a field, and releases on a few controls.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "casewindow/AltKeyCaptions.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseManagerLink.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/EBF2F.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/KeyDispatchTables.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/ShownButtons.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "dialogs/CaseGridF.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/menus/MenuShortcut.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace casewindow_test {
namespace {

// The header is created owned by Application and stored in the global ClientCaseLookF1, where the
// main window looks for it. TearDown clears the mode and range globals so the next test starts in
// case mode with no range pending.
class KeyDispatchTest : public MatterPanelsFixture {
 protected:
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    ClientCaseLookF1 = header = new TClientCaseLookF1(Application);
    description = new TCaseDescriptionF(Application);
  }
  void TearDown() override {
    CalendarMode = CalendarParameter = CalendarSearchMode = false;
    ListCasesInNumericOrder = false;
    ClientRangePending = ClientNameRangePending = false;
    delete caseF;
    caseF = nullptr;
    ClientCaseLookF1 = nullptr;
    MatterPanelsFixture::TearDown();
  }

  // The window is activated and waited on until it is active, because the real key events QTest
  // sends go to the active window.
  void startIn(const char* date) {
    startWith({date});
    show();
    caseF->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(caseF->Window()));
  }

  // The row's control, or a stand-in button of that name where the row's owner has none.
  TControl* target(const AltKeyRow& row) {
    TComponent* owner = caseF;
    if (row.owner.panel) {
      // A row naming a panel that is not hosted yields nullptr, and the callers assert on that.
      owner = FindHostedPanel(*row.owner.panel);
      if (!owner) return nullptr;
      if (row.owner.dialog) {
        // A missing dialog is made as an empty form owned by the panel and named as the row names
        // it, so the lookup below and the key hook both find it.
        if (!owner->FindComponent(row.owner.dialog)) {
          auto* form = new TForm(owner);
          form->SetName(row.owner.dialog);
        }
        owner = owner->FindComponent(row.owner.dialog);
      }
    }
    // An existing control of the row's name is used as it is. Otherwise a 20 by 20 button of that
    // name is placed at the owner's top-left corner, so the hook's lookup by name finds something
    // to click.
    if (auto* control = dynamic_cast<TControl*>(owner->FindComponent(row.control))) return control;
    auto* parent = dynamic_cast<TWinControl*>(owner);
    auto* button = PlaceControl<GlyphButton>(owner, parent, 0, 0, 20, 20);
    button->SetName(row.control);
    return button;
  }

  // Alt and the letter, as the user presses them, to the control with the focus.
  void pressAlt(char letter) {
    // Digits map to Qt's digit keys and letters to Qt's letter keys, offset from uppercase 'A'.
    // For example, 'S' is Key_A + 18, which is Key_S; a lowercase letter would fall outside the
    // letter keys.
    const int key = letter >= '0' && letter <= '9' ? Qt::Key_0 + (letter - '0') : Qt::Key_A + (letter - 'A');
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : caseF->Window(), static_cast<Qt::Key>(key), Qt::AltModifier);
  }

  // Calls the window's message hook directly with a built message, without going through the event
  // queue. It returns what the hook set in handled, and the target defaults to the main window.
  bool handledBy(unsigned message, std::intptr_t wparam, TWinControl* control = nullptr) {
    TMsg msg{control ? control : caseF, message, wparam, 0};
    bool handled = false;
    caseF->AppMessage(msg, handled);
    return handled;
  }

  // Each row: the click runs once; under its condition's opposite the key is still taken and
  // nothing runs.
  template <std::size_t N>
  void checkRows(const std::array<AltKeyRow, N>& rows) {
    for (const AltKeyRow& row : rows) {
      SCOPED_TRACE(std::string(1, row.letter) + " " + row.control);
      TControl* button = target(row);
      ASSERT_NE(button, nullptr);
      int clicks = 0;
      // The test's counter replaces the click handler, so only clicks from the key are counted.
      button->OnClick = [&clicks](TObject*) { ++clicks; };
      button->SetEnabled(true);
      button->SetVisible(true);
      pressAlt(row.letter);
      EXPECT_EQ(clicks, 1);
      // For rows that click only when enabled, pressing the letter on the disabled button clicks
      // nothing, yet the hook still reports the lowercase WM_SYSCHAR as handled.
      if (row.when == ClickWhen::Enabled) {
        button->SetEnabled(false);
        pressAlt(row.letter);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(handledBy(WM_SYSCHAR, std::tolower(row.letter)));
      }
      // The handler is cleared so later rows and tests do not write to this row's counter after it
      // has gone.
      button->OnClick = nullptr;
    }
  }

  TClientCaseLookF1* header = nullptr;
  TCaseDescriptionF* description = nullptr;
};

TEST_F(KeyDispatchTest, CaseModeLettersClickTheirButtons) {
  startIn("250101");
  checkRows(kCaseAltKeys);
}

TEST_F(KeyDispatchTest, CalendarModeLettersClickTheirButtons) {
  startIn("250101d");
  ASSERT_TRUE(CalendarMode);
  // The window was made before the argument came: the screen mode is set as the start's switch sets it.
  CalendarParameter = true;
  checkRows(kCalendarAltKeys);
}

// On the real window of a mode: Alt and the letter a shown button underlines press that button
// and no other, and each row of the mode's table names a button that underlines its letter (or
// none, where its caption has no such letter).
class UnderlinedLetterTest : public KeyDispatchTest {
 protected:
  // Every button's handler is swapped for a recorder, and the originals are kept by index. For
  // each button whose caption underlines a letter, Alt plus that letter must press that button
  // once. Each table row's button must then underline the row's letter, or underline nothing and
  // not contain the letter in either case.
  template <std::size_t N>
  void checkEveryUnderlinedLetter(const std::array<AltKeyRow, N>& rows) {
    std::vector<TButton*> buttons;
    collectButtons(caseF, buttons);
    ASSERT_GT(buttons.size(), 5u);
    std::vector<TNotifyEvent> handlers;
    TButton* pressed = nullptr;
    int presses = 0;
    for (TButton* button : buttons) {
      handlers.push_back(button->OnClick);
      button->OnClick = [&pressed, &presses, button](TObject*) {
        pressed = button;
        ++presses;
      };
    }
    for (TButton* button : buttons) {
      const char letter = qn::ui::acceleratorOfCaption(button->Caption());
      if (!letter) continue;
      SCOPED_TRACE(button->Name() + " \"" + button->Caption() + "\"");
      pressed = nullptr;
      presses = 0;
      pressAlt(letter);
      EXPECT_EQ(pressed, button) << (pressed ? pressed->Name() : std::string("nothing")) << " was pressed";
      EXPECT_EQ(presses, 1);
    }
    // The original handlers are put back by index, in the order the buttons were collected.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->OnClick = handlers[i];
    for (const AltKeyRow& row : rows) {
      auto* button = dynamic_cast<TButton*>(ControlOfRow(caseF, row.owner, row.control));
      if (!button) continue;
      SCOPED_TRACE(std::string(1, row.letter) + " " + row.control + " \"" + button->Caption() + "\"");
      const char shown = qn::ui::acceleratorOfCaption(button->Caption());
      // either holds both cases of the row's letter; for 'L' it is "Ll".
      const std::string either{row.letter, static_cast<char>(std::tolower(row.letter))};
      EXPECT_TRUE(shown == row.letter || (shown == 0 && button->Caption().find_first_of(either) == std::string::npos));
    }
  }
};

TEST_F(UnderlinedLetterTest, InCaseMode) {
  startIn("250101");
  checkEveryUnderlinedLetter(kCaseAltKeys);
}

TEST_F(UnderlinedLetterTest, InCalendarMode) {
  startIn("250101d");
  CalendarParameter = true;
  checkEveryUnderlinedLetter(kCalendarAltKeys);
}

TEST_F(UnderlinedLetterTest, OnTheCalendarSearchScreen) {
  startIn("250101d");
  CalendarParameter = true;
  caseF->SetScreenMode(true);
  caseF->CalSearchBitBtnClick(caseF->CalSearchBitBtn);
  ASSERT_TRUE(CalendarSearchMode);
  checkEveryUnderlinedLetter(kCalendarSearchAltKeys);
}

// The ampersand goes before the first place of the letter in either case, and an existing
// ampersand is dropped. "Delete" with 'L' gives "De&lete", and "C&lear" with 'R' gives "Clea&r".
// With '4' and no 4 in the caption, the caption is left unchanged.
TEST(AltKeyCaptionTest, TheCaptionTakesTheFirstPlaceOfItsLetter) {
  struct Row {
    const char* caption;
    char letter;
    const char* underlined;
  };
  for (const Row& row : {Row{"Delete", 'L', "De&lete"}, Row{"C&lear", 'R', "Clea&r"}, Row{"Old item cleanup", 'M', "Old ite&m cleanup"},
                         Row{"Account Status", '4', "Account Status"}, Row{"Case Screen", 'A', "C&ase Screen"}})
    EXPECT_EQ(WithAltLetter(row.caption, row.letter), row.underlined) << row.caption;
}

TEST_F(KeyDispatchTest, CalendarSearchLettersClickTheSearchButtons) {
  startIn("250101d");
  CalendarSearchMode = true;
  checkRows(kCalendarSearchAltKeys);
  // The dialog-busy flag does not stop them.
  caseF->DialogBusy = true;
  EXPECT_TRUE(handledBy(WM_SYSCHAR, 'x'));
}

TEST_F(KeyDispatchTest, TheDescriptionsDialogTakesCopyAndPasteFirst) {
  startIn("250101");
  // Alt+P may reach the case screen's grid button too: its modal grid is kept out of the test.
  caseF->GridViewBitBtn->OnClick = [](TObject*) {};
  checkRows(kDescriptionsDialogAltKeys);
  caseF->GridViewBitBtn->OnClick = nullptr;
  // A hidden copy button leaves Alt+C to the case screen's client button.
  TControl* copy = target(kDescriptionsDialogAltKeys[0]);
  int copies = 0, clientScreens = 0;
  copy->OnClick = [&copies](TObject*) { ++copies; };
  caseF->ClientScreenBitBtn->OnClick = [&clientScreens](TObject*) { ++clientScreens; };
  // With the copy button hidden, Alt+C is no longer taken by the descriptions dialog and reaches
  // the client screen button: no copies, one client screen.
  copy->SetVisible(false);
  pressAlt('C');
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(clientScreens, 1);
  caseF->ClientScreenBitBtn->OnClick = nullptr;
}

TEST_F(KeyDispatchTest, AltSWithSaveDisabledIsSwallowedAndNothingRuns) {
  startIn("250101");
  int saves = 0;
  caseF->SaveBitBtn->OnClick = [&saves](TObject*) { ++saves; };
  caseF->SaveBitBtn->SetEnabled(false);
  pressAlt('S');
  EXPECT_EQ(saves, 0);
  // A disabled Save still has both the key-down and the character reported as handled, so neither
  // reaches any other control.
  EXPECT_TRUE(handledBy(WM_SYSKEYDOWN, 'S'));
  EXPECT_TRUE(handledBy(WM_SYSCHAR, 's'));
  EXPECT_EQ(saves, 0);
}

TEST_F(KeyDispatchTest, WhileADialogIsBusyTheCaseLettersDoNothing) {
  startIn("250101");
  // While a dialog is busy, every case-mode letter clicks nothing and its character is reported
  // unhandled, unlike the calendar search letters above.
  caseF->DialogBusy = true;
  for (const AltKeyRow& row : kCaseAltKeys) {
    SCOPED_TRACE(std::string(1, row.letter));
    TControl* button = target(row);
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    button->SetEnabled(true);
    pressAlt(row.letter);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(handledBy(WM_SYSCHAR, std::tolower(row.letter)));
    button->OnClick = nullptr;
  }
}

TEST_F(KeyDispatchTest, AnUnlistedLetterIsPassedOn) {
  startIn("250101");
  for (char letter : {'Q', 'Z', '7'}) {
    SCOPED_TRACE(std::string(1, letter));
    // Letters missing from the case table are reported unhandled for both the key-down and the
    // character.
    EXPECT_FALSE(handledBy(WM_SYSKEYDOWN, letter));
    EXPECT_FALSE(handledBy(WM_SYSCHAR, std::tolower(letter)));
  }
  // The numeric pad's 4 is not the digit 4 of the account-status button.
  EXPECT_FALSE(handledBy(WM_SYSKEYDOWN, 0x64));
}

// Before the show handler has run, the hook takes nothing. After startIn, the same message clicks
// Save once.
TEST_F(KeyDispatchTest, NothingIsHandledBeforeTheShowHandler) {
  int saves = 0;
  caseF->SaveBitBtn->OnClick = [&saves](TObject*) { ++saves; };
  caseF->SaveBitBtn->SetEnabled(true);
  EXPECT_FALSE(handledBy(WM_SYSCHAR, 's'));
  EXPECT_EQ(saves, 0);
  startIn("250101");
  EXPECT_TRUE(handledBy(WM_SYSCHAR, 's'));
  EXPECT_EQ(saves, 1);
}

TEST_F(KeyDispatchTest, AnExceptionInAHandlerLeavesTheKeyUnhandled) {
  startIn("250101");
  caseF->SaveBitBtn->SetEnabled(true);
  caseF->SaveBitBtn->OnClick = [](TObject*) { throw std::runtime_error("save failed"); };
  // The exception does not leave AppMessage: the hook reports the key unhandled for both messages.
  EXPECT_FALSE(handledBy(WM_SYSCHAR, 's'));
  EXPECT_FALSE(handledBy(WM_SYSKEYDOWN, 'S'));
  caseF->SaveBitBtn->OnClick = nullptr;
}

// The letter is the main window's: a form in front of it (the case grid, a dialog such as the fee
// split whose "Model this family" underlines the same letter) keeps it for its own controls.
TEST_F(KeyDispatchTest, TheCaseManagerLetterIsSwallowedOnlyWithTheMainWindowInFront) {
  startIn("250101");
  // The letter matches in either case, so a lowercase 'g' still takes the key-down of 'G'. A
  // letter of 0 turns it off.
  caseF->caseManager().CaseManagerLetter = 'g';
  EXPECT_TRUE(handledBy(WM_SYSKEYDOWN, 'G'));
  caseF->caseManager().CaseManagerLetter = 0;
  EXPECT_FALSE(handledBy(WM_SYSKEYDOWN, 'G'));
  caseF->caseManager().CaseManagerLetter = 'G';
  // With either the case grid or a plain form active in front of the main window, 'G' is left to
  // that form.
  std::vector<std::unique_ptr<TForm>> inFront;
  inFront.push_back(std::make_unique<TCaseGridF>(Application));
  inFront.push_back(std::make_unique<TForm>(Application));
  for (const std::unique_ptr<TForm>& form : inFront) {
    SCOPED_TRACE(form->ClassName().c_str());
    form->Show();
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    ASSERT_EQ(Screen->activeForm(), form.get());
    EXPECT_FALSE(handledBy(WM_SYSKEYDOWN, 'G'));
    form->Hide();
  }
}

struct ClientLetter {
  char letter;
  std::vector<AnsiString> codes;
};

TEST_F(KeyDispatchTest, AFirstLetterInTheClientCodeNarrowsTheClientsToItUpToTheNext) {
  // No client code falls between 'K' and the next letter, so 'K' lists none. 'C' lists only CARVER
  // and 'A' lists only ADAMS.
  const ClientLetter rows[] = {{'K', {}}, {'C', {"CARVER"}}, {'A', {"ADAMS"}}};
  startIn("250101");
  for (const ClientLetter& row : rows) {
    SCOPED_TRACE(std::string(1, row.letter));
    header->ClientCode->SetFocus();
    header->ClientCode->SetText("");
    ASSERT_TRUE(dm->Client1_->Active());
    // The range is cancelled and its flag cleared, so each row starts from every client.
    dm->Client1_->CancelRange();
    ClientRangePending = false;
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_A + (row.letter - 'A')));
    EXPECT_TRUE(ClientRangePending);
    std::vector<AnsiString> codes;
    for (dm->Client1_->First(); !dm->Client1_->Eof(); dm->Client1_->Next())
      codes.push_back(Trim(dm->Client1_->FieldByName("Client Code")->AsString()));
    EXPECT_EQ(codes, row.codes);
  }
}

TEST_F(KeyDispatchTest, ALetterTypedAfterAnotherLeavesTheClientsAlone) {
  startIn("250101");
  header->ClientCode->SetFocus();
  // With "A" already typed and the caret after it, a second letter is not a first letter and sets
  // no range.
  header->ClientCode->SetText("A");
  header->ClientCode->SetSelStart(1);
  header->ClientCode->SetSelLength(0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
  EXPECT_FALSE(ClientRangePending);
}

struct SuffixKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* start;
};

TEST_F(KeyDispatchTest, AFirstSuffixCharacterNarrowsTheAlphabeticSuffixList) {
  // Keypad digits count the same as main-row digits: each key becomes the start of the suffix
  // range on index 5.
  const SuffixKey rows[] = {{Qt::Key_7, Qt::KeypadModifier, "7"}, {Qt::Key_2, Qt::KeypadModifier, "2"},
                            {Qt::Key_1, Qt::NoModifier, "1"}};
  startIn("250101");
  // Without a client the alphabetic order lists the matters by suffix (index 5).
  caseF->ListCaseinNumericOrder1->SetChecked(false);
  ListCasesInNumericOrder = false;
  header->ClientCode->SetText("");
  header->CaseSuffix->SetFocus();
  ASSERT_EQ(dm->Case1_->IndexName(), "5");
  for (const SuffixKey& row : rows) {
    SCOPED_TRACE(row.start);
    header->CaseSuffix->SetText("");
    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    EXPECT_TRUE(CaseRangeActive);
    EXPECT_EQ(CaseRangeStart, row.start);
    EXPECT_EQ(CaseRangeIndex, "5");
    for (dm->Case1_->First(); !dm->Case1_->Eof(); dm->Case1_->Next())
      EXPECT_GE(dm->Case1_->FieldByName("LeftJustCaseSuffix")->AsString(), AnsiString(row.start));
  }
  header->CaseSuffix->SetText("");
}

TEST_F(KeyDispatchTest, TheFilterValueRefusesKeysUntilAFieldIsChosen) {
  startIn("250101");
  TCaseGridF grid(Application);
  TdcFilterDlg dialog(Application, *grid.dcFilterDialog1);
  grid.dcFilterDialog1->DoInitDialog(&dialog);
  dialog.Show();
  dialog.Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Window()));
  // With no field chosen, the typed key is refused and the box is shown. After a field is chosen,
  // the same key types a lowercase "a", since Shift is not held.
  dialog.FieldCriteria->SetText("");
  dialog.FilterValueEdit->SetFocus();
  boxes->expect(mtInformation, "Please select a field upon which to search before entering a value here.");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  EXPECT_EQ(dialog.FilterValueEdit->Text(), "");
  dialog.FieldCriteria->SetText("Client Code");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  EXPECT_EQ(dialog.FilterValueEdit->Text(), "a");
}

TEST_F(KeyDispatchTest, AReleaseOnTheAlternateIdentifierFocusesIt) {
  startIn("250101");
  header->ClientCode->SetFocus();
  ASSERT_NE(Screen->ActiveControl(), header->AlternateID);
  // A button release on the alternate ID moves the focus to it, whatever control had it before.
  handledBy(WM_LBUTTONUP, MakeLParam(2, 2), header->AlternateID);
  EXPECT_EQ(Screen->ActiveControl(), header->AlternateID);
}

TEST_F(KeyDispatchTest, AReleaseOnTheElectronicBillingSavePutsTheBrowsedMatterIntoEdit) {
  startIn("250101");
  auto* codes = new TEBF2F(Application);
  ASSERT_TRUE(dm->OpenCaseTables());
  dm->Case1_->SetIndexName("1");
  // The key values are padded to 7 characters: the client code on the right, the suffix on the
  // left.
  ASSERT_TRUE(dm->Case1_->FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
  MatterLoaded = false;
  // A release on the codes dialog's Yes button puts the browsed matter into edit only once a
  // matter is loaded. The hook reports it unhandled either way, so the button still gets its
  // release.
  EXPECT_FALSE(handledBy(WM_LBUTTONUP, 0, codes->YesBitBtn));
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  MatterLoaded = true;
  EXPECT_FALSE(handledBy(WM_LBUTTONUP, 0, codes->YesBitBtn));
  EXPECT_EQ(dm->Case1_->State(), dsEdit);
  dm->Case1_->Cancel();
  delete codes;
}

TEST_F(KeyDispatchTest, F8InTheNarrativeBoxExpandsAndContractsItsCodes) {
  auto* memo = new TMemoF(Application);
  MemoF = memo;
  startIn("250101");
  ASSERT_NE(NarrF, nullptr);
  memo->Description->SetText("+AB");
  DescriptionExpanded = false;
  // VK_F1 + 7 is F8. In the narrative box the first press expands "+AB" and the second contracts
  // it, while F8 on the client code leaves the state alone.
  EXPECT_FALSE(handledBy(WM_KEYDOWN, VK_F1 + 7, memo->Description));
  EXPECT_TRUE(DescriptionExpanded);
  EXPECT_FALSE(handledBy(WM_KEYDOWN, VK_F1 + 7, header->ClientCode));
  EXPECT_TRUE(DescriptionExpanded);
  EXPECT_FALSE(handledBy(WM_KEYDOWN, VK_F1 + 7, memo->Description));
  EXPECT_FALSE(DescriptionExpanded);
  MemoF = nullptr;
  delete memo;
}

}  // namespace
}  // namespace casewindow_test
