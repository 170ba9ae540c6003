// A record's string fields read together give, in every state, what each field's AsString gives on
// its own: the one read of the record is only a faster way to the same texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/db/StringField.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"

namespace {

using datasettest::ClientsDatasetTest;
using datasettest::kFirstName;

class DatasetFieldTextsTest : public ClientsDatasetTest {
 protected:
  void SetUp() override {
    ClientsDatasetTest::SetUp();
    seed({"ADAMS", "BRIGHT", "CLARK"});
    clients = openClients();
    for (int i = 0; i < clients->Fields().Count(); ++i)
      if (auto* text = dynamic_cast<TStringField*>(clients->Fields()[i])) strings.push_back(text);
    ASSERT_GT(strings.size(), 3u);
  }

  // The texts read together, asked for each time and through a read prepared once, and for each
  // its field's own AsString.
  void expectSameAsEachField(TDataSet& dataset, const std::vector<TStringField*>& fields, const std::string& when) {
    std::vector<AnsiString> together = {"left from before", "and this"};
    dataset.ReadFieldTexts(fields, together);
    expectEachFieldsOwn(together, fields, when);
    if (!prepared || prepared->Fields() != fields) prepared = dataset.PrepareFieldTexts(fields);
    std::vector<AnsiString> preparedTexts = {"left from before"};
    prepared->Read(preparedTexts);
    expectEachFieldsOwn(preparedTexts, fields, when + ", prepared");
  }

  static void expectEachFieldsOwn(const std::vector<AnsiString>& texts, const std::vector<TStringField*>& fields,
                                  const std::string& when) {
    ASSERT_EQ(texts.size(), fields.size()) << when;
    for (size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(texts[i], fields[i]->AsString()) << when << ": " << fields[i]->FieldName();
  }

  std::unique_ptr<FieldTextsRead> prepared;

  bindingtest::TestTableDataset* clients = nullptr;
  std::vector<TStringField*> strings;
};

TEST_F(DatasetFieldTextsTest, TheFieldsReadTogetherAreTheFieldsReadEachOnItsOwn) {
  // Texts of every form the file holds: blanks within and behind, a field filled to its size, a
  // blank field, a cleared one.
  const std::vector<std::pair<std::string, AnsiString>> firstNames = {
      {"ADAMS", "Ann  Marie   "}, {"BRIGHT", AnsiString(clients->FieldByName(kFirstName)->Size(), 'W')}, {"CLARK", ""}};
  for (const auto& [code, name] : firstNames) {
    clients->First();
    while (ClientsDatasetTest::code(*clients) != code) clients->Next();
    clients->Edit();
    clients->FieldByName(kFirstName)->SetAsString(name);
    clients->Post();
  }
  for (clients->First(); !clients->Eof(); clients->Next()) expectSameAsEachField(*clients, strings, "browsing");

  clients->First();
  clients->SetBlockReadSize(2);
  for (; !clients->Eof(); clients->Next()) expectSameAsEachField(*clients, strings, "block reading");
  clients->SetBlockReadSize(0);

  // A calculation reads the record it calculates: on a move that is not yet the current one.
  int calculated = 0;
  clients->OnCalcFields = [&](TDataSet* dataset) {
    expectSameAsEachField(*dataset, strings, "calculating " + ClientsDatasetTest::code(*dataset));
    ++calculated;
  };
  for (clients->First(); !clients->Eof(); clients->Next()) {
  }
  clients->OnCalcFields = nullptr;
  EXPECT_GE(calculated, 3);

  clients->First();
  clients->Edit();
  clients->FieldByName(kFirstName)->SetAsString("Typed, not posted");
  expectSameAsEachField(*clients, strings, "editing");
  std::vector<AnsiString> edited;
  clients->ReadFieldTexts({dynamic_cast<TStringField*>(clients->FieldByName(kFirstName))}, edited);
  EXPECT_EQ(edited, std::vector<AnsiString>{"Typed, not posted"}) << "the edit is what is read";
  clients->Cancel();
}

TEST_F(DatasetFieldTextsTest, APreparedReadGivesEachFieldItsOwnTextInTheOrderItWasMadeFor) {
  // The fields in reverse order and one twice: no field's room is another's by chance.
  std::vector<TStringField*> fields(strings.rbegin(), strings.rend());
  fields.push_back(strings.front());
  std::unique_ptr<FieldTextsRead> read = clients->PrepareFieldTexts(fields);
  std::vector<AnsiString> texts;
  for (clients->First(); !clients->Eof(); clients->Next()) {
    read->Read(texts);
    expectEachFieldsOwn(texts, fields, ClientsDatasetTest::code(*clients));
  }
}

TEST_F(DatasetFieldTextsTest, FieldsOfAnotherDatasetAreReadFromTheirOwnRecord) {
  bindingtest::TestTableDataset* other = openClients();
  other->Last();
  clients->First();
  std::vector<TStringField*> theirs;
  for (TStringField* field : strings)
    theirs.push_back(dynamic_cast<TStringField*>(other->FieldByName(field->FieldName())));
  std::vector<AnsiString> texts;
  clients->ReadFieldTexts(theirs, texts);
  EXPECT_EQ(texts, [&] {
    std::vector<AnsiString> own;
    for (TStringField* field : theirs) own.push_back(field->AsString());
    return own;
  }());
  EXPECT_NE(ClientsDatasetTest::code(*clients), ClientsDatasetTest::code(*other));
}

}  // namespace
