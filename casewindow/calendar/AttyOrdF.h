#pragma once
// TAttyOrdF: which of the six calendar attorneys a matter's responsible attorney 1, 2, 3 or
// client coordinating attorney becomes when a matter is chosen. Edits one role's digit of the
// attorney order; slots taken by other roles (and slot 1 when the default attorney holds it)
// cannot be chosen.
#include <array>

#include "framework/ui/kernel/Form.h"

class GlyphButton;
class RadioButtonGroup;
class TextLabel;

class TAttyOrdF : public TForm {
  QN_CLASS(TAttyOrdF, TForm)
 public:
  explicit TAttyOrdF(TComponent* AOwner);

  TextLabel* LabelCurrent;
  std::array<TextLabel*, 4> LabelRoles;
  TextLabel* LabelHeading;
  TextLabel* LabelDefault;
  RadioButtonGroup* RadioGroup1;
  GlyphButton* SaveBitBtn;
  GlyphButton* ExitBitBtn;

  // What the dialog is given: the role (1 RA1, 2 RA2, 3 RA3, 4 client coordinating attorney),
  // the order it edits, and the default attorney listed first (empty: none). Order holds the
  // result once Confirmed.
  int Role = 1;
  AnsiString Order = "0000";
  AnsiString DefaultFirst;
  bool Confirmed = false;

  // The slot (1..6) each choice of the group stands for.
  static constexpr std::array<int, 6> kChoiceSlots = {1, 4, 2, 5, 3, 6};

  void FormShow(TObject* Sender);
  void SaveBitBtnClick(TObject* Sender);
  void ExitBitBtnClick(TObject* Sender);
};
