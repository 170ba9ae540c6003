#pragma once
// TNotesF: the free-text notes of the current matter, at most NotesCapacity characters, saved
// through the data module. Made once by the main block; the main window sets the matter.
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/TextLabel.h"

class TNotesF : public TForm {
  QN_CLASS(TNotesF, TForm)
 public:
  explicit TNotesF(TComponent* AOwner);

  // The matter whose notes are shown; an empty client means none is chosen (the label is empty).
  void SetCase(const AnsiString& Client, const AnsiString& Suffix);
  // The matter's notes as read, shown for editing; the save rests on them.
  void ShowNotes(const AnsiString& Text);
  const AnsiString& ClientCode() const { return client_; }
  const AnsiString& CaseSuffix() const { return suffix_; }
  // The memo holds typing of a matter's notes that is not stored yet.
  bool HoldsUnsavedTyping() const;
  // The typing stored; false when the save was refused or failed (the user has been told why).
  bool SaveTyping();

  TextLabel* CaseLabel;
  TMemo* NotesMemo;
  GlyphButton* NotesSaveBitBtn;
  GlyphButton* ReturnBitBtn;
  GlyphButton* BitBtnClose;
  CheckBox* CheckBox1;

  void NotesMemoChange(TObject* Sender);
  void NotesMemoKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void NotesSaveBitBtnClick(TObject* Sender);
  void ReturnBitBtnClick(TObject* Sender);
  void CheckBox1Click(TObject* Sender);

 private:
  AnsiString client_, suffix_;
  AnsiString shown_;  // the notes as read (or as last saved here)
  AnsiString memoAsShown_;  // the memo's text as shown or saved: what differs from it is typing
  bool emptying_ = false;  // the change the form makes itself is not the user's
};

extern TNotesF* NotesF;
