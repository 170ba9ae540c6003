/*
 * Sends exceptions caught at the Qt boundary to one place: the innermost collecting carrier, the
 * application's handler at once, or the handler by a posted call. That posted call rethrows the
 * exception inside the application target's guarded run. Carriers stack through outer_, and
 * innermostCarrier holds the innermost one.
 */
#include "framework/ui/kernel/SafeDispatch.h"

#include <QCoreApplication>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/PostedCall.h"

namespace qn::ui {

namespace {

CallbackExceptionCarrier* innermostCarrier = nullptr;

void handOver(std::exception_ptr exception, TObject* Sender) {
  // HandleException is called from inside a catch block, with this exception in flight.
  try {
    std::rethrow_exception(exception);
  } catch (...) {
    if (Application) Application->HandleException(Sender);
  }
}

}  // namespace

void handleCurrentException(TObject* Sender) {
  std::exception_ptr exception = std::current_exception();
  if (!exception) return;
  if (CallbackExceptionCarrier::carry(exception)) return;
  handOver(exception, Sender);
}

void handleCurrentExceptionLater() {
  std::exception_ptr exception = std::current_exception();
  if (!exception) return;
  // With no application no posted call could run, so the handler gets the exception now.
  if (!QCoreApplication::instance()) {
    handOver(exception, nullptr);
    return;
  }
  postCall([exception] { std::rethrow_exception(exception); });
}

void postCall(std::function<void()> call) {
  QCoreApplication::postEvent(&applicationCallTarget(), new PostedCallEvent(std::move(call)));
}

void postCall(TControl* Control, std::function<void()> call) {
  if (!Control || !Control->MessageTarget()) return;
  QCoreApplication::postEvent(Control->MessageTarget(), new PostedCallEvent(std::move(call)));
}

CallbackExceptionCarrier::CallbackExceptionCarrier() : outer_(innermostCarrier) { innermostCarrier = this; }

CallbackExceptionCarrier::~CallbackExceptionCarrier() {
  if (collecting_) innermostCarrier = outer_;
  // An exception nobody asked for is still the user's to see.
  if (caught_) handOver(caught_, nullptr);
}

void CallbackExceptionCarrier::rethrow() {
  if (collecting_) {
    innermostCarrier = outer_;
    collecting_ = false;
  }
  if (std::exception_ptr caught = std::exchange(caught_, nullptr)) std::rethrow_exception(caught);
}

bool CallbackExceptionCarrier::carry(std::exception_ptr exception) {
  if (!innermostCarrier) return false;
  // Only the first exception is kept; a later one is still reported as carried, so it goes nowhere
  // else.
  if (!innermostCarrier->caught_) innermostCarrier->caught_ = exception;
  return true;
}

}  // namespace qn::ui
