/*
 * Builds and drives the lookup form: an incremental search box over a grid of the dataset, an
 * optional "search by" index list, a status line, up to two user buttons and OK and Cancel. The
 * constructor creates each control in code and wires its events. On show, prepareToShow fixes the
 * largest size, links the data source and status link, puts index columns first and calls
 * LayoutForm, which sizes the form from the grid's column widths. DoActivate runs once to focus
 * the search box and apply InitialSearch; Return, a double-click or OK close with mrOk, and
 * CloseQuery refuses while the index list is open.
 */
#include "datagrid/dialogs/LookupDialogForm.h"

#include <algorithm>
#include <vector>

#include "datagrid/datasets/ControlsHeld.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/controls/IncrementalSearch.h"
#include "datagrid/Intl.h"
#include "datagrid/IntlDialogTexts.h"
#include "datagrid/SelectedLists.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCompare.h"
#include "framework/db/DataLink.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/ScreenDensity.h"
#include "framework/ui/kernel/ScreenFacts.h"
#include "framework/ui/controls/SectionHeader.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "recordmgr/Table.h"

namespace {

constexpr int kMargin = 8;  // the grid's distance from the form's left edge and the labels' top

// Owner and parent differ for the user buttons: the form owns them while the panel shows them.
template <typename T>
T* Make(TComponent* owner, TWinControl* parent) {
  T* control = new T(owner);
  control->SetParent(parent);
  return control;
}

// The index the dataset keeps its records in, when it has index information.
TttTable* IndexedTable(TDataSet* dataSet) { return dynamic_cast<TttTable*>(dataSet); }

// A button as wide as its caption needs, and never narrower than the usual.
void FitCaption(TButton* button, TFont* font) {
  // The floor is 75 pixels scaled to the screen density; otherwise the caption width plus 16, e.g.
  // a caption measuring 80 gives 96.
  button->SetWidth(std::max(qn::ui::atScreenDensity(75), MeasuredTextWidth(font, button->Caption()) + 16));
}

}  // namespace

// The status line follows every change of the record shown.
class TdcLookupDlg::StatusLink : public TDataLink {
 public:
  // The form owns this link, and its destructor detaches it before the form goes away.
  explicit StatusLink(TdcLookupDlg& form) : form_(form) {}

 protected:
  void ActiveChanged() override { form_.UpdateStatus(); }
  void DataSetChanged() override { form_.UpdateStatus(); }

 private:
  TdcLookupDlg& form_;
};

// ---- the index list ----

TdcTempKeyCombo::TdcTempKeyCombo(TComponent* AOwner) : TdcKeyCombo(AOwner) { SetVisible(false); }

// A plain Down key opens the list instead of moving its selection; Key is zeroed so the base class
// does not also act on it. Alt+Down is left to the base.
void TdcTempKeyCombo::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_DOWN && !Shift.Contains(ssAlt) && !DroppedDown()) {
    SetDroppedDown(true);
    Key = 0;
    return;
  }
  TdcKeyCombo::KeyDown(Key, Shift);
}

void TdcTempKeyCombo::KeyUp(WORD& Key, TShiftState Shift) {
  // Return or Escape closes the list and sends focus back to ReturnFocusTo; the base still
  // receives the key.
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    SetDroppedDown(false);
    if (ReturnFocusTo && ReturnFocusTo->CanFocus()) ReturnFocusTo->SetFocus();
  }
  TdcKeyCombo::KeyUp(Key, Shift);
}

// ---- the form ----

TdcLookupDlg::TdcLookupDlg(TComponent* AOwner) : TForm(AOwner), statusLink_(std::make_unique<StatusLink>(*this)) {
  SetCaption("Lookup");
  SetBorderStyle(bsDialog);
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});
  SetClientWidth(344);
  SetClientHeight(343);
  // Key preview lets formKeyDown see Return and navigation keys before the focused search box
  // does.
  SetKeyPreview(true);

  // One data source serves the search box, the grid and, once shown, the status link and the index
  // list.
  DataSource1 = new TdcDataSource(this);
  dcIncrementalSearch1 = Make<TdcIncrementalSearch>(this, this);
  dcIncrementalSearch1->SetName("dcIncrementalSearch1");
  dcIncrementalSearch1->SetDataSource(DataSource1);
  dcIncrementalSearch1->SetTabOrder(0);

  SearchCharacterLabel = Make<TextLabel>(this, this);
  SearchCharacterLabel->SetAutoSize(true);
  SearchCharacterLabel->SetCaption("&Search Characters");
  SearchCharacterLabel->SetFocusControl(dcIncrementalSearch1);
  SearchCharacterLabel->SetLeft(kMargin);
  SearchCharacterLabel->SetTop(kMargin);

  SortByLabel = Make<TextLabel>(this, this);
  SortByLabel->SetAutoSize(true);
  SortByLabel->SetCaption("Search &By");
  SortByLabel->SetLeft(kMargin);
  // Starts at the search label's spot; LayoutForm moves it beside or below the grid.
  SortByLabel->SetTop(kMargin);
  SortByLabel->SetVisible(false);

  dcDBGrid1 = Make<TdcDBGrid>(this, this);
  dcDBGrid1->SetName("dcDBGrid1");
  dcDBGrid1->SetDataSource(DataSource1);
  dcDBGrid1->SetTitleColor(clBtnFace);
  // RunForm later replaces these options with its own GridOptions.
  dcDBGrid1->SetDBOptions(dcDBGrid1->DBOptions().Exclude(dgEditing));
  dcDBGrid1->SetTabOrder(2);
  dcDBGrid1->OnDblClick = [this](TObject*) { gridDblClick(); };
  dcDBGrid1->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { gridMouseDown(X, Y); };
  dcDBGrid1->OnColumnMoved = [this](TObject*, int, int) { columnMoved(); };

  StatusHeader = Make<SectionHeader>(this, this);
  // Two sections: the table name and the record position, filled by UpdateStatus.
  StatusHeader->Sections()->Add();
  StatusHeader->Sections()->Add();
  StatusHeader->SetVisible(false);

  UserButtonPanel = Make<TPanel>(this, this);
  UserButtonPanel->SetCaption("");
  UserButtonPanel->SetBevelOuter(bvNone);
  UserButtonPanel->SetTabOrder(3);
  UserButtonPanel->SetVisible(false);
  UserButton1 = Make<TButton>(this, UserButtonPanel);
  UserButton2 = Make<TButton>(this, UserButtonPanel);
  UserButton1->SetVisible(false);
  UserButton2->SetVisible(false);
  // Both user buttons pass the form and its dataset to the handler.
  UserButton1->OnClick = [this](TObject*) {
    if (OnUserButton1Click) OnUserButton1Click(this, DataSet);
  };
  UserButton2->OnClick = [this](TObject*) {
    if (OnUserButton2Click) OnUserButton2Click(this, DataSet);
  };

  OKButton = CreateDialogButton(this, dbkOK);
  OKButton->SetTabOrder(4);
  OKButton->SetDefault(true);
  CancelButton = CreateDialogButton(this, dbkCancel);
  CancelButton->SetTabOrder(5);

  KeyCombo = Make<TdcTempKeyCombo>(this, this);
  // Where focus goes after the list is closed with Return or Escape.
  KeyCombo->ReturnFocusTo = dcIncrementalSearch1;
  KeyCombo->OnChange = [this](TObject*) { indexChosen(); };

  OnShow = [this](TObject*) { prepareToShow(); };
  OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) { formKeyDown(Key, Shift); };
}

// Detaching first keeps dataset changes from calling UpdateStatus on a form that is being
// destroyed.
TdcLookupDlg::~TdcLookupDlg() { statusLink_->SetDataSource(nullptr); }

bool TdcLookupDlg::searchByShown() const { return Options.Contains(opShowSearchBy); }
// Grouping applies only while the search-by list is shown.
bool TdcLookupDlg::grouped() const { return searchByShown() && Options.Contains(opGroupControls); }

int TdcLookupDlg::frameHeight() const {
  const ScreenFacts facts = qn::ui::screenFacts();
  return 2 * facts.dialogFrameHeight + facts.captionHeight + 9;
}

void TdcLookupDlg::prepareToShow() {
  // Search by is offered only for datasets that can carry index information; otherwise the option
  // is dropped from this form's own copy of Options.
  const bool knowsIndexes = DataSet && (DataSet->InheritsFrom("TdcTable") || DataSet->InheritsFrom("TdcClientDataSet") ||
                                        IndexedTable(DataSet) || FindPublishedProperty(DataSet, "IndexDefs"));
  if (!knowsIndexes) Options.Exclude(opShowSearchBy);

  const ScreenFacts facts = qn::ui::screenFacts();
  // MaxWidth or MaxHeight of 0 means the screen limit. E.g. MaxHeight 209 on a 768-pixel-high
  // screen: limit 568, so the largest height is 209.
  const int screenWidth = facts.width - 40, screenHeight = facts.height - 200;
  largestWidth_ = MaxWidth > 0 ? std::min(MaxWidth, screenWidth) : screenWidth;
  largestHeight_ = MaxHeight > 0 ? std::min(MaxHeight, screenHeight) : screenHeight;
  const TRect area = facts.workArea;
  // Centres in the work area with 200 pixels taken off, clamped at 0: area 0 to 768 and height 209
  // gives (768 - 209 - 200) / 2 = 179.
  auto topFor = [&area](int height) { return std::max(0, (area.Top + area.Bottom - height - 200) / 2); };
  auto leftFor = [&area](int width) { return (area.Left + area.Right - width - 40) / 2; };
  SetTop(topFor(largestHeight_));
  SetLeft(leftFor(largestWidth_));

  // Runs only before the first activation. A left changed by the handler is kept for LayoutForm;
  // otherwise a changed largest width re-centres the form. Top is re-centred only when the handler
  // left it alone and the largest height changed.
  if (!activated_ && OnInitDialog) {
    const int width = largestWidth_, height = largestHeight_, left = Left(), top = Top();
    OnInitDialog(this);
    if (Left() != left) chosenLeft_ = Left();
    else if (largestWidth_ != width) SetLeft(leftFor(largestWidth_));
    if (Top() == top && largestHeight_ != height) SetTop(topFor(largestHeight_));
  }

  DataSource1->SetDataSet(DataSet);
  statusLink_->SetDataSource(DataSource1);
  const TdcSearchDialogIntl* texts = dcIntlDefaults->SearchDialog();
  Font()->SetStyle(dcIntlDefaults->DialogFontStyle);
  SearchCharacterLabel->SetCaption(texts->SearchCharLabel);
  SortByLabel->SetCaption(texts->SearchByLabel);
  dcIncrementalSearch1->SetHint(texts->SearchCharHint);
  KeyCombo->SetHint(texts->SearchByHint);

  // Columns are ordered before the status and layout, since LayoutForm measures both the column
  // widths and the status sections.
  OrderColumnsByIndex();
  dcIncrementalSearch1->PictureMaskFromField = PictureMaskFromField;
  UpdateStatus();
  LayoutForm(true);
  if (searchByShown()) {
    KeyCombo->SetShownFields(&dcDBGrid1->Selected());
    KeyCombo->SetDataSource(DataSource1);
  }
}

// ---- columns and the search field ----

void TdcLookupDlg::takeFirstColumnAsSearchField() {
  // Only for a grid driven by its column list over a dataset that is not an indexed TdcTable: the
  // first grid column becomes the search field.
  if (dcDBGrid1->UseTFields() || IsIndexedTdcTable(DataSet)) return;
  TField* first = dcDBGrid1->GetFieldCount() > 0 ? dcDBGrid1->GetFields(0) : nullptr;
  if (first) dcIncrementalSearch1->SearchField = first->FieldName();
}

void TdcLookupDlg::columnMoved() { takeFirstColumnAsSearchField(); }

// Puts the index fields first in index order and searches on the first one found. E.g. index
// (City, Name) over columns Name, Phone, City gives City, Name, Phone with City searched.
void TdcLookupDlg::OrderColumnsByIndex() {
  if (!DataSet) return;
  takeFirstColumnAsSearchField();
  TttTable* table = IndexedTable(DataSet);
  if (!table || !table->Active()) return;
  // Cleared so a table whose index fields are all hidden or absent keeps no stale search field.
  dcIncrementalSearch1->SearchField.clear();
  std::vector<TField*> indexFields;
  for (int i = 0; i < table->IndexFieldCount(); ++i)
    if (TField* field = table->GetIndexField(i)) indexFields.push_back(field);
  TStrings& selected = dcDBGrid1->Selected();
  {
    // Held only for the reordering; the block ends before the grid lays out its columns.
    ControlsHeld held(*DataSet);
    if (dcDBGrid1->UseTFields()) {
      // The column list is applied to the fields first, so reordering works on fields already set
      // up from it.
      if (!indexFields.empty()) ApplySelectedToFields(DataSet, selected);
      int position = 0;
      for (TField* field : indexFields) {
        if (!field->Visible()) continue;
        // Hidden index fields are skipped and take no position.
        field->SetIndex(position++);
        if (position == 1) dcIncrementalSearch1->SearchField = field->FieldName();
      }
    } else {
      int front = 0;
      for (TField* field : indexFields) {
        const int line = FindSelectedLine(selected, field->FieldName());
        // Index fields missing from the column list are skipped.
        if (line < 0) continue;
        selected.Move(line, front++);
        if (front == 1) dcIncrementalSearch1->SearchField = field->FieldName();
      }
    }
  }
  dcDBGrid1->LayoutColumns();
}

// ---- layout ----

int TdcLookupDlg::statusHeaderWidth() const {
  int width = 0;
  for (int i = 0; i < StatusHeader->Sections()->Count(); ++i) width += StatusHeader->Sections()->Items(i)->Width();
  return width;
}

int TdcLookupDlg::MinimumWidth() const {
  // The sort label's right edge plus 3 is the floor.
  int width = SortByLabel->Left() + MeasuredTextWidth(SortByLabel->Font(), SortByLabel->Caption()) + 3;
  const bool first = !UserButton1->Caption().empty(), second = !UserButton2->Caption().empty();
  if (Options.Contains(opShowOKCancel)) {
    // E.g. OK and Cancel of 75 each need 168; a user button of 75 adds 105, for 273.
    int buttons = OKButton->Width() + CancelButton->Width() + 18;
    if (first) buttons += UserButton1->Width() + 30;
    if (second) buttons += UserButton2->Width() + 30;
    width = std::max(width, buttons);
  } else if (first && second) {
    width = std::max(width, UserButton1->Width() + UserButton2->Width() + 35);
  } else if (first || second) {
    width = std::max(width, (first ? UserButton1 : UserButton2)->Width() + 35);
  }
  if (Options.Contains(opShowStatusBar)) width = std::max(width, statusHeaderWidth());
  return width;
}

int TdcLookupDlg::NeededGridWidth() const {
  // The scroll bar plus 4, plus each column's width and one grid line.
  int width = qn::ui::screenFacts().verticalScrollBarWidth + 4;
  for (int i = 0; i < dcDBGrid1->columnCount(); ++i) width += dcDBGrid1->columnWidth(i) + dcDBGrid1->lineWidth();
  return width;
}

void TdcLookupDlg::LayoutForm(bool Resize) {
  for (TButton* button : {UserButton1, UserButton2}) {
    button->SetVisible(!button->Caption().empty());
    FitCaption(button, button->Font());
  }
  const int minimum = MinimumWidth();
  const int needed = NeededGridWidth();
  const int last = dcDBGrid1->columnCount() - 1;
  // A grid narrower than the minimum widens its last data column to fill the form: minimum 300 and
  // needed 250 add 50. The check keeps the indicator column from being widened.
  if (needed < minimum && last >= dcDBGrid1->IndicatorOffset())
    dcDBGrid1->SetColWidths(last, dcDBGrid1->columnWidth(last) + minimum - needed);
  // Without Resize only the button sizes and the last column change, as after choosing an index.
  if (!Resize) return;

  // At most the largest width unless the minimum is larger; a horizontal scroll bar appears when
  // the columns need more.
  const int gridWidth = std::max(std::min(needed, largestWidth_), minimum);
  dcDBGrid1->setScrollBars(gridWidth >= needed ? scrollBarsVertical : scrollBarsBoth);
  SetClientWidth(kMargin + gridWidth + kMargin);
  // A left set by OnInitDialog is kept; otherwise the form is centred on the screen width.
  SetLeft(chosenLeft_ ? *chosenLeft_ : (qn::ui::screenFacts().width - Width()) / 2);

  SearchCharacterLabel->SetTop(kMargin);
  SearchCharacterLabel->SetLeft(kMargin);
  const int boxHeight = dcIncrementalSearch1->Height();
  // 13 pixels at 96 dpi, scaled, e.g. 16 at 120 dpi, leaves room for the label above the box.
  dcIncrementalSearch1->SetBounds(kMargin, Screen->PixelsPerInch() * 13 / 96 + SearchCharacterLabel->Top() + 3,
                                  gridWidth, boxHeight);
  dcDBGrid1->SetBounds(kMargin, dcIncrementalSearch1->Top() + boxHeight + 8, gridWidth, largestHeight_);
  int bottom = dcDBGrid1->Top() + dcDBGrid1->Height();

  const bool userButtons = UserButton1->Visible() || UserButton2->Visible();
  StatusHeader->SetVisible(StatusShown());
  if (StatusHeader->Visible()) {
    // The status line overlaps the grid's bottom edge by one pixel when buttons follow it, and
    // sits 10 below when nothing does.
    const int top = Options.Contains(opShowOKCancel) || userButtons ? bottom - 1 : bottom + 10;
    StatusHeader->SetBounds(kMargin, top, gridWidth, MeasuredTextHeight(StatusHeader->Font(), "0") + 6);
    bottom = StatusHeader->Top() + StatusHeader->Height();
  }

  SortByLabel->SetVisible(searchByShown());
  KeyCombo->SetVisible(searchByShown());
  if (grouped()) {
    // E.g. a grid 300 wide gives two fields of 140 with a 20-pixel gap.
    const int half = (gridWidth - 20) / 2;
    dcIncrementalSearch1->SetWidth(half);
    KeyCombo->SetBounds(dcIncrementalSearch1->Left() + half + 20, dcIncrementalSearch1->Top(), half, KeyCombo->Height());
    SortByLabel->SetLeft(KeyCombo->Left());
    SortByLabel->SetTop(SearchCharacterLabel->Top());
    // Between the search box (0) and the grid (2).
    KeyCombo->SetTabOrder(1);
  } else if (searchByShown()) {
    // Below whatever ends the grid, so the status line is never covered.
    SortByLabel->SetLeft(kMargin);
    SortByLabel->SetTop(bottom + 8);
    KeyCombo->SetBounds(kMargin, SortByLabel->Top() + SortByLabel->Height() + 3, gridWidth, KeyCombo->Height());
    bottom = KeyCombo->Top() + KeyCombo->Height();
  }

  UserButtonPanel->SetVisible(userButtons);
  if (userButtons) {
    int x = 10;
    for (TButton* button : {UserButton1, UserButton2}) {
      if (!button->Visible()) continue;
      button->SetBounds(x, 8, button->Width(), OKButton->Height());
      x += button->Width() + 15;
    }
    const int buttonsRight = x - 15;
    // With OK and Cancel in the same band, the panel stops 10 past its last button so it does not
    // cover them.
    UserButtonPanel->SetBounds(kMargin, bottom + 5, Options.Contains(opShowOKCancel) ? buttonsRight + 10 : gridWidth,
                               OKButton->Height() + 16);
  }

  OKButton->SetVisible(Options.Contains(opShowOKCancel));
  CancelButton->SetVisible(Options.Contains(opShowOKCancel));
  if (Options.Contains(opShowOKCancel)) {
    // Five pixels are added when the grid sits at the minimum width.
    const int nudge = gridWidth == minimum ? 5 : 0;
    OKButton->SetTabStop(true);
    CancelButton->SetTabStop(true);
    // OK and Cancel are placed from the form's right edge; Cancel's offset uses OK's width.
    OKButton->SetBounds(Width() - 2 * OKButton->Width() - 36 + nudge, bottom + 13, OKButton->Width(), OKButton->Height());
    CancelButton->SetBounds(Width() - OKButton->Width() - 23 + nudge, bottom + 13, CancelButton->Width(),
                            CancelButton->Height());
    // The form ends at the OK button's bottom plus the window frame.
    SetHeight(OKButton->Top() + OKButton->Height() + frameHeight());
  } else {
    SetHeight((userButtons ? UserButtonPanel->Top() + UserButtonPanel->Height() : bottom) + frameHeight());
  }

  // When the halved search box is narrower than its label text, the short label is used.
  if (grouped() && dcIncrementalSearch1->Width() <
                       MeasuredTextWidth(SearchCharacterLabel->Font(), SearchCharacterLabel->Caption()))
    SearchCharacterLabel->SetCaption(dcIntlDefaults->SearchDialog()->SearchCharShortLabel);
}

// ---- status line ----

bool TdcLookupDlg::StatusShown() const {
  // A negative record number or count means the dataset cannot tell, and no status line is shown.
  return Options.Contains(opShowStatusBar) && DataSet && DataSet->Active() && DataSet->RecNo() >= 0 &&
         DataSet->RecordCount() >= 0;
}

void TdcLookupDlg::UpdateStatus() {
  if (!StatusShown()) return;
  const int number = DataSet->RecNo(), count = DataSet->RecordCount();
  const TdcSearchDialogIntl* texts = dcIntlDefaults->SearchDialog();
  const AnsiString position = texts->StatusRecLabel + " " + std::to_string(number) + " " + texts->StatusOfLabel + " " +
                              std::to_string(count);
  HeaderSection* name = StatusHeader->Sections()->Items(0);
  HeaderSection* place = StatusHeader->Sections()->Items(1);
  TttTable* table = IndexedTable(DataSet);
  // The indexed table's name, else a published TableName, else the component name, with trailing
  // blanks trimmed.
  name->SetText(TrimRight(table ? table->TableName() : ReadStringProperty(DataSet, "TableName").value_or(DataSet->Name())));
  place->SetText(position);
  // Each section fits its text plus 16; MinimumWidth sums these widths.
  name->SetWidth(MeasuredTextWidth(StatusHeader->Font(), name->Text()) + 16);
  place->SetWidth(MeasuredTextWidth(StatusHeader->Font(), position) + 16);
}

// ---- keys, mouse and closing ----

void TdcLookupDlg::DoActivate() {
  TForm::DoActivate();
  // Runs once per form, on its first activation.
  if (activated_) return;
  activated_ = true;
  if (dcIncrementalSearch1->Visible() && dcIncrementalSearch1->CanFocus()) dcIncrementalSearch1->SetFocus();
  UpdateStatus();
  if (InitialSearch.empty()) return;
  dcIncrementalSearch1->SetText(InitialSearch);
  // With ShowMatchText the search runs at once; otherwise the caret is put after the typed text.
  if (dcIncrementalSearch1->ShowMatchText) dcIncrementalSearch1->SearchNow();
  else dcIncrementalSearch1->SetSelStart(static_cast<int>(InitialSearch.size()));
}

void TdcLookupDlg::formKeyDown(WORD& Key, TShiftState Shift) {
  // The index list handles its own keys.
  if (ActiveControl() == KeyCombo) return;
  switch (Key) {
    case VK_RETURN:
      if (OKButton->Visible() && OKButton->CanFocus()) OKButton->SetFocus();
      Key = 0;
      // Return closes with OK from anywhere, moving focus to a visible OK button first.
      SetModalResult(mrOk);
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      // Navigation keys are passed to the grid so the user can browse while typing; zeroing Key
      // keeps the focused control from acting on them too.
      dcDBGrid1->KeyDown(Key, Shift);
      Key = 0;
      break;
    default: break;
  }
}

void TdcLookupDlg::indexChosen() {
  // A new index clears the typed text, reorders the columns and re-lays them out without resizing
  // the form.
  dcIncrementalSearch1->Clear();
  OrderColumnsByIndex();
  LayoutForm(false);
  if (!KeyCombo->DroppedDown() && dcIncrementalSearch1->CanFocus()) dcIncrementalSearch1->SetFocus();
  if (OnSortChange) OnSortChange(this);
}

void TdcLookupDlg::gridMouseDown(int X, int Y) {
  // Reset on each press, so a double-click judges the cell of its own press.
  memoCellPressed_ = false;
  const auto cell = dcDBGrid1->cellAtPoint({X, Y});
  // Title rows and the indicator column count as no cell.
  if (!cell || cell->row < dcDBGrid1->TitleOffset() || cell->column < dcDBGrid1->IndicatorOffset()) return;
  TField* field = dcDBGrid1->GetFields(cell->column - dcDBGrid1->IndicatorOffset());
  if (!field) return;
  // Memo fields and RichEdit cells count as memo cells.
  memoCellPressed_ = field->DataType() == ftMemo || field->DataType() == ftFmtMemo ||
                     SameText(dcDBGrid1->GetControlType(field).Type, "RichEdit");
}

void TdcLookupDlg::gridDblClick() {
  // An editable grid keeps the double-click for itself.
  if (dcDBGrid1->DBOptions().Contains(dgEditing) && !dcDBGrid1->ReadOnly()) return;
  // A double-click on a memo cell is left to the grid unless mDisableDialog is set.
  if (memoCellPressed_ && !dcDBGrid1->MemoAttributes().Contains(mDisableDialog)) return;
  SetModalResult(mrOk);
}

bool TdcLookupDlg::CloseQuery() {
  // While the list is open, closing is refused, so Return or Escape only closes the list.
  if (KeyCombo->DroppedDown()) return false;
  // A search still waiting on its timer runs now, so the record taken matches the typed text.
  if (dcIncrementalSearch1->Timer().Enabled()) dcIncrementalSearch1->SearchNow();
  if (!TForm::CloseQuery()) return false;
  // OnCloseDialog runs only once the base has agreed to close.
  if (OnCloseDialog) OnCloseDialog(this);
  return true;
}
