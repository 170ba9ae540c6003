// Every form the program can show, made as the program makes it on the demo, at 96 and at 120 dots
// per inch, on a 1280x1024 and a 1024x768 screen: a visible control whose text does not fit, two
// visible siblings over each other, a visible control outside its parent, a frame against its
// window's edge, a caption far from its box, not level with it or against the lines of its frame,
// a list narrower than its items, a status line or grid that cuts its text, a footer that shows
// nothing, a button whose caption is smaller than the text around it, a window off the screen,
// with its title elided or over the main window while both show is a finding. A finding not in
// the table of known faults fails (unless the table of deliberate exceptions says why it is meant
// so), and so does an entry of the known faults no longer found (mended: the entry goes). The
// screens are those the scenarios reach: a matter shown with its notes, its addresses and the
// record view of one, a dummy's fee split, the case grid with its search choices, the electronic
// billing codes, the calendar's entry, its search with items found and its month view; their
// dialogs are checked as they show them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <memory>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "acceptance/formcheck/DeliberateExceptions.h"
#include "acceptance/formcheck/FormFindings.h"
#include "acceptance/formcheck/KnownFormFaults.h"
#include "app/programtests/DemoPrograms.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "app/programtests/ProgramKeyboard.h"
#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/Globals.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/TestProbe.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/Screen.h"

namespace formcheck {
namespace {

// The dialogs of the docket calendar, checked with the calendar's screen.
const std::set<std::string> kCalendarDialogs = {"TMonthF", "TCalEmpF", "TCalListF", "TCleanupF", "TAttyOrdF"};

// Forms that are never shown as they are: bases the program's forms derive from.
const std::set<std::string> kNeverShown = {
    "TForm",
    "TClientCaseLookF",  // the header's base; the program shows TClientCaseLookF1
    "TCodeLookF",        // the code pickers' base; the program shows the department, case type and message pickers
    "TEmpLookF",         // the attorney pickers' base; the program shows TRA1F to TRA3F
};

// A button (by its name or caption) pressed on a form shown at the time (a panel of the main
// window or a dialog opened before it); what it opens is checked as it shows. Most open a dialog
// over the one they sit on; some end their own dialog, and the program opens the next one after.
enum class Then { OpensWithin, EndsItsDialog };
struct Opening {
  const char* form;
  const char* button;
  Then then = Then::OpensWithin;
};

void collectForms(TComponent* owner, std::vector<TForm*>& forms) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(owner->Components(i))) forms.push_back(form);
    collectForms(owner->Components(i), forms);
  }
}

std::vector<TForm*> shownForms() {
  std::vector<TForm*> forms;
  collectForms(Application, forms);
  std::erase_if(forms, [](TForm* f) { return !f->Visible(); });
  return forms;
}

TForm* formNamed(const char* name) {
  std::vector<TForm*> forms;
  collectForms(Application, forms);
  // A shown one first: dialogs made anew each time may leave a hidden one of the same name.
  std::stable_partition(forms.begin(), forms.end(), [](TForm* f) { return f->Visible(); });
  for (TForm* form : forms)
    if (form->Name() == name || form->ClassName() == name) return form;
  return nullptr;
}

// A control of the form (or of the controls it owns, a navigator's buttons among them) by the name
// tests call it or by its caption without the accelerator mark.
TControl* controlNamed(TComponent* owner, const std::string& name) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(owner->Components(i))) {
      std::string caption = control->Text().c_str();
      std::erase(caption, '&');
      if (qn::ui::nameForTests(*control) == name || caption == name) return control;
    }
    if (TControl* inner = controlNamed(owner->Components(i), name)) return inner;
  }
  return nullptr;
}

// The dialogs shown since `before` as the event loop runs on, each checked once it shows (from
// the loop it runs in), then the next opening pressed in them; the last ones closed as Cancel
// closes them. A dialog the program opens after another ended is waited for the same way.
class OpeningWalk {
 public:
  OpeningWalk(const std::vector<Opening>& openings, const TRect& screen, std::set<FormFinding>& found)
      : openings_(openings), screen_(screen), found_(found) {}

  void run() {
    if (openings_.empty()) return;
    press(0);
    EXPECT_EQ(checked_, openings_.size()) << "dialogs checked of the openings' " << openings_.size();
  }

 private:
  void press(std::size_t step) {
    const Opening& opening = openings_[step];
    TForm* form = formNamed(opening.form);
    TControl* button = form ? controlNamed(form, opening.button) : nullptr;
    ASSERT_NE(button, nullptr) << opening.form << "." << opening.button;
    const std::vector<TForm*> before = shownForms();
    waitForNewDialogs(step, before);
    button->Click();
    Application->runUntilIdle();
    // A window that is not modal leaves the click at once: the loop turns here until it was
    // checked. One opened after this dialog ends waits for the loop that dialog runs in.
    if (opening.then == Then::EndsItsDialog) return;
    for (int tries = 0; checked_ <= step && tries < 1500; ++tries) QTest::qWait(20);
  }

  // Polls from the event loop, which the dialog's own modal run keeps turning.
  void waitForNewDialogs(std::size_t step, std::vector<TForm*> before) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tries = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=, this] {
      std::vector<TForm*> opened = shownForms();
      std::erase_if(opened, [&](TForm* f) { return std::find(before.begin(), before.end(), f) != before.end(); });
      if (opened.empty() && ++*tries < 1500) return;
      timer->stop();
      timer->deleteLater();
      EXPECT_FALSE(opened.empty()) << openings_[step].button << " opened nothing";
      checkAndGoOn(step, opened);
    });
    timer->start();
  }

  void checkAndGoOn(std::size_t step, const std::vector<TForm*>& opened) {
    // A dialog finishes its layout as it first becomes the active window.
    for (TForm* f : opened)
      if (f->Modal()) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->Window())) << f->Name();
      }
    Application->ProcessMessages();
    for (TForm* f : opened)
      for (const FormFinding& finding : findingsOn(*f, screen_)) found_.insert(finding);
    ++checked_;
    const bool more = step + 1 < openings_.size();
    if (more) press(step + 1);
    // A dialog ended by its own button, in the step after, is not closed again.
    if (more && openings_[step + 1].then == Then::EndsItsDialog) return;
    for (TForm* f : opened) {
      if (!f->Visible()) continue;
      // Its own Cancel where it has one: a dialog may take a close it did not ask for as OK.
      TControl* cancel = controlNamed(f, "Cancel");
      if (cancel && cancel->Visible() && cancel->Enabled())
        cancel->Click();
      else if (f->Modal())
        f->SetModalResult(mrCancel);
      else
        f->Close();
    }
  }

  const std::vector<Opening>& openings_;
  TRect screen_;
  std::set<FormFinding>& found_;
  std::size_t checked_ = 0;
};

// A screen of the program at a density on a screen of a size.
struct Density {
  const char* area;    // the issue area its findings belong to
  const char* screen;  // "case screen", "case screen with a matter", "calendar entry"...
  int dotsPerInch = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  // The matter the command line names, shown as a user shows it; none: the screen as it starts.
  const char* client = nullptr;
  const char* suffix = nullptr;
  // Dialogs opened on the screen, one within the other, each checked as it shows.
  std::vector<Opening> openings = {};
  // Where the screen's openings start: the calendar's search screen with items found, and with
  // an attorney chosen for the month view.
  bool searched = false;

  std::string name() const {
    std::string words = std::string(screen) + " at " + std::to_string(dotsPerInch) + " on " +
                        std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    std::string camel;
    bool upper = true;
    for (char c : words) {
      if (c == ' ' || c == '-') {
        upper = true;
        continue;
      }
      camel += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
    return camel;
  }
};

bool madeAlready(const std::vector<TForm*>& forms, const char* className) {
  return std::any_of(forms.begin(), forms.end(), [&](TForm* f) { return f->ClassName() == className; });
}

// A window of its own is a dialog a user can open: the check made it, or the program made it at
// start and keeps it hidden until its button; one the program sizes only as it shows it (the
// narrative code chooser, placed beside the editor that opens it) is checked where an opening
// shows it. A form docked into the window is seen only as the program left it: shown, in shown
// parents.
bool seen(const TForm& form) {
  if (form.Parent() == nullptr) return form.Visible() || (form.ClientWidth() > 0 && form.ClientHeight() > 0);
  for (const TControl* c = &form; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

// The matter's twenty description lines, and the narrative code chooser its button opens beside them.
const std::vector<Opening> kDescriptionEditor = {{"CaseDescriptionF", "DescriptionBitBtn"},
                                                 {"DescriptionsF", "BitBtnNarrCodes"}};
// A dummy's receptors with their shares.
const std::vector<Opening> kFeeSplit = {{"ClientCaseLookF1", "FeeSplitBitBtn"}};
// A matter's addresses with their rows, and the record view of one its Edit Address opens.
const std::vector<Opening> kAddresses = {{"ClientCaseLookF1", "CaseAddressBitBtn"}, {"CaseAddressF", "Edit Address"}};
// Every matter in the search and replace grid, three lines a row, and its search choices.
const std::vector<Opening> kCaseGrid = {{"CaseF", "GridViewBitBtn"}, {"CaseGridF", "Search"}};
// The electronic billing codes, shrunk as their first showing shrinks them.
const std::vector<Opening> kBillingCodes = {{"CaseMiscF", "Button1"}};
// The month picker, and the month it leads to.
const std::vector<Opening> kMonthView = {{"CaseF", "SpeedButtonMonth"}, {"MonthF", "SaveBitBtn", Then::EndsItsDialog}};

// The screens checked, each at both densities on both screen sizes.
std::vector<Density> densities() {
  const std::vector<Density> screens = {
      {"case screen", "case screen", 0, 0, 0},
      {"case screen", "case screen with a matter", 0, 0, 0, "ADAMS", "2", kDescriptionEditor},
      {"case screen", "case screen with addresses", 0, 0, 0, "ADAMS", "3", kAddresses},
      {"case screen", "case screen with a dummy", 0, 0, 0, "BRIGHT", "10", kFeeSplit},
      {"case screen", "case screen with the case grid", 0, 0, 0, "ADAMS", "1", kCaseGrid},
      {"case screen", "case screen with the billing codes", 0, 0, 0, "ADAMS", "1", kBillingCodes},
      {"calendar", "calendar entry", 0, 0, 0},
      {"calendar", "calendar search", 0, 0, 0, nullptr, nullptr, {}, true},
      {"calendar", "calendar month view", 0, 0, 0, nullptr, nullptr, kMonthView, true},
  };
  std::vector<Density> all;
  for (const Density& screen : screens)
    for (int dotsPerInch : {96, 120})
      for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
        Density d = screen;
        d.dotsPerInch = dotsPerInch;
        d.screenWidth = width;
        d.screenHeight = height;
        all.push_back(d);
      }
  return all;
}

// The screen's size in the facts the program places its windows by.
ScreenFacts screenOf(const Density& density) {
  ScreenFacts facts;
  facts.width = facts.primaryMonitorWidth = density.screenWidth;
  facts.height = facts.primaryMonitorHeight = density.screenHeight;
  facts.workArea = Rect(0, 0, density.screenWidth, density.screenHeight);
  return facts;
}

// The calendar's search screen with AMB's items found, as a user brings it up: Find Items, the
// attorney's code, Find.
void searchTheCalendar() {
  TComponent* main = Application->MainForm();
  for (const char* button : {"CalSearchBitBtn", "DoFindBitBtn"}) {
    if (std::string(button) == "DoFindBitBtn") {
      ASSERT_NE(RA1F, nullptr);
      RA1F->CCACode->SetText("AMB");
    }
    auto* control = dynamic_cast<TControl*>(main->FindComponent(button));
    ASSERT_NE(control, nullptr) << button;
    control->Click();
    Application->runUntilIdle();
  }
  auto* found = dynamic_cast<StatusBar*>(main->FindComponent("StatusBar2"));
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->SimpleText().find("calendar items found"), std::string::npos);
  ASSERT_NE(found->SimpleText().substr(0, 2), "0 ") << "AMB's items found";
}

class FormCheck : public ::testing::TestWithParam<Density> {};

TEST_P(FormCheck, EveryFormShowsWhatItHoldsWholeAndOnTheScreen) {
  const Density density = GetParam();
  const bool calendar = std::string(density.area) == "calendar";
  Screen->SetPixelsPerInch(density.dotsPerInch);
  qn::ui::setScreenFacts(screenOf(density));
  const TRect screen = Rect(0, 0, density.screenWidth, density.screenHeight);
  const MessageBoxPresenter previous = qn::ui::setMessageBoxPresenter([](const MessageBoxRequest&) { return mrOk; });
  std::vector<std::string> arguments{demoprograms::todayArgument() + (calendar ? "d" : "")};
  if (density.client) arguments.insert(arguments.end(), {density.client, "x_x_x", density.suffix});
  demoprograms::MainBlockOnDemo program(arguments);
  ASSERT_TRUE(program.start()) << program.errors();
  for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
  if (density.client) {
    // The client code waits with the command line's suffix; leaving it and the suffix shows the
    // matter.
    ASSERT_TRUE(demoprograms::activateCaseWindow());
    demoprograms::tab();
    demoprograms::tab();
    for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
    ASSERT_EQ(Trim(ClientCaseLookF1->CaseSuffix->Text()), density.suffix);
    ASSERT_TRUE(HeaderEditsShown) << "the matter is shown";
  }
  if (density.searched) {
    ASSERT_NO_FATAL_FAILURE(searchTheCalendar());
  }

  std::vector<TForm*> forms;
  collectForms(Application, forms);
  // The dialogs made on demand, each made here as the program makes it; with a matter shown, those
  // its buttons open, as they show it.
  std::vector<std::string> notMade;
  for (const TClassInfo* cls : density.client ? std::vector<const TClassInfo*>{} : RegisteredClasses()) {
    bool isForm = false;
    for (const TClassInfo* c = cls; c; c = c->parent) isForm = isForm || c == TForm::StaticClassInfo();
    if (!isForm || kNeverShown.count(cls->name) || madeAlready(forms, cls->name)) continue;
    try {
      if (auto* form = dynamic_cast<TForm*>(CreateComponentByClassName(cls->name, Application)))
        forms.push_back(form);
    } catch (const std::exception& e) {
      notMade.push_back(std::string(cls->name) + ": " + e.what());
    }
  }
  EXPECT_TRUE(notMade.empty()) << "forms the check could not make: " << ::testing::PrintToString(notMade);
  if (!density.client) { EXPECT_GE(forms.size(), 35u) << "the start-up forms and the dialogs"; }

  std::set<FormFinding> found;
  OpeningWalk(density.openings, screen, found).run();
  for (TForm* form : forms) {
    const bool calendarDialog = kCalendarDialogs.count(form->ClassName().c_str()) > 0;
    // The calendar's screen is the main window with its calendar panels and the calendar's dialogs.
    if (calendar ? (form->Parent() == nullptr && form != Application->MainForm() && !calendarDialog)
                 : calendarDialog)
      continue;
    if (!seen(*form)) continue;
    // Sized as its first showing sizes it (once: a form scales only from its design).
    if (!form->Visible() && form->Parent() == nullptr) form->scaleToScreen();
    for (const FormFinding& finding : findingsOn(*form, screen)) found.insert(finding);
  }

  for (const DeliberateException& meant : deliberateExceptions()) found.erase({meant.where, meant.what});
  std::set<FormFinding> known;
  for (const KnownFormFault& fault : knownFormFaults())
    if (fault.screen == std::string(density.screen) && fault.dotsPerInch == density.dotsPerInch &&
        fault.screenWidth == density.screenWidth)
      known.insert({fault.where, fault.what});
  std::string newFindings, staleEntries;
  for (const FormFinding& f : found)
    if (!known.count(f))
      newFindings += "  {\"" + std::string(density.area) + "\", \"" + density.screen + "\", " +
                     std::to_string(density.dotsPerInch) + ", " + std::to_string(density.screenWidth) + ", \"" +
                     f.where + "\", \"" + f.what + "\"},\n";
  for (const FormFinding& f : known)
    if (!found.count(f)) staleEntries += "  " + f.where + ": " + f.what + "\n";
  EXPECT_TRUE(newFindings.empty()) << "new findings on the " << density.screen << " at " << density.dotsPerInch
                                   << " dots per inch on " << density.screenWidth << "x" << density.screenHeight << ":\n"
                                   << newFindings;
  EXPECT_TRUE(staleEntries.empty()) << "known faults no longer found (mended: remove their entries):\n" << staleEntries;
  qn::ui::setMessageBoxPresenter(previous);
  qn::ui::setScreenFacts(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Screens, FormCheck, ::testing::ValuesIn(densities()),
                         [](const ::testing::TestParamInfo<Density>& info) { return info.param.name(); });

}  // namespace
}  // namespace formcheck
