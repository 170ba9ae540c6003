// Every underlined letter of every dialog the case screen and the calendar open acts: Alt and the
// letter does what a click on the control it underlines does. The walk is a table, one row a
// letter, and a dialog's rows are all its letters: a letter the dialog underlines on a control
// that can act and no row names fails the walk, so a letter that cannot act where it stands must
// not be underlined. A letter on a control shown grey is told but not pressed.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/Scenario.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

constexpr std::chrono::milliseconds kSteadyTypist{150};
constexpr std::chrono::milliseconds kQuickTypist{30};

// What the probe says the form underlines: each control's name by its letter, the letters of
// controls that can act apart from those shown grey.
struct Underlined {
  std::multimap<char, std::string> acting, grey;
};

Underlined underlinedIn(ProgramWindow& program, const std::string& form) {
  Underlined letters;
  for (const auto& [name, letter] : program.underlined(form))
    (program.control(form, name).enabled ? letters.acting : letters.grey).emplace(letter, name);
  return letters;
}

std::string lettersOf(const std::multimap<char, std::string>& letters) {
  std::string out;
  for (const auto& [letter, name] : letters) out += std::string(out.empty() ? "" : ", ") + letter + " (" + name + ")";
  return out;
}

// A row's letter on its way: the program, the press of the letter, a record file of the demo's
// data folder as another process reads it, and a file the program wrote beside itself.
struct Walking {
  ProgramWindow& program;
  std::function<void()> press;
  std::function<std::string(const char*)> dumped;
  std::function<std::string(const char*)> besideTheProgram;
};

struct LetterRow {
  char letter;
  const char* acts;  // what pressing it shows, for the failure message
  // Presses the letter, waits for what it did and puts the dialog back as it was (or leaves it
  // closed, for the walk to open again).
  std::function<bool(Walking&)> pressedActs;
};

// A letter whose control closes the dialog, the form named then active.
LetterRow closesTo(char letter, const char* acts, std::string back) {
  return {letter, acts, [back](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            return p.waitForActiveForm(back);
          }};
}

// A letter whose control opens another dialog, which Escape closes again.
LetterRow opensAndEscapes(char letter, const char* acts, std::string opened, std::string back) {
  return {letter, acts, [opened, back](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitForActiveForm(opened)) return false;
            p.press("Escape");
            return p.waitForActiveForm(back);
          }};
}

// A letter whose control opens a record in the record dialog, which Escape closes without keeping
// it (a record added or shown in place of none counts as changed, and is not kept).
LetterRow opensARecord(char letter, const char* acts, std::string back) {
  return {letter, acts, [back](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitForActiveForm("TdcRecordViewForm")) return false;
            p.press("Escape");
            bool answered = false;
            return p.waitUntil([&] {
              if (p.messageBox().shown) {
                if (!answered) p.clickBoxButton("No");
                answered = true;
                return false;
              }
              const WindowState now = p.state();
              return now.form == back || now.formClass == back;
            });
          }};
}

// A letter whose control tells something in a message box, answered with the button.
LetterRow tells(char letter, const char* acts, std::string part, std::string button, std::string back) {
  return {letter, acts, [part, button, back](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitForBox([&](const MessageBoxView& box) { return box.text.find(part) != std::string::npos; }))
              return false;
            p.clickBoxButton(button);
            return p.waitForNoBox() && p.waitForActiveForm(back);
          }};
}

// A letter whose control closes the dialog, the program's word after it (if any) answered with OK,
// and the form named then active.
LetterRow closesAnsweringTo(char letter, const char* acts, std::string back) {
  return {letter, acts, [back](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            std::string answered;
            return p.waitUntil([&] {
              const MessageBoxView box = p.messageBox();
              if (box.shown) {
                if (box.text != answered) p.clickBoxButton("OK");
                answered = box.text;
                return false;
              }
              const WindowState now = p.state();
              return now.form == back || now.formClass == back;
            });
          }};
}

// The dark pixels in the rectangle once two looks a moment apart agree, that differ from those
// given; -1 when none such within the time.
int settledDarkPixelsOtherThan(ProgramWindow& p, const ControlView& where, int other) {
  int seen = -1, before = -2;
  const bool settled = p.waitUntil([&] {
    before = seen;
    seen = p.darkPixelsIn(where);
    return seen == before && seen != other;
  }, std::chrono::seconds(20));
  return settled ? seen : -1;
}

// The letter pressed: the dark pixels of the control as drawn once they changed and settled; -1
// when they did not change.
int drawnAfterAPress(Walking& w, const ControlView& drawn) {
  const int before = w.program.darkPixelsIn(drawn);
  w.press();
  return settledDarkPixelsOtherThan(w.program, drawn, before);
}

// A check box's letter, pressed twice: the box as drawn changes with each press (the first also
// draws the focus it takes), so it was checked and unchecked again, as it was.
LetterRow toggles(char letter, const char* acts, std::string form, std::string box) {
  return {letter, acts, [form, box](Walking& w) {
            const ControlView drawn = w.program.control(form, box);
            return drawnAfterAPress(w, drawn) >= 0 && drawnAfterAPress(w, drawn) >= 0;
          }};
}

class UnderlinedLetters;

struct DialogWalk {
  const char* name;
  bool calendar;  // started in the calendar, else in the case screen
  // Once, after the start: where `open` opens the dialog from.
  std::function<void(UnderlinedLetters&)> prepare;
  // Opens the dialog from there (or from where a row that closed it left the program).
  std::function<bool(ProgramWindow&)> open;
  const char* form;
  std::vector<LetterRow> rows;
  std::chrono::milliseconds pace = kSteadyTypist;
  // Run from a program folder of the walk's own, for what its letters write beside the program
  // (the user dictionary, the spelling configuration) to stay the walk's.
  bool writesBesideTheProgram = false;
};

DialogWalk writingBesideTheProgram(DialogWalk walk) {
  walk.writesBesideTheProgram = true;
  return walk;
}

void PrintTo(const DialogWalk& walk, std::ostream* out) { *out << walk.name; }

class UnderlinedLetters : public Scenario, public ::testing::WithParamInterface<DialogWalk> {
 public:
  // For the walks' preparations.
  using Scenario::changeAdamsOnesDepartment;
  using Scenario::dumped;
  using Scenario::program;
};

TEST_P(UnderlinedLetters, EveryLetterOfTheDialogActs) {
  const DialogWalk& walk = GetParam();
  if (walk.writesBesideTheProgram) runFromAProgramFolderOfItsOwn();
  if (walk.calendar)
    ASSERT_NO_FATAL_FAILURE(startCalendar());
  else
    ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ProgramWindow& p = program();
  p.setKeyPace(walk.pace);
  if (walk.prepare) {
    ASSERT_NO_FATAL_FAILURE(walk.prepare(*this));
  }
  ASSERT_TRUE(walk.open(p)) << p.describe();

  // Every letter on a control that can act has its row; a row's letter may be on a control that
  // is grey as the dialog opens and can act once a row before it acted (Paste after Copy).
  const Underlined letters = underlinedIn(p, walk.form);
  std::set<char> rowLetters;
  for (const LetterRow& row : walk.rows) rowLetters.insert(row.letter);
  for (const auto& [letter, name] : letters.acting) {
    EXPECT_EQ(letters.acting.count(letter), 1u) << letter << " underlined twice: " << lettersOf(letters.acting);
    EXPECT_TRUE(rowLetters.count(letter)) << letter << " (" << name << ") without a row";
  }
  for (char letter : rowLetters)
    EXPECT_TRUE(letters.acting.count(letter) || letters.grey.count(letter))
        << "a row for " << letter << ", which " << walk.form << " underlines nowhere: " << lettersOf(letters.acting);
  std::cout << walk.form << " underlines " << lettersOf(letters.acting);
  if (!letters.grey.empty()) std::cout << "; on grey controls " << lettersOf(letters.grey);
  std::cout << "\n";

  for (const LetterRow& row : walk.rows) {
    SCOPED_TRACE(std::string("Alt+") + row.letter + ": " + row.acts);
    if (const WindowState now = p.state(); now.form != walk.form && now.formClass != walk.form) {
      ASSERT_TRUE(walk.open(p)) << p.describe();
    }
    const std::string key = std::string("alt+") + static_cast<char>(std::tolower(row.letter));
    Walking walking{p, [&] { p.press(key); }, [this](const char* file) { return dumped(file); },
                    [this](const char* file) { return qn::testing::readFileText(programFolder() + "/" + file); }};
    EXPECT_TRUE(row.pressedActs(walking)) << p.describe();
  }
}

// ---- The case screen's dialogs ----

// ADAMS-1 shown, its notes (which come up with it) closed.
void showAdamsOne(UnderlinedLetters& walk) {
  ASSERT_NO_FATAL_FAILURE(findMatter(walk.program(), "ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes(walk.program()));
}

std::function<bool(ProgramWindow&)> pressing(std::string keys, std::string form) {
  return [keys, form](ProgramWindow& p) {
    p.press(keys);
    return p.waitForActiveForm(form);
  };
}

std::function<bool(ProgramWindow&)> clicking(std::string onForm, std::string control, std::string form) {
  return [onForm, control, form](ProgramWindow& p) {
    p.click(onForm, control);
    return p.waitForActiveForm(form);
  };
}

DialogWalk addresses() {
  // Moving off the client's address shown in place of none asks before it becomes the matter's;
  // as with the mouse, No leaves it unsaved.
  const auto leavingTheClientsAddress = [](Walking& w) {
            ProgramWindow& p = w.program;
    w.press();
    if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("identical to your client's address") != std::string::npos; }))
      return false;
    p.clickBoxButton("No");
    return p.waitForNoBox() && p.waitForActiveForm("CaseAddressF");
  };
  // ADAMS-1 has none: its client's address is shown. N and L stay grey on a list of one.
  return {"Addresses",
          false,
          showAdamsOne,
          pressing("alt+a", "CaseAddressF"),
          "CaseAddressF",
          {
              {'F', "First leaves the client's address shown, asking first whether to keep it", leavingTheClientsAddress},
              {'P', "Previous leaves the client's address shown, asking first whether to keep it", leavingTheClientsAddress},
              opensARecord('A', "Add New Address opens the address", "CaseAddressF"),
              opensARecord('E', "Edit Address opens the address", "CaseAddressF"),
              tells('D', "Delete Address tells there is none", "No addresses currently exist!", "OK", "CaseAddressF"),
              {'C', "Copy makes Paste usable",
               [](Walking& w) {
            ProgramWindow& p = w.program;
                 w.press();
                 return p.waitForControl("CaseAddressF", "GlyphButton#3", [](const ControlView& v) { return v.enabled; });
               }},
              opensAndEscapes('S', "Paste offers its choices", "PasteF", "CaseAddressF"),
              closesTo('O', "OK closes the dialog", "CaseF"),
          }};
}

// Alt+X, up to the printing choices for the session's audit trail (a machine without printers is
// told so first).
bool exitToThePrintingChoices(ProgramWindow& p) {
  p.press("alt+x");
  return p.waitUntil([&] {
    if (p.messageBox().shown) p.press("Return");
    return p.state().form == "PrntDefF";
  });
}

// The notes window, opened by Edit, Enter/edit notes once it went (closed or behind the case
// screen).
bool openTheNotes(ProgramWindow& p) {
  if (p.state().form == "NotesF") return true;
  p.press("alt+e");
  p.press("e");
  return p.waitForActiveForm("NotesF");
}

bool openTheDescriptionEditor(ProgramWindow& p) { return pressing("alt+d", "DescriptionsF")(p); }

// The narrative chooser beside the description editor, serving its fifth line.
bool openTheNarrativeChooser(ProgramWindow& p) {
  if (p.state().form == "CaseF" && !openTheDescriptionEditor(p)) return false;
  p.click("DescriptionsF", "Edit5");
  if (!p.waitForFocus("Edit5")) return false;
  p.press("alt+n");
  return p.waitForActiveForm("NarrDscF");
}

void findBrightTen(UnderlinedLetters& walk) { ASSERT_NO_FATAL_FAILURE(findMatter(walk.program(), "BRIGHT", "10")); }

void searchAmbsItems(UnderlinedLetters& walk) { ASSERT_NO_FATAL_FAILURE(searchByAttorney(walk.program(), "AMB")); }

bool openTheMonthView(ProgramWindow& p) {
  if (!pressing("alt+m", "MonthF")(p)) return false;
  p.press("Return");
  return p.waitForActiveForm("CalEmpF");
}

void findAdamsOne(UnderlinedLetters& walk) { ASSERT_NO_FATAL_FAILURE(findMatter(walk.program(), "ADAMS", "1")); }

// The notes' text, typed at their end, stored by Save.
LetterRow notesSave() {
  return {'S', "Save stores what was typed into the notes", [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string note = "Letter S saved this";
            p.press("ctrl+End");
            p.type(" " + note);
            w.press();
            return p.waitUntil([&] { return storedNotesOfAdamsOne(w.dumped("Cdesc.qf")).find(note) != std::string::npos; });
          }};
}

// A row of the search's grid chosen by a click with Ctrl held; after Unselect all, Save to Scan
// finds no row chosen (with one chosen it would close the search).
LetterRow unselectAll() {
  return {'U', "Unselect all unchooses the chosen row", [](Walking& w) {
            ProgramWindow& p = w.program;
            p.clickCell("CaseGridF", "dcDBGrid1", 2, 3, "ctrl");
            w.press();
            p.press("alt+s");
            if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("No cases have been selected!") != std::string::npos; }))
              return false;
            p.clickBoxButton("Yes");
            return p.waitForNoBox() && p.waitForActiveForm("CaseGridF");
          }};
}

// The search's Save to Scan with no row chosen: asked whether to try again, Yes.
LetterRow saveToScanAsksForRows() {
  return tells('S', "Save to Scan asks for chosen rows first", "No cases have been selected!", "Yes", "CaseGridF");
}

// ---- The case screen's batch, reallocation and code dialogs: how they are reached ----

// The keys pressed one after another, the form named then active.
std::function<bool(ProgramWindow&)> pressingInTurn(std::vector<std::string> keys, std::string form) {
  return [keys, form](ProgramWindow& p) {
    for (const std::string& key : keys) p.press(key);
    return p.waitForActiveForm(form);
  };
}

// A message box whose text holds part, answered with the button.
bool answered(ProgramWindow& p, const std::string& part, const std::string& button) {
  if (!p.waitForBox([&](const MessageBoxView& box) { return box.text.find(part) != std::string::npos; })) return false;
  p.clickBoxButton(button);
  return true;
}

// The same, the form named then active.
bool answeredTo(ProgramWindow& p, const std::string& part, const std::string& button, const std::string& form) {
  return answered(p, part, button) && p.waitForNoBox() && p.waitForActiveForm(form);
}

// ADAMS-7, a matter the demo does not have, begun with its description: Add Multiple Cases makes
// a series from it.
void beginAdamsSeven(UnderlinedLetters& walk) {
  ProgramWindow& p = walk.program();
  ASSERT_NO_FATAL_FAILURE(findMatter(p, "ADAMS", "7"));
  ASSERT_TRUE(p.waitForFocus("AlternateID")) << p.describe();
  p.click("CaseDescriptionF", "CaseDescription");
  ASSERT_TRUE(p.waitForFocus("CaseDescription")) << p.describe();
  p.type("Adams series matter");
}

// Edit, Close multiple matters (the menu's last entry, without a letter of its own), past the
// warning that asks whether to stop for a backup first.
bool openCloseMultipleMatters(ProgramWindow& p) {
  p.press("alt+e");
  p.press("Up");
  p.press("Return");
  return answeredTo(p, "make a backup of your database", "No", "ClsManyF");
}

// ADAMS-2 deleted, as the permanent delete's only matter.
void deleteAdamsTwo(UnderlinedLetters& walk) {
  ProgramWindow& p = walk.program();
  ASSERT_NO_FATAL_FAILURE(findMatter(p, "ADAMS", "2"));
  p.click("CaseF", "DeleteBitBtn");
  ASSERT_TRUE(answeredTo(p, "Are you sure you want to delete this record?", "Yes", "CaseF")) << p.describe();
  ASSERT_TRUE(p.waitUntil([&] { return holdsMatter(walk.dumped("CaseSave.QF"), "ADAMS        2"); })) << p.describe();
}

// The case grid's Find and Replace, looking in the electronic billing codes, and its Replace.
bool openTheCodeChoiceReplace(ProgramWindow& p) {
  if (!pressing("alt+r", "FindDlgF")(p)) return false;
  // The list of fields to look in, opened: a letter goes to the first field it begins, Return takes it.
  p.click("FindDlgF", "ComboBox#1");
  p.type("E");
  p.press("Return");
  if (!p.waitForControl("FindDlgF", "ComboBox#1", [](const ControlView& v) { return v.text == "Electronic Billing Codes"; }))
    return false;
  return pressing("alt+r", "EBFModF")(p);
}

// ---- The record dialog, the search's choices, Paste and the spell check ----

// A letter that moves the focus to the control it names (or labels).
LetterRow focuses(char letter, const char* acts, std::string control) {
  return {letter, acts, [control](Walking& w) {
            w.press();
            return w.program.waitForFocus(control);
          }};
}

// A letter whose act shows in a control: pressed, the control then answers `shows`.
LetterRow showsIn(char letter, const char* acts, std::string form, std::string control,
                  std::function<bool(const ControlView&)> shows) {
  return {letter, acts, [form, control, shows](Walking& w) {
            w.press();
            return w.program.waitForControl(form, control, shows);
          }};
}

// A radio button's letter: the button as drawn changes, as it is chosen (and takes the focus).
LetterRow chooses(char letter, const char* acts, std::string form, std::string button) {
  return {letter, acts,
          [form, button](Walking& w) { return drawnAfterAPress(w, w.program.control(form, button)) >= 0; }};
}

// ADAMS-1's addresses, its client's shown in place of none.
bool openAdamsOnesAddresses(ProgramWindow& p) {
  const WindowState now = p.state();
  return now.form == "CaseAddressF" || pressing("alt+a", "CaseAddressF")(p);
}

// The address in the record dialog, from Edit Address.
bool openTheAddressRecord(ProgramWindow& p) {
  return openAdamsOnesAddresses(p) && pressing("alt+e", "TdcRecordViewForm")(p);
}

// The addresses' Paste choices, the client's address copied first.
bool openThePasteChoices(ProgramWindow& p) {
  if (!openAdamsOnesAddresses(p)) return false;
  p.press("alt+c");
  if (!p.waitForControl("CaseAddressF", "GlyphButton#3", [](const ControlView& v) { return v.enabled; })) return false;
  return pressing("alt+s", "PasteF")(p);
}

// The grid's search choices, the grid shown first.
bool openTheSearchChoices(ProgramWindow& p) {
  if (p.state().form != "CaseGridF" && !pressing("alt+p", "CaseGridF")(p)) return false;
  return pressing("alt+e", "TdcFilterDlg")(p);
}

// The words of a calendar item's description the spell check stops at, in order.
const char* const kMisspelled[] = {"recieving", "ordr", "dokc", "leese", "Quillonby", "hering", "sumons", "clrk"};

// ADAMS-1 in the calendar, its description typed with a word the check stops at for each row.
void typeADescriptionToCheck(UnderlinedLetters& walk) {
  ProgramWindow& p = walk.program();
  ASSERT_NO_FATAL_FAILURE(findMatter(p, "ADAMS", "1"));
  p.click("MemoF", "Description");
  ASSERT_TRUE(p.waitForFocus("Description")) << p.describe();
  std::string text = "Hearing";
  for (const char* word : kMisspelled) text += std::string(" on ") + word;
  p.type(text);
}

// The word the spell check stopped at; empty while it does not show one.
std::string wordAtIssue(ProgramWindow& p) {
  const ControlView notFound = p.control("TVorlexSpellDialog", "NotFound");
  return notFound.showing ? notFound.text : std::string();
}

// The spell check stopped at a word.
bool openTheSpellCheck(ProgramWindow& p) {
  p.click("CaseF", "SBSpellCheck");
  return p.waitUntil([&] { return !wordAtIssue(p).empty(); });
}

// A letter after which the check stops at another word (the next, or the one before for Undo
// Last), pressed once its button is usable: a replacement given is typed first, as the check's
// own suggestions come when a loaded machine gets round to them.
LetterRow movesOn(char letter, const char* acts, std::string button, std::string replacement = "") {
  return {letter, acts, [button, replacement](Walking& w) {
            ProgramWindow& p = w.program;
            if (!replacement.empty()) retype(p, "TVorlexSpellDialog", "WordEdit", replacement);
            if (!p.waitForControl("TVorlexSpellDialog", button, [](const ControlView& v) { return v.enabled; }))
              return false;
            const std::string before = wordAtIssue(p);
            w.press();
            return p.waitUntil([&] {
              const std::string now = wordAtIssue(p);
              return !now.empty() && now != before;
            });
          }};
}

// ---- The spelling options ----

// ADAMS-1 in the calendar, its description checked as far as its third word the check stops at:
// the first ignored everywhere, the second changed everywhere, each of them again later in the
// text.
void checkWithAWordIgnoredAndOneChanged(UnderlinedLetters& walk) {
  ProgramWindow& p = walk.program();
  ASSERT_NO_FATAL_FAILURE(findMatter(p, "ADAMS", "1"));
  p.click("MemoF", "Description");
  ASSERT_TRUE(p.waitForFocus("Description")) << p.describe();
  p.type("Hearing on ordr on dokc on clrk on ordr on dokc on sumons");
  ASSERT_TRUE(openTheSpellCheck(p)) << p.describe();
  const auto answeredAt = [&](const std::string& word, const std::string& key, const std::string& next) {
    ASSERT_TRUE(p.waitUntil([&] { return wordAtIssue(p) == word; })) << p.describe();
    p.press(key);
    ASSERT_TRUE(p.waitUntil([&] { return wordAtIssue(p) == next; })) << p.describe();
  };
  ASSERT_NO_FATAL_FAILURE(answeredAt("ordr", "alt+i", "dokc"));
  retype(p, "TVorlexSpellDialog", "WordEdit", "dock");
  ASSERT_NO_FATAL_FAILURE(answeredAt("dokc", "alt+c", "clrk"));
}

// The spelling options, from the check's Options (the check started again once it ended).
bool openTheSpellingOptions(ProgramWindow& p) {
  if (p.state().form == "ConfigDialog") return true;
  if (!p.waitForActiveForm("TVorlexSpellDialog") && !openTheSpellCheck(p)) return false;
  if (!p.waitForControl("TVorlexSpellDialog", "Options", [](const ControlView& v) { return v.enabled; })) return false;
  return pressing("alt+o", "ConfigDialog")(p);
}

// A Reset letter: the options closed unchanged (quietly), the word at issue ignored once, and the
// check then asks about `asked`, which the list the letter emptied would have passed in silence.
LetterRow resetsAndTheCheckAsksAgain(char letter, const char* acts, std::string asked) {
  return {letter, acts, [asked](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            p.press("Escape");
            if (!p.waitForActiveForm("TVorlexSpellDialog") ||
                !p.waitForControl("TVorlexSpellDialog", "Ignore", [](const ControlView& v) { return v.enabled; }))
              return false;
            p.press("alt+g");
            return p.waitUntil([&] { return wordAtIssue(p) == asked; });
          }};
}

// A check box's letter pressed once: the box as drawn changes. Whether it changed the setting
// shows in what OK stores.
LetterRow togglesOnce(char letter, const char* acts, std::string box) {
  return {letter, acts, [box](Walking& w) { return drawnAfterAPress(w, w.program.control("ConfigDialog", box)) >= 0; }};
}

// The spell check's section of the spelling configuration, as stored beside the program.
std::string spellCheckSection(const std::string& configuration) {
  const size_t section = configuration.find("[ssce]");
  if (section == std::string::npos) return {};
  const size_t next = configuration.find("\n[", section);
  return configuration.substr(section, next == std::string::npos ? std::string::npos : next - section);
}

// An option's value in the spell check's section of the spelling configuration the program keeps
// beside itself: "1", "0", or empty while it stores none.
std::string storedOption(const std::string& configuration, const std::string& option) {
  const std::string section = spellCheckSection(configuration);
  const std::string key = "\n" + option + "=";
  const size_t at = section.find(key);
  return at == std::string::npos ? std::string() : section.substr(at + key.size(), 1);
}

// The four options the walk's letters toggle once each, as OK must then have stored them: the
// first check wrote the configuration with the checker's defaults, which of these four pass
// addresses alone.
const std::pair<const char*, const char*> kToggledOptions[] = {
    {"soUpcase", "1"}, {"soNumbers", "1"}, {"soHTML", "1"}, {"soInternet", "0"}};

bool holdsTheToggledOptions(const std::string& configuration) {
  for (const auto& [option, value] : kToggledOptions)
    if (storedOption(configuration, option) != value) return false;
  return true;
}

// A letter whose button hands the spell check's help file to the desktop once more.
LetterRow handsTheSpellingHelpOn(char letter, const char* acts) {
  return {letter, acts, [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string before = p.browserLog();
            w.press();
            return p.waitUntil([&] {
              const std::string now = p.browserLog();
              return now.size() > before.size() && now.find("SSCE.hlp", before.size()) != std::string::npos;
            });
          }};
}

// The spelling options on their dictionaries page, from Options, Spell checker settings.
bool openTheDictionaryOptions(ProgramWindow& p) {
  return p.state().form == "ConfigDialog" || pressingInTurn({"alt+o", "c", "d"}, "ConfigDialog")(p);
}

// A letter whose button opens the desktop's file chooser (a window of the toolkit's own, which
// the probe names no form), which Escape closes again, nothing chosen.
LetterRow asksForAFile(char letter, const char* acts) {
  return {letter, acts, [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitUntil([&] { return p.state().form == "-"; })) return false;
            p.press("Escape");
            return p.waitForActiveForm("ConfigDialog");
          }};
}

// A list's first row chosen by a click on its name, clear of the box that switches it, then the
// letter: the row is gone from the list.
LetterRow removesTheChosenRow(char letter, const char* acts, std::string list, std::string row) {
  return {letter, acts, [list, row](Walking& w) {
            ProgramWindow& p = w.program;
            const ControlView shown = p.control("ConfigDialog", list);
            if (shown.text.find(row) != 0) return false;
            p.clickAt(shown.x + 40, shown.y + 8);
            w.press();
            return p.waitForControl("ConfigDialog", list, [&](const ControlView& v) { return v.text.find(row) == std::string::npos; });
          }};
}

const DialogWalk kWalks[] = {
    addresses(),
    {"Notes", false, findAdamsOne, openTheNotes, "NotesF",
     {
         notesSave(),
         closesTo('R', "Return to previous screen brings the case screen forward", "CaseF"),
         closesTo('C', "Close closes the notes", "CaseF"),
     }},
    {"DescriptionEditor", false, showAdamsOne, openTheDescriptionEditor, "DescriptionsF",
     {
         {'C', "Copy makes Paste usable",
          [](Walking& w) {
            w.press();
            return w.program.waitForControl("DescriptionsF", "BitBtnPaste", [](const ControlView& v) { return v.enabled; });
          }},
         {'P', "Paste puts the copied lines back over a line changed since",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string copied = p.control("DescriptionsF", "Edit2").text;
            retype(p, "DescriptionsF", "Edit2", "Changed after the copy");
            if (!p.waitForControl("DescriptionsF", "Edit2", [](const ControlView& v) { return v.text == "Changed after the copy"; }))
              return false;
            w.press();
            return p.waitForControl("DescriptionsF", "Edit2", [&](const ControlView& v) { return v.text == copied; });
          }},
         {'N', "Narrative Codes opens the chooser beside the editor",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitForActiveForm("NarrDscF")) return false;
            p.press("alt+x");
            return p.waitForActiveForm("DescriptionsF");
          }},
         closesTo('O', "OK closes the editor", "CaseF"),
     }},
    {"NarrativeChooser", false, showAdamsOne, openTheNarrativeChooser, "NarrDscF",
     {
         {'I', "Insert puts the chosen code into the line",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            return p.waitForControl("DescriptionsF", "Edit5", [](const ControlView& v) { return v.text.find('+') != std::string::npos; });
          }},
         closesTo('A', "Add new narrative code leaves the chooser for the code tables", "DescriptionsF"),
         closesTo('X', "Exit closes the chooser", "DescriptionsF"),
     }},
    {"Undelete", false, nullptr, clicking("CaseF", "UndeleteBitBtn", "UndeleteF"), "UndeleteF",
     {
         closesTo('O', "OK closes the list", "CaseF"),
     }},
    // A change made: Exit prints the session's audit trail.
    {"PrintingChoices", false, [](UnderlinedLetters& walk) { walk.changeAdamsOnesDepartment(); }, exitToThePrintingChoices, "PrntDefF", {}},
    {"FeeSplit", false, findBrightTen, pressing("alt+t", "FeeSplitF"), "FeeSplitF",
     {
         opensARecord('A', "Add New Receptor opens a receptor", "FeeSplitF"),
         opensARecord('E', "Edit Receptor % opens the receptor", "FeeSplitF"),
         tells('D', "Delete Receptor asks first", "", "No", "FeeSplitF"),
         closesTo('V', "Save keeps the split and closes", "CaseF"),
         {'M', "Model this family asks first, and No ends it",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("fee splitting model") != std::string::npos; }))
              return false;
            p.clickBoxButton("No");
            if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("terminated by user") != std::string::npos; }))
              return false;
            p.clickBoxButton("OK");
            return p.waitForNoBox() && p.waitForActiveForm("CaseF");
          }},
         closesTo('C', "Close closes the fee split", "CaseF"),
     }},
    {"SearchAndReplace", false, nullptr, pressing("alt+p", "CaseGridF"), "CaseGridF",
     {
         {'E', "Search opens the search's choices",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            // The search's choices are a form without a name of its own.
            if (!p.waitUntil([&] { return p.state().caption == "Search"; })) return false;
            p.press("Escape");
            return p.waitForActiveForm("CaseGridF");
          }},
         opensAndEscapes('R', "Replace opens the find and replace", "FindDlgF", "CaseGridF"),
         unselectAll(),
         saveToScanAsksForRows(),
         toggles('N', "Only show found records toggles", "CaseGridF", "Only show found records on search"),
         closesTo('O', "OK closes the search", "CaseF"),
         closesTo('C', "Cancel closes the search", "CaseF"),
     }},
    {"FindAndReplace", false, [](UnderlinedLetters& walk) { ASSERT_TRUE(pressing("alt+p", "CaseGridF")(walk.program())); },
     pressing("alt+r", "FindDlgF"), "FindDlgF",
     {
         tells('R', "Replace with nothing to find refuses", "", "OK", "FindDlgF"),
     }},
    // Options, Default Case Manager template.
    {"CaseManagerTemplate", false, nullptr,
     [](ProgramWindow& p) {
       p.press("alt+o");
       p.press("d");
       return p.waitForActiveForm("MNGRSelF");
     },
     "MNGRSelF",
     {
         tells('O', "OK asks for a template while none is chosen", "Please select a template.", "OK", "MNGRSelF"),
         closesAnsweringTo('C', "Cancel leaves the template as it was, and says so", "CaseF"),
     }},
    // Options, Additional attorney options, Include client coordinating attorney: its place asked.
    {"AttorneyOrder", true, nullptr,
     [](ProgramWindow& p) {
       p.press("alt+o");
       p.press("a");
       p.press("c");
       return p.waitForActiveForm("AttyOrdF");
     },
     "AttyOrdF",
     {
         tells('O', "OK asks for the attorney's place while none is chosen", "Please indicate the position", "OK",
               "AttyOrdF"),
         closesTo('C', "Cancel leaves the attorney out", "CaseF"),
     }},
    {"MonthPicker", true, searchAmbsItems, pressing("alt+m", "MonthF"), "MonthF",
     {
         closesTo('C', "Continue opens the month", "CalEmpF"),
     }},
    {"MonthView", true, searchAmbsItems, openTheMonthView, "CalEmpF",
     {
         closesTo('C', "Cancel leaves the month", "CaseF"),
         // OK takes nothing while no item is chosen: the demo's ADAMS-1 hearing, two days on, chosen,
         // and a single item chosen is opened for editing at once.
         {'O', "OK opens the chosen item",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const auto [column, row] = firstEntryCell(monthViewDay(2));
            p.clickCell("CalEmpF", "Grid", column, row);
            w.press();
            return p.waitForActiveForm("CaseF") &&
                   p.waitForControl("MemoF", "Description", [](const ControlView& v) { return !v.text.empty(); });
          }},
     }},
    {"OldItemCleanup", true, nullptr, pressing("alt+m", "CleanupF"), "CleanupF", {}},
    {"ExportFolder", true, findAdamsOne, clicking("CaseF", "ExportBitBtn", "DirBrowserForm"), "DirBrowserForm", {}},
    // Options, Add Multiple Cases, on a new matter with a numeric suffix.
    {"AddMultipleCases", false, beginAdamsSeven, pressingInTurn({"alt+o", "a"}, "MultInF"), "MultInF",
     {
         {'O', "OK saves the first matter and makes the series up to the ending number",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            p.type("8");
            w.press();
            // A question on the way (whether to clear the screen after the save) is answered No.
            return p.waitUntil([&] {
              if (p.messageBox().shown) p.clickBoxButton("No");
              const std::string cases = w.dumped("YCase.qf");
              return holdsMatter(cases, "ADAMS        7") && holdsMatter(cases, "ADAMS        8");
            });
          }},
     }},
    {"CloseMultipleMatters", false, nullptr, openCloseMultipleMatters, "ClsManyF",
     {
         closesTo('E', "Cancel leaves every matter as it was", "CaseF"),
         // The demo's matters have no billing history before the cutoff: none is closed.
         {'O', "OK checks every matter against the cutoff and tells how many it checked",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            return answered(p, "matters eligible to be closed. Proceed?", "Yes") &&
                   answeredTo(p, "matters have been checked. No matters were closed.", "OK", "CaseF");
          }},
     }},
    {"PermanentDelete", false, deleteAdamsTwo, pressingInTurn({"alt+e", "p"}, "PermDelF"), "PermDelF",
     {
         // Grey until a matter is chosen: the list's only line chosen by a click.
         {'P', "Permanently delete matter removes the chosen matter from the deleted ones, asking first",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const ControlView list = p.control("PermDelF", "ListBox#1");
            p.clickAt(list.x + 20, list.y + 8);
            if (!p.waitForControl("PermDelF", "GlyphButton#1", [](const ControlView& v) { return v.enabled; })) return false;
            w.press();
            if (!answered(p, "PERMANENTLY remove the matter ADAMS-2", "Yes") ||
                !answeredTo(p, "Operation was successful.", "OK", "CaseF"))
              return false;
            return p.waitUntil([&] { return !holdsMatter(w.dumped("CaseSave.QF"), "ADAMS        2"); });
          }},
     }},
    {"DummyReceptorReallocation", false, findBrightTen, pressingInTurn({"alt+e", "m"}, "ReAllocF"), "ReAllocF",
     {
         tells('R', "Run asks first, and No leaves the transactions as they are", "about to reallocate", "No",
               "ReAllocF"),
         closesTo('X', "Exit closes the dialog", "CaseF"),
     }},
    {"CodeChoiceReplace", false, [](UnderlinedLetters& walk) { ASSERT_TRUE(pressing("alt+p", "CaseGridF")(walk.program())); },
     openTheCodeChoiceReplace, "EBFModF",
     {
         // None found, Task put in its place, over every matter: ADAMS-1, which has none, gets Task.
         {'R', "Replace changes the chosen code of every matter, asking first",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string before = matterText(w.dumped("YCase.qf"), "ADAMS        1");
            // The first group's None clicked; Tab goes on to the second group, whose None the
            // arrow moves on from to Task, its fifth setting.
            p.click("EBFModF", "RadioButton#1");
            p.press("Tab");
            for (int setting = 1; setting <= 4; ++setting) p.press("Down");
            w.press();
            if (!answered(p, "of 'None' to 'Task' for EVERY case", "Yes") ||
                !answeredTo(p, "occurrences have been changed.", "OK", "CaseGridF"))
              return false;
            return p.waitUntil([&] { return matterText(w.dumped("YCase.qf"), "ADAMS        1") != before; });
          }},
     }},
    // Opened by the misc panel's EBF Codes; its boxes and Save underline nothing. (The billable-fields
    // dialog has no walk: the case screen hides the button that opens it.)
    {"ElectronicBillingCodes", false, showAdamsOne, clicking("CaseMiscF", "Button1", "EBF2F"), "EBF2F", {}},
    // ---- The record dialog, the search's choices, Paste and the spell check ----
    {"RecordView", false, showAdamsOne, openTheAddressRecord, "TdcRecordViewForm",
     {
         {'O', "OK keeps the address as typed",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string name = "Letter O kept this";
            retype(p, "TdcRecordViewForm", "TdcDBEdit#1", name);
            w.press();
            return p.waitUntil([&] {
              if (p.messageBox().shown) p.clickBoxButton("OK");
              return w.dumped("caseaddr.qf").find(name) != std::string::npos;
            }) && p.waitForActiveForm("CaseAddressF");
          }},
     }},
    {"SearchChoices", false, nullptr, openTheSearchChoices, "TdcFilterDlg",
     {
         focuses('F', "Fields takes the focus to the list of fields", "ListBox#1"),
         focuses('V', "Field Value takes the focus to the value", "TdcDBEdit#1"),
         {'C', "Clear empties the value",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            p.type("ADA");
            if (!p.waitForControl("TdcFilterDlg", "TdcDBEdit#1", [](const ControlView& v) { return v.text == "ADA"; }))
              return false;
            w.press();
            return p.waitForControl("TdcFilterDlg", "TdcDBEdit#1", [](const ControlView& v) { return v.text.empty(); });
          }},
         chooses('E', "Exact Match is chosen", "TdcFilterDlg", "Exact Match"),
         chooses('W', "Partial Match Anywhere is chosen", "TdcFilterDlg", "Partial Match Anywhere"),
         chooses('P', "Partial Match at Beginning is chosen", "TdcFilterDlg", "Partial Match at Beginning"),
         showsIn('R', "By Range shows the range", "TdcFilterDlg", "Starting Range",
                 [](const ControlView& v) { return v.showing; }),
         showsIn('U', "By Value shows the value again", "TdcFilterDlg", "Field Value",
                 [](const ControlView& v) { return v.showing; }),
         {'S', "Searched lists the field given a value alone",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            p.click("TdcFilterDlg", "TdcDBEdit#1");
            p.type("ADA");
            w.press();
            return p.waitForControl("TdcFilterDlg", "ListBox#1", [](const ControlView& v) { return v.text == "Client Code"; });
          }},
         showsIn('A', "All lists every field again", "TdcFilterDlg", "ListBox#1",
                 [](const ControlView& v) { return v.text.find("Case Suffix") != std::string::npos; }),
         // New Search was usable since S gave the search a value.
         showsIn('N', "New Search forgets the value given, and goes grey", "TdcFilterDlg", "New Search",
                 [](const ControlView& v) { return !v.enabled; }),
         {'O', "OK searches for the value typed",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            p.click("TdcFilterDlg", "TdcDBEdit#1");
            p.type("ADAMS");
            w.press();
            if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("records found") != std::string::npos; }))
              return false;
            p.clickBoxButton("OK");
            return p.waitForNoBox() && p.waitForActiveForm("CaseGridF");
          }},
     }},
    {"Paste", false, showAdamsOne, openThePasteChoices, "PasteF",
     {
         tells('H', "Help tells how to paste parts of the address", "If you are pasting over", "OK", "PasteF"),
     }},
    // Add writes the user dictionary.
    writingBesideTheProgram({"SpellCheck", true, typeADescriptionToCheck, openTheSpellCheck, "TVorlexSpellDialog",
     {
         movesOn('H', "Change takes the word typed and goes on", "Change", "receiving"),
         movesOn('L', "Undo Last goes back to the word changed", "UndoLast"),
         movesOn('C', "Change All takes the word typed and goes on", "ChangeAll", "receiving"),
         movesOn('I', "Ignore All goes on", "IgnoreAll"),
         movesOn('G', "Ignore goes on", "Ignore"),
         movesOn('T', "Auto-Correct takes the word typed and goes on", "AutoCorrect", "lease"),
         movesOn('A', "Add puts the word into the user dictionary and goes on", "Add"),
         opensAndEscapes('O', "Options opens the spelling options", "ConfigDialog", "TVorlexSpellDialog"),
         {'P', "Help hands the spell check's help to the desktop",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            w.press();
            return p.waitUntil([&] { return p.browserLog().find("SSCE.hlp") != std::string::npos; });
          }},
     }}),
    // Opened on its dictionaries page, whose letters alone show; OK writes the spelling configuration.
    writingBesideTheProgram({"DictionaryOptions", true, nullptr, openTheDictionaryOptions, "ConfigDialog",
     {
         asksForAFile('A', "Add asks for a main dictionary's file"),
         asksForAFile('D', "Add asks for a user dictionary's file"),
         asksForAFile('N', "New asks where the new user dictionary goes"),
         focuses('T', "Add Words To takes the focus to the dictionary list", "ActiveUser"),
         // Grey until a row is chosen.
         removesTheChosenRow('R', "Remove takes the chosen main dictionary off the list", "MainList", "Hunspell en_US"),
         removesTheChosenRow('E', "Remove takes the chosen user dictionary off the list", "UserList", "correct.tlx"),
         {'O', "OK keeps the lists as changed",
          [](Walking& w) {
            w.press();
            return w.program.waitForActiveForm("CaseF") && w.program.waitUntil([&] {
              const std::string kept = spellCheckSection(w.besideTheProgram("VORLEX.CFG"));
              return kept.find("userdic.tlx") != std::string::npos && kept.find("correct.tlx") == std::string::npos &&
                     kept.find("ssceam.tlx") == std::string::npos;
            });
          }},
         {'C', "Cancel, after a row removed and Yes to leaving unsaved, keeps the lists as they were",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string before = w.besideTheProgram("VORLEX.CFG");
            const ControlView users = p.control("ConfigDialog", "UserList");
            p.clickAt(users.x + 40, users.y + 8);
            p.press("alt+e");
            if (!p.waitForControl("ConfigDialog", "UserList", [](const ControlView& v) { return v.text.empty(); }))
              return false;
            w.press();
            return answeredTo(p, "Exit without saving configuration?", "Yes", "CaseF") &&
                   w.besideTheProgram("VORLEX.CFG") == before;
          }},
         handsTheSpellingHelpOn('P', "Help hands the dictionaries' help to the desktop"),
     }}),
    // Opened on its options page, whose letters alone show; OK writes the spelling configuration.
    writingBesideTheProgram({"SpellingOptions", true, checkWithAWordIgnoredAndOneChanged, openTheSpellingOptions, "ConfigDialog",
     {
         resetsAndTheCheckAsksAgain('A', "Reset Ignore All: the word ignored everywhere is asked about again", "ordr"),
         resetsAndTheCheckAsksAgain('E', "Reset Change All: the word changed everywhere is asked about again", "dokc"),
         togglesOnce('U', "Words in UPPERCASE toggles", "Option0"),
         togglesOnce('N', "Words Containing Numbers toggles", "Option1"),
         togglesOnce('H', "HTML Tags toggles", "Option2"),
         togglesOnce('L', "URLs and E-mail Addresses toggles", "Option3"),
         {'O', "OK keeps the options as toggled",
          [](Walking& w) {
            w.press();
            return w.program.waitForActiveForm("TVorlexSpellDialog") &&
                   w.program.waitUntil([&] { return holdsTheToggledOptions(w.besideTheProgram("VORLEX.CFG")); });
          }},
         {'C', "Cancel, after a toggle and Yes to leaving unsaved, keeps the options as they were",
          [](Walking& w) {
            ProgramWindow& p = w.program;
            const std::string before = w.besideTheProgram("VORLEX.CFG");
            p.press("alt+u");
            w.press();
            return answeredTo(p, "Exit without saving configuration?", "Yes", "TVorlexSpellDialog") &&
                   w.besideTheProgram("VORLEX.CFG") == before && holdsTheToggledOptions(before);
          }},
         handsTheSpellingHelpOn('P', "Help hands the options' help to the desktop"),
     }}),
};

std::string walkName(const ::testing::TestParamInfo<DialogWalk>& walk) { return walk.param.name; }

INSTANTIATE_TEST_SUITE_P(Dialogs, UnderlinedLetters, ::testing::ValuesIn(kWalks), walkName);

// The dialogs whose letters a typist found doing nothing, walked again at a quick typist's pace.
std::vector<DialogWalk> atAQuickTypistsPace(std::initializer_list<const char*> names) {
  std::vector<DialogWalk> walks;
  for (const DialogWalk& walk : kWalks)
    for (const char* name : names)
      if (std::string(walk.name) == name) {
        walks.push_back(walk);
        walks.back().pace = kQuickTypist;
      }
  return walks;
}

INSTANTIATE_TEST_SUITE_P(QuickDialogs, UnderlinedLetters,
                         ::testing::ValuesIn(atAQuickTypistsPace({"Addresses", "NarrativeChooser", "ExportFolder",
                                                                  "OldItemCleanup"})),
                         walkName);

}  // namespace
}  // namespace acceptance
