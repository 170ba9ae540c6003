// Find and replace of the library's rich edit: always forward from the caret, once around the
// text, stopping where the search began (the wrap stop).
#include "datagrid/Intl.h"
#include "editors/DcCustomRichEdit.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/dialogs/FindReplaceDialog.h"

// Splits Options into the two flags the base search takes: bit 1 first, bit 2 second. These are
// the same bits SearchLoop packs, 1 for WholeWord and 2 for MatchCase.
int TdcCustomRichEdit::FindText(const AnsiString& Text, int StartPos, int Options, int Length) {
  return TCustomRichEdit::FindText(Text, StartPos, Length, (Options & 1) != 0, (Options & 2) != 0);
}

// A selection becomes the search text only when it has no carriage return; a selection over
// several lines falls back to the last text searched for.
AnsiString TdcCustomRichEdit::presetFindText() const {
  const AnsiString selected = SelText();
  if (!selected.empty() && selected.find('\r') == AnsiString::npos) return selected;
  return lastFindText_;
}

FindReplaceDialog* TdcCustomRichEdit::makeDialog(bool Replace) {
  auto* dialog = new FindReplaceDialog(this, Replace ? FindReplaceKind::replace : FindReplaceKind::find);
  dialog->HideDirection = !Replace;
  // Find Next in either dialog searches with the find dialog, which is created here if needed and
  // given the text, so OnFind has a dialog to read.
  dialog->OnFind = [this, dialog](TObject*) {
    lastFindText_ = dialog->FindText;
    if (!findDialog_) findDialog_ = makeDialog(false);
    findDialog_->FindText = dialog->FindText;
    OnFind();
  };
  dialog->OnReplace = [this, dialog](TObject*) {
    lastFindText_ = dialog->FindText;
    OnReplace();
  };
  dialog->OnClose = [this](TObject*) { SetHideSelection(savedHideSelection_); };
  return dialog;
}

void TdcCustomRichEdit::openFindReplace(FindReplaceDialog*& Dialog, bool Replace) {
  if (!Dialog) Dialog = makeDialog(Replace);
  Dialog->FindText = presetFindText();
  wrapped_ = false;
  wrapStop_ = SelStart();
  // HideSelection is saved only when no dialog is showing, so opening the second dialog over the
  // first doesn't save the false forced just below.
  const bool anyOpen = (findDialog_ && findDialog_->Showing()) || (replaceDialog_ && replaceDialog_->Showing());
  if (!anyOpen) savedHideSelection_ = HideSelection();
  SetHideSelection(false);
  Dialog->Execute();
}

void TdcCustomRichEdit::FindDialog() { openFindReplace(findDialog_, false); }

void TdcCustomRichEdit::ReplaceDialog() { openFindReplace(replaceDialog_, true); }

void TdcCustomRichEdit::OnFind() { SearchLoop(findDialog_, false, false); }

void TdcCustomRichEdit::OnReplace() {
  SearchLoop(replaceDialog_, true, replaceDialog_->LastAction == FindReplaceAction::replaceAll);
}

bool TdcCustomRichEdit::SearchLoop(FindReplaceDialog* Dialog, bool Replace, bool All) {
  const AnsiString sought = Dialog->FindText;
  const int options = (Dialog->WholeWord ? 1 : 0) | (Dialog->MatchCase ? 2 : 0);
  const auto length = static_cast<int>(sought.size());
  for (;;) {
    if (Replace) {
      const int caret = SelStart();
      // Replaces only when a match starts at the caret and the selection is exactly its length,
      // which is the match the previous pass selected.
      if (FindText(sought, caret, options, -1) == caret && SelLength() == length) {
        Edit();
        const AnsiString replacement = Dialog->ReplaceText;
        SetSelText(replacement);
        // After the wrap the stop lies after this match, so it shifts by the length change:
        // replacing "ab" with "xyz" moves a stop of 10 to 11.
        if (wrapped_) wrapStop_ += static_cast<int>(replacement.size()) - length;
        SetSelStart(caret + static_cast<int>(replacement.size()));
        SetSelLength(0);
      }
    }
    const int caret = SelStart();
    // Starting one past the caret keeps the match already selected at the caret from being found
    // again.
    int hit = FindText(sought, caret + 1, options, -1);
    if (wrapped_ && hit > wrapStop_) hit = -1;
    // Wraps at most once per round; matches past the stop were already visited before the wrap.
    if (!wrapped_ && hit < 0 && caret > 0) {
      hit = FindText(sought, 0, options, -1);
      wrapped_ = true;
      if (hit > wrapStop_) hit = -1;
    }
    if (hit < 0) {
      MessageDlg(dcIntlDefaults->UserMessages()->LocateNoMoreMatches, mtInformation, {mbOK}, 0);
      wrapStop_ = SelStart();
      wrapped_ = false;
      return false;
    }
    SetSelStart(hit);
    SetSelLength(length);
    // Replace All loops, so the next pass replaces the match just selected.
    if (!All) return true;
  }
}
