/*
 * Sorts dataset and record-file failures into what a user can act on. engineAnswer draws the
 * record manager's status and the engine code out of the three failure kinds it knows, and
 * reasonOf turns the ones it recognises into office words. The lock and duplicate-key tests look
 * only at the dataset components' engine errors. PlainFailureReason puts held-elsewhere first,
 * then reasonOf, and keeps the record-file layer's step text. The Tell functions choose between a
 * passing warning and the caller's own error text.
 */
#include "core/EngineRefusals.h"

#include <optional>

#include "core/MessageBoxes.h"
#include "core/RecordFileCalls.h"
#include "core/RecordFiles.h"
#include "framework/base/FormatText.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"

namespace {

// The engine's own answer behind a failure: the record manager's status (0 when it gave none) and
// the engine code it stands for.
struct EngineAnswer {
  int32_t status = 0;
  uint16_t code = 0;
};

std::optional<EngineAnswer> engineAnswer(const std::exception& failure) {
  if (const auto* dataset = dynamic_cast<const ETDBEngineError*>(&failure)) {
    EngineAnswer answer;
    // Across a dataset error's list, the first nonzero code and the first nonzero status are kept,
    // so they may come from different entries; an empty list yields both as 0.
    for (int i = 0; i < dataset->ErrorCount(); ++i) {
      if (answer.code == 0) answer.code = dataset->Errors(i).ErrorCode;
      if (answer.status == 0) answer.status = dataset->Errors(i).NativeError;
    }
    return answer;
  }
  if (const auto* engine = dynamic_cast<const EKorvoEngineError*>(&failure))
    return EngineAnswer{engine->NativeStatus(), engine->ErrorCode()};
  if (const auto* file = dynamic_cast<const ERecordFileFailure*>(&failure))
    return EngineAnswer{file->Status(), BtrieveStatusToEngineCode(file->Status())};
  return std::nullopt;
}

// The engine's answers a person can act on, in words; anything else is the engine's own affair.
AnsiString reasonOf(const EngineAnswer& answer) {
  // Only the statuses listed here get their own sentence; any other falls through to the code test
  // and then to the general sentence.
  switch (answer.status) {
    case 5:
      return "Another record with the same key is already stored.";
    case 12:
    case 35:
      return "The file is missing from the data folder.";
    case 18:
      return "The disk of the data folder is full.";
    case 46:
    case 94:
      return "This workstation is not allowed to change the file.";
    default:
      break;
  }
  // Dividing by 256 compares only the high byte, so every code in DBIERR_NOCURRREC's group counts,
  // whatever its low byte.
  if (answer.code / 256 == DBIERR_NOCURRREC / 256)
    return "The record is no longer where it was: another workstation has changed or deleted it.";
  return "The record manager could not complete the step.";
}

template <class Match>
bool anyEngineError(const EDatabaseError& e, const Match& match) {
  // Only the dataset components' engine error is searched; any other failure kind, the record-file
  // layer's included, matches nothing.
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

// True for a failed read as IsFailedRead judges it, or for the record-file layer's unread failure.
bool HeldFileFailure(const std::exception& Failure) {
  return IsFailedRead(Failure) || dynamic_cast<const ERecordFileUnread*>(&Failure);
}

bool HeldElsewhere(const std::exception& Failure) {
  if (HeldFileFailure(Failure)) return true;
  const std::optional<EngineAnswer> answer = engineAnswer(Failure);
  return answer && qn::core::recordfiles::isLockStatus(static_cast<int16_t>(answer->status));
}

AnsiString PlainFailureReason(const std::exception& Failure) {
  const std::optional<EngineAnswer> answer = engineAnswer(Failure);
  // A failure that is not the engine's keeps its own what() text unchanged.
  if (!answer) return Failure.what();
  const AnsiString reason = HeldElsewhere(Failure)
                                ? AnsiString("Another workstation is writing to the file at this moment. Please try again.")
                                : reasonOf(*answer);
  // The record-file layer names the step that failed in our own words: it stays, the status goes.
  const auto* file = dynamic_cast<const ERecordFileFailure*>(&Failure);
  return file ? file->Step() + "\r\r" + reason : reason;
}

AnsiString UnwritableFileMessage(const AnsiString& File) {
  return Format("The %s file could not be changed: another workstation is writing to it.\r\rNothing was changed and "
                "nothing you entered is lost. Please try again.",
                {File});
}

void TellWriteFailure(const std::exception& Failure, const AnsiString& File, const AnsiString& Otherwise) {
  // Unlike TellFileFailure, a held record or file lock also counts as passing here, not only a
  // read kept from the file.
  if (HeldElsewhere(Failure))
    ShowWarningBox(UnwritableFileMessage(File));
  else
    ShowErrorBox(Otherwise);
}

void TellFileFailure(const std::exception& Failure, const AnsiString& File, const AnsiString& Otherwise) {
  if (HeldFileFailure(Failure))
    ShowWarningBox(UnreadableFileMessage(File));
  else
    ShowErrorBox(Otherwise);
}
