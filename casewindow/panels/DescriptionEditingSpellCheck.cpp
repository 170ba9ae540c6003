// The calendar entry screen's spell check of the item's description, from its button and the
// Edit menu's entry.
#include "casewindow/CaseF.h"
#include "casewindow/panels/DescriptionEditing.h"
#include "core/SpellEngine.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/ui/kernel/Dialogs.h"

void TCaseF::SBSpellCheckClick(TObject*) { description().CheckSpelling(); }

void DescriptionEditing::CheckSpelling() {
  if (!MemoF) return;
  // The expansion is only shown: a correction made in it would be lost when it is taken back.
  if (DescriptionExpanded) {
    ShowMessage(AnsiString("Please 'unexpand' your description") + "\r" + "before running the spell checker.");
    return;
  }
  CheckSpellingOf(MemoF, MemoF->Description);
}
