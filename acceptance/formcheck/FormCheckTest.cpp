// Every form the program can show, made as the program makes it on the demo, at 96 and at 120 dots
// per inch: a visible control whose text does not fit, two visible siblings over each other, or a
// visible control outside its parent is a finding; a finding not in the table of known faults
// fails, and so does an entry of the table no longer found (mended: the entry goes). With a
// matter shown, its windows and the dialogs its buttons open are checked as they show that matter.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "acceptance/formcheck/FormFindings.h"
#include "acceptance/formcheck/KnownFormFaults.h"
#include "app/programtests/DemoPrograms.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "app/programtests/ProgramKeyboard.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/Globals.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/StringUtils.h"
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

// A button the program opens a dialog by, on a form shown at the time (a panel of the main window
// or a dialog opened before it).
struct Opening {
  const char* form;
  const char* button;
};

// A screen of the program at a density.
struct Density {
  const char* area;    // the issue area its findings belong to
  const char* screen;  // "case screen", "case screen with a matter", "calendar entry"...
  int dotsPerInch;
  const char* name;
  // The matter the command line names, shown as a user shows it; none: the screen as it starts.
  const char* client = nullptr;
  const char* suffix = nullptr;
  // Dialogs opened on the matter, one within the other, each checked as it shows the matter.
  std::vector<Opening> openings = {};
};

void collectForms(TComponent* owner, std::vector<TForm*>& forms) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(owner->Components(i))) forms.push_back(form);
    collectForms(owner->Components(i), forms);
  }
}

TForm* formNamed(const char* name) {
  std::vector<TForm*> forms;
  collectForms(Application, forms);
  for (TForm* form : forms)
    if (form->Name() == name) return form;
  return nullptr;
}

// The dialogs opened one within the other as a user opens them, each checked once it shows (from
// the loop it runs in), then all closed as Cancel closes them.
void openAndCheck(const std::vector<Opening>& openings, std::size_t step, std::set<FormFinding>& found) {
  if (step == openings.size()) return;
  const Opening& opening = openings[step];
  TForm* form = formNamed(opening.form);
  auto* button = form ? dynamic_cast<TControl*>(form->FindComponent(opening.button)) : nullptr;
  ASSERT_NE(button, nullptr) << opening.form << "." << opening.button;
  std::vector<TForm*> shownBefore;
  collectForms(Application, shownBefore);
  std::erase_if(shownBefore, [](TForm* f) { return !f->Visible(); });
  bool looked = false;
  QTimer::singleShot(0, QCoreApplication::instance(), [&] {
    std::vector<TForm*> opened;
    collectForms(Application, opened);
    std::erase_if(opened, [&](TForm* f) {
      return !f->Visible() || std::find(shownBefore.begin(), shownBefore.end(), f) != shownBefore.end();
    });
    EXPECT_FALSE(opened.empty()) << opening.button << " opened nothing";
    // A dialog finishes its layout as it first becomes the active window.
    for (TForm* f : opened)
      if (f->Modal()) EXPECT_TRUE(QTest::qWaitForWindowActive(f->Window())) << f->Name();
    Application->ProcessMessages();
    for (TForm* f : opened)
      for (const FormFinding& finding : findingsOn(*f)) found.insert(finding);
    openAndCheck(openings, step + 1, found);
    looked = true;
    for (TForm* f : opened) {
      if (f->Modal())
        f->SetModalResult(mrCancel);
      else
        f->Close();
    }
  });
  button->Click();
  Application->runUntilIdle();
  EXPECT_TRUE(looked) << opening.button << ": the check never ran while its dialog showed";
}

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

class FormCheck : public ::testing::TestWithParam<Density> {};

TEST_P(FormCheck, EveryControlOfEveryFormIsWholeApartAndInsideItsParent) {
  const Density density = GetParam();
  const bool calendar = std::string(density.area) == "calendar";
  const bool search = std::string(density.screen) == "calendar search";
  Screen->SetPixelsPerInch(density.dotsPerInch);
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
  if (search) {
    // Find Items, as a user presses it, brings up the search screen.
    auto* findItems = dynamic_cast<TControl*>(Application->MainForm()->FindComponent("CalSearchBitBtn"));
    ASSERT_NE(findItems, nullptr);
    findItems->Click();
    Application->runUntilIdle();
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
  if (!density.client) EXPECT_GE(forms.size(), 35u) << "the start-up forms and the dialogs";

  std::set<FormFinding> found;
  openAndCheck(density.openings, 0, found);
  for (TForm* form : forms) {
    const bool calendarDialog = kCalendarDialogs.count(form->ClassName().c_str()) > 0;
    // The calendar's screen is the main window with its calendar panels and the calendar's dialogs.
    if (calendar ? (form->Parent() == nullptr && form != Application->MainForm() && !calendarDialog)
                 : calendarDialog)
      continue;
    if (!seen(*form)) continue;
    // Sized as its first showing sizes it (once: a form scales only from its design).
    if (!form->Visible() && form->Parent() == nullptr) form->scaleToScreen();
    for (const FormFinding& finding : findingsOn(*form)) found.insert(finding);
  }

  std::set<FormFinding> known;
  for (const KnownFormFault& fault : knownFormFaults())
    if (fault.screen == std::string(density.screen) && fault.dotsPerInch == density.dotsPerInch)
      known.insert({fault.where, fault.what});
  std::string newFindings, staleEntries;
  for (const FormFinding& f : found)
    if (!known.count(f))
      newFindings += "  {\"" + std::string(density.area) + "\", \"" + density.screen + "\", " +
                     std::to_string(density.dotsPerInch) + ", \"" + f.where + "\", \"" + f.what + "\"},\n";
  for (const FormFinding& f : known)
    if (!found.count(f)) staleEntries += "  " + f.where + ": " + f.what + "\n";
  EXPECT_TRUE(newFindings.empty()) << "new findings on the " << density.screen << " at " << density.dotsPerInch
                                   << " dots per inch:\n"
                                   << newFindings;
  EXPECT_TRUE(staleEntries.empty()) << "known faults no longer found (mended: remove their entries):\n" << staleEntries;
  qn::ui::setMessageBoxPresenter(previous);
}

INSTANTIATE_TEST_SUITE_P(Densities, FormCheck,
                         ::testing::Values(Density{"case screen", "case screen", 96, "CaseScreenAt96"},
                                           Density{"case screen", "case screen", 120, "CaseScreenAt120"},
                                           Density{"case screen", "case screen with a matter", 96,
                                                   "CaseScreenWithAMatterAt96", "ADAMS", "1", kDescriptionEditor},
                                           Density{"case screen", "case screen with a matter", 120,
                                                   "CaseScreenWithAMatterAt120", "ADAMS", "1", kDescriptionEditor},
                                           Density{"case screen", "case screen with a dummy", 96,
                                                   "CaseScreenWithADummyAt96", "BRIGHT", "10", kFeeSplit},
                                           Density{"case screen", "case screen with a dummy", 120,
                                                   "CaseScreenWithADummyAt120", "BRIGHT", "10", kFeeSplit},
                                           Density{"calendar", "calendar entry", 96, "CalendarEntryAt96"},
                                           Density{"calendar", "calendar entry", 120, "CalendarEntryAt120"},
                                           Density{"calendar", "calendar search", 96, "CalendarSearchAt96"},
                                           Density{"calendar", "calendar search", 120, "CalendarSearchAt120"}),
                         [](const ::testing::TestParamInfo<Density>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace formcheck
