// The narrative chooser's Insert button: the token it picked goes into the line the chooser
// serves, at the caret: the case description line (Tag 0), with the matter put into edit, or the
// description editor's line worked in last (Tag 1).
#include <algorithm>
#include <utility>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/DescriptionsF.h"
#include "casewindow/panels/NarrDscF.h"
#include "core/DM.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "framework/ui/controls/Edit.h"

namespace {

// The line the chooser serves; nullptr when its panel or editor is gone.
TCustomEdit* servedLine(int Tag) {
  TCaseDescriptionF* panel = CaseDescriptionF;
  if (!panel) return nullptr;
  if (Tag == 0) return panel->CaseDescription;
  auto* editor = dynamic_cast<TDescriptionsF*>(panel->FindComponent("DescriptionsF"));
  if (!editor) return nullptr;
  return editor->Edit[std::clamp(editor->CurrentLine, 1, TDescriptionsF::LineCount)];
}

}  // namespace

void InsertChosenNarrativeToken() {
  // Taken whether or not a line takes it: the next press picks anew only once it is empty.
  const AnsiString token = std::exchange(NarrativeInsertText, AnsiString());
  if (token.empty() || !NarrDscF) return;
  TCustomEdit* line = servedLine(NarrDscF->Tag());
  if (!line) return;
  if (NarrDscF->Tag() == 0) {
    TdcTbTable* cases = DM ? DM->Case1_ : nullptr;
    if (!cases || !cases->Active()) return;
    if (cases->State() == dsBrowse) cases->Edit();
  }
  line->SetSelLength(0);
  line->SetSelText(token);
}
