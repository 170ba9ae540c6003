// A second workstation on the calendar of the demo folder given, through the calendar store. With
// an item count it saves that many items, item n for one, two or three attorneys in turn, each
// stored item writing "saved" and its group number on a line of its own. With "cleanup" and a
// record date it removes the items up to that date, writing "removed" and the count after each
// item. With "edit" and a group number it saves that item with a new description, as a user's
// edit does ("edit N" in it), writing N on a line of its own once edit N is stored, as often as
// asked (once by default), each edit resting on a fresh reading; with "delete" it deletes it. Each
// message box writes "box" and its text (answered OK). Used by the two-workstation and the
// killed-cleanup tests of the calendar.
//
//   qn-casewindow-calendar-save-child DEMO-FOLDER ITEM-COUNT
//   qn-casewindow-calendar-save-child DEMO-FOLDER cleanup YYMMDD
//   qn-casewindow-calendar-save-child DEMO-FOLDER edit GROUP [TIMES]
//   qn-casewindow-calendar-save-child DEMO-FOLDER delete GROUP
#include <QtGlobal>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/tests/DeleteItemAsStored.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "recordmgr/BtrieveEngine.h"

int main(int argc, char** argv) {
  const bool withGroupOrDate = argc > 2 && std::isalpha(static_cast<unsigned char>(argv[2][0]));
  if (argc < 3 || argc > 5 || (withGroupOrDate && argc < 4)) {
    std::cerr << "usage: qn-casewindow-calendar-save-child DEMO-FOLDER (ITEM-COUNT | cleanup YYMMDD | edit GROUP "
                 "[TIMES] | delete GROUP)\n";
    return 2;
  }
  const std::string demo = argv[1];
  const int count = std::atoi(argv[2]);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  setenv("QN_ROOT", (demo + "/root").c_str(), 1);
  qn::ui::setMessageBoxPresenter([](const MessageBoxRequest& box) {
    std::cout << "box " << box.text << std::endl;
    return mrOk;
  });
  RunningUnits units;
  qn::ui::testing::qtApplication();
  qn::os::ExecutablePathOverride executable{qn::os::runningProgramFolder() + "/qncases"};
  DataDir = demo + "/data";
  const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
  if (status != 0 && status != 1016) return 3;
  TDM2 dm2(nullptr);
  dm2.AfterConstruction();
  TdcTbTable table(nullptr);
  table.SetDatabaseName("QNWIN");
  CalendarStore store(table, *dm2.QNDatabase, DataDir);
  if (!store.Open()) return 4;
  const std::string command = argv[2];
  if (command == "cleanup") {
    store.CleanUp(argv[3], [](int Count) { std::cout << "removed " << Count << std::endl; });
    store.Close();
    return 0;
  }
  if (command == "delete") {
    casewindow_test::deleteItemAsStored(store, argv[3]);
    store.Close();
    return 0;
  }
  if (command == "edit") {
    const AnsiString group = argv[3];
    const int times = argc == 5 ? std::atoi(argv[4]) : 1;
    for (int n = 0; n < times; ++n) {
      CalendarItem shown;
      if (!store.ReadItem(group, shown)) return 5;
      CalendarItem typed = shown;
      typed.Description = "Edited at the second workstation, edit " + std::to_string(n + 1);
      CalendarItem saved;
      if (!store.ReplaceItem(shown, typed, group, saved)) return 6;
      std::cout << n + 1 << std::endl;
    }
    store.Close();
    return 0;
  }
  const char* const attorneys[] = {"RTS", "OML", "AMB"};
  for (int n = 0; n < count; ++n) {
    CalendarItem item;
    item.Client = "BRIGHT";
    item.CaseSuffix = "1";
    item.Date = "450601";
    item.StartTime = "1000";
    item.EndTime = "    ";
    for (int k = 0; k <= n % 3; ++k) item.Attorneys[k] = attorneys[k];
    item.Description = "Second workstation item " + std::to_string(n);
    item.LastEntry = "250101";
    AnsiString prefix;
    if (store.SaveItem(item, prefix)) std::cout << "saved " << Trim(prefix) << std::endl;
    // A pause between saves, as between a user's: on a busy machine the other program's saves
    // get their turns instead of meeting this one's header lock every time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  store.Close();
  return 0;
}
