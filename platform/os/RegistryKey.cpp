/*
 * Maps the program's registry calls onto hive files. Each root key names one HiveFile. Every call
 * reads a fresh snapshot through read() or changes the file through update(), whose callback
 * answers whether it changed the key tree. The object itself keeps only the root, the access masks
 * and the current key's path as a list of name parts, which target() builds from a key text. Reads
 * go through readValue, which reports a missing value with type Unknown and raises on a type
 * mismatch. Writes go through writeValues, which checks the access the key was opened with and
 * sets every value in one update.
 */
#include "platform/os/RegistryKey.h"

#include <cstring>
#include <optional>

#include "platform/os/FaultInjection.h"
#include "platform/os/HiveFile.h"

namespace qn::os {
namespace {

// Only these three root numbers have a hive. Any other number gives nullopt, so calls on it answer
// false or empty, or raise when writing.
std::optional<HiveFile> hiveOf(uint32_t root) {
  switch (root) {
    case HKEY_CLASSES_ROOT:
      return HiveFile("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
      return HiveFile("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
      return HiveFile("HKEY_LOCAL_MACHINE");
    default:
      return std::nullopt;
  }
}

// The hive file cannot hold control characters in a key name, and neither could the registry
// the program was written for.
bool validKeyNames(const std::vector<AnsiString>& path) {
  for (const AnsiString& part : path)
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// The callback answers false when the whole path already exists. Otherwise it walks down subkey()
// part by part from the root and answers true.
void createKeys(const HiveFile& hive, const std::vector<AnsiString>& path) {
  hive.update([&](HiveKey& root) {
    if (root.find(path)) return false;
    HiveKey* key = &root;
    for (const AnsiString& part : path) key = &key->subkey(part);
    return true;
  });
}

// The hive as it stands, empty for a root key that has none.
std::shared_ptr<const HiveKey> snapshot(uint32_t root) {
  std::optional<HiveFile> hive = hiveOf(root);
  return hive ? hive->read() : std::make_shared<const HiveKey>();
}

std::vector<AnsiString> namesOf(const std::vector<HiveValue>& values) {
  std::vector<AnsiString> names;
  for (const HiveValue& v : values) names.push_back(v.name);
  return names;
}

// Marked noreturn, so a caller that finds the wrong type never falls through to use the value.
[[noreturn]] void invalidType(std::string_view name) {
  throw RegistryError("Invalid data type for '" + std::string(name) + "'");
}

}  // namespace

void RegistryKey::SetRootKey(uint32_t rootKey) {
  CloseKey();
  root_ = rootKey;
}

// Joins the parts with backslashes and no leading one: {"Software", "QN"} gives "Software\QN".
// With no key open, path_ is empty and so is the text.
AnsiString RegistryKey::CurrentPath() const {
  AnsiString out;
  for (const AnsiString& part : path_) out += (out.empty() ? "" : "\\") + part;
  return out;
}

// Empty parts are dropped, so doubled, leading and trailing backslashes add nothing. With current
// path {"Software"}, "QN\Data\" gives {"Software", "QN", "Data"}, while "\QN" starts from the root
// and gives {"QN"}. An empty key gives a copy of the current path.
std::vector<AnsiString> RegistryKey::target(std::string_view key) const {
  std::vector<AnsiString> path;
  if (key.empty() || key[0] != '\\') path = path_;
  size_t start = 0;
  // The loop runs while start <= size so the part after the last backslash is taken. For "QN",
  // slash becomes 2, "QN" is added, and start 3 ends the loop.
  while (start <= key.size()) {
    size_t slash = key.find('\\', start);
    if (slash == std::string_view::npos) slash = key.size();
    if (slash > start) path.emplace_back(key.substr(start, slash - start));
    start = slash + 1;
  }
  return path;
}

bool RegistryKey::OpenKey(std::string_view key, bool canCreate) {
  // An injected fault refuses the open before any hive is touched.
  if (takeInjectedFault(Fault::KeyOpen)) return false;
  std::optional<HiveFile> hive = hiveOf(root_);
  if (!hive) return false;
  std::vector<AnsiString> path = target(key);
  // With canCreate but an empty key this takes the else branch, which only checks that the current
  // key still exists. When creating, names are checked first so no control character reaches the
  // hive.
  if (canCreate && !key.empty()) {
    if (!validKeyNames(path)) return false;
    createKeys(*hive, path);
  } else if (!hive->read()->find(path)) {
    return false;
  }
  open_ = true;
  path_ = std::move(path);
  // The access is captured at opening, so a later SetAccess does not change what this open key may
  // write.
  openAccess_ = access_;
  return true;
}

// access_ is restored after the call so that only this opening is read-only. openAccess_ keeps
// KEY_READ, which lacks KEY_SET_VALUE, so writes raise and DeleteValue answers false.
bool RegistryKey::OpenKeyReadOnly(std::string_view key) {
  uint32_t saved = access_;
  access_ = KEY_READ;
  bool opened = OpenKey(key, false);
  access_ = saved;
  return opened;
}

// Once closed, writes check access_ again, since open_ is false.
void RegistryKey::CloseKey() {
  open_ = false;
  path_.clear();
}

// Resolved like OpenKey, so an empty key asks whether the current key still exists.
bool RegistryKey::KeyExists(std::string_view key) const { return snapshot(root_)->find(target(key)) != nullptr; }

bool RegistryKey::CreateKey(std::string_view key) {
  std::optional<HiveFile> hive = hiveOf(root_);
  std::vector<AnsiString> path = target(key);
  // An empty path cannot be created: an empty key with none open, or a key of backslashes only.
  if (!hive || path.empty() || !validKeyNames(path)) return false;
  createKeys(*hive, path);
  return true;
}

bool RegistryKey::DeleteKey(std::string_view key) {
  std::optional<HiveFile> hive = hiveOf(root_);
  std::vector<AnsiString> path = target(key);
  // The root itself is never deleted: an empty path answers false.
  if (!hive || path.empty()) return false;
  bool deleted = false;
  hive->update([&](HiveKey& root) {
    // The last part is the key to remove; what is left of path names its parent. The callback
    // answers false, leaving the hive unchanged, when the key is missing.
    AnsiString last = path.back();
    path.pop_back();
    HiveKey* parent = root.find(path);
    deleted = parent && parent->removeSubkey(last);
    return deleted;
  });
  return deleted;
}

// When the current key has vanished since it was opened, the list comes back empty rather than
// raising.
std::vector<AnsiString> RegistryKey::GetKeyNames() const {
  std::vector<AnsiString> names;
  const std::shared_ptr<const HiveKey> root = snapshot(root_);
  if (const HiveKey* key = root->find(path_))
    for (const auto& sub : key->subkeys()) names.push_back(sub->name());
  return names;
}

std::vector<AnsiString> RegistryKey::GetValueNames() const {
  const std::shared_ptr<const HiveKey> root = snapshot(root_);
  const HiveKey* key = root->find(path_);
  return key ? namesOf(key->values()) : std::vector<AnsiString>();
}

// A missing key or value comes back as a value with the asked name and type Unknown. Callers tell
// a missing value from a present one by that type. An expected type of Unknown accepts any stored
// type.
HiveValue RegistryKey::readValue(std::string_view name, RegistryDataType expected) const {
  const std::shared_ptr<const HiveKey> root = snapshot(root_);
  const HiveKey* key = root->find(path_);
  const HiveValue* value = key ? key->findValue(name) : nullptr;
  if (!value) return HiveValue{AnsiString(name), RegistryDataType::Unknown, {}, 0};
  if (expected != RegistryDataType::Unknown && value->type != expected) invalidType(name);
  return *value;
}

bool RegistryKey::ValueExists(std::string_view name) const {
  return readValue(name, RegistryDataType::Unknown).type != RegistryDataType::Unknown;
}

RegistryDataType RegistryKey::GetDataType(std::string_view name) const {
  return readValue(name, RegistryDataType::Unknown).type;
}

// An integer counts as 4 bytes; strings and binary values count their stored bytes.
int RegistryKey::GetDataSize(std::string_view name) const {
  HiveValue v = readValue(name, RegistryDataType::Unknown);
  switch (v.type) {
    case RegistryDataType::Unknown:
      return -1;
    case RegistryDataType::Integer:
      return sizeof(int32_t);
    default:
      return static_cast<int>(v.data.size());
  }
}

AnsiString RegistryKey::ReadString(std::string_view name) const {
  // Read with Unknown so that a missing string answers empty text; only a present value of another
  // type raises.
  HiveValue v = readValue(name, RegistryDataType::Unknown);
  if (v.type == RegistryDataType::Unknown) return {};
  if (v.type != RegistryDataType::String) invalidType(name);
  return v.data;
}

int RegistryKey::ReadInteger(std::string_view name) const {
  // A stored value of another type has already raised in readValue. This check catches a missing
  // value, which comes back as Unknown.
  HiveValue v = readValue(name, RegistryDataType::Integer);
  if (v.type != RegistryDataType::Integer) invalidType(name);
  return v.integer;
}

bool RegistryKey::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

int RegistryKey::ReadBinaryData(std::string_view name, void* buffer, int bufferSize) const {
  HiveValue v = readValue(name, RegistryDataType::Binary);
  if (v.type != RegistryDataType::Binary) invalidType(name);
  // A negative bufferSize counts as 0, so any non-empty value raises. For example, 10 stored bytes
  // with bufferSize 8 raises naming both numbers, and an empty value copies nothing and answers 0.
  if (v.data.size() > static_cast<size_t>(bufferSize < 0 ? 0 : bufferSize))
    throw RegistryError("The value '" + std::string(name) + "' holds " + std::to_string(v.data.size()) +
                        " bytes, more than the " + std::to_string(bufferSize) + " asked for");
  std::memcpy(buffer, v.data.data(), v.data.size());
  return static_cast<int>(v.data.size());
}

void RegistryKey::writeValues(std::vector<HiveValue> values) {
  // An empty list writes nothing and checks no access.
  if (values.empty()) return;
  // The first name is copied before the values are moved into the key, for the error messages.
  const std::string first = values.front().name;
  if (!((open_ ? openAccess_ : access_) & KEY_SET_VALUE))
    throw RegistryError("Cannot write the value '" + first + "': the key was opened for reading only");
  std::optional<HiveFile> hive = hiveOf(root_);
  if (!hive) throw RegistryError("Cannot write the value '" + first + "': no such root key");
  // The key is looked up before any value is set, so a vanished key raises with none of the values
  // written.
  hive->update([&](HiveKey& root) {
    HiveKey* key = root.find(path_);
    if (!key)
      throw RegistryError("Cannot write the value '" + first + "': the key " + CurrentPath() + " no longer exists");
    for (HiveValue& value : values) key->setValue(std::move(value));
    return true;
  });
}

bool RegistryKey::DeleteValue(std::string_view name) {
  std::optional<HiveFile> hive = hiveOf(root_);
  // Without KEY_SET_VALUE this answers false instead of raising as the writes do.
  if (!hive || !((open_ ? openAccess_ : access_) & KEY_SET_VALUE)) return false;
  bool deleted = false;
  hive->update([&](HiveKey& root) {
    HiveKey* key = root.find(path_);
    deleted = key && key->removeValue(name);
    return deleted;
  });
  return deleted;
}

void RegistryKey::WriteString(std::string_view name, std::string_view value) {
  writeValues({{AnsiString(name), RegistryDataType::String, AnsiString(value), 0}});
}

void RegistryKey::WriteStrings(const std::vector<std::pair<AnsiString, AnsiString>>& values) {
  std::vector<HiveValue> hiveValues;
  for (const auto& [name, value] : values) hiveValues.push_back({name, RegistryDataType::String, value, 0});
  writeValues(std::move(hiveValues));
}

void RegistryKey::WriteInteger(std::string_view name, int value) {
  writeValues({{AnsiString(name), RegistryDataType::Integer, {}, value}});
}

void RegistryKey::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void RegistryKey::WriteBinaryData(std::string_view name, const void* buffer, int bufferSize) {
  // A negative bufferSize stores an empty binary value.
  writeValues({{AnsiString(name), RegistryDataType::Binary,
               std::string(static_cast<const char*>(buffer), bufferSize < 0 ? 0 : bufferSize), 0}});
}

}  // namespace qn::os
