// Every underlined letter of a dialog acts: Alt and the letter does what a click on the control it
// underlines does. The walk is a table, one row a letter, and a dialog's rows are all its letters:
// a letter the dialog underlines that no row names fails the walk, so a letter that cannot act
// where it stands must not be underlined.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "acceptance/scenarios/Scenario.h"

namespace acceptance {
namespace {

// What the probe says the form underlines: its letters.
std::set<char> underlinedLetters(ProgramWindow& program, const std::string& form) {
  std::set<char> letters;
  std::string answer = program.ask("underlined\t" + form);
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = answer.find('\t', from);
    fields.push_back(answer.substr(from, tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  for (std::size_t i = 2; i < fields.size(); i += 2)
    if (fields[i].size() == 1) letters.insert(fields[i][0]);
  return letters;
}

struct LetterRow {
  char letter;
  const char* acts;  // what pressing it shows, for the failure message
  // Waits for what the letter did and puts the dialog back as it was.
  std::function<bool(ProgramWindow&)> actedAndBack;
};

using UnderlinedLetters = Scenario;

// The matter's addresses (ADAMS-1 has none: its client's address is shown): each letter of the
// dialog, pressed with the dialog as it opens.
TEST_F(UnderlinedLetters, EveryLetterOfTheAddressesDialogActs) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  ProgramWindow& p = program();
  const auto open = [&p] {
    p.press("alt+a");
    return p.waitForActiveForm("CaseAddressF");
  };
  const auto recordViewOpensAndCloses = [](ProgramWindow& p) {
    if (!p.waitForActiveForm("TdcRecordViewForm")) return false;
    p.press("Escape");
    // The client's address shown in place of none counts as changed: not kept.
    if (p.waitForBox([](const MessageBoxView& box) { return box.buttons.find("No") != std::string::npos; }))
      p.clickBoxButton("No");
    return p.waitForActiveForm("CaseAddressF");
  };
  // Moving off the client's address shown in place of none asks before it becomes the matter's;
  // as with the mouse, No leaves it unsaved.
  const auto leavingTheClientsAddress = [](ProgramWindow& p) {
    if (!p.waitForBox([](const MessageBoxView& box) { return box.text.find("identical to your client's address") != std::string::npos; }))
      return false;
    p.clickBoxButton("No");
    return p.waitForNoBox() && p.waitForActiveForm("CaseAddressF");
  };
  const std::vector<LetterRow> rows = {
      {'F', "First leaves the client's address shown, asking first whether to keep it", leavingTheClientsAddress},
      {'P', "Previous leaves the client's address shown, asking first whether to keep it", leavingTheClientsAddress},
      {'A', "Add New Address opens the address", recordViewOpensAndCloses},
      {'E', "Edit Address opens the address", recordViewOpensAndCloses},
      {'D', "Delete Address tells there is none",
       [](ProgramWindow& p) {
         if (!p.waitForBox([](const MessageBoxView& box) { return box.text == "No addresses currently exist!"; })) return false;
         p.clickBoxButton("OK");
         return p.waitForNoBox();
       }},
      {'C', "Copy makes Paste usable",
       [](ProgramWindow& p) {
         return p.waitForControl("CaseAddressF", "GlyphButton#3", [](const ControlView& v) { return v.enabled; });
       }},
      {'S', "Paste offers its choices",
       [](ProgramWindow& p) {
         if (!p.waitForActiveForm("PasteF")) return false;
         p.press("Escape");
         return p.waitForActiveForm("CaseAddressF");
       }},
      {'O', "OK closes the dialog", [](ProgramWindow& p) { return p.waitForActiveForm("CaseF"); }},
  };
  ASSERT_TRUE(open()) << p.describe();
  // N and L stay grey on a list of one: no letter of theirs can act, and none is asked.
  std::set<char> walked{'N', 'L'};
  for (const LetterRow& row : rows) walked.insert(row.letter);
  EXPECT_EQ(underlinedLetters(p, "CaseAddressF"), walked) << "a letter without a row, or a row without its letter";
  for (const LetterRow& row : rows) {
    SCOPED_TRACE(std::string("Alt+") + row.letter + ": " + row.acts);
    if (p.state().form != "CaseAddressF") ASSERT_TRUE(open()) << p.describe();
    p.press(std::string("alt+") + static_cast<char>(std::tolower(row.letter)));
    EXPECT_TRUE(row.actedAndBack(p)) << p.describe();
  }
}

}  // namespace
}  // namespace acceptance
