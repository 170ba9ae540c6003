/*
 * Implements the record-manager session. Construction fills a missing directory or name from the
 * default session configuration. On the main thread only, it also loads the record-manager engine
 * and reads the character-set and field conversion options. It then gives the session a 16-byte
 * client identifier chosen to differ from those of the other live sessions in the process.
 * Databases created here carry that identifier, and creating one marks the client as used so that
 * the destructor stops it. The destructor frees the databases, leaves the live list, and on the
 * main thread unloads the engine when no other session remains.
 */
#include "recordmgr/btrieve/BtrSession.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "framework/base/TextCase.h"
#include "recordmgr/btrieve/BtrDatabase.h"
#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/MainThread.h"
#include "recordmgr/convert/ConverterOptions.h"
#include "recordmgr/engine/RightsRegistry.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace {

// A load status that is accepted like zero.
constexpr uint16_t kAlreadyStarted = 1016;
// Byte 12 of the identifier is the letter that changes when two sessions would collide.
constexpr size_t kTimeLetterAt = 12;
constexpr int kLetters = 26;

// The sessions alive in this process, whose client identifiers must differ.
std::mutex liveLock;
// Guarded by liveLock; each session is added when its identifier is made and removed by its
// destructor.
std::vector<const TBtrSession*> liveSessions;

// The configuration key of a subkey, opened for reading; false when it does not exist.
bool openConfiguration(TRightsRegistry& registry, const char* subkey) {
  registry.SetAccess(qn::os::KEY_READ);
  return registry.OpenKey(SessionConfigurationKey(subkey), false);
}

bool readBool(const TRightsRegistry& registry, const char* name, bool missing) {
  return registry.ValueExists(name) ? registry.ReadBool(name) : missing;
}

AnsiString readText(const TRightsRegistry& registry, const char* name) {
  return registry.ValueExists(name) ? registry.ReadString(name) : AnsiString();
}

}  // namespace

AnsiString SessionConfigurationKey(const AnsiString& subkey) {
  return AnsiString(TBtrSession::RegistryBase) + "\\Configuration\\" + subkey;
}

TBtrSession::Defaults TBtrSession::defaultsFor(const char* directory, const char* name) {
  Defaults defaults;
  if (directory) defaults.directory = AnsiString(directory);
  if (name) defaults.name = AnsiString(name);
  // The registry is read only when the caller left one of the two out, and each registry value
  // fills only a part the caller left out.
  if (directory && name) return defaults;
  TRightsRegistry registry(qn::os::HKEY_LOCAL_MACHINE);
  if (!openConfiguration(registry, "Default Session")) return defaults;
  if (!name && registry.ValueExists("Name")) defaults.name = registry.ReadString("Name");
  if (!directory && registry.ValueExists("Directory")) defaults.directory = registry.ReadString("Directory");
  return defaults;
}

TBtrSession::TBtrSession(TBapiListItem* facade, const char* directory, const char* name, TKorvoCollection* list)
    : TBtrSession(facade, defaultsFor(directory, name), list) {}

TBtrSession::TBtrSession(TBapiListItem* facade, const Defaults& defaults, TKorvoCollection* list)
    : TBaseSession(facade, defaults.directory ? defaults.directory->c_str() : nullptr,
                   defaults.name ? defaults.name->c_str() : nullptr, list) {
  SetRegistryRoot(qn::os::HKEY_LOCAL_MACHINE, RegistryBase);
  // Off the main thread the engine is neither loaded nor configured here, but the client
  // identifier is still made.
  if (OnMainThread()) {
    loadEngine();
    readConversionOptions();
  }
  makeClientId();
}

void TBtrSession::loadEngine() {
  TRightsRegistry registry(qn::os::HKEY_LOCAL_MACHINE);
  if (openConfiguration(registry, "Btrieve Client")) {
    // The options text is cut to OptionsMax characters and the library name is lower-cased.
    // Without the configuration key both stay empty, and the default library is loaded.
    initText_ = readText(registry, "Options").substr(0, OptionsMax);
    libraryName_ = LowerCase(readText(registry, "DLLName"));
  }
  const AnsiString library = libraryName_.empty() ? AnsiString(DefaultEngineLibrary) : libraryName_;
  const uint16_t status = LoadBtrieveEngine(initText_.c_str(), library.c_str());
  // Any status other than 0 and 1016 fails construction and carries the options text.
  if (status != 0 && status != kAlreadyStarted) throw EBtrieveEngineError(status, initText_);
}

void TBtrSession::readConversionOptions() {
  TRightsRegistry intl(qn::os::HKEY_LOCAL_MACHINE);
  // An option missing from the registry takes its stated default, and StringPaddedSpaces is the
  // only one that defaults to true. Without the Fields key, ConverterOptions keep their values.
  if (openConfiguration(intl, "Intl"))
    SetCharsetOptions(readBool(intl, "IgnoreOemAnsi", false), readBool(intl, "IgnoreAnsiOem", false));
  TRightsRegistry fields(qn::os::HKEY_LOCAL_MACHINE);
  if (!openConfiguration(fields, "Fields")) return;
  ConverterOptions.Read = readBool(fields, "Read", false);
  ConverterOptions.Write = readBool(fields, "Write", false);
  ConverterOptions.SmallIntAsByte = readBool(fields, "SmallIntAsByte", false);
  ConverterOptions.StringPaddedSpaces = readBool(fields, "StringPaddedSpaces", true);
  ConverterOptions.IntegersShowAsZero = readBool(fields, "IntegersShowAsZero", false);
}

void TBtrSession::makeClientId() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // Bytes 0 to 11 are zero. Byte 12 is a letter from the milliseconds, byte 13 a letter from the
  // seconds, and bytes 14 and 15 are the local hour and minute. Example: 14:05:40.527 gives 'H'
  // (527 mod 26 = 7), 'O' (40 mod 26 = 14), 14 and 5.
  clientId_.fill(0);
  clientId_[kTimeLetterAt] = static_cast<uint8_t>('A' + milliseconds % kLetters);
  clientId_[13] = static_cast<uint8_t>('A' + local.tm_sec % kLetters);
  clientId_[14] = static_cast<uint8_t>(local.tm_hour);
  clientId_[15] = static_cast<uint8_t>(local.tm_min);

  // Under the lock, an identifier already in use moves byte 12 to the next letter, wrapping from Z
  // to A, for at most 26 tries. The session then joins the live list.
  std::lock_guard<std::mutex> guard(liveLock);
  for (int tries = 0; tries < kLetters; ++tries) {
    const bool taken = std::any_of(liveSessions.begin(), liveSessions.end(),
                                   [&](const TBtrSession* other) { return other->clientId_ == clientId_; });
    if (!taken) break;
    clientId_[kTimeLetterAt] = static_cast<uint8_t>('A' + (clientId_[kTimeLetterAt] - 'A' + 1) % kLetters);
  }
  liveSessions.push_back(this);
}

// The databases go first (their tables close their files), then the client ends; the last
// session of the main thread stops the record manager.
TBtrSession::~TBtrSession() {
  Databases()->FreeAll();
  // The client is stopped only after a database was created with it.
  if (usedClient_) {
    TWinBtr btr(ClientId());
    btr.Stop();
  }
  {
    std::lock_guard<std::mutex> guard(liveLock);
    liveSessions.erase(std::remove(liveSessions.begin(), liveSessions.end(), this), liveSessions.end());
  }
  // Off the main thread, the engine stays loaded.
  if (!OnMainThread()) return;
  bool othersRemain = false;
  // Any other TBtrSession in the session list keeps the engine loaded; items of other kinds do not
  // count.
  for (int i = 0; List() && i < List()->Count(); ++i) {
    TObject* item = List()->At(i);
    if (item != this && dynamic_cast<TBtrSession*>(item)) othersRemain = true;
  }
  if (!othersRemain) UnloadBtrieveEngine();
}

AnsiString TBtrSession::GetDriverName() { return BtrieveDriverName; }

void TBtrSession::DeleteAlias(const char* name) { DeleteConfig(AliasConfigKey(CheckParam(name)).c_str()); }

void TBtrSession::ResolveAlias(const char* name, DatabaseDescription& description, bool byAlias) {
  // An empty, non-nil name resolves to the process's current directory with a trailing separator
  // added. A nil name goes to the base unchanged.
  if (name && *name == '\0') {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    return TBaseSession::ResolveAlias(AddTrailingBackslash(current).c_str(), description, byAlias);
  }
  TBaseSession::ResolveAlias(name, description, byAlias);
}

void TBtrSession::CreateDatabase(const DatabaseDescription& description, const char*, uint32_t, uint32_t,
                                 const char*, uint16_t, const FieldDescriptor*, const void*,
                                 TBaseDatabase*& database) {
  // A copy is adjusted so the caller's description stays untouched. The driver description and
  // type are set to the record manager's, and the path gets a trailing separator; each value is
  // cut to fit with its terminator.
  DatabaseDescription btrieve = description;
  CopyTextZ(btrieve.Description, DdfDriverDescription, DatabaseDescription::NameSize - 1);
  CopyTextZ(btrieve.DriverType, BtrieveDriverName, DatabaseDescription::NameSize - 1);
  CopyTextZ(btrieve.Path, AddTrailingBackslash(description.Path), DatabaseDescription::PathSize - 1);
  database = new TBtrDatabase(this, description.Name, &btrieve, Databases(), ClientId());
  usedClient_ = true;
}
