// The check dialog as the component makes, connects, captions and places it.
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/Files.h"
#include "spell/DialogControl.h"
#include "spell/Parser.h"
#include "spell/VorlexSpell.h"

namespace {

// One text id per dialog element, in element order, passed to Text() by setCaptions. An entry of
// -1 makes setCaptions leave that element's caption as it is.
constexpr int kCaptionTexts[deElementCount] = {
    stChangeAll, stChange, stIgnoreAll, stIgnore, stAdd, stAutoCorrect, stSuggest, stStart, stUndoLast, stOptions,
    stHelp,      stCancel, -1,          -1,       -1,    stNotFound,   19,        20};

// Only a rect whose four sides are all -1 counts as no rect; any other rect passes, even an empty
// one.
bool usable(const TRect& r) { return !(r.Left == -1 && r.Top == -1 && r.Right == -1 && r.Bottom == -1); }

TRect screenRect() { return TRect{0, 0, Screen->width(), Screen->height()}; }

TRect moved(const TRect& r, int left, int top) { return TRect{left, top, left + r.Width(), top + r.Height()}; }

// Keeps the size and first pulls the right and bottom edges onto the screen, then the left and
// top. On a 1920-wide screen a 300-wide dialog at Left 1800 goes to min(1800, 1620) = 1620. A
// 2000-wide dialog gives min(Left, -80), which max() lifts to 0, so its left edge wins.
TRect clampToScreen(const TRect& r) {
  const TRect s = screenRect();
  const int left = std::max(s.Left, std::min(r.Left, s.Right - r.Width()));
  const int top = std::max(s.Top, std::min(r.Top, s.Bottom - r.Height()));
  return moved(r, left, top);
}

// Integer halves: a 300-wide dialog on a 1920-wide screen gets Left (1920 - 300) / 2 = 810.
TRect centred(const TRect& dialog) {
  const TRect s = screenRect();
  return moved(dialog, (s.Width() - dialog.Width()) / 2, (s.Height() - dialog.Height()) / 2);
}

// Right and Bottom are exclusive, hence the -1. A word that crosses the dialog with none of its
// four corners inside, such as one wider than the dialog, yields false.
bool cornerIn(const TRect& word, const TRect& dialog) {
  auto inside = [&](int x, int y) {
    return x >= dialog.Left && x < dialog.Right && y >= dialog.Top && y < dialog.Bottom;
  };
  return inside(word.Left, word.Top) || inside(word.Right - 1, word.Top) || inside(word.Left, word.Bottom - 1) ||
         inside(word.Right - 1, word.Bottom - 1);
}

// 2 pixels below the word when the dialog fits above the screen's bottom there, else 2 above it.
TRect nextToWord(const TRect& dialog, const TRect& word, bool keepLeft) {
  // With keepLeft the dialog only moves up or down, never sideways.
  const int left = keepLeft ? dialog.Left : word.Left;
  const int below = word.Bottom + 2;
  // With the screen bottom at 1080, a word bottom of 1000 and a dialog height of 200, 1002 + 200 >
  // 1080, so the dialog goes above the word. It may then leave the top of the screen; the callers
  // clamp it.
  if (below + dialog.Height() <= screenRect().Bottom) return moved(dialog, left, below);
  return moved(dialog, left, word.Top - 2 - dialog.Height());
}

// Depth-first over the ownership tree, so controls owned by nested components are cleared too.
void clearHelpContexts(TComponent* component) {
  for (int i = 0; i < component->ComponentCount(); ++i) {
    TComponent* child = component->Components(i);
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetHelpContext(0);
    clearHelpContexts(child);
  }
}

}  // namespace

TRect TVorlexSpell::FirstPlacement(const TRect& Dialog, const TRect& ControlRect, const TRect& WordRect) {
  TRect placed = Dialog;
  const TRect s = screenRect();
  // Without a word rect, "under the selection" falls back to the screen centre.
  auto underSelection = [&] { return usable(WordRect) ? nextToWord(Dialog, WordRect, false) : centred(Dialog); };
  switch (InitialPosition) {
    case ipScreenCenter:
      placed = centred(Dialog);
      break;
    case ipUnderSelection:
      placed = underSelection();
      break;
    // Tries below, right of, above, then left of the control, each 2 pixels away, and takes the
    // first that fits on screen. Example: control bottom 700, dialog height 300, screen bottom
    // 1080: 702 + 300 <= 1080, so below.
    case ipAvoidControl: {
      if (!usable(ControlRect)) {
        placed = centred(Dialog);
        break;
      }
      const TRect& c = ControlRect;
      if (c.Bottom + 2 + Dialog.Height() <= s.Bottom) placed = moved(Dialog, c.Left, c.Bottom + 2);
      else if (c.Right + 2 + Dialog.Width() <= s.Right) placed = moved(Dialog, c.Right + 2, c.Top);
      else if (c.Top - 2 - Dialog.Height() >= s.Top) placed = moved(Dialog, c.Left, c.Top - 2 - Dialog.Height());
      else if (c.Left - 2 - Dialog.Width() >= s.Left) placed = moved(Dialog, c.Left - 2 - Dialog.Width(), c.Top);
      else placed = underSelection();
      break;
    }
    case ipUserDefined:
      // The handler is given the current bounds in placed; whatever placed holds afterwards is
      // still clamped at the end.
      if (OnPositionDialog) OnPositionDialog(this, placed);
      else placed = centred(Dialog);
      break;
    // Keeps the current bounds, though they are still clamped to the screen.
    case ipIgnore:
      break;
  }
  return clampToScreen(placed);
}

TRect TVorlexSpell::LaterPlacement(const TRect& Dialog, const TRect& WordRect) const {
  // Here the dialog stays put and is not clamped either.
  if (SelectionBehavior == sbNone || !usable(WordRect)) return Dialog;
  // sbMove and sbMoveUpDown reposition at every word. Other behaviours move only when a corner of
  // the word lies under the dialog; the UpDown variants keep the current left edge.
  const bool always = SelectionBehavior == sbMove || SelectionBehavior == sbMoveUpDown;
  if (!always && !cornerIn(WordRect, Dialog)) return Dialog;
  const bool keepLeft = SelectionBehavior == sbAvoidUpDown || SelectionBehavior == sbMoveUpDown;
  return clampToScreen(nextToWord(Dialog, WordRect, keepLeft));
}

// The first call after creation uses FirstPlacement and every later one uses LaterPlacement,
// switched by dialogPlaced_. The bounds are set only when they change.
void TVorlexSpell::placeDialog() {
  if (!dialog_ || !parser_) return;
  const TRect bounds = dialog_->BoundsRect();
  const TRect target =
      dialogPlaced_ ? LaterPlacement(bounds, parser_->GetWordRect())
                    : FirstPlacement(bounds, parser_->GetControlRect(), parser_->GetWordRect());
  dialogPlaced_ = true;
  if (!(target == bounds)) dialog_->SetBoundsRect(target);
}

// Help needs both the flag and a help file that exists on disk.
bool TVorlexSpell::HelpUsable() const { return HelpEnabled && qn::os::fileExists(HelpFile); }

void TVorlexSpell::applyHelp(TForm* Form, int Context) {
  if (HelpUsable()) {
    TBorderIcons icons = Form->BorderIcons();
    icons.Include(biHelp);
    Form->SetBorderIcons(icons);
    Form->SetHelpContext(Context);
    if (HelpSeparate) {
      // Saves the program's help file so that OnDeactivate can restore it.
      savedHelpFile_ = Application->HelpFile();
      Application->SetHelpFile(HelpFile);
    }
  } else {
    TBorderIcons icons = Form->BorderIcons();
    icons.Exclude(biHelp);
    Form->SetBorderIcons(icons);
    Form->SetHelpContext(0);
    // With help off, the form and every control it owns, at any depth, lose their help contexts.
    clearHelpContexts(Form);
  }
}

void TVorlexSpell::setCaptions() {
  if (!dc_) return;
  for (int element = 0; element < deElementCount; ++element)
    if (kCaptionTexts[element] >= 0) dc_->SetCaption(element, Text(kCaptionTexts[element]));
  if (dialog_) dialog_->SetCaption(Text(stDialogCaption));
  // Resize runs after every caption is set, so it measures the final texts.
  dc_->Resize();
}

void TVorlexSpell::createDialog() {
  TForm* form = nullptr;
  // The handler may supply its own form; otherwise the default dialog is built.
  if (OnCreateDialog) OnCreateDialog(this, form);
  if (!form) form = CreateVorlexSpellDialog(this);
  if (languageIndex_ >= languages_.Count()) languageIndex_ = 0;
  // The font is set before OnAfterCreate, so that handler can still change it.
  form->Font()->SetSize(8);
  if (OnAfterCreate) OnAfterCreate(this, form);
  dialog_ = form;
  FreeNotification(form);
  dc_ = FindDialogControl(form);
  // A form without a dialog control gets no handlers, captions or help setup.
  if (!dc_) return;
  dc_->SetActionHandler([this](int action) { onAction(action); });
  if (dc_->Suggestions) {
    dc_->Suggestions->OnClick = [this](TObject* sender) { onSuggestionClick(sender); };
    // Double-clicking a suggestion acts as Change All.
    dc_->Suggestions->OnDblClick = [this](TObject*) { onAction(daChangeAll); };
  }
  if (dc_->WordEdit) dc_->WordEdit->OnChange = [this](TObject* sender) { onReplaceChange(sender); };
  form->OnClose = [this](TObject*, TCloseAction& action) {
    // Closing is refused and turned into the Cancel action, so ending goes through onAction.
    action = caNone;
    onAction(daCancel);
  };
  form->OnDeactivate = [this](TObject*) {
    if (OnDeactivate) OnDeactivate(this, true);
    if (HelpUsable() && HelpSeparate) Application->SetHelpFile(savedHelpFile_);
    // The user went back to the text: the stop is given up and Start picks the check up again from
    // the caret. The checker's own configuration dialog leaves the stop as it is.
    if (running_ && stopped_ && !background_ && !configuring_) {
      resetControls();
      stopped_ = false;
      if (dc_) dc_->ChangeEnabled(deStart, true);
    }
  };
  form->OnActivate = [this](TObject*) {
    // OnDeactivate reports false on activation and true on deactivation.
    if (OnDeactivate) OnDeactivate(this, false);
    if (HelpUsable() && HelpSeparate) Application->SetHelpFile(HelpFile);
  };
  setCaptions();
  dc_->SuggestEnd();
  applyHelp(form, HelpContextDialog);
  // The Help button shows only when help is usable.
  dc_->ChangeVisible(deHelp, HelpUsable());
}
