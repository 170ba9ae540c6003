/*
 * Turns the description editor's state into audit lines and appends them through the text-report
 * writer's shared ReportPage. WriteDescriptionAudit opens the file, sets 64 lines a page with no
 * printing, writes each line of the entry and closes the file. Any failure discards the file, and
 * ReportFileOpen ends cleared in every case.
 */
#include "casewindow/panels/DescriptionAudit.h"

#include "casewindow/panels/DescriptionAuditFile.h"
#include "casewindow/panels/DescriptionsF.h"
#include "dialogs/ReportWriter.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "platform/os/Files.h"

namespace {

constexpr int kAuditLinesPerPage = 64;
const AnsiString kQuote = "\"";

}  // namespace

std::vector<AnsiString> DescriptionAuditEntry(const DescriptionEditState& Edit) {
  const AnsiString client = Trim(Edit.ClientKey), suffix = Trim(Edit.SuffixKey);
  // The client is padded on the right and the suffix on the left: client "AB1" with suffix "2"
  // gives "AB1" + 4 blanks + 6 blanks + "2", 14 characters.
  const AnsiString key = Format("%-7s%7s", {client, suffix});
  std::vector<AnsiString> lines = {
      key + "   ",
      key + "   ",
      key + "Client Code:  " + client + "  Client Name:  " + Edit.ClientName,
      key + "Case Suffix:  " + suffix + "  Case Description:  " + Edit.Line1,
      key + "   ",
  };
  for (int n = 2; n <= TDescriptionsF::LineCount; ++n) {
    // An empty NewLines entry means the line was not written; a cleared line holds "<Blank>" and
    // so is still listed.
    if (Edit.NewLines[n].empty()) continue;
    const AnsiString caption = Trim(Edit.LineCaptions[n]);
    // A line without a caption is named by number, as "Description Caption 5:".
    lines.push_back(key + "  " + (caption.empty() ? "Description Caption " + IntToStr(n) + ":" : caption));
    lines.push_back(key + "    " + kQuote + Edit.OldLines[n] + kQuote + " changed to " + kQuote + Edit.NewLines[n] +
                    kQuote);
  }
  return lines;
}

bool OpenDescriptionAudit() {
  try {
    const AnsiString path = DescriptionAuditFileName();
    ReportPage.ReportFile.Assign(path);
    if (qn::os::fileExists(path)) {
      ReportPage.ReportFile.Append();
    } else {
      ReportPage.ReportFile.Rewrite();
      // LinePitch is set only when the file is new.
      ReportPage.LinePitch = 1;
    }
    // Reached only when Append or Rewrite did not raise; otherwise false comes back.
    ReportPage.ReportFileOpen = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void WriteDescriptionAudit() {
  try {
    if (!OpenDescriptionAudit()) return;
    ReportPage.LinesPerPage = kAuditLinesPerPage;
    ReportPage.ToPrinter = false;
    for (const AnsiString& line : DescriptionAuditEntry(DescriptionEdit)) WriteReportFileLine(line, ReportPage, false);
    ReportPage.ReportFile.Close();
  } catch (const std::exception&) {
    // An entry that could not be written whole is not written at all.
    ReportPage.ReportFile.Discard();
  }
  ReportPage.ReportFileOpen = false;
}
