/*
 * Runs spell checks. It loads the configuration, keeps the main and user dictionaries open for a
 * check, drives a parser over the source word by word, and stops at each unknown or repeated word
 * to show a dialog whose presses come back through onAction. A check runs RunCheck, then
 * continueCheck, then wordLoop. A stop leaves the loop, and each action that perform handles
 * resumes it through continueCheck, until NextWord runs out and endCheck releases the dialog,
 * parser and dictionaries. Background suggestions come from an edit generator posted to the Qt
 * event loop. The shared alive_ flag is copied before any call that may pump messages, so the code
 * after that call can tell whether the component was destroyed meanwhile.
 */
#include "spell/VorlexSpell.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "framework/base/Random.h"
#include "framework/base/TextCase.h"
#include "framework/base/TextCompare.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/HelpService.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/FileNames.h"
#include "platform/os/Files.h"
#include "spell/DialogControl.h"
#include "spell/Dictionary.h"
#include "spell/Parser.h"
#include "spell/UserDictionary.h"

namespace {

constexpr TRect kNoRect{-1, -1, -1, -1};
// The generator lets the queue through once in this many candidates.
constexpr int kCandidatesPerPump = 200;

std::vector<AnsiString> splitList(const AnsiString& text) {
  std::vector<AnsiString> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    // Empty pieces are dropped, so "pre;;x;" gives "pre" and "x"; strip relies on this.
    AnsiString piece = text.substr(start, end == AnsiString::npos ? AnsiString::npos : end - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (end == AnsiString::npos) return pieces;
    start = end + 1;
  }
}

void sortWithoutCase(StringList& list) {
  list.SetSorted(true);
  list.SetDuplicates(dupIgnore);
}

bool allDigits(const AnsiString& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hasDigit(const AnsiString& word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

char upper(char c) { return UpperCase(AnsiString(1, c))[0]; }

}  // namespace

AnsiString ApplyCapitalPattern(const AnsiString& Original, const AnsiString& Suggestion) {
  AnsiString out = Suggestion;
  const size_t common = std::min(Original.size(), out.size());
  for (size_t i = 0; i < common; ++i)
    if (isCapital(Original[i])) out[i] = upper(out[i]);
  // For a longer suggestion, the tail is capitalised too when the last shared letter ended up a
  // capital. "HELO" with "hello" gives "HELLo", then "HELLO"; "Helo" with "hello" gives "Hello".
  if (!Original.empty() && out.size() > Original.size() && isCapital(out[Original.size() - 1]))
    for (size_t i = Original.size(); i < out.size(); ++i) out[i] = upper(out[i]);
  return out;
}

const EnumerationType kSelectionBehaviorType{"TSelectionBehavior", {"sbNone", "sbAvoid", "sbAvoidUpDown", "sbMove", "sbMoveUpDown"}};
const EnumerationType kInitialPositionType{
    "TInitialPosition", {"ipScreenCenter", "ipUnderSelection", "ipAvoidControl", "ipUserDefined", "ipIgnore"}};
const EnumerationType kEndShowMessageType{"TEndShowMessage", {"emNever", "emAlways", "emExceptCancel", "emNoDialog"}};
const EnumerationType kSpellOptionType{"TSpellOption",
                                       {"soUpcase", "soNumbers", "soHTML", "soInternet", "soQuoted", "soAutoSuggest",
                                        "soPrimaryOnly", "soRecheck", "soRepeated", "soDualCaps", "soUser1", "soUser2",
                                        "soUser3", "soUser4"}};

// Lists the properties that are streamed. The languages take two steps: LangCount only stores a
// count, which the Lang list's setter then uses to read that many lines, so the count must be set
// before the list.
void TVorlexSpell::PublishProperties(PropertyPublisher<TVorlexSpell>& publish) {
  using S = TVorlexSpell;
  publish.Boolean("ConfigInAppDir", &S::ConfigInAppDir, &S::SetConfigInAppDir)
      .String("ConfigFileName", &S::ConfigFileName, &S::SetConfigFileName)
      .String("ConfigKey", &S::ConfigKey, &S::SetConfigKey)
      .Boolean("ConfigAvailable", &S::ConfigAvailable, &S::SetConfigAvailable)
      .Boolean("AlwaysActive", &S::AlwaysActive, &S::SetAlwaysActive)
      .Integer("MaxSuggestions", &S::MaxSuggestions, &S::SetMaxSuggestions)
      .Integer("MaxUndo", &S::MaxUndo, &S::SetMaxUndo)
      .Boolean("AutoSelectFirst", &S::AutoSelectFirst, &S::AutoSelectFirst)
      .Enumeration("SelectionBehavior", kSelectionBehaviorType, &S::SelectionBehavior, &S::SelectionBehavior)
      .Enumeration("InitialPosition", kInitialPositionType, &S::InitialPosition, &S::InitialPosition)
      .Boolean("WaitForCompletion", &S::WaitForCompletion, &S::WaitForCompletion)
      .String("IgnorePrefix", &S::IgnorePrefix, &S::IgnorePrefix)
      .String("IgnoreSuffix", &S::IgnoreSuffix, &S::IgnoreSuffix)
      .Boolean("HelpEnabled", &S::HelpEnabled, &S::HelpEnabled)
      .Boolean("HelpSeparate", &S::HelpSeparate, &S::HelpSeparate)
      .String("HelpFile", &S::HelpFile, &S::HelpFile)
      .Integer("HelpContextDialog", &S::HelpContextDialog, &S::HelpContextDialog)
      .Integer("HelpContextConfig1", &S::HelpContextConfig1, &S::HelpContextConfig1)
      .Integer("HelpContextConfig2", &S::HelpContextConfig2, &S::HelpContextConfig2)
      .Boolean("BackgroundSuggestions", &S::BackgroundSuggestions, &S::BackgroundSuggestions)
      .Boolean("DialogHourGlass", &S::DialogHourGlass, &S::DialogHourGlass)
      .String("DefaultMain", &S::DefaultMain, &S::SetDefaultMain)
      .String("DefaultUser", &S::DefaultUser, &S::SetDefaultUser)
      .Set("DefaultOptions", kSpellOptionType, &S::DefaultOptions, &S::SetDefaultOptions)
      .Set("VisibleOptions", kSpellOptionType, &S::VisibleOptions, &S::VisibleOptions)
      .Boolean("WordCountVisible", &S::WordCountVisible, &S::WordCountVisible)
      .String("QuoteCharacters", &S::QuoteCharacters, &S::QuoteCharacters)
      .Integer(
          "Languages.LangCount", [](S& self) { return self.languages_.Count(); },
          [](S& self, int Value) { self.languageLinesCount_ = Value; })
      .StringList(
          "Languages.Lang",
          [](S& self) -> TStrings* {
            // The lines are rebuilt from the languages on every read.
            self.languageLines_.Clear();
            self.languages_.WriteTo(self.languageLines_);
            return &self.languageLines_;
          },
          [](S& self, TStrings* Lines) {
            if (Lines) self.languages_.ReadFrom(*Lines, self.languageLinesCount_);
          })
      .Integer("LanguageIndex", &S::LanguageIndex, &S::SetLanguageIndex)
      .Enumeration("EndShowMessage", kEndShowMessageType, &S::EndShowMessage, &S::EndShowMessage)
      .Event("OnCreateDialog", &S::OnCreateDialog, &S::OnCreateDialog)
      .Event("OnFreeDialog", &S::OnFreeDialog, &S::OnFreeDialog)
      .Event("OnAfterCreate", &S::OnAfterCreate, &S::OnAfterCreate)
      .Event("OnSetupCreate", &S::OnSetupCreate, &S::OnSetupCreate)
      .Event("OnMatchCase", &S::OnMatchCase, &S::OnMatchCase)
      .Event("OnGetLowerCase", &S::OnGetLowerCase, &S::OnGetLowerCase)
      .Event("OnGetUpperCase", &S::OnGetUpperCase, &S::OnGetUpperCase)
      .Event("OnCheckComplete", &S::OnCheckComplete, &S::OnCheckComplete)
      .Event("OnMisspelledWord", &S::OnMisspelledWord, &S::OnMisspelledWord)
      .Event("OnCheckCanceled", &S::OnCheckCanceled, &S::OnCheckCanceled)
      .Event("OnDeactivate", &S::OnDeactivate, &S::OnDeactivate)
      .Event("OnPositionDialog", &S::OnPositionDialog, &S::OnPositionDialog);
}

TVorlexSpell::TVorlexSpell(TComponent* AOwner)
    : TComponent(AOwner) {
  // The ignore-all list is sorted with duplicates ignored, so ignoring a word twice keeps one copy
  // and isKnownForm's Find can look words up.
  sortWithoutCase(ignoreAll_);
}

TVorlexSpell::~TVorlexSpell() {
  *alive_ = false;
  // The destructor clears alive_ first (line above), so posted calls and waiting loops that hold
  // the flag do nothing further.
  if (control_) RemoveFreeNotification(control_);
  if (dialog_) {
    delete dialog_;
    dialog_ = nullptr;
  }
  parser_.reset();
  // The user dictionaries save their changes as they go.
  users_.clear();
  mains_.clear();
  config_.reset();
}

bool TVorlexSpell::designing() const {
  // While the component is designed, loaded or read, the setters only store values.
  return ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) ||
         ComponentState().Contains(csReading);
}

AnsiString TVorlexSpell::Text(int Id) const {
  // An index past the count falls back to the first language; with no languages every text is
  // empty.
  const int index = languageIndex_ < languages_.Count() ? languageIndex_ : 0;
  return languages_.Count() ? languages_.Module(index).Text(Id) : AnsiString();
}

// --- properties ---

void TVorlexSpell::SetConfigInAppDir(bool Value) {
  if (configInAppDir_ == Value) return;
  configInAppDir_ = Value;
  // The configuration is reloaded only once one exists; before Loaded the value is just stored.
  if (!designing() && config_) ReloadConfiguration();
}

void TVorlexSpell::SetConfigFileName(const AnsiString& Value) {
  if (configFileName_ == Value) return;
  configFileName_ = Value;
  if (!designing() && config_) ReloadConfiguration();
}

void TVorlexSpell::SetConfigKey(const AnsiString& Value) {
  if (configKey_ == Value) return;
  configKey_ = Value;
  if (!designing() && config_) ReloadConfiguration();
}

void TVorlexSpell::SetConfigAvailable(bool Value) {
  configAvailable_ = Value;
  if (!designing() && dc_) dc_->ChangeEnabled(deOptions, Value);
}

void TVorlexSpell::SetAlwaysActive(bool Value) {
  if (alwaysActive_ == Value) return;
  if (designing()) {
    alwaysActive_ = Value;
    return;
  }
  // Switching on opens the dictionaries at once. Switching off closes them only when no check
  // runs; otherwise endCheck closes them at the end.
  if (Value) {
    alwaysActive_ = true;
    OpenDictionaries();
  } else {
    alwaysActive_ = false;
    if (!running_) CloseDictionaries();
  }
}

void TVorlexSpell::SetMaxSuggestions(int Value) {
  maxSuggestions_ = Value;
  if (designing()) return;
  for (auto& main : mains_) main->SetMaxSuggestions(Value);
}

void TVorlexSpell::SetMaxUndo(int Value) {
  maxUndo_ = Value;
  if (!designing() && parser_) parser_->SetUndoLimit(Value);
}

void TVorlexSpell::SetDefaultMain(const AnsiString& Value) {
  defaultMain_ = Value;
  if (!designing() && config_) config_->SetDefaultMain(Value);
}

void TVorlexSpell::SetDefaultUser(const AnsiString& Value) {
  defaultUser_ = Value;
  if (!designing() && config_) config_->SetDefaultUser(Value);
}

void TVorlexSpell::SetDefaultOptions(SpellOptionSet Value) {
  defaultOptions_ = Value;
  if (!designing() && config_) config_->SetDefaultOptions(Value);
}

void TVorlexSpell::SetLanguageIndex(int Value) {
  // A value out of range is ignored, so the index must be set after the languages are read.
  if (Value >= 0 && Value < languages_.Count()) languageIndex_ = Value;
}

// --- configuration and dictionaries ---

void TVorlexSpell::Loaded() {
  TComponent::Loaded();
  // The first configuration load comes after streaming, so every property read from the stream is
  // already in place.
  ReloadConfiguration();
}

void TVorlexSpell::ReloadConfiguration() {
  const AnsiString path =
      configInAppDir_ ? AnsiString(qn::os::executableFolder() + "/" + configFileName_) : configFileName_;
  config_ = std::make_unique<TConfiguration>(path, defaultOptions_, defaultUser_, defaultMain_, configKey_);
  BuildDictionaryList();
  // With AlwaysActive the dictionaries are opened again after each reload.
  if (alwaysActive_) OpenDictionaries();
}

// Rebuilds both lists from the configuration's active entries. A dictionary object already held
// for the same path is moved over, so an open one stays open. A new main dictionary is opened at
// once only while the dictionaries are open. Objects no longer listed are destroyed when the old
// vector is replaced.
void TVorlexSpell::BuildDictionaryList() {
  if (!config_) return;
  std::vector<std::unique_ptr<TDictionary>> mains;
  for (const TMain& entry : config_->Mains()) {
    if (!entry.Active) continue;
    // Entries moved out are null, so a path listed twice takes the held object once and gets a new
    // object the second time.
    auto kept = std::find_if(mains_.begin(), mains_.end(), [&](const auto& d) { return d && d->Path() == entry.Path; });
    if (kept != mains_.end()) {
      mains.push_back(std::move(*kept));
      continue;
    }
    auto dictionary = std::make_unique<TDictionary>(entry.Path);
    if (dictionariesOpen_ && !dictionary->Open()) reportUnopened(*dictionary);
    mains.push_back(std::move(dictionary));
  }
  mains_ = std::move(mains);
  for (auto& main : mains_) main->SetMaxSuggestions(maxSuggestions_);

  std::vector<std::unique_ptr<TUserDictionary>> users;
  for (const TUser& entry : config_->Users()) {
    if (!entry.Active) continue;
    auto kept = std::find_if(users_.begin(), users_.end(), [&](const auto& d) { return d && d->Path() == entry.Path; });
    if (kept != users_.end()) {
      users.push_back(std::move(*kept));
      continue;
    }
    users.push_back(std::make_unique<TUserDictionary>(entry.Path));
    // Read again when the dictionaries open, so that a check sees what other programs added.
    if (!dictionariesOpen_) users.back()->Close();
  }
  users_ = std::move(users);  // those no longer listed save their changes as they go

  activeUser_ = nullptr;
  const int index = config_->UserIndex();
  // The index counts every configured user, active or not. A match is looked for among the active
  // ones by path, so a selected user that is inactive or a plain list leaves no active user, which
  // disables Add and AutoCorrect.
  if (index >= 0 && index < static_cast<int>(config_->Users().size())) {
    const TUser& entry = config_->Users()[static_cast<size_t>(index)];
    for (auto& user : users_)
      if (user->Path() == entry.Path && !user->PlainList()) activeUser_ = user.get();
  }
}

void TVorlexSpell::reportUnopened(const TDictionary& Main) {
  // A damaged file is there to be replaced; telling the user it cannot be found sends them looking
  // for the wrong thing.
  const AnsiString what = Main.Damaged() ? AnsiString("The dictionary file is damaged:") : Text(stUnableToFind);
  MessageDlg(what + "\r\n" + Main.Path(), mtInformation, {mbAbort}, 0);
}

void TVorlexSpell::OpenDictionaries() {
  if (designing() || dictionariesOpen_) return;
  if (!config_) ReloadConfiguration();
  // While there is no main dictionary, the user is asked whether to configure. Yes opens page 0
  // and asks again if there is still none; No goes on without one.
  while (mains_.empty()) {
    if (MessageDlg(ExpandLineMarks(Text(stNoMainDictionary)), mtConfirmation, {mbYes, mbNo}, 0) != mrYes) break;
    Configure(0);
  }
  for (auto& main : mains_)
    if (!main->Open()) reportUnopened(*main);
  for (auto& user : users_) user->Load();
  dictionariesOpen_ = true;
}

void TVorlexSpell::CloseDictionaries() {
  // Nothing closes while AlwaysActive is set or while nothing is open.
  if (designing() || alwaysActive_ || !dictionariesOpen_) return;
  for (auto& main : mains_) main->Close();
  for (auto& user : users_) user->Close();
  dictionariesOpen_ = false;
}

// --- the checks ---

void TVorlexSpell::CheckControl(TControl* Control) {
  if (running_) return;
  // A control of no supported class gives a null parser, and RunCheck then only closes the
  // dictionaries.
  RunCheck(CreateParserForControl(Control, "", maxUndo_), Control);
}

void TVorlexSpell::CheckControlFromCursor(TControl* Control) {
  if (running_) return;
  auto parser = CreateParserForControl(Control, "", maxUndo_);
  if (parser) parser->StartAtCaret();
  RunCheck(std::move(parser), Control);
}

void TVorlexSpell::CheckControlSelection(TControl* Control) {
  if (running_) return;
  auto parser = CreateParserForControl(Control, "", maxUndo_);
  if (parser) {
    parser->StartAtCaret();
    parser->StopAtSelectionEnd();
  }
  RunCheck(std::move(parser), Control);
}

void TVorlexSpell::CheckComponentTree(TComponent* Component) {
  if (!Component) return;
  // AlwaysActive is held on for the walk, so the dictionaries are not closed and reopened for each
  // control. The walk checks the component, then each owned component in turn, depth first, and
  // restores the old setting at the end.
  const bool wasActive = alwaysActive_;
  SetAlwaysActive(true);
  if (auto* control = dynamic_cast<TControl*>(Component)) CheckControl(control);
  for (int i = 0; i < Component->ComponentCount(); ++i) CheckComponentTree(Component->Components(i));
  SetAlwaysActive(wasActive);
}

void TVorlexSpell::CheckBuffer(TTextBuffer Buffer) {
  if (!running_) RunCheck(CreateParserOfKind(0, "", Buffer, maxUndo_), nullptr);
}

void TVorlexSpell::CheckBufferRange(TTextBuffer Buffer, int Start, int End) {
  if (running_) return;
  auto parser = CreateParserOfKind(0, "", Buffer, maxUndo_);
  if (parser) parser->SetRange(Start, End);
  RunCheck(std::move(parser), nullptr);
}

void TVorlexSpell::CheckString(AnsiString& Text) {
  if (!running_) RunCheck(CreateParserOfKind(1, "", &Text, maxUndo_), nullptr);
}

void TVorlexSpell::CheckStringRange(AnsiString& Text, int Start, int End) {
  if (running_) return;
  auto parser = CreateParserOfKind(1, "", &Text, maxUndo_);
  if (parser) parser->SetRange(Start, End);
  RunCheck(std::move(parser), nullptr);
}

void TVorlexSpell::CheckEdit(TControl* Edit) {
  if (!running_) RunCheck(CreateParserOfKind(3, "", Edit, maxUndo_), Edit);
}

void TVorlexSpell::CheckEditRange(TControl* Edit, int Start, int End) {
  if (running_) return;
  auto parser = CreateParserOfKind(3, "", Edit, maxUndo_);
  if (parser) parser->SetRange(Start, End);
  RunCheck(std::move(parser), Edit);
}

void TVorlexSpell::CheckMemo(TControl* Memo) {
  if (!running_) RunCheck(CreateParserOfKind(4, "", Memo, maxUndo_), Memo);
}

void TVorlexSpell::CheckMemoRange(TControl* Memo, int Start, int End) {
  if (running_) return;
  auto parser = CreateParserOfKind(4, "", Memo, maxUndo_);
  if (parser) parser->SetRange(Start, End);
  RunCheck(std::move(parser), Memo);
}

void TVorlexSpell::CheckRichEdit(TControl* RichEdit) {
  if (!running_) RunCheck(CreateParserOfKind(2, "", RichEdit, maxUndo_), RichEdit);
}

void TVorlexSpell::CheckRichEditRange(TControl* RichEdit, int Start, int End) {
  if (running_) return;
  auto parser = CreateParserOfKind(2, "", RichEdit, maxUndo_);
  if (parser) parser->SetRange(Start, End);
  RunCheck(std::move(parser), RichEdit);
}

AnsiString TVorlexSpell::wordCharacters() const {
  AnsiString chars;
  bool seen[256] = {};
  // Takes the letters of the open main dictionaries in first-seen order without repeats, then the
  // language's extra characters: "abc" and "bcd" give "abcd" plus the extras.
  for (const auto& main : mains_) {
    if (!main->IsOpen()) continue;
    for (char c : main->Letters()) {
      if (seen[static_cast<unsigned char>(c)]) continue;
      seen[static_cast<unsigned char>(c)] = true;
      chars += c;
    }
  }
  return chars + Text(stExtraWordChars);
}

void TVorlexSpell::recheckWith(TParser& parser) {
  // Replaces the empty word characters the factory was given; it runs at the start of a check and
  // again after the options change.
  parser.SetWordChars(wordCharacters());
  parser.SetUndoLimit(maxUndo_);
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  parser.SetHTML(options & soHTML);
  parser.SetInternet(options & soInternet);
  parser.SetQuoted(options & soQuoted);
  parser.SetQuoteChars(QuoteCharacters);
}

// Runs a check. Setup that throws ends the check as cancelled. With WaitForCompletion the call
// pumps messages until the check ends or the component is destroyed; without it the call returns
// at the first stop, leaving the dialog to drive the check.
void TVorlexSpell::RunCheck(std::unique_ptr<TParser> Parser, TControl* Control) {
  if (running_) return;
  if (!Parser) {
    CloseDictionaries();
    return;
  }
  running_ = true;
  stopped_ = false;
  dialogShown_ = false;
  dialogPlaced_ = false;
  repeated_ = false;
  try {
    OpenDictionaries();
    wordCount_ = 0;
    word_.clear();
    previousWord_.clear();
    parser_ = std::move(Parser);
    recheckWith(*parser_);
    prefixes_ = splitList(IgnorePrefix);
    suffixes_ = splitList(IgnoreSuffix);
    control_ = Control;
    // The free notification makes the control's removal reach Notification, which ends the check.
    if (control_) FreeNotification(control_);
    parser_->Prepare();
  } catch (...) {
    failCheck();
    return;
  }
  continueCheck();
  if (!WaitForCompletion) return;
  const std::shared_ptr<bool> alive = alive_;
  while (*alive && running_) {
    Application->ProcessMessages();
    // The short sleep keeps the wait from spinning while nothing is queued.
    if (*alive && running_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void TVorlexSpell::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The dialog was freed elsewhere, so both pointers to it are cleared and nothing touches it
  // again.
  if (AComponent == dialog_) {
    dialog_ = nullptr;
    dc_ = nullptr;
  }
  if (AComponent == control_) {
    // The source went with its window: the check ends and nothing more is read or written.
    control_ = nullptr;
    if (running_) {
      parser_.reset();
      endCheck(true);
    }
  }
}

// --- the word loop ---

bool TVorlexSpell::isKnownForm(const AnsiString& Word) const {
  // The main dictionaries are asked only while open, then the user dictionaries, then the words
  // ignored during this check.
  if (Word.empty()) return false;
  for (const auto& main : mains_)
    if (main->IsOpen() && main->IsKnownWord(Word)) return true;
  for (const auto& user : users_)
    if (user->IsKnownWord(Word)) return true;
  int index = 0;
  return const_cast<StringList&>(ignoreAll_).Find(Word, index);
}

AnsiString TVorlexSpell::strip(const AnsiString& Word) const {
  AnsiString w = Word;
  // Prefixes are removed from the front again and again until none matches, then suffixes from the
  // end: with prefixes "re" and "un", "reunite" becomes "unite" and then "ite". An empty prefix
  // would match forever without shortening the word; splitList never yields one.
  for (bool again = true; again && !w.empty();) {
    again = false;
    for (const AnsiString& prefix : prefixes_)
      if (w.size() >= prefix.size() && w.compare(0, prefix.size(), prefix) == 0) {
        w.erase(0, prefix.size());
        again = true;
        break;
      }
  }
  for (bool again = true; again && !w.empty();) {
    again = false;
    for (const AnsiString& suffix : suffixes_) {
      const size_t at = w.find(suffix);
      if (at != AnsiString::npos && at + suffix.size() == w.size()) {
        w.erase(at);
        again = true;
        break;
      }
    }
  }
  return w;
}

AnsiString TVorlexSpell::lowerOf(const AnsiString& Word) const {
  AnsiString lower = LowerCase(Word);
  if (OnGetLowerCase) OnGetLowerCase(const_cast<TVorlexSpell*>(this), lower, Word);
  return lower;
}

AnsiString TVorlexSpell::upperOf(const AnsiString& Word) const {
  AnsiString result = UpperCase(Word);
  if (OnGetUpperCase) OnGetUpperCase(const_cast<TVorlexSpell*>(this), result, Word);
  return result;
}

bool TVorlexSpell::isKnown(const AnsiString& Word) const {
  const AnsiString lower = lowerOf(Word);
  // The word is tried as it stands, in its lower form, and both again with the ignored prefixes
  // and suffixes stripped.
  return isKnownForm(Word) || isKnownForm(lower) || isKnownForm(strip(Word)) || isKnownForm(strip(lower));
}

// Judges a word. An unknown word first looks for a replacement among the change-all pairs and then
// in each user dictionary's auto-corrections. A replacement found is written and the walk goes on.
// Otherwise the word is accepted when it is an address, all digits, all capitals with soUpcase, or
// holds a digit with soNumbers. Only accepted words take part in the repeat test and become the
// previous word.
TVorlexSpell::Verdict TVorlexSpell::judge(const AnsiString& Word) {
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  bool accepted = isKnown(Word);
  if (!accepted) {
    AnsiString replacement;
    const int index = changeAllWords_.IndexOf(Word);
    if (index >= 0) replacement = changeAllReplacements_[index];
    for (size_t i = 0; replacement.empty() && i < users_.size(); ++i) replacement = users_[i]->AutoCorrection(Word);
    if (!replacement.empty()) {
      // The replacement is written without an undo entry, and NextWord then starts after it, so
      // the replacement itself is not judged.
      parser_->ReplaceWordUnrecorded(replacement);
      return Verdict::Replaced;
    }
    accepted = parser_->SkipWord() || allDigits(Word) || ((options & soUpcase) && Word == upperOf(Word)) ||
               ((options & soNumbers) && hasDigit(Word));
    if (!accepted) return Verdict::NotFound;
  }
  // A tag or an address between the two words prevents a repeat; the comparison ignores case, so
  // "The the" counts as a repeat.
  if ((options & soRepeated) && !parser_->BreakBefore() && !previousWord_.empty() &&
      AnsiCompareText(Word, previousWord_) == 0)
    return Verdict::Repeated;
  previousWord_ = Word;
  return Verdict::Accept;
}

void TVorlexSpell::continueCheck() {
  try {
    wordLoop();
  } catch (...) {
    failCheck();
  }
}

// Runs until a stop, the end of the source, or the component's destruction. A stop returns here,
// and the dialog's next action re-enters through continueCheck.
void TVorlexSpell::wordLoop() {
  const std::shared_ptr<bool> alive = alive_;
  stopped_ = false;
  AnsiString word;
  while (running_ && parser_) {
    if (!parser_->NextWord(word)) {
      endCheck(false);
      return;
    }
    ++wordCount_;
    word_ = word;
    const Verdict verdict = judge(word);
    if (verdict == Verdict::NotFound || verdict == Verdict::Repeated) {
      stop(verdict == Verdict::Repeated);
      return;
    }
    // When Random(10) gives 0 the event queue is let through, so a long run that finds no stop
    // still keeps the program responsive.
    if (Random(10) == 0) {
      Application->ProcessMessages();
      // If the component was destroyed while messages ran, nothing of it may be touched.
      if (!*alive) return;
    }
  }
}

// A failure inside the check ends it as cancelled; the source keeps what was done before.
void TVorlexSpell::failCheck() {
  const std::shared_ptr<bool> alive = alive_;
  try {
    // A failure inside endCheck is swallowed, and the exception is handled only while the
    // component is still alive.
    endCheck(true);
  } catch (...) {
  }
  if (*alive) Application->HandleException(this);
}

// --- a stop ---

void TVorlexSpell::stop(bool repeated) {
  // The undo stop is pushed before the dialog appears, recording where the word was found. The
  // dialog is made on the first stop, and a dialog without its dialog control ends the check.
  repeated_ = repeated;
  stopped_ = true;
  parser_->SelectWord();
  parser_->ScrollToWord();
  parser_->PushUndo();
  if (!dialog_) {
    createDialog();
    if (!dc_) {
      MessageDlg("Could not locate Dialog Control.", mtError, {mbOK}, 0);
      endCheck(false);
      return;
    }
  }
  // The dialog is placed again at every stop, so it can keep clear of the new word.
  placeDialog();
  if (!dialogShown_) {
    dialog_->Show();
    dialogShown_ = true;
  }
  refreshStop();
}

// Sets the dialog up for a new stop. Change is enabled only for a repeat, where its caption reads
// as Delete. Change All and AutoCorrect stay off until onReplaceChange sees a typed replacement.
// Suggest is off when suggestions come by themselves. settingControls_ keeps these updates from
// counting as typing.
void TVorlexSpell::refreshStop() {
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  stopped_ = true;
  settingControls_ = true;
  dc_->SetCaption(deNotFound, word_);
  dc_->SetCaption(deErrorLabel, Text(repeated_ ? stRepeatedWord : stNotFound));
  dc_->SetCaption(deChange, Text(repeated_ ? stDelete : stChange));
  for (int element : {deIgnoreAll, deIgnore}) dc_->ChangeEnabled(element, true);
  dc_->ChangeEnabled(deChange, repeated_);
  dc_->ChangeEnabled(deChangeAll, false);
  dc_->ChangeEnabled(deAutoCorrect, false);
  dc_->ChangeEnabled(deAdd, activeUser_ != nullptr);
  dc_->ChangeEnabled(deSuggest, !(options & soAutoSuggest));
  dc_->ChangeEnabled(deUndoLast, parser_->CanUndo());
  dc_->ChangeEnabled(deStart, false);
  dc_->ChangeEnabled(deOptions, configAvailable_);
  if (dc_->WordEdit) dc_->WordEdit->SetText("");
  settingControls_ = false;
  StringList list;
  sortWithoutCase(list);
  if (!repeated_ && (options & soAutoSuggest)) GetSuggestions(word_, list);
  // With suggestions still to be generated the list stays empty until they are: shown now, it
  // would grow and re-sort under the mouse a moment later, and a click would pick another word.
  suggestionsPending_ = BackgroundSuggestions && !repeated_ && !mains_.empty();
  if (suggestionsPending_) pendingSuggestions_.Assign(list);
  const StringList none;
  showSuggestions(suggestionsPending_ ? none : list);
  if (OnMisspelledWord) OnMisspelledWord(this);
  // The posted call runs after the dialog has shown; the pending list carries the dictionary
  // suggestions, which seed the generator.
  if (suggestionsPending_) post([this] { runBackground(); });
}

void TVorlexSpell::showSuggestions(const StringList& List) {
  if (!dc_->Suggestions) return;
  settingControls_ = true;
  dc_->Suggestions->Items()->Assign(List);
  dc_->Suggestions->SetItemIndex(-1);
  settingControls_ = false;
  // The first suggestion is chosen only when the replacement edit is empty; its text is then
  // selected so that typing replaces it.
  if (AutoSelectFirst && List.Count() > 0 && replacement().empty()) {
    dc_->Suggestions->SetItemIndex(0);
    onSuggestionClick(dc_->Suggestions);
    if (dc_->WordEdit) dc_->WordEdit->SelectAll();
  }
}

// Gathers dictionary suggestions, using only the first main dictionary with soPrimaryOnly. For a
// word that differs from its lower form, the lower form's suggestions come first, recased by
// OnMatchCase or, when all lowercase, by the word's capitals. Adding stops once the list holds
// more than maxSuggestions_ entries, but this is tested only between dictionaries.
void TVorlexSpell::GetSuggestions(const AnsiString& Word, StringList& List) {
  std::optional<HourglassCursor> wait;
  if (DialogHourGlass) wait.emplace();
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  const size_t dictionaries = (options & soPrimaryOnly) ? std::min<size_t>(mains_.size(), 1) : mains_.size();
  auto full = [&] { return List.Count() > maxSuggestions_; };
  const AnsiString lower = lowerOf(Word);
  // "Helo" looks up "helo", and a suggestion "hello" is listed as "Hello".
  if (lower != Word) {
    StringList found;
    for (size_t i = 0; i < dictionaries && !full(); ++i)
      if (mains_[i]->IsOpen()) mains_[i]->GetSuggestions(lower, found);
    for (int i = 0; i < found.Count() && !full(); ++i) {
      AnsiString suggestion = found[i];
      if (OnMatchCase) OnMatchCase(this, suggestion, Word);
      else if (suggestion == LowerCase(suggestion)) suggestion = ApplyCapitalPattern(Word, suggestion);
      List.Add(suggestion);
    }
  }
  for (size_t i = 0; i < dictionaries && !full(); ++i)
    if (mains_[i]->IsOpen()) mains_[i]->GetSuggestions(Word, List);
}

// --- the background generator ---

bool TVorlexSpell::GenerateSuggestions(const AnsiString& Word, const AnsiString& Original, StringList& List,
                                       bool FirstMethods) {
  // Tries edits of Word in rising cost, keeping only candidates an open main dictionary knows,
  // recased to Original. It answers false when it was cut short.
  const std::shared_ptr<bool> alive = alive_;
  // The letters tried are the parser's word characters: with 30 of them, a 6-letter word gives 7 ×
  // 30 = 210 single insertions.
  const AnsiString chars = parser_ ? parser_->WordChars() : wordCharacters();
  const size_t n = Word.size();
  int sincePump = 0;
  bool stopped = false;
  auto full = [&] { return List.Count() > maxSuggestions_; };
  auto known = [&](const AnsiString& w) {
    for (const auto& main : mains_)
      if (main->IsOpen() && main->IsKnownWord(w)) return true;
    return false;
  };
  // Answers false once the generator must stop.
  auto offer = [&](const AnsiString& candidate) {
    // Every 200 candidates the queue is let through; a destroyed component, a press that set
    // interrupt_, or an ended check then stops the generator.
    if (++sincePump >= kCandidatesPerPump) {
      sincePump = 0;
      Application->ProcessMessages();
      if (!*alive || interrupt_ || !running_) {
        stopped = true;
        return false;
      }
    }
    // Empty, unchanged and already listed candidates are skipped but still count toward the next
    // pump.
    if (candidate.empty() || candidate == Word || List.IndexOf(candidate) >= 0) return !full();
    if (known(candidate)) List.Add(ApplyCapitalPattern(Original, candidate));
    return !full();
  };
  auto insertAt = [](const AnsiString& w, size_t at, char c) {
    AnsiString out = w;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), c);
    return out;
  };
  auto eraseAt = [](const AnsiString& w, size_t at) {
    AnsiString out = w;
    out.erase(at, 1);
    return out;
  };
  auto replaceAt = [](const AnsiString& w, size_t at, char c) {
    AnsiString out = w;
    out[at] = c;
    return out;
  };
  auto run = [&]() -> bool {
    // The single edits run only when soAutoSuggest has not already fetched dictionary suggestions;
    // runBackground passes that choice.
    if (FirstMethods) {
      for (size_t i = 0; i < n; ++i) {
        AnsiString w = Word;
        const AnsiString c(1, w[i]);
        // A character without case comes back unchanged, and offer skips the candidate since it
        // equals Word.
        w[i] = (UpperCase(c) == c ? LowerCase(c) : UpperCase(c))[0];
        if (!offer(w)) return false;
      }
      for (size_t i = 0; i + 1 < n; ++i) {
        AnsiString w = Word;
        std::swap(w[i], w[i + 1]);
        if (!offer(w)) return false;
      }
      for (size_t i = 0; i < n; ++i)
        if (!offer(eraseAt(Word, i))) return false;
      for (size_t i = 0; i <= n; ++i)
        for (char c : chars)
          if (!offer(insertAt(Word, i, c))) return false;
      for (size_t i = 0; i < n; ++i)
        for (char c : chars)
          if (!offer(replaceAt(Word, i, c))) return false;
      if (n > 2)
        for (size_t i = 0; i + 2 < n; ++i) {
          AnsiString w = Word;
          std::swap(w[i], w[i + 2]);
          if (!offer(w)) return false;
        }
      if (n > 4)
        for (size_t i = 0; i < n; ++i)
          for (size_t j = i + 1; j < n; ++j)
            if (!offer(eraseAt(eraseAt(Word, j), i))) return false;
      if (n > 3)
        for (size_t i = 1; i < n; ++i) {
          const AnsiString left = Word.substr(0, i), right = Word.substr(i);
          // A split is offered only when both halves are known, as "alot" into "a lot"; offer
          // still keeps it only if the dictionaries know the spaced form.
          if (known(left) && known(right) && !offer(left + " " + right)) return false;
        }
    }
    // From here on come pairs of edits: a letter inserted and another deleted, insert and replace,
    // two inserts, delete and replace, and two replacements.
    if (n > 2)
      for (size_t i = 0; i <= n; ++i)
        for (char c : chars) {
          const AnsiString inserted = insertAt(Word, i, c);
          for (size_t j = 0; j < inserted.size(); ++j)
            if (j != i && !offer(eraseAt(inserted, j))) return false;
        }
    if (n > 1)
      for (size_t i = 0; i <= n; ++i)
        for (char c : chars) {
          const AnsiString inserted = insertAt(Word, i, c);
          for (size_t j = 0; j < inserted.size(); ++j)
            if (j != i)
              for (char d : chars)
                if (!offer(replaceAt(inserted, j, d))) return false;
        }
    // The double inserts are the largest set: with 6 letters and 30 characters, 7 × 30 × 8 × 30 =
    // 50,400 candidates.
    for (size_t i = 0; i <= n; ++i)
      for (char c : chars)
        for (size_t j = 0; j <= n + 1; ++j)
          for (char d : chars)
            if (!offer(insertAt(insertAt(Word, i, c), j, d))) return false;
    if (n > 2)
      for (size_t i = 0; i < n; ++i) {
        const AnsiString erased = eraseAt(Word, i);
        for (size_t j = 0; j < erased.size(); ++j)
          for (char c : chars)
            if (!offer(replaceAt(erased, j, c))) return false;
      }
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        for (char c : chars)
          for (char d : chars)
            if (!offer(replaceAt(replaceAt(Word, i, c), j, d))) return false;
    return true;
  };
  run();
  return !stopped;
}

void TVorlexSpell::runBackground() {
  // Runs only at a live stop that is not a repeat, with a dialog, no generator already running and
  // suggestions pending. Clearing the pending flag makes a second posted call do nothing.
  if (!running_ || !stopped_ || !dc_ || repeated_ || background_ || !suggestionsPending_) return;
  suggestionsPending_ = false;
  const std::shared_ptr<bool> alive = alive_;
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  background_ = true;
  interrupt_ = false;
  pendingAction_ = -1;
  const AnsiString caption = Text(stDialogCaption);
  if (dialog_) dialog_->SetCaption(caption + " " + Text(stWorking));
  std::optional<HourglassCursor> wait;
  if (DialogHourGlass) wait.emplace();
  dc_->BackgroundStart();
  StringList list;
  sortWithoutCase(list);
  list.Assign(pendingSuggestions_);
  const AnsiString word = word_;
  try {
    GenerateSuggestions(lowerOf(word), word, list, !(options & soAutoSuggest));
  } catch (...) {
    background_ = false;
    if (dialog_) dialog_->SetCaption(caption);
    failCheck();
    return;
  }
  // If the component was destroyed during generation, nothing of it may be touched.
  if (!*alive) return;
  background_ = false;
  if (dialog_) dialog_->SetCaption(caption);
  if (dc_) {
    // Cut short by a press, the list is what was found so far: the press's action comes next.
    if (running_) showSuggestions(list);
    dc_->BackgroundEnd();
  }
  wait.reset();
  const int pending = pendingAction_;
  interrupt_ = false;
  pendingAction_ = -1;
  // A press made during generation is performed only after the caption and the list are restored.
  if (pending >= 0) perform(pending);
}

void TVorlexSpell::post(std::function<void()> call) {
  // The call runs from the event loop once the current events are done, and is dropped if the
  // component has been destroyed by then.
  QTimer::singleShot(0, QCoreApplication::instance(), [alive = alive_, call = std::move(call)] {
    if (*alive) call();
  });
}

// --- the dialog's actions ---

AnsiString TVorlexSpell::replacement() const { return dc_ && dc_->WordEdit ? dc_->WordEdit->Text() : AnsiString(); }

void TVorlexSpell::onAction(int Action) {
  if (!running_) return;
  // During generation a press only sets the interrupt, which offer notices at its next pump;
  // runBackground performs the action afterwards.
  if (background_) {
    interrupt_ = true;
    pendingAction_ = Action;
    return;
  }
  perform(Action);
}

void TVorlexSpell::replaceCurrent(const AnsiString& Text, int UndoAction) {
  const SpellOptionSet options = config_ ? config_->Options() : 0;
  // The action is set on the stop's entry before ReplaceWord records the word, so takeBack knows
  // which list to clean. With soRecheck the walk goes back to the replacement's start so that it
  // is judged; otherwise the replacement becomes the previous word for the repeat test.
  parser_->SetUndoAction(UndoAction);
  parser_->ReplaceWord(Text);
  if (options & soRecheck) parser_->BackToWordStart();
  else previousWord_ = Text;
}

void TVorlexSpell::perform(int Action) {
  if (!running_ || !parser_) return;
  // Without a stop only Cancel, Start and Help act. After the other actions the walk resumes;
  // Suggest, Help and Cancel return without resuming it.
  if (!stopped_ && Action != daCancel && Action != daStart && Action != daHelp) return;
  try {
    switch (Action) {
      case daSuggest: {
        // Suggestions are looked up for the typed replacement when there is one, else for the
        // word.
        const AnsiString text = replacement().empty() ? word_ : replacement();
        dc_->SuggestStart();
        StringList list;
        sortWithoutCase(list);
        GetSuggestions(text, list);
        settingControls_ = true;
        dc_->Suggestions->Items()->Assign(list);
        settingControls_ = false;
        dc_->SuggestEnd();
        return;
      }
      case daStart:
        resetControls();
        parser_->StartAtCaret();
        parser_->Prepare();
        break;
      case daUndoLast:
        takeBack();
        break;
      case daOptions:
        Configure(1);
        if (!running_ || !parser_) return;
        recheckWith(*parser_);
        // After the options change, the word is judged again: if it is now accepted the walk goes
        // on, otherwise the stop is shown again.
        if (judge(word_) == Verdict::Accept) break;
        refreshStop();
        return;
      case daChangeAll:
        changeAllWords_.Add(word_);
        changeAllReplacements_.Add(replacement());
        replaceCurrent(replacement(), uaChangeAll);
        break;
      case daChange:
        if (repeated_) {
          const int at = parser_->Position();
          parser_->SetUndoAction(uaDelete);
          parser_->ReplaceWord("");
          // Deleting a repeat: in "the the cat" the word at 4 becomes "", giving "the  cat". The
          // range restarts at 3 with its end kept, so the space at 3 goes, giving "the cat", and
          // the walk resumes at 3.
          parser_->SetRange(at - 1, parser_->RangeEnd());
          parser_->DeleteCharIfSpace();
        } else {
          replaceCurrent(replacement(), uaChange);
        }
        break;
      case daIgnoreAll:
        parser_->SetUndoAction(uaIgnoreAll);
        ignoreAll_.Add(word_);
        previousWord_ = word_;
        break;
      case daIgnore:
        parser_->SetUndoAction(uaIgnore);
        if (repeated_) dc_->SetCaption(deChange, Text(stChange));
        previousWord_ = word_;
        break;
      case daAdd:
        // Add and AutoCorrect need an active user dictionary and otherwise do nothing.
        if (!activeUser_) return;
        parser_->SetUndoAction(uaAdd);
        activeUser_->AddWord(word_);
        previousWord_ = word_;
        break;
      case daAutoCorrect:
        if (!activeUser_) return;
        activeUser_->AddAutoCorrect(word_, replacement());
        replaceCurrent(replacement(), uaAutoCorrect);
        break;
      case daHelp:
        qn::ui::showHelp(HelpRequest{HelpFile, HelpContextDialog});
        return;
      case daCancel:
        if (OnCheckCanceled) OnCheckCanceled(this);
        endCheck(true);
        return;
      default:
        return;
    }
  } catch (...) {
    failCheck();
    return;
  }
  continueCheck();
}

void TVorlexSpell::takeBack() {
  // The parser has already written the old word back. Here the check's own lists lose what that
  // stop added; Change and Ignore need nothing more. Clearing the previous word keeps the repeat
  // test from pairing words across the undo.
  std::unique_ptr<TUndo> entry = parser_->Undo();
  if (!entry) return;
  auto removeFrom = [](StringList& list, const AnsiString& word) {
    const int index = list.IndexOf(word);
    if (index >= 0) list.Delete(index);
    return index;
  };
  switch (entry->Action) {
    case uaChangeAll: {
      const int index = changeAllWords_.IndexOf(entry->Word);
      if (index >= 0) {
        // The two change-all lists share indexes, so the pair is removed together.
        changeAllWords_.Delete(index);
        changeAllReplacements_.Delete(index);
      }
      break;
    }
    case uaIgnoreAll:
      removeFrom(ignoreAll_, entry->Word);
      break;
    case uaAdd:
      if (activeUser_) activeUser_->RemoveWord(entry->Word);
      break;
    case uaAutoCorrect:
      if (activeUser_) activeUser_->RemoveAutoCorrect(entry->Word);
      break;
    default:
      break;
  }
  previousWord_.clear();
}

void TVorlexSpell::resetControls() {
  if (!dc_) return;
  settingControls_ = true;
  // Before a restart at the caret, every word button is disabled and the word, the replacement and
  // the suggestions are cleared.
  for (int element : {deChangeAll, deChange, deIgnoreAll, deIgnore, deAdd, deAutoCorrect, deSuggest, deUndoLast})
    dc_->ChangeEnabled(element, false);
  dc_->SetCaption(deNotFound, "");
  if (dc_->WordEdit) dc_->WordEdit->SetText("");
  if (dc_->Suggestions) dc_->Suggestions->Items()->Clear();
  settingControls_ = false;
}

void TVorlexSpell::onSuggestionClick(TObject*) {
  if (!dc_ || !dc_->Suggestions || !dc_->WordEdit) return;
  const int index = dc_->Suggestions->ItemIndex();
  if (index < 0 || index >= dc_->Suggestions->Items()->Count()) return;
  // The flag tells onReplaceChange that this change comes from the list, so the list's selection
  // is kept.
  choosingSuggestion_ = true;
  dc_->WordEdit->SetText((*dc_->Suggestions->Items())[index]);
  choosingSuggestion_ = false;
}

void TVorlexSpell::onReplaceChange(TObject*) {
  if (settingControls_ || !dc_ || !running_) return;
  // Typing a replacement enables Change, Change All and Suggest, and with an active user
  // dictionary also Add and AutoCorrect; a typed change deselects the suggestion.
  for (int element : {deChangeAll, deChange, deSuggest}) dc_->ChangeEnabled(element, true);
  if (activeUser_) {
    dc_->ChangeEnabled(deAdd, true);
    dc_->ChangeEnabled(deAutoCorrect, true);
  }
  if (!choosingSuggestion_ && dc_->Suggestions) dc_->Suggestions->SetItemIndex(-1);
}

// --- the end ---

void TVorlexSpell::endCheck(bool cancelled) {
  if (!running_) return;
  const std::shared_ptr<bool> alive = alive_;
  stopped_ = false;
  // If an OnCheckComplete handler destroyed the component, the check stops here.
  if (OnCheckComplete) OnCheckComplete(this);
  if (!*alive) return;
  if (dialog_) dialog_->Hide();
  // emAlways always shows the end message, emNoDialog only when no stop showed the dialog, and
  // emExceptCancel unless the check was cancelled.
  const bool show = EndShowMessage == emAlways || (EndShowMessage == emNoDialog && !dialogShown_) ||
                    (EndShowMessage == emExceptCancel && !cancelled);
  if (show) {
    AnsiString message = Text(stCheckComplete);
    if (WordCountVisible) message += "\r\n\r\n" + Text(stWordsChecked) + AnsiString(std::to_string(wordCount_));
    MessageDlg(message, mtInformation, {mbOK}, 0);
    if (!*alive) return;
  }
  freeDialog();
  parser_.reset();
  if (control_) {
    RemoveFreeNotification(control_);
    control_ = nullptr;
  }
  CloseDictionaries();
  // running_ is cleared last, so the guards that test it refuse a new check while the teardown
  // runs.
  running_ = false;
}

void TVorlexSpell::freeDialog() {
  if (!dialog_) return;
  TForm* form = dialog_;
  // The pointers are cleared before the form is handed off. OnFreeDialog takes the form over;
  // without it the form is released. The help file saved for a separate help setting is restored
  // first.
  RemoveFreeNotification(form);
  dialog_ = nullptr;
  dc_ = nullptr;
  if (HelpSeparate && HelpEnabled) Application->SetHelpFile(savedHelpFile_);
  if (OnFreeDialog) OnFreeDialog(this, form);
  else form->Release();
}
