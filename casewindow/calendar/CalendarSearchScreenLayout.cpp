// The calendar's search screen laid over the entry screen: the entry's attorney list, place,
// description, times and item codes give way to the criteria (the attorney box under the case
// suffix, "From" and "to" dates, the "Item 1" filter), and are given back when the search is left.
#include <algorithm>
#include <initializer_list>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/FileList.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/ScreenFacts.h"

namespace {

constexpr int kLabelGap = 4;
constexpr int kCriterionGap = 8;

// Where a control lies in one of its containers.
TPoint placeIn(const TControl* Control, const TControl* Container) {
  TPoint at{0, 0};
  for (const TControl* c = Control; c && c != Container; c = c->Parent()) {
    at.X += c->Left();
    at.Y += c->Top();
  }
  return at;
}

}  // namespace

void CalendarSearchScreen::showCalendarEntryParts(bool Shown) {
  // Kept from the entry screen when the search first covers it, given back when it is left.
  const bool entering = !Shown && !form_.PanelCalSearch->Visible();
  form_.PanelAttys->SetVisible(Shown);
  form_.PanelPlace->SetVisible(Shown);
  if (MemoF) MemoF->SetVisible(Shown);
  if (ClientCaseLookF1) {
    if (entering) caseListShown_ = ClientCaseLookF1->FileListBox1->Visible();
    ClientCaseLookF1->FileListBox1->SetVisible(Shown && caseListShown_);
    ClientCaseLookF1->Shape1->SetVisible(Shown && caseListShown_);
  }
  if (TCaseDescriptionF* band = CaseDescriptionF) {
    if (entering) {
      entryLabel_ = band->Label2->BoundsRect();
      entryDateWidths_ = {band->CalDate->Width(), band->CalDate2->Width()};
      entryItemFilter_ = band->ComboBox1->BoundsRect();
    }
    for (TControl* entry : std::initializer_list<TControl*>{band->CalTime, band->CalTime2, band->LabelCaseList,
                                                            band->Shape1, band->LabelDayOfWeek})
      entry->SetVisible(Shown);
    for (TControl* criterion : std::initializer_list<TControl*>{band->CalDate2, band->ComboBox1, band->LabelFrom,
                                                                band->LabelItem1})
      criterion->SetVisible(!Shown);
    if (Shown) {
      // The date changed meanwhile (it was the search's first date) while the day's name was
      // hidden and so kept: it names the date shown again.
      band->CalDateChange(band->CalDate);
      band->Label2->SetCaption("Start time");
      band->Label2->SetBoundsRect(entryLabel_);
      band->CalDate->SetWidth(entryDateWidths_[0]);
      band->CalDate2->SetWidth(entryDateWidths_[1]);
      band->ComboBox1->SetBoundsRect(entryItemFilter_);
    } else {
      placeCalendarSearchCriteria();
    }
    // A part hidden where the search's criteria now stand must leave no trace on the band.
    band->PanelCalendarDateTime->Invalidate();
  }
  // The item codes' rows lie between the band and the search's grid.
  if (CaType1F) CaType1F->SetVisible(Shown);
  CodePickerPanel* codes[] = {CaType2F, CaType3F};
  for (size_t i = 0; i < std::size(codes); ++i) {
    if (!codes[i]) continue;
    if (entering) entryCodesShown_[i] = codes[i]->Visible();
    codes[i]->SetVisible(Shown && entryCodesShown_[i]);
  }
  if (RA1F) {
    if (entering) entryAttorneyPlace_ = RA1F->BoundsRect();
    if (entering && ClientCaseLookF1) entryHeaderHeight_ = ClientCaseLookF1->Height();
    // Unbound from the matter's first attorney while it is a criterion.
    RA1F->Label1->SetCaption(Shown ? "Resp Atty 1" : "Atty");
    // With no matter shown the box's controls are hidden; the search needs them.
    for (TControl* c : std::initializer_list<TControl*>{RA1F, RA1F->Label1, RA1F->CCACode, RA1F->CCAName})
      c->SetVisible(!Shown);
    if (Shown) {
      RA1F->SetBounds(entryAttorneyPlace_.Left, entryAttorneyPlace_.Top, 0, entryAttorneyPlace_.Height());
      if (ClientCaseLookF1) ClientCaseLookF1->SetHeight(entryHeaderHeight_);
    } else {
      placeCalendarSearchAttorney();
    }
  }
  // The entry screen's export sends the item on screen; the search's comes with its result.
  form_.ExportBitBtn->SetVisible(Shown);
  // The entry's own commands go with it: on the search screen their Alt letters are the search's
  // (X leaves the search, M opens the month, E edits the found item, I and X were the narrative
  // bar's Insert and Expand).
  for (TControl* command : std::initializer_list<TControl*>{form_.ExitBitBtn, form_.CleanUpBitBtn, form_.ZOLTBitBtn})
    command->SetVisible(Shown);
  if (NarrF) NarrF->SetVisible(Shown);
}

void CalendarSearchScreen::placeCalendarSearchCriteria() {
  TCaseDescriptionF* band = CaseDescriptionF;
  Canvas& canvas = form_.CalGrid->canvas();
  canvas.SetFont(band->CalDate->Font());
  // A date box as wide as the longest date of the order in force and its button.
  const int dateWidth = canvas.textWidth(DateToStr(EncodeDate(2079, 12, 28))) + 36;
  band->CalDate->SetWidth(std::max(band->CalDate->Width(), dateWidth));
  const int top = entryLabel_.Top;
  const int height = entryLabel_.Height();
  canvas.SetFont(band->LabelFrom->Font());
  const int fromWidth = canvas.textWidth("From") + 4;
  band->LabelFrom->SetBounds(band->CalDate->Left() - kLabelGap - fromWidth, top, fromWidth, height);
  canvas.SetFont(band->Label2->Font());
  band->Label2->SetCaption("to");
  band->Label2->SetBounds(band->CalDate->Left() + band->CalDate->Width() + kCriterionGap, top,
                          canvas.textWidth("to") + 4, height);
  band->CalDate2->SetBounds(band->Label2->Left() + band->Label2->Width() + kLabelGap, band->CalDate2->Top(),
                            std::max(entryDateWidths_[1], dateWidth), band->CalDate2->Height());
  canvas.SetFont(band->LabelItem1->Font());
  band->LabelItem1->SetBounds(band->CalDate2->Left() + band->CalDate2->Width() + kCriterionGap, top,
                              canvas.textWidth("Item 1") + 4, height);
  // The filter takes what the band has left: it shows a two-letter code once one is chosen.
  const int filterLeft = band->LabelItem1->Left() + band->LabelItem1->Width() + kLabelGap;
  const int room = band->PanelCalendarDateTime->Width() - filterLeft - 2;
  band->ComboBox1->SetBounds(filterLeft, band->ComboBox1->Top(), std::min(entryItemFilter_.Width(), room),
                             band->ComboBox1->Height());
  // Its list opens wide enough to read the items' names, with a scroll bar beside them.
  canvas.SetFont(band->ComboBox1->Font());
  int widest = 0;
  for (int i = 0; i < band->ComboBox1->Items()->Count(); ++i)
    widest = std::max(widest, canvas.textWidth(band->ComboBox1->Items()->Strings(i)));
  const int scrollBar = qn::ui::screenFacts().verticalScrollBarWidth * form_.PixelsPerInch() / 96;
  band->ComboBox1->SetDropDownWidth(widest + scrollBar + 2 * kCriterionGap);
}

void CalendarSearchScreen::placeCalendarSearchAttorney() {
  // Wide enough for the name box with its button.
  const int width = std::max(CaType1F ? CaType1F->Width() : RA1F->Width(),
                             RA1F->CCAName->Left() + RA1F->CCAName->Width() + 2);
  if (!ClientCaseLookF1) {
    RA1F->SetWidth(width);
    return;
  }
  TControl* header = ClientCaseLookF1;
  const TPoint suffix = placeIn(ClientCaseLookF1->CaseSuffix, &form_);
  int bottom = header->Top() + entryHeaderHeight_;
  if (CaseDescriptionF) bottom = std::min(bottom, CaseDescriptionF->Top());
  const int left = suffix.X - RA1F->CCACode->Left();
  RA1F->SetBounds(left, bottom - RA1F->Height(), std::min(width, header->Left() + header->Width() - left),
                  RA1F->Height());
  // Its row of lookups stays whole above the box, which no part of it covers.
  header->SetHeight(RA1F->Top() - header->Top());
}
