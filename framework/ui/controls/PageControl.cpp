/*
 * Keeps a TabStrip at the top in step with the pages: every change to the pages rebuilds its
 * captions from the pages' captions, and every change of page moves its tab. A tab chosen on the
 * strip asks OnChanging through the strip, then shows its page and reports OnChange.
 */
#include "framework/ui/controls/PageControl.h"

#include "framework/ui/kernel/HandlerCall.h"

void PageControl::PublishProperties(PropertyPublisher<PageControl>& publish) {
  publish.Event("OnChanging", &PageControl::OnChanging, &PageControl::OnChanging);
  publish.Event("OnChange", &PageControl::OnChange, &PageControl::OnChange);
}

PageControl::PageControl(TComponent* AOwner) : PageStack(AOwner), tabs_(new TabStrip(this)) {
  SetBounds(Left(), Top(), 289, 193);
  tabs_->SetAlign(alTop);
  tabs_->SetParent(this);
  tabs_->OnChanging = [this](TObject*, bool& AllowChange) { qn::ui::callHandler(OnChanging, this, AllowChange); };
  tabs_->OnChange = [this](TObject*) {
    // The page is shown before OnChange runs, so the handler sees the new PageIndex.
    SetPageIndex(tabs_->TabIndex());
    qn::ui::callChangeHandler(OnChange, this);
  };
}

void PageControl::PagesChanged() {
  TStrings* captions = tabs_->Tabs();
  captions->BeginUpdate();
  captions->Clear();
  for (int i = 0; i < PageCount(); ++i) captions->Add(Pages(i)->Caption());
  captions->EndUpdate();
  tabs_->SetTabIndex(PageIndex());
  PageStack::PagesChanged();
}

void PageControl::PageChanged() {
  tabs_->SetTabIndex(PageIndex());
  PageStack::PageChanged();
}
