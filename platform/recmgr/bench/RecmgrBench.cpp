// The record manager through BTRCALL against SQLite used directly for the same work on files of
// 100,000 records with the same indexes: reads as one prepared-statement execution per operation
// in autocommit (get equal; walks by key both ways and in physical order), inserts inside one
// transaction on both sides, and a stepping SQLite cursor over the key path as the ceiling. Under
// sharing: two clients taking turns reading and writing one file, durable single inserts, and
// small transactions over two files, each against SQLite doing the same with two connections, in
// autocommit, and over an attached file. Prints "ratio <case> <btrcall / sqlite>" and
// "ceiling <case> <btrcall / stepping cursor>" after the table.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/ExecutablePath.h"
#include "platform/recmgr/RecordFile.h"
#include "testing/Benchmarks.h"

namespace {

using namespace qn::recmgr;

// Also the modulus in nameOf and in the SQLite inserts' names, so the leading eight digits of
// every generated name stay below 100,000.
constexpr int recordCount = 100000;
// Records per transaction in the two insert cases; with their three iterations, each case inserts
// 30,000 records.
constexpr int insertBatch = 10000;
constexpr uint16_t recordLength = 100;
// The name sits at bytes 4 to 23 of the record, after the four bytes of the auto-increment key;
// the SQLite side binds this same slice as k2.
constexpr size_t nameOffset = 4, nameLength = 20;

using BtrCall = int16_t (*)(uint16_t, void*, void*, uint16_t*, void*, uint8_t, int8_t);
using BtrCallId = int16_t (*)(uint16_t, void*, void*, uint16_t*, void*, uint8_t, int8_t, const uint8_t*);

// Built once by setup() and shared by every case, so the files keep whatever earlier cases
// inserted or changed.
struct Setup {
  std::string folder;
  std::string recordFile, sqliteFile;
  std::string secondRecordFile, secondSqliteFile;  // empty, for transactions over two files
  std::vector<std::string> names;  // every name in the files, in random order
  // Looked up in libwbtrv32.so beside the running program.
  BtrCall btrcall = nullptr;
  BtrCallId btrcallId = nullptr;
};


// Because 7919 and 100,000 are coprime, the leading part runs through every value below 100,000
// exactly once for i from 1 to 100,000, so key order differs from insertion order; the trailing
// part is i itself, which keeps names distinct. Example: i = 1 gives 7919 and 1, so
// "name0000791900000001"; the 20 characters plus the NUL fill the 21-byte buffer exactly.
std::string nameOf(int i) {
  char name[nameLength + 1];
  const unsigned n = static_cast<unsigned>(i);
  std::snprintf(name, sizeof name, "name%08u%08u", n * 7919u % recordCount, n % 100000000u);
  return std::string(name, nameLength);
}

// A 100-byte record filled with dots, except for the zeroed auto-increment bytes and the name at
// nameOffset.
std::string makeRecord(int i) {
  std::string r(recordLength, '.');
  std::memset(r.data(), 0, 4);  // auto-increment: assigned on insert
  r.replace(nameOffset, nameLength, nameOf(i));
  return r;
}

// SQLITE_DONE and SQLITE_ROW count as success too, so sqlite3_step results can pass through here;
// anything else throws with the connection's message.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The same table shape SQLite-side: a key column per key, the same two indexes.
void makeSqliteFile(const std::string& path, int records = recordCount) {
  // The connection is closed only on the success path, since check throws.
  sqlite3* db = nullptr;
  check(sqlite3_open(path.c_str(), &db), db, "open");
  // Autocommit is left by the trailing BEGIN so the whole load is one transaction, committed once
  // the loop ends; DELETE journaling and FULL sync match what SqliteFile sets on every later
  // connection.
  check(sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                     "CREATE TABLE records(position INTEGER PRIMARY KEY, bytes BLOB NOT NULL, k1 BLOB, k2 BLOB);"
                     "CREATE UNIQUE INDEX key1 ON records(k1); CREATE INDEX key2 ON records(k2, position);"
                     "BEGIN",
                     nullptr, nullptr, nullptr),
        db, "schema");
  sqlite3_stmt* insert = nullptr;
  // ?1 is bound to both position and k1, so k1 mirrors the record-manager auto-increment key; the
  // unique index on k1 holds as long as positions are unique.
  check(sqlite3_prepare_v2(db, "INSERT INTO records(position, bytes, k1, k2) VALUES(?1, ?2, ?1, ?3)", -1, &insert,
                           nullptr),
        db, "prepare");
  // With records = 0 the loop is skipped and an empty table is committed, as for the second file.
  for (int i = 1; i <= records; ++i) {
    std::string r = makeRecord(i);
    sqlite3_bind_int64(insert, 1, i);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because r is destroyed at the end of each
    // iteration.
    sqlite3_bind_blob(insert, 2, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 3, r.data() + nameOffset, nameLength, SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert");
    // The reset lets the same statement be bound and stepped again.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
}

// The creation spec is laid out by hand: a 16-byte header, then one 16-byte spec per key at bytes
// 16 and 32, with 16-bit fields written little-endian by put16; the 2 at byte 4 matches those two
// key specs. Key positions are one-based, so the name key starts at 5.
void makeRecordFile(const std::string& path, int count = recordCount) {
  FileSpec spec;
  std::vector<uint8_t> bytes(16 + 32, 0);
  auto put16 = [&](size_t at, uint16_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  put16(0, recordLength);
  put16(2, 4096);
  put16(4, 2);
  put16(16, 1), put16(18, 4), put16(20, 0x100), bytes[26] = 15;                     // key 0: auto-increment
  put16(32, nameOffset + 1), put16(34, nameLength), put16(36, 0x100 | 0x01 | 0x02);  // key 1: name, duplicates
  if (parseCreateSpecification(bytes.data(), bytes.size(), spec) != status::ok ||
      RecordFile::create(path, spec, "", true) != status::ok)
    throw std::runtime_error("cannot create " + path);
  std::unique_ptr<RecordFile> file;
  if (RecordFile::open(path, file) != status::ok) throw std::runtime_error("cannot open " + path);
  std::vector<std::string> records;
  // With count 0 nothing is inserted and the file stays empty; otherwise every record is built in
  // memory and passed to one insertAll call.
  for (int i = 1; i <= count; ++i) records.push_back(makeRecord(i));
  if (file->insertAll(records) != status::ok) throw std::runtime_error("cannot fill " + path);
}

// The function-local static is initialised on the first call only; main calls it before running,
// so building 100,000 records per file is never timed inside a case.
Setup& setup() {
  static Setup s = [] {
    Setup made;
    made.folder = qn::testing::benchScratchFolder("recmgr_bench.");
    std::filesystem::create_directories(made.folder);
    made.recordFile = made.folder + "/bench.qf";
    made.sqliteFile = made.folder + "/bench.db";
    made.secondRecordFile = made.folder + "/second.qf";
    made.secondSqliteFile = made.folder + "/second.db";
    makeRecordFile(made.recordFile);
    makeSqliteFile(made.sqliteFile);
    makeRecordFile(made.secondRecordFile, 0);
    makeSqliteFile(made.secondSqliteFile, 0);
    // Only the loaded names are listed, so lookups never ask for records that insert cases add.
    for (int i = 1; i <= recordCount; ++i) made.names.push_back(nameOf(i));
    // A fixed seed gives the same lookup order on every run, and shuffling keeps lookups out of
    // both key order and physical order.
    std::shuffle(made.names.begin(), made.names.end(), std::mt19937(7));
    const std::string library = qn::os::runningProgramFolder() + "/libwbtrv32.so";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW);
    if (!handle) throw std::runtime_error("cannot load " + library);
    made.btrcall = reinterpret_cast<BtrCall>(::dlsym(handle, "BTRCALL"));
    made.btrcallId = reinterpret_cast<BtrCallId>(::dlsym(handle, "BTRCALLID"));
    return made;
  }();
  return s;
}

// An open record file through BTRCALL.
struct BtrFile {
  // Operation 0 opens the file whose NUL-terminated path is passed in the key buffer; the 128-byte
  // block then carries that open file's state into every later call through this object.
  explicit BtrFile(const std::string& path) : call(setup().btrcall) {
    std::string name = path + '\0';
    uint16_t length = 0;
    if (call(0, block, nullptr, &length, name.data(), 255, 0) != 0) throw std::runtime_error("open " + path);
  }
  // Operation 1 closes the file; its status is ignored.
  ~BtrFile() {
    uint16_t length = 0;
    call(1, block, nullptr, &length, nullptr, 255, 0);
  }
  // The data buffer's size is passed as the length, so callers size data to the record length (or
  // leave it empty for operations that carry no record); the key buffer is declared as 255 bytes,
  // which the callers' key[256] arrays cover.
  int16_t operator()(uint16_t op, std::string& data, char* key, int8_t keyNumber) {
    uint16_t length = static_cast<uint16_t>(data.size());
    return call(op, block, data.data(), &length, key, 255, keyNumber);
  }
  BtrCall call;
  uint8_t block[128] = {};
};


// An open record file through BTRCALLID, for a client of its own.
struct ClientFile {
  ClientFile(const std::string& path, uint8_t client) : call(setup().btrcallId) {
    // Only the first byte of the 16-byte id differs between clients; the two handles in the
    // alternating case use 1 and 2.
    id[0] = client;
    std::string name = path + '\0';
    uint16_t length = 0;
    if (call(0, block, nullptr, &length, name.data(), 255, 0, id) != 0) throw std::runtime_error("open " + path);
  }
  ~ClientFile() {
    uint16_t length = 0;
    call(1, block, nullptr, &length, nullptr, 255, 0, id);
  }
  int16_t operator()(uint16_t op, std::string& data, char* key, int8_t keyNumber) {
    uint16_t length = static_cast<uint16_t>(data.size());
    return call(op, block, data.data(), &length, key, 255, keyNumber, id);
  }
  BtrCallId call;
  uint8_t id[16] = {};
  uint8_t block[128] = {};
};

struct SqliteFile {
  // SQLITE_OPEN_READWRITE without CREATE requires the file that setup() made. Journal mode and
  // sync level are set per connection, and cache_spill=OFF keeps dirty pages in memory until
  // commit rather than writing them mid-transaction.
  explicit SqliteFile(const std::string& path) {
    check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_spill=OFF", nullptr,
                       nullptr, nullptr),
          db, "pragmas");
  }
  ~SqliteFile() {
    // Every prepared statement is finalized before close, since sqlite3_close refuses to close a
    // connection with live statements.
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  // Statements prepared here belong to this object and are finalized in its destructor; a failing
  // prepare throws with the SQL text as its label.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db, sql);
    statements.push_back(s);
    return s;
  }
  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> statements;
};

// Operation 5 finds the record whose key-1 value equals the name, taking names from the shuffled
// list and wrapping after 100,000.
void BM_GetEqual_Btrcall(benchmark::State& state) {
  BtrFile file(setup().recordFile);
  std::string data(recordLength, '\0');
  char key[256] = {};
  size_t i = 0;
  for (auto _ : state) {
    const std::string& name = setup().names[i++ % setup().names.size()];
    std::memcpy(key, name.data(), nameLength);
    // A failure marks the case as errored, but the loop goes on.
    if (file(5, data, key, 1) != 0) state.SkipWithError("get equal failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetEqual_Sqlite(benchmark::State& state) {
  SqliteFile file(setup().sqliteFile);
  // Inserted SQLite records repeat existing names, so ORDER BY k2, position with LIMIT 1 takes the
  // earliest position for a repeated name.
  sqlite3_stmt* st = file.prepare("SELECT bytes, k2, position FROM records WHERE k2 = ?1 ORDER BY k2, position LIMIT 1");
  std::string data(recordLength, '\0');
  size_t i = 0;
  for (auto _ : state) {
    const std::string& name = setup().names[i++ % setup().names.size()];
    // SQLITE_STATIC is enough because the name lives in setup()'s vector for the whole program.
    sqlite3_bind_blob(st, 1, name.data(), nameLength, SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("select failed");
    // The record is copied out so SQLite does the same work as BTRCALL filling its data buffer.
    std::memcpy(data.data(), sqlite3_column_blob(st, 0), recordLength);
    sqlite3_reset(st);
  }
  state.SetItemsProcessed(state.iterations());
}

// A walk in one direction, started again at its end: key order through key path 1 (get next 6
// or previous 7, from get first 12 or last 13), or physical order (step next 24 from step first 33).
void walkBtrcall(benchmark::State& state, uint16_t step, uint16_t start, int8_t keyNumber) {
  BtrFile file(setup().recordFile);
  std::string data(recordLength, '\0');
  char key[256] = {};
  // Positions the walk at its first record before timing starts.
  file(start, data, key, keyNumber);
  for (auto _ : state) {
    // Status 9 marks the end of the walk, so the start operation is issued again; that costs one
    // extra call per full pass through the file.
    if (file(step, data, key, keyNumber) == 9) file(start, data, key, keyNumber);
  }
  state.SetItemsProcessed(state.iterations());
}

// The same walk through SQLite, one prepared statement per read from the place of the last one.
void walkSqlite(benchmark::State& state, const char* firstSql, const char* nextSql, bool keyed) {
  // The statements must select bytes, k2 and position in that order, because take reads columns 0,
  // 1 and 2.
  SqliteFile file(setup().sqliteFile);
  sqlite3_stmt* first = file.prepare(firstSql);
  sqlite3_stmt* next = file.prepare(nextSql);
  std::string data(recordLength, '\0');
  std::string name(nameLength, '\0');
  int64_t position = 0;
  // Keeps the last row's name and position as the place to resume from; the statement is reset
  // even when no row comes back.
  auto take = [&](sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      std::memcpy(data.data(), sqlite3_column_blob(st, 0), recordLength);
      std::memcpy(name.data(), sqlite3_column_blob(st, 1), nameLength);
      position = sqlite3_column_int64(st, 2);
    }
    sqlite3_reset(st);
    return rc;
  };
  take(first);
  for (auto _ : state) {
    // A keyed walk resumes from the (name, position) pair, because names can repeat and the
    // position decides ties; a physical walk resumes from the position alone.
    if (keyed) {
      // SQLITE_TRANSIENT copies the name, because take overwrites the name buffer while the
      // statement still has it bound.
      sqlite3_bind_blob(next, 1, name.data(), nameLength, SQLITE_TRANSIENT);
      sqlite3_bind_int64(next, 2, position);
    } else {
      sqlite3_bind_int64(next, 1, position);
    }
    // No next row means the end was reached, so the walk restarts from the first statement's row.
    if (take(next) != SQLITE_ROW) take(first);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetNext_Btrcall(benchmark::State& state) { walkBtrcall(state, 6, 12, 1); }
void BM_GetNext_Sqlite(benchmark::State& state) {
  walkSqlite(state, "SELECT bytes, k2, position FROM records ORDER BY k2, position LIMIT 1",
             "SELECT bytes, k2, position FROM records WHERE (k2, position) > (?1, ?2) ORDER BY k2, position LIMIT 1",
             true);
}
void BM_GetPrev_Btrcall(benchmark::State& state) { walkBtrcall(state, 7, 13, 1); }
void BM_GetPrev_Sqlite(benchmark::State& state) {
  walkSqlite(state, "SELECT bytes, k2, position FROM records ORDER BY k2 DESC, position DESC LIMIT 1",
             "SELECT bytes, k2, position FROM records WHERE (k2, position) < (?1, ?2)"
             " ORDER BY k2 DESC, position DESC LIMIT 1",
             true);
}
// Key number 0 for the physical walk; the SQLite side stands in with position (rowid) order.
void BM_StepNext_Btrcall(benchmark::State& state) { walkBtrcall(state, 24, 33, 0); }
void BM_StepNext_Sqlite(benchmark::State& state) {
  walkSqlite(state, "SELECT bytes, k2, position FROM records ORDER BY position LIMIT 1",
             "SELECT bytes, k2, position FROM records WHERE position > ?1 ORDER BY position LIMIT 1", false);
}

// One statement stepped through the whole table in key order, with no new search per row; this
// bounds from above what any one-statement-per-read approach can reach.
void BM_GetNext_Cursor(benchmark::State& state) {
  SqliteFile file(setup().sqliteFile);
  sqlite3_stmt* all = file.prepare("SELECT bytes FROM records ORDER BY k2, position");
  std::string data(recordLength, '\0');
  for (auto _ : state) {
    // At the end of the table the statement is reset, and the next step starts again at the first
    // row.
    if (sqlite3_step(all) != SQLITE_ROW) {
      sqlite3_reset(all);
      sqlite3_step(all);
    }
    std::memcpy(data.data(), sqlite3_column_blob(all, 0), recordLength);
  }
  sqlite3_reset(all);
  state.SetItemsProcessed(state.iterations());
}

// Each of the three fixed iterations is one transaction: operation 19 begins it, 10,000 operations
// 2 insert with zeroed auto-increment bytes, and 20 ends it.
void BM_Insert_Btrcall(benchmark::State& state) {
  BtrFile file(setup().recordFile);
  char key[256] = {};
  std::string none;
  // Names generated from 100,001 on differ in their trailing digits from every loaded name.
  int next = recordCount;
  for (auto _ : state) {
    // Without a transaction the inserts would each commit on their own, so the case stops.
    if (file(19, none, key, 0) != 0) {
      state.SkipWithError("begin transaction failed");
      break;
    }
    for (int i = 0; i < insertBatch; ++i) {
      std::string r = makeRecord(++next);
      if (file(2, r, key, 0) != 0) state.SkipWithError("insert failed");
    }
    if (file(20, none, key, 0) != 0) state.SkipWithError("end transaction failed");
  }
  state.SetItemsProcessed(state.iterations() * insertBatch);
}

// Positions start at 1,000,000, far above the loaded 100,000, so explicit rowids and the unique k1
// never collide; because of the modulo, every inserted name repeats one already in the table.
void BM_Insert_Sqlite(benchmark::State& state) {
  SqliteFile file(setup().sqliteFile);
  sqlite3_stmt* insert = file.prepare("INSERT INTO records(position, bytes, k1, k2) VALUES(?1, ?2, ?1, ?3)");
  int64_t next = recordCount * 10;
  for (auto _ : state) {
    // BEGIN and COMMIT wrap the batch so SQLite also commits once per 10,000 inserts.
    sqlite3_exec(file.db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < insertBatch; ++i) {
      std::string r = makeRecord(static_cast<int>(++next % recordCount));
      sqlite3_bind_int64(insert, 1, next);
      sqlite3_bind_blob(insert, 2, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 3, r.data() + nameOffset, nameLength, SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * insertBatch);
}

// Two clients taking turns on one file: each reads a record by its name and writes it back
// changed, every write durable on its own.
void BM_Alternating_Btrcall(benchmark::State& state) {
  ClientFile first(setup().recordFile, 1), second(setup().recordFile, 2);
  ClientFile* clients[] = {&first, &second};
  std::string data(recordLength, '\0');
  char key[256] = {};
  size_t i = 0;
  for (auto _ : state) {
    ClientFile& client = *clients[i % 2];
    const std::string& name = setup().names[i++ % setup().names.size()];
    std::memcpy(key, name.data(), nameLength);
    if (client(5, data, key, 1) != 0) state.SkipWithError("get equal failed");
    // The last byte is part of neither key, so the update changes no key value; a record flipped
    // twice returns to what it was.
    data[recordLength - 1] ^= 1;
    // Operation 3 updates the record the preceding get equal positioned on.
    if (client(3, data, key, 1) != 0) state.SkipWithError("update failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Alternating_Sqlite(benchmark::State& state) {
  // Two connections to one database file stand in for the two clients; each statement runs in
  // autocommit.
  SqliteFile first(setup().sqliteFile), second(setup().sqliteFile);
  struct Connection {
    sqlite3_stmt* read;
    sqlite3_stmt* write;
  };
  const char* readSql = "SELECT bytes, position FROM records WHERE k2 = ?1 ORDER BY k2, position LIMIT 1";
  const char* writeSql = "UPDATE records SET bytes = ?2 WHERE position = ?1";
  Connection connections[] = {{first.prepare(readSql), first.prepare(writeSql)},
                              {second.prepare(readSql), second.prepare(writeSql)}};
  std::string data(recordLength, '\0');
  size_t i = 0;
  for (auto _ : state) {
    Connection& c = connections[i % 2];
    const std::string& name = setup().names[i++ % setup().names.size()];
    sqlite3_bind_blob(c.read, 1, name.data(), nameLength, SQLITE_STATIC);
    if (sqlite3_step(c.read) != SQLITE_ROW) state.SkipWithError("select failed");
    std::memcpy(data.data(), sqlite3_column_blob(c.read, 0), recordLength);
    const int64_t position = sqlite3_column_int64(c.read, 1);
    // Resetting the read before writing, and the write afterwards, leaves neither connection
    // holding a lock once its turn ends; otherwise the other connection's commit would find the
    // file locked.
    sqlite3_reset(c.read);
    data[recordLength - 1] ^= 1;
    sqlite3_bind_int64(c.write, 1, position);
    // SQLITE_STATIC works because data outlives the step and is rebound on every turn.
    sqlite3_bind_blob(c.write, 2, data.data(), recordLength, SQLITE_STATIC);
    if (sqlite3_step(c.write) != SQLITE_DONE) state.SkipWithError("update failed");
    sqlite3_reset(c.write);
  }
  state.SetItemsProcessed(state.iterations());
}

// One insert, committed durably on its own.
void BM_DurableInsert_Btrcall(benchmark::State& state) {
  // With no transaction open, each insert commits on its own.
  BtrFile file(setup().recordFile);
  char key[256] = {};
  // Starts at 300,001 so these names differ from the batch insert case's; each run starts over,
  // and key 1 accepts the repeats.
  int next = recordCount * 3;
  for (auto _ : state) {
    std::string r = makeRecord(++next);
    if (file(2, r, key, 0) != 0) state.SkipWithError("insert failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DurableInsert_Sqlite(benchmark::State& state) {
  SqliteFile file(setup().sqliteFile);
  sqlite3_stmt* insert = file.prepare("INSERT INTO records(position, bytes, k1, k2) VALUES(?1, ?2, ?1, ?3)");
  // Being static, the counter goes on across runs, so explicit positions never repeat.
  static int64_t next = recordCount * 20;  // the library runs a case several times
  for (auto _ : state) {
    std::string r = makeRecord(static_cast<int>(++next % recordCount));
    sqlite3_bind_int64(insert, 1, next);
    sqlite3_bind_blob(insert, 2, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 3, r.data() + nameOffset, nameLength, SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(insert);
  }
  state.SetItemsProcessed(state.iterations());
}

// A transaction inserting one record into each of two files: the commit across files.
void BM_TwoFileTransaction_Btrcall(benchmark::State& state) {
  // Both files are opened in one process; the transaction is begun and ended through the first
  // handle and covers the insert into the second.
  BtrFile first(setup().recordFile), second(setup().secondRecordFile);
  char key[256] = {};
  std::string none;
  int next = recordCount * 4;
  for (auto _ : state) {
    std::string a = makeRecord(++next), b = makeRecord(next);
    // Evaluation stops at the first nonzero status, so later steps of that iteration are skipped.
    if (first(19, none, key, 0) != 0 || first(2, a, key, 0) != 0 || second(2, b, key, 0) != 0 ||
        first(20, none, key, 0) != 0)
      state.SkipWithError("transaction failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// ATTACH makes both files one connection's databases, so one BEGIN/COMMIT spans them the way the
// BTRCALL transaction does.
void BM_TwoFileTransaction_Sqlite(benchmark::State& state) {
  SqliteFile file(setup().sqliteFile);
  const std::string attach = "ATTACH DATABASE '" + setup().secondSqliteFile + "' AS second";
  check(sqlite3_exec(file.db, attach.c_str(), nullptr, nullptr, nullptr), file.db, "attach");
  sqlite3_stmt* inserts[] = {
      file.prepare("INSERT INTO main.records(position, bytes, k1, k2) VALUES(?1, ?2, ?1, ?3)"),
      file.prepare("INSERT INTO second.records(position, bytes, k1, k2) VALUES(?1, ?2, ?1, ?3)")};
  static int64_t next = recordCount * 30;
  for (auto _ : state) {
    sqlite3_exec(file.db, "BEGIN", nullptr, nullptr, nullptr);
    // One record is built and inserted into both tables with the same position.
    std::string r = makeRecord(static_cast<int>(++next % recordCount));
    for (sqlite3_stmt* insert : inserts) {
      sqlite3_bind_int64(insert, 1, next);
      sqlite3_bind_blob(insert, 2, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 3, r.data() + nameOffset, nameLength, SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    // A failed commit is reported, unlike in the other SQLite cases.
    if (sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// Registered names are what printRatio looks up in main, so renaming a case here requires the same
// change there.
BENCHMARK(BM_GetEqual_Btrcall);
BENCHMARK(BM_GetEqual_Sqlite);
BENCHMARK(BM_GetNext_Btrcall);
BENCHMARK(BM_GetNext_Sqlite);
BENCHMARK(BM_GetNext_Cursor);
BENCHMARK(BM_GetPrev_Btrcall);
BENCHMARK(BM_GetPrev_Sqlite);
BENCHMARK(BM_StepNext_Btrcall);
BENCHMARK(BM_StepNext_Sqlite);
// A fixed three iterations, each one 10,000-record transaction; the library appends
// "/iterations:3" to the name, which main must repeat.
BENCHMARK(BM_Insert_Btrcall)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_Sqlite)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Alternating_Btrcall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Alternating_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableInsert_Btrcall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableInsert_Sqlite)->Unit(benchmark::kMicrosecond);
// A commit over two files waits for the disk a dozen times, and the disk's wait varies by more
// than the two sides differ: each side runs in several short repetitions, shuffled among the
// other's (InterleavedArguments), so a slow moment of the disk falls on either side alike instead
// of on one whole measurement.
constexpr int kTransactionRepetitions = 7;
// Repetitions and MinTime add "/min_time:0.200/repeats:7" to the names used in main.
BENCHMARK(BM_TwoFileTransaction_Btrcall)->Repetitions(kTransactionRepetitions)->MinTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoFileTransaction_Sqlite)->Repetitions(kTransactionRepetitions)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qn::testing::InterleavedArguments args(argc, argv);
  qn::testing::BenchmarkRun run(args.count(), args.values());
  // Builds the files and loads the library before any case runs, so a failure throws before the
  // table starts.
  setup();
  const qn::testing::RatioReporter& reporter = run.run();
  reporter.printRatio("ratio", "get_equal", "BM_GetEqual_Btrcall", "BM_GetEqual_Sqlite");
  reporter.printRatio("ratio", "get_next", "BM_GetNext_Btrcall", "BM_GetNext_Sqlite");
  reporter.printRatio("ratio", "get_prev", "BM_GetPrev_Btrcall", "BM_GetPrev_Sqlite");
  reporter.printRatio("ratio", "step_next", "BM_StepNext_Btrcall", "BM_StepNext_Sqlite");
  // Names carry the suffixes the registration options add.
  reporter.printRatio("ratio", "insert", "BM_Insert_Btrcall/iterations:3", "BM_Insert_Sqlite/iterations:3");
  reporter.printRatio("ratio", "alternating_clients", "BM_Alternating_Btrcall", "BM_Alternating_Sqlite");
  reporter.printRatio("ratio", "durable_insert", "BM_DurableInsert_Btrcall", "BM_DurableInsert_Sqlite");
  reporter.printRatio("ratio", "two_file_transaction", "BM_TwoFileTransaction_Btrcall/min_time:0.200/repeats:7",
                      "BM_TwoFileTransaction_Sqlite/min_time:0.200/repeats:7");
  // Compares the per-read BTRCALL walk against the stepping cursor rather than against
  // prepared-statement reads.
  reporter.printRatio("ceiling", "get_next", "BM_GetNext_Btrcall", "BM_GetNext_Cursor");
  // The scratch folder goes away only on a normal return; a throw leaves it in place.
  std::filesystem::remove_all(setup().folder);
  return 0;
}
