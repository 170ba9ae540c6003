#pragma once
// TCalListF ("Quillon Docket Calendar"): the matters of a case list, and the question whether the
// item on the screen is to be saved for each of them.
#include "framework/ui/kernel/Form.h"

class GlyphButton;
class ListBox;
class TextLabel;

class TCalListF : public TForm {
  QN_CLASS(TCalListF, TForm)
 public:
  explicit TCalListF(TComponent* AOwner);

  ListBox* ListBox1;
  TextLabel* Label1;
  GlyphButton* YesBitBtn;
  GlyphButton* NoBitBtn;
  // Set by Save; cleared each time the dialog is shown.
  bool Confirmed = false;

  void FormShow(TObject* Sender);
  // Save: the main window saves one item per listed matter; the last save closes the dialog.
  void YesBitBtnClick(TObject* Sender);
};
