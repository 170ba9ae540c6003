// The dataset core over an engine whose tables are in-memory tables of descriptors a test
// chooses: the field definitions they make, and a table that wants a password first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/PublishedProperties.h"
#include "framework/db/Field.h"
#include "framework/ui/dialogs/LoginDialogs.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/tests/TestBinding.h"
#include "recordmgr/tests/TestDataset.h"
#include "recordmgr/tests/TestSession.h"
#include "testing/TestDirs.h"

namespace {

// The engine's tables. A non-empty password must be among the passwords of the session: the test
// hands the engine the session component's list, as this engine has no call to take them.
std::vector<FieldDescriptor> tableFields;
// When this is empty, any open succeeds. Otherwise OpenTable raises the rights error until this
// value is among sessionPasswords.
std::string tablePassword;
// This points at the standard session component's live password list and is set in SetUp.
// OpenTable dereferences it whenever a password is set, so it must be set before any open.
const std::vector<AnsiString>* sessionPasswords = nullptr;
// Counts OpenTable calls, so a test can see how often the dataset retried an open.
int opens = 0;

// The database builds each table as an in-memory table from tableFields. Listing tables or fields
// raises DBIERR_NA.
class DescribedDatabase : public TBaseDatabase {
 public:
  DescribedDatabase(TBapiListItem* session, const DatabaseDescription& description, TKorvoCollection* list)
      : TBaseDatabase(session, nullptr, nullptr, 0, description.Name, 0, 0, &description, list) {}

  void OpenTable(const char* tableName, const char*, const char*, const char*, uint16_t, uint32_t, uint32_t, uint32_t,
                 bool, const char*, TBaseTable*& cursor) override {
    ++opens;
    // The password is checked before anything is created, so a refused open creates no table.
    if (!tablePassword.empty() &&
        std::find(sessionPasswords->begin(), sessionPasswords->end(), tablePassword) == sessionPasswords->end())
      RaiseEngineError(TttDBDataset::NotSufficientTableRights);
    // Every table name gets the same descriptors from tableFields.
    CreateInMemTable(tableName, static_cast<uint16_t>(tableFields.size()), cursor, tableFields.data());
  }
  void OpenTableList(bool, bool, TBaseTable*&, const char*) override { RaiseEngineError(DBIERR_NA); }
  void OpenFieldList(const char*, const char*, bool, TBaseTable*&) override { RaiseEngineError(DBIERR_NA); }
};

// Every database this session is asked to create is a DescribedDatabase, kept in the session's own
// database list.
class DescribedSession : public sessiontest::TestSession {
 public:
  using TestSession::TestSession;
  void CreateDatabase(const DatabaseDescription& description, const char*, uint32_t, uint32_t, const char*, uint16_t,
                      const FieldDescriptor*, const void*, TBaseDatabase*& database) override {
    database = new DescribedDatabase(this, description, Databases());
  }
};

// Starts from a zeroed descriptor and copies at most NameSize - 1 characters of the name, so the
// last byte stays zero and ends the string.
FieldDescriptor descriptor(uint16_t number, const char* name, uint16_t type, uint16_t length, int16_t units1 = 0) {
  FieldDescriptor d{};
  d.FieldNumber = number;
  std::strncpy(d.FieldName, name, FieldDescriptor::NameSize - 1);
  d.FieldType = type;
  d.FieldLength = length;
  d.FieldUnits1 = units1;
  return d;
}

class DatasetDescriptorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = qn::testing::makeScratchDir("dataset-descriptors");
    // This is set before any session component exists, so the sessions made from this list are
    // DescribedSession.
    sessions.engineClass = &CreateSession<DescribedSession>;
    standard = new bindingtest::TestSessionComponent(nullptr, sessions);
    standard->SetSessionName("Btrieve");
    // Two descriptors share the name NAME, so the dataset has to rename one. ODD is an Int16 of
    // length 3, which the tests expect to give an unknown type.
    tableFields = {descriptor(1, "NAME", LogicalFieldType::Text, 11, 10),
                   descriptor(2, "NAME", LogicalFieldType::Text, 11, 10),
                   descriptor(3, "SMALL", LogicalFieldType::Int16, 1),
                   descriptor(4, "ODD", LogicalFieldType::Int16, 3),
                   descriptor(5, "AMOUNT", LogicalFieldType::Int32, 4)};
    tablePassword.clear();
    // The pointer goes to the live list, so passwords added during an open are seen by the next
    // OpenTable call.
    sessionPasswords = &standard->Passwords();
    opens = 0;
    dataset = std::make_unique<bindingtest::TestTableDataset>(nullptr, sessions);
    dataset->SetDatabaseName(folder);
    dataset->SetTableName("PEOPLE");
  }
  void TearDown() override {
    dataset.reset();
    // The presenter is cleared so that no later test calls a lambda whose captured locals are
    // gone.
    qn::ui::setPasswordPresenter({});
  }

  std::string folder;
  bindingtest::TestSessionList sessions;
  bindingtest::TestSessionComponent* standard = nullptr;
  std::unique_ptr<bindingtest::TestTableDataset> dataset;
};

TEST_F(DatasetDescriptorsTest, EveryDescriptorGivesADefinitionUnderAUniqueName) {
  const uint32_t readOnlyRights = 1;
  const uint16_t calculated = 1;
  // Writes 1 at byte 4 of AMOUNT's carried data and 1 at byte 8 of SMALL's. The checks below show
  // that the first makes AMOUNT read-only and the second makes SMALL an internal calculated field.
  std::memcpy(tableFields[4].Carried + 4, &readOnlyRights, sizeof readOnlyRights);
  std::memcpy(tableFields[2].Carried + 8, &calculated, sizeof calculated);
  dataset->Open();
  TFieldDefs& defs = dataset->FieldDefs();
  ASSERT_EQ(defs.Count(), 5);
  const struct {
    const char* name;
    TFieldType type;
    int fieldNo;
  } expected[] = {{"NAME", ftString, 1}, {"NAME_1", ftString, 2}, {"SMALL", ftSmallint, 3},
                  {"ODD", ftUnknown, 4}, {"AMOUNT", ftInteger, 5}};
  for (int i = 0; i < defs.Count(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(defs.Items(i).Name, expected[i].name);
    EXPECT_EQ(defs.Items(i).DataType, expected[i].type);
    EXPECT_EQ(defs.Items(i).FieldNo, expected[i].fieldNo);
  }
  // The definition's size comes from units1, 10, not from the length, 11.
  EXPECT_EQ(defs.Items(0).Size, 10);
  EXPECT_FALSE(defs.Items(0).Attributes & faReadonly);
  EXPECT_TRUE(defs.Items(4).Attributes & faReadonly);  // rights 1
  EXPECT_TRUE(dataset->FieldByName("AMOUNT")->ReadOnly());
  EXPECT_TRUE(defs.Items(2).InternalCalcField);
  EXPECT_EQ(dataset->FieldByName("SMALL")->FieldKind(), fkInternalCalc);
  EXPECT_FALSE(defs.Items(0).InternalCalcField);
  // A definition of an unknown type makes no field; the others do.
  EXPECT_EQ(dataset->FieldCount(), 4);
  EXPECT_EQ(dataset->FindField("ODD"), nullptr);
  EXPECT_EQ(dataset->FieldByName("NAME_1")->FieldNo(), 2);
}

TEST_F(DatasetDescriptorsTest, ValuesWrittenToEachFieldComeBackFromIt) {
  dataset->Open();
  dataset->Append();
  dataset->FieldByName("NAME")->SetAsString("first");
  dataset->FieldByName("NAME_1")->SetAsString("second");
  // -70000 lies outside the 16-bit range, so reading it back shows that AMOUNT holds a 32-bit
  // value.
  dataset->FieldByName("AMOUNT")->SetAsInteger(-70000);
  dataset->FieldByName("SMALL")->SetAsInteger(5);
  dataset->Post();
  dataset->First();
  EXPECT_EQ(dataset->FieldByName("NAME")->AsString(), "first");
  EXPECT_EQ(dataset->FieldByName("NAME_1")->AsString(), "second");
  EXPECT_EQ(dataset->FieldByName("AMOUNT")->AsInteger(), -70000);
  EXPECT_EQ(dataset->FieldByName("SMALL")->AsInteger(), 5);
}

TEST_F(DatasetDescriptorsTest, ATableWantingMoreRightsAsksForAPasswordAndTriesAgainWithIt) {
  tablePassword = "secret";
  std::vector<AnsiString> asked;
  qn::ui::setPasswordPresenter([&](const AnsiString& name) -> std::optional<AnsiString> {
    asked.push_back(name);
    // The first answer, "wrong", fails, and the second, "secret", opens the table. That makes
    // three opens: one with no password, then one after each answer. Both answers stay in the
    // session's list in the order they were given.
    return asked.size() == 1 ? AnsiString("wrong") : AnsiString("secret");
  });
  dataset->Open();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(standard->Passwords(), (std::vector<AnsiString>{"wrong", "secret"}));
  EXPECT_EQ(opens, 3);
}

TEST_F(DatasetDescriptorsTest, CancellingThePasswordRaisesTheRightsError) {
  tablePassword = "secret";
  int asked = 0;
  qn::ui::setPasswordPresenter([&](const AnsiString&) -> std::optional<AnsiString> {
    ++asked;
    // Returning no value cancels. The dialog is asked once, the open gives up with the rights
    // error, and no password is added.
    return std::nullopt;
  });
  try {
    dataset->Open();
    FAIL() << "a table wanting a password opened without one";
  } catch (const ETDBEngineError& error) {
    ASSERT_GT(error.ErrorCount(), 0);
    EXPECT_EQ(error.Errors(0).ErrorCode, TttDBDataset::NotSufficientTableRights);
  }
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(dataset->Active());
  EXPECT_TRUE(standard->Passwords().empty());
}

TEST_F(DatasetDescriptorsTest, OnPasswordDecidesInsteadOfTheDialog) {
  tablePassword = "secret";
  qn::ui::setPasswordPresenter([](const AnsiString&) -> std::optional<AnsiString> {
    ADD_FAILURE() << "the dialog was shown although OnPassword is assigned";
    return std::nullopt;
  });
  int calls = 0;
  // When OnPassword is assigned it runs instead of the dialog. Adding the password and setting
  // again to true makes the dataset retry, and the retry opens the table.
  standard->OnPassword = [&](TObject* sender, bool& again) {
    EXPECT_EQ(sender, standard);
    ++calls;
    standard->AddPassword("secret");
    again = true;
  };
  dataset->Open();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(dataset->Active());
}

// A field's full name is the cursor's name of it: the second NAME is the dataset's NAME_1.
TEST_F(DatasetDescriptorsTest, AFieldsFullNameIsTheCursorsNameOfIt) {
  dataset->Open();
  EXPECT_EQ(dataset->GetFieldFullName(dataset->FieldByName("NAME")), "NAME");
  EXPECT_EQ(dataset->GetFieldFullName(dataset->FieldByName("NAME_1")), "NAME");
  EXPECT_EQ(dataset->GetFieldFullName(dataset->FieldByName("AMOUNT")), "AMOUNT");
}

// Texts cross between the program's character set and the engine's (an OEM code page) through
// the session, in place or into another buffer.
TEST_F(DatasetDescriptorsTest, TranslateCrossesTheEnginesCharacterSet) {
  dataset->Open();
  char text[] = "caf\xE9";
  // With true, the text is translated in place and the call returns 4. With false, it is
  // translated back into a separate buffer, and that buffer also gets the terminator that cuts off
  // its filler x's.
  EXPECT_EQ(dataset->Translate(text, text, true), 4);
  EXPECT_EQ(std::string(text), "caf\x82");
  char back[8] = "xxxxxxx";
  EXPECT_EQ(dataset->Translate(text, back, false), 4);
  EXPECT_EQ(std::string(back), "caf\xE9");
}

// The cached-update events and switch are published: a form's stream sets them by name.
TEST_F(DatasetDescriptorsTest, TheCachedUpdateEventsAndSwitchArePublished) {
  using UpdateError = std::function<void(TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction&)>;
  TUpdateAction answered = uaFail;
  // Sets the handler by its published name; calling it afterwards shows that the stored handler is
  // the lambda written here.
  EXPECT_TRUE(WriteEventProperty<UpdateError>(dataset.get(), "OnUpdateError",
                                              [](TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction& action) {
                                                action = uaSkip;
                                              }));
  ASSERT_TRUE(dataset->OnUpdateError);
  EDatabaseError error("failed");
  dataset->OnUpdateError(dataset.get(), error, ukModify, answered);
  EXPECT_EQ(answered, uaSkip);
  // Reading the property back gives a set std::function. OnUpdateRecord is also readable by name;
  // only its presence is checked.
  const std::optional<UpdateError> read = ReadEventProperty<UpdateError>(dataset.get(), "OnUpdateError");
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(static_cast<bool>(*read));
  EXPECT_TRUE(ReadEventProperty<std::function<void(TDataSet*, TUpdateKind, TUpdateAction&)>>(dataset.get(),
                                                                                           "OnUpdateRecord")
                  .has_value());
  EXPECT_TRUE(WriteBooleanProperty(dataset.get(), "CachedUpdates", true));
  EXPECT_TRUE(dataset->CachedUpdates());
}

}  // namespace
