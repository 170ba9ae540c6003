/*
 * Builds the rate-information dialog and decodes a rate's source code into the parts it shows.
 * DecodeRateSource picks a layout by the code's length and cuts fields out with the 1-based
 * characters helper. ShowRate runs that decode and writes each part into the labels the
 * constructor laid out, along with the amount kind, the value to two decimals and two free lines.
 * The constructor must run before ShowRate, since ShowRate writes through the label pointers it
 * sets.
 */
#include "dialogs/RateInfoF.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/FloatText.h"
#include "framework/base/NumberFormat.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// Registers TRateInfoF by class name, with the application unit as a dependency, so the form can
// be created by that name.
UnitRegistration unit("dialogs/RateInfoF", {"framework/ui/Application"}, [] { RegisterClass<TRateInfoF>(); });

// Any letter other than the three listed gives an empty type, and ShowRate then shows a blank Type
// label.
AnsiString typeOf(char letter) {
  switch (letter) {
    case 'D': return "Employee Department";
    case 'E': return "Employee";
    case 'M': return "Employee Class";
    default: return "";
  }
}

// Characters from..from+count-1, counted from 1; what the text has of them.
AnsiString characters(const AnsiString& text, std::size_t from, std::size_t count) {
  // A start past the end gives an empty string instead of an out-of-range cut.
  return from <= text.size() ? text.substr(from - 1, count) : AnsiString();
}

}  // namespace

RateSource DecodeRateSource(const AnsiString& SourceCode) {
  RateSource source;
  // Seven or more characters take the long layout, and SourceCode[5] is the sixth character. For
  // example, "E1234G01" gives kind "Group", type "Employee", code "1234" and rate number "01". A
  // sixth character other than G or R leaves Kind empty.
  if (SourceCode.size() > 6) {
    const char rateKind = SourceCode[5];
    if (rateKind == 'G') source.Kind = "Group";
    if (rateKind == 'R') source.Kind = "Case Billing Rate";
    source.Type = typeOf(SourceCode[0]);
    source.Code = characters(SourceCode, 2, 4);
    source.RateNumber = characters(SourceCode, 7, 2);
  } else {
    source.Kind = "Case Billing Rate";
    source.Type = "Employee";
    source.Code = characters(SourceCode, 5, 2);
    source.Employee = characters(SourceCode, 1, 4);
  }
  return source;
}

TRateInfoF::TRateInfoF(TComponent* AOwner) : TForm(AOwner) {
  SetName("RateInfoF");
  SetCaption("Rate Calculation Information");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(250);
  int top = 12;
  // Each row puts a title label beside a value label and moves down 22 pixels. The five rows start
  // at 12, 34, 56, 78 and 100, so the amount row lands at 122 and the info lines at 144 and 164.
  auto row = [&](const char* caption, const char* name) {
    auto* title = PlaceControl<TextLabel>(this, this, 12, top, 110, 16);
    title->SetCaption(caption);
    auto* value = PlaceControl<TextLabel>(this, this, 130, top, 220, 16);
    value->SetName(name);
    top += 22;
    return value;
  };
  LabelKind = row("Rate:", "LabelKind");
  LabelType = row("Type:", "LabelType");
  LabelCode = row("Code:", "LabelCode");
  LabelRateNumber = row("Rate number:", "LabelRateNumber");
  LabelEmployee = row("Employee:", "LabelEmployee");
  LabelAmountKind = PlaceControl<TextLabel>(this, this, 12, top, 110, 16);
  LabelAmountKind->SetName("LabelAmountKind");
  LabelValue = PlaceControl<TextLabel>(this, this, 130, top, 220, 16);
  LabelValue->SetName("LabelValue");
  top += 22;
  LabelInfo1 = PlaceControl<TextLabel>(this, this, 12, top, 336, 16);
  LabelInfo1->SetName("LabelInfo1");
  LabelInfo2 = PlaceControl<TextLabel>(this, this, 12, top + 20, 336, 16);
  LabelInfo2->SetName("LabelInfo2");
  OKBitBtn = PlaceControl<GlyphButton>(this, this, 140, 212, 80, 28);
  OKBitBtn->SetName("OKBitBtn");
  OKBitBtn->SetKind(gbkOK);
}

void TRateInfoF::ShowRate(const AnsiString& SourceCode, bool FixedAmount, const AnsiString& Value,
                          const AnsiString& Line1, const AnsiString& Line2) {
  // Fields the chosen layout leaves unset stay empty, such as Employee for a long code. Setting
  // them still clears whatever an earlier call showed.
  const RateSource source = DecodeRateSource(SourceCode);
  LabelKind->SetCaption(source.Kind);
  LabelType->SetCaption(source.Type);
  LabelCode->SetCaption(source.Code);
  LabelRateNumber->SetCaption(source.RateNumber);
  LabelEmployee->SetCaption(source.Employee);
  LabelAmountKind->SetCaption(FixedAmount ? "Fixed Amount" : "Hourly Amount");
  // Value is trimmed and parsed with a default of 0, so blank or non-numeric text shows as "0.00".
  LabelValue->SetCaption(FormatFloat("0.00", StrToFloatDef(Trim(Value), 0)));
  LabelInfo1->SetCaption(Line1);
  LabelInfo2->SetCaption(Line2);
}
