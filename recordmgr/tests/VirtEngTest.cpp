// The engine facade: one status convention at every entry, the error stack and its texts,
// current objects, database names and the format records, over the counting driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/base/Exception.h"
#include "framework/base/Locale.h"
#include "platform/os/ProfileFunctions.h"
#include "platform/os/RegistryKey.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/engine/EngineErrorNames.h"
#include "recordmgr/VirtEng.h"
#include "recordmgr/tests/CountingCursor.h"
#include "recordmgr/tests/KeyedCursor.h"
#include "recordmgr/tests/TestSession.h"

namespace cursortest {
namespace {

using sessiontest::TestSession;

// A record-manager lock conflict with its native status, text and context lines.
class LockedError : public EKorvoEngineError {
 public:
  // The context goes to the base unchanged, and the native status is set after construction.
  // GetErrorEntry later reports that status beside code 10241, and the context becomes the
  // trailing lines of the entry's text.
  explicit LockedError(const AnsiString& context) : EKorvoEngineError(10241, context) { SetNativeStatus(84); }
  // Supplies the native text, which leads the composed entry text ahead of the code-name line.
  AnsiString GetErrorText() const override { return "Btrieve Status 84 - The record or page is locked."; }
};

// The counting cursor whose first move raises whatever Raise raises.
class RaisingCursor : public CountingCursor {
 public:
  // Three records, so reads still find data whenever Raise is empty or does not throw.
  RaisingCursor() : CountingCursor(3, 0) {}
  // Empty unless a test sets it; while empty the cursor behaves as the plain counting cursor.
  std::function<void()> Raise;
  void MoveFirst() override {
    // Raise runs before the base move, so a throw leaves the base move undone and passes into
    // whichever engine call asked for the move.
    if (Raise) Raise();
    CountingCursor::MoveFirst();
  }
};

// Each test gets a fresh facade and record buffer, and the cursors opened through open live as
// long as the fixture.
class VirtEngTest : public ::testing::Test {
 protected:
  // The facade starts its first session from the TestSession factory during construction, so a
  // test can use the current session at once.
  VirtEngTest() : engine(&CreateSession<TestSession>, nullptr, nullptr, nullptr) {}

  template <class Cursor, class... Args>
  Cursor& open(Args&&... args) {
    // The new cursor is handed straight to cursors_ for ownership and activated before any engine
    // call can see it.
    auto* cursor = CreateCursor<Cursor>(std::forward<Args>(args)...);
    cursors_.emplace_back(cursor);
    cursor->Activate();
    return *cursor;
  }

  // Code, native status and text of stack entry index.
  std::tuple<uint16_t, int32_t, AnsiString> entry(uint16_t index) {
    // Seeded so a test can tell whether GetErrorEntry wrote the outputs. An index past the stack
    // answers code 0 and leaves both seeds, as the stack test shows.
    int32_t native = -1;
    AnsiString text = "untouched";
    const uint16_t code = engine.GetErrorEntry(index, native, text);
    return {code, native, text};
  }

  // One zeroed 64-byte buffer is the record target for every read in a test.
  uint8_t record[64] = {};
  TVirtEng engine;

 private:
  // Declared after engine, so the language destroys these cursors before the facade.
  std::vector<std::unique_ptr<TBaseTable>> cursors_;
};

// --- Statuses ---

TEST_F(VirtEngTest, ReadingPastEitherEndAnswersTheEndItMet) {
  CountingCursor& full = open<CountingCursor>(2, 0u);
  EXPECT_EQ(engine.GetNextRecord(&full, 0, record, nullptr), 0);
  EXPECT_EQ(IdOf(record), 10);
  EXPECT_EQ(engine.GetNextRecord(&full, 0, record, nullptr), 0);
  // Two records: the first two reads succeed, the first yielding id 10, and the third meets the
  // end.
  EXPECT_EQ(engine.GetNextRecord(&full, 0, record, nullptr), DBIERR_EOF);
  EXPECT_EQ(engine.SetToBegin(&full), 0);
  // From the beginning a backward read meets the beginning, so each status names the end actually
  // reached.
  EXPECT_EQ(engine.GetPriorRecord(&full, 0, record, nullptr), DBIERR_BOF);
}

TEST_F(VirtEngTest, PriorRecordOfAnEmptyRangeIsTheBeginningNeverTheEnd) {
  CountingCursor& empty = open<CountingCursor>(0, 0u);
  // With no records at all, a backward read still reports the beginning, not the end.
  EXPECT_EQ(engine.GetPriorRecord(&empty, 0, record, nullptr), DBIERR_BOF);

  struct Range {
    int32_t low;
    int32_t high;
  };
  // Each range holds none of the cursor's records: one lies below them, one above and one between.
  // So even from the range's end, a backward read must answer the beginning.
  for (const Range range : {Range{1, 5}, Range{100, 200}, Range{21, 29}}) {
    SCOPED_TRACE(range.low);
    KeyedCursor& keyed = open<KeyedCursor>(3, 1);
    const std::vector<uint8_t> low = KeyOf(range.low);
    const std::vector<uint8_t> high = KeyOf(range.high);
    ASSERT_EQ(engine.SetRange(&keyed, true, 1, 0, low.data(), true, 1, 0, high.data(), true), 0);
    EXPECT_EQ(engine.GetPriorRecord(&keyed, 0, record, nullptr), DBIERR_BOF);
    EXPECT_EQ(engine.SetToEnd(&keyed), 0);
    EXPECT_EQ(engine.GetPriorRecord(&keyed, 0, record, nullptr), DBIERR_BOF);
    // Removing the range brings back all three records. The last one, id 30, shows that the
    // earlier beginning statuses came from the empty range alone.
    EXPECT_EQ(engine.ResetRange(&keyed), 0);
    EXPECT_EQ(engine.SetToEnd(&keyed), 0);
    EXPECT_EQ(engine.GetPriorRecord(&keyed, 0, record, nullptr), 0);
    EXPECT_EQ(IdOf(record), 30);
  }
}

TEST_F(VirtEngTest, TheStackHoldsOnlyTheLatestFailure) {
  CountingCursor& cursor = open<CountingCursor>(3, 0u);
  // The injection keyed "first" answers true for any argument, so the read fails with
  // InjectedErrorCode and makes one entry.
  cursor.Failures["first"] = [](int) { return true; };
  EXPECT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), InjectedErrorCode);
  EXPECT_EQ(std::get<0>(entry(1)), InjectedErrorCode);
  // Index 2 answers code 0 and keeps the seeded native status and text, so the failure made a
  // single entry.
  EXPECT_EQ(entry(2), std::make_tuple(uint16_t{0}, int32_t{-1}, AnsiString("untouched")));

  // The later failure replaces entry 1 rather than pushing the earlier one down to index 2.
  EXPECT_EQ(engine.GetNextRecord(nullptr, 0, record, nullptr), DBIERR_INVALIDHNDL);
  EXPECT_EQ(std::get<0>(entry(1)), DBIERR_INVALIDHNDL);
  EXPECT_EQ(std::get<0>(entry(2)), 0);

  // A success leaves the stack alone.
  cursor.Failures.clear();
  EXPECT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), 0);
  EXPECT_EQ(std::get<0>(entry(1)), DBIERR_INVALIDHNDL);
}

TEST_F(VirtEngTest, ExceptionsOtherThanEngineErrorsLeaveTheFacadeAsTheyAreAndTheStackAlone) {
  RaisingCursor& cursor = open<RaisingCursor>();
  // Seeds the stack so the end of the test can show that the thrown exceptions left it alone.
  EXPECT_EQ(engine.GetNextRecord(nullptr, 0, record, nullptr), DBIERR_INVALIDHNDL);

  cursor.Raise = [] { throw std::bad_alloc(); };
  // An exception that is not an engine error leaves GetNextRecord as it is instead of becoming a
  // status.
  EXPECT_THROW(engine.GetNextRecord(&cursor, 0, record, nullptr), std::bad_alloc);
  // Rewinds the cursor so the next read reaches MoveFirst, and with it Raise, again.
  cursor.SetToBegin();
  cursor.Raise = [] { throw EAbort("Stopped by the filter"); };
  try {
    engine.GetNextRecord(&cursor, 0, record, nullptr);
    ADD_FAILURE() << "the abort did not pass";
  } catch (const EKorvoEngineError&) {
    ADD_FAILURE() << "an abort became an engine error";
  } catch (const EAbort& abort) {
    // The abort arrives as itself with its message intact, not wrapped as an engine error.
    EXPECT_EQ(abort.Message(), "Stopped by the filter");
  }
  EXPECT_EQ(std::get<0>(entry(1)), DBIERR_INVALIDHNDL);
  EXPECT_EQ(std::get<0>(entry(2)), 0);
}

TEST_F(VirtEngTest, ANilHandleGivesInvalidHandleAndANilObjectInvalidParameterWithoutAnEntry) {
  TBaseTable* clone = nullptr;
  uint32_t count = 0;
  bool blank = false;
  // clone, count and blank only serve as out arguments for the calls that need them.
  const std::vector<std::pair<const char*, std::function<uint16_t()>>> calls = {
      {"GetNextRecord", [&] { return engine.GetNextRecord(nullptr, 0, record, nullptr); }},
      {"GetRecord", [&] { return engine.GetRecord(nullptr, 0, record, nullptr); }},
      {"CloneCursor", [&] { return engine.CloneCursor(nullptr, false, false, clone); }},
      {"GetBookmark", [&] { return engine.GetBookmark(nullptr, record); }},
      {"SetToBegin", [&] { return engine.SetToBegin(nullptr); }},
      {"SetToEnd", [&] { return engine.SetToEnd(nullptr); }},
      {"CloseCursor", [&] { return engine.CloseCursor(nullptr); }},
      {"GetRecordCount", [&] { return engine.GetRecordCount(nullptr, count); }},
      {"GetField", [&] { return engine.GetField(nullptr, 1, record, nullptr, blank); }},
      {"SetCurrentSession", [&] { return engine.SetCurrentSession(nullptr); }},
      {"CloseSession", [&] { return engine.CloseSession(nullptr); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // Every call answers the same status and records it as entry 1.
    EXPECT_EQ(call(), DBIERR_INVALIDHNDL);
    EXPECT_EQ(std::get<0>(entry(1)), DBIERR_INVALIDHNDL);
  }

  CountingCursor& cursor = open<CountingCursor>(1, 0u);
  // Seeds entry 1 with the injected code, so the property calls below can be shown to push
  // nothing.
  cursor.Failures["first"] = [](int) { return true; };
  ASSERT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), InjectedErrorCode);
  // Seeded to 7 so the check can show that GetProperty zeroes the length even when it refuses.
  uint16_t length = 7;
  EXPECT_EQ(engine.GetProperty(nullptr, 0, record, sizeof record, length), DBIERR_INVALIDPARAM);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(engine.SetProperty(nullptr, 0, 1), DBIERR_INVALIDPARAM);
  EXPECT_EQ(std::get<0>(entry(1)), InjectedErrorCode);
}

TEST_F(VirtEngTest, SetToBeginAndEndAnswerZeroAndLetErrorsPass) {
  struct RefusingCursor : CountingCursor {
    RefusingCursor() : CountingCursor(1, 0) {}
    // Raises from the cursor itself, to show what the facade's SetToEnd does with an engine error.
    void SetToEnd() override { RaiseEngineError(InjectedErrorCode); }
  };
  RefusingCursor& cursor = open<RefusingCursor>();
  EXPECT_EQ(engine.SetToBegin(&cursor), 0);
  // SetToBegin answers zero, and the cursor lands in csAtBeginning.
  EXPECT_EQ(cursor.State(), csAtBeginning);
  // Unlike the reads, SetToEnd lets the engine error out as an exception instead of turning it
  // into a status.
  EXPECT_THROW(engine.SetToEnd(&cursor), EKorvoEngineError);
}

TEST_F(VirtEngTest, CallsThatMakeACursorCurrentDoAndClosingForgetsIt) {
  CountingCursor& first = open<CountingCursor>(2, 0u);
  EXPECT_EQ(engine.GetNextRecord(&first, 0, record, nullptr), 0);
  EXPECT_EQ(engine.CurrentCursor(), nullptr) << "reading makes nothing current";
  uint8_t bookmark[256] = {};
  // Taking a bookmark makes the cursor current, where the read above did not.
  EXPECT_EQ(engine.GetBookmark(&first, bookmark), 0);
  EXPECT_EQ(engine.CurrentCursor(), &first);

  // Kept out of the fixture's list, so its only close is the CloseCursor call below.
  auto* closing = CreateCursor<CountingCursor>(1, 0u);
  closing->Activate();
  // A bookmark taken from one cursor is applied to another, and the call makes the target current.
  ASSERT_EQ(engine.SetToBookmark(closing, bookmark), 0);
  EXPECT_EQ(engine.CurrentCursor(), closing);
  EXPECT_EQ(engine.CloseCursor(closing), 0);
  // Closing the current cursor sets CurrentCursor back to null.
  EXPECT_EQ(engine.CurrentCursor(), nullptr);
}

// --- Error texts ---

TEST_F(VirtEngTest, AnEntryComposesItsNativeTextCodeNameAndContextLines) {
  RaisingCursor& cursor = open<RaisingCursor>();
  // line1 is exactly 128 characters. The thrown context runs line1 and line2 together, yet the
  // expected text puts them on separate lines, so the context is broken after 128 characters.
  const AnsiString line1(128, 'a');
  const AnsiString line2 = "Table: CASES";
  cursor.Raise = [&] { throw LockedError(line1 + line2); };
  ASSERT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), 10241);
  const auto [code, native, text] = entry(1);
  EXPECT_EQ(code, 10241);
  EXPECT_EQ(native, 84);
  const AnsiString expected = "Btrieve Status 84 - The record or page is locked.\r\nDBI Error Code = " +
                              GetEngineErrorName(10241, 255) + "\r\n" + line1 + "\r\n" + line2;
  // The composed text is cut at 260 characters. The min allows for either outcome, since this test
  // does not fix the code name's length.
  EXPECT_EQ(text, expected.substr(0, 260));
  EXPECT_EQ(text.size(), std::min<size_t>(expected.size(), 260));
}

TEST_F(VirtEngTest, ComposedTextsAreCutAt260AndEmptyPartsLeaveNoLine) {
  RaisingCursor& cursor = open<RaisingCursor>();
  // A 250-character context breaks into lines of 128 and 122 characters. With the native text and
  // the code line ahead of it, the whole passes 260, so it is cut to exactly 260 and still ends
  // inside the context.
  cursor.Raise = [&] { throw LockedError(AnsiString(250, 'c')); };
  ASSERT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), 10241);
  const AnsiString text = std::get<2>(entry(1));
  EXPECT_EQ(text.size(), 260u);
  EXPECT_EQ(text.substr(text.size() - 4), "cccc");

  cursor.SetToBegin();
  cursor.Raise = [] { throw EKorvoEngineError(8709); };  // no native status, no context
  ASSERT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), 8709);
  // With no native text and no context, the text is just the code line, with no empty lines or
  // breaks around it.
  EXPECT_EQ(std::get<2>(entry(1)), "DBI Error Code = " + GetEngineErrorName(8709, 255));
}

TEST_F(VirtEngTest, GetErrorTextFindsACodeOnTheStackOrAnswersTheCodeWithAnEmptyText) {
  CountingCursor& cursor = open<CountingCursor>(1, 0u);
  cursor.Failures["first"] = [](int) { return true; };
  ASSERT_EQ(engine.GetNextRecord(&cursor, 0, record, nullptr), InjectedErrorCode);
  AnsiString text = "untouched";
  // A code absent from the stack comes back as the result, and the text is emptied rather than
  // left untouched.
  EXPECT_EQ(engine.GetErrorText(DBIERR_EOF, text), DBIERR_EOF);
  EXPECT_EQ(text, "");
  // A code on the stack answers zero and yields that entry's composed text, and the one-argument
  // overload returns the same text.
  EXPECT_EQ(engine.GetErrorText(InjectedErrorCode, text), 0);
  EXPECT_EQ(text, std::get<2>(entry(1)));
  EXPECT_EQ(engine.GetErrorText(InjectedErrorCode), text);
}

TEST_F(VirtEngTest, ADatabaseErrorRaisedOverTheFacadeCarriesItsTextsEachLineOnce) {
  RaisingCursor& cursor = open<RaisingCursor>();
  cursor.Raise = [&] { throw LockedError("Table: CASES"); };
  // The engine error becomes a status here, and CheckEngineStatus then raises it again from that
  // status and the stack.
  const uint16_t status = engine.GetNextRecord(&cursor, 0, record, nullptr);
  try {
    CheckEngineStatus(engine, status);
    ADD_FAILURE() << "no database error";
  } catch (const ETDBEngineError& error) {
    // The code's text and the entry's text are the same lines: the message has them once.
    EXPECT_EQ(error.Message(), std::get<2>(entry(1)));
    // The raised error carries two errors, and index 1 holds the entry's code and native status.
    ASSERT_EQ(error.ErrorCount(), 2);
    EXPECT_EQ(error.Errors(1).ErrorCode, 10241);
    EXPECT_EQ(error.Errors(1).NativeError, 84);
  }
}

// --- Sessions and properties ---

TEST_F(VirtEngTest, TheFirstSessionStartsWithTheFacadeAndClosingFallsBackToTheFirstLeft) {
  // The first session starts in the constructor, so StartStatus holds its result. With no database
  // open, the facade itself stands as the current database.
  EXPECT_EQ(engine.StartStatus(), 0);
  EXPECT_EQ(engine.CurrentDatabase(), &engine);
  TBaseSession* first = nullptr;
  EXPECT_EQ(engine.GetCurrentSession(first), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(static_cast<TestSession*>(first)->Starts, 1);
  EXPECT_EQ(first->Owner(), &engine);

  TBaseSession* second = nullptr;
  // A started session becomes current and keeps the private directory it was given.
  ASSERT_EQ(engine.StartSession("/srv/private", "Second", second), 0);
  EXPECT_EQ(engine.CurrentSession(), second);
  EXPECT_STREQ(second->PrivateDirectory(), "/srv/private");
  // SetPrivateDirectory applies to the current session, here the second.
  EXPECT_EQ(engine.SetPrivateDirectory("/srv/other"), 0);
  EXPECT_STREQ(second->PrivateDirectory(), "/srv/other");
  EXPECT_EQ(engine.SetCurrentSession(first), 0);
  EXPECT_EQ(engine.CloseSession(second), 0);
  // Closing a session that is not current leaves the current one in place.
  EXPECT_EQ(engine.CurrentSession(), first);
  EXPECT_EQ(engine.CloseSession(first), 0);
  EXPECT_EQ(engine.CurrentSession(), nullptr);
  // With no session left, SetPrivateDirectory still answers zero, but AddAlias answers
  // DBIERR_INVALIDHNDL.
  EXPECT_EQ(engine.SetPrivateDirectory("/srv/none"), 0);
  EXPECT_EQ(engine.AddAlias("QN", "", "PATH:\"/srv\"", false), DBIERR_INVALIDHNDL);
}

TEST_F(VirtEngTest, AFailedStartLeavesNoSessionAndKeepsItsStatus) {
  struct FailingSession : TestSession {
    using TestSession::TestSession;
    // The start fails inside DoStart, which the facade's constructor reaches.
    void DoStart() override { RaiseEngineError(DBIERR_NOTINITIALIZED); }
  };
  TVirtEng failing(&CreateSession<FailingSession>, nullptr, nullptr, nullptr);
  EXPECT_EQ(failing.StartStatus(), DBIERR_NOTINITIALIZED);
  EXPECT_EQ(failing.CurrentSession(), nullptr);
  // No object survives the failed start.
  EXPECT_EQ(failing.Objects()->Count(), 0);
  // Seeded with a non-null session from the other facade, so the reset to null can be seen.
  TBaseSession* session = &*engine.CurrentSession();
  // A later StartSession answers the stored start status and clears its out argument.
  EXPECT_EQ(failing.StartSession(nullptr, nullptr, session), DBIERR_NOTINITIALIZED);
  EXPECT_EQ(session, nullptr);
}

TEST_F(VirtEngTest, SessionCallsReachTheCurrentSession) {
  ASSERT_EQ(engine.AddAlias("QN", "STANDARD", "PATH:\"/srv/qn\"", false), 0);
  // The alias lands as one configuration record on the current session.
  EXPECT_EQ(engine.CurrentSession()->ConfigRecords()->Count(), 1);
  // This path's closing quote is missing, and the alias is refused.
  EXPECT_EQ(engine.AddAlias("BAD", "STANDARD", "PATH:\"/srv", false), DBIERR_INVALIDPARAM);
  EXPECT_EQ(engine.DeleteAlias("QN"), DBIERR_NOTSUPPORTED);
  char converted[4] = {};
  uint32_t length = 9;
  // Three bytes go into a zeroed four-byte buffer, so the result stays terminated for
  // EXPECT_STREQ. length starts at 9.
  EXPECT_EQ(engine.AnsiToNative(converted, length, 3, "\xE9t\xE9"), 0);
  EXPECT_STREQ(converted, "\x82t\x82");
  // Plain callback registration answers NOTSUPPORTED, and the cached-updates pair answers
  // DBIERR_NA.
  EXPECT_EQ(engine.RegisterCallback(nullptr, 1, 0, 0, nullptr, nullptr), DBIERR_NOTSUPPORTED);
  EXPECT_EQ(engine.RegisterCachedUpdatesCallback(nullptr, 0, nullptr), DBIERR_NA);
  EXPECT_EQ(engine.UnregisterCachedUpdatesCallback(nullptr), DBIERR_NA);
}

TEST_F(VirtEngTest, TheFacadeKeepsItsOwnPropertyAndObjectsAnswerTheirs) {
  uint32_t value = 0;
  uint16_t length = 0;
  // The facade keeps a value of its own under PropertyEngineValue.
  EXPECT_EQ(engine.SetProperty(&engine, TVirtEng::PropertyEngineValue, 0x1234), 0);
  EXPECT_EQ(engine.GetProperty(&engine, TVirtEng::PropertyEngineValue, &value, sizeof value, length), 0);
  EXPECT_EQ(value, 0x1234u);
  // The length reports the four bytes written.
  EXPECT_EQ(length, 4);
  // An id the facade does not know answers NOTSUPPORTED and, unlike the nil-object case, makes an
  // entry.
  EXPECT_EQ(engine.GetProperty(&engine, 0x20003, &value, sizeof value, length), DBIERR_NOTSUPPORTED);
  EXPECT_EQ(std::get<0>(entry(1)), DBIERR_NOTSUPPORTED);

  // The session's two property ids reach one value: 5 set under one comes back under the other.
  ASSERT_EQ(engine.SetProperty(engine.CurrentSession(), TBaseSession::PropertyValue, 5), 0);
  EXPECT_EQ(engine.GetProperty(engine.CurrentSession(), TBaseSession::PropertyValueAlso, &value, sizeof value, length),
            0);
  EXPECT_EQ(value, 5u);
}

// --- Databases ---

FieldDescriptor pathParameter(uint16_t offset, uint16_t length) {
  // Describes field 1, named Path, lying length bytes from offset inside a parameter buffer.
  FieldDescriptor field{};
  field.FieldNumber = 1;
  std::strcpy(field.FieldName, "Path");
  field.Offset = offset;
  field.FieldLength = length;
  return field;
}

TEST_F(VirtEngTest, DatabaseNamesAreCleanedAndANamelessDatabaseTakesItsCleanedPathParameter) {
  TBaseDatabase* database = nullptr;
  ASSERT_EQ(engine.OpenDatabase("[Cases] /srv/qn", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database), 0);
  // The bracketed part and the space after it go, and a backslash is appended to the path.
  EXPECT_STREQ(database->Description().Path, "/srv/qn\\");

  char values[] = "xx[2] /srv/other";
  // sizeof values is 17 (16 characters and the terminator), so the field runs 15 bytes from offset
  // 2: "[2] /srv/other" and its terminator.
  const FieldDescriptor path = pathParameter(2, sizeof values - 2);
  ASSERT_EQ(engine.OpenDatabase(nullptr, nullptr, 0, 0, nullptr, 1, &path, values, database), 0);
  EXPECT_STREQ(database->Description().Path, "/srv/other\\");
  // Cleaning rewrites the caller's buffer in place, so the path now starts at offset 2.
  EXPECT_STREQ(values + 2, "/srv/other") << "cleaned in the caller's parameters";

  // With neither a name nor a path parameter there is nothing to open.
  EXPECT_EQ(engine.OpenDatabase(nullptr, nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database), DBIERR_UNKNOWNDB);
  EXPECT_EQ(engine.OpenDatabase(nullptr, "STANDARD", 0, 0, nullptr, 1, &path, values, database), DBIERR_INVALIDPARAM)
      << "a database type without a name leaves the parameters alone";
}

TEST_F(VirtEngTest, DatabaseCallsMakeTheDatabaseCurrentAndClosingItFreesItsCursors) {
  TBaseDatabase* database = nullptr;
  ASSERT_EQ(engine.OpenDatabase("/srv/qn", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database), 0);
  // Opening a database does not make it current; the facade stays current until a table is opened.
  EXPECT_EQ(engine.CurrentDatabase(), &engine);
  TBaseTable* cursor = nullptr;
  ASSERT_EQ(engine.OpenTable(database, "CASES", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, cursor), 0);
  // Opening a table makes its database current and adds the cursor to that database's list.
  EXPECT_EQ(engine.CurrentDatabase(), database);
  EXPECT_EQ(database->CursorList()->Count(), 1);
  uint8_t bookmark[8] = {};
  EXPECT_EQ(engine.InsertRecord(cursor, 0, record), 0);
  EXPECT_EQ(engine.GetBookmark(cursor, bookmark), 0);
  // Inserting and taking a bookmark leave the table cursor current.
  EXPECT_EQ(engine.CurrentCursor(), cursor);

  SessionInfo info{};
  ASSERT_EQ(engine.GetSessionInfo(info), 0);
  EXPECT_EQ(info.DatabaseCount, 1);
  EXPECT_EQ(info.CursorCount, 1);

  TransactionInfo transaction{};
  EXPECT_EQ(engine.GetTransactionInfo(database, 0, transaction), 0);
  uint32_t handle = 0;
  // GetTransactionInfo answers zero, but beginning a transaction is not supported.
  EXPECT_EQ(engine.BeginTransaction(database, 0, handle), DBIERR_NOTSUPPORTED);
  EXPECT_EQ(engine.SetDirectory(database, "/srv/moved"), 0);
  // SetDirectory stores the path as given, with no backslash appended, unlike OpenDatabase.
  EXPECT_STREQ(database->Description().Path, "/srv/moved");
  EXPECT_EQ(engine.OpenTable(nullptr, "CASES", nullptr, nullptr, nullptr, 0, 0, 0, 0, false, nullptr, cursor),
            DBIERR_INVALIDHNDL);

  // Closing the database frees its cursors, clears the current cursor and makes the facade the
  // current database again.
  EXPECT_EQ(engine.CloseDatabase(database), 0);
  EXPECT_EQ(engine.CurrentDatabase(), &engine);
  EXPECT_EQ(engine.CurrentCursor(), nullptr);
  ASSERT_EQ(engine.GetSessionInfo(info), 0);
  EXPECT_EQ(info.DatabaseCount, 0);
}

TEST_F(VirtEngTest, GetDatabaseSessionAnswersKind2OnlyAndNeverTouchesTheStack) {
  TBaseDatabase* database = nullptr;
  ASSERT_EQ(engine.OpenDatabase("/srv/qn", nullptr, 0, 0, nullptr, 0, nullptr, nullptr, database), 0);
  ASSERT_EQ(engine.GetNextRecord(nullptr, 0, record, nullptr), DBIERR_INVALIDHNDL);
  TBapiListItem* object = nullptr;
  // Kind 2 is answered with the current session.
  EXPECT_EQ(engine.GetDatabaseSession(database, 2, object), 0);
  EXPECT_EQ(object, engine.CurrentSession());
  // Any other kind is refused, and the out argument is cleared.
  EXPECT_EQ(engine.GetDatabaseSession(database, 1, object), DBIERR_INVALIDPARAM);
  EXPECT_EQ(object, nullptr);
  // A nil database answers INVALIDPARAM rather than INVALIDHNDL, and none of these calls touches
  // the stack.
  EXPECT_EQ(engine.GetDatabaseSession(nullptr, 2, object), DBIERR_INVALIDPARAM);
  EXPECT_EQ(std::get<0>(entry(1)), DBIERR_INVALIDHNDL);
}

TEST_F(VirtEngTest, AConfigurationListReadsBackThroughTheFacadeInTheRegistrysOrder) {
  qn::os::RegistryKey registry(qn::os::HKEY_LOCAL_MACHINE);
  // Starts from an empty aliases key, so the list holds only the values written below.
  registry.DeleteKey(sessiontest::AliasesKey);
  ASSERT_TRUE(registry.OpenKey(std::string(sessiontest::AliasesKey) + "\\QNWIN", true));
  // Each value is its own name less the first character (name + 1), so every row shows which name
  // it was read under.
  for (const char* name : {"PhysicalName", "Description", "Level"}) registry.WriteString(name, name + 1);

  TBaseTable* list = nullptr;
  // Opening the list registers it among the current session's objects.
  ASSERT_EQ(engine.OpenConfigList(list, "\\DATABASES\\QNWIN\\DB OPEN"), 0);
  EXPECT_EQ(list->State(), csOpen);
  std::vector<std::string> rows;
  ConfigListRecord row{};
  uint16_t status = 0;
  // Reads until the first nonzero status, which must be the end.
  while ((status = engine.GetNextRecord(list, 0, &row, nullptr)) == 0)
    rows.push_back(std::string(row.NodeName) + "=" + row.Value + " (" + std::to_string(row.DataType) + ")");
  EXPECT_EQ(status, DBIERR_EOF);
  // The rows follow the order written, then a USER NAME row with an empty value that was never
  // written.
  EXPECT_EQ(rows, (std::vector<std::string>{"PhysicalName=hysicalName (1)", "Description=escription (1)",
                                            "Level=evel (1)", "USER NAME= (1)"}));
  EXPECT_EQ(list->GetRecordSize(), sizeof(ConfigListRecord));
  EXPECT_EQ(engine.CurrentSession()->Objects()->Count(), 1);
  // Closing the list removes it from the session's objects.
  EXPECT_EQ(engine.CloseCursor(list), 0);
  EXPECT_EQ(engine.CurrentSession()->Objects()->Count(), 0);
}

// --- Database names and formats ---

TEST(CleanDatabaseNameTest, TheFirstBracketedPartAndTheCharacterAfterItGo) {
  // The first [..] part goes, together with the one character after it, and the rest stays:
  // "a[x]b" keeps "a", and "[a] b[c] d" loses only "[a] ". A '[' with no ']' after it leaves the
  // name unchanged.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"[x] word", "word"}, {"[x]", ""},      {"[x word", "[x word"}, {"a[x]b", "a"},
      {"QNWIN", "QNWIN"},   {"x]y[z", "x]y[z"}, {"[a] b[c] d", "b[c] d"},
  };
  for (const auto& [name, cleaned] : cases) EXPECT_EQ(CleanDatabaseName(name), cleaned) << name;
}

class EngineFormatsTest : public ::testing::Test {
 protected:
  // Saves the global settings so each test can change them freely.
  void SetUp() override { saved_ = Locale(); }
  void TearDown() override {
    Locale() = saved_;
    // Restores the settings and removes any profile file a test has written.
    std::filesystem::remove(qn::os::profileFilePath("win.ini"));
  }

 private:
  LocaleSettings saved_;
};

TEST_F(EngineFormatsTest, TheDateModeComesFromWinIniAndTheRestFromTheShortDateFormat) {
  Locale().DateSeparator = '.';
  Locale().ShortDateFormat = "dd/MM/yyyy";
  for (const char* mode : {"0", "1", "2"}) {
    ASSERT_TRUE(qn::os::writePrivateProfileString("INTL", "iDATE", mode, "win.ini"));
    // Built anew in each pass, because the formats are read when the facade is constructed.
    TVirtEng engine(&CreateSession<TestSession>, nullptr, nullptr, nullptr);
    const EngineDateFormat& format = engine.DateFormat();
    // The profile digit becomes the mode: '2' - '0' gives 2.
    EXPECT_EQ(format.Mode, mode[0] - '0');
    // The separator takes four bytes: the character followed by zeros.
    EXPECT_EQ(std::string(format.Separator, 4), std::string(".\0\0\0", 4));
    EXPECT_EQ(format.FourDigitYear, 1);
    EXPECT_EQ(format.YearBiased, 1);
    EXPECT_EQ(format.MonthLeadingZero, 1);
    EXPECT_EQ(format.DayLeadingZero, 1);
  }
  // Without the profile file the mode is 0.
  std::filesystem::remove(qn::os::profileFilePath("win.ini"));
  // A one-digit day and month and a two-digit year clear the four-digit-year and leading-zero
  // flags.
  Locale().ShortDateFormat = "M/d/yy";
  TVirtEng engine(&CreateSession<TestSession>, nullptr, nullptr, nullptr);
  EXPECT_EQ(engine.DateFormat().Mode, 0);
  EXPECT_EQ(engine.DateFormat().FourDigitYear, 0);
  EXPECT_EQ(engine.DateFormat().MonthLeadingZero, 0);
  EXPECT_EQ(engine.DateFormat().DayLeadingZero, 0);
}

TEST_F(EngineFormatsTest, TheTwelveHourClockAndItsDesignatorsOnlyWithAmPm) {
  Locale().TimeSeparator = '.';
  Locale().TimeAMString = "morning";
  Locale().TimePMString = "pm";
  Locale().ShortTimeFormat = "HH:mm";
  TVirtEng engine(&CreateSession<TestSession>, nullptr, nullptr, nullptr);
  EXPECT_EQ(engine.TimeFormat().Separator, '.');
  // A 24-hour format keeps the 24-hour clock and empties both designators, whatever the locale's
  // strings are.
  EXPECT_EQ(engine.TimeFormat().TwelveHour, 0);
  EXPECT_STREQ(engine.TimeFormat().AmText, "");
  EXPECT_STREQ(engine.TimeFormat().PmText, "");
  EXPECT_EQ(engine.TimeFormat().Seconds, 1);
  EXPECT_EQ(engine.TimeFormat().Milliseconds, 0);

  Locale().ShortTimeFormat = "h:mm AMPM";
  // ReadFormatSettings rereads the locale into this facade without building a new one.
  engine.ReadFormatSettings();
  EXPECT_EQ(engine.TimeFormat().TwelveHour, 1);
  // The morning designator is kept to its first five characters, while "pm" fits whole.
  EXPECT_STREQ(engine.TimeFormat().AmText, "morni");
  EXPECT_STREQ(engine.TimeFormat().PmText, "pm");

  EngineTimeFormat given{};
  given.Separator = '-';
  // SetTimeFormat replaces the whole time format with the one given.
  engine.SetTimeFormat(given);
  EXPECT_EQ(engine.TimeFormat().Separator, '-');
}

}  // namespace
}  // namespace cursortest
