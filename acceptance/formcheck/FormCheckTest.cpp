// Every form the program can show, made as the program makes it on the demo, at 96 and at 120 dots
// per inch: a visible control whose text does not fit, two visible siblings over each other, or a
// visible control outside its parent is a finding; a finding not in the table of known faults
// fails, and so does an entry of the table no longer found (mended: the entry goes).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "acceptance/formcheck/FormFindings.h"
#include "acceptance/formcheck/KnownFormFaults.h"
#include "app/programtests/DemoPrograms.h"
#include "app/programtests/MainBlockOnDemo.h"
#include "core/Globals.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/Application.h"
#include "framework/ui/Form.h"
#include "framework/ui/MessageBoxService.h"
#include "framework/ui/Screen.h"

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

// A screen of the program at a density.
struct Density {
  const char* area;    // the issue area its findings belong to
  const char* screen;  // "case screen", "calendar entry" or "calendar search"
  int dotsPerInch;
  const char* name;
};

void collectForms(TComponent* owner, std::vector<TForm*>& forms) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(owner->Components(i))) forms.push_back(form);
    collectForms(owner->Components(i), forms);
  }
}

bool madeAlready(const std::vector<TForm*>& forms, const char* className) {
  return std::any_of(forms.begin(), forms.end(), [&](TForm* f) { return f->ClassName() == className; });
}

// A docked form hidden on this screen is not seen; a form of its own window is seen when opened.
bool seen(const TForm& form) {
  for (const TControl* c = &form; c->Parent(); c = c->Parent())
    if (!c->Visible()) return false;
  return form.Parent() == nullptr || form.Visible();
}

class FormCheck : public ::testing::TestWithParam<Density> {};

TEST_P(FormCheck, EveryControlOfEveryFormIsWholeApartAndInsideItsParent) {
  const Density density = GetParam();
  const bool calendar = std::string(density.area) == "calendar";
  const bool search = std::string(density.screen) == "calendar search";
  Screen->SetPixelsPerInch(density.dotsPerInch);
  const MessageBoxPresenter previous = qn::ui::setMessageBoxPresenter([](const MessageBoxRequest&) { return mrOk; });
  demoprograms::MainBlockOnDemo program({demoprograms::todayArgument() + (calendar ? "d" : "")});
  ASSERT_TRUE(program.start()) << program.errors();
  for (int rest = 0; rest < 20 && PanelInitStep < 8; ++rest) Application->runUntilIdle();
  if (search) {
    // Find Items, as a user presses it, brings up the search screen.
    auto* findItems = dynamic_cast<TControl*>(Application->MainForm()->FindComponent("CalSearchBitBtn"));
    ASSERT_NE(findItems, nullptr);
    findItems->Click();
    Application->runUntilIdle();
  }

  std::vector<TForm*> forms;
  collectForms(Application, forms);
  // The dialogs made on demand, each made here as the program makes it.
  std::vector<std::string> notMade;
  for (const TClassInfo* cls : RegisteredClasses()) {
    bool isForm = false;
    for (const TClassInfo* c = cls; c; c = c->parent) isForm = isForm || c == TForm::StaticClassInfo();
    if (!isForm || kNeverShown.count(cls->name) || madeAlready(forms, cls->name)) continue;
    try {
      if (auto* form = dynamic_cast<TForm*>(CreateComponentByClassName(cls->name, Application))) forms.push_back(form);
    } catch (const std::exception& e) {
      notMade.push_back(std::string(cls->name) + ": " + e.what());
    }
  }
  EXPECT_TRUE(notMade.empty()) << "forms the check could not make: " << ::testing::PrintToString(notMade);
  EXPECT_GE(forms.size(), 35u) << "the start-up forms and the dialogs";

  std::set<FormFinding> found;
  for (TForm* form : forms) {
    const bool calendarDialog = kCalendarDialogs.count(form->ClassName().c_str()) > 0;
    // The calendar's screen is the main window with its calendar panels and the calendar's dialogs.
    if (calendar ? (form->Parent() == nullptr && form != Application->MainForm() && !calendarDialog)
                 : calendarDialog)
      continue;
    if (!seen(*form)) continue;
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
                                           Density{"calendar", "calendar entry", 96, "CalendarEntryAt96"},
                                           Density{"calendar", "calendar entry", 120, "CalendarEntryAt120"},
                                           Density{"calendar", "calendar search", 96, "CalendarSearchAt96"},
                                           Density{"calendar", "calendar search", 120, "CalendarSearchAt120"}),
                         [](const ::testing::TestParamInfo<Density>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace formcheck
