/*
 * Builds the case notes window in code and edits the notes of the case that SetCase names.
 * ShowNotes loads the stored text and remembers it as shown_, the text that SaveTyping passes to
 * DM->SaveCaseNotes next to the typed one. memoAsShown_ is the memo text as last loaded or saved.
 * HoldsUnsavedTyping compares the memo against it, ignoring trailing whitespace. The change
 * handler refuses typing when no case is named and holds the text to TDM::NotesCapacity. emptying_
 * stops that handler from reacting to its own SetText calls.
 */
#include "dialogs/NotesF.h"

#include "core/DM.h"
#include "core/MessageBoxes.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/VirtualKeys.h"

// Registered as a form variable below. Nothing in this file sets it.
TNotesF* NotesF = nullptr;

namespace {

constexpr int kButtonWidth = 170, kButtonTop = 318;

void bringMainFormToFront() {
  if (auto* main = dynamic_cast<TForm*>(Application->MainForm())) main->BringToFront();
}

}  // namespace

TNotesF::TNotesF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("NotesF");
  SetCaption("Case Notes");
  SetBorderStyle(bsDialog);
  SetClientWidth(560);
  SetClientHeight(352);
  CaseLabel = PlaceControl<TextLabel>(this, this, 8, 6, 400, 16);
  NotesMemo = PlaceControl<TMemo>(this, this, 8, 26, 544, 246);
  NotesMemo->SetScrollBars(ssVertical);
  // The memo's own limit stops typing at the capacity. The change handler also cuts text set by
  // code.
  NotesMemo->SetMaxLength(static_cast<int>(TDM::NotesCapacity));
  NotesMemo->Font()->SetSize(12);
  CheckBox1 = PlaceControl<CheckBox>(this, this, 8, 284, 200, 17);
  CheckBox1->SetCaption("Keep this form on top");
  NotesSaveBitBtn = PlaceControl<GlyphButton>(this, this, 0, kButtonTop, kButtonWidth, 27);
  NotesSaveBitBtn->SetKind(gbkOK);
  // The OK kind gives the button its look, but mrNone keeps a click from closing the form.
  NotesSaveBitBtn->SetModalResult(mrNone);
  NotesSaveBitBtn->SetCaption("&Save");
  ReturnBitBtn = PlaceControl<GlyphButton>(this, this, 0, kButtonTop, kButtonWidth, 27);
  ReturnBitBtn->SetCaption("&Return to previous screen");
  BitBtnClose = PlaceControl<GlyphButton>(this, this, 0, kButtonTop, kButtonWidth, 27);
  BitBtnClose->SetKind(gbkClose);
  // Whenever the notes come forward, typing goes into the text.
  SetActiveControl(NotesMemo);

  // The form keeps its width; the buttons sit at its edges and in its middle once it has it.
  Constraints()->SetMinWidth(Width() - 2);
  // Minimum and maximum are the same, which pins the width. The client width is read after this.
  Constraints()->SetMaxWidth(Width() - 2);
  // For a client width of 560 the buttons go to 6, (560 - 170) / 2 = 195 and 560 - 170 - 6 = 384.
  const int width = ClientWidth();
  NotesSaveBitBtn->SetLeft(6);
  ReturnBitBtn->SetLeft((width - kButtonWidth) / 2);
  BitBtnClose->SetLeft(width - kButtonWidth - 6);

  NotesMemo->OnChange = [this](TObject* Sender) { NotesMemoChange(Sender); };
  NotesMemo->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { NotesMemoKeyDown(Sender, Key, Shift); };
  NotesSaveBitBtn->OnClick = [this](TObject* Sender) { NotesSaveBitBtnClick(Sender); };
  ReturnBitBtn->OnClick = [this](TObject* Sender) { ReturnBitBtnClick(Sender); };
  CheckBox1->OnClick = [this](TObject* Sender) { CheckBox1Click(Sender); };
}

void TNotesF::SetCase(const AnsiString& Client, const AnsiString& Suffix) {
  client_ = Client;
  suffix_ = Suffix;
  // The stored text of the new case is unknown until ShowNotes is called.
  shown_.clear();
  // Whatever the memo holds now counts as already shown, not as unsaved typing.
  memoAsShown_ = NotesMemo->Text();
  // A blank client gives an empty caption, which the change handler treats as no case selected.
  CaseLabel->SetCaption(Trim(Client).empty() ? AnsiString() : Trim(Client) + "-" + Trim(Suffix));
}

void TNotesF::ShowNotes(const AnsiString& Text) {
  NotesMemo->SetText(Text);
  shown_ = Text;
  memoAsShown_ = NotesMemo->Text();
  // However the notes were left (a button pressed last), what the user types as they come
  // forward next is added after their text.
  SetActiveControl(NotesMemo);
  NotesMemo->SetSelStart(static_cast<int>(NotesMemo->Text().size()));
}

void TNotesF::NotesMemoChange(TObject*) {
  // Ignores the change events caused by this handler's own SetText calls.
  if (emptying_) return;
  if (CaseLabel->Caption().empty()) {
    ShowInformationBox("Please select a case first.");
    emptying_ = true;
    NotesMemo->SetText("");
    emptying_ = false;
    return;
  }
  const std::size_t length = NotesMemo->Text().size();
  // Below the capacity nothing happens. At exactly the capacity the message is shown without
  // cutting.
  if (length < TDM::NotesCapacity) return;
  // Typing and pasting stop at the limit; a longer text set by code is cut to it as well.
  if (length > TDM::NotesCapacity) {
    emptying_ = true;
    NotesMemo->SetText(NotesMemo->Text().substr(0, TDM::NotesCapacity));
    emptying_ = false;
  }
  // The message names its own figure, whatever TDM::NotesCapacity holds.
  ShowInformationBox("Maximum length (3000 characters) has been reached!");
}

void TNotesF::NotesMemoKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

bool TNotesF::HoldsUnsavedTyping() const {
  // With no client nothing counts as unsaved. Otherwise a change only in trailing whitespace is
  // not reported.
  return !Trim(client_).empty() && TrimRight(NotesMemo->Text()) != TrimRight(memoAsShown_);
}

bool TNotesF::SaveTyping() {
  const AnsiString typed = NotesMemo->Text();
  // Fails without a data module or when the save fails. In both cases memoAsShown_ keeps its old
  // text, so the typing still counts as unsaved.
  if (!DM || !DM->SaveCaseNotes(client_, suffix_, shown_, typed)) return false;
  memoAsShown_ = typed;
  return true;
}

void TNotesF::NotesSaveBitBtnClick(TObject*) {
  // The main window comes forward whether or not the save succeeded.
  SaveTyping();
  bringMainFormToFront();
}

void TNotesF::ReturnBitBtnClick(TObject*) { bringMainFormToFront(); }

// Switches between staying on top of other windows and normal stacking.
void TNotesF::CheckBox1Click(TObject*) { SetFormStyle(CheckBox1->Checked() ? fsStayOnTop : fsNormal); }

namespace {
// Registers TNotesF and its form variable once the application unit is set up.
UnitRegistration unit("dialogs/NotesF", {"framework/ui/Application"}, [] {
  RegisterClass<TNotesF>();
  RegisterFormVariable(NotesF);
});
}  // namespace
