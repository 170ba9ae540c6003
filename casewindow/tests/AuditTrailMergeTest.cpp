// The audit trail's merge without a window: the session's entries each followed by the
// description changes of the same matter, the other matters' changes at the end, five lines or
// fewer printing nothing, the file alone printed without its keys, and where a page may break.
#include <gtest/gtest.h>

#include "casewindow/matter/AuditTrailMerge.h"
#include "casewindow/tests/AuditTrailLines.h"

namespace casewindow_test {
namespace {

// Adams1 and Adams2 share a client and differ only in suffix, so the merge must match on both.
// Bright10 is a second client. In the file each matter is keyed by Format("%-7s%7s"): "ADAMS"
// padded to seven and "1" right-justified to seven, fourteen characters in all.
const AuditMatter Adams1{"ADAMS", "Adams, Harriet", "1", "Estate of Walter Adams - probate administration"};
const AuditMatter Adams2{"ADAMS", "Adams, Harriet", "2", "Sale of 14 Elm Street"};
const AuditMatter Bright10{"BRIGHT", "Bright Industries", "10", "Shared costs - dummy matter"};

// What the merge printed; "<keep 4>" where it asked for lines to stay on one page.
class RecordedOutput : public AuditTrailOutput {
 public:
  // Each Line and each KeepTogether lands in lines in call order, so a marker sits exactly between
  // the two lines it was requested between.
  void Line(const AnsiString& Text) override { lines.push_back(Text); }
  void KeepTogether(int Lines) override { lines.push_back("<keep " + std::to_string(Lines) + ">"); }
  // The text without the markers, for tests about content only. A printed line that itself began
  // with "<keep" would be dropped too, and none of these tests prints one.
  std::vector<AnsiString> printed() const {
    std::vector<AnsiString> text;
    for (const AnsiString& line : lines)
      if (line.rfind("<keep", 0) != 0) text.push_back(line);
    return text;
  }
  std::vector<AnsiString> lines;
};

// A null file stands for no description audit file, which these tests keep apart from an empty
// one: five entry lines print nothing without a file but print six with an empty one.
RecordedOutput merge(const std::vector<AnsiString>& session, const std::vector<AnsiString>* file) {
  RecordedOutput output;
  PrintMergedAuditTrail(session, file, output);
  return output;
}

// Adams1's two file entries print together after its session entry, although Bright10's and
// Adams2's entries lie between them. Their keys and the file's five header lines are dropped.
// Adams2 follows in session order, not file order. Bright10 is in no entry, so it prints last with
// its header lines. Only one " " separates Adams1's changes from Adams2's "" line, because
// Adams2's own opening " " is not printed a second time.
TEST(AuditTrailMerge, EachMatterIsFollowedByItsDescriptionChangesAndUnsavedMattersComeLast) {
  std::vector<AnsiString> session;
  // Modified, so the entry carries the WSID line: seven lines with its one field.
  append(session, sessionEntry(Adams1, false, {"  Department: \"PR\" has been changed to \"LT  Litigation\""}));
  append(session, sessionEntry(Adams2, true, {"  Alternate Identifier: \"ELM-14\""}));
  std::vector<AnsiString> file;
  append(file, descriptionEntry(Adams1, {{"Description Line 2:", "", "Heirs notified"}}));
  append(file, descriptionEntry(Bright10, {{"Description Caption 3:", "Old costs", "<Blank>"}}));
  append(file, descriptionEntry(Adams2, {{"Property:", "14 Elm", "14 Elm Street"}}));
  append(file, descriptionEntry(Adams1, {{"Description Line 4:", "Probate filed", "Probate filed 3/2"}}));

  EXPECT_EQ(merge(session, &file).printed(),
            (std::vector<AnsiString>{
                " ",
                "",
                "Client Code: ADAMS   Client Name:  Adams, Harriet",
                "Case Suffix: 1   Description Line 1:  Estate of Walter Adams - probate administration      has been "
                "modified.",
                "       WSID: 01  Front desk",
                "",
                "  Department: \"PR\" has been changed to \"LT  Litigation\"",
                " ",
                "  Description Line 2:",
                "    \"\" changed to \"Heirs notified\"",
                "  Description Line 4:",
                "    \"Probate filed\" changed to \"Probate filed 3/2\"",
                "",
                "Client Code: ADAMS   Client Name:  Adams, Harriet",
                "Case Suffix: 2   Description Line 1:  Sale of 14 Elm Street      has been created.",
                "",
                "  Alternate Identifier: \"ELM-14\"",
                " ",
                "  Property:",
                "    \"14 Elm\" changed to \"14 Elm Street\"",
                "   ",
                "   ",
                "Client Code:  BRIGHT  Client Name:  Bright Industries",
                "Case Suffix:  10  Case Description:  Shared costs - dummy matter",
                "   ",
                "  Description Caption 3:",
                "    \"Old costs\" changed to \"<Blank>\"",
            }));
}

// The file, when given, counts as one blank line more. Four entry lines plus an empty file make
// five lines and print nothing, while five plus an empty file make six, and all six print.
TEST(AuditTrailMerge, FiveLinesOrFewerPrintNothing) {
  const std::vector<AnsiString> five = {" ", "", "Client Code: ADAMS   Client Name:  Adams, Harriet",
                                        "Case Suffix: 1   Description Line 1:  Estate      has been undeleted.", ""};
  const std::vector<AnsiString> four(five.begin(), five.begin() + 4);
  // No changes, so only the matter's five header lines.
  const std::vector<AnsiString> fileFive = descriptionEntry(Adams1, {});
  const std::vector<AnsiString> none;
  const struct {
    const char* name;
    const std::vector<AnsiString>& session;
    const std::vector<AnsiString>* file;
    std::size_t printed;
  } cases[] = {
      {"five entry lines", five, nullptr, 0},
      {"four entry lines and the file's blank after them", four, &none, 0},
      {"five file lines", none, &fileFive, 0},
      {"five entry lines and the file's blank after them", five, &none, 6},
      {"nothing", none, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge(c.session, c.file).printed().size(), c.printed);
  }
}

// The inserted "BRIGHT  10" is ten characters, shorter than the fourteen-character key, so it
// prints as it stands. Every other line loses its key, the header lines included, since there is
// no session entry to attach them to.
TEST(AuditTrailMerge, WithoutSessionEntriesTheFilePrintsWithoutItsKeysAndShortLinesWhole) {
  std::vector<AnsiString> file = descriptionEntry(Bright10, {{"Description Line 2:", "a", "b"}});
  file.insert(file.begin() + 2, "BRIGHT  10");
  EXPECT_EQ(merge({}, &file).printed(),
            (std::vector<AnsiString>{"   ", "   ", "BRIGHT  10",
                                     "Client Code:  BRIGHT  Client Name:  Bright Industries",
                                     "Case Suffix:  10  Case Description:  Shared costs - dummy matter", "   ",
                                     "  Description Line 2:", "    \"a\" changed to \"b\""}));
}

TEST(AuditTrailMerge, AShortFileLineBelongsToNoMatterAndPrintsWholeAtTheEnd) {
  const std::vector<AnsiString> session =
      sessionEntry(Adams1, false, {"  Fee Budget: \"1\" has been changed to \"2\""});
  std::vector<AnsiString> file = descriptionEntry(Adams1, {{"Description Line 2:", "x", "y"}});
  file.push_back("ADAMS      1");
  const std::vector<AnsiString> printed = merge(session, &file).printed();
  // Seven entry lines, the blank before the changes, Adams1's two change lines, and the short line
  // last. Adams1's file header lines do not print. The twelve-character "ADAMS      1" matches no
  // fourteen-character key.
  ASSERT_EQ(printed.size(), session.size() + 1 + 2 + 1);
  EXPECT_EQ(printed[session.size() + 1], "  Description Line 2:");
  EXPECT_EQ(printed.back(), "ADAMS      1");
}

TEST(AuditTrailMerge, AMattersChangesFollowItWhateverCaptionItsDescriptionHad) {
  // Each billing format names the description's first line its own way.
  std::vector<AnsiString> session;
  append(session, sessionEntry(Bright10, false, {"  Department: \"GN\" has been changed to \"LT\""}, "Matter:"));
  append(session, sessionEntry(Adams1, false, {"  Department: \"PR\" has been changed to \"LT\""}, "Estate of:"));
  std::vector<AnsiString> file = descriptionEntry(Adams1, {{"Description Line 2:", "x", "y"}});
  append(file, descriptionEntry(Bright10, {{"Description Line 5:", "p", "q"}}));
  const std::vector<AnsiString> printed = merge(session, &file).printed();
  // Each entry has seven lines, modified with one field. The total is 14 + 1 + 2 * 2 because, as
  // in the first test, an entry followed by another shares that entry's opening " ", so only the
  // last matter's changes add a blank.
  ASSERT_EQ(printed.size(), 2 * 7 + 1 + 2 * 2);
  const std::vector<AnsiString> afterBright(printed.begin() + 7, printed.begin() + 10);
  EXPECT_EQ(afterBright, (std::vector<AnsiString>{" ", "  Description Line 5:", "    \"p\" changed to \"q\""}));
  const std::vector<AnsiString> afterAdams(printed.end() - 3, printed.end());
  EXPECT_EQ(afterAdams, (std::vector<AnsiString>{" ", "  Description Line 2:", "    \"x\" changed to \"y\""}));
}

TEST(AuditTrailMerge, AfterEveryOddLineWithMoreThanFourStillToComeAPageMayBreak) {
  std::vector<AnsiString> session;
  for (int i = 0; i < 10; ++i) session.push_back("line " + std::to_string(i));
  EXPECT_EQ(merge(session, nullptr).lines,
            (std::vector<AnsiString>{"line 0", "line 1", "<keep 4>", "line 2", "line 3", "<keep 4>", "line 4",
                                     "line 5", "<keep 4>", "line 6", "line 7", "line 8", "line 9"}));

  // A matter's description changes count by their place in the file, as do the file's other
  // matters at the end.
  session = sessionEntry(Adams1, false, {"  a", "  b", "  c"});
  std::vector<AnsiString> file = descriptionEntry(Adams1, {{"L2", "1", "2"}});
  append(file, descriptionEntry(Bright10, {{"L2", "1", "2"}}));
  const std::vector<AnsiString> lines = merge(session, &file).lines;
  const std::vector<AnsiString> tail(lines.end() - 12, lines.end());
  EXPECT_EQ(tail, (std::vector<AnsiString>{"  L2", "<keep 4>", "    \"1\" changed to \"2\"", "   ", "<keep 4>", "   ",
                                           "Client Code:  BRIGHT  Client Name:  Bright Industries", "<keep 4>",
                                           "Case Suffix:  10  Case Description:  Shared costs - dummy matter", "   ",
                                           "  L2", "    \"1\" changed to \"2\""}));
}

}  // namespace
}  // namespace casewindow_test
