// The stay-alive tick: Timer2.btr in the data folder is made anew holding this workstation's one
// record, so the data folder sees a write from the workstation every few minutes. A tick that
// fails tells nobody; the next one tries again.
#include <exception>

#include "casewindow/CaseF.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "platform/os/Files.h"

namespace {

constexpr uint8_t kStayAliveFile = 248;

}  // namespace

void TCaseF::TimerStayAliveTimer(TObject*) {
  const AnsiString file = DataDir + "\\Timer2.btr";
  try {
    if (qn::os::fileExists(file)) qn::os::deleteFile(file);
    AnsiString message;
    // The record manager's number, then the workstation id; its one key the number.
    if (!CreateRecordFile(file, 6, 1, message, true, {{0, 1, 4, false, false, true}})) return;
    OpenRecordFile(kStayAliveFile, file, 0);
    AnsiString id = WorkstationId;
    id.resize(2, ' ');
    InsertRecord(kStayAliveFile, id);
  } catch (const std::exception&) {
  }
  try {
    if (IsRecordFileOpen(kStayAliveFile)) CloseRecordFile(kStayAliveFile);
  } catch (const std::exception&) {
  }
}
