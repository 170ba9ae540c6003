/*
 * Keeps one radio button per line of Items, remade whenever the list reports a change, and turns
 * their clicks into ItemIndex. A user click runs the button's OnClick; buttonClicked maps that to
 * an index through SetItemIndex, and checkButtons brings every button in line while checking_
 * keeps those calls from counting as clicks.
 */
#include "framework/ui/controls/RadioButtonGroup.h"

#include <algorithm>
#include <string>

#include "framework/base/Exception.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/controls/ItemLists.h"
#include "framework/ui/controls/RadioButton.h"

void RadioButtonGroup::PublishProperties(PropertyPublisher<RadioButtonGroup>& publish) {
  publish.StringList("Items", &RadioButtonGroup::Items, &RadioButtonGroup::SetItems);
  publish.Integer("ItemIndex", &RadioButtonGroup::ItemIndex, &RadioButtonGroup::SetItemIndex);
  publish.Integer("Columns", &RadioButtonGroup::Columns, &RadioButtonGroup::SetColumns);
}

RadioButtonGroup::RadioButtonGroup(TComponent* AOwner) : GroupFrame(AOwner), items_(std::make_unique<StringList>()) {
  items_->OnChange = [this](TObject* sender) { itemsChanged(sender); };
}

// From here on, changes to the list no longer reach itemsChanged.
RadioButtonGroup::~RadioButtonGroup() { items_->OnChange = nullptr; }

void RadioButtonGroup::SetItemIndex(int Value) {
  // The check comes first, so a bad index raises before anything changes.
  qn::ui::checkItemIndex(Value, items_->Count());
  // An unchanged index returns early, so OnClick runs only once per change.
  if (Value == itemIndex_) return;
  itemIndex_ = Value;
  checkButtons();
  qn::ui::callHandler(OnClick, this);
}

void RadioButtonGroup::SetColumns(int Value) {
  columns_ = std::clamp(Value, 1, 16);
  AlignControls();
}

void RadioButtonGroup::itemsChanged(TObject*) {
  // Each button leaves the list as it goes (Notification).
  while (!buttons_.empty()) delete buttons_.back();
  for (int i = 0; i < items_->Count(); ++i) {
    auto* button = new RadioButton(this);
    button->SetCaption(items_->Get(i));
    button->SetParent(this);
    button->OnClick = [this](TObject* sender) { buttonClicked(sender); };
    buttons_.push_back(button);
  }
  // An index past the new lines is dropped: index 4 with three lines becomes -1.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  checkButtons();
  AlignControls();
}

void RadioButtonGroup::Notification(TComponent* AComponent, TOperation Operation) {
  // Any removed component is taken out of the list; one not in it leaves the list unchanged.
  if (Operation == opRemove) buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), AComponent), buttons_.end());
  GroupFrame::Notification(AComponent, Operation);
}

void RadioButtonGroup::buttonClicked(TObject* Sender) {
  // Set while checkButtons runs, so the group's own SetChecked(true), which runs the button's
  // OnClick, is not taken as a user's choice.
  if (checking_) return;
  const auto found = std::find(buttons_.begin(), buttons_.end(), Sender);
  if (found != buttons_.end()) SetItemIndex(static_cast<int>(found - buttons_.begin()));
}

void RadioButtonGroup::checkButtons() {
  checking_ = true;
  for (int i = 0; i < ButtonCount(); ++i) {
    Buttons(i)->SetChecked(i == itemIndex_);
    // Tab reaches the group at its checked button (the first when none is).
    Buttons(i)->SetTabStop(i == std::max(itemIndex_, 0));
  }
  checking_ = false;
}

void RadioButtonGroup::AlignControls() {
  GroupFrame::AlignControls();
  if (buttons_.empty()) return;
  const int count = ButtonCount();
  // perColumn rounds up: five buttons in two columns give (5 + 1) / 2 = 3, so i = 3 lands in
  // column 1, row 0.
  const int perColumn = (count + columns_ - 1) / columns_;
  const TRect client = ClientRect();
  const int inset = 6;
  // The max of 1 keeps widths and heights positive on a group too small for its buttons.
  const int columnWidth = std::max(1, (client.Width() - inset) / columns_);
  const int rowHeight = std::max(1, client.Height() / perColumn);
  for (int i = 0; i < count; ++i) {
    const int column = i / perColumn, row = i % perColumn;
    Buttons(i)->SetBounds(client.Left + inset + column * columnWidth, client.Top + row * rowHeight, columnWidth - 2, rowHeight);
  }
}
