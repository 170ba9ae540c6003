#pragma once
// A scenario's fixture: a fresh demo, a display of its own and the program started on it; every
// process torn down when the scenario ends, however it ends. Test code only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acceptance/ProgramWindow.h"
#include "acceptance/VirtualDisplay.h"

namespace acceptance {

// The client code and suffix typed into the header as a user finds a matter; the matter shown.
void findMatter(ProgramWindow& program, const std::string& client, const std::string& suffix);
// ADAMS-1 has notes, which the program shows in their own window with the matter: closed as a
// user closes them, back to the main window.
void closeTheNotes(ProgramWindow& program);
// The control's whole text selected and replaced by typing.
void retype(ProgramWindow& program, const std::string& form, const std::string& name, const std::string& text);
// Undelete opened from the case screen, the list's only line (the one deleted matter) chosen with
// a click on it.
void chooseTheOnlyDeletedMatter(ProgramWindow& program);
// The undelete list's OK, and Yes to the question; what comes next is the caller's.
void undeleteTheChosen(ProgramWindow& program);
// In the case grid, Find and Replace opened by its key and typed into at once, as a typist goes on
// once the dialog shows: the first letter chooses the department code to look in, then the code
// to find and its replacement, and Return asks for the replace.
void askToReplaceTheDepartment(ProgramWindow& program, const std::string& from, const std::string& to);

class Scenario : public ::testing::Test {
 protected:
  Scenario();
  ~Scenario() override;

  // From here on the program runs from a folder of the scenario's own, a copy of the build's
  // program folder without its user dictionaries: what the program writes beside itself
  // (userdic.tlx, the spelling configuration) stays the scenario's. The folder's path.
  std::string runFromAProgramFolderOfItsOwn();
  const std::string& programFolder() const { return programFolder_; }

  // The program on the demo in the case screen (or the docket calendar), its main window active
  // with the focus where it starts.
  void startCaseScreen();
  void startCalendar();
  // The case screen on a fresh demo whose machine keeps the host setting's value.
  void startCaseScreenWithSetting(const std::string& name, const std::string& value);

  void findMatter(const std::string& client, const std::string& suffix) { acceptance::findMatter(program(), client, suffix); }
  void closeTheNotes() { acceptance::closeTheNotes(program()); }
  void retype(const std::string& form, const std::string& name, const std::string& text) {
    acceptance::retype(program(), form, name, text);
  }
  // ADAMS-1 found, its notes closed, its department changed from PR to LT and saved, as another
  // process reads it: the session's audit trail then holds the change. At the workstation given,
  // else at the first.
  void changeAdamsOnesDepartment(ProgramWindow& workstation);
  void changeAdamsOnesDepartment() { changeAdamsOnesDepartment(program()); }

  // A record file of the demo's data folder as another process reads it.
  std::string dumped(const char* file) const;
  std::string dataFolder() const { return demo_ + "/data"; }
  // A file of the data folder by the name it has on disk, whatever its letters' case; empty when
  // there is none.
  std::string dataFileOnDisk(const std::string& name) const;
  // The file's dump, by its name in any case; empty when the data folder has no such file.
  std::string dumpedIfThere(const std::string& name) const;
  const std::string& demo() const { return demo_; }
  const std::string& work() const { return work_; }

  ProgramWindow& program() { return *program_; }

  // The display's size, for a fixture that places several windows: set before a start.
  void setScreenSize(int width, int height);
  // The desktop's density in dots per inch (96 unless set): set before a start.
  void setScreenDensity(int dotsPerInch) { dotsPerInch_ = dotsPerInch; }
  // A second workstation's program on the same display and the demo's data folder: the machine
  // root an office's other machine has (its own workstation id, as the demo seeding sets one up),
  // started as startCaseScreen starts the first (its arguments the same), both windows then sharing
  // the display. Only after a start.
  ProgramWindow& startAnotherWorkstation(const std::string& workstationId);

 private:
  // `prepare` changes the fresh demo before the program starts on it.
  void start(const std::vector<std::string>& arguments, const std::function<void()>& prepare = {});
  ProgramStart programStart(const std::string& machineRoot, const std::string& workFolder, bool sharesTheDisplay) const;

  std::string demo_;
  std::string work_;
  std::string programFolder_;
  std::vector<std::string> arguments_;
  int screenWidth_ = 1280, screenHeight_ = 1024;
  int dotsPerInch_ = 96;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ProgramWindow> program_;
  std::vector<std::unique_ptr<ProgramWindow>> others_;
};

// ADAMS-1's notes as stored in a dump of the description file: its lines from 31 on, fifty
// characters each.
std::string storedNotesOfAdamsOne(const std::string& dump);

// The text of the matter's record among a dump of the case file (or of the deleted matters'
// file), by its client and suffix key ("ADAMS        2", after the record's four bytes of
// number); empty without one.
std::string matterText(const std::string& dump, const std::string& key);
bool holdsMatter(const std::string& dump, const std::string& key);

// "ADAMS  " as the screens' text shows a code padded in its field: compared without the blanks.
std::string trimmed(const std::string& text);

}  // namespace acceptance
