/*
 * Loads and saves the spell checker's configuration in one section of an INI file: the main
 * dictionary entries with their titles, the user dictionaries, the option bits and the chosen user
 * index. Load reads the section when its "ID" key is true; otherwise it builds the entries from
 * the ".dct" and ".udt" files in the INI file's folder and marks the result modified, so that it
 * is written out. Save rebuilds every list and value in one rewrite of the section, and the
 * destructor saves a loaded configuration that is still modified. Each stored path carries a
 * leading 'T' or 'F' for whether its entry is switched on.
 */
#include "spell/Configuration.h"

#include <exception>

#include "framework/base/StringList.h"
#include "framework/base/TextCase.h"
#include "platform/os/DirectoryListing.h"
#include "platform/os/FileNames.h"
#include "platform/os/Files.h"
#include "spell/DictionaryTitle.h"
#include "spell/EnhancedINI.h"
#include "spell/LexiconPointer.h"
#include "spell/SaveFailure.h"

namespace {

const char* const kMainsKey = "U_MU_DCT";
const char* const kTitlesKey = "M_DCT";
const char* const kUsersKey = "U_DCT";

// Pairs an option's INI key with its bit and with the value taken when the key is missing.
struct OptionKey {
  const char* key;
  SpellOption option;
  bool byDefault;
};

// In the order the file holds them.
constexpr OptionKey kOptionKeys[] = {
    {"soUpcase", soUpcase, true},       {"soNumbers", soNumbers, false},     {"soAutoSuggest", soAutoSuggest, true},
    {"soPrimaryOnly", soPrimaryOnly, true}, {"soRecheck", soRecheck, true},  {"soRepeated", soRepeated, true},
    {"soDualCaps", soDualCaps, false},  {"soHTML", soHTML, true},            {"soInternet", soInternet, true},
    {"soQuoted", soQuoted, true},       {"soUser1", soUser1, false},         {"soUser2", soUser2, false},
    {"soUser3", soUser3, false},        {"soUser4", soUser4, false},
};

// For example, an active "/d/en.dct" is stored as "T/d/en.dct"; loadSection drops the first
// character with substr(1) and tests it against 'T'.
AnsiString flagged(bool active, const AnsiString& path) { return (active ? "T" : "F") + path; }

}  // namespace

TConfiguration::TConfiguration(const AnsiString& Path, SpellOptionSet DefaultOptions, const AnsiString& DefaultUser,
                               const AnsiString& DefaultMain, const AnsiString& Section)
    : path_(Path),
      section_(Section),
      defaultOptions_(DefaultOptions),
      defaultUser_(DefaultUser),
      defaultMain_(DefaultMain) {
  // An empty path loads nothing and leaves loaded_ false, so the destructor never writes such a
  // configuration.
  if (!path_.empty()) Load();
}

TConfiguration::~TConfiguration() {
  // Only a loaded copy is written back. After Clear, loaded_ is false, so a cleared copy is not
  // saved even though modified_ is left as it was.
  if (loaded_ && modified_) Save();
}

void TConfiguration::Clear() {
  mains_.clear();
  users_.clear();
  options_ = 0;
  userIndex_ = -1;
  loaded_ = false;
}

void TConfiguration::Assign(const TConfiguration& Source) {
  path_ = Source.path_;
  section_ = Source.section_;
  mains_ = Source.mains_;
  users_ = Source.users_;
  options_ = Source.options_;
  userIndex_ = Source.userIndex_;
  modified_ = Source.modified_;
  loaded_ = Source.loaded_;
  defaultOptions_ = Source.defaultOptions_;
  defaultUser_ = Source.defaultUser_;
  defaultMain_ = Source.defaultMain_;
}

void TConfiguration::Load() {
  // Starting from Clear keeps entries and option bits from an earlier load out of the new ones.
  // Options begin at 0, and userIndex_ begins at -1.
  Clear();
  bool present = false;
  try {
    present = TEnhancedINI(path_).ReadBool(section_, "ID", false);
  } catch (const std::exception&) {
    // A file that cannot be read is taken as one without the section.
  }
  if (present)
    loadSection();
  else
    buildFromFolder();
  // Both branches count as loaded, so a configuration built from the folder, which is marked
  // modified, is saved at release.
  loaded_ = true;
}

void TConfiguration::loadSection() {
  const TEnhancedINI ini(path_);
  const qn::os::IniEntries entries = ini.ReadEntries(section_);
  StringList users;
  // A title belongs to the main entry of its number: one written empty leaves the others in place.
  const std::map<int, AnsiString> titles = TEnhancedINI::GetNumbered(entries, kTitlesKey);
  TEnhancedINI::GetList(entries, kUsersKey, users);
  for (const auto& [number, main] : TEnhancedINI::GetNumbered(entries, kMainsKey)) {
    // Skipping empty values also guarantees that main[0] below has a character to test.
    if (main.empty()) continue;
    TMain entry;
    entry.Path = main.substr(1);
    const bool exists = LexiconFileExists(entry.Path);
    // An entry whose file is missing loads switched off, whatever its flag says. Its title falls
    // back to the file's own title only when the file exists; otherwise it is empty.
    entry.Active = main[0] == 'T' && exists;
    const auto title = titles.find(number);
    entry.Title = title != titles.end() && !title->second.empty() ? title->second
                  : exists                                           ? DictionaryTitle(entry.Path)
                                                                     : AnsiString();
    mains_.push_back(entry);
  }
  // GetList drops empty values, so users[i][0] always exists.
  for (int i = 0; i < users.Count(); ++i) users_.push_back({users[i].substr(1), users[i][0] == 'T'});
  for (const OptionKey& key : kOptionKeys)
    if (ini.ReadBool(section_, key.key, key.byDefault)) options_ |= key.option;
  // Without the key, no user dictionary is chosen (-1).
  userIndex_ = ini.ReadInteger(section_, "UserIndex", -1);
  modified_ = false;
}

void TConfiguration::buildFromFolder() {
  const AnsiString folder = qn::os::extractFilePath(path_);
  for (const qn::os::DirectoryEntry& file : qn::os::listDirectory(folder + "*.dct")) {
    if (file.isDirectory) continue;
    const AnsiString path = folder + file.name;
    // A main entry is switched on only when its file name equals defaultMain_ without regard to
    // case.
    mains_.push_back({path, LowerCase(file.name) == LowerCase(defaultMain_), DictionaryTitle(path)});
  }
  for (const qn::os::DirectoryEntry& file : qn::os::listDirectory(folder + "*.udt")) {
    if (file.isDirectory) continue;
    const bool active = LowerCase(file.name) == LowerCase(defaultUser_);
    // The index is the position the matching user takes in users_. If no file matches, userIndex_
    // keeps -1 from Clear.
    if (active) userIndex_ = static_cast<int>(users_.size());
    users_.push_back({folder + file.name, active});
  }
  // When the folder has no ".udt" file, a single active "default.udt" in it becomes entry 0. Only
  // the entry is listed; no file is made here.
  if (users_.empty()) {
    users_.push_back({folder + "default.udt", true});
    userIndex_ = 0;
  }
  options_ = defaultOptions_;
  modified_ = true;  // written out when released
}

bool TConfiguration::Save() {
  // modified_ is cleared only when SaveOrReport reports success. A failed save therefore leaves
  // the copy modified, and the destructor tries again.
  const bool saved = SaveOrReport(path_, saveFailureReported_, [&] {
    StringList mains, titles, users;
    for (const TMain& entry : mains_) {
      mains.Add(flagged(entry.Active, entry.Path));
      // Titles are added in the same order as the mains, so title number i is read back as the
      // title of main i.
      titles.Add(entry.Title);
    }
    for (const TUser& entry : users_) users.Add(flagged(entry.Active, entry.Path));
    // PutList first removes every key of the old list, so a shorter list leaves no stale numbered
    // entries. PutValue replaces keys already present and keeps the section's other keys.
    TEnhancedINI(path_).RewriteSections({section_}, [&](std::vector<qn::os::IniEntries>& sections) {
      qn::os::IniEntries& entries = sections[0];
      TEnhancedINI::PutValue(entries, "ID", "1");
      TEnhancedINI::PutList(entries, kMainsKey, mains);
      TEnhancedINI::PutList(entries, kTitlesKey, titles);
      TEnhancedINI::PutList(entries, kUsersKey, users);
      for (const OptionKey& key : kOptionKeys) TEnhancedINI::PutValue(entries, key.key, options_ & key.option ? "1" : "0");
      TEnhancedINI::PutValue(entries, "UserIndex", std::to_string(userIndex_));
    });
  });
  if (saved) modified_ = false;
  return saved;
}
