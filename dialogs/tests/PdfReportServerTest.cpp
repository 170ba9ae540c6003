// The PDF report server through its client: found by its registration, drawing pages that read
// back as they were written, failing clearly.
#include <gtest/gtest.h>

#include <QProcess>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "dialogs/PdfReportServer.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/Process.h"
#include "platform/os/RegistryKey.h"
#include "platform/pdfserver/Registration.h"
#include "testing/TestDirs.h"

namespace {

class PdfReportServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    // Removing both registry trees makes each test start with no server registration, which
    // WithoutARegistrationNothingIsLoaded relies on. Tests that need a registration write their
    // own.
    qn::os::RegistryKey(qn::os::HKEY_LOCAL_MACHINE).DeleteKey("\\Software\\CLASSES");
    qn::os::RegistryKey(qn::os::HKEY_CLASSES_ROOT).DeleteKey("\\CLSID");
    folder = qn::testing::makeScratchDir("pdf-reports");
  }
  // Registered from the folder the build put the server in.
  void registerBuiltServer() {
    // The folder handed to WriteRegistration carries a trailing backslash, and its written flag
    // reports whether the registration was made.
    ASSERT_TRUE(qn::pdfserver::WriteRegistration(qn::os::runningProgramFolder() + "\\").written);
  }
  std::string pdfText(const std::string& pdf) {
    QProcess process;
    // -layout keeps columns at their positions and "-" sends the text to standard output. The
    // output is read whole once the process ends or the 30000 ms wait runs out.
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    return process.readAllStandardOutput().toStdString();
  }
  std::string folder;
};

// Line `line` of page `page`: twelve fields of ten characters apart by one blank and a closing
// bar, 132 in all.
std::string reportLine(int page, int line) {
  std::string text;
  for (int field = 1; field <= 12; ++field) {
    char cell[16];
    // Each cell is P, the page digit, L, two line digits, F, two field digits and two letters, so
    // P1L01F01ab is 10 characters. Twelve cells, eleven blanks and the bar make 132. A two-digit
    // page would make 11-character cells and fail the size assertion.
    std::snprintf(cell, sizeof cell, "P%dL%02dF%02d%s", page, line, field, field % 2 ? "ab" : "CD");
    text += (field > 1 ? " " : "") + std::string(cell);
  }
  return text + "|";
}

TEST_F(PdfReportServerTest, TwoPagesOfFullLinesReadBackInOrderWithTheirColumns) {
  registerBuiltServer();
  PdfReportServer server;
  ASSERT_TRUE(server.Load()) << server.Error();
  const std::string pdf = folder + "/AUDIT.PDF";
  const int document = server.Open(pdf, true, 1);
  ASSERT_GT(document, 0) << server.Error();
  ASSERT_TRUE(server.SetFont(document, "Liberation Mono", 8));
  for (int page = 1; page <= 2; ++page) {
    if (page > 1) {
      ASSERT_TRUE(server.NewPage(document));
    }
    for (int line = 1; line <= 64; ++line) {
      ASSERT_EQ(reportLine(page, line).size(), 132u);
      ASSERT_TRUE(server.Text(document, 18, 24 + (line - 1) * 9, reportLine(page, line)));
    }
  }
  ASSERT_TRUE(server.Close(document)) << server.Error();
  const std::string text = pdfText(pdf);
  std::size_t at = 0;
  for (int page = 1; page <= 2; ++page)
    for (int line = 1; line <= 64; ++line) {
      // Each search starts where the previous line ended, so a line out of order or on the wrong
      // page fails instead of matching earlier text.
      const std::size_t found = text.find(reportLine(page, line), at);
      ASSERT_NE(found, std::string::npos) << "page " << page << " line " << line << " after offset " << at;
      // Each line stands alone on its line of the text, its columns where they were written.
      EXPECT_TRUE(found == 0 || text[found - 1] == '\n' || text[found - 1] == '\f' || text[found - 1] == ' ') << page << "/" << line;
      // Moving past the 132 characters just matched keeps the next search from finding this line
      // again.
      at = found + 132;
    }
  EXPECT_NE(text.find('\f'), std::string::npos);  // two pages
  // The server's working file is the PDF's name with .partial- and this process id, and it must be
  // gone once Close succeeds.
  EXPECT_FALSE(std::filesystem::exists(pdf + ".partial-" + std::to_string(::getpid())));
}

TEST_F(PdfReportServerTest, ACodePageCharacterRoundTrips) {
  registerBuiltServer();
  PdfReportServer server;
  const std::string pdf = folder + "/CAFE.PDF";
  // Load is not called first here, yet Open succeeds.
  const int document = server.Open(pdf, false, 9);
  ASSERT_GT(document, 0) << server.Error();
  ASSERT_TRUE(server.Text(document, 72, 72, "Caf\xE9 au lait"));  // Windows-1252
  // Zero, negative, NaN and infinite sizes must each be refused, and each refusal must leave the
  // same reason in Error.
  for (const double points : {0.0, -8.0, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(server.SetFont(document, "Liberation Mono", points)) << points;
    EXPECT_NE(server.Error().find("above 0 points"), AnsiString::npos) << points << ": " << server.Error();
  }
  ASSERT_TRUE(server.Close(document));
  // The extractor writes UTF-8, so the single code-page byte reads back as its two-byte UTF-8
  // form.
  EXPECT_NE(pdfText(pdf).find("Caf\xC3\xA9 au lait"), std::string::npos);
}

TEST_F(PdfReportServerTest, APdfInAMissingFolderFailsWithTheServersReasonAndLeavesNoFile) {
  registerBuiltServer();
  PdfReportServer server;
  const std::string pdf = folder + "/missing/REPORT.PDF";
  EXPECT_EQ(server.Open(pdf, false, 1), -1);
  EXPECT_NE(server.Error().find("does not exist"), AnsiString::npos) << server.Error();
  // Open fails without creating the missing folder on the way.
  EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
  // A handle that Open never returned is refused with its own message.
  EXPECT_FALSE(server.Text(12345, 0, 0, "x"));
  EXPECT_NE(server.Error().find("No PDF report is open"), AnsiString::npos) << server.Error();
}

// A report given up half-way (its writer raised, say) is no report: once its client is gone,
// neither its file nor the server's partial one is left.
TEST_F(PdfReportServerTest, ADocumentLeftOpenWhenItsClientGoesLeavesNoFile) {
  registerBuiltServer();
  {
    PdfReportServer server;
    const int document = server.Open(folder + "/ABANDON.PDF", false, 1);
    ASSERT_GT(document, 0) << server.Error();
    ASSERT_TRUE(server.Text(document, 72, 72, "half a report"));
    const int closed = server.Open(folder + "/DONE.PDF", false, 1);
    ASSERT_GT(closed, 0) << server.Error();
    ASSERT_TRUE(server.Close(closed));
  }
  std::vector<std::string> left;
  // Every entry is listed, not just the PDFs, so a partial file left behind also fails the check.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"DONE.PDF"});
}

// A report program that ends without ending its document leaves the server's partial file behind;
// the next server to open a document removes it, and no partial file of a program that may still
// be writing (this one's, another workstation's).
TEST_F(PdfReportServerTest, APartialFileLeftByAnEndedProgramIsRemovedByTheNextServer) {
  registerBuiltServer();
  const std::string record = qn::testing::makeScratchDir("pdf-client") + "/record";
  const std::string pdf = folder + "/LEFT.PDF";
  // The child process loads the built library and writes the record file once it has opened
  // LEFT.PDF. Its process id names the partial file.
  auto child = qn::os::startProcess(qn::os::runningProgramFolder() + "/qn-pdf-client-child",
                                    {qn::os::runningProgramFolder() + "/libpdfrepxp.so", pdf, record});
  ASSERT_NE(child, nullptr);
  // Polls every 10 ms for up to 6000 rounds, about 60 seconds, and stops early if the child exits
  // without writing its record.
  for (int i = 0; i < 6000 && !std::filesystem::exists(record) && child->exitCode() == qn::os::STILL_ACTIVE; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(record)) << "the child opened its document";
  const std::string partial = pdf + ".partial-" + std::to_string(child->pid());
  ASSERT_TRUE(std::filesystem::exists(partial));
  // Killing the child ends it without closing its document, so its partial file stays on disk.
  ASSERT_TRUE(child->kill());
  for (int i = 0; i < 6000 && child->exitCode() == qn::os::STILL_ACTIVE; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(child->exitCode(), qn::os::STILL_ACTIVE);
  // This file is named with the id after the child's and is written directly. It must survive the
  // clean-up below.
  const std::string elsewhere = folder + "/OTHER.PDF.partial-" + std::to_string(child->pid() + 1);
  std::ofstream(elsewhere) << "another workstation's";

  PdfReportServer server;
  ASSERT_TRUE(server.Load()) << server.Error();
  // The checks on both partial files come right after this server's first Open.
  const int mine = server.Open(folder + "/MINE.PDF", false, 1);
  ASSERT_GT(mine, 0) << server.Error();
  EXPECT_FALSE(std::filesystem::exists(partial)) << "the ended program's partial file is removed";
  EXPECT_TRUE(std::filesystem::exists(elsewhere)) << "a partial file without an ended program's note stays";
  // A second Open runs while MINE.PDF is open, and this process's own partial file must still be
  // there afterwards.
  const int second = server.Open(folder + "/SECOND.PDF", false, 1);
  ASSERT_GT(second, 0) << server.Error();
  EXPECT_TRUE(std::filesystem::exists(folder + "/MINE.PDF.partial-" + std::to_string(::getpid())))
      << "an open document of a running program is left to it";
  ASSERT_TRUE(server.Close(mine));
  ASSERT_TRUE(server.Close(second));
  EXPECT_TRUE(std::filesystem::exists(folder + "/MINE.PDF"));
}

TEST_F(PdfReportServerTest, WithoutARegistrationNothingIsLoaded) {
  PdfReportServer server;
  EXPECT_FALSE(server.Load());
  EXPECT_FALSE(server.Loaded());
  EXPECT_EQ(server.Error(), "The PDF report server is not registered.");
  EXPECT_EQ(server.Open(folder + "/X.PDF", false, 1), -1);
  EXPECT_FALSE(std::filesystem::exists(folder + "/X.PDF"));
}

TEST_F(PdfReportServerTest, ARegistrationNamingAShortFormLoadsTheProgramFoldersServer) {
  ASSERT_TRUE(qn::pdfserver::WriteRegistration("C:\\Program Files\\Quillon").written);
  PdfReportServer server;
  ASSERT_TRUE(server.Load()) << server.Error();
  // The registered folder is not this program's folder, yet the library is taken from the
  // executable's folder.
  EXPECT_EQ(std::filesystem::path(server.LoadedFrom()), std::filesystem::path(qn::os::executableFolder()) / "libpdfrepxp.so");
}

}  // namespace
