#include "casewindow/TemplateConversion.h"

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "casewindow/TemplateLink.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"

namespace {

constexpr uint8_t kTemplateFile = 1;
constexpr size_t kDescriptionLength = 512;
constexpr size_t kSuffixLength = 7;
constexpr size_t kConvertedFlag = 87;  // position 88

AnsiString label(const AnsiString& description) { return Trim(description.substr(6, 25)); }

// The "Case suffix" description that follows "Client code" in key order of key 1; none when
// there is no "Client code" or another label follows it.
std::optional<AnsiString> suffixDescription() {
  SetKeyPath(kTemplateFile, 1);
  AnsiString record(kDescriptionLength, ' ');
  bool eof = false;
  GetFirstRecord(kTemplateFile, record, eof, 0);
  while (!eof && label(record) != "Client code") GetNextRecord(kTemplateFile, record, eof, 0);
  if (eof) return std::nullopt;
  GetNextRecord(kTemplateFile, record, eof, 0);
  if (eof || label(record) != "Case suffix") return std::nullopt;
  return record;
}

// The suffix position of a description still to convert; none when its data are converted or it
// describes no suffix.
std::optional<int> suffixToConvert(const AnsiString& descriptions) {
  OpenRecordFile(kTemplateFile, descriptions, 0);
  std::optional<int> position;
  try {
    const std::optional<AnsiString> suffix = suffixDescription();
    if (suffix && (*suffix)[kConvertedFlag] != 'Y') position = StrToIntDef(Trim(suffix->substr(36, 4)), 0);
  } catch (...) {
    CloseRecordFile(kTemplateFile);
    throw;
  }
  CloseRecordFile(kTemplateFile);
  return position;
}

void closeQuietly() {
  try {
    CloseRecordFile(kTemplateFile);
  } catch (const std::exception&) {
    // The transaction has ended either way; nothing is left to write.
  }
}

// Opens the file and runs rewrite in one transaction; true once it committed. A failure rolls
// back whatever rewrite had changed.
bool rewriteInTransaction(const AnsiString& fileName, const std::function<void()>& rewrite) {
  try {
    OpenRecordFile(kTemplateFile, fileName, 0);
  } catch (const std::exception&) {
    return false;
  }
  bool committed = false;
  try {
    BeginFileTransaction();
    try {
      rewrite();
      EndFileTransaction();
      committed = true;
    } catch (const std::exception&) {
      // An end that did not commit has rolled back already; the abort then answers at once.
      try {
        AbortFileTransaction();
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
    // The transaction did not begin: nothing was changed.
  }
  closeQuietly();
  return committed;
}

// Each data record whose suffix at Position (1-based) is not right-justified is deleted and
// inserted again with the suffix "%7s" of itself trimmed, its other bytes unchanged.
void justifySuffixes(int Position) {
  if (GetRecordCount(kTemplateFile) == 0) return;
  uint16_t length = 0;
  GetRecordLength(kTemplateFile, length);
  if (Position < 1 || static_cast<size_t>(Position) - 1 + kSuffixLength > length)
    throw EAbort("The case suffix's position " + IntToStr(Position) + " lies outside the data records.");
  const size_t at = static_cast<size_t>(Position) - 1;
  struct Rewrite {
    uint32_t position;
    AnsiString record;
  };
  std::vector<Rewrite> rewrites;
  AnsiString record(length, ' ');
  bool eof = false;
  for (GetFirstRecord(kTemplateFile, record, eof, 0); !eof; GetNextRecord(kTemplateFile, record, eof, 0)) {
    const AnsiString stored = record.substr(at, kSuffixLength);
    const AnsiString justified = Format("%7s", {Trim(stored)});
    if (justified == stored) continue;
    AnsiString justifiedRecord = record;
    justifiedRecord.replace(at, kSuffixLength, justified);
    rewrites.push_back({static_cast<uint32_t>(SaveBookmark(kTemplateFile, record)), justifiedRecord});
  }
  for (const Rewrite& r : rewrites) {
    GotoPosition(kTemplateFile, record, r.position);
    DeleteRecord(kTemplateFile);
    InsertRawRecord(kTemplateFile, r.record);
  }
}

void markSuffixConverted() {
  std::optional<AnsiString> suffix = suffixDescription();
  if (!suffix) throw EAbort("The case suffix's description is gone.");
  if ((*suffix)[kConvertedFlag] == 'Y') return;
  (*suffix)[kConvertedFlag] = 'Y';
  DeleteRecord(kTemplateFile);
  InsertRawRecord(kTemplateFile, *suffix);
}

}  // namespace

void ConvertTemplateFiles(int Number) {
  AnsiString nnn = IntToStr(Number);
  if (nnn.size() < 3) nnn.insert(0, 3 - nnn.size(), '0');
  const AnsiString descriptions = CaseManagerDir + "\\Mngr" + nnn + ".dsc";
  std::optional<int> position;
  try {
    position = suffixToConvert(descriptions);
  } catch (const std::exception&) {
    return;
  }
  // The data first: a failure after they committed leaves the flag unset, and the next start
  // finds nothing left to justify and sets it.
  if (position && !rewriteInTransaction(CaseManagerDir + "\\Mgrdt" + nnn + ".QCM", [&] { justifySuffixes(*position); }))
    return;
  if (position && !rewriteInTransaction(descriptions, markSuffixConverted)) return;
  try {
    SetTemplateLink(Format("%3s", {IntToStr(Number)}) + "*");
  } catch (const std::exception&) {
    // Unmarked: the next start converts again, finding nothing left to change.
  }
}
