/*
 * Sets up a spell checker whose program folder is a scratch directory, and plays a script against
 * its misspelled-word stops. The checker is either built here, optionally beside a letter-trie
 * dictionary, or supplied from outside, in which case its settings are saved and later restored.
 * hook swaps in a FakeDialog and records a Stop at each stop. It then posts pressNext to the event
 * queue, which takes the next Step, or lastAction once the script is used up, and performs it
 * through the dialog control. check and checkBuffer must set the script before the check starts,
 * because pressNext reads it while the check runs.
 */
#include "spell/tests/SpellCheckHarness.h"

#include "spell/ConfigDialog.h"
#include "spell/DctWriter.h"
#include "testing/TestDirs.h"

namespace spelltest {

// The words written into english.dct when the harness is built with a trie.
const std::vector<AnsiString> kWords = {
    "a",     "and",  "appraisal", "cat",  "claim", "eight", "eleven", "five", "four", "hale", "heirs", "is",
    "it",    "mat",  "nine",      "on",   "one",   "sat",   "seven",  "six",  "smith", "ten", "test",  "the",
    "this",  "three", "twelve",   "two",  "we",    "receive", "word"};
// The letter set passed to WriteDctFile together with kWords.
const AnsiString kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'";

FakeDialog::FakeDialog(TComponent* owner) : TForm(owner) {
  SetBounds(0, 0, 300, 200);
  edit = new TEdit(this);
  edit->SetParent(this);
  list = new ListBox(this);
  list->SetParent(this);
  dc = new TDialogControl(this);
  dc->WordEdit = edit;
  dc->Suggestions = list;
  // Each handler writes to or reads from a map keyed by element id. Reading a caption that was
  // never set inserts a default entry for that id.
  dc->OnChangeEnabled = [this](TObject*, int element, bool value) { enabled[element] = value; };
  dc->OnChangeVisible = [this](TObject*, int element, bool value) { visible[element] = value; };
  dc->OnSetCaption = [this](TObject*, int element, const AnsiString& text) { captions[element] = text; };
  dc->OnGetCaption = [this](TObject*, int element, AnsiString& text) { text = captions[element]; };
}

Harness::Harness(bool withTrie) {
  qn::ui::testing::qtApplication();
  folder_ = qn::testing::makeScratchDir("spell-check");
  // The path override points the running program into the scratch folder, so configuration files
  // such as VORLEX.CFG are read and written there.
  program_ = std::make_unique<qn::os::ExecutablePathOverride>(folder_ + "/qncases");
  // Written before the checker is made and before ReloadConfiguration, so the dictionary file
  // already exists when the configuration is loaded.
  if (withTrie) WriteDctFile(folder_ + "/english.dct", "Test English", kLetters, {kWords});
  owner_ = std::make_unique<TComponent>(nullptr);
  spell_ = new TVorlexSpell(owner_.get());
  spell_->BackgroundSuggestions = false;
  spell_->EndShowMessage = emNever;
  spell_->ReloadConfiguration();
  hook();
}

// The harness does not own an external checker and does not reload its configuration.
// EndShowMessage is saved here so the destructor can put it back.
Harness::Harness(TVorlexSpell& external) : spell_(&external), external_(true) {
  qn::ui::testing::qtApplication();
  folder_ = qn::testing::makeScratchDir("spell-engine");
  program_ = std::make_unique<qn::os::ExecutablePathOverride>(folder_ + "/qncases");
  endShowMessage_ = spell_->EndShowMessage;
  spell_->EndShowMessage = emNever;
  spell_->BackgroundSuggestions = false;
  hook();
}

void Harness::hook() {
  // The dialog is owned by the checker and kept in dialog, so Stop capture and pressNext can reach
  // it. OnFreeDialog clears the pointer, so a press that arrives late finds no dialog.
  spell_->OnCreateDialog = [this](TObject*, TForm*& form) { form = dialog = new FakeDialog(spell_); };
  spell_->OnFreeDialog = [this](TObject*, TForm*& form) {
    delete form;
    dialog = nullptr;
  };
  // The Stop is copied from what the dialog control recorded at this moment. The press is posted
  // rather than made here, so this handler returns to the checker first.
  spell_->OnMisspelledWord = [this](TObject*) {
    Stop stop;
    stop.word = dialog->captions[deNotFound];
    stop.errorLabel = dialog->captions[deErrorLabel];
    stop.changeCaption = dialog->captions[deChange];
    for (int i = 0; i < dialog->list->Items()->Count(); ++i) stop.suggestions.push_back((*dialog->list->Items())[i]);
    stop.enabled = dialog->enabled;
    stops.push_back(stop);
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { pressNext(); });
  };
}

// For an external checker, every handler that captures this is cleared and EndShowMessage is
// restored. BackgroundSuggestions is set to true rather than to a saved value.
Harness::~Harness() {
  if (external_) {
    spell_->OnCreateDialog = nullptr;
    spell_->OnFreeDialog = nullptr;
    spell_->OnMisspelledWord = nullptr;
    spell_->OnSetupCreate = nullptr;
    spell_->EndShowMessage = endShowMessage_;
    spell_->BackgroundSuggestions = true;
  }
  // owner_ is freed before program_, so the path override still holds while an owned checker is
  // destroyed. For an external checker owner_ is null.
  owner_.reset();
  program_.reset();
}

// With an empty mainPath no main entry is added. The configuration is saved first and then
// reloaded, so the checker reads back what was saved.
void Harness::configure(const std::string& mainPath, const AnsiString& title, const std::vector<std::string>& users,
                        int userIndex, SpellOptionSet options) {
  TConfiguration& config = *spell_->Configuration();
  config.Mains().clear();
  if (!mainPath.empty()) config.Mains().push_back({mainPath, true, title});
  config.Users().clear();
  for (const std::string& user : users) config.Users().push_back({user, true});
  config.SetUserIndex(userIndex);
  config.SetOptions(options);
  config.SetModified(true);
  config.Save();
  spell_->ReloadConfiguration();
}

// Not saved and not reloaded; this affects only the configuration now in memory.
void Harness::setOptions(SpellOptionSet options) { spell_->Configuration()->SetOptions(options); }

// CheckString changes checked in place, so the returned string carries every replacement made at
// the stops.
AnsiString Harness::check(const AnsiString& text, std::deque<Step> script) {
  script_ = std::move(script);
  AnsiString checked = text;
  spell_->CheckString(checked);
  return checked;
}

void Harness::checkBuffer(TTextBuffer buffer, std::deque<Step> script) {
  script_ = std::move(script);
  spell_->CheckBuffer(buffer);
}

// Returns at once when the dialog is gone or no check is running, which covers a posted press that
// arrives after the check has ended.
void Harness::pressNext() {
  if (!dialog || !spell_->Checking()) return;
  Step step{lastAction, ""};
  if (!script_.empty()) {
    step = std::move(script_.front());
    script_.pop_front();
  }
  if (step.check) step.check();
  // IndexOf gives -1 when the text is not in the list. The selection is then cleared and OnClick
  // is not fired, so only step.action takes effect.
  if (step.pick) {
    const int index = dialog->list->Items()->IndexOf(step.replacement);
    dialog->list->SetItemIndex(index);
    if (index >= 0 && dialog->list->OnClick) dialog->list->OnClick(dialog->list);
  } else if (!step.replacement.empty()) {
    dialog->edit->SetText(step.replacement);
  }
  dialog->dc->DoAction(step.action);
}

// The shared used flag makes the handler answer only the first setup dialog created after this
// call; it stays installed but ignores later ones. The change and the modal result are posted, so
// they run once the dialog is in its modal loop. ok gives mrOk, otherwise mrCancel.
void AnswerConfigDialog(TVorlexSpell& spell, std::function<void(TForm&)> change, bool ok) {
  auto used = std::make_shared<bool>(false);
  spell.OnSetupCreate = [change = std::move(change), ok, used](TObject*, TForm*& form) {
    if (*used) return;
    *used = true;
    TForm* shown = form;
    QTimer::singleShot(0, QCoreApplication::instance(), [shown, change, ok] {
      if (change) change(*shown);
      shown->SetModalResult(ok ? mrOk : mrCancel);
    });
  };
}

}  // namespace spelltest
