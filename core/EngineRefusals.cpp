#include "core/EngineRefusals.h"

#include "core/MessageBoxes.h"
#include "core/RecordFileCalls.h"
#include "core/RecordFiles.h"
#include "framework/base/FormatText.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/EngineCodes.h"

namespace {

template <class Match>
bool anyEngineError(const EDatabaseError& e, const Match& match) {
  const auto* engine = dynamic_cast<const ETDBEngineError*>(&e);
  for (int i = 0; engine && i < engine->ErrorCount(); ++i)
    if (match(engine->Errors(i))) return true;
  return false;
}

}  // namespace

bool RecordLockRefusal(const EDatabaseError& e) {
  return anyEngineError(e, [](const auto& error) {
    return qn::core::recordfiles::isLockStatus(static_cast<int16_t>(error.NativeError));
  });
}

bool DuplicateKeyError(const std::exception& e) {
  const auto* database = dynamic_cast<const EDatabaseError*>(&e);
  return database && anyEngineError(*database, [](const auto& error) {
    return qn::core::recordfiles::isDuplicateKeyStatus(static_cast<int16_t>(error.NativeError));
  });
}

bool RowGoneError(const EDatabaseError& e) {
  return anyEngineError(e, [](const auto& error) { return error.ErrorCode / 256 == DBIERR_NOCURRREC / 256; });
}

AnsiString UnreadableFileMessage(const AnsiString& File) {
  return Format("The %s file could not be read: another workstation is writing to it.\r\rPlease try again.", {File});
}

bool HeldFileFailure(const std::exception& Failure) {
  return IsFailedRead(Failure) || dynamic_cast<const ERecordFileUnread*>(&Failure);
}

void TellFileFailure(const std::exception& Failure, const AnsiString& File, const AnsiString& Otherwise) {
  if (HeldFileFailure(Failure))
    ShowWarningBox(UnreadableFileMessage(File));
  else
    ShowErrorBox(Otherwise);
}
