#pragma once
// The case delete on the demo's main window: the files a delete writes, read and written as
// another workstation would, with tables of the test's own. Test code only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "casewindow/tests/CaseSaveFixture.h"
#include "framework/base/StringList.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {

// The files a delete changes, as the program names them.
inline const std::vector<std::string> kDeleteFiles = {"YCase.qf", "casesave.qf", "caseaddr.qf", "addrsave.qf",
                                                      "cdesc.qf", "cdescsav.qf", "fsplit.qf",   "fsplitsav.qf"};

class CaseDeleteFixture : public CaseSaveFixture {
 protected:
  void SetUp() override {
    CaseSaveFixture::SetUp();
    savedList = SessionAuditList;
    savedOn = AuditTrailOn;
    savedDeleteRight = ActiveFileRights[4];
    SessionAuditList = &audit;
    AuditTrailOn = true;
    ActiveFileRights[4] = "Y";
  }
  void TearDown() override {
    SessionAuditList = savedList;
    AuditTrailOn = savedOn;
    ActiveFileRights[4] = savedDeleteRight;
    CaseSaveFixture::TearDown();
  }


 public:
  // Used by the rows of the tests' tables too.
  // A table of the test's own on a file of the demo's data folder.
  std::unique_ptr<TdcTbTable> table(const std::string& fileAndLayout, const char* index = "1") const {
    auto t = std::make_unique<TdcTbTable>(nullptr);
    t->SetDatabaseName("QNWIN");
    t->SetTableName(DataDir + "\\" + fileAndLayout);
    t->SetIndexName(index);
    t->Open();
    return t;
  }
  static VariantArray key(const char* client, const char* suffix) {
    return {Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})};
  }
  void setCaseField(const char* client, const char* suffix, const char* field, const char* value) const {
    auto cases = table("YCase.qf;RES:YCASE");
    ASSERT_TRUE(cases->FindKey(key(client, suffix)));
    cases->Edit();
    cases->FieldByName(field)->SetAsString(value);
    cases->Post();
  }
  void addAddress(const char* client, const char* suffix, const char* type, const char* name) const {
    auto addresses = table("caseaddr.qf;RES:CASEADDR");
    addresses->Append();
    addresses->FieldByName("Client Code")->SetAsString(client);
    addresses->FieldByName("Case Suffix")->SetAsString(Format("%7s", {AnsiString(suffix)}));
    addresses->FieldByName("Address Type")->SetAsString(type);
    addresses->FieldByName("Name1")->SetAsString(name);
    addresses->Post();
  }
  void addLine(const char* client, const char* suffix, const char* number, const char* text) const {
    auto lines = table("cdesc.qf;RES:CASEDESC");
    lines->Append();
    lines->FieldByName("ClientCode")->SetAsString(client);
    lines->FieldByName("CaseSuffix")->SetAsString(Format("%7s", {AnsiString(suffix)}));
    lines->FieldByName("DescNum")->SetAsString(number);
    lines->FieldByName("Descr")->SetAsString(text);
    lines->Post();
  }
  // The file's path in the data folder, whatever case its name has there.
  std::string pathOf(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
      std::string found = entry.path().filename().string(), wanted = name;
      for (std::string* s : {&found, &wanted})
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (found == wanted) return entry.path().string();
    }
    return dataDir() + "/" + name;
  }
  // Every record of every file a delete changes, as another workstation reads them.
  std::vector<std::string> deleteFileRecords() const {
    std::vector<std::string> all;
    for (const std::string& file : kDeleteFiles) all.push_back(dumpRecords(pathOf(file)));
    return all;
  }
  // The matter's record as text, field by field.
  std::map<std::string, std::string> fieldsOf(TDataSet& record) const {
    std::map<std::string, std::string> fields;
    for (int i = 0; i < record.FieldCount(); ++i) {
      TField* f = record.Fields()[i];
      fields[f->FieldName()] = f->AsString();
    }
    return fields;
  }
  void remove() { caseF->DeleteBitBtnClick(caseF->DeleteBitBtn); }

  StringList audit;
  StringList* savedList = nullptr;
  bool savedOn = false;
  AnsiString savedDeleteRight;
};

}  // namespace casewindow_test
