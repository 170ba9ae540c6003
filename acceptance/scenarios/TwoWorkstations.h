#pragma once
// Two workstations as an office has them: workstation 01 on the demo's machine root, 02 on a second
// machine root the demo seeding sets up, both on the demo's one data folder, their windows side by
// side on one display, each driven by keys and clicks at a typist's pace. A scenario's fixture
// derives from TwoWorkstationsScenario; test code only.
#include <functional>
#include <string>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {

// A message that is the record engine's own word, not the program's to an office: a status
// number, an engine error code, the engine's name.
bool rawEngineText(const std::string& text);

class TwoWorkstationsScenario : public Scenario {
 public:
  // Public, for the steps of a table of walks to use.
  // Both programs in the case screen (or the docket calendar), the first on the left half of the
  // display, the second on the right, each with its focus where it starts.
  void startBothInCaseScreen();
  void startBothInCalendar();

  ProgramWindow& first() { return program(); }
  ProgramWindow& second() { return *second_; }

  // The message box the workstation shows, once it shows one whose text holds part; a failure
  // naming what it shows after a generous wait. Its text.
  std::string boxSaying(ProgramWindow& workstation, const std::string& part);
  // That box answered with the button and gone (another box may follow it).
  void answerBox(ProgramWindow& workstation, const std::string& part, const std::string& button);
  // The closed matter the workstation shows deleted: Delete, and Yes to the question; whatever
  // comes next is the caller's.
  void deleteShownMatter(ProgramWindow& workstation);

  // The step taken at the workstation while another workstation's commit holds the data folder's
  // record file longer than a read waits (as on a loaded disk); the commit ends once the
  // workstation shows a box. The box's text.
  std::string boxDuringACommit(const std::string& recordFile, ProgramWindow& workstation, const std::function<void()>& step);

  // After the scenario: no message box either workstation showed held a raw engine text.
  void TearDown() override;

 protected:
  TwoWorkstationsScenario();

 private:
  void startBoth(bool calendar);
  ProgramWindow* second_ = nullptr;
};

}  // namespace acceptance
