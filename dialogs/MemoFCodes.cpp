// The description editor's electronic-billing code boxes: filled from the code table, and each
// code left checked against its list.
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/TransactionEntry.h"
#include "dialogs/MemoF.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/Tick.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// The code table is read along this key path, which is set just before the three boxes are filled.
constexpr int kCodeKeyPath = 3;
// An item is at most 4 + 1 + 120 = 125 characters, so this many posted left arrows bring the caret
// to its start.
constexpr int kCaretHomeKeys = 125;
// Milliseconds after a checked exit during which a further exit is not checked again.
constexpr std::uint32_t kExitCheckInterval = 500;
constexpr const char* kBlankItem = "<blank>";
constexpr const char* kSelectACode = "You must select a code from the table.";

// An item: the code filled to four characters, a blank, the description.
void fillCombo(BillingCodeCombo* combo, char letter) {
  // Reads one letter's records in key order, starting at the first at or after the letter followed
  // by five blanks. Reading stops at end of file, at a record of four or fewer characters, or at
  // the first record whose fifth character is another letter. A record's code is its characters 6
  // to 9, and its description starts at 11, trimmed on the right.
  uint16_t length = 0;
  GetRecordLength(StandardFileNo::CodeTable, length);
  AnsiString record(length, ' ');
  bool eof = false;
  // When no record is found at or after the key, the box keeps only its blank item.
  if (!FindRecord(StandardFileNo::CodeTable, AnsiString(1, letter) + "     ", record, eof, 3)) return;
  while (!eof && record.size() > 4 && record[4] == letter) {
    combo->Items()->Add(record.substr(6, 4) + " " + TrimRight(record.substr(11, 120)));
    GetNextRecord(StandardFileNo::CodeTable, record, eof, 0);
  }
}

// The item whose first four characters are the code; -1 when none.
int itemOfCode(BillingCodeCombo* combo, const AnsiString& code) {
  // "%-4s" pads the code on the right, so "A1" is compared as "A1  ". A code longer than four
  // characters never matches any item.
  const AnsiString key = Format("%-4s", {code});
  for (int i = 0; i < combo->Items()->Count(); ++i)
    if (combo->Items()->Strings(i).substr(0, 4) == key) return i;
  return -1;
}

// Skips the four-character code and its blank. An item of five or fewer characters gives an empty
// hint.
AnsiString hintOf(const AnsiString& item) { return item.size() > 5 ? item.substr(5, 120) : AnsiString(); }

}  // namespace

void TMemoF::EBFSetup() {
  // Each box starts over with the blank item at index 0, so a box with no codes still offers a way
  // to leave it empty.
  for (BillingCodeCombo* combo : {ComboBoxTask, ComboBoxActivity, ComboBoxExpense}) {
    combo->Items()->Clear();
    combo->Items()->Add(kBlankItem);
  }
  if (RecordFileDir.empty()) RecordFileDir = DataDir;
  try {
    OpenStandardFile(StandardFileNo::CodeTable);
    if (!IsRecordFileOpen(StandardFileNo::CodeTable)) return;
    // The key path must be set before the first read, or fillCombo's FindRecord would search on
    // another key.
    SetKeyPath(StandardFileNo::CodeTable, kCodeKeyPath);
    fillCombo(ComboBoxTask, 'T');
    fillCombo(ComboBoxActivity, 'K');
    fillCombo(ComboBoxExpense, 'E');
  } catch (const std::exception&) {
    // After this message the boxes hold whatever was read before the failure, and the file is
    // closed below as on success.
    MessageDlg("Unable to open the Table file. Please contact Vantor, Inc. for assistance.", mtError, {mbOK}, 0);
  }
  CloseRecordFile(StandardFileNo::CodeTable);
  // A box that got no codes shows its blank item selected.
  for (BillingCodeCombo* combo : {ComboBoxTask, ComboBoxActivity, ComboBoxExpense})
    if (combo->Items()->Count() == 1) combo->SetItemIndex(0);
}

void TMemoF::ComboBoxEnter(TObject*) {
  for (int i = 0; i < kCaretHomeKeys; ++i) qn::ui::postKeyStroke(VK_LEFT);
}

void TMemoF::ComboBoxCloseUp(TObject* Sender) {
  auto* combo = dynamic_cast<BillingCodeCombo*>(Sender);
  // A list closed with nothing selected changes nothing.
  if (!combo || combo->ItemIndex() < 0) return;
  const AnsiString item = combo->Items()->Strings(combo->ItemIndex());
  if (item != kBlankItem) {
    // Only the four-character code stays as the text, the description goes into the hint, and a
    // posted Tab moves on to the next field.
    combo->SetText(item.substr(0, 4));
    combo->SetSelStart(0);
    combo->SetHint(hintOf(item));
    qn::ui::postKeyStroke(VK_TAB);
    return;
  }
  combo->SetText("");
  combo->SetHint("");
  // Choosing the blank item clears the box, which is an error only when codes are required.
  if (!TransactionEntry.CodesRequired) return;
  MessageDlg(kSelectACode, mtError, {mbOK}, 0);
  if (combo->CanFocus()) combo->SetFocus();
}

void TMemoF::ComboBoxDropDown(TObject* Sender) {
  auto* combo = dynamic_cast<BillingCodeCombo*>(Sender);
  if (!combo) return;
  // The list opens on the item of the typed code, if it has one.
  const int at = itemOfCode(combo, combo->Text());
  if (at >= 0) combo->SetItemIndex(at);
}

bool TMemoF::codeExitDue() {
  const std::uint32_t now = GetTickCount();
  // The first exit is always checked. An exit within 500 ms of the last checked one is skipped,
  // and the unsigned difference also holds when the tick count wraps.
  if (codeExitChecked_ && now - lastCodeExit_ < kExitCheckInterval) return false;
  codeExitChecked_ = true;
  lastCodeExit_ = now;
  return true;
}

void TMemoF::ComboBoxExit(TObject* Sender) {
  auto* combo = dynamic_cast<BillingCodeCombo*>(Sender);
  if (!combo) return;
  // Leaving for the narrative picker or the exit button asks nothing.
  if (const TWinControl* to = qn::ui::focusMoveTarget()) {
    const AnsiString name = to->Name();
    if (name == "TableCode" || name == "TableDesc" || name == "ExitBitBtn") return;
  }
  // A second exit event arriving right after the first shows no second message.
  if (!codeExitDue()) return;
  const int at = itemOfCode(combo, combo->Text());
  // A listed code other than the blank item is accepted, and its description becomes the hint.
  if (at >= 0 && combo->Items()->Strings(at) != kBlankItem) {
    const AnsiString hint = hintOf(combo->Items()->Strings(at));
    combo->SetHint(hint);
    // In prefix mode the accepted activity's description, followed by a blank, becomes the
    // description prefix.
    if (combo == ComboBoxActivity && TransactionEntry.ActivityTextAsPrefix)
      TransactionEntry.DescriptionPrefix = hint + " ";
    return;
  }
  AnsiString code = Trim(combo->Text());
  // An empty box is allowed when codes are not required.
  if (!TransactionEntry.CodesRequired && code.empty()) return;
  // "<blank>" typed in any case, or any text starting with "<BLA", is treated as an empty box.
  if (UpperCase(code).rfind("<BLA", 0) == 0) {
    combo->SetText("");
    code.clear();
  }
  if (!code.empty()) {
    MessageDlg("The code " + code + " is not in the table. Please make a different selection.", mtError, {mbOK}, 0);
    // The rejected code is recorded under the box's name, and the focus goes back to the box.
    TransactionEntry.RejectedCodes[combo->Name()] = code;
    if (combo->CanFocus()) combo->SetFocus();
  } else if (TransactionEntry.CodesRequired) {
    MessageDlg(kSelectACode, mtError, {mbOK}, 0);
    if (combo->CanFocus()) combo->SetFocus();
  }
}
