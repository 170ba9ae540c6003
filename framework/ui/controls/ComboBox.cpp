/*
 * Backs the combo box control with a Qt combo box subclass: the control owns items_, itemIndex_
 * and text_, and the widget only mirrors them. showItems refills the Qt list from items_, and
 * showIndex sets the current index and the line-edit text; both block signals so mirroring is
 * never reported back as a user action. User actions come back through the widget: showPopup and
 * hidePopup call listOpening and listClosed, the activated signal calls pickedFromList, and
 * textEdited calls typedTextChanged. Keys are handled in KeyDown and KeyPress. The items'
 * OnChanging and OnChange hooks keep the chosen item chosen across edits of the list.
 */
#include "framework/ui/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>

#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/controls/ItemLists.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"

const EnumerationType kComboBoxStyleType{
    "TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};

namespace {

QString toQt(const AnsiString& text) { return QString::fromStdString(qn::ansiToUtf8(text)); }

// Qt opens and closes the list and draws the box; the control decides what is picked. The wheel
// picks nothing (it scrolls the form's views in the other system, never a closed combo).
class ComboBoxWidget : public ReplaceablePaintWidget<QComboBox> {
 public:
  using ReplaceablePaintWidget::ReplaceablePaintWidget;

  void showPopup() override {
    // self is checked after listOpening, which runs OnDropDown; Qt opens the list only if self
    // still refers to a control.
    ControlRef self(combo());
    if (auto* c = combo()) qn::ui::guarded(c, [c] { c->listOpening(); });
    if (self) QComboBox::showPopup();
  }
  void hidePopup() override {
    // Qt closes the list first. listClosed checks dropped_, so repeated hidePopup calls run
    // OnCloseUp once.
    QComboBox::hidePopup();
    if (auto* c = combo()) qn::ui::guarded(c, [c] { c->listClosed(); });
  }

 protected:
  // An ignored event goes on to the parent widget.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  void paintEvent(QPaintEvent* event) override {
    ComboBox* c = combo();
    if (!c || !c->OwnerDrawn()) {
      ReplaceablePaintWidget::paintEvent(event);
      return;
    }
    // A paint handler installed by a descendant takes over from the owner drawing.
    if (qn::ui::detail::paintedByHandler(this, *this)) return;
    // The closed box of an owner-drawn combo shows the chosen item as the control draws it.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing currentText keeps Qt from drawing the item's text; the control draws the item
    // itself below.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no item chosen, the box is drawn empty.
    if (c->ItemIndex() < 0) return;
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state{odComboBoxEdit};
    if (hasFocus()) state.Include(odSelected).Include(odFocused);
    // QRect's right and bottom are inclusive and TRect's are not. A field at left 3 and width 100
    // has right() 102 and becomes Right 103.
    c->paintItem(painter, c->ItemIndex(), {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, state);
  }

 private:
  // Null when control() is not a ComboBox; every caller checks it.
  ComboBox* combo() const { return dynamic_cast<ComboBox*>(control()); }
};

}  // namespace

void ComboBox::PublishProperties(PropertyPublisher<ComboBox>& publish) {
  publish.StringList("Items", &ComboBox::Items, &ComboBox::SetItems);
  publish.Integer("ItemIndex", &ComboBox::ItemIndex, &ComboBox::SetItemIndex);
  publish.String("Text", &ComboBox::Text, &ComboBox::SetText);
  publish.Boolean("Sorted", &ComboBox::Sorted, &ComboBox::SetSorted);
  publish.Enumeration("Style", kComboBoxStyleType, &ComboBox::Style, &ComboBox::SetStyle);
  publish.Integer("MaxLength", &ComboBox::MaxLength, &ComboBox::SetMaxLength);
  publish.Integer("DropDownCount", &ComboBox::DropDownCount, &ComboBox::SetDropDownCount);
  publish.Integer("ItemHeight", &ComboBox::ItemHeight, &ComboBox::SetItemHeight);
  publish.Event("OnChange", &ComboBox::OnChange, &ComboBox::OnChange);
  publish.Event("OnDropDown", &ComboBox::OnDropDown, &ComboBox::OnDropDown);
  publish.Event("OnCloseUp", &ComboBox::OnCloseUp, &ComboBox::OnCloseUp);
  publish.Event("OnDrawItem", &ComboBox::OnDrawItem, &ComboBox::OnDrawItem);
  publish.Event("OnMeasureItem", &ComboBox::OnMeasureItem, &ComboBox::OnMeasureItem);
}

ComboBox::ComboBox(TComponent* AOwner) : TWinControl(AOwner), items_(std::make_unique<StringList>()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(Left(), Top(), 145, 21);
  // The list calls these before and after each change, so the chosen item can be found again.
  items_->OnChanging = [this](TObject* sender) { itemsChanging(sender); };
  items_->OnChange = [this](TObject* sender) { itemsChanged(sender); };
}

ComboBox::~ComboBox() {
  // Cleared so that no change the list reports from here on calls back into this object.
  items_->OnChanging = nullptr;
  items_->OnChange = nullptr;
}

QComboBox* ComboBox::comboWidget() const { return static_cast<QComboBox*>(widgetIfAny()); }

void ComboBox::Clear() {
  items_->Clear();
  SetTextValue("");
}

void ComboBox::SetItemIndex(int Value) {
  // Throws before anything is stored, so a bad index leaves the old one in place.
  qn::ui::checkItemIndex(Value, items_->Count());
  itemIndex_ = Value;
  // Index -1 empties the text even in the styles the user types in.
  text_ = Value >= 0 ? items_->Get(Value) : AnsiString();
  showIndex();
}

void ComboBox::SetStyle(TComboBoxStyle Value) {
  style_ = Value;
  // In pick-only styles the text is the chosen item's, so with none chosen it is emptied.
  if (!TextEditable() && itemIndex_ < 0) text_.clear();
  applyStyle();
}

// A negative limit becomes 0, meaning no limit.
void ComboBox::SetMaxLength(int Value) { maxLength_ = std::max(0, Value); }

void ComboBox::SetDropDownCount(int Value) {
  dropDownCount_ = std::max(1, Value);
  if (QComboBox* box = comboWidget()) box->setMaxVisibleItems(dropDownCount_);
}

bool ComboBox::DroppedDown() const { return dropped_; }

void ComboBox::SetDroppedDown(bool Value) {
  // dropped_ is not set here: listOpening and listClosed set it when Qt shows or hides the list.
  if (Value == dropped_ || style_ == csSimple) return;
  QComboBox* box = static_cast<QComboBox*>(Window());
  if (Value) box->showPopup();
  else box->hidePopup();
}

int ComboBox::ItemHeight() const { return itemHeight_ > 0 ? itemHeight_ : qn::ui::fontLineHeight(*Font()); }

void ComboBox::SetItemHeight(int Value) {
  // Zero or a negative value leaves the height as it was.
  if (Value > 0) itemHeight_ = Value;
}

void ComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // F4, Alt+Down and Alt+Up each toggle the list.
  const bool altArrow = Shift.Contains(ssAlt) && (Key == VK_DOWN || Key == VK_UP);
  if (Key == VK_F4 || altArrow) {
    Key = 0;
    SetDroppedDown(!dropped_);
    return;
  }
  // While the list is open, Up and Down are left to Qt's list.
  if ((Key != VK_UP && Key != VK_DOWN) || dropped_) return;
  // With nothing chosen (-1), Down gives 0 and picks the first item. Up at index 0 gives -1, which
  // picks nothing, but the key is still consumed.
  const int next = Key == VK_UP ? itemIndex_ - 1 : itemIndex_ + 1;
  Key = 0;
  if (next >= 0 && next < items_->Count()) pickByUser(next);
}

void ComboBox::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  // Characters below space, such as Backspace, pass through untouched.
  if (static_cast<unsigned char>(Key) < ' ') return;
  if (TextEditable()) {
    // The line edit's own limit would cut a longer text set by code: the limit is kept here.
    QComboBox* box = comboWidget();
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    // The selection is not counted, since typing replaces it. With MaxLength 5 and "abcde" with
    // "cd" selected, 3 characters remain, so the key goes through.
    if (edit && maxLength_ > 0 && edit->text().size() - edit->selectedText().size() >= maxLength_) Key = 0;
    return;
  }
  // The search begins after the chosen item, or at 0 when none is chosen.
  const int found = qn::ui::findItemWithPrefix(*items_, AnsiString(1, Key), itemIndex_ + 1);
  Key = 0;
  // Finding the item already chosen runs no OnChange.
  if (found >= 0 && found != itemIndex_) pickByUser(found);
}

void ComboBox::pickByUser(int Index) {
  itemIndex_ = Index;
  text_ = items_->Get(Index);
  showIndex();
  // OnClick runs before OnChange.
  Click();
  Change();
}

void ComboBox::listOpening() {
  // OnDropDown runs before dropped_ is set and before the sizes are applied, so a handler that
  // changes the items or DropDownCount is honoured.
  DropDown();
  dropped_ = true;
  if (QComboBox* box = comboWidget()) {
    box->setMaxVisibleItems(dropDownCount_);
    // With DropDownWidth 0, the list keeps the box's width.
    box->view()->setMinimumWidth(dropDownWidth_);
  }
}

void ComboBox::listClosed() {
  if (!dropped_) return;
  dropped_ = false;
  CloseUp();
}

void ComboBox::pickedFromList(int Index) {
  // Indexes outside the items, such as -1, are ignored.
  if (Index < 0 || Index >= items_->Count()) return;
  pickByUser(Index);
}

void ComboBox::typedTextChanged() {
  QComboBox* box = comboWidget();
  if (!box) return;
  text_ = qn::utf8ToAnsi(box->currentText().toStdString());
  // The index follows the typed text: it points to the item with exactly that text, if there is
  // one.
  itemIndex_ = items_->IndexOf(text_);
  Change();
}

void ComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TControlState state = ControlState();
  // Without csClicked, the release after this press brings no Click.
  state.Exclude(csClicked);
  SetControlState(state);
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void ComboBox::Change() { qn::ui::callChangeHandler(OnChange, this); }
void ComboBox::DropDown() { qn::ui::callHandler(OnDropDown, this); }
void ComboBox::CloseUp() { qn::ui::callHandler(OnCloseUp, this); }

void ComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    qn::ui::callHandler(OnDrawItem, this, Index, Rect, State);
    return;
  }
  Canvas& c = canvas();
  c.fillRect(Rect);
  // Default drawing: the background first, then the text 2 pixels in from the left.
  c.drawTextClipped(Rect, Rect.Left + 2, Rect.Top, items_->Get(Index));
}

void ComboBox::MeasureItem(int Index, int& Height) { qn::ui::callHandler(OnMeasureItem, this, Index, Height); }

bool ComboBox::paintItem(QPainter& painter, int index, const TRect& rect, TOwnerDrawState state) {
  if (!OwnerDrawn() || index < 0 || index >= items_->Count()) return false;
  drawItemOn(painter, rect, state, *Font(), Color(), [&] { DrawItem(index, rect, state); });
  return true;
}

QSize ComboBox::itemSize(int index, QSize viewSize) {
  if (!OwnerDrawn()) return viewSize;
  int height = ItemHeight();
  // Only the variable style asks per item; the fixed style uses ItemHeight for all items.
  if (style_ == csOwnerDrawVariable && index >= 0 && index < items_->Count())
    qn::ui::guardedDeferred([&] { MeasureItem(index, height); });
  // At least 1 pixel, even when a handler sets 0 or a negative height.
  return {viewSize.width(), std::max(1, height)};
}

AnsiString ComboBox::GetText() const { return text_; }

void ComboBox::SetTextValue(const AnsiString& Value) {
  itemIndex_ = items_->IndexOf(Value);
  // In pick-only styles, a text that matches no item leaves the text empty.
  text_ = TextEditable() || itemIndex_ >= 0 ? Value : AnsiString();
  showIndex();
  TextChanged();
}

QWidget* ComboBox::MakeWidget(QWidget* parentWidget) {
  auto* box = new ComboBoxWidget(this, parentWidget);
  box->setItemDelegate(new qn::ui::OwnerDrawDelegate(box, box));
  // activated reports a choice made by the user in the list; setCurrentIndex from code does not
  // send it.
  QObject::connect(box, qOverload<int>(&QComboBox::activated), box, [this](int index) {
    qn::ui::guarded(this, [this, index] { pickedFromList(index); });
  });
  return box;
}

void ComboBox::WindowCreated() {
  TWinControl::WindowCreated();
  applyStyle();
}

void ComboBox::WindowDestroying() {
  // The widget may go without hidePopup. Resetting dropped_ lets a new widget start closed.
  dropped_ = false;
  TWinControl::WindowDestroying();
}

void ComboBox::FontChanged() {
  TWinControl::FontChanged();
  // The font sets ItemHeight when none is given, so the list lays its items out again.
  if (QComboBox* box = comboWidget()) box->view()->doItemsLayout();
}

void ComboBox::itemsChanging(TObject*) {
  chosenBefore_ = itemIndex_ >= 0 ? qn::ui::identityOf(*items_, itemIndex_) : qn::ui::ItemIdentity{};
}

void ComboBox::itemsChanged(TObject*) {
  // If sorting moves the chosen item from 0 to 3, the index follows it to 3.
  if (itemIndex_ >= 0) itemIndex_ = qn::ui::findItemAgain(*items_, chosenBefore_, itemIndex_);
  // In the typed styles, the text stays as typed.
  if (!TextEditable()) text_ = itemIndex_ >= 0 ? items_->Get(itemIndex_) : AnsiString();
  showItems();
}

void ComboBox::applyStyle() {
  QComboBox* box = comboWidget();
  if (!box) return;
  {
    // setEditable can emit signals; they are blocked so a style change is not taken for a user
    // change.
    const QSignalBlocker quiet(box);
    box->setEditable(TextEditable());
    // A simple combo has no list to open: its button goes.
    box->setStyleSheet(style_ == csSimple ? "QComboBox::drop-down { width: 0px; border: none; }" : QString());
  }
  // Only the editable styles have a line edit.
  if (QLineEdit* edit = box->lineEdit()) {
    // NoInsert stops Enter from adding the typed text to the list. No completer means Qt does not
    // finish words from the items.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // applyStyle runs on every style change and window creation; disconnecting first keeps
    // typedTextChanged from being connected twice.
    QObject::disconnect(edit, &QLineEdit::textEdited, box, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, box, [this] { qn::ui::guarded(this, [this] { typedTextChanged(); }); });
  }
  box->setMaxVisibleItems(dropDownCount_);
  showItems();
}

void ComboBox::showItems() {
  QComboBox* box = comboWidget();
  if (!box) return;
  {
    const QSignalBlocker quiet(box);
    box->clear();
    // The Qt list is refilled whole each time.
    for (int i = 0; i < items_->Count(); ++i) box->addItem(toQt(items_->Get(i)));
  }
  showIndex();
}

void ComboBox::showIndex() {
  QComboBox* box = comboWidget();
  if (!box) return;
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(itemIndex_);
  // Set after the index, because setting the index puts the item's text into the line edit, and
  // text_ may differ from it.
  if (QLineEdit* edit = box->lineEdit()) edit->setText(toQt(text_));
  box->update();
}
