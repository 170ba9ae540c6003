// The calendar entry screen's spell check of the item's description, from its button and the
// Edit menu's entry.
#include "casewindow/CaseF.h"
#include "core/SpellEngine.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/SpeedButton.h"

void TCaseF::bindSpellCheck() {
  SBSpellCheck->OnClick = [this](TObject* Sender) { SBSpellCheckClick(Sender); };
  if (auto* item = dynamic_cast<TMenuItem*>(FindComponent("SpellCheck1")))
    item->OnClick = [this](TObject* Sender) { SBSpellCheckClick(Sender); };
}

void TCaseF::SBSpellCheckClick(TObject*) {
  if (!MemoF) return;
  // The expansion is only shown: a correction made in it would be lost when it is taken back.
  if (DescriptionExpanded) {
    ShowMessage(AnsiString("Please 'unexpand' your description") + "\r" + "before running the spell checker.");
    return;
  }
  CheckSpellingOf(MemoF, MemoF->Description);
}
