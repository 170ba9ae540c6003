/*
 * Builds the docked panel for the matter's first description line, which is bound to DM->Case1_,
 * together with a hidden calendar band of date and time pickers, an item-code combo and a framed
 * case-list caption. The constructor places every control at fixed coordinates and hooks each
 * handler through a lambda that captures this. Each time the panel is shown, FormShow refills the
 * combo from the code table's item records. ComboBox1CloseUp later cuts a chosen entry back to its
 * two-character code. The expand button opens a modal window just under the panel showing the
 * description with its narrative codes expanded.
 */
#include "casewindow/panels/CaseDescriptionF.h"

#include <memory>

#include "casewindow/panels/FullDsc1F.h"
#include "casewindow/panels/NarrativeTextExpansion.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateFormat.h"
#include "framework/base/Exception.h"
#include "framework/base/FormVariables.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

TCaseDescriptionF* CaseDescriptionF = nullptr;

namespace {

// The design size only: each band is aligned alClient, so it takes whatever size the parent later
// gives the panel.
constexpr int kWidth = 783;
constexpr int kHeight = 26;

// The code table: its records are 144 bytes; the calendar item codes have type "I".
constexpr int kTypeCodeKeyPath = 1;
// Records are read into a buffer of this size and taken apart by fixed offsets: the type is at
// index 4, the code at 6–7 and the text at 11–40.
constexpr std::size_t kCodeTableRecord = 144;
constexpr char kItemCodeType = 'I';

// A band fills the row the main window gives the panel, which is wider than the design: the
// description button stands in the window's right-hand column.
TPanel* band(TCaseDescriptionF* form, const char* name) {
  // Both bands take the whole client area of the same form; PanelCalendarDateTime starts hidden,
  // so the description band is the one seen until the calendar band is made visible.
  auto* panel = PlaceControl<TPanel>(form, form, 0, 0, kWidth, kHeight);
  panel->SetAlign(alClient);
  panel->SetName(name);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clScrollBar);
  return panel;
}

TextLabel* label(TCaseDescriptionF* form, TPanel* parent, const char* name, const char* caption, int left,
                 int width) {
  auto* text = PlaceControl<TextLabel>(form, parent, left, 5, width, 16);
  text->SetName(name);
  text->SetCaption(caption);
  return text;
}

TdcDBDateTimePicker* picker(TCaseDescriptionF* form, const char* name, TdcDTEditDataType kind, int left, int width) {
  // Every picker goes on the calendar band, 2 pixels down and 22 high; kind decides whether it
  // edits an unbound date or a time.
  auto* p = PlaceControl<TdcDBDateTimePicker>(form, form->PanelCalendarDateTime, left, 2, width, 22);
  p->SetName(name);
  p->SetUnboundDataType(kind);
  return p;
}

}  // namespace

TCaseDescriptionF::TCaseDescriptionF(TComponent* AOwner) : DockedPanel(AOwner) {
  SetName("CaseDescriptionF");
  SetColor(clScrollBar);
  SetWidth(kWidth);
  SetClientHeight(kHeight);

  PanelCaseDescription = band(this, "PanelCaseDescription");
  LabelDescription1 = label(this, PanelCaseDescription, "LabelDescription1", "Description Line 1", 6, 114);
  CaseDescription = PlaceControl<TdcDBEdit>(this, PanelCaseDescription, 124, 2, 400, 22);
  CaseDescription->SetName("CaseDescription");
  // Without a data module the edit gets no data source here, though its field name is still set.
  if (DM) CaseDescription->SetDataSource(DM->SourceOf(DM->Case1_));
  CaseDescription->SetDataField("Description Line 1");
  ExpandSB = PlaceControl<TSpeedButton>(this, PanelCaseDescription, 527, 2, 24, 22);
  ExpandSB->SetName("ExpandSB");
  ExpandSB->SetCaption("+");
  ExpandSB->SetHint("Show the description with its narrative codes expanded");
  ExpandSB->SetShowHint(true);
  // Starts disabled; CaseDescriptionChange enables it only while the description text contains a
  // '+'.
  ExpandSB->SetEnabled(false);
  DescriptionBitBtn = PlaceControl<GlyphButton>(this, PanelCaseDescription, 556, 1, 100, 24);
  DescriptionBitBtn->SetName("DescriptionBitBtn");
  DescriptionBitBtn->SetCaption("&Descriptions");

  // Shown by the calendar's screens; the end time and the case-list marker only in calendar mode.
  PanelCalendarDateTime = band(this, "PanelCalendarDateTime");
  PanelCalendarDateTime->SetVisible(false);
  CalDate = picker(this, "CalDate", dcDTEdtDate, 124, 96);
  LabelDayOfWeek = label(this, PanelCalendarDateTime, "LabelDayOfWeek", "", 224, 72);
  Label2 = label(this, PanelCalendarDateTime, "Label2", "Start time", 300, 58);
  CalTime = picker(this, "CalTime", dcDTEdtTime, 360, 84);
  // An edit's white, not the band's grey: empty, it must still show where the time goes.
  CalTime->SetColor(clWhite);
  CalTime2 = picker(this, "CalTime2", dcDTEdtTime, 448, 84);
  CalTime2->SetEnabled(false);
  CalDate2 = picker(this, "CalDate2", dcDTEdtDate, 536, 96);
  CalDate2->SetVisible(false);
  ComboBox1 = PlaceControl<ComboBox>(this, PanelCalendarDateTime, 636, 2, 140, 22);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetVisible(false);
  // The search's captions of its first date and of the item filter; the search places them.
  LabelFrom = label(this, PanelCalendarDateTime, "LabelFrom", "From", 224, 40);
  LabelFrom->SetVisible(false);
  LabelItem1 = label(this, PanelCalendarDateTime, "LabelItem1", "Item 1", 600, 40);
  LabelItem1->SetVisible(false);
  Shape1 = PlaceControl<ShapeControl>(this, PanelCalendarDateTime, 636, 2, 96, 22);
  Shape1->SetName("Shape1");
  Shape1->SetEnabled(false);
  // A frame round the case-list caption: its pen draws the lines, the band shows inside.
  Shape1->SetBrush({Shape1->BrushColor(), BrushStyle::clear});
  // Small and wrapped: the band leaves it little room beside the item's times.
  LabelCaseList = PlaceControl<TextLabel>(this, PanelCalendarDateTime, 642, 0, 124, 30);
  LabelCaseList->SetName("LabelCaseList");
  LabelCaseList->SetCaption("Create records by case list");
  LabelCaseList->SetWordWrap(true);
  LabelCaseList->Font()->SetSize(7);
  LabelCaseList->SetEnabled(false);

  // Both date pickers share CalDateChange, which always reads CalDate whichever of them fired.
  // Both time pickers share the same three key handlers.
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  ComboBox1->OnCloseUp = [this](TObject* Sender) { ComboBox1CloseUp(Sender); };
  CaseDescription->OnChange = [this](TObject* Sender) { CaseDescriptionChange(Sender); };
  ExpandSB->OnClick = [this](TObject* Sender) { ExpandSBClick(Sender); };
  DescriptionBitBtn->OnClick = [this](TObject* Sender) { DescriptionBitBtnClick(Sender); };
  for (TdcDBDateTimePicker* date : {CalDate, CalDate2})
    date->OnChange = [this](TObject* Sender) { CalDateChange(Sender); };
  for (TdcDBDateTimePicker* time : {CalTime, CalTime2}) {
    time->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { CalTimeKeyDown(Sender, Key, Shift); };
    time->OnKeyUp = [this](TObject* Sender, WORD& Key, TShiftState Shift) { CalTimeKeyUp(Sender, Key, Shift); };
    time->OnKeyPress = [this](TObject* Sender, char& Key) { CalTimeKeyPress(Sender, Key); };
  }
}

void TCaseDescriptionF::FormShow(TObject*) {
  // Shown again, the panel lists the codes once.
  ComboBox1->Items()->Clear();
  // An empty record directory falls back to the data directory before the code table is opened.
  if (RecordFileDir.empty()) RecordFileDir = DataDir;
  try {
    OpenStandardFile(StandardFileNo::CodeTable);
    if (IsRecordFileOpen(StandardFileNo::CodeTable)) {
      SetKeyPath(StandardFileNo::CodeTable, kTypeCodeKeyPath);
      // Blanked before each read: a record shorter than the table's reads as blanks past its end.
      AnsiString record(kCodeTableRecord, ' ');
      bool eof = false;
      // Searches key path 1 for type 'I' followed by five blanks. The loop then stops at the end
      // of the file or at the first record whose type byte is not 'I', so only item codes are
      // listed.
      bool found = FindRecord(StandardFileNo::CodeTable, AnsiString(1, kItemCodeType) + "     ", record, eof, 3);
      while (found && !eof && record[4] == kItemCodeType) {
        // Each entry is the two-character code, a space, then the 30-character text. This fixed
        // layout is why ComboBox1CloseUp can take the first two characters back as the code.
        ComboBox1->Items()->Add(record.substr(6, 2) + " " + record.substr(11, 30));
        record.assign(kCodeTableRecord, ' ');
        GetNextRecord(StandardFileNo::CodeTable, record, eof, 0);
      }
    }
  } catch (const Exception& e) {
    MessageDlg(e.Message(), mtError, {mbOK}, 0);
  }
  // Sits outside the try, so the table is closed even after an error has been shown.
  CloseRecordFile(StandardFileNo::CodeTable);
}

void TCaseDescriptionF::ComboBox1CloseUp(TObject*) {
  const int chosen = ComboBox1->ItemIndex();
  // Only the code before the space is kept in the edit. With nothing chosen the index is -1, and
  // the text is left as it was.
  if (chosen >= 0) ComboBox1->SetText(ComboBox1->Items()->Strings(chosen).substr(0, 2));
}

void TCaseDescriptionF::CaseDescriptionChange(TObject*) {
  ExpandSB->SetEnabled(CaseDescription->Text().find('+') != AnsiString::npos);
}

void TCaseDescriptionF::ExpandSBClick(TObject* Sender) {
  auto full = std::make_unique<TFullDsc1F>(this);
  // Right under the panel, in screen coordinates.
  const TControl* main = Parent();
  // With a parent, the panel's bottom is offset by the parent's top plus its frame height, which
  // is its height minus its client height. Without a parent, the panel's own bottom-left corner in
  // screen coordinates is used.
  const int top = main ? main->Height() + main->Top() + Top() + Height() - main->ClientHeight()
                       : ClientToScreen({0, Height()}).Y;
  // The window lines up 4 pixels inside the description edit's left edge and is as wide as the
  // edit.
  const int left = (main ? main->Left() : ClientToScreen({0, 0}).X) + CaseDescription->Left() + 4;
  full->SetBounds(left, top, CaseDescription->Width(), full->Height());
  // The memo sits 3 pixels inside Shape1 and leaves 22 pixels below it; Label1 is placed in that
  // space, directly under the memo.
  full->Memo1->SetBounds(3, 3, full->Shape1->Width() - 6, full->Shape1->Height() - 22);
  full->Label1->SetBounds(5, full->Memo1->Top() + full->Memo1->Height(), full->Memo1->Width() - 2, 16);
  // When the sender's class name is TDescriptionsF, the line held in EditorLineToExpand is
  // expanded instead of the edit's text.
  const bool fromEditor = Sender && Sender->ClassName() == "TDescriptionsF";
  full->Memo1->SetText(ExpandNarrativeText(fromEditor ? EditorLineToExpand : CaseDescription->Text(), NarrativeList, false));
  full->runModal();
}

void TCaseDescriptionF::CalDateChange(TObject*) {
  const TDateTime date = CalDate->ShownValue();
  // The weekday name is set only while the label is visible, the picker has text and the date is
  // not zero; otherwise the caption keeps its last value.
  if (LabelDayOfWeek->Visible() && !CalDate->Text().empty() && date != 0)
    LabelDayOfWeek->SetCaption(FormatDateTime("dddd", date));
}

namespace {

// Registration depends on the application unit, and records both the class and the
// CaseDescriptionF form variable.
UnitRegistration unit("casewindow/CaseDescriptionF", {"framework/ui/Application"}, [] {
  RegisterClass<TCaseDescriptionF>();
  RegisterFormVariable(CaseDescriptionF);
});

}  // namespace
