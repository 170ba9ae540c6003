// The program as the start-up guard tests run it: the real run (desktop check, units, guard, main
// block, signals) with a stand-in main window of the program's class and mode caption (and plain
// stand-ins for the other forms), so that the guard's search and activation are exercised between
// real processes.
#include <QCoreApplication>

#include "app/ProgramRun.h"
#include "app/SingleInstance.h"
#include "app/tests/StartupStandIns.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Form.h"

namespace {

class TCaseF : public TForm {
  QN_CLASS(TCaseF, TForm)
 public:
  explicit TCaseF(TComponent* AOwner) : TForm(AOwner) {
    const QStringList arguments = QCoreApplication::arguments();
    SetCaption(MainWindowCaptionFor(arguments.size() > 1 ? arguments[1].toStdString() : ""));
  }
};
QN_STARTUP_STAND_INS(TForm)

}  // namespace

int main(int argc, char** argv) {
  RegisterClass<TCaseF>();
  RegisterStartupStandIns();
  return RunProgram(argc, argv);
}
