/*
 * Builds the month-and-year dialog in code and reads a month and year out of a display date.
 * FormShow fills the list and spin edit from PresetMonth and PresetYear, or from the system date
 * through MonthOfDisplayDate. Continue copies the selection into ChosenMonth and ChosenYear and
 * closes with OK. The unit's registration records TMonthF and the MonthF form variable.
 */
#include "casewindow/calendar/MonthF.h"

#include <algorithm>
#include <cctype>

#include "casewindow/calendar/CalendarMonth.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "editors/DBSpinEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/IntegerText.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

TMonthF* MonthF = nullptr;

namespace {

constexpr int kListRows = 13;
constexpr int kYearWhenUnread = 2011;

bool readNumber(const AnsiString& Text, size_t From, int& Number) {
  // It needs two characters at From, both digits; otherwise Number is left untouched and the
  // caller falls back.
  if (Text.size() < From + 2) return false;
  const AnsiString digits = Text.substr(From, 2);
  if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1])))
    return false;
  Number = StrToInt(digits);
  return true;
}

}  // namespace

void MonthOfDisplayDate(const AnsiString& DisplayDate, bool DayFirst, int& Month, int& Year) {
  int month = 0;
  // Example: "03/15/24" reads "03" from position 0, giving month index 2; "15/03/24" with DayFirst
  // reads it from position 3; "13" or "00" gives January.
  Month = readNumber(DisplayDate, DayFirst ? 3 : 0, month) && month >= 1 && month <= 12 ? month - 1 : 0;
  int year = 0;
  // Positions 6 and 7 hold the year: "24" gives 2024, "95" gives 1995, and "80" itself gives 2080.
  Year = readNumber(DisplayDate, 6, year) ? (year > 80 ? 1900 : 2000) + year : kYearWhenUnread;
}

TMonthF::TMonthF(TComponent* AOwner) : TForm(AOwner) {
  SetName("MonthF");
  SetCaption("Please select month and year");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  // Wide enough for the window manager to show its title whole beside its buttons, at the
  // screen's density.
  SetDesignPixelsPerInch(96);
  SetClientWidth(330);
  LabelAttorney = PlaceControl<TextLabel>(this, this, 12, 10, 306, 16);
  LabelAttorney->SetName("LabelAttorney");
  ListBox1 = PlaceControl<ListBox>(this, this, 12, 32, 130, 100);
  ListBox1->SetName("ListBox1");
  for (int month = 1; month <= 12; ++month) ListBox1->Items()->Add(CalendarMonthName(month));
  // Thirteen item heights let all twelve month names show without scrolling.
  ListBox1->SetHeight(ListBox1->ItemHeight() * kListRows + 4);
  SpinEdit1 = PlaceControl<TdcDBSpinEdit>(this, this, 156, 32, 162, 22);
  SpinEdit1->SetName("SpinEdit1");
  SpinEdit1->SetMinValue(kFirstMonthYear);
  SpinEdit1->SetMaxValue(kLastMonthYear);
  // This is computed after the list's height is set, so the buttons sit 10 pixels below the list
  // whatever its item height.
  const int buttonsTop = ListBox1->Top() + ListBox1->Height() + 10;
  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 75, buttonsTop, 88, 27);
  SaveBitBtn->SetName("SaveBitBtn");
  SaveBitBtn->SetCaption("&Continue");
  SaveBitBtn->SetDefault(true);
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 171, buttonsTop, 88, 27);
  ExitBitBtn->SetName("ExitBitBtn");
  ExitBitBtn->SetKind(gbkCancel);
  ExitBitBtn->SetCancel(true);
  SetClientHeight(buttonsTop + 27 + 10);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
}

void TMonthF::FormShow(TObject* Sender) {
  int month = PresetMonth, year = PresetYear;
  // A single negative preset is enough to take both values from the system date.
  if (month < 0 || year < 0) MonthOfDisplayDate(SystemDateDisplay, SystemDateOrder() == 'D', month, year);
  ListBox1->SetItemIndex(month);
  SpinEdit1->SetValue(year);
  ListBox1->SetFocus();
}

void TMonthF::SaveBitBtnClick(TObject* Sender) {
  // With no row selected, ItemIndex is -1 and January is taken.
  ChosenMonth = std::max(0, ListBox1->ItemIndex());
  ChosenYear = static_cast<int>(SpinEdit1->CheckValue(SpinEdit1->Value()));
  SetModalResult(mrOk);
}

namespace {

UnitRegistration unit("casewindow/MonthF", {"framework/ui/Application"}, [] {
  RegisterClass<TMonthF>();
  RegisterFormVariable(MonthF);
});

}  // namespace
