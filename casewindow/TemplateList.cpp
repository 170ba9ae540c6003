/*
 * Lists the templates in master.dsc: the list box gets their names and the global TemplateNumbers
 * gets their numbers, at matching indexes. LoadTemplateList checks that the file exists, then
 * opens it through openMaster. It clears both lists only after that open succeeds, fills them
 * through listRecords, and then closes the file.
 */
#include "casewindow/TemplateList.h"

#include <exception>

#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/RecordFiles.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/Strings.h"
#include "framework/ui/controls/ListBox.h"
#include "platform/os/Files.h"

namespace {

constexpr uint8_t kMasterFile = 1;
constexpr size_t kMasterRecordLength = 37;

const char* const kOpenPrompt =
    "Unable to open this file.\r\rIt is possible that another user is performing an operation that requires "
    "exclusive\raccess to this file.  You may retry this operation and this message will reappear if\rthe file "
    "remains inaccessable.  Otherwise, contact Vantor, Inc. for assistance.\r\rRetry opening the file?";
const char* const kNoList = "Unable to construct a list of templates until this situation is corrected.";

AnsiString masterFileName() { return CaseManagerDir + "\\master.dsc"; }

// The open of master.dsc explains a file lock at length; every other open asks the usual question.
class MasterOpenPrompt {
 public:
  MasterOpenPrompt() { FileLockPrompt = kOpenPrompt; }
  ~MasterOpenPrompt() { FileLockPrompt = DefaultFileLockPrompt; }
  MasterOpenPrompt(const MasterOpenPrompt&) = delete;
  MasterOpenPrompt& operator=(const MasterOpenPrompt&) = delete;
};

bool openMaster() {
  // The guard puts the long lock prompt in place for this open only; its destructor restores the
  // default even when OpenRecordFile throws.
  MasterOpenPrompt prompt;
  try {
    OpenRecordFile(kMasterFile, masterFileName(), 0);
    return true;
  } catch (const std::exception& e) {
    TellFileFailure(e, "template list", AnsiString("Unable to open the file MASTER.DSC.\r\r") + PlainFailureReason(e) + "\r\r" + kNoList);
    return false;
  }
}

void listRecords(ListBox& List) {
  uint16_t length = 0;
  GetRecordLength(kMasterFile, length);
  // When records are shorter than 37 bytes, the offsets below do not fit, so each record is listed
  // with a blank name and number -1.
  const bool complete = length >= kMasterRecordLength;
  SetKeyPath(kMasterFile, 1);
  AnsiString record(kMasterRecordLength, ' ');
  bool eof = false;
  for (GetFirstRecord(kMasterFile, record, eof, 0); !eof; GetNextRecord(kMasterFile, record, eof, 0)) {
    List.Items()->Add(complete ? record.substr(4, 30) : AnsiString(30, ' '));
    // substr offsets are zero-based, so characters 35-37 are taken here. For example, " 12" trims
    // to "12" and gives 12, while "ab " gives -1.
    TemplateNumbers.push_back(complete ? StrToIntDef(Trim(record.substr(34, 3)), -1) : -1);
  }
}

}  // namespace

bool TemplateMasterFileExists() { return qn::os::fileExists(masterFileName()); }

void LoadTemplateList(ListBox& List) {
  if (!TemplateMasterFileExists()) {
    ShowErrorBox("A required file MASTER.DSC could not be found.  One or more templates must be created in order to "
                 "complete this function.");
    List.SetItemIndex(-1);
    return;
  }
  // A failed open returns before the clears, so the list keeps whatever it showed before.
  if (!openMaster()) return;
  List.Items()->Clear();
  TemplateNumbers.clear();
  try {
    listRecords(List);
  } catch (const std::exception& e) {
    ShowErrorBox(AnsiString("Unable to access records in the file MASTER.DSC.\r\r") + PlainFailureReason(e) + "\r\r" + kNoList);
  }
  // The close runs even after a read failure, so the file is not left open.
  try {
    CloseRecordFile(kMasterFile);
  } catch (const std::exception&) {
    // Only read from: the list stands.
  }
}
