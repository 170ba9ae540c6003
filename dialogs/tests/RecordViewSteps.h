#pragma once
// A modal record view driven as a user drives it: each step runs in a posted call of its own once
// the view is open and waiting for the user, that is once what the step before asked of it (an OK
// the dataset refused, a question) has been dealt with. A view still waiting after the last step
// fails the test and is closed without a question, so that an OK refused for good never leaves
// the test waiting. Test code only.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace dialogs_test {

using RecordViewStep = std::function<void(TdcRecordViewDialog&)>;

class RecordViewSteps : public std::enable_shared_from_this<RecordViewSteps> {
 public:
  // Owner: the form the view belongs to; the steps not yet run go with it. View finds the dialog.
  static void run(TControl* Owner, std::function<TdcRecordViewDialog*()> View, std::deque<RecordViewStep> Steps) {
    auto steps = std::shared_ptr<RecordViewSteps>(new RecordViewSteps(Owner, std::move(View), std::move(Steps)));
    steps->again();
  }

 private:
  RecordViewSteps(TControl* Owner, std::function<TdcRecordViewDialog*()> View, std::deque<RecordViewStep> Steps)
      : owner_(Owner), view_(std::move(View)), steps_(std::move(Steps)) {}

  void next() {
    TdcRecordViewDialog* view = view_();
    TdcRecordViewForm* form = view ? view->Form() : nullptr;
    if (!form || form->ModalResult() != mrNone) return again();
    waits_ = 0;
    RecordViewStep step = std::move(steps_.front());
    steps_.pop_front();
    step(*view);
    if (!steps_.empty()) return again();
    // The last step's view is watched until it goes; the watch goes with it.
    watched_ = form;
    watchAgain();
  }

  void again() {
    // Counted in dispatches, not in time: a view opens or closes within a few of them.
    if (++waits_ > kDispatches) {
      ADD_FAILURE() << "the record view is not waiting for the user";
      return;
    }
    qn::ui::postCall(owner_, [self = shared_from_this()] { self->next(); });
  }

  void watch() {
    TdcRecordViewDialog* view = view_();
    if (!view || view->Form() != watched_) return;
    if (watched_->ModalResult() != mrNone) waits_ = 0;
    if (++waits_ <= kDispatches) return watchAgain();
    ADD_FAILURE() << "the record view is still open after the last step";
    view->Options.Exclude(rvoConfirmCancel);
    view->CancelClick();
  }

  void watchAgain() { qn::ui::postCall(watched_, [self = shared_from_this()] { self->watch(); }); }

  static constexpr int kDispatches = 1000;
  TControl* owner_;
  std::function<TdcRecordViewDialog*()> view_;
  std::deque<RecordViewStep> steps_;
  int waits_ = 0;
  TdcRecordViewForm* watched_ = nullptr;
};

}  // namespace dialogs_test
