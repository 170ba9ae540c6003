// The header's delinquent notes on the demo: the "D" marker of a matter's or its client's note,
// the tracking program started (a qnsibling link of the program folder, logging its arguments)
// with the notes file's housekeeping, what stops the start, and a client name with shell
// characters arriving whole on the direct start and on the script fall-back.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "core/RecordFiles.h"
#include "platform/os/Files.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

using nlohmann::json;

// The record-file slot the helpers below use for the notes file. Each helper opens it and closes
// it again around its own reads or writes.
constexpr uint8_t kFixtureFile = 60;

// Builds the 93 data bytes of a note: the client code padded to 7, the suffix padded to 7, a
// one-character kind, then the text. For example, note("ADAMS", "1", '0', "Owes") gives "ADAMS  1
// 0Owes" followed by blanks. An empty suffix leaves seven blanks, which is how a client-level note
// is written.
AnsiString note(const AnsiString& client, const AnsiString& suffix, char kind, const AnsiString& text) {
  // The record-file layer writes the 4 bytes of the record number in front.
  AnsiString record = Format("%-7s%-7s", {client, suffix}) + AnsiString(1, kind) + text;
  // resize pads short records with spaces and cuts long text, so every record is exactly 93 bytes.
  record.resize(93, ' ');
  return record;
}

// Polls done every 20 ms until it returns true or the deadline passes. It then tries once more, so
// a condition met during the last sleep still counts. The steady clock keeps changes to the system
// time from shortening or stretching the wait.
bool within(int seconds, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class HeaderNotesTest : public MatterPanelsFixture {
 protected:
  // The log variable points at a file in the demo folder before the header is built. Every report
  // right from 1 to 26 is granted, and the header is filled with the values the tests later expect
  // as the tracking program's arguments.
  void SetUp() override {
    MatterPanelsFixture::SetUp();
    log = demo + "/sibling.jsonl";
    // The third argument of 1 overwrites any value left by an earlier test.
    setenv("QN_SIBLING_LOG", log.c_str(), 1);
    for (int i = 1; i <= 26; ++i) ActiveReportRights[i] = "Y";
    header = std::make_unique<TClientCaseLookF1>(nullptr);
    header->ClientCode->SetText("ADAMS");
    header->ClientName->SetText("Adams, Harriet");
    header->CaseSuffix->SetText("1");
    header->AlternateID->SetText("ADAMS-EST");
  }
  void TearDown() override {
    // Every program the log shows as started gets SIGTERM, so none outlives the test. The log is
    // read here, before its variable is unset and before the header goes.
    for (const json& start : started()) ::kill(start["pid"].get<int>(), SIGTERM);
    unsetenv("QN_SIBLING_LOG");
    header.reset();
    MatterPanelsFixture::TearDown();
  }

  // Each record is inserted through the record-file layer, which adds the 4-byte record number in
  // front.
  void writeNotes(const std::vector<AnsiString>& notes) {
    OpenRecordFile(kFixtureFile, LookupDataDir + "\\note.QF;NT", 0);
    for (const AnsiString& record : notes) InsertRecord(kFixtureFile, record);
    CloseRecordFile(kFixtureFile);
  }
  // Reads each stored note in file order into a 97-byte buffer: 4 bytes of record number plus the
  // 93 data bytes. Bytes 4 to 18 (client, suffix, kind) are kept as they are, then "|" and the
  // trimmed text from byte 19. This gives, for example, "ADAMS  1      0|Owes since March".
  std::vector<AnsiString> storedNotes() {
    std::vector<AnsiString> notes;
    OpenRecordFile(kFixtureFile, LookupDataDir + "\\note.QF;NT", 0);
    AnsiString record(97, ' ');
    bool eof = false;
    for (GetFirstRecord(kFixtureFile, record, eof, 0); !eof; GetNextRecord(kFixtureFile, record, eof, 0))
      notes.push_back(record.substr(4, 15) + "|" + Trim(record.substr(19, 77)));
    CloseRecordFile(kFixtureFile);
    return notes;
  }
  // Parses each log line as JSON and keeps only the "start" events. If there is no log file, the
  // stream fails and the list comes back empty.
  std::vector<json> started() const {
    std::vector<json> starts;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      json event = json::parse(line);
      if (event["event"] == "start") starts.push_back(event);
    }
    return starts;
  }
  // The marker counts as shown only when both the label and the speed button are visible.
  bool markerShown() const { return header->LabelDelinquent->Visible() && header->SBDelinquent->Visible(); }

  std::string log;
  std::unique_ptr<TClientCaseLookF1> header;
};

TEST_F(HeaderNotesTest, AMattersOrItsClientsNoteShowsTheMarkerAndNoOtherDoes) {
  struct Row {
    const char* name;
    AnsiString record;
    bool shown;
  };
  // Only this matter's note (suffix 1) or a client-level note (blank suffix) of the same client
  // should show the marker. "ADAMSON" checks that a longer code beginning with the same letters is
  // not taken for the header's client.
  const Row rows[] = {
      {"matter level", note("ADAMS", "1", '0', "Owes since March"), true},
      {"client level", note("ADAMS", "", '0', "Client owes"), true},
      {"another matter", note("ADAMS", "2", '0', "Other matter"), false},
      {"another client", note("BAKER", "", '0', "Other client"), false},
      {"a client whose code starts alike", note("ADAMSON", "", '0', "Other client"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a fresh notes file copied from the NOTE.CLO template, so the previous
    // row's note is gone.
    std::remove((dataDir() + "/NOTE.QF").c_str());
    ASSERT_TRUE(qn::os::copyFile(dataDir() + "/NOTE.CLO", dataDir() + "/NOTE.QF", true));
    writeNotes({row.record});
    header->CheckForDelinquentNotes();
    EXPECT_EQ(markerShown(), row.shown);
  }
  // Report right 10 is the one this check depends on; with it off, the marker stays hidden.
  ActiveReportRights[10] = "N";
  header->CheckForDelinquentNotes();
  EXPECT_FALSE(markerShown()) << "without the report right";
}

TEST_F(HeaderNotesTest, TheTrackingProgramGetsTheMattersArgumentsAndTheHousekeepingIsDone) {
  // Four notes go in: this matter's kind-0 note with text, the same with empty text, another
  // client's note with a blank kind, and this matter's kind-1 note. The housekeeping expected
  // below keeps only the first and the last.
  writeNotes({note("ADAMS", "1", '0', "Owes since March"), note("ADAMS", "1", '0', ""), note("BAKER", "4", ' ', "x"),
              note("ADAMS", "1", '1', "Kept, not listed")});
  header->NewDelinquentAccountTracking();
  // The start shows no message box.
  EXPECT_TRUE(boxes->shown().empty());
  // The program is started outside the test's control flow, so the test waits up to 10 s for its
  // start line in the log.
  ASSERT_TRUE(within(10, [&] { return !started().empty(); }));
  EXPECT_EQ(started()[0]["role"], "delinquent-tracking");
  // Matter-level arguments are a leading "x", the client code, the client name, the suffix and the
  // alternate ID, each taken from the header.
  EXPECT_EQ(started()[0]["args"], json({"x", "ADAMS", "Adams, Harriet", "1", "ADAMS-EST"}));
  EXPECT_EQ(storedNotes(), (std::vector<AnsiString>{"ADAMS  1      0|Owes since March", "ADAMS  1      1|Kept, not listed"}));
}

TEST_F(HeaderNotesTest, AClientLevelNoteStartsTheProgramWithTheShortArguments) {
  writeNotes({note("ADAMS", "", '0', "Client owes")});
  header->NewDelinquentAccountTracking();
  ASSERT_TRUE(within(10, [&] { return !started().empty(); }));
  // A client-level note passes only "x", the code and the name: no suffix and no alternate ID.
  EXPECT_EQ(started()[0]["args"], json({"x", "ADAMS", "Adams, Harriet"}));
}

// Each row sets up one obstacle and expects exactly one box of the given type and text. The
// program folder and report right 10 are put back after each row, but the notes files removed by
// the "no template" row stay removed for the rows after it.
TEST_F(HeaderNotesTest, WhatStopsTheStartIsToldAndNothingStarts) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    TMsgDlgType kind;
    std::string text;
  };
  // A folder with no program in it, for the row where the tracking program cannot be found.
  const std::string emptyFolder = demo + "/no-programs";
  ::mkdir(emptyFolder.c_str(), 0755);
  const Row rows[] = {
      {"no note", [] {}, mtError, "Quillon cannot find any deliquent notes for this matter."},
      {"no report right", [] { ActiveReportRights[10] = "N"; }, mtInformation, "Sorry, you don't have access to this function."},
      {"no template",
       [&] {
         std::remove((dataDir() + "/NOTE.QF").c_str());
         std::remove((dataDir() + "/NOTE.CLO").c_str());
       },
       mtError, "The file NOTE.CLO is missing from your Quillon data folder.\r\rPlease contact Vantor, Inc. for assistance."},
      {"no tracking program", [&] { ProgramDir = emptyFolder; }, mtError,
       "The delinquent account tracking program is missing from the Quillon program folder.\r\rIt is needed for "
       "delinquent account tracking and can be downloaded from the Vantor, Inc. web site."},
  };
  const AnsiString programDir = ProgramDir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    // One script at a time: the old one goes before the next takes over the boxes.
    boxes.reset();
    boxes = std::make_unique<qn::ui::testing::ScriptedMessageBoxes>();
    boxes->expect(row.kind, row.text);
    header->NewDelinquentAccountTracking();
    EXPECT_EQ(boxes->shown().size(), 1u);
    ProgramDir = programDir;
    ActiveReportRights[10] = "Y";
  }
  // Absence cannot be polled for, so a fixed 300 ms gives any wrongly started program time to
  // write its start line before the log is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(started().empty());
}

// A program file the system cannot start directly (a script without its interpreter line) that
// the shell runs all the same: it writes its arguments one a line.
std::string argumentWriter(const std::string& folder, const std::string& out) {
  // The script has no interpreter line. Its printf writes each argument on its own line into the
  // single-quoted output path.
  const std::string path = folder + "/qndelinq";
  std::ofstream(path) << "printf '%s\\n' \"$@\" > '" << out << "'\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST_F(HeaderNotesTest, AClientNameWithShellCharactersArrivesAsOneArgumentDirectlyAndThroughTheScript) {
  const std::string planted = demo + "/X";
  // The name holds a double quote and a semicolon followed by a command. If a shell split the
  // name, that command would create the planted file.
  const AnsiString name = "O\"Brien; touch " + planted;
  writeNotes({note("ADAMS", "", '0', "Client owes")});
  header->ClientName->SetText(name);
  header->NewDelinquentAccountTracking();
  ASSERT_TRUE(within(10, [&] { return !started().empty(); }));
  // On the direct start the whole name reaches the program as a single argument.
  EXPECT_EQ(started()[0]["args"], json({"x", "ADAMS", name}));

  const std::string folder = demo + "/scripted";
  ::mkdir(folder.c_str(), 0755);
  const std::string out = demo + "/arguments";
  argumentWriter(folder, out);
  // With the program folder pointed at the script, which the system cannot start directly, the
  // start has to go through the shell fall-back.
  ProgramDir = folder;
  header->NewDelinquentAccountTracking();
  // Three newlines with the last byte a newline means printf has written all three arguments. The
  // name contains no newline, so each argument takes exactly one line.
  ASSERT_TRUE(within(10, [&] {
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    return all.size() > 0 && all.back() == '\n' && std::count(all.begin(), all.end(), '\n') == 3;
  }));
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "ADAMS", name}));
  struct stat st{};
  // stat fails only if the planted file does not exist, which shows no part of the name ran.
  EXPECT_NE(::stat(planted.c_str(), &st), 0) << "part of the name ran as a command";
}

}  // namespace
}  // namespace casewindow_test
