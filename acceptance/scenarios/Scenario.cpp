/*
 * The fixture's side of each scenario: a fresh demo seeded per start, a virtual display, and the
 * program launched from `programFolder_` onto it, plus helpers that drive its windows as a user
 * would and read its record files through another process. `start` and the destructor both tear
 * down in the same order: other workstations, then the first program, then the display.
 * `programStart` dereferences `display_`, so every launch happens only after `start` has made the
 * display.
 */
#include "acceptance/scenarios/Scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/programtests/DemoPrograms.h"
#include "core/SettingKeys.h"
#include "app/programtests/DemoRecords.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/RegistryKey.h"
#include "testing/TestDirs.h"

namespace acceptance {

// Only blanks are stripped, not tabs: "  PR  " gives "PR", and a field of nothing but blanks gives
// "".
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // The length is last minus first plus one: " PR " has first 1 and last 2, so two characters.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The build's running program folder serves until `runFromAProgramFolderOfItsOwn` replaces it.
Scenario::Scenario() : programFolder_(qn::os::runningProgramFolder()) { adoptOrphans(); }

std::string Scenario::runFromAProgramFolderOfItsOwn() {
  namespace fs = std::filesystem;
  const fs::path from = qn::os::runningProgramFolder();
  const fs::path to = qn::testing::makeScratchDir("program");
  // The program, its libraries, code tables, help and dictionary pointers; neither the test
  // programs nor what the build's runs wrote for themselves.
  const std::set<std::string> ownWrites{"userdic.tlx", "correct.tlx", "VORLEX.CFG"};
  // Extensions match case-sensitively, so only an upper-case ".QC" is copied.
  const std::set<std::string> kinds{".so", ".clo", ".QC", ".hlp", ".tlx", ".clx"};
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path& file = entry.path();
    // The skip comes first, so a "userdic.tlx" stays behind even though ".tlx" is a copied kind.
    if (ownWrites.count(file.filename().string())) continue;
    // The help folder is linked rather than copied; every other folder is left out.
    if (entry.is_directory() && file.filename() == "help")
      fs::create_directory_symlink(file, to / "help");
    else if (entry.is_regular_file() && (file.filename() == "qncases" || kinds.count(file.extension().string())))
      fs::copy_file(file, to / file.filename());
  }
  // Only later launches see the new folder, since `programStart` reads `programFolder_` when
  // called; a program already running keeps its own.
  programFolder_ = to.string();
  return programFolder_;
}

// The programs end before the display they draw on; the adopted children are ended last.
Scenario::~Scenario() {
  others_.clear();
  program_.reset();
  display_.reset();
  endAdoptedChildren();
}

void Scenario::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

ProgramStart Scenario::programStart(const std::string& machineRoot, const std::string& workFolder,
                                    bool sharesTheDisplay) const {
  // The executable is always "qncases" inside `programFolder_`.
  return ProgramStart{programFolder_ + "/qncases", display_->name(), machineRoot, arguments_, workFolder, sharesTheDisplay};
}

void Scenario::start(const std::vector<std::string>& arguments, const std::function<void()>& prepare) {
  // Started again, the programs before end before the display they talk to.
  others_.clear();
  program_.reset();
  display_.reset();
  // Each start seeds a new demo, and `prepare` runs on it before the display and the program
  // exist.
  demo_ = demoprograms::seedDemo();
  if (prepare) prepare();
  work_ = qn::testing::makeScratchDir("scenario");
  arguments_ = arguments;
  display_ = std::make_unique<VirtualDisplay>(work_, screenWidth_, screenHeight_, dotsPerInch_);
  // A failed ASSERT returns from `start`, so no program is launched without a display name.
  ASSERT_FALSE(display_->name().empty());
  // The first program never starts in shared-display mode; `startAnotherWorkstation` switches it
  // later.
  program_ = std::make_unique<ProgramWindow>(programStart(demo_ + "/root", work_, false));
  ASSERT_TRUE(program_->waitForActiveForm("CaseF")) << "the main window never became active\n" << program_->describe();
}

ProgramWindow& Scenario::startAnotherWorkstation(const std::string& workstationId) {
  // Each workstation gets its own machine root from the seeding and its own work folder, e.g.
  // `work_` + "/workstation2".
  const std::string root = demoprograms::seedWorkstation(demo_, workstationId);
  const std::string work = work_ + "/workstation" + workstationId;
  std::filesystem::create_directories(work);
  others_.push_back(std::make_unique<ProgramWindow>(programStart(root, work, true)));
  // EXPECT rather than ASSERT below, since this method must still return the window.
  program_->shareTheDisplay();
  ProgramWindow& other = *others_.back();
  EXPECT_TRUE(other.waitForActiveForm("CaseF")) << "the main window never became active\n" << other.describe();
  return other;
}

void Scenario::startCaseScreen() {
  ASSERT_NO_FATAL_FAILURE(start({demoprograms::todayArgument()}));
  ASSERT_TRUE(program_->waitForFocus("ClientCode")) << program_->describe();
}

void Scenario::startCaseScreenWithSetting(const std::string& name, const std::string& value) {
  ASSERT_NO_FATAL_FAILURE(start({demoprograms::todayArgument()}, [&] {
    // The demo machine's registry, written as the program would read it.
    const char* before = std::getenv("QN_ROOT");
    const std::string saved = before ? before : "";
    ::setenv("QN_ROOT", (demo_ + "/root").c_str(), 1);
    qn::os::RegistryKey host(qn::os::HKEY_LOCAL_MACHINE);
    // `written` is true only when the host key opened.
    const bool written = host.OpenKey(HostKey, false);
    if (written) host.WriteString(name, value);
    if (before)
      ::setenv("QN_ROOT", saved.c_str(), 1);
    else
      ::unsetenv("QN_ROOT");
    // This fatal failure returns only from the lambda; `start` still launches the program, and the
    // ASSERT_NO_FATAL_FAILURE around it then stops this method.
    ASSERT_TRUE(written) << name;
  }));
  ASSERT_TRUE(program_->waitForFocus("ClientCode")) << program_->describe();
}

void Scenario::startCalendar() {
  // The only difference from `startCaseScreen` is the "d" appended to the argument.
  ASSERT_NO_FATAL_FAILURE(start({demoprograms::todayArgument() + "d"}));
  ASSERT_TRUE(program_->waitForFocus("ClientCode")) << program_->describe();
}

void findMatter(ProgramWindow& program, const std::string& client, const std::string& suffix) {
  program.type(client);
  program.press("Tab");
  ASSERT_TRUE(program.waitForFocus("CaseSuffix")) << program.describe();
  program.type(suffix);
  program.press("Tab");
}

void closeTheNotes(ProgramWindow& program) {
  // Whether the notes came up at all tells a window never shown from one shown but not activated.
  ASSERT_TRUE(program.waitForActiveForm("NotesF"))
      << "the notes window: " << program.ask("control\tNotesF\t-") << "\n" << program.describe();
  program.click("NotesF", "Close");
  ASSERT_TRUE(program.waitForActiveForm("CaseF")) << program.describe();
}

void chooseTheOnlyDeletedMatter(ProgramWindow& program) {
  program.click("CaseF", "UndeleteBitBtn");
  ASSERT_TRUE(program.waitForActiveForm("UndeleteF")) << program.describe();
  const ControlView list = program.control("UndeleteF", "ListBox#1");
  // The click lands 20 pixels right of and 8 below the list's corner, on its first line.
  program.clickAt(list.x + 20, list.y + 8);
  ASSERT_TRUE(program.waitForControl("UndeleteF", "TPanel#1",
                                     [](const ControlView& v) { return v.text == "1 item(s) selected"; }))
      << program.describe();
}

void undeleteTheChosen(ProgramWindow& program) {
  program.click("UndeleteF", "OK");
  // The box's text must begin with this sentence (find returns 0), not merely contain it.
  ASSERT_TRUE(program.waitForBox([](const MessageBoxView& box) { return box.text.find("1 cases were selected.") == 0; }))
      << program.describe();
  program.clickBoxButton("Yes");
}

void retype(ProgramWindow& program, const std::string& form, const std::string& name, const std::string& text) {
  program.click(form, name);
  ASSERT_TRUE(program.waitForFocus(name)) << program.describe();
  // Home, then shift+End, selects the whole text so typing replaces it.
  program.press("Home");
  program.press("shift+End");
  program.type(text);
}

void askToReplaceTheDepartment(ProgramWindow& program, const std::string& from, const std::string& to) {
  program.press("alt+r");
  ASSERT_TRUE(program.waitForActiveForm("FindDlgF")) << program.describe();
  program.type("D");
  program.press("Tab");
  program.type(from);
  program.press("Tab");
  program.type(to);
  program.press("Return");
}

void Scenario::changeAdamsOnesDepartment(ProgramWindow& workstation) {
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(workstation, "ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(acceptance::closeTheNotes(workstation));
  // `trimmed` is needed because the field pads the code with blanks.
  ASSERT_TRUE(workstation.waitForControl("DepartmentF", "TableCode",
                                         [](const ControlView& v) { return v.showing && trimmed(v.text) == "PR"; }))
      << workstation.describe();
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "DepartmentF", "TableCode", "LT"));
  workstation.press("Tab");
  workstation.press("alt+s");
  // The save counts as done once a dump read by another process holds "LTES".
  ASSERT_TRUE(workstation.waitUntil([&] { return dumped("YCase.qf").find("LTES") != std::string::npos; }))
      << workstation.describe();
}

std::string storedNotesOfAdamsOne(const std::string& dump) {
  std::string notes;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.size() > 20 && record.compare(4, 14, "ADAMS        1") == 0 && record.substr(18, 2) >= "31")
      notes += record.substr(20, 50);
  return notes;
}

std::string matterText(const std::string& dump, const std::string& key) {
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.compare(4, key.size(), key) == 0) return record;
  return {};
}

bool holdsMatter(const std::string& dump, const std::string& key) { return !matterText(dump, key).empty(); }

std::string Scenario::dumped(const char* file) const { return demoprograms::dumpedByAnotherProcess(dataFolder(), file); }

std::string Scenario::dataFileOnDisk(const std::string& name) const {
  const auto lower = [](std::string text) {
    // Characters go through unsigned char so that bytes above 127 never reach tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
    if (lower(entry.path().filename().string()) == lower(name)) return entry.path().filename().string();
  return {};
}

std::string Scenario::dumpedIfThere(const std::string& name) const {
  const std::string onDisk = dataFileOnDisk(name);
  // When no such file exists, no dump is attempted and the result is empty.
  return onDisk.empty() ? std::string() : dumped(onDisk.c_str());
}

}  // namespace acceptance
