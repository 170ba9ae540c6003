#pragma once
// TNarrDscF: the narrative codes beside the description editor, made once by the main block and
// shown and hidden as the editor asks. It stays on top of the editor; a code is searched by its
// first letters or by its text, and the main window inserts the picked code where the user was
// typing. Codes the list lacks are added by the suite's main program, asked by a broadcast.
#include <vector>

#include "framework/ui/kernel/Form.h"

class GlyphButton;
class ListBox;
class TEdit;
class TMemo;

// The token the chooser's Insert button picked ("+" and the code), until the main window has put
// it into a line; empty when none waits.
extern AnsiString NarrativeInsertText;
// The token picked, put at the caret of the line the chooser serves: the case description line
// (Tag 0, the matter put into edit) or the description editor's line worked in last (Tag 1). The
// token is used up whether or not a line takes it.
void InsertChosenNarrativeToken();

class TNarrDscF : public TForm {
  QN_CLASS(TNarrDscF, TForm)
 public:
  explicit TNarrDscF(TComponent* AOwner);

  TEdit* Edit1;  // the code search, Tag 1: compared from the code's first character
  TEdit* Edit2;  // the description search, Tag 7: compared from the text's first character
  ListBox* ListBox1;
  TMemo* Memo1;
  GlyphButton* InsertBitBtn;
  GlyphButton* AddNarrBitBtn;
  GlyphButton* ExitBitBtn;

  // The width the editor asks for, in characters of the list's font.
  int RequestedWidth = 60;
  // Placed on its first showing, and again on the first after the main program reports a new
  // code; other showings keep where the user moved it.
  bool Placed = false;
  // The last showing ended by asking the main program for a new code.
  bool AddRequested = false;

  // The codes as the main window keeps them: the code, blanks, the text from the seventh character.
  void SetCodes(const std::vector<AnsiString>& Codes);
  // The size RequestedWidth asks for, with the controls laid out in it; showing sizes it too, an
  // opener that places it by its size sizes it first.
  void SizeToRequestedWidth();

  void FormShow(TObject* Sender);
  void ListBox1Click(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void Edit1Enter(TObject* Sender);
  // The mouse's press of Insert picks the selected code; the main window puts it in at the
  // release. A key's press (Alt+I, Space) picks it and puts it in at once.
  void InsertBitBtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void InsertBitBtnClick(TObject* Sender);
  void AddNarrBitBtnClick(TObject* Sender);
  void ExitBitBtnClick(TObject* Sender);

 private:
  void showSelected();
  void pickSelected();

  bool insertPressedByMouse_ = false;  // from the press until its release
};

extern TNarrDscF* NarrDscF;
