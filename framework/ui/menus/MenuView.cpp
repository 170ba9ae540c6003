/*
 * Builds Qt menus from a tree of menu entries and routes the user's choice back through a shared
 * MenuChoice. fillMenu adds a plain action, a sub-menu or a program-drawn widget for each entry.
 * When any visible entry starts a column, it adds one widget of button columns instead. Every
 * choosing path ends in choose, which closes the open popups and records the entry. Sub-menus are
 * filled again each time they open, after their entry's Click, so entries changed there appear.
 */
#include "framework/ui/menus/MenuView.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <map>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/HintService.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"

namespace qn::ui {
namespace {

// Closing the active popup can leave its parent popup active, so the loop runs until none is left;
// only then is the entry recorded and onChosen called.
void choose(const std::shared_ptr<MenuChoice>& choice, TMenuItem* entry) {
  while (QWidget* open = QApplication::activePopupWidget()) open->close();
  choice->entry = entry;
  if (choice->onChosen) choice->onChosen(entry);
}

// An entry the program draws: its size from OnMeasure, its look from OnDraw.
class DrawnEntry : public QWidget {
 public:
  DrawnEntry(TMenuItem* entry, std::shared_ptr<MenuChoice> choice) : entry_(entry), choice_(std::move(choice)) {
    setMouseTracking(true);
    setEnabled(entry->Enabled);
  }

  // Measures on a 1×1 scratch image. The plain size is the caption's text width plus 8 and its
  // height plus 4, so a 60×14 caption starts at 68×18 before OnMeasure may change it.
  QSize sizeHint() const override {
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas canvas(&scratch);
    const AnsiString text = entry_->Caption();
    int width = canvas.textWidth(text) + 8;
    int height = canvas.textHeight(text) + 4;
    if (entry_->OnMeasure) guarded(entry_, [&] { entry_->OnMeasure(entry_, canvas, width, height); });
    return {width, height};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!entry_->OnDraw) return;
    QPainter painter(this);
    Canvas canvas(&painter, Screen->PixelsPerInch());
    // Drawn as selected only while enabled and under the pointer; the enter and leave handlers
    // repaint so the look follows the pointer.
    const bool selected = isEnabled() && underMouse();
    guarded(entry_, [&] { entry_->OnDraw(entry_, canvas, Rect(0, 0, width(), height()), selected); });
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a left-button release inside the entry chooses it, so a press dragged off and released
    // elsewhere chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) choose(choice_, entry_);
  }

 private:
  TMenuItem* entry_;
  std::shared_ptr<MenuChoice> choice_;
};

QWidgetAction* drawnAction(QMenu* menu, TMenuItem* entry, const std::shared_ptr<MenuChoice>& choice) {
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(new DrawnEntry(entry, choice));
  action->setEnabled(entry->Enabled);
  return action;
}

// The entries as columns of buttons side by side, a new column at each entry that starts one.
QWidgetAction* columnsAction(QMenu* menu, TMenuItem* item, const std::shared_ptr<MenuChoice>& choice) {
  auto* action = new QWidgetAction(menu);
  auto* columns = new QWidget;
  auto* row = new QHBoxLayout(columns);
  row->setContentsMargins(2, 2, 2, 2);
  QVBoxLayout* column = nullptr;
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* entry = item->Items(i);
    if (!entry->Visible) continue;
    // The first visible entry always opens a column; a separator that starts a column opens it but
    // adds no button.
    if (!column || entry->StartsColumn) {
      column = new QVBoxLayout;
      column->setSpacing(0);
      row->addLayout(column);
    }
    if (entry->IsSeparator()) continue;
    auto* button = new QToolButton(columns);
    button->setObjectName("menuColumnEntry");
    button->setText(screenText(entry->Caption()));
    button->setAutoRaise(true);
    // Only an entry that is already checked gets a checkable button, which shows its mark.
    button->setCheckable(entry->Checked());
    button->setChecked(entry->Checked());
    button->setEnabled(entry->Enabled);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(button, &QToolButton::clicked, columns, [choice, entry] { choose(choice, entry); });
    column->addWidget(button);
  }
  // A stretch at the end of each column keeps its buttons at the top when the columns differ in
  // length.
  for (int i = 0; i < row->count(); ++i)
    if (auto* c = qobject_cast<QVBoxLayout*>(row->itemAt(i)->layout())) c->addStretch();
  action->setDefaultWidget(columns);
  return action;
}

constexpr const char* kClearsHint = "qnClearsHint";

bool hasColumns(TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible && item->Items(i)->StartsColumn) return true;
  return false;
}

}  // namespace

void fillMenu(QMenu* menu, TMenuItem* item, std::shared_ptr<MenuChoice> choice) {
  menu->clear();
  menu->setFont(menuFont());
  // A closed menu leaves no entry's hint behind; a menu filled again is connected once.
  if (!menu->property(kClearsHint).toBool()) {
    menu->setProperty(kClearsHint, true);
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { Application->SetHint(""); });
  }
  if (hasColumns(item)) {
    menu->addAction(columnsAction(menu, item, choice));
    return;
  }
  // Groups are made afresh on each fill, one per RadioGroup number; a QActionGroup is exclusive by
  // default, so checking one action unchecks the others in its group.
  std::map<int, QActionGroup*> radioGroups;
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* entry = item->Items(i);
    if (!entry->Visible) continue;
    if (entry->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (entry->Count() > 0) {
      QMenu* sub = menu->addMenu(screenText(entry->Caption()));
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, entry, choice] {
        guarded(entry, [&] { entry->Click(); });
        fillMenu(sub, entry, choice);
      });
      // Filled once now so the sub-menu already has its entries; aboutToShow fills it again after
      // Click.
      fillMenu(sub, entry, choice);
      action = sub->menuAction();
    } else if (entry->ownerDrawn()) {
      action = drawnAction(menu, entry, choice);
      menu->addAction(action);
    } else {
      action = menu->addAction(screenText(entry->Caption()));
      // Radio entries are checkable even while unchecked, so the group can move the check to them.
      action->setCheckable(entry->Checked() || entry->RadioGroup != 0);
      action->setChecked(entry->Checked());
      if (entry->RadioGroup != 0) {
        QActionGroup*& group = radioGroups[entry->RadioGroup];
        if (!group) group = new QActionGroup(menu);
        group->addAction(action);
      }
      QObject::connect(action, &QAction::triggered, menu, [choice, entry] { choose(choice, entry); });
    }
    action->setEnabled(entry->Enabled);
    // Hovering any kind of entry shows the long part of its Hint; the aboutToHide handler above
    // clears it.
    QObject::connect(action, &QAction::hovered, menu, [entry] { Application->SetHint(GetLongHint(entry->Hint)); });
  }
}

}  // namespace qn::ui
