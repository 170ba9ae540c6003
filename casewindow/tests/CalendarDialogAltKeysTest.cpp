// Each dialog the docket calendar opens, shown over the calendar window: Alt and the letter a
// button of the dialog underlines press that button, once, and no button of the window beneath.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "casewindow/calendar/AttyOrdF.h"
#include "casewindow/calendar/CalEmpF.h"
#include "casewindow/calendar/CalListF.h"
#include "casewindow/calendar/CalendarMonth.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/CleanupF.h"
#include "casewindow/calendar/MonthF.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "casewindow/tests/ShownButtons.h"
#include "dialogs/DirBrowserForm.h"
#include "framework/base/DateTime.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/menus/MenuShortcut.h"

namespace casewindow_test {
namespace {

// Pairs the label used in the failure trace with a factory that builds a fresh dialog owned by the
// given component.
struct CalendarDialog {
  const char* name;
  std::function<TForm*(TComponent*)> make;
};

// Adds one helper to the calendar window fixture: typing Alt plus a letter the way a user would.
class CalendarDialogAltKeysTest : public CalendarWindowFixture {
 protected:
  // Sends the key to whichever widget has focus, so it reaches the active dialog and not a chosen
  // target. The letter must be an uppercase A to Z, because only those map onto Qt's letter keys
  // here: 'C' gives Key_A + 2, which is Key_C. ProcessMessages lets the click handlers run before
  // the caller reads the counters.
  void pressAlt(char letter) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
    Application->ProcessMessages();
  }
};

TEST_F(CalendarDialogAltKeysTest, EveryUnderlinedLetterPressesItsOwnButton) {
  // TCalEmpF's factory captures this month by reference, so it must outlive the factories.
  CalendarMonth month = MakeCalendarMonth(2026, 12, EncodeDate(2026, 12, 13));
  const CalendarDialog dialogs[] = {
      {"TMonthF", [](TComponent* owner) -> TForm* { return new TMonthF(owner); }},
      {"TCalEmpF", [&month](TComponent* owner) -> TForm* { return new TCalEmpF(owner, month, "Brooks, Amelia"); }},
      {"TCalListF", [](TComponent* owner) -> TForm* { return new TCalListF(owner); }},
      {"TCleanupF", [](TComponent* owner) -> TForm* { return new TCleanupF(owner); }},
      {"TAttyOrdF", [](TComponent* owner) -> TForm* { return new TAttyOrdF(owner); }},
      // As the export opens it: its caption asks for the export's folder.
      {"TDirBrowserForm",
       [](TComponent* owner) -> TForm* {
         auto* browser = new TDirBrowserForm(owner);
         browser->SetCaption("Select the folder to which you wish to export Calendar items:");
         return browser;
       }},
  };
  // The window's own buttons are counted too, so a letter that leaked to the window beneath would
  // record one of them and fail the check.
  std::vector<TButton*> beneath;
  collectButtons(caseF, beneath);
  ASSERT_FALSE(beneath.empty());
  TButton* pressed = nullptr;
  int presses = 0;
  // Replaces OnClick outright, so no button's real handler runs. Only the last button pressed and
  // the number of presses are recorded.
  auto count = [&pressed, &presses](TButton* button) {
    button->OnClick = [&pressed, &presses, button](TObject*) {
      pressed = button;
      ++presses;
    };
  };
  for (TButton* button : beneath) count(button);

  int underlined = 0;
  for (const CalendarDialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    // Each dialog is built with the calendar window as owner and made the active window before any
    // key is sent, because pressAlt types into the focused widget.
    std::unique_ptr<TForm> form(dialog.make(caseF));
    form->Show();
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    std::vector<TButton*> buttons;
    collectButtons(form.get(), buttons);
    for (TButton* button : buttons) {
      count(button);
      // Counted here, not run: a button that ends the dialog would end it before the next letter.
      button->SetModalResult(mrNone);
    }
    for (TButton* button : buttons) {
      const char letter = qn::ui::acceleratorOfCaption(button->Caption());
      if (!letter) continue;
      SCOPED_TRACE(button->Name() + " \"" + button->Caption() + "\"");
      ++underlined;
      // Reset before each letter, so the checks see only that one keystroke: exactly one press,
      // made by the button whose caption underlines the letter.
      pressed = nullptr;
      presses = 0;
      pressAlt(letter);
      EXPECT_EQ(pressed, button) << (pressed ? pressed->Name() : std::string("nothing")) << " was pressed";
      EXPECT_EQ(presses, 1);
    }
    form->Hide();
  }
  // Makes sure the run did check something, rather than passing because no caption had an
  // underlined letter.
  EXPECT_GT(underlined, 0) << "the calendar's dialogs underline letters";
}

}  // namespace
}  // namespace casewindow_test
