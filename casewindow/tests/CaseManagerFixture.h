#pragma once
// The main window on the demo (Base: a fixture on DemoStartFixture) with the case manager's
// files of three templates: the demo's "Matter e-mail" (1) and, added to its master.dsc,
// "Litigation" (12) and "Probate" (7), whose field descriptions and data records each test
// writes. Data records: the client code at record positions 5-11, the case suffix at 12-18 (as
// the descriptions say), unique together. Test code only.
#include <string>
#include <utility>
#include <vector>

#include "casewindow/tests/DemoStartFixture.h"
#include "core/RecordFiles.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "testing/TestFiles.h"

namespace casewindow_test {

template <class Base>
class CaseManagerFiles : public Base {
 protected:
  static constexpr uint8_t kFixtureFile = 62;

  void SetUp() override {
    Base::SetUp();
    addTemplate("Litigation", " 12");
    addTemplate("Probate", "  7");
  }

  std::string cmdata() const { return this->dataDir() + "/cmdata"; }
  std::string linkFile() const { return cmdata() + "/CLCA.IDX"; }
  void writeLinks(const std::string& bytes) { qn::testing::writeFileText(linkFile(), bytes); }
  std::string links() const { return qn::testing::readFileText(linkFile()); }
  std::string bytesOf(const std::string& name) const { return qn::testing::readFileText(cmdata() + "/" + name); }

  void addTemplate(const AnsiString& name, const AnsiString& number) {
    OpenRecordFile(kFixtureFile, cmdata() + "/master.dsc", 0);
    InsertRecord(kFixtureFile, Format("%-30s%3s", {name, number}));
    CloseRecordFile(kFixtureFile);
  }

  // Mngr<nnn>.dsc: "Client code" at 5, then "Case suffix" at 12 with its converted flag, then a
  // field of the template's own.
  void writeDescriptions(const std::string& nnn, char converted) {
    const AnsiString file = cmdata() + "/Mngr" + nnn + ".dsc";
    AnsiString message;
    ASSERT_TRUE(CreateRecordFile(file, 512, 2, message, true, {{0, 1, 4, false, false, true}, {1, 5, 2, false, true, false}}))
        << message;
    OpenRecordFile(kFixtureFile, file, 0);
    const std::pair<const char*, const char*> fields[] = {{"Client code", "   5"}, {"Case suffix", "  12"}, {"Court", "  19"}};
    int number = 0;
    for (const auto& [label, position] : fields) {
      AnsiString record = Format("%.2d%-25s     %4s", {++number, label, position});
      record.resize(508, ' ');
      if (std::string(label) == "Case suffix") record[83] = converted;
      InsertRecord(kFixtureFile, record);
    }
    CloseRecordFile(kFixtureFile);
  }

  // Mgrdt<nnn>.QCM with one record per client and stored suffix, in this order.
  void writeData(const std::string& nnn, const std::vector<std::pair<AnsiString, AnsiString>>& matters) {
    const AnsiString file = cmdata() + "/Mgrdt" + nnn + ".QCM";
    AnsiString message;
    ASSERT_TRUE(CreateRecordFile(file, 40, 2, message, true, {{0, 1, 4, false, false, true}, {1, 5, 14, false, true, false}}))
        << message;
    OpenRecordFile(kFixtureFile, file, 0);
    for (const auto& [client, suffix] : matters) InsertRecord(kFixtureFile, Format("%-7s%-7s%-22s", {client, suffix, "Court of appeals"}));
    CloseRecordFile(kFixtureFile);
  }

  // Client and suffix of each data record, "|" between, in the order they were written.
  std::vector<AnsiString> matters(const std::string& nnn) {
    std::vector<AnsiString> all;
    OpenRecordFile(kFixtureFile, cmdata() + "/Mgrdt" + nnn + ".QCM", 0);
    AnsiString record(40, ' ');
    bool eof = false;
    for (GetFirstRecord(kFixtureFile, record, eof, 0); !eof; GetNextRecord(kFixtureFile, record, eof, 0))
      all.push_back(record.substr(4, 7) + "|" + record.substr(11, 7) + "|" + Trim(record.substr(18)));
    CloseRecordFile(kFixtureFile);
    return all;
  }

  // Each record of the file, whole, after its physical position and a colon, in key 0 order.
  std::vector<std::string> storedRecords(const std::string& name, size_t length) {
    std::vector<std::string> all;
    OpenRecordFile(kFixtureFile, cmdata() + "/" + name, 0);
    AnsiString record(length, ' ');
    bool eof = false;
    for (GetFirstRecord(kFixtureFile, record, eof, 0); !eof; GetNextRecord(kFixtureFile, record, eof, 0))
      all.push_back(std::to_string(SaveBookmark(kFixtureFile, record)) + ":" + record);
    CloseRecordFile(kFixtureFile);
    return all;
  }

  // The converted flag (position 88) of the "Case suffix" description.
  char convertedFlag(const std::string& nnn) {
    OpenRecordFile(kFixtureFile, cmdata() + "/Mngr" + nnn + ".dsc", 0);
    AnsiString record(512, ' ');
    bool eof = false;
    char flag = '?';
    for (GetFirstRecord(kFixtureFile, record, eof, 0); !eof; GetNextRecord(kFixtureFile, record, eof, 0))
      if (Trim(record.substr(6, 25)) == "Case suffix") flag = record[87];
    CloseRecordFile(kFixtureFile);
    return flag;
  }
};

using CaseManagerFixture = CaseManagerFiles<DemoStartFixture>;

}  // namespace casewindow_test
