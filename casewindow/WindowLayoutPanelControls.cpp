// The controls inside the header and the description panel, placed once the panels have their
// places: the header's buttons (or the calendar's case lists) in the column of the button bar's
// last button, its billing format or its description lookup on its second row, the description
// panel's date under the header's suffix and its times in the alternate identifier's column, each
// wide enough for its text, the calendar search's last day, and at 96 pixels per inch a small
// shift right of the decorations, whose fonts there come out narrower than their places.
#include <QImage>
#include <algorithm>
#include <vector>

#include "casewindow/WindowLayout.h"

#include "casewindow/CaseFControls.h"
#include "framework/ui/kernel/Form.h"
#include "casewindow/panels/HostedPanels.h"
#include "core/Globals.h"
#include "datagrid/DrawingHelpers.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "dialogs/ClientCaseLookF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "editors/DBSpinEdit.h"
#include "framework/base/DateTime.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// How far right the decorations and the calendar controls move at 96 pixels per inch.
constexpr int kShiftAt96 = 6;

// The space between neighbouring controls, at the window's density.
int gapAt(int ppi) { return ppi * 6 / 120; }

TControl* controlOf(TForm* panel, const char* name) { return dynamic_cast<TControl*>(panel->FindComponent(name)); }

void shiftRight(TForm* panel, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (TControl* control = controlOf(panel, name)) control->SetLeft(control->Left() + kShiftAt96);
}


// A picker as wide as its text and its button need, never narrower than it was made.
int pickerWidth(TdcDBCustomDateTimePicker* picker, const AnsiString& sample) {
  const AnsiString text = picker->Text().size() > sample.size() ? picker->Text() : sample;
  return std::max(picker->Width(), MeasuredTextWidth(picker->Font(), text) + picker->GetButtonWidth() + 10);
}

int labelWidth(TextLabel* label) { return MeasuredTextWidth(label->Font(), label->Caption()) + 4; }

// The height a wrapped caption takes in its label's width.
int wrappedHeight(TextLabel* label) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas measure(&scratch);
  measure.SetFont(label->Font());
  // Two pixels short of the box: drawn, a line measured to the pixel may lose its last letter.
  TRect box{0, 0, label->Width() - 2, 0};
  measure.drawText(box, label->Caption(), textWordBreak | textCalculateRect);
  return box.Height();
}

// A wrapped caption in a box with little room: a point smaller while its lines would be cut,
// down to the smallest size still read without effort.
void fitWrappedCaption(TextLabel* label) {
  constexpr int kSmallestPoints = 6;
  while (wrappedHeight(label) > label->Height() && label->Font()->Size() > kSmallestPoints)
    label->Font()->SetSize(label->Font()->Size() - 1);
}

// The item's band, left to right from under the header's suffix: the day's name, the date whole,
// "Start time" right before the start, the end at the alternate identifier's right edge when
// there is room for it, and the case-list marker after it. Each keeps clear of the one before: the
// suffix is narrower than a date at some densities.
void placeCalendarBand(TForm* band, TControl* suffix, TControl* column, int gap) {
  auto* date = dynamic_cast<TdcDBCustomDateTimePicker*>(controlOf(band, "CalDate"));
  auto* start = dynamic_cast<TdcDBCustomDateTimePicker*>(controlOf(band, "CalTime"));
  auto* end = dynamic_cast<TdcDBCustomDateTimePicker*>(controlOf(band, "CalTime2"));
  auto* day = dynamic_cast<TextLabel*>(controlOf(band, "LabelDayOfWeek"));
  auto* startLabel = dynamic_cast<TextLabel*>(controlOf(band, "Label2"));
  if (!date || !start || !end || !suffix) return;
  const int dateLeft = suffix->Left();
  date->SetBounds(dateLeft, date->Top(), std::max(suffix->Width(), pickerWidth(date, "00/00/0000")), date->Height());
  if (day) {
    const int dayWidth = MeasuredTextWidth(day->Font(), "Wednesday") + 4;
    day->SetAlignment(taRightJustify);
    day->SetBounds(dateLeft - gap - dayWidth, day->Top(), dayWidth, day->Height());
  }
  const int labelW = startLabel ? labelWidth(startLabel) : 0;
  const int startWidth = pickerWidth(start, "12:00 AM");
  int startLeft = date->Left() + date->Width() + gap + labelW + gap / 2;
  if (column) startLeft = std::max(startLeft, column->Left());
  start->SetBounds(startLeft, start->Top(), startWidth, start->Height());
  if (startLabel) startLabel->SetBounds(startLeft - gap / 2 - labelW, startLabel->Top(), labelW, startLabel->Height());
  const int endWidth = pickerWidth(end, "12:00 AM");
  int endLeft = startLeft + startWidth + gap;
  if (column) endLeft = std::max(endLeft, column->Left() + column->Width() - endWidth);
  end->SetBounds(endLeft, end->Top(), endWidth, end->Height());
  if (auto* caseLists = dynamic_cast<TextLabel*>(controlOf(band, "LabelCaseList")))
    caseLists->SetBounds(endLeft + endWidth + gap, caseLists->Top(), labelWidth(caseLists), caseLists->Height());
}
}  // namespace

void WindowLayout::placeHeaderControls() {
  TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook);
  if (!header) return;
  const auto gap = [this] { return gapAt(window_.PixelsPerInch()); };
  // Its lookups were fitted to their text as it was made, before it took the screen's density.
  if (auto* lookups = dynamic_cast<TClientCaseLookF*>(header)) lookups->SizeLookupFields();
  TControl* clientName = controlOf(header, "ClientName");
  // The calendar's case lists take room the client name gives up.
  if (CalendarParameter && clientName) clientName->SetWidth(clientName->Width() - clientName->Width() / 4);
  TControl* suffix = controlOf(header, "CaseSuffix");
  TControl* bevel = controlOf(header, "Bevel1");
  if (bevel && suffix) bevel->SetTop(suffix->Top() + suffix->Height() + 2);

  // The right-hand column under the button bar's last button: the fee split and the addresses,
  // or in the calendar the case lists in their frame.
  const int column = c_.AccountStatusBitBtn->Left();
  TControl* feeSplit = controlOf(header, "FeeSplitBitBtn");
  if (feeSplit) {
    feeSplit->SetBounds(column, 4, std::min(feeSplit->Width(), header->Width() - column - 2), feeSplit->Height());
    if (TControl* addresses = controlOf(header, "CaseAddressBitBtn"))
      addresses->SetBounds(column, feeSplit->Top() + feeSplit->Height() + 2, feeSplit->Width(), addresses->Height());
  }
  TControl* alternateID = controlOf(header, "AlternateID");
  if (alternateID && alternateID->Left() < column)
    alternateID->SetWidth(std::min(alternateID->Width(), column - gap() - alternateID->Left()));
  if (TControl* separator = controlOf(header, "Bevel2"); separator && alternateID)
    separator->SetLeft(alternateID->Left() + alternateID->Width() + gap() / 2);
  // The matter's billing format and the delinquency mark on the second row, from under the suffix
  // on, ending before the buttons' column.
  if (suffix) {
    std::vector<TControl*> group;
    int groupWidth = 0;
    for (const char* name : {"LabelFormatCode", "AltBillFormat", "LabelDelinquent", "SBDelinquent"})
      if (TControl* control = controlOf(header, name)) {
        group.push_back(control);
        groupWidth += control->Width() + gap();
      }
    const int row = (bevel ? bevel->Top() + bevel->Height() : suffix->Top() + suffix->Height()) + gap();
    int left = std::max(clientName ? clientName->Left() : 0, std::min(suffix->Left(), column - groupWidth));
    for (TControl* control : group) {
      control->SetBounds(left, row + (suffix->Height() - control->Height()) / 2, control->Width(), control->Height());
      left += control->Width() + gap();
    }
    // The description lookup stands on the same row while no matter is shown, its list ending
    // before the buttons' column.
    if (auto* lookups = dynamic_cast<TClientCaseLookF1*>(header)) {
      TControl* label = lookups->LabelDescLine;
      label->SetTop(row + (suffix->Height() - label->Height()) / 2);
      lookups->SpinEditDescLine->SetTop(row);
      TControl* list = lookups->ComboBoxCaseDesc;
      list->SetBounds(list->Left(), row, std::min(list->Width(), column - gap() - list->Left()), list->Height());
    }
  }
  if (TControl* caseLists = controlOf(header, "FileListBox1")) {
    const int left = column + (window_.PixelsPerInch() == 96 ? kShiftAt96 : 0);
    caseLists->SetBounds(left, 4, std::min(caseLists->Width(), header->Width() - left - 2), caseLists->Height());
    FitCalendarCaseListToHeader();
  }
  if (auto* names = dynamic_cast<TdcDBLookupCombo*>(clientName))
    names->SetDropDownWidth(names->Width() - qn::ui::screenFacts().horizontalScrollBarHeight - 12);
}

void WindowLayout::FitCalendarCaseListToHeader() {
  TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook);
  TControl* caseLists = header ? controlOf(header, "FileListBox1") : nullptr;
  if (!caseLists) return;
  caseLists->SetHeight(header->Height() - 10);
  if (TControl* frame = controlOf(header, "Shape1"))
    frame->SetBounds(caseLists->Left() - 1, caseLists->Top() - 1, caseLists->Width() + 2, caseLists->Height() + 2);
}

void WindowLayout::placeDescriptionControls() {
  TForm* description = FindHostedPanel(HostedPanel::CaseDescription);
  if (!description) return;
  TForm* header = FindHostedPanel(HostedPanel::ClientCaseLook);
  auto headerControl = [header](const char* name) { return header ? controlOf(header, name) : nullptr; };
  if (TControl* button = controlOf(description, "DescriptionBitBtn"))
    if (TControl* feeSplit = headerControl("FeeSplitBitBtn"))
      button->SetBounds(feeSplit->Left() + 1, button->Top(), feeSplit->Width(), button->Height());
  if (auto* label = dynamic_cast<TextLabel*>(controlOf(description, "Label2"))) label->SetCaption("Start time");
  // The last day the calendar's search reaches, shown in the date order in force.
  if (auto* last = dynamic_cast<TdcDBCustomDateTimePicker*>(controlOf(description, "CalDate2")))
    last->SetDate(EncodeDate(2079, 12, 31));
  if (window_.PixelsPerInch() == 96) shiftRight(description, {"Bevel1"});
  placeCalendarBand(description, headerControl("CaseSuffix"), headerControl("AlternateID"),
                    gapAt(window_.PixelsPerInch()));
  // The case-list frame goes on from where the band placed its caption up to the window's edge,
  // where the calendar's band ends, stopping short of it as the frames below do: a line on the
  // edge would run into the window's border. The caption wraps inside it, centred, clear of its
  // lines.
  if (auto* caseList = dynamic_cast<TextLabel*>(controlOf(description, "LabelCaseList"))) {
    const int margin = gapAt(window_.PixelsPerInch());
    const int frameLeft = caseList->Left();
    const int frameWidth = window_.ClientWidth() - description->Left() - frameLeft - margin / 2;
    // As tall as the band is in the calendar, which cuts what lies below it; never from the
    // label's height as the case screen left it, so both ways into the calendar show one frame.
    const int frameHeight = AtScreenDensity(window_.PixelsPerInch(), 30);
    // Sized here to its frame: sized to its text, a change of colour would shrink it inside.
    caseList->SetAutoSize(false);
    caseList->SetAlignment(taCenter);
    caseList->SetBounds(frameLeft + margin, margin / 2, frameWidth - 2 * margin, frameHeight - margin);
    fitWrappedCaption(caseList);
    const int lines = wrappedHeight(caseList);
    caseList->SetBounds(caseList->Left(), (frameHeight - lines) / 2, caseList->Width(), lines);
    if (TControl* frame = controlOf(description, "Shape1")) frame->SetBounds(frameLeft, 0, frameWidth, frameHeight);
  }
}
