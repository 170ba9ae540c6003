// The matter's notes window: the Notes button and its menu entry bring it up with the matter's
// notes whatever Hide Notes says; Hide Notes keeps it from coming up by itself as matters are
// shown, and is kept for the next start. It comes up beside the window, not over the matter.
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/NotesPlacement.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/NotesF.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/Screen.h"

bool TCaseF::ShowCaseNotes() {
  if (!NotesF || !Case1ClientCode || !Case1CaseSuffix) return false;
  const AnsiString client = Case1ClientCode->AsString(), suffix = Case1CaseSuffix->AsString();
  const bool sameMatter = Trim(NotesF->ClientCode()) == Trim(client) && Trim(NotesF->CaseSuffix()) == Trim(suffix);
  // The matter shown again: what is being typed into its notes stays as it is.
  if (sameMatter && NotesF->HoldsUnsavedTyping()) return NotesF->Visible();
  if (!sameMatter) ConfirmUnsavedNotes(false);
  if (HideNotes1->Checked()) {
    if (NotesF->Visible() && !sameMatter) NotesF->Hide();
    return false;
  }
  // The matter first: a text put into a window that names none would be refused.
  NotesF->SetCase(client, suffix);
  AnsiString notes;
  const bool found = DM && DM->LoadCaseNotes(notes);
  NotesF->ShowNotes(found ? notes : AnsiString());
  return found;
}

bool TCaseF::ConfirmUnsavedNotes(bool CanStay) {
  if (!NotesF) return true;
  while (NotesF->HoldsUnsavedTyping()) {
    const AnsiString matter = Trim(NotesF->ClientCode()) + "-" + Trim(NotesF->CaseSuffix());
    const TModalResult answer =
        MessageDlg("The notes of " + matter + " have NOT been saved!\r\rSave them now?", mtWarning,
                   CanStay ? TMsgDlgButtons{mbYes, mbNo, mbCancel} : TMsgDlgButtons{mbYes, mbNo}, 0);
    if (answer == mrNo) return true;
    if (answer != mrYes) return false;
    // A save refused has shown what is stored now: the user is asked again.
    if (NotesF->SaveTyping()) return true;
  }
  return true;
}

void TCaseF::BitBtnNotesClick(TObject*) {
  if (!NotesF) return;
  const bool hidden = HideNotes1->Checked();
  HideNotes1->SetChecked(false);
  try {
    ShowCaseNotes();
  } catch (...) {
    HideNotes1->SetChecked(hidden);
    throw;
  }
  HideNotes1->SetChecked(hidden);
  showNotesWindow(true);
  NotesF->BringToFront();
}

void TCaseF::showNotesWindow(bool Activate) {
  if (!NotesF->Visible()) {
    // Placed at the size it shows with: before its first showing it still has its design's.
    NotesF->scaleToScreen();
    // Beside the window; where the screen has no room for that, never over its Save and Exit, and
    // where it can, not over the client and suffix of the matter the notes belong to either.
    std::vector<TRect> keepClear;
    for (TControl* part : std::initializer_list<TControl*>{PanelButtons, ClientCaseLookF1 ? ClientCaseLookF1->ClientCode : nullptr,
                                                           ClientCaseLookF1 ? ClientCaseLookF1->CaseSuffix : nullptr})
      if (part && part->Visible()) {
        const TPoint corner = part->ClientToScreen({0, 0});
        keepClear.push_back(Bounds(corner.X, corner.Y, part->Width(), part->Height()));
      }
    const TPoint at = NotesPlaceBeside(BoundsRect(), keepClear, NotesF->Width(), NotesF->Height(), Screen->width(),
                                       Screen->height());
    // Where it is put, not centred on the screen as it first shows.
    NotesF->SetPosition(poDesigned);
    NotesF->SetBounds(at.X, at.Y, NotesF->Width(), NotesF->Height());
    if (Activate) NotesF->Show();
  }
  if (!Activate) NotesF->ShowWithoutActivating();
}

void TCaseF::HideNotes1Click(TObject*) {
  HideNotes1->SetChecked(!HideNotes1->Checked());
  HideNotesCases = HideNotes1->Checked();
  if (HideNotesCases && NotesF) NotesF->Hide();
  WriteSetting("HideNotesCases", HideNotesCases ? "Y" : "N");
}
