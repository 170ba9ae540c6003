// The calendar's attorney picker: six slots filled from the first without gaps, the list of the
// active attorneys beside them (a click chooses or lets go of one), typed codes when the menu
// says so. A reset empties every slot: a new item's attorneys come with the matter chosen, an
// item from the search keeps its own.
#include <algorithm>
#include <cctype>

#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/TableUse.h"
#include "dialogs/MemoF.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// A list line begins with the code padded by spaces, so its first four characters trimmed give the
// code, e.g. "JD   Doe, Jane" gives "JD".
AnsiString lineCode(const AnsiString& line) { return Trim(line.substr(0, 4)); }

}  // namespace

CalendarEntryScreen::CalendarEntryScreen(TCaseF& Form) : form_(Form) {}

// Created on first use and owned by the form; every forwarding handler below reaches the screen
// through here.
CalendarEntryScreen& TCaseF::calendarEntry() {
  if (!calendarEntry_) calendarEntry_ = std::make_unique<CalendarEntryScreen>(*this);
  return *calendarEntry_;
}

void CalendarEntryScreen::Bind() {
  // Atty is used from index 1, slot k-1 lives in Atty[k]. Upper case and at most four characters
  // match the codes that lineCode reads from the list, and all six edits share one exit handler
  // that finds its slot from Sender.
  for (int k = 1; k <= 6; ++k) {
    form_.Atty[k]->SetCharCase(ecUpperCase);
    form_.Atty[k]->SetMaxLength(4);
    form_.Atty[k]->OnExit = [this](TObject* Sender) { form_.Atty1Exit(Sender); };
  }
  form_.ListBoxAttys->OnClick = [this](TObject* Sender) { form_.ListBoxAttysClick(Sender); };
  form_.ListBoxAttys->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    form_.ListBoxAttysKeyDown(Sender, Key, Shift);
  };
  form_.ListBoxAttys->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    form_.ListBoxAttysKeyUp(Sender, Key, Shift);
  };
  form_.ListBoxAttys->OnKeyPress = [this](TObject* Sender, char& Key) { form_.ListBoxAttysKeyPress(Sender, Key); };
  form_.ListBoxAttys->OnEnter = [this](TObject* Sender) { form_.ListBoxAttysEnter(Sender); };
  form_.AttyUndoButton->OnClick = [this](TObject* Sender) { form_.AttyUndoButtonClick(Sender); };
  form_.SBCopyDescription->OnClick = [this](TObject* Sender) { form_.SBCopyDescriptionClick(Sender); };
  form_.Label1->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    form_.Label1MouseMove(Sender, Shift, X, Y);
  };
}

void CalendarEntryScreen::ResetAttorneyPicker() {
  AttorneySlotCount = 0;
  for (int k = 0; k < 6; ++k) {
    AttorneySlots[k].clear();
    form_.Atty[k + 1]->SetText("");
  }
  // Cleared too, so the next choice in the list is not ignored.
  AttorneyListScrolling = false;
}

void CalendarEntryScreen::ResetOfferedAttorneys() {
  // While an item is being edited, its own loaded attorneys are restored and the matter is not
  // asked for attorneys.
  if (CalEditing) {
    putLoadedAttorneys();
    return;
  }
  ResetAttorneyPicker();
  // Slots are filled from the matter only when the lookup panel exists and shows a case; otherwise
  // they stay empty.
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseShown()) ClientCaseLookF1->FillCalendarAttorneys();
}

void CalendarEntryScreen::putLoadedAttorneys() {
  // Copied and then compacted, so gaps among the loaded attorneys close and the count is
  // recomputed.
  for (int k = 0; k < 6; ++k) AttorneySlots[k] = loadedAttorneys_[k];
  CompactAttorneySlots();
}

void CalendarEntryScreen::LoadAttorneyList() {
  form_.ListBoxAttys->Clear();
  // Without the data module the list stays empty.
  if (!DM) return;
  const TableUse employees(DM->RAOne1_, DataDir + "\\yempl.qf;RES:EMP", "1");
  // The names start in one column: each code padded until it is as wide as "WWWW ".
  Canvas& canvas = form_.ListBoxAttys->canvas();
  const int column = canvas.textWidth("WWWW ");
  int widest = 0;
  for (DM->RAOne1_->First(); !DM->RAOne1_->Eof(); DM->RAOne1_->Next()) {
    const AnsiString code = Trim(DM->RAOne1_->FieldByName("Employee Code")->AsString());
    // Blank codes and codes listed in InactiveEmployeeCodes get no line.
    if (code.empty() ||
        std::find(InactiveEmployeeCodes.begin(), InactiveEmployeeCodes.end(), code) != InactiveEmployeeCodes.end())
      continue;
    AnsiString line = code;
    while (canvas.textWidth(line) < column) line += ' ';
    line += Trim(DM->RAOne1_->FieldByName("Employee Last Name")->AsString()) + ", " +
            Trim(DM->RAOne1_->FieldByName("Employee First Name")->AsString());
    form_.ListBoxAttys->Items()->Add(line);
    // The widest line in pixels sets the horizontal extent below.
    widest = std::max(widest, canvas.textWidth(line));
  }
  // Scrolled sideways only when a line is wider than the list (its text starts 2 pixels in): a bar
  // under lines that fit would hide the list's last line for nothing.
  form_.ListBoxAttys->SetHorizontalExtent(widest + 2);
}

// Each code is trimmed and the filled ones are moved to the front. For example {"", "AB", "",
// "CD", "", ""} becomes {"AB", "CD", "", "", "", ""} with a count of 2, and edits 3 to 6 are
// emptied.
void CalendarEntryScreen::CompactAttorneySlots() {
  std::vector<AnsiString> filled;
  for (const AnsiString& code : AttorneySlots)
    if (!Trim(code).empty()) filled.push_back(Trim(code));
  AttorneySlotCount = static_cast<int>(filled.size());
  for (int k = 0; k < 6; ++k) {
    AttorneySlots[k] = k < AttorneySlotCount ? filled[k] : AnsiString();
    form_.Atty[k + 1]->SetText(AttorneySlots[k]);
  }
}

bool CalendarEntryScreen::FindChosenAttorneySlot(int& Slot) {
  const int index = form_.ListBoxAttys->ItemIndex();
  // An index out of range returns false and leaves Slot untouched.
  if (index < 0 || index >= form_.ListBoxAttys->Items()->Count()) return false;
  const AnsiString code = lineCode(form_.ListBoxAttys->Items()->Strings(index));
  for (int k = 0; k < 6; ++k)
    if (!code.empty() && Trim(AttorneySlots[k]) == code) {
      Slot = k;
      return true;
    }
  return false;
}

void CalendarEntryScreen::ChooseListedAttorney() {
  // Ignored on an empty list and while the arrow keys or letter keys are moving the selection, so
  // browsing chooses nobody.
  if (form_.ListBoxAttys->Items()->Count() == 0 || AttorneyListScrolling) return;
  const int index = form_.ListBoxAttys->ItemIndex();
  if (index < 0) return;
  int slot = 0;
  if (FindChosenAttorneySlot(slot)) {
    // A chosen attorney who is already in a slot is let go; the compaction below closes the gap.
    AttorneySlots[slot].clear();
  } else if (AttorneySlotCount >= 6) {
    ShowInformationBox("There is a limit of 6 Attorneys per calendar record.");
    return;
  } else {
    // After compaction the first empty slot is the one at index AttorneySlotCount.
    for (AnsiString& code : AttorneySlots)
      if (Trim(code).empty()) {
        code = lineCode(form_.ListBoxAttys->Items()->Strings(index));
        break;
      }
  }
  CompactAttorneySlots();
}

void CalendarEntryScreen::TakeTypedAttorney(TObject* Sender) {
  // Typed codes are taken only while the typing option is checked in the menu; otherwise leaving
  // an edit does nothing.
  if (!form_.TypeAttys1->Checked()) return;
  auto* edit = dynamic_cast<TEdit*>(Sender);
  const auto place = std::find(form_.Atty.begin() + 1, form_.Atty.end(), edit);
  if (!edit || place == form_.Atty.end()) return;
  // The search starts at index 1 because index 0 is unused, so Atty[3] gives slot 2.
  const int slot = static_cast<int>(place - form_.Atty.begin()) - 1;
  const AnsiString typed = Trim(UpperCase(edit->Text()));
  if (typed.empty()) return;
  AttorneySlots[slot] = typed;
  // The typed code must equal a list line's code exactly; on a match that line is selected and the
  // slots are compacted.
  for (int i = 0; i < form_.ListBoxAttys->Items()->Count(); ++i)
    if (lineCode(form_.ListBoxAttys->Items()->Strings(i)) == typed) {
      form_.ListBoxAttys->SetItemIndex(i);
      CompactAttorneySlots();
      return;
    }
  // On no match the slot is cleared and the focus goes back to the edit, which still shows the
  // typed text.
  ShowInformationBox(typed + " not found.");
  AttorneySlots[slot].clear();
  edit->SetFocus();
}

void CalendarEntryScreen::ListKeyDown(WORD Key) {
  // Only Up and Down mark the list as scrolling; the key-up handler clears the mark.
  if (Key == VK_UP || Key == VK_DOWN) AttorneyListScrolling = true;
}

void CalendarEntryScreen::ListKeyUp() { AttorneyListScrolling = false; }

void CalendarEntryScreen::ListKeyPress(char Key) {
  // Enter clears the flag first, because ChooseListedAttorney does nothing while it is set.
  if (Key == '\r') {
    AttorneyListScrolling = false;
    ChooseListedAttorney();
  } else if (std::isalpha(static_cast<unsigned char>(Key))) {
    AttorneyListScrolling = true;
  }
}

void CalendarEntryScreen::ListEntered() {
  AttorneyListScrolling = false;
  if (form_.ListBoxAttys->ItemIndex() < 0 && form_.ListBoxAttys->Items()->Count() > 0) {
    // Selecting the first line is no choice of an attorney.
    AttorneyListScrolling = true;
    form_.ListBoxAttys->SetItemIndex(0);
    AttorneyListScrolling = false;
  }
}

void CalendarEntryScreen::UndoAttorneys() {
  // The slots go back to what was offered, and the list takes the focus when it can.
  ResetOfferedAttorneys();
  if (form_.ListBoxAttys->CanFocus()) form_.ListBoxAttys->SetFocus();
}

void CalendarEntryScreen::CopyPreviousDescription() {
  // Only an empty description is filled, so typed text is never overwritten.
  if (MemoF && Trim(MemoF->Description->Text()).empty()) MemoF->Description->SetText(PreviousDescription);
}

// The form's handlers only forward to the entry screen, creating it on first use.
void TCaseF::Atty1Exit(TObject* Sender) { calendarEntry().TakeTypedAttorney(Sender); }
void TCaseF::ListBoxAttysClick(TObject*) { calendarEntry().ChooseListedAttorney(); }
void TCaseF::ListBoxAttysKeyDown(TObject*, WORD& Key, TShiftState) { calendarEntry().ListKeyDown(Key); }
void TCaseF::ListBoxAttysKeyUp(TObject*, WORD&, TShiftState) { calendarEntry().ListKeyUp(); }
void TCaseF::ListBoxAttysKeyPress(TObject*, char& Key) { calendarEntry().ListKeyPress(Key); }
void TCaseF::ListBoxAttysEnter(TObject*) { calendarEntry().ListEntered(); }
void TCaseF::AttyUndoButtonClick(TObject*) { calendarEntry().UndoAttorneys(); }
void TCaseF::SBCopyDescriptionClick(TObject*) { calendarEntry().CopyPreviousDescription(); }
