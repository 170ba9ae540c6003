/*
 * Reads and rewrites the workstation link file, turning UTF-8 or UTF-16 text into Windows-1252
 * lines first. Writers take WriteLock, load every line, change only this workstation's lines and
 * replace the file whole with CR LF line ends; readers take no lock. A line belongs to this
 * workstation when its first two characters equal WorkstationId. The fields at offsets 2 and 5 are
 * read as three-character numbers.
 */
#include "casewindow/TemplateLink.h"

#include <mutex>
#include <string_view>

#include "core/Globals.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Paths.h"

namespace {

// Picks 1 to 4 bytes by the code point's range; e.g. 0xE9 is below 0x800, so it gives 0xC0|0x03
// and 0x80|0x29.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 bytes after their byte-order mark as UTF-8; an odd last byte is dropped, a lone
// surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  // Builds the 16-bit unit at i in the file's byte order, the high byte first for big-endian.
  auto unit = [&](size_t i) -> char16_t {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char16_t>(hi << 8 | lo);
  };
  std::string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate followed by a low one becomes one code point above U+FFFF, and the loop
    // skips the pair's second unit.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  return out;
}

// The file's text in Windows-1252, whatever form it came in.
AnsiString ansiText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return qn::utf8ToAnsi(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return qn::utf8ToAnsi(utf16ToUtf8(bytes.substr(2), false));
  if (bytes.starts_with("\xFE\xFF")) return qn::utf8ToAnsi(utf16ToUtf8(bytes.substr(2), true));
  // Text with no byte-order mark is taken as Windows-1252 already and kept unchanged.
  return AnsiString(bytes);
}

// Lines end in CR LF, LF or CR; a line end closing the text opens no further line.
std::vector<AnsiString> splitLines(const AnsiString& text) {
  std::vector<AnsiString> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == AnsiString::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end and a lone CR or LF as one each, so "a\r\rb" gives "a", an
    // empty line and "b".
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string linuxPath() { return qn::os::resolvePath(TemplateLinkFileName()); }

// Held from a writer's read to its write.
class WriteLock {
 public:
  // held_ is declared after file_, so the lock file exists before it is locked and is unlocked
  // before it is destroyed, when the writer's scope ends.
  WriteLock() : file_(linuxPath() + ".lock"), held_(file_) {}

 private:
  qn::os::LockFile file_;
  std::lock_guard<qn::os::LockFile> held_;
};

void saveLines(const std::vector<AnsiString>& lines) {
  AnsiString content;
  // Every line, the last one too, ends in CR LF.
  for (const AnsiString& line : lines) content += line + "\r\n";
  qn::os::replaceFileContent(linuxPath(), content);
}

bool ownLine(const AnsiString& line) { return line.substr(0, 2) == WorkstationId; }

// The three characters from offset, fewer at the line's end.
AnsiString part(const AnsiString& line, size_t offset) {
  // An offset past the line's end gives an empty part, which numberAt turns into -1.
  return offset < line.size() ? line.substr(offset, 3) : AnsiString();
}

int numberAt(const AnsiString& line, size_t offset) { return StrToIntDef(Trim(part(line, offset)), -1); }

}  // namespace

AnsiString TemplateLinkFileName() { return CaseManagerDir + "\\CLCA.IDX"; }

bool TemplateLinkFileExists() { return qn::os::fileExists(TemplateLinkFileName()); }

std::vector<AnsiString> LoadTemplateLinkLines() {
  const std::optional<std::string> bytes = qn::os::readWholeFile(linuxPath());
  return bytes ? splitLines(ansiText(*bytes)) : std::vector<AnsiString>();
}

bool SetTemplateLink(const AnsiString& NumberText) {
  WriteLock lock;
  const std::vector<AnsiString> lines = LoadTemplateLinkLines();
  std::vector<AnsiString> kept;
  bool changed = false;
  bool found = false;
  for (const AnsiString& line : lines) {
    // One-character lines are not kept, so any write drops them.
    if (line.size() == 1) continue;
    if (!ownLine(line)) {
      kept.push_back(line);
      continue;
    }
    found = true;
    AnsiString middle = part(line, 2);
    // A line shorter than five characters gets its missing characters 3-5 filled with blanks.
    middle.resize(3, ' ');
    const AnsiString linked = WorkstationId + middle + NumberText;
    // Equal characters 6-8 keep the line as it is, conversion mark included; with NumberText "
    // 1", the line "AB    1*" keeps its "*".
    const bool same = part(line, 5) == NumberText || line == linked;
    kept.push_back(same ? line : linked);
    changed = changed || !same;
  }
  if (!found) {
    // Without a line of this workstation, one is appended with blanks at 3-5.
    kept.push_back(WorkstationId + "   " + NumberText);
    changed = true;
  }
  if (changed) saveLines(kept);
  return true;
}

void WriteTemplateLinkFile(const AnsiString& Line) {
  WriteLock lock;
  // Every other workstation's line is dropped.
  saveLines({Line});
}

bool ReadTemplateLink(int& Prefix, int& Number, bool& NotConverted) {
  for (const AnsiString& line : LoadTemplateLinkLines()) {
    if (!ownLine(line)) continue;
    Prefix = numberAt(line, 2);
    Number = numberAt(line, 5);
    // NotConverted is set only when Number parsed; a trimmed length of 8 means there is no "*" at
    // 9.
    if (Number != -1) NotConverted = Trim(line).size() == 8;
    return true;
  }
  return false;
}
