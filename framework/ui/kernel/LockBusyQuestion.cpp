#include "framework/ui/kernel/LockBusyQuestion.h"

#include <QCoreApplication>
#include <QThread>

#include "framework/ui/kernel/Dialogs.h"
#include "platform/os/LockFile.h"

namespace qn::ui {
namespace {

bool askToWaitAgain(const std::string& guarded) {
  // Only the windows' thread can ask; another gives up and reports it as its failure.
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) return false;
  return MessageDlg("The file " + guarded + " is locked by another program, which has not let it go.\r\r"
                    "Retry to wait for it again, or Cancel to give up this change.",
                    mtWarning, {mbRetry, mbCancel}, 0) == mrRetry;
}

}  // namespace

void askWhenLocksWaitLong(bool ask) { qn::os::setLockBusyQuestion(ask ? askToWaitAgain : qn::os::LockBusyQuestion()); }

}  // namespace qn::ui
