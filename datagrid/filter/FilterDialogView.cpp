/*
 * Builds the search summary: FilterSummaryRow turns one criterion into its field label, search
 * type and value texts, and the constructor lays out a three-column grid with a header row and one
 * row per criterion, then sizes the form to the grid and centres OK under it. Every size is given
 * at 96 pixels per inch and scaled to the screen's resolution.
 */
#include "datagrid/filter/FilterDialogView.h"

#include "datagrid/dialogs/DialogButton.h"
#include "datagrid/filter/FilterValueSyntax.h"
#include "datagrid/Intl.h"
#include "datagrid/StringHelpers.h"
#include "framework/ui/kernel/Screen.h"

namespace {

// Data cells white with black text; the header row as the grid draws it.
class SummaryGrid : public TextGrid {
 public:
  using TextGrid::TextGrid;

 protected:
  // Header rows keep the grid's own drawing; data cells ignore AState, so a selected or focused
  // cell is painted the same white with black text as any other.
  void DrawCell(int ACol, int ARow, TRect ARect, GridCellStates AState) override {
    if (ARow < fixedRowCount()) {
      TextGrid::DrawCell(ACol, ARow, ARect, AState);
      return;
    }
    canvas().Brush.Color = clWhite;
    canvas().Brush.Style = BrushStyle::solid;
    canvas().fillRect(ARect);
    canvas().Font()->SetColor(clBlack);
    // The text starts 2 pixels in from the cell's top-left corner and is clipped to the cell.
    canvas().drawTextClipped(ARect, ARect.Left + 2, ARect.Top + 2, cellText(ACol, ARow));
  }
};

}  // namespace

std::array<AnsiString, 3> FilterSummaryRow(const TdcFieldInfo& Criterion, const TdcFieldOperators& Operators) {
  const TdcFilterDialogIntl* t = dcIntlDefaults->FilterDialog();
  // A range shows its bounds as ">=min, <=max"; min 10 and max 20 give ">=10, <=20", only a max of
  // 20 gives "<=20", and no bounds give an empty value.
  if (Criterion.MatchType == fdMatchRange) {
    AnsiString value;
    if (!Criterion.MinValue.empty()) value = ">=" + Criterion.MinValue;
    if (!Criterion.MinValue.empty() && !Criterion.MaxValue.empty()) value += ", ";
    if (!Criterion.MaxValue.empty()) value += "<=" + Criterion.MaxValue;
    return {Criterion.DisplayLabel, StrRemoveChar(t->ByRangeLabel, '&'), value};
  }
  // Every match type other than exact and any shows the start label; the '&' markers are removed
  // from each label before display.
  const AnsiString& label = Criterion.MatchType == fdMatchExact ? t->MatchExactLabel
                            : Criterion.MatchType == fdMatchAny ? t->MatchAnyLabel
                                                                : t->MatchStartLabel;
  AnsiString value = Criterion.FilterValue;
  // A negated value that contains an operator word is put in parentheses after the not-text, so
  // the negation reads as covering the whole expression rather than its first part.
  if (Criterion.NonMatching)
    value = FilterValueHasOperator(value, Operators) ? t->ViewSummaryNotText + " (" + value + ")"
                                                     : t->ViewSummaryNotText + " " + value;
  return {Criterion.DisplayLabel, StrRemoveChar(label, '&'), value};
}

TdcFilterDialogView::TdcFilterDialogView(TComponent* AOwner, const std::vector<TdcFieldInfo>& Criteria,
                                         const TdcFieldOperators& Operators)
    : TForm(AOwner) {
  const int ppi = Screen->PixelsPerInch();
  // Integer arithmetic truncates: at 144 pixels per inch the width 489 becomes 489 * 144 / 96 =
  // 733.
  auto scaled = [ppi](int value) { return value * ppi / 96; };
  const TdcFilterDialogIntl* t = dcIntlDefaults->FilterDialog();
  SetCaption("Show Search Summary");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetWidth(scaled(489));
  Font()->SetStyle(dcIntlDefaults->DialogFontStyle);

  StringGrid1 = new SummaryGrid(this);
  StringGrid1->SetParent(this);
  StringGrid1->setColumnCount(3);
  StringGrid1->SetFixedCols(0);
  // One row per criterion plus the header row; with no criteria the grid holds only the header.
  StringGrid1->setRowCount(static_cast<int>(Criteria.size()) + 1);
  StringGrid1->setFixedRowCount(1);
  StringGrid1->setDefaultRowHeight(scaled(18));
  const int widths[] = {120, 140, 197};
  for (int i = 0; i < 3; ++i) StringGrid1->setColumnWidth(i, scaled(widths[i]));
  // The height follows the row count up to 10 rows, header included: 3 criteria at 96 pixels per
  // inch give 18 * 4 + 8 = 80, while 20 criteria stop at 18 * 10 + 8 = 188.
  const int gridHeight = scaled(18) * IntMin(static_cast<int>(Criteria.size()) + 1, 10) + scaled(8);
  StringGrid1->SetBounds(scaled(8), scaled(8), scaled(464), gridHeight);
  // Editing is switched on with a read-only editor, so a cell's editor can open but cannot change
  // the text.
  StringGrid1->SetOptions(GridOptions(StringGrid1->Options()).Include(gridEditing));
  StringGrid1->setEditorReadOnly(true);
  StringGrid1->setRowTexts(0, {t->SummaryFieldLabel, t->SummarySearchLabel, t->SummaryValueLabel});
  for (size_t i = 0; i < Criteria.size(); ++i) {
    const std::array<AnsiString, 3> row = FilterSummaryRow(Criteria[i], Operators);
    StringGrid1->setRowTexts(static_cast<int>(i) + 1, {row[0], row[1], row[2]});
  }

  OKButton = CreateDialogButton(this, dbkOK);
  // The button sits 9 scaled pixels under the grid and the client area ends 8 scaled pixels under
  // the button.
  const int buttonTop = StringGrid1->Top() + StringGrid1->Height() + scaled(9);
  SetClientHeight(buttonTop + OKButton->Height() + scaled(8));
  OKButton->SetBounds((ClientWidth() - OKButton->Width()) / 2, buttonTop, OKButton->Width(), OKButton->Height());
  OKButton->SetVisible(true);
  // The view closes with OK or Escape; its cancel button stays outside the client area.
  CancelButton = CreateDialogButton(this, dbkCancel);
  // Placing it 20 scaled pixels right of the client width keeps it out of view while it still
  // exists on the form.
  CancelButton->SetBounds(ClientWidth() + scaled(20), buttonTop, CancelButton->Width(), CancelButton->Height());
  CancelButton->SetVisible(true);
}
