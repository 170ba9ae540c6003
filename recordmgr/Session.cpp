/*
 * Implements the session component: its lifecycle, its self-naming, its engine calls and the
 * databases it keeps. SetActive leads to StartSession. For the default session, StartSession
 * creates the engine facade through initializeEngine; for any other session it starts an engine
 * session, then pushes the stored directories and configuration mode. stopSession closes or frees
 * the databases, then frees the facade or closes the engine session. Engine calls are wrapped in
 * Lock, which enters the binding's critical section and makes this session current only on the
 * outermost lock. Databases register through AddDatabase and RemoveDatabase, and OpenDatabase and
 * CloseDatabase count their users.
 */
#include "recordmgr/Session.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/base/ApplicationHooks.h"
#include "framework/base/FormatText.h"
#include "framework/base/OemText.h"
#include "framework/base/Strings.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "framework/db/DatabaseError.h"
#include "framework/ui/dialogs/LoginDialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "recordmgr/DBDataset.h"
#include "recordmgr/Database.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/MainThread.h"
#include "recordmgr/SessionList.h"
#include "recordmgr/engine/SessionRecords.h"
#include "recordmgr/VirtEng.h"

using namespace session_texts;

namespace {

constexpr const char* kLanguage = "0009";
constexpr const char* kAliasConfigPath = "\\DATABASES\\%s\\DB OPEN";
constexpr const char* kDriverConfigPath = "\\DRIVERS\\%s\\DB OPEN";
constexpr const char* kStandardDriver = "STANDARD";
constexpr const char* kDefaultDriver = "DEFAULT DRIVER";

// Holds the binding's critical section for one scope.
class CriticalSection {
 public:
  // Entered in the constructor and left in the destructor, so an exception inside the scope still
  // leaves the section.
  explicit CriticalSection(TttSession& session) : session_(session) { session_.CriticalSectionStart(); }
  ~CriticalSection() { session_.CriticalSectionEnd(); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

 private:
  TttSession& session_;
};

}  // namespace

TttSession::TttSession(TComponent* owner, TttSessionlist& list) : TComponent(owner), list_(list) {
  // With enabling false, the check objects only to a sibling that already names itself, so such a
  // session is never added to the list.
  validateAutoSession(owner, false);
  list_.AddSession(this);
}

TttSession::~TttSession() {
  // Each database hears that its session is gone while the session is still in the list.
  for (TttDatabase* database : databases_) database->SessionGone();
  list_.RemoveSession(this);
}

void TttSession::DoDestroy() {
  // The session stops before its automatic-name number is handed back to the list's shared bit
  // set.
  SetActive(false);
  if (autoSessionName_) SetAutoSessionName(false);
}

// --- Properties ---

void TttSession::SetActive(bool value) {
  if (ComponentState().Contains(csLoading)) {
    // While streaming in, the value is only remembered; Loaded applies it after every property,
    // including the name and directories, has been read.
    streamedActive_ = value;
  } else if (value != Active()) {
    StartSession(value);
  }
}

void TttSession::Loaded() {
  TComponent::Loaded();
  try {
    if (autoSessionName_) updateSessionNames();
    if (streamedActive_) SetActive(true);
  } catch (...) {
    // In the designer a failed start goes to the application's exception handler so loading goes
    // on; at run time it propagates.
    if (!ComponentState().Contains(csDesigning)) throw;
    HandleApplicationException(this);
  }
}

void TttSession::SetSessionName(const AnsiString& value) {
  // namingItself_ lets makeSessionName pass this check, while outside callers cannot rename a
  // self-naming session.
  if (autoSessionName_ && !namingItself_) DatabaseError(kAutoSessionNameLocked);
  CheckInactive();
  if (!value.empty()) {
    TttSession* other = list_.FindSession(value);
    // Finding itself is no clash, so setting the same name again succeeds.
    if (other && other != this) DatabaseError(Format(kDuplicateSessionName, {value}));
  }
  sessionName_ = value;
}

void TttSession::SetAutoSessionName(bool value) {
  if (value == autoSessionName_) return;
  if (value) {
    CheckInactive();
    // With enabling true, any other session on the same owner is an error, so at most one session
    // per owner names itself.
    validateAutoSession(Owner(), true);
    {
      // Every session of the list shares the number set, so finding an open bit and claiming it
      // happen inside one critical section.
      CriticalSection section(*this);
      TBits& numbers = list_.SessionNumbers();
      sessionNumber_ = numbers.OpenBit();
      numbers.SetBits(sessionNumber_, true);
    }
    autoSessionName_ = true;
    makeSessionName();
  } else {
    {
      CriticalSection section(*this);
      // A number of -1 means no bit was claimed, so nothing is released.
      if (sessionNumber_ >= 0) list_.SessionNumbers().SetBits(sessionNumber_, false);
    }
    sessionNumber_ = -1;
    autoSessionName_ = false;
  }
}

void TttSession::SetName(const AnsiString& NewName) {
  TComponent::SetName(NewName);
  if (autoSessionName_) makeSessionName();
}

void TttSession::makeSessionName() {
  namingItself_ = true;
  try {
    // Example: a component named "Session1" with number 0 gets "Session1_1", since the number is
    // shown one-based. SetSessionName still checks for inactivity and duplicates.
    SetSessionName(Format("%s_%d", {Name(), sessionNumber_ + 1}));
  } catch (...) {
    // The flag is reset on the failure path too, so SetSessionName's guard does not stay open.
    namingItself_ = false;
    throw;
  }
  namingItself_ = false;
  updateSessionNames();
}

void TttSession::updateSessionNames() {
  // Only components with the same owner are renamed. A setter is called only when the name
  // differs.
  if (!Owner()) return;
  for (int i = 0; i < Owner()->ComponentCount(); ++i) {
    TComponent* component = Owner()->Components(i);
    if (auto* database = dynamic_cast<TttDatabase*>(component)) {
      if (database->SessionName() != sessionName_) database->SetSessionName(sessionName_);
    } else if (auto* dataset = dynamic_cast<TttDBDataset*>(component)) {
      if (dataset->SessionName() != sessionName_) dataset->SetSessionName(sessionName_);
    }
  }
}

TttSession* TttSession::AutoNamedSessionOf(const TComponent* owner) {
  if (!owner) return nullptr;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    // The first self-naming session among the owner's direct components is returned.
    auto* session = dynamic_cast<TttSession*>(owner->Components(i));
    if (session && session->AutoSessionName()) return session;
  }
  return nullptr;
}

void TttSession::validateAutoSession(TComponent* owner, bool enabling) {
  if (!owner) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    auto* other = dynamic_cast<TttSession*>(owner->Components(i));
    if (!other || other == this) continue;
    if (enabling) DatabaseError(kAutoSessionExclusive);
    if (other->AutoSessionName()) DatabaseError(Format(kAutoSessionPresent, {other->SessionName()}));
  }
}

void TttSession::CheckInactive() const {
  if (Active()) DatabaseError(kSessionActive);
}

AnsiString TttSession::NetFileDir() {
  // An inactive session reports its stored text, and an active one asks the engine.
  if (!Active()) return UpperCase(netFileDir_);
  Lock lock(*this);
  char buffer[DirectoryMax + 1] = {};
  uint16_t length = 0;
  // GetHandle makes this session current, or starts it, before the property is read.
  CheckEngineStatus(*Engine(), Engine()->GetProperty(GetHandle(), PropertyNetFileDir, buffer, sizeof buffer, length));
  return UpperCase(FromEngineText(buffer));
}

void TttSession::SetNetFileDir(const AnsiString& value) {
  // The engine's property takes no text across a 32-bit value; the engine's network directory is
  // the session's directory, which it reads back above.
  netFileDir_ = value;
}

AnsiString TttSession::PrivateDir() {
  if (!Active()) return UpperCase(privateDir_);
  Lock lock(*this);
  // Value-initialised, so any field the engine leaves unset reads as zero.
  SessionInfo info{};
  CheckEngineStatus(*Engine(), Engine()->GetSessionInfo(info));
  return UpperCase(FromEngineText(info.PrivateDirectory));
}

void TttSession::SetPrivateDir(const AnsiString& value) {
  // While active, the engine changes at once. The text is stored either way, so StartSession can
  // apply it again on a later start.
  if (Active()) {
    Lock lock(*this);
    char buffer[DirectoryMax + 1] = {};
    // Only up to DirectoryMax characters are converted, so a longer path is cut.
    ToEngineText(value, DirectoryMax, buffer);
    CheckEngineStatus(*Engine(), Engine()->SetPrivateDirectory(buffer));
  }
  privateDir_ = value;
}

uint32_t TttSession::ConfigMode() {
  Lock lock(*this);
  uint32_t mode = 0;
  uint16_t length = 0;
  CheckEngineStatus(*Engine(), Engine()->GetProperty(GetHandle(), PropertyConfigMode, &mode, sizeof mode, length));
  return mode;
}

void TttSession::SetConfigMode(uint32_t mode) {
  Lock lock(*this);
  // Example: mode 7 is sent as 2; every other mode passes unchanged.
  setConfigProperty(mode == 7 ? 2 : mode);
}

void TttSession::setConfigProperty(uint32_t mode) {
  // Uses handle_ directly rather than GetHandle, so StartSession can call it right after the
  // handle is set; the caller must already have this session current.
  CheckEngineStatus(*Engine(), Engine()->SetProperty(handle_, PropertyConfigMode, mode));
}

// --- Starting and stopping ---

void TttSession::StartSession(bool value) {
  CriticalSection section(*this);
  if (!value) {
    stopSession();
    return;
  }
  // The handler runs before the name check, so it can still supply a session name.
  if (OnStartup) OnStartup(this);
  if (sessionName_.empty()) DatabaseError(kSessionNameMissing);
  // Other sessions need the facade, which only the default session creates, so the default session
  // is started first.
  if (!default_) DefaultSession()->SetActive(true);
  if (default_) {
    initializeEngine();
  } else {
    TBaseSession* handle = nullptr;
    CheckEngineStatus(*Engine(), Engine()->StartSession(nullptr, nullptr, handle));
    handle_ = handle;
  }
  try {
    if (!netFileDir_.empty()) SetNetFileDir(netFileDir_);
    if (!privateDir_.empty()) SetPrivateDir(privateDir_);
    // Sends 7 straight to the engine, without the 7-to-2 mapping that SetConfigMode applies.
    setConfigProperty(7);
  } catch (...) {
    // A failure after the handle exists stops the half-started session again, so Active() reads
    // false.
    stopSession();
    throw;
  }
}

void TttSession::initializeEngine() {
  std::optional<HourglassCursor> hourglass;
  // The hourglass shows only on the main thread and only over the default cursor; the optional
  // restores the cursor at scope end.
  if (OnMainThread() && Screen->Cursor() == crDefault) hourglass.emplace();
  char environment[EnvironmentSize] = {};
  // The environment is zero-filled and far larger than LanguageMax, so the copied text stays
  // terminated.
  std::strncpy(environment, kLanguage, LanguageMax);
  // With the engine object present the engine answers "already started" (10759), which is no
  // failure. An engine error while the facade is made passes on as it is: no facade holds its
  // texts.
  const bool created = Engine() == nullptr;
  if (created) SetEngineObject(new TVirtEng(GetEngineClass(), environment, nullptr, nullptr));
  TBaseSession* handle = nullptr;
  const uint16_t status = Engine()->GetCurrentSession(handle);
  if (status == 0 && handle) {
    handle_ = handle;
    return;
  }
  // A facade whose first session did not start is of no use: it goes with the failure.
  ETDBEngineError error(*Engine(), status ? status : Engine()->StartStatus());
  // Only a facade created here is freed; one that already existed stays.
  if (created) {
    delete Engine();
    SetEngineObject(nullptr);
  }
  throw error;
}

void TttSession::stopSession() {
  // Without a handle there is nothing to stop, so stopping twice is harmless.
  if (!handle_) return;
  TVirtEng* engine = Engine();
  // This session is made current first, so the database closes act on its engine session.
  engine->SetCurrentSession(handle_);
  // Walks backwards because deleting a temporary database can shrink the list; the index check
  // skips positions that fell past its end.
  for (size_t i = databases_.size(); i-- > 0;) {
    if (i >= databases_.size()) continue;
    TttDatabase* database = databases_[i];
    if (database->Temporary()) {
      delete database;
    } else {
      database->Close();
    }
  }
  TBaseSession* handle = handle_;
  // The handle is cleared before the engine is released, so Active() is already false during the
  // rest of the stop.
  handle_ = nullptr;
  if (default_) {
    // The default session owns the facade, so stopping it deletes the whole engine object.
    delete engine;
    SetEngineObject(nullptr);
    return;
  }
  // Made current again, since closing databases may have changed the engine's current session.
  engine->SetCurrentSession(handle);
  CheckEngineStatus(*engine, engine->CloseSession(handle));
  // Afterwards the default session becomes current again, when it is running.
  if (TttSession* standard = DefaultSession(); standard && standard->handle_)
    engine->SetCurrentSession(standard->handle_);
}

// --- Locking ---

void TttSession::LockSession() {
  // Nested locks only count. Example: an inner Lock takes the count from 1 to 2; its release gives
  // 1 and the section stays held; the outer release gives 0 and leaves the section.
  if (lockCount_ == 0) {
    CriticalSectionStart();
    try {
      MakeCurrent();
    } catch (...) {
      // When MakeCurrent fails, the section is left and the count stays 0.
      CriticalSectionEnd();
      throw;
    }
  }
  ++lockCount_;
}

void TttSession::UnlockSession() {
  // An unlock with no matching lock is ignored.
  if (lockCount_ == 0) return;
  if (--lockCount_ == 0) CriticalSectionEnd();
}

void TttSession::MakeCurrent() {
  if (handle_) {
    CheckEngineStatus(*Engine(), Engine()->SetCurrentSession(handle_));
  } else {
    SetActive(true);
  }
}

TBaseSession* TttSession::GetHandle() {
  MakeCurrent();
  return handle_;
}

// --- Aliases and drivers ---

void TttSession::GetAliasParams(const AnsiString& alias, TStrings& list) {
  // The alias is cut to AliasNameMax characters and converted to OEM before it forms the path, for
  // example "\DATABASES\DEMO\DB OPEN".
  getConfigParams(kAliasConfigPath, qn::ansiToOem(alias.substr(0, AliasNameMax)), list);
}

void TttSession::GetDriverParams(const AnsiString& driver, TStrings& list) {
  // The standard driver has no configuration node; its list is the single entry "PATH=".
  if (SameText(driver, kStandardDriver)) {
    list.BeginUpdate();
    list.Clear();
    list.Add(Format("%s=", {"PATH"}));
    list.EndUpdate();
    return;
  }
  getConfigParams(kDriverConfigPath, driver, list);
}

void TttSession::getConfigParams(const char* pathFormat, const AnsiString& name, TStrings& list) {
  list.BeginUpdate();
  try {
    list.Clear();
    Lock lock(*this);
    TBaseTable* cursor = nullptr;
    CheckEngineStatus(*Engine(), Engine()->OpenConfigList(cursor, Format(pathFormat, {name}).c_str()));
    ConfigListRecord record{};
    // Reading stops at the first non-zero status. Each row becomes "node=value", with the value
    // converted from OEM.
    while (Engine()->GetNextRecord(cursor, 0, &record, nullptr) == 0)
      list.Add(Format("%s=%s", {AnsiString(record.NodeName), qn::oemToAnsi(record.Value)}));
    Engine()->CloseCursor(cursor);
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

void TttSession::AddAlias(const AnsiString& name, const AnsiString& driver, bool restoreMode, uint32_t configMode,
                          TStrings& params) {
  // Example: "PATH=C:\DATA" and "USER=" give PATH:"C:\DATA"; followed by a semicolon. The second
  // line is skipped because its value is empty, as is any line without '='.
  AnsiString text;
  for (int i = 0; i < params.Count(); ++i) {
    const AnsiString line = params.Strings(i);
    const size_t equals = line.find('=');
    if (equals == AnsiString::npos || equals + 1 >= line.size()) continue;
    const AnsiString value = line.substr(equals + 1, ParamValueMax);
    if (value.find('"') != AnsiString::npos) RaiseDatabaseEngineError(*Engine(), DBIERR_INVALIDPARAM);
    text = Format("%s%s:\"%s\";", {text, line.substr(0, equals), value});
  }
  text = qn::ansiToOem(text);
  // Drops the trailing semicolon left by the last parameter.
  if (!text.empty()) text.pop_back();
  AnsiString driverName = params.Values(kDefaultDriver);
  // A DEFAULT DRIVER parameter wins; otherwise the driver argument is used, except STANDARD, which
  // leaves the name empty.
  if (driverName.empty() && !SameText(driver, kStandardDriver)) driverName = driver;
  {
    Lock lock(*this);
    // ConfigMode and SetConfigMode take Lock again, which nests inside this one. The previous mode
    // comes back only when restoreMode is true.
    const uint32_t saved = ConfigMode();
    SetConfigMode(configMode);
    CheckEngineStatus(*Engine(), Engine()->AddAlias(qn::ansiToOem(name).c_str(), qn::ansiToOem(driverName).c_str(),
                                                    text.c_str(), false));
    if (restoreMode) SetConfigMode(saved);
  }
  // Listeners hear of the alias only after the engine has accepted it.
  DatabaseNotify(DatabaseEvent::AliasAdded, name);
}

void TttSession::DeleteAlias(const AnsiString& name) {
  // The deletion is announced before the engine call, so listeners hear of it even if the call
  // fails.
  DatabaseNotify(DatabaseEvent::AliasDeleted, name);
  Lock lock(*this);
  CheckEngineStatus(*Engine(), Engine()->DeleteAlias(qn::ansiToOem(name).c_str()));
}

void TttSession::DatabaseNotify(DatabaseEvent event, const AnsiString& name) {
  if (OnDatabaseEvent) OnDatabaseEvent(event, name);
}

// --- Character sets ---

void TttSession::ToEngineText(const AnsiString& text, size_t maxLength, char* buffer) {
  // Example: 300 characters with a maxLength of 260 converts 260 and puts the terminator at
  // buffer[260], so the buffer needs maxLength+1 bytes. Empty text yields "" with no engine call.
  const size_t count = std::min(text.size(), maxLength);
  buffer[0] = '\0';
  if (count == 0) return;
  uint32_t length = 0;
  CheckEngineStatus(*Engine(), Engine()->AnsiToNative(buffer, length, static_cast<uint32_t>(count), text.c_str()));
  buffer[count] = '\0';
}

AnsiString TttSession::FromEngineText(const char* text) {
  const size_t count = std::strlen(text);
  if (count == 0) return {};
  // The result is sized to the input, and the engine converts into it.
  AnsiString result(count, '\0');
  uint32_t length = 0;
  CheckEngineStatus(*Engine(), Engine()->NativeToAnsi(result.data(), length, static_cast<uint32_t>(count), text));
  return result;
}

// --- Databases ---

void TttSession::AddDatabase(TttDatabase* database) {
  databases_.push_back(database);
  DatabaseNotify(DatabaseEvent::Added, database->DatabaseName());
}

void TttSession::RemoveDatabase(TttDatabase* database) {
  // std::erase removes every entry equal to the pointer.
  std::erase(databases_, database);
  DatabaseNotify(DatabaseEvent::Removed, database->DatabaseName());
}

TttDatabase* TttSession::FindDatabase(const AnsiString& name, const TttDatabase* except) const {
  for (TttDatabase* database : databases_) {
    if (database == except) continue;
    // A database with an empty name matches only when it is temporary and the searched name is
    // empty too.
    if ((!database->DatabaseName().empty() || database->Temporary()) && SameText(database->DatabaseName(), name))
      return database;
  }
  return nullptr;
}

TttDatabase* TttSession::FindDatabaseOf(const AnsiString& name, const TComponent* owner) const {
  for (TttDatabase* database : databases_)
    if (database->Owner() == owner && database->HandleShared() && SameText(database->DatabaseName(), name))
      return database;
  return FindDatabase(name);
}

TBaseDatabase* TttSession::FindDatabaseHandle(const AnsiString& name) const {
  for (TttDatabase* database : databases_)
    if (database->Connected() && database->HandleShared() && SameText(database->DatabaseName(), name))
      return database->Handle();
  return nullptr;
}

TttDatabase* TttSession::OpenDatabase(const AnsiString& name, const TComponent* owner) {
  // The session is made current, or started, before any search or open.
  MakeCurrent();
  TttDatabase* database = owner ? FindDatabaseOf(name, owner) : FindDatabase(name);
  const bool created = database == nullptr;
  if (created) {
    database = CreateDatabase();
    database->SetTemporary(true);
    database->SetDatabaseName(name);
    database->SetKeepConnection(keepConnections_);
  }
  try {
    database->Open();
  } catch (...) {
    // Only a database made here is deleted when Open fails.
    if (created) delete database;
    throw;
  }
  // The count rises only after a successful open, so each successful OpenDatabase has one matching
  // CloseDatabase.
  database->SetReferenceCount(database->ReferenceCount() + 1);
  return database;
}

void TttSession::CloseDatabase(TttDatabase* database) {
  // The count never goes below zero.
  if (database->ReferenceCount() > 0) database->SetReferenceCount(database->ReferenceCount() - 1);
  if (database->ReferenceCount() > 0 || database->KeepConnection() || database->ClosingDatasets()) return;
  if (!database->Temporary()) {
    database->Close();
  } else if (!database->ComponentState().Contains(csDestroying)) {
    delete database;
  }
}

void TttSession::CloseDatabaseHandle(TttDatabase* database) {
  for (TttDatabase* other : databases_)
    if (other != database && other->Handle() == database->Handle()) return;
  Lock lock(*this);
  CheckEngineStatus(*Engine(), Engine()->CloseDatabase(database->Handle()));
}

// --- Passwords ---

void TttSession::AddPassword(const AnsiString& password) {
  // A duplicate is ignored, and the order of first addition is kept.
  if (std::find(passwords_.begin(), passwords_.end(), password) == passwords_.end()) passwords_.push_back(password);
}

bool TttSession::GetPassword() {
  if (OnPassword) {
    bool again = false;
    OnPassword(this, again);
    return again;
  }
  const std::optional<AnsiString> answer = qn::ui::showPasswordDialog(sessionName_);
  // A cancelled dialog returns false; a given password is kept and the operation is retried.
  if (!answer) return false;
  AddPassword(*answer);
  return true;
}
