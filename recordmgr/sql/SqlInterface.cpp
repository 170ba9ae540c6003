/*
 * Loads the SQL interface's statement and names libraries once per process and publishes their
 * entry points. The calls below serialize their use of the shared globals on loadLock. loadLocked
 * opens each library, looks up every listed name into an entry table and then binds the needed
 * ones into calls or nameCalls. SqlInterfaceUsable caches a version check, and ReleaseSqlInterface
 * clears only that cache. RequiredSqlEntry and CheckSqlStatus turn missing entries and nonzero
 * statuses into exceptions.
 */
#include "recordmgr/sql/SqlInterface.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <mutex>

#include "framework/ui/kernel/Dialogs.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"
#include "recordmgr/ProgramLibrary.h"
#include "recordmgr/sql/ScalableSqlError.h"

namespace {

// Returned by loadLocked and raised by RaiseSqlNotLoaded when the statement library cannot be
// opened.
constexpr int16_t kNotLoaded = 200;
constexpr size_t kVersionBlockSize = 22;
constexpr size_t kMajorVersionAt = 12;
constexpr uint16_t kUsableMajorVersion = 4;

// Every name the statement library is expected to offer, in the order they are resolved.
constexpr std::array<const char*, 63> kStatementNames{
    "_xGetSessionID", "_xPutSessionID", "_XQLCallback", "_xShareSessionID", "_XQLCursor", "_XQLCompile",
    "XQLDescribe",    "XQLExec",        "_XQLFetch",    "XQLFormat",        "_XQLFree",   "_XQLLogin",
    "_XQLLogout",     "XQLSPUtility",   "XQLStatus",    "_XQLStop",         "XQLSubst",   "XQLVersion",
    "XQLConvert",     "XQLValidate",    "XQLMask",      "xCompute",         "xDescribe",  "xMovefld",
    "xFetch",         "xField",         "xFree",        "xInsert",          "xJoin",      "xLogin",
    "xLogout",        "xNew",           "xOrder",       "xRemall",          "xRemove",    "xReset",
    "xRestrict",      "xStop",          "xTrans",       "xStore",           "xRecall",    "xUpdate",
    "xUpdall",        "xDD",            "xDDAttr",      "xDDModify",        "xDDCreate",  "xDDDrop",
    "xDDField",       "xDDFile",        "xDDIndex",     "xDDPath",          "xDDView",    "xAccess",
    "xPassword",      "xSecurity",      "xUser",        "xChar",            "xVersion",   "xStatus",
    "xConvert",       "xValidate",      "xMask"};
// Resolved from the names library in this order.
constexpr std::array<const char*, 5> kNameNames{"SQLGetCountDatabaseNames", "SQLGetCountRemoteDatabaseNames",
                                                "SQLGetDatabaseNames", "SQLGetRemoteDatabaseNames",
                                                "SQLUnloadDBNames"};

// Guards the library handles and the flags; SqlCalls and SqlNameCalls read the bound entries
// without it.
std::mutex loadLock;
void* statementLibrary = nullptr;
void* namesLibrary = nullptr;
// Once the names library fails to open it is never tried again, unlike the statement library.
bool namesUnavailable = false;
// usabilityKnown says whether usable holds a checked answer.
bool usabilityKnown = false;
bool usable = false;
// Indexed like kStatementNames and kNameNames; a missing name leaves nullptr.
std::array<void*, kStatementNames.size()> statementEntries{};
std::array<void*, kNameNames.size()> nameEntries{};
SqlEntryPoints calls;
SqlNameEntryPoints nameCalls;

// Resolves every name; the first one missing is shown, the others stay nil quietly.
template <size_t N>
void resolve(void* library, const std::array<const char*, N>& names, std::array<void*, N>& entries,
             const char* libraryName) {
  // Only the first missing name of each call is shown.
  bool reported = false;
  for (size_t i = 0; i < N; ++i) {
    entries[i] = dlsym(library, names[i]);
    if (entries[i] == nullptr && !reported) {
      reported = true;
      MessageDlg(AnsiString("Error Loading Dynamic Function ") + names[i] + " from " + libraryName, mtError, {mbOK},
                 0);
    }
  }
}

template <size_t N, typename Entry>
void take(const std::array<const char*, N>& names, const std::array<void*, N>& entries, const char* name,
          Entry& entry) {
  // A name absent from the list leaves the entry unchanged, so it stays nullptr.
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(names[i], name) == 0) entry = reinterpret_cast<Entry>(entries[i]);
}

// Only these 15 of the 63 resolved names are bound into calls.
void bindStatementCalls() {
  auto bind = [](const char* name, auto& entry) { take(kStatementNames, statementEntries, name, entry); };
  bind("XQLVersion", calls.Version);
  bind("xReset", calls.Reset);
  bind("_XQLLogin", calls.Login);
  bind("_XQLLogout", calls.Logout);
  bind("_XQLCursor", calls.Cursor);
  bind("_XQLCompile", calls.Compile);
  bind("_XQLFree", calls.Free);
  bind("XQLSubst", calls.Subst);
  bind("XQLExec", calls.Exec);
  bind("XQLDescribe", calls.Describe);
  bind("_XQLFetch", calls.Fetch);
  bind("xFetch", calls.RecordFetch);
  bind("xInsert", calls.Insert);
  bind("xUpdate", calls.Update);
  bind("xRemove", calls.Remove);
}

void bindNameCalls() {
  auto bind = [](const char* name, auto& entry) { take(kNameNames, nameEntries, name, entry); };
  bind("SQLGetCountDatabaseNames", nameCalls.CountNames);
  bind("SQLGetCountRemoteDatabaseNames", nameCalls.CountRemoteNames);
  bind("SQLGetDatabaseNames", nameCalls.Names);
  bind("SQLGetRemoteDatabaseNames", nameCalls.RemoteNames);
  bind("SQLUnloadDBNames", nameCalls.Unload);
}

int16_t loadLocked() {
  if (statementLibrary == nullptr) {
    statementLibrary = OpenProgramLibrary(SqlStatementLibrary);
    // Nothing is cached on failure: the next call retries, and the names library is not attempted.
    if (statementLibrary == nullptr) return kNotLoaded;
    resolve(statementLibrary, kStatementNames, statementEntries, SqlStatementLibrary);
    bindStatementCalls();
  }
  if (namesLibrary == nullptr && !namesUnavailable) {
    namesLibrary = OpenProgramLibrary(SqlNamesLibrary);
    if (namesLibrary == nullptr) {
      namesUnavailable = true;
    } else {
      resolve(namesLibrary, kNameNames, nameEntries, SqlNamesLibrary);
      bindNameCalls();
    }
  }
  return 0;
}

bool versionIsUsable() {
  if (calls.Version == nullptr) return false;
  uint8_t block[kVersionBlockSize] = {};
  // The block starts with the four letters and its size at byte 4. The major version comes back at
  // byte 12.
  std::memcpy(block, "XVER", 4);
  WriteU16(block + 4, kVersionBlockSize);
  // Usable only with status 0 and major version 4.
  return calls.Version(block) == 0 && ReadU16(block + kMajorVersionAt) == kUsableMajorVersion;
}

}  // namespace

int16_t LoadSqlInterface() {
  std::lock_guard<std::mutex> guard(loadLock);
  return loadLocked();
}

bool SqlInterfaceUsable() {
  std::lock_guard<std::mutex> guard(loadLock);
  if (usabilityKnown) return usable;
  // A load failure is not cached, so a later check tries to load again.
  if (loadLocked() != 0) return false;
  usabilityKnown = true;
  usable = versionIsUsable();
  // Reset runs once each time the cache is filled, with an empty text.
  if (usable && calls.Reset) {
    const char zero = 0;
    calls.Reset(&zero);
  }
  return usable;
}

void ReleaseSqlInterface() {
  std::lock_guard<std::mutex> guard(loadLock);
  // Libraries and entry points stay bound; only the cached answer is forgotten.
  usabilityKnown = false;
  usable = false;
}

bool SqlNamesAvailable() {
  std::lock_guard<std::mutex> guard(loadLock);
  // False until some call has loaded the libraries.
  return namesLibrary != nullptr;
}

const SqlEntryPoints& SqlCalls() { return calls; }

const SqlNameEntryPoints& SqlNameCalls() { return nameCalls; }

void CheckSqlStatus(int16_t status) {
  if (status == 0) return;
  RaiseScalableSqlError(status);
}

// Raised with status 200, as an interface that is not loaded.
void RaiseSqlNotLoaded() { throw EScalableSQLEngineError(kNotLoaded); }
