// Construction, the switches and the layout of the data-aware grid: which fields become columns,
// how wide they are, how tall the rows are and how many records the link buffers.
#include "datagrid/grid/CustomDBGrid.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/grid/InplaceEdit.h"

#include <QWidget>
#include <algorithm>

#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/grid/IndicatorButton.h"
#include "framework/base/IntegerText.h"
#include "framework/base/TextCompare.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/painting/ImageStrip.h"

namespace {

// Loaded with the first grid and freed with the last.
struct IndicatorBitmaps {
  // One glyph per indicator kind; IndicatorBitmap chooses among them, with browse as the fallback.
  BitmapImage browse, edit, insert;
  IndicatorBitmaps() {
    browse.LoadFromResourceName("DCDBGARROW");
    edit.LoadFromResourceName("DCDBEDIT");
    insert.LoadFromResourceName("DCDBINSERT");
  }
};
// Created by the constructor that takes liveGrids from 0 to 1, and deleted by the destructor that
// brings it back to 0, so every living grid shares one copy.
IndicatorBitmaps* sharedBitmaps = nullptr;
int liveGrids = 0;

// The options that change what the layout computes.
constexpr TdcDBGridOptions kLayoutOptions{dgEditing,  dgAlwaysShowEditor, dgTitles,   dgIndicator,
                                          dgColLines, dgRowLines,         dgRowSelect, dgAlwaysShowSelection,
                                          dgPerfectRowFit, dgShowFooter};

// The XOR keeps the bits that differ between a and b, and the AND keeps only the watched ones. For
// example, turning dgTitles off gives a differing bit inside kLayoutOptions, so the result is
// true; a change to dgWordWrap alone gives false against kLayoutOptions.
bool changedIn(TdcDBGridOptions a, TdcDBGridOptions b, TdcDBGridOptions watched) {
  return ((a.Mask() ^ b.Mask()) & watched.Mask()) != 0;
}

}  // namespace

// The stand-by column has an empty field name, so writes to it are dropped. An unchanged value
// returns before the repaint, and only the footer band is invalidated.
void TdcColumn::SetFooterValue(const AnsiString& Value) {
  if (fieldName_.empty() || Value == footerValue_) return;
  footerValue_ = Value;
  grid_->invalidateRect(grid_->GetFooterRect());
}

TdcCustomDBGrid::TdcCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner), link_(std::make_unique<TdcGridDataLink>(this)), titleFont_(std::make_unique<TFont>()) {
  // The post-increment makes only the first grid see 0 and load the bitmaps.
  if (liveGrids++ == 0) sharedBitmaps = new IndicatorBitmaps;
  setColumnCount(2);
  setRowCount(2);
  applyBaseOptions();
  // Every cell's drawing fills its own rectangle in its own colours: a fill before it is lost work.
  setDefaultCellFilling(false);
  // The font is copied before OnChange is hooked, so this first copy does not run
  // titleFontChanged.
  titleFont_->Assign(Font());
  titleFont_->OnChange = [this](TObject*) { titleFontChanged(); };
}

TdcCustomDBGrid::~TdcCustomDBGrid() {
  // Unhooks the lambda that captures this, so a change fired while the font is destroyed cannot
  // call into the grid.
  titleFont_->OnChange = nullptr;
  // The link lets go of its source as a plain link: the grid's cells and editor are gone already.
  link_.reset();
  if (--liveGrids == 0) {
    delete sharedBitmaps;
    sharedBitmaps = nullptr;
  }
}

// Returns nullptr while no grid lives.
const BitmapImage* TdcCustomDBGrid::IndicatorBitmap(IndicatorKind Kind) {
  if (!sharedBitmaps) return nullptr;
  switch (Kind) {
    case indicatorEdit:
      return &sharedBitmaps->edit;
    case indicatorInsert:
      return &sharedBitmaps->insert;
    case indicatorBrowse:
      break;
  }
  return &sharedBitmaps->browse;
}

// Setting the same source again does nothing. Otherwise LinkActive is told the link's state under
// the new source.
void TdcCustomDBGrid::SetDataSource(TDataSource* Value) {
  if (Value == link_->DataSource()) return;
  link_->SetDataSource(Value);
  LinkActive(link_->Active());
}

TDataSet* TdcCustomDBGrid::dataSet() const { return link_->DataSet(); }

// ---- switches ----

void TdcCustomDBGrid::applyBaseOptions() {
  // Built from scratch on each call, so options dropped from dbOptions_ also leave the base grid.
  // dgRowSelect takes precedence over dgEditing: a grid that selects whole rows never gets
  // gridEditing.
  GridOptions base;
  if (dbOptions_.Contains(dgColLines)) base.Include(gridFixedVerticalLines).Include(gridVerticalLines);
  if (dbOptions_.Contains(dgRowLines)) base.Include(gridFixedHorizontalLines).Include(gridHorizontalLines);
  if (dbOptions_.Contains(dgColumnResize)) base.Include(gridColumnSizing).Include(gridColumnMoving);
  if (dbOptions_.Contains(dgTabs)) base.Include(gridTabs);
  if (dbOptions_.Contains(dgRowSelect)) base.Include(gridRowSelect);
  else if (dbOptions_.Contains(dgEditing)) base.Include(gridEditing);
  if (dbOptions_.Contains(dgAlwaysShowEditor)) base.Include(gridAlwaysShowEditor);
  SetOptions(base);
}

void TdcCustomDBGrid::SetDBOptions(TdcDBGridOptions Value) {
  if (Value == dbOptions_) return;
  // The old set is kept so that only the groups that really changed cause work.
  const TdcDBGridOptions old = dbOptions_;
  dbOptions_ = Value;
  applyBaseOptions();
  if (changedIn(old, Value, {dgWordWrap})) {
    // Only an editor that is a TInplaceEdit takes the new wrap; the repaint covers the cells
    // either way.
    if (auto* editor = dynamic_cast<TInplaceEdit*>(cellEditor())) editor->SetWordWrap(Value.Contains(dgWordWrap));
    Invalidate();
  }
  // Options outside kLayoutOptions, such as dgTabs, are only passed to the base grid and skip the
  // relayout.
  if (changedIn(old, Value, kLayoutOptions)) LayoutColumns();
}

void TdcCustomDBGrid::SetUseTFields(bool Value) {
  if (Value == useTFields_) return;
  useTFields_ = Value;
  // The relayout is needed because the columns come from a different list: visible fields or
  // Selected.
  LayoutColumns();
}

void TdcCustomDBGrid::SetEditCalculated(bool Value) {
  if (Value == editCalculated_) return;
  editCalculated_ = Value;
  // The relayout is needed because tab stops on calculated fields depend on this switch.
  LayoutColumns();
}

// Assign fires OnChange, so titleFontChanged runs and the title font stops following the grid
// font.
void TdcCustomDBGrid::SetTitleFont(TFont* Value) { titleFont_->Assign(Value); }

void TdcCustomDBGrid::titleFontChanged() {
  // Only a change made outside FontChanged's own copy (followingParentFont_) and outside loading
  // counts as the user's. Such a change ends the following for good.
  if (!followingParentFont_ && !ComponentState().Contains(csLoading)) titleFontFollows_ = false;
  if (dbOptions_.Contains(dgTitles)) LayoutColumns();
}

void TdcCustomDBGrid::FontChanged() {
  // The relayout below always runs, because the row heights are measured in this font.
  TCustomGrid::FontChanged();
  if (titleFontFollows_) {
    followingParentFont_ = true;
    titleFont_->Assign(Font());
    followingParentFont_ = false;
  }
  LayoutColumns();
}

void TdcCustomDBGrid::SetIndicatorButton(TdcIButton* Value) {
  if (Value == indicatorButton_) return;
  // The free notification lets Notification clear indicatorButton_ when the button is destroyed.
  // The old button's notification is dropped first.
  if (indicatorButton_) indicatorButton_->RemoveFreeNotification(this);
  indicatorButton_ = Value;
  if (Value) {
    Value->FreeNotification(this);
    indicatorWidth_ = Value->Width() - 1;
  } else {
    // The width used when there is no button, the same as the field's initial value.
    indicatorWidth_ = 11;
  }
  LayoutColumns();
}

void TdcCustomDBGrid::IndicatorButtonResized() {
  // Requires a button to be set; the pointer is dereferenced without a check.
  indicatorWidth_ = indicatorButton_->Width() - 1;
  LayoutColumns();
}

void TdcCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGrid::Notification(AComponent, Operation);
  // Only removals matter: each one clears the pointer to the component that is going.
  if (Operation != opRemove) return;
  if (AComponent == indicatorButton_) indicatorButton_ = nullptr;
  // The image lists are shared components a form may free first.
  if (imageList_ && AComponent == imageList_) SetImageList(nullptr);
  if (titleImageList_ && AComponent == titleImageList_) SetTitleImageList(nullptr);
}

void TdcCustomDBGrid::SetTitleLines(int Value) {
  // Values below 1 are ignored.
  if (Value < 1 || Value == titleLines_) return;
  titleLines_ = Value;
  LayoutColumns();
}

void TdcCustomDBGrid::SetRowHeightPercent(int Value) {
  if (Value < 1) {
    // A value below 1 stores 100 and returns without a relayout.
    rowHeightPercent_ = 100;
    return;
  }
  rowHeightPercent_ = Value;
  LayoutColumns();
}

void TdcCustomDBGrid::SetFooterHeight(int Value) {
  // Negative values become 0, which makes footerExtent derive the height from the row height.
  footerHeight_ = std::max(0, Value);
  LayoutColumns();
}

void TdcCustomDBGrid::SetShowVertScrollBar(bool Value) {
  showVertScrollBar_ = Value;
  updateVerticalScrollBar();
  Invalidate();
}

// ---- columns ----

TdcColumn& TdcCustomDBGrid::ColumnByName(const AnsiString& FieldName) {
  // Case-insensitive; the first match wins. With no match the stand-by column is returned, so
  // callers always get a column.
  for (auto& column : columns_)
    if (SameText(column->fieldName_, FieldName)) return *column;
  return standBy_;
}

TdcColumn& TdcCustomDBGrid::ColumnByIndex(int Index) {
  TField* field = GetFields(Index);
  // A null field, such as an index past the mapped fields, also gives the stand-by column.
  return field ? ColumnByName(field->FieldName()) : standBy_;
}

std::vector<AnsiString> TdcCustomDBGrid::selectedTokens(int DataColumn) const {
  // Empty when the columns come from the fields, and for an index outside Selected.
  if (useTFields_ || DataColumn < 0 || DataColumn >= selected_.Count()) return {};
  return SplitLine(selected_.Strings(DataColumn), '\t');
}

bool TdcCustomDBGrid::readOnlyFlag(int DataColumn) const {
  const std::vector<AnsiString> tokens = selectedTokens(DataColumn);
  return tokens.size() >= 4 && tokens[3] == "T";
}

// Called only while the link is active, so ds is not null.
void TdcCustomDBGrid::DefineFieldMap() {
  TDataSet* ds = dataSet();
  if (useTFields_) {
    for (int i = 0; i < ds->Fields().Count(); ++i)
      if (ds->Fields()[i]->Visible()) link_->AddMapping(ds->Fields()[i]->FieldName());
    return;
  }
  for (int i = 0; i < selected_.Count();) {
    const AnsiString name = SplitLine(selected_.Strings(i), '\t').front();
    // A line naming a field the dataset lacks is deleted, and i stays put so the next line, now at
    // i, is examined. For lines A, X, B with X missing: A is mapped, X deleted, B (now at 1)
    // mapped.
    if (!ds->FindField(name)) {
      selected_.Delete(i);
      continue;
    }
    link_->AddMapping(name);
    ++i;
  }
}

void TdcCustomDBGrid::rebuildColumns() {
  std::vector<std::unique_ptr<TdcColumn>> fresh;
  fresh.reserve(GetFieldCount());
  for (int i = 0; i < GetFieldCount(); ++i) {
    auto column = std::make_unique<TdcColumn>(this, GetFields(i)->FieldName());
    // columns_ still holds the old columns until the move below, so footer values carry over by
    // field name.
    column->footerValue_ = ColumnByName(column->fieldName_).footerValue_;
    fresh.push_back(std::move(column));
  }
  columns_ = std::move(fresh);
}

// ---- layout ----

int TdcCustomDBGrid::textWidthIn(TFont* font, const AnsiString& text) {
  Canvas& c = canvas();
  // The shared canvas keeps this font after the call.
  c.SetFont(font);
  return c.textWidth(text);
}

int TdcCustomDBGrid::textHeightIn(TFont* font, const AnsiString& text) {
  Canvas& c = canvas();
  c.SetFont(font);
  return c.textHeight(text);
}

void TdcCustomDBGrid::setRowHeights() {
  const bool rowLines = dbOptions_.Contains(dgRowLines);
  // The "W" height plus 2, plus 1 for a row line, scaled by the percentage. With 13 px and row
  // lines: (13+2+1)*100/100 = 16; at 150% it is 24.
  setDefaultRowHeight((textHeightIn(Font(), "W") + 2 + (rowLines ? 1 : 0)) * rowHeightPercent_ / 100);
  titleTextOffset_ = 2;
  if (titleOffset_ == 0) return;
  // The title row must exist before setRowHeight(0) below.
  if (rowCount() <= titleOffset_) setRowCount(titleOffset_ + 1);
  // With 13 px, one line and row lines: 13*1+4+0 = 17.
  const int title = textHeightIn(titleFont_.get(), "W") * titleLines_ + 4 + (rowLines ? 0 : 1);
  int height = title;
  if (indicatorOffset_ && indicatorButton_) {
    // The button covers the cell and its grid line.
    height = std::max(title, indicatorButton_->Height() + (rowLines ? -1 : 1));
    // The text is centred in the taller row. With a button 20 high and row lines, the height is
    // max(17, 19) = 19, so the offset is (19-17)/2+2 = 3.
    titleTextOffset_ = (height - title) / 2 + 2;
  }
  setRowHeight(0, height);
}

int TdcCustomDBGrid::rowsThatFit() const {
  int fixed = 0;
  for (int i = 0; i < titleOffset_; ++i) fixed += rowHeight(i) + lineWidth();
  // The added lineWidth is there because the last row needs no line below it. With a client 200
  // high, a title of 17 plus a line of 1, and a pitch of 17: (200-18+1)/17 = 10. The result is
  // never below 1.
  return std::max(1, (ClientRect().Height() - fixed + lineWidth()) / rowPitch());
}

int TdcCustomDBGrid::rowPitch() const { return defaultRowHeight() + lineWidth(); }

void TdcCustomDBGrid::LayoutColumns() {
  // Skipped while loading, without a window, or when re-entered. Loaded and WindowCreated call it
  // again later.
  if (ComponentState().Contains(csLoading) || !hasWindow() || inLayout_) return;
  inLayout_ = true;
  try {
    titleOffset_ = dbOptions_.Contains(dgTitles) ? 1 : 0;
    indicatorOffset_ = dbOptions_.Contains(dgIndicator) ? 1 : 0;
    setFixedRowCount(0);
    setRowHeights();
    // An inactive link maps no fields, so the grid then has no data columns from fields.
    link_->ClearMapping();
    if (linkActive()) DefineFieldMap();
    rebuildColumns();

    int dataColumns = GetFieldCount();
    // An inactive grid with a Selected list still shows one column per line.
    if (dataColumns == 0 && !useTFields_) dataColumns = selected_.Count();
    SetFixedCols(0);
    // There is always at least one data column, even with none mapped.
    setColumnCount(indicatorOffset_ + std::max(1, dataColumns));
    SetFixedCols(indicatorOffset_);
    if (indicatorOffset_) {
      // sizing_ marks this width change as the layout's own.
      sizing_ = true;
      setColumnWidth(0, indicatorWidth_);
      sizing_ = false;
      // Keeps the current cell off the indicator column.
      if (Col() == 0) moveCurrentCell(1, Row());
    }

    HideCustomControl();
    UpdateRowCount();
    // The widths may show or hide the horizontal scroll bar, and with it a row.
    SetColumnAttributes();
    // Counted again if the widths have changed how many rows fit.
    if (rowsThatFit() != visibleRows_) UpdateRowCount();
    UpdateFooter();
  } catch (...) {
    // Clears both guards before rethrowing, so a failed layout does not block later ones.
    sizing_ = false;
    inLayout_ = false;
    throw;
  }
  inLayout_ = false;
  UpdateActive();
  Invalidate();
}

void TdcCustomDBGrid::SetColumnAttributes() {
  TDataSet* ds = dataSet();
  // Every column starts at 0; with no dataset they all stay 0.
  laidWidths_.assign(columnCount(), 0);
  if (!ds) return;
  const int zero = textWidthIn(Font(), "0");
  const bool measureTitles = dbOptions_.Contains(dgTitles) && !dbOptions_.Contains(dgNoLimitColSize);
  int column = indicatorOffset_;
  auto apply = [&](TField* field, int characters, const AnsiString& title, bool readOnlyColumn) {
    if (column >= columnCount()) return;
    // Characters times the width of "0", plus 4. For 10 characters at 7 px: 74. Each '~'-separated
    // title line can only widen the column.
    int width = characters * zero + 4;
    if (measureTitles)
      for (const AnsiString& part : SplitLine(title, '~')) width = std::max(width, textWidthIn(titleFont_.get(), part) + 4);
    sizing_ = true;
    setColumnWidth(column, width);
    sizing_ = false;
    laidWidths_[column] = width;
    // The column takes Tab unless its field is read-only, its Selected line has "T", or the field
    // is calculated while EditCalculated is off.
    const bool stops = !(field->ReadOnly() || readOnlyColumn || (field->Calculated() && !editCalculated_));
    setColumnTakesTab(column, stops);
    ++column;
  };
  if (useTFields_) {
    for (int i = 0; i < GetFieldCount(); ++i) apply(GetFields(i), GetFields(i)->DisplayWidth(), GetFields(i)->DisplayLabel(), false);
    return;
  }
  for (int i = 0; i < selected_.Count(); ++i) {
    const std::vector<AnsiString> tokens = SplitLine(selected_.Strings(i), '\t');
    TField* field = ds->FindField(tokens.front());
    // A missing field does not advance column, so the later lines move one column left.
    if (!field) continue;
    // A line without a width gives 0 characters, so the column is 4 px wide unless its title is
    // wider.
    const int characters = tokens.size() >= 2 ? StrToInt(tokens[1]) : 0;
    apply(field, characters, tokens.size() >= 3 ? tokens[2] : field->DisplayLabel(), tokens.size() >= 4 && tokens[3] == "T");
  }
}

void TdcCustomDBGrid::UpdateRowCount() {
  // Guards against re-entry from the calls below.
  if (inRowCount_) return;
  inRowCount_ = true;
  if (rowCount() <= titleOffset_) setRowCount(titleOffset_ + 1);
  setFixedRowCount(titleOffset_);
  setFirstScrollRow(titleOffset_);
  visibleRows_ = rowsThatFit();
  if (linkActive() && !dataSet()->IsEmpty()) {
    // When fewer rows now fit than the link buffers and the current row would fall below them, the
    // grid repaints and reports a top-row change.
    if (visibleRows_ < link_->BufferCount() && Row() - titleOffset_ >= visibleRows_) {
      Invalidate();
      DoTopRowChanged();
    }
    // The link buffers exactly the rows that fit; the grid has one row per buffered record plus
    // the titles.
    link_->SetBufferCount(visibleRows_);
    setRowCount(link_->RecordCount() + titleOffset_);
    // The guard is cleared before UpdateActive so that it can call back in.
    inRowCount_ = false;
    UpdateActive();
    return;
  }
  // An inactive or empty dataset leaves one blank data row.
  setRowCount(titleOffset_ + 1);
  inRowCount_ = false;
}

int TdcCustomDBGrid::footerExtent() const {
  if (!dbOptions_.Contains(dgShowFooter)) return 0;
  // With footerHeight_ 0 and a default row of 16: 16+4 = 20, or 22 with 3-D footer cells.
  return (footerHeight_ ? footerHeight_ : defaultRowHeight() + 4) + (dbOptions_.Contains(dgFooter3DCells) ? 2 : 0);
}

TRect TdcCustomDBGrid::ClientRect() const {
  TRect client = TCustomGrid::ClientRect();
  // Removing the footer here keeps rowsThatFit from counting rows behind it. The bottom never goes
  // above the top.
  client.Bottom = std::max(client.Top, client.Bottom - footerExtent());
  return client;
}

TRect TdcCustomDBGrid::GetFooterRect() const {
  if (!dbOptions_.Contains(dgShowFooter)) return {};
  const TRect full = TCustomGrid::ClientRect();
  // The band starts where the shortened client area ends.
  const int top = ClientRect().Bottom;
  const int height = (footerHeight_ ? footerHeight_ - 1 : defaultRowHeight() + 3) + (dbOptions_.Contains(dgFooter3DCells) ? 2 : 0);
  return {full.Left, top, full.Right, top + height};
}

void TdcCustomDBGrid::Loaded() {
  TCustomGrid::Loaded();
  // Runs the layout that LayoutColumns skipped while the grid was loading.
  LayoutColumns();
}

void TdcCustomDBGrid::WindowCreated() {
  TCustomGrid::WindowCreated();
  // Runs the layout that was skipped while the grid had no window.
  LayoutColumns();
  updateVerticalScrollBar();
  CheckRowChanged();
}

void TdcCustomDBGrid::BoundsChanged() {
  TCustomGrid::BoundsChanged();
  // A resize made by the layout itself, or one before the window exists, is left alone.
  if (inLayout_ || !hasWindow()) return;
  HideCustomControl();
  hideCellEditor();
  UpdateRowCount();
}
