/*
 * Resolves setting names to a registry key and value name, then reads or writes them through
 * OpenMachineKey, telling each failure in an information box. readValue and writeValue hold the
 * shared open, call and report steps. Reads of named settings fall back to reg.tmp only when the
 * key is missing. WriteSettings groups pairs by key and writes each key in one call.
 */
#include "core/Settings.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/Constants.h"
#include "core/MachineKey.h"
#include "core/MessageBoxes.h"
#include "core/RegFallback.h"
#include "core/SettingKeys.h"

using qn::os::RegistryError;
using qn::os::RegistryKey;

namespace {

// The key path and value name that a setting name resolves to.
struct SettingPlace {
  AnsiString key;
  AnsiString valueName;
};

bool beginsWith(const AnsiString& name, const AnsiString& prefix) { return name.compare(0, prefix.size(), prefix) == 0; }

// The tests run in order and the first matching prefix wins. Example: "BPRINTER2" with the flag
// clear gives the Remote key's BatchPrinter. Unmatched names are used unchanged as the value name.
SettingPlace readPlace(const AnsiString& name, bool aliasFlag) {
  if (aliasFlag) {
    if (beginsWith(name, "REMOTE")) return {RemoteAliasKey, "PhysicalName"};
    if (beginsWith(name, "CMDATA")) return {CaseManagerAliasKey, "PhysicalName"};
    return {MainAliasKey, name};
  }
  if (beginsWith(name, "REMOTE")) return {RemoteKey, "AuditPrinter"};
  if (beginsWith(name, "BPRINTER")) return {RemoteKey, "BatchPrinter"};
  if (beginsWith(name, "APRINTER")) return {RemoteKey, "AuditPrinter"};
  if (beginsWith(name, "PRINTEROPTS")) return {RemoteKey, "BatchPrintOptions"};
  return {HostKey, name};
}

// Checks characters 1 to 7, so names shorter than 8 characters go to the Host key. Example:
// "APRINTER1" gives AuditPrinter, and "BPRINTER" gives BatchPrinter.
SettingPlace writePlace(const AnsiString& name) {
  if (name.size() < 8 || name.compare(1, 7, "PRINTER") != 0) return {HostKey, name};
  switch (name[0]) {
    case 'A': return {RemoteKey, "AuditPrinter"};
    case 'P': return {RemoteKey, "BatchPrintOptions"};
    default: return {RemoteKey, "BatchPrinter"};
  }
}

// Opens key and reads the string value name. Empty when the key does not open (nothing shown yet);
// empty text when the read failed (the failure shown).
std::optional<AnsiString> readValue(const AnsiString& key, bool canCreate, const AnsiString& name,
                                    const AnsiString& failure) {
  RegistryKey registry;
  // Unusable answers empty text rather than none, so ReadSetting returns it without trying
  // reg.tmp. Only Missing lets the caller fall back.
  switch (OpenMachineKey(registry, key, canCreate, ContactSupportText)) {
    case KeyOpening::Unusable: return AnsiString();
    case KeyOpening::Missing: return std::nullopt;
    case KeyOpening::Opened: break;
  }
  try {
    return registry.ReadString(name);
  } catch (const RegistryError&) {
    ShowInformationBox(failure);
    return AnsiString();
  }
}

// Opens key and runs write on it; any failure shows failure and answers false.
bool writeValue(const AnsiString& key, const AnsiString& failure, const std::function<void(RegistryKey&)>& write) {
  RegistryKey registry;
  // Writes never create the key. Missing shows the failure here, while Unusable answers false
  // without a box from this function.
  switch (OpenMachineKey(registry, key, false, ContactSupportText)) {
    case KeyOpening::Unusable: return false;
    case KeyOpening::Missing: ShowInformationBox(failure); return false;
    case KeyOpening::Opened: break;
  }
  try {
    write(registry);
    return true;
  } catch (const RegistryError&) {
    ShowInformationBox(failure);
    return false;
  }
}

AnsiString resetFailure(const AnsiString& name) {
  return "Unable to reset the '" + name + "' value at this time." + ContactSupportText;
}

// Every Remote-key value shares one printer message, whichever printer value was written.
AnsiString writeFailure(const AnsiString& name, const SettingPlace& place) {
  return place.key == RemoteKey ? "Unable to reset the remote default printer value at this time." + ContactSupportText
                                : resetFailure(name);
}

}  // namespace

AnsiString ReadSetting(const AnsiString& Name, bool AliasFlag) {
  const SettingPlace place = readPlace(Name, AliasFlag);
  const AnsiString failure =
      "Not able to read the '" + place.valueName + "' value from the registry at this time." + ContactSupportText;
  // A failed read has already shown its box and returns empty text here. Only a missing key
  // reaches reg.tmp and then the failure box.
  if (std::optional<AnsiString> value = readValue(place.key, false, place.valueName, failure)) return *value;
  AnsiString value;
  if (ReadRegFallback(place.key, place.valueName, value)) return value;
  ShowInformationBox(failure);
  return {};
}

bool WriteSetting(const AnsiString& Name, const AnsiString& Value) {
  const SettingPlace place = writePlace(Name);
  return writeValue(place.key, writeFailure(Name, place),
                    [&](RegistryKey& registry) { registry.WriteString(place.valueName, Value); });
}

bool WriteSettings(const std::vector<std::pair<AnsiString, AnsiString>>& Values) {
  // Grouped by key in the order the keys first come; a later value of one name wins.
  std::vector<std::pair<AnsiString, std::vector<std::pair<AnsiString, AnsiString>>>> keys;
  // Runs parallel to keys: entry i is the first setting name that resolved to key i, and it names
  // that key in the failure text. Example: APRINTER, Foo, BPRINTER give keys Remote and Host, with
  // first names APRINTER and Foo.
  std::vector<AnsiString> firstNames;
  for (const auto& [name, value] : Values) {
    const SettingPlace place = writePlace(name);
    auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == place.key; });
    if (key == keys.end()) {
      keys.push_back({place.key, {}});
      firstNames.push_back(name);
      key = keys.end() - 1;
    }
    key->second.emplace_back(place.valueName, value);
  }
  // Stops at the first key that fails; keys written before it stay written.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& [key, values] = keys[i];
    if (!writeValue(key, writeFailure(firstNames[i], writePlace(firstNames[i])),
                    [&](RegistryKey& registry) { registry.WriteStrings(values); }))
      return false;
  }
  return true;
}

AnsiString ReadSpellingSetting(const AnsiString& Name) {
  const AnsiString failure =
      "Unable to read the '" + Name + "' value from the spell checker registry at this time." + ContactSupportText;
  // Opens with canCreate set and has no reg.tmp fallback, so a missing key shows the failure here.
  if (std::optional<AnsiString> value = readValue(SpellingKey, true, Name, failure)) return *value;
  ShowInformationBox(failure);
  return {};
}

bool WriteSpellingSetting(const AnsiString& Name, const AnsiString& Value) {
  // The failure text names the raw value name under the Spelling key.
  return writeValue(SpellingKey, resetFailure(Name), [&](RegistryKey& registry) { registry.WriteString(Name, Value); });
}

bool WriteSpellingInteger(const AnsiString& Name, int Value) {
  return writeValue(SpellingKey, resetFailure(Name), [&](RegistryKey& registry) { registry.WriteInteger(Name, Value); });
}
