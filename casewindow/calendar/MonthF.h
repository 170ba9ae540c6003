#pragma once
// TMonthF ("Please select month and year"): the month and year the month view shows for the
// attorney named on it. Made once by the main block; each showing starts from the run's last
// choice, else from the system date's month and year.
#include "framework/ui/kernel/Form.h"

class GlyphButton;
class ListBox;
class TdcDBSpinEdit;
class TextLabel;

class TMonthF : public TForm {
  QN_CLASS(TMonthF, TForm)
 public:
  explicit TMonthF(TComponent* AOwner);

  TextLabel* LabelAttorney;
  ListBox* ListBox1;  // "January".."December"
  TdcDBSpinEdit* SpinEdit1;
  GlyphButton* SaveBitBtn;
  GlyphButton* ExitBitBtn;

  // Set before each showing: the month index (0-11) and year last chosen in this run, -1 for none.
  int PresetMonth = -1;
  int PresetYear = -1;
  // Set by Continue.
  int ChosenMonth = 0;
  int ChosenYear = 0;

  void FormShow(TObject* Sender);
  void SaveBitBtnClick(TObject* Sender);
};

// The month index (0-11) and year of a display date ("mm/dd/yy", "dd/mm/yy" when DayFirst):
// January for a month that does not read, 2011 for a year that does not; two-digit years above
// 80 are of the 1900s.
void MonthOfDisplayDate(const AnsiString& DisplayDate, bool DayFirst, int& Month, int& Year);

extern TMonthF* MonthF;
