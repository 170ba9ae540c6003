// The calendar's attorney picker: six slots filled from the first without gaps, the list of the
// active attorneys beside them (a click chooses or lets go of one), typed codes when the menu
// says so. A reset empties every slot: the attorneys come with the matter chosen.
#include <algorithm>
#include <cctype>

#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseLookF1.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/TableUse.h"
#include "dialogs/MemoF.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/db/Field.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Edit.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/MenuItem.h"
#include "framework/ui/TextLabel.h"
#include "framework/ui/VirtualKeys.h"

namespace {

// The attorney code at the start of a list line built by LoadAttorneyList: its first 4 characters,
// trimmed. For example, "AB   Smith, Jo" gives "AB".
AnsiString lineCode(const AnsiString& line) { return Trim(line.substr(0, 4)); }

}  // namespace

// The six code boxes take uppercase and at most 4 characters, the length lineCode reads. All six
// share Atty1Exit, which finds its slot from Sender.
void TCaseF::bindAttorneyPicker() {
  for (int k = 1; k <= 6; ++k) {
    Atty[k]->SetCharCase(ecUpperCase);
    Atty[k]->SetMaxLength(4);
    Atty[k]->OnExit = [this](TObject* Sender) { Atty1Exit(Sender); };
  }
  ListBoxAttys->OnClick = [this](TObject* Sender) { ListBoxAttysClick(Sender); };
  ListBoxAttys->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { ListBoxAttysKeyDown(Sender, Key, Shift); };
  ListBoxAttys->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) { ListBoxAttysKeyUp(Sender, Key, Shift); };
  ListBoxAttys->OnKeyPress = [this](TObject* Sender, char& Key) { ListBoxAttysKeyPress(Sender, Key); };
  ListBoxAttys->OnEnter = [this](TObject* Sender) { ListBoxAttysEnter(Sender); };
  AttyUndoButton->OnClick = [this](TObject* Sender) { AttyUndoButtonClick(Sender); };
  SBCopyDescription->OnClick = [this](TObject* Sender) { SBCopyDescriptionClick(Sender); };
  Label1->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { Label1MouseMove(Sender, Shift, X, Y); };
}

// Empties the slots, their boxes and the count, and ends any list scrolling so that the next click
// counts.
void TCaseF::ResetAttorneyPicker() {
  AttorneySlotCount = 0;
  for (int k = 0; k < 6; ++k) {
    AttorneySlots[k].clear();
    Atty[k + 1]->SetText("");
  }
  AttorneyListScrolling = false;
}

// After the reset, the slots are refilled from the case shown, when there is one.
void TCaseF::ResetAttorneysToMatter() {
  ResetAttorneyPicker();
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseShown()) ClientCaseLookF1->FillCalendarAttorneys();
}

// Lists every employee with a non-blank code that is not in InactiveEmployeeCodes, as "code,
// padding, Last, First". An absent DM leaves the list empty.
void TCaseF::LoadAttorneyList() {
  ListBoxAttys->Clear();
  if (!DM) return;
  const TableUse employees(DM->RAOne1_, DataDir + "\\yempl.qf;RES:EMP", "1");
  // The names start in one column: each code padded until it is as wide as "WWWW ".
  Canvas& canvas = ListBoxAttys->canvas();
  const int column = canvas.textWidth("WWWW ");
  int widest = 0;
  for (DM->RAOne1_->First(); !DM->RAOne1_->Eof(); DM->RAOne1_->Next()) {
    const AnsiString code = Trim(DM->RAOne1_->FieldByName("Employee Code")->AsString());
    if (code.empty() ||
        std::find(InactiveEmployeeCodes.begin(), InactiveEmployeeCodes.end(), code) != InactiveEmployeeCodes.end())
      continue;
    AnsiString line = code;
    while (canvas.textWidth(line) < column) line += ' ';
    line += Trim(DM->RAOne1_->FieldByName("Employee Last Name")->AsString()) + ", " +
            Trim(DM->RAOne1_->FieldByName("Employee First Name")->AsString());
    ListBoxAttys->Items()->Add(line);
    widest = std::max(widest, canvas.textWidth(line));
  }
  // Scrolled sideways only when a line is wider than the list (its text starts 2 pixels in): a bar
  // under lines that fit would hide the list's last line for nothing.
  ListBoxAttys->SetHorizontalExtent(widest + 2);
}

// Trims every slot and moves the non-blank codes to the front in their order. For example, {"",
// "AB", "", "CD", "", ""} becomes {"AB", "CD", "", "", "", ""} with a count of 2. The boxes are
// rewritten to match.
void TCaseF::CompactAttorneySlots() {
  std::vector<AnsiString> filled;
  for (const AnsiString& code : AttorneySlots)
    if (!Trim(code).empty()) filled.push_back(Trim(code));
  AttorneySlotCount = static_cast<int>(filled.size());
  for (int k = 0; k < 6; ++k) {
    AttorneySlots[k] = k < AttorneySlotCount ? filled[k] : AnsiString();
    Atty[k + 1]->SetText(AttorneySlots[k]);
  }
}

// Finds which slot holds the code of the list's selected line. It gives false when no line is
// selected or the code is in no slot.
bool TCaseF::FindChosenAttorneySlot(int& Slot) {
  const int index = ListBoxAttys->ItemIndex();
  if (index < 0 || index >= ListBoxAttys->Items()->Count()) return false;
  const AnsiString code = lineCode(ListBoxAttys->Items()->Strings(index));
  for (int k = 0; k < 6; ++k)
    if (!code.empty() && Trim(AttorneySlots[k]) == code) {
      Slot = k;
      return true;
    }
  return false;
}

// A click toggles the selected attorney: a code already in a slot is cleared; otherwise it goes
// into the first empty slot if fewer than six are filled. Clicks that come from moving through the
// list by keys are ignored while AttorneyListScrolling is set.
void TCaseF::ListBoxAttysClick(TObject* Sender) {
  if (ListBoxAttys->Items()->Count() == 0 || AttorneyListScrolling) return;
  const int index = ListBoxAttys->ItemIndex();
  if (index < 0) return;
  int slot = 0;
  if (FindChosenAttorneySlot(slot)) {
    AttorneySlots[slot].clear();
  } else if (AttorneySlotCount >= 6) {
    ShowInformationBox("There is a limit of 6 Attorneys per calendar record.");
    return;
  } else {
    for (AnsiString& code : AttorneySlots)
      if (Trim(code).empty()) {
        code = lineCode(ListBoxAttys->Items()->Strings(index));
        break;
      }
  }
  CompactAttorneySlots();
}

// Acts only when typing codes is switched on in the menu. The slot is the box's position in Atty
// minus 1; the search starts at Atty[1]. A typed code is kept only if some list line has it, and
// then that line is selected. Otherwise it is reported, the slot is emptied and focus returns to
// the box.
void TCaseF::Atty1Exit(TObject* Sender) {
  if (!TypeAttys1->Checked()) return;
  auto* edit = dynamic_cast<TEdit*>(Sender);
  const auto place = std::find(Atty.begin() + 1, Atty.end(), edit);
  if (!edit || place == Atty.end()) return;
  const int slot = static_cast<int>(place - Atty.begin()) - 1;
  const AnsiString typed = Trim(UpperCase(edit->Text()));
  if (typed.empty()) return;
  AttorneySlots[slot] = typed;
  for (int i = 0; i < ListBoxAttys->Items()->Count(); ++i)
    if (lineCode(ListBoxAttys->Items()->Strings(i)) == typed) {
      ListBoxAttys->SetItemIndex(i);
      CompactAttorneySlots();
      return;
    }
  ShowInformationBox(typed + " not found.");
  AttorneySlots[slot].clear();
  edit->SetFocus();
}

// Arrow keys move the selection; the flag set here makes ListBoxAttysClick ignore the clicks this
// raises until the key comes up.
void TCaseF::ListBoxAttysKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) AttorneyListScrolling = true;
}

void TCaseF::ListBoxAttysKeyUp(TObject* Sender, WORD& Key, TShiftState Shift) { AttorneyListScrolling = false; }

// Enter chooses the current line as a click would. A letter, which may move the selection by
// search, is treated as scrolling.
void TCaseF::ListBoxAttysKeyPress(TObject* Sender, char& Key) {
  if (Key == '\r') {
    AttorneyListScrolling = false;
    ListBoxAttysClick(Sender);
  } else if (std::isalpha(static_cast<unsigned char>(Key))) {
    AttorneyListScrolling = true;
  }
}

// The temporary flag keeps the first-line selection from running ListBoxAttysClick as a choice.
void TCaseF::ListBoxAttysEnter(TObject* Sender) {
  AttorneyListScrolling = false;
  if (ListBoxAttys->ItemIndex() < 0 && ListBoxAttys->Items()->Count() > 0) {
    // Selecting the first line is no choice of an attorney.
    AttorneyListScrolling = true;
    ListBoxAttys->SetItemIndex(0);
    AttorneyListScrolling = false;
  }
}

// Puts back the matter's attorneys, then returns focus to the list.
void TCaseF::AttyUndoButtonClick(TObject* Sender) {
  ResetAttorneysToMatter();
  if (ListBoxAttys->CanFocus()) ListBoxAttys->SetFocus();
}

// The previous description is copied only into an empty description.
void TCaseF::SBCopyDescriptionClick(TObject* Sender) {
  if (MemoF && Trim(MemoF->Description->Text()).empty()) MemoF->Description->SetText(PreviousDescription);
}
