/*
 * Builds the narrative-code chooser and runs its list, searches and buttons. SetCodes fills the
 * list. Each showing clears the waiting token, sizes the form and selects the first row. The two
 * search boxes move the selection, and the memo shows the selected row's text. Insert leaves "+"
 * and a code in NarrativeInsertText for InsertChosenNarrativeToken. Add closes the form and
 * broadcasts a request for a new code.
 */
#include "casewindow/panels/NarrDscF.h"

#include <algorithm>

#include "core/AddCodeMessages.h"
#include "datagrid/DrawingHelpers.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/AtomTable.h"

TNarrDscF* NarrDscF = nullptr;
AnsiString NarrativeInsertText;

namespace {

// Both searches and the memo use this column, because a row holds its code from index 0 and its
// text from index 6.
constexpr int kTextColumn = 6;  // the code's text from the seventh character
constexpr std::size_t kTextLength = 120;
constexpr int kDesignPixelsPerInch = 96;
// These placeholder texts are compared again on entry, so a search box is cleared only while it
// still shows one.
const AnsiString kCodeSearch = "<code search>";
const AnsiString kDescriptionSearch = "<description search>";
const AnsiString kAddNarrativeCommand = "Sending message to QnlMain: Add Narrative code";

}  // namespace

TNarrDscF::TNarrDscF(TComponent* AOwner) : TForm(AOwner) {
  SetName("NarrDscF");
  SetCaption("Quillon Narrative Codes");
  SetBorderStyle(bsToolWindow);
  SetFormStyle(fsStayOnTop);
  SetPosition(poDesigned);
  Font()->SetName("Courier New");
  SetClientWidth(500);
  SetClientHeight(330);
  Edit1 = PlaceControl<TEdit>(this, this, 3, 3, 120, 21);
  Edit1->SetName("Edit1");
  // A search box's Tag is one more than the offset in a row where it compares: 1 for the code and
  // 7 for the text.
  Edit1->SetTag(1);
  Edit2 = PlaceControl<TEdit>(this, this, 127, 3, 250, 21);
  Edit2->SetName("Edit2");
  Edit2->SetTag(kTextColumn + 1);
  ListBox1 = PlaceControl<ListBox>(this, this, 3, 28, 480, 180);
  ListBox1->SetName("ListBox1");
  Memo1 = PlaceControl<TMemo>(this, this, 3, 212, 480, 60);
  Memo1->SetName("Memo1");
  Memo1->SetReadOnly(true);
  InsertBitBtn = PlaceControl<GlyphButton>(this, this, 3, 278, 90, 27);
  InsertBitBtn->SetName("InsertBitBtn");
  InsertBitBtn->SetCaption("&Insert");
  AddNarrBitBtn = PlaceControl<GlyphButton>(this, this, 150, 278, 200, 27);
  AddNarrBitBtn->SetName("AddNarrBitBtn");
  AddNarrBitBtn->SetCaption("&Add new narrative code");
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 393, 278, 90, 27);
  ExitBitBtn->SetName("ExitBitBtn");
  ExitBitBtn->SetCaption("E&xit");

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  ListBox1->OnClick = [this](TObject* Sender) { ListBox1Click(Sender); };
  // The two search boxes share their handlers and differ only by Tag.
  for (TEdit* search : {Edit1, Edit2}) {
    search->OnKeyPress = [this](TObject* Sender, char& Key) { Edit1KeyPress(Sender, Key); };
    search->OnEnter = [this](TObject* Sender) { Edit1Enter(Sender); };
  }
  InsertBitBtn->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    InsertBitBtnMouseDown(Sender, Button, Shift, X, Y);
  };
  InsertBitBtn->OnClick = [this](TObject* Sender) { InsertBitBtnClick(Sender); };
  // The release clears the flag, so a later Insert from the keyboard takes the click path again.
  InsertBitBtn->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { insertPressedByMouse_ = false; };
  AddNarrBitBtn->OnClick = [this](TObject* Sender) { AddNarrBitBtnClick(Sender); };
  ExitBitBtn->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
}

void TNarrDscF::SetCodes(const std::vector<AnsiString>& Codes) {
  ListBox1->Items()->Clear();
  // A row is the code and its text as a person reads them: the padding after the text, and the
  // transaction type the entry carries past it, would only run past the list's edge.
  for (const AnsiString& code : Codes) ListBox1->Items()->Add(TrimRight(code.substr(0, kTextColumn + kTextLength)));
}

void TNarrDscF::FormShow(TObject*) {
  // Clearing the token here means a code picked during an earlier showing is never put into a
  // line.
  AddRequested = false;
  NarrativeInsertText.clear();
  SizeToRequestedWidth();
  // An empty list leaves no row selected, so the memo shows nothing.
  if (ListBox1->Items()->Count() > 0) ListBox1->SetItemIndex(0);
  showSelected();
  Edit1->SetText(kCodeSearch);
  Edit2->SetText(kDescriptionSearch);
}

void TNarrDscF::SizeToRequestedWidth() {
  // At 96 pixels per inch the font is fixed at 8 and the padding is 48 pixels; at other densities
  // the padding is 60.
  const bool designDensity = Screen->PixelsPerInch() == kDesignPixelsPerInch;
  if (designDensity) Font()->SetSize(8);
  SetClientHeight(Edit1->Height() + ListBox1->Height() + Memo1->Height() + ExitBitBtn->Height() +
                  (designDensity ? 48 : 60) - (Height() - ClientHeight()));
  // The width is RequestedWidth characters of the list font plus 10. For example, a 7-pixel "A"
  // and 60 characters give 430, which leaves a 412-pixel list.
  SetWidth(MeasuredTextWidth(ListBox1->Font(), "A") * RequestedWidth + 10);
  const int listWidth = Width() - 18;
  ListBox1->SetBounds(3, Edit1->Top() + Edit1->Height() + 4, listWidth, ListBox1->Height());
  Memo1->SetBounds(3, ListBox1->Top() + ListBox1->Height() + 4, listWidth, Memo1->Height());
  const int buttonsTop = Memo1->Top() + Memo1->Height() + 6;
  InsertBitBtn->SetBounds(3, buttonsTop, InsertBitBtn->Width(), InsertBitBtn->Height());
  // Insert sits at the left edge, Add is centred under the list and Exit lines up with the list's
  // right edge.
  AddNarrBitBtn->SetBounds(3 + (listWidth - AddNarrBitBtn->Width()) / 2, buttonsTop, AddNarrBitBtn->Width(),
                           AddNarrBitBtn->Height());
  ExitBitBtn->SetBounds(3 + listWidth - ExitBitBtn->Width(), buttonsTop, ExitBitBtn->Width(), ExitBitBtn->Height());
}

void TNarrDscF::showSelected() {
  const int chosen = ListBox1->ItemIndex();
  const AnsiString item = chosen >= 0 ? ListBox1->Items()->Strings(chosen) : AnsiString();
  // A row of six characters or fewer shows an empty memo.
  Memo1->SetText(item.size() > kTextColumn ? item.substr(kTextColumn, kTextLength) : AnsiString());
}

void TNarrDscF::ListBox1Click(TObject*) { showSelected(); }

void TNarrDscF::Edit1KeyPress(TObject* Sender, char& Key) {
  auto* search = dynamic_cast<TEdit*>(Sender);
  // Control characters such as Backspace do not search. The key is not yet in the box, so it is
  // appended: "AB" with 'C' typed searches for "ABC".
  if (!search || Key < ' ') return;
  const AnsiString wanted = search->Text() + AnsiString(1, Key);
  const std::size_t from = static_cast<std::size_t>(search->Tag() - 1);
  for (int i = 0; i < ListBox1->Items()->Count(); ++i) {
    const AnsiString item = ListBox1->Items()->Strings(i);
    // Rows shorter than the box's offset are skipped. The first matching row is selected, and if
    // no row matches the selection stays where it was.
    if (item.size() < from || item.compare(from, wanted.size(), wanted) != 0) continue;
    ListBox1->SetItemIndex(i);
    showSelected();
    return;
  }
}

void TNarrDscF::Edit1Enter(TObject* Sender) {
  auto* search = dynamic_cast<TEdit*>(Sender);
  if (search && (search->Text() == kCodeSearch || search->Text() == kDescriptionSearch)) search->SetText("");
}

void TNarrDscF::pickSelected() {
  const int chosen = ListBox1->ItemIndex();
  // A token already waiting is kept. Otherwise the row "ABC   text" gives "+ABC".
  if (NarrativeInsertText.empty() && chosen >= 0)
    NarrativeInsertText = "+" + ListBox1->Items()->Strings(chosen).substr(0, 3);
}

void TNarrDscF::InsertBitBtnMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  // A press of any mouse button picks the code, but only a left press suppresses the click
  // handler.
  insertPressedByMouse_ = Button == mbLeft;
  pickSelected();
}

void TNarrDscF::InsertBitBtnClick(TObject*) {
  // The click a mouse release makes comes after the main window took the token at that release.
  if (insertPressedByMouse_) return;
  // A keyboard press picks the code and inserts it at once.
  pickSelected();
  InsertChosenNarrativeToken();
}

void TNarrDscF::AddNarrBitBtnClick(TObject*) {
  // The chooser closes and its messages are handled before the request goes out.
  Close();
  Application->ProcessMessages();
  // The text travels with the message too: an atom stays within its program. The sender is the
  // application's window, which the main window knows as its own and does not answer.
  const qn::os::Atom atom = qn::os::addAtom(kAddNarrativeCommand);
  // The request is sent under the first add-code message name, with the application's handle as
  // sender.
  Application->Bus().broadcast(AddCodeMessageNames[0], static_cast<std::intptr_t>(Application->Handle()), atom,
                               kAddNarrativeCommand);
  // The atom is deleted once the broadcast call returns.
  qn::os::deleteAtom(atom);
  // The flag stays set until the next showing clears it.
  AddRequested = true;
}

void TNarrDscF::ExitBitBtnClick(TObject*) { Close(); }

namespace {

// Registers the class and its form variable, naming the application unit as the unit it depends
// on.
UnitRegistration unit("casewindow/NarrDscF", {"framework/ui/Application"}, [] {
  RegisterClass<TNarrDscF>();
  RegisterFormVariable(NarrDscF);
});

}  // namespace
