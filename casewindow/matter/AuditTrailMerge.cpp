#include "casewindow/matter/AuditTrailMerge.h"

#include <utility>

#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"

namespace {

constexpr std::size_t kFewestPrinted = 6;
constexpr int kLinesTogether = 4;
// "Client Code:" and "Case Suffix:" are both this long; the value follows them.
constexpr std::size_t kLabelLength = 12;

bool beginsWith(const AnsiString& line, const char* label) { return line.compare(0, kLabelLength, label) == 0; }

AnsiString clientOf(const AnsiString& line) {
  const std::size_t name = line.find("Client Name:");
  if (name == AnsiString::npos || name < kLabelLength) return "";
  return Trim(line.substr(kLabelLength, name - kLabelLength));
}

// The suffix ends at the three blanks every entry puts before the description's caption. The
// caption follows the billing format of the matter shown when the entry was made, so the one
// shown now cannot be looked for.
AnsiString suffixOf(const AnsiString& line) {
  const std::size_t start = line.find_first_not_of(' ', kLabelLength);
  if (start == AnsiString::npos) return "";
  const std::size_t end = line.find("   ", start);
  return line.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
}

AnsiString withoutKey(const AnsiString& line) {
  return line.size() < kDescriptionAuditKeyLength ? line : line.substr(kDescriptionAuditKeyLength);
}

bool isBlank(const AnsiString& line) { return Trim(line).empty(); }

class Merge {
 public:
  Merge(std::vector<AnsiString> lines, std::vector<AnsiString> file, AuditTrailOutput& output)
      : lines_(std::move(lines)), file_(std::move(file)), output_(output) {}

  void printEntries(bool hadEntries, bool withFile) {
    AnsiString client, suffix;
    bool clientKnown = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const AnsiString& line = lines_[i];
      if (hadEntries && beginsWith(line, "Client Code:")) {
        client = Format("%-7.7s", {clientOf(line)});
        clientKnown = true;
      }
      if (hadEntries && beginsWith(line, "Case Suffix:")) suffix = Format("%7.7s", {suffixOf(line)});
      print(line, i, lines_.size());
      // An entry begins with " ": the file's lines of the matter before it follow that matter.
      if (withFile && clientKnown && line == " ") printDescriptionChanges(client + suffix);
    }
  }

  // The file's lines of matters the session did not save, at the end.
  void printRest() {
    for (std::size_t j = 0; j < file_.size(); ++j)
      if (!isBlank(file_[j])) print(withoutKey(file_[j]), j, file_.size());
  }

  // With no entry of its own, the session prints the file's lines.
  void takeFileLines() {
    for (AnsiString& line : file_) {
      lines_.push_back(withoutKey(line));
      line.clear();
    }
  }

  std::size_t count() const { return lines_.size(); }

 private:
  // Every second line, while more than four follow it, may begin a new page.
  void print(const AnsiString& line, std::size_t index, std::size_t count) {
    output_.Line(line);
    if (index % 2 == 1 && index + kLinesTogether < count) output_.KeepTogether(kLinesTogether);
  }

  // The changed lines the description editor wrote for the matter; its entry headers name the
  // matter the session's entry has just named.
  void printDescriptionChanges(const AnsiString& key) {
    for (std::size_t j = 0; j < file_.size(); ++j) {
      AnsiString& line = file_[j];
      if (line.compare(0, kDescriptionAuditKeyLength, key) != 0) continue;
      if (line.find("Client Code:") == AnsiString::npos && line.find("Case Suffix:") == AnsiString::npos &&
          line != key + "   ")
        print(withoutKey(line), j, file_.size());
      line.clear();
    }
  }

  std::vector<AnsiString> lines_;
  std::vector<AnsiString> file_;
  AuditTrailOutput& output_;
};

}  // namespace

void PrintMergedAuditTrail(const std::vector<AnsiString>& SessionLines, const std::vector<AnsiString>* FileLines,
                           AuditTrailOutput& Output) {
  const bool hadEntries = !SessionLines.empty();
  const bool withFile = FileLines != nullptr;
  std::vector<AnsiString> lines = SessionLines;
  // The last matter's description changes follow it as if another entry began.
  if (withFile && hadEntries) lines.push_back(" ");
  Merge merge(std::move(lines), withFile ? *FileLines : std::vector<AnsiString>{}, Output);
  if (!hadEntries && withFile) merge.takeFileLines();
  if (merge.count() < kFewestPrinted) return;
  merge.printEntries(hadEntries, withFile);
  if (withFile) merge.printRest();
}
