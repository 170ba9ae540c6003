#include "acceptance/formcheck/ContentFindings.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

#include "acceptance/formcheck/TextMeasure.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/grid/CustomDBGrid.h"
#include "editors/DBComboBox.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/StatusBar.h"

namespace formcheck {
namespace {

int widestOf(const TControl& control, const std::vector<AnsiString>& items) {
  int widest = 0;
  for (const AnsiString& item : items)
    widest = std::max(widest, measured(control, item, textSingleLine | textNoPrefix).Width());
  return widest;
}

// The items a list or combo box offers, as the user reads them; none for other controls.
std::vector<AnsiString> itemsOf(const TControl& control) {
  std::vector<AnsiString> items;
  if (const auto* combo = dynamic_cast<const TdcDBComboBox*>(&control)) {
    for (int i = 0; i < const_cast<TdcDBComboBox*>(combo)->Items()->Count(); ++i) items.push_back(combo->DisplayPart(i));
  } else if (const auto* box = dynamic_cast<const ComboBox*>(&control)) {
    for (int i = 0; i < box->Items()->Count(); ++i) items.push_back(box->Items()->Strings(i));
  } else if (const auto* list = dynamic_cast<const ListBox*>(&control)) {
    for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Strings(i));
  }
  return items;
}

// The room a list or combo box leaves an item's text: a combo's arrow (or the width its list
// opens with, less the list's scroll bar), a list's scroll bar when it has more items than rows,
// and the margins either side.
int itemRoom(const TControl& control, int itemCount, int dotsPerInch) {
  if (const auto* list = dynamic_cast<const ListBox*>(&control)) {
    const int rows = list->ItemHeight() > 0 ? control.ClientHeight() / list->ItemHeight() : itemCount;
    return control.ClientWidth() - (itemCount > rows ? atDensity(17, dotsPerInch) : 0) - 4;
  }
  const int inTheBox = control.ClientWidth() - atDensity(17, dotsPerInch) - 4;
  if (const auto* box = dynamic_cast<const ComboBox*>(&control)) {
    const int scrollBar = itemCount > box->DropDownCount() ? atDensity(17, dotsPerInch) : 0;
    return std::max(inTheBox, box->DropDownWidth() - scrollBar - 4);
  }
  return inTheBox;
}

// Pixels darker than the grey of bevels inside the rectangle of the control's window as it paints
// itself now: text drawn there.
int darkPixels(const TControl& control, const TRect& area) {
  auto* win = dynamic_cast<TWinControl*>(const_cast<TControl*>(&control));
  if (!win || !win->hasWindow() || area.IsEmpty()) return 0;
  const QImage image = win->Window()->grab(QRect(area.Left, area.Top, area.Width(), area.Height())).toImage();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return dark;
}

// A '~' breaks a column's title into lines; the title row holds as many as the grid gives it.
void titleFaults(TdcCustomDBGrid& grid, std::vector<std::string>& faults) {
  if (!grid.DBOptions().Contains(dgTitles)) return;
  const int lineHeight = measured(*grid.TitleFont(), "W", textSingleLine).Height();
  for (int column = 0; column < grid.GetFieldCount(); ++column) {
    TField* field = grid.GetFields(column);
    if (!field) continue;
    AnsiString title = field->DisplayLabel();
    if (!grid.UseTFields()) {
      const std::vector<AnsiString> parts = SplitLine(grid.Selected().Strings(column), '\t');
      title = parts.size() >= 3 ? parts[2] : AnsiString();
    }
    const int lines = 1 + static_cast<int>(std::count(title.begin(), title.end(), '~'));
    if (lines * lineHeight > grid.rowHeight(0) - 2)
      faults.push_back("title of column " + std::string(field->FieldName().c_str()) + " taller than its row");
  }
}

void gridFaults(const TdcCustomDBGrid& constGrid, std::vector<std::string>& faults) {
  auto& grid = const_cast<TdcCustomDBGrid&>(constGrid);
  titleFaults(grid, faults);
  TDataSet* data = grid.DataSource() ? grid.DataSource()->DataSet() : nullptr;
  if (!data || !data->Active() || data->IsEmpty()) return;
  TDataLink& link = grid.DataLink();
  const int rowHeight = grid.rowHeight(grid.TitleOffset());
  const int active = link.ActiveRecord();
  for (int column = 0; column < grid.GetFieldCount(); ++column) {
    TField* field = grid.GetFields(column);
    const int width = grid.GetColWidths(column + grid.IndicatorOffset());
    if (!field || width <= 0) continue;
    bool cutAcross = false, cutDown = false;
    for (int record = 0; record < link.RecordCount(); ++record) {
      link.SetActiveRecord(record);
      const TRect box = measured(grid, grid.GetCellText(field), textExpandTabs | textNoPrefix);
      cutAcross = cutAcross || box.Width() > width - 4;
      cutDown = cutDown || box.Height() > rowHeight - 2;
    }
    link.SetActiveRecord(active);
    const std::string name = field->FieldName().c_str();
    if (cutAcross) faults.push_back("column " + name + " narrower than its values");
    if (cutDown) faults.push_back("rows lower than the lines of column " + name);
  }
  // The footer's totals: a footer shown with rows above it says something, and says it in view.
  if (!grid.DBOptions().Contains(dgShowFooter)) return;
  const TRect footer = grid.GetFooterRect();
  int drawn = 0;
  for (int column = 0; column < grid.GetFieldCount(); ++column) {
    const TRect cell = grid.cellBounds(column + grid.IndicatorOffset(), 0);
    if (cell.IsEmpty()) continue;
    const AnsiString text = grid.ColumnByIndex(column).FooterValue();
    if (!text.empty() && measured(grid, text, textSingleLine | textNoPrefix).Width() > cell.Width() - 14)
      faults.push_back("footer of column " + std::string(grid.GetFields(column)->FieldName().c_str()) +
                       " narrower than its text");
    drawn += darkPixels(grid, {cell.Left + 5, footer.Top + 2, cell.Right - 9, footer.Bottom - 2});
  }
  if (drawn == 0) faults.push_back("footer shows no text");
}

}  // namespace

std::vector<std::string> contentFaults(const TControl& control, const TRect& visible, int dotsPerInch) {
  std::vector<std::string> faults;
  if (const std::vector<AnsiString> items = itemsOf(control); !items.empty())
    if (widestOf(control, items) > itemRoom(control, static_cast<int>(items.size()), dotsPerInch))
      faults.push_back("narrower than its longest item");
  if (const auto* bar = dynamic_cast<const StatusBar*>(&control)) {
    if (visible.Height() < measured(*bar, "Wg", textSingleLine).Height() + 2) faults.push_back("shows less than a line of text");
    // A line of text given to the bar is drawn in it.
    if (!bar->SimpleText().empty() && darkPixels(*bar, bar->ClientRect()) == 0) faults.push_back("draws none of its text");
  }
  if (const auto* grid = dynamic_cast<const TdcCustomDBGrid*>(&control)) gridFaults(*grid, faults);
  return faults;
}

}  // namespace formcheck
