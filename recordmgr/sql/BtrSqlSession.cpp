/*
 * Opens databases for the published components, choosing per database between the SQL driver and
 * the record manager's own session. CreateDatabase treats a database as SQL when its name or path
 * begins with "@" or its folder holds the dictionary user file. For an SQL database it gathers a
 * login from the configuration, the registry alias key, the password argument and the login
 * parameters, each later source overwriting the earlier. OpenAliasList offers the SQL database
 * list while the interface is usable. After the first failure, a process-wide flag keeps every
 * later list on the plain path. The destructor forgets the interface's usability only when the
 * last SQL session on the main thread ends.
 */
#include "recordmgr/sql/BtrSqlSession.h"

#include <atomic>
#include <cstring>

#include "framework/base/TextCompare.h"
#include "platform/os/Files.h"
#include "recordmgr/engine/BaseCfgrecord.h"
#include "recordmgr/sql/BtrSqlDatabase.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/engine/RightsRegistry.h"
#include "recordmgr/sql/SSQLDatabaseTable.h"
#include "recordmgr/engine/ShortStringUtils.h"
#include "recordmgr/sql/SqlInterface.h"

namespace {

// Once the SQL list could not be made, every later list in the process is the plain one.
std::atomic<bool> sqlListUnavailable{false};

// Starts empty; CreateDatabase fills it in order of increasing precedence, so only the last source
// that supplies a field counts.
struct Login {
  AnsiString user;
  AnsiString password;
};

// The value of a parameter named one of the names, or nothing.
const char* parameterValue(uint16_t count, const FieldDescriptor* descriptors, const void* values,
                           std::initializer_list<const char*> names) {
  // A null descriptor array or value block yields nullptr. Descriptors are scanned in order, so
  // the earliest descriptor matching any of the names wins. The result points into values at that
  // descriptor's offset.
  for (uint16_t i = 0; descriptors && values && i < count; ++i)
    for (const char* name : names)
      if (std::strcmp(descriptors[i].FieldName, name) == 0)
        return static_cast<const char*>(values) + descriptors[i].Offset;
  return nullptr;
}

bool isSqlDatabase(const DatabaseDescription& description) {
  // An "@" name or path is decided without touching the file system.
  if (description.Name[0] == '@' || description.Path[0] == '@') return true;
  try {
    // Any exception from the file check counts as "not SQL", so an unreadable path falls back to
    // the record manager.
    return qn::os::fileExists(AddTrailingBackslash(description.Path) + DdfUserName);
  } catch (const std::exception&) {
    return false;
  }
}

// Whether any other live SQL session remains in the list.
bool othersRemain(const TBtrSqlSession* self, TKorvoCollection* list) {
  // A null list means no others. Only TBtrSqlSession items other than this one count, so plain
  // sessions in the same list do not keep the interface marked usable.
  for (int i = 0; list && i < list->Count(); ++i) {
    TObject* item = list->At(i);
    if (item != self && dynamic_cast<TBtrSqlSession*>(item)) return true;
  }
  return false;
}

}  // namespace

TBtrSqlSession::~TBtrSqlSession() {
  // With two SQL sessions, destroying the first leaves the cached usability alone; destroying the
  // second releases it. The libraries stay loaded either way.
  if (OnMainThread() && !othersRemain(this, List())) ReleaseSqlInterface();
}

void TBtrSqlSession::ResolveAlias(const char* name, DatabaseDescription& description, bool byAlias) {
  if (name && name[0] == '@') {
    // Zeroed first so that every field not set below is empty. Each copy limit leaves room for the
    // terminating zero.
    std::memset(&description, 0, sizeof description);
    CopyTextZ(description.Name, name, DatabaseDescription::NameSize - 1);
    CopyTextZ(description.Path, name, DatabaseDescription::PathSize - 1);
    CopyTextZ(description.DriverType, BtrieveDriverName, DatabaseDescription::NameSize - 1);
    return;
  }
  TBtrSession::ResolveAlias(name, description, byAlias);
}

void TBtrSqlSession::CreateDatabase(const DatabaseDescription& description, const char* databaseType,
                                    uint32_t openMode, uint32_t shareMode, const char* password, uint16_t paramCount,
                                    const FieldDescriptor* paramDescriptors, const void* paramValues,
                                    TBaseDatabase*& database) {
  // Only this copy takes the configured path. The original description is what the fallback and
  // the database's name use.
  DatabaseDescription sql = description;
  Login login;
  // Each record whose key matches "\DATABASES\<name>\DB INFO" case-insensitively is applied. When
  // two match, the later one's values replace the earlier one's.
  for (int i = 0; i < ConfigRecords()->Count(); ++i) {
    const auto* record = static_cast<const TBaseCfgrecord*>(ConfigRecords()->At(i));
    if (!SameText(record->Key(), AnsiString("\\DATABASES\\") + description.Name + "\\DB INFO")) continue;
    if (const char* path = record->FindValue({"PATH", "PhysicalName"}))
      CopyTextZ(sql.Path, path, DatabaseDescription::PathSize - 1);
    if (const char* user = record->FindValue({"User", "USER NAME"})) login.user = user;
    if (const char* configured = record->FindValue({"Password", "PASSWORD"})) login.password = configured;
  }
  // Non-SQL databases get the untouched arguments, including an empty password.
  if (!isSqlDatabase(sql))
    return TBtrSession::CreateDatabase(description, databaseType, openMode, shareMode, password, paramCount,
                                       paramDescriptors, paramValues, database);

  // The database component hands an empty text when its login gave no password.
  if (password && *password == '\0') password = nullptr;
  // Opened read-only and without creating the key. A missing alias key changes nothing.
  TRightsRegistry registry(RootKey());
  registry.SetAccess(qn::os::KEY_READ);
  if (registry.OpenKey(RegistryPath() + "\\Aliases\\" + description.Name, false)) {
    if (registry.ValueExists("User")) login.user = registry.ReadString("User");
    // The registry password is read only when no password was passed.
    if (!password && registry.ValueExists("Password")) login.password = registry.ReadString("Password");
  }
  // Example: configured "a", registry skipped because "c" was passed, parameter "d": the password
  // becomes "c" here and then "d" below.
  if (password) login.password = password;
  if (const char* user = parameterValue(paramCount, paramDescriptors, paramValues, {"User", "USER NAME"}))
    login.user = user;
  if (const char* given = parameterValue(paramCount, paramDescriptors, paramValues, {"Password", "PASSWORD"}))
    login.password = given;
  // Folder paths get a trailing backslash; "@" paths are kept exactly as the interface names them.
  if (sql.Path[0] != '@') CopyTextZ(sql.Path, AddTrailingBackslash(sql.Path), DatabaseDescription::PathSize - 1);
  // Uses the caller's name with the adjusted description, so a configured path replaces the
  // alias's own.
  database = new TBtrSqlDatabase(this, description.Name, &sql, Databases(), ClientId(), login.user, login.password);
  MarkClientUsed();
}

void TBtrSqlSession::OpenAliasList(TBaseTable*& list) {
  // The flag is tested first, so once it is set no further load or version check is attempted.
  // SqlInterfaceUsable itself may load the libraries.
  if (!sqlListUnavailable && SqlInterfaceUsable() && SqlNamesAvailable()) {
    auto* databases = CreateCursor<TSSQLDatabaseTable>(this, nullptr, ConfigRecords(), Objects());
    databases->Activate();
    list = databases;
    return;
  }
  // Set on any failure and never cleared for the rest of the process.
  sqlListUnavailable = true;
  TBtrSession::OpenAliasList(list);
}
