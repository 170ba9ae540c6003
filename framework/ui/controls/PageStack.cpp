/*
 * Holds StackPage children, of which only the active one is visible. A page joins or leaves
 * through its SetParent or its destruction, which tell the stack through pageArrived and
 * pageLeaving; these keep the active page and the visibility right, then run the PagesChanged and
 * PageChanged hooks that subclasses extend. Page counts and indices walk the children on each call
 * and skip controls that are not pages.
 */
#include "framework/ui/controls/PageStack.h"

#include <QPainter>

#include "framework/base/Exception.h"
#include "framework/base/ListIndex.h"
#include "framework/base/TextCompare.h"
#include "framework/ui/painting/ColorPalette.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/controls/ItemLists.h"

void StackPage::PublishProperties(PropertyPublisher<StackPage>& publish) {
  publish.String("Caption", &StackPage::Caption, &StackPage::SetCaption);
  publish.Integer("PageIndex", &StackPage::PageIndex);
}

StackPage::StackPage(TComponent* AOwner) : TWinControl(AOwner) { SetAlign(alClient); }

PageStack* StackPage::Stack() const { return dynamic_cast<PageStack*>(Parent()); }

int StackPage::PageIndex() const {
  PageStack* stack = Stack();
  // -1 when the page sits in no stack; otherwise its position among the stack's pages, found by
  // walking them.
  if (!stack) return -1;
  for (int i = 0; i < stack->PageCount(); ++i)
    if (stack->Pages(i) == this) return i;
  return -1;
}

void StackPage::SetParent(TWinControl* Value) {
  if (Value == Parent()) return;
  // The old stack is told while the page is still its child, and the new one only after the page
  // has become its child.
  if (PageStack* old = Stack()) old->pageLeaving(this);
  TWinControl::SetParent(Value);
  if (PageStack* stack = Stack()) stack->pageArrived(this);
}

void StackPage::PaintWindow(QPainter& painter) {
  painter.fillRect(0, 0, Width(), Height(), qn::ui::qtColor(Color()));
}

void StackPage::TextChanged() {
  TWinControl::TextChanged();
  if (PageStack* stack = Stack()) stack->pageCaptionChanged(this);
}

void StackPage::BeforeDestruction() {
  if (PageStack* stack = Stack()) stack->pageLeaving(this);
  TWinControl::BeforeDestruction();
}

void PageStack::PublishProperties(PropertyPublisher<PageStack>& publish) {
  publish.Integer("PageIndex", &PageStack::PageIndex, &PageStack::SetPageIndex);
  publish.String("ActivePage", &PageStack::ActivePageName, &PageStack::SetActivePageName);
  publish.Event("OnPageChanged", &PageStack::OnPageChanged, &PageStack::OnPageChanged);
}

PageStack::PageStack(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(Left(), Top(), 150, 150); }

int PageStack::PageCount() const {
  int count = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* p = dynamic_cast<StackPage*>(Controls(i)); p && p != leaving_) ++count;
  return count;
}

StackPage* PageStack::Pages(int Index) const {
  CheckListIndex(Index, PageCount());
  for (int i = 0, page = 0; i < ControlCount(); ++i)
    if (auto* p = dynamic_cast<StackPage*>(Controls(i)); p && p != leaving_ && page++ == Index) return p;
  return nullptr;
}

StackPage* PageStack::AddPage(const AnsiString& Caption) {
  // The page is owned by the stack's owner when there is one, else by the stack itself.
  auto* page = new StackPage(Owner() ? Owner() : this);
  page->SetCaption(Caption);
  page->SetParent(this);
  return page;
}

StackPage* PageStack::ActivePage() const { return static_cast<StackPage*>(active_.get()); }

void PageStack::SetActivePage(StackPage* Value) {
  // A null page is allowed and hides every page.
  if (Value && Value->Stack() != this) throw EInvalidOperation("The page does not belong to this stack");
  if (Value == ActivePage()) return;
  showOnly(Value);
  PageChanged();
}

int PageStack::PageIndex() const {
  StackPage* page = ActivePage();
  return page ? page->PageIndex() : -1;
}

void PageStack::SetPageIndex(int Value) {
  // -1 on an empty stack is accepted as no page; any other value must name a page.
  if (Value == -1 && PageCount() == 0) return;
  SetActivePage(Pages(Value));
}

AnsiString PageStack::ActivePageName() const {
  StackPage* page = ActivePage();
  return page ? page->Caption() : AnsiString();
}

void PageStack::SetActivePageName(const AnsiString& Value) {
  for (int i = 0; i < PageCount(); ++i)
    if (AnsiSameText(Pages(i)->Caption(), Value)) return SetActivePage(Pages(i));
  throw EListError("No page is named \"" + Value + "\"");
}

void PageStack::pageArrived(StackPage* Page) {
  // The first page to arrive becomes active; later ones arrive hidden.
  if (!ActivePage()) active_ = ControlRef(Page);
  Page->SetVisible(Page == ActivePage());
  PagesChanged();
}

void PageStack::BeforeDestruction() {
  // Set before the children go, so pages destroyed with the stack skip the leaving bookkeeping.
  closing_ = true;
  TWinControl::BeforeDestruction();
}

void PageStack::pageLeaving(StackPage* Page) {
  if (closing_) return;
  const int index = Page->PageIndex();
  const bool wasActive = Page == ActivePage();
  // From here on the pages are counted without it, though it is still a child.
  leaving_ = Page;
  if (wasActive) {
    // The page before it takes its place, or the one after when it was the first.
    StackPage* next = PageCount() == 0 ? nullptr : Pages(index > 0 ? index - 1 : 0);
    active_ = ControlRef(next);
    if (next) next->SetVisible(true);
  }
  PagesChanged();
  if (wasActive) PageChanged();
  // Cleared only after both hooks have seen the pages without the leaving page.
  leaving_ = nullptr;
}

void PageStack::showOnly(StackPage* Page) {
  active_ = ControlRef(Page);
  for (int i = 0; i < PageCount(); ++i) Pages(i)->SetVisible(Pages(i) == Page);
}

void PageStack::PageChanged() { qn::ui::callHandler(OnPageChanged, this); }
