// Closing the case screen: unsaved changes are let go only on the user's word, the session's
// audit trail is printed with the description audit file through the printing choices, and the
// file is deleted as the window goes - unless the printing failed, when it stays for the next run
// on this workstation, and the session's own notes are kept in a file beside it.
#include <vector>

#include "casewindow/matter/AuditTrailMerge.h"
#include "casewindow/matter/BatchCaseCommands.h"
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/CaseF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/DescriptionAuditFile.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/matter/SessionAuditFile.h"
#include "core/CaseKey.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MatterStored.h"
#include "dialogs/PrintChoice.h"
#include "dialogs/PrntDefF.h"
#include "dialogs/ReportWriter.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Dialogs.h"
#include "platform/os/Files.h"

namespace {

// The audit trail's number among the suite's reports.
constexpr int kAuditTrailReport = 63;
constexpr int kAuditTrailLinesPerPage = 64;
constexpr int kDestinationNone = 0;
constexpr int kDestinationFile = 100;
constexpr int kDestinationPrinter = 255;

class ReportOutput : public AuditTrailOutput {
 public:
  void Line(const AnsiString& Text) override { ReportLine(Text); }
  void KeepTogether(int Lines) override { CheckReportPageBreak(ReportPage, Lines); }
};

// Another workstation has saved a matter under the key this screen's new matter was given: what
// is stored under the key is that matter's now, and giving up the new one must not take it away.
// A case file that cannot be read counts as saved: nothing is removed then.
bool savedElsewhere(const CaseKey& Key) {
  try {
    return MatterStillStored(Key);
  } catch (const std::exception&) {
    return true;
  }
}

void tellAuditTrailNotPrinted(bool Kept, const AnsiString& Why) {
  AnsiString text = "The audit trail could not be printed.";
  if (!Why.empty()) text += "\r\r" + Why;
  if (Kept)
    text += "\r\rIts entries are kept and will be printed the next time this screen is closed on this "
            "workstation.";
  MessageDlg(text, mtInformation, {mbOK}, 0);
}

// False when the report could not be begun or its printing failed, with the reason in Why.
bool printAuditReport(TCaseF& form, bool WithFile, AnsiString& Why) {
  // The program always has the printing choices; without them nothing could be chosen.
  if (!PrntDefF) return false;
  try {
    PrntDefF->GetPrinterInfo(0, kAuditTrailReport);
    // The user chose not to print: the trail and the file go.
    if (PrintChoice.Destination == kDestinationNone) return true;
    ReportPage.ToPrinter = PrintChoice.Destination == kDestinationPrinter;
    // The header dates the report by the working date (SystemDateText) itself.
    ReportPage.LinesPerPage = kAuditTrailLinesPerPage;
    if (PrintChoice.Destination == kDestinationFile) ReportPage.PageHeight = ReportPage.LinesPerPage;
    if (!StartReport()) {
      Why = ReportPage.Failure;
      return false;
    }
    form.PrintAuditTrail(WithFile);
    EndReport();
    return true;
  } catch (const std::exception& e) {
    // A trail cut short is not printed: the kept file prints it whole the next time.
    AbortReport();
    Why = PlainFailureReason(e);
    return false;
  }
}

// The notes an earlier failed print kept, then this session's.
std::vector<AnsiString> sessionAuditLines() {
  std::vector<AnsiString> session = ReadSessionAuditFile();
  if (SessionAuditList)
    for (int i = 0; i < SessionAuditList->Count(); ++i) session.push_back(SessionAuditList->Strings(i));
  return session;
}

}  // namespace

bool TCaseF::ConfirmUnsavedChanges(const AnsiString& Question) {
  // An item the calendar's search opened for editing (or copying) holds the user's typing until it
  // is saved or given up, as Clear asks.
  if (CalendarParameter && calendarEntry().CalEditing)
    return MessageDlg("The calendar item being edited has NOT been saved!\r\r" + Question, mtWarning, {mbYes, mbNo},
                      0) == mrYes;
  const auto editing = [this] { return caseState() == dsEdit || caseState() == dsInsert; };
  if (!editing()) return true;
  // A mark waiting for its fee split is not left half made: the screen is cleared first.
  if (ReceptorMarkPending || DummyMarkPending) ClearBitBtnClick(this);
  if (MessageDlg("Changes to the current record have NOT been saved!\r\r" + Question, mtWarning, {mbYes, mbNo}, 0) !=
      mrYes)
    return false;
  if (caseState() == dsInsert && !savedElsewhere(CaseKey::ofCurrent(Case1_))) {
    // What the new matter wrote here before it was saved goes with it.
    DM->DeleteNewMatterRecords();
    const AnsiString status2 = Case1CaseStatus2 ? Trim(Case1CaseStatus2->AsString()) : AnsiString();
    if (auto* box = dynamic_cast<TBillingBoxF*>(FindHostedPanel(HostedPanel::BillingBox))) {
      if (status2 == "R") box->DeleteReceptorSplit(box->SplitRowsLeft());
      if (status2 == "D") box->DeleteDummySplits(box->SplitRowsLeft());
    }
  }
  if (editing()) Case1_->Cancel();
  return true;
}

void TCaseF::PrintAuditTrail(bool WithFile) {
  std::vector<AnsiString> file;
  if (WithFile) file = ReadDescriptionAuditFile();
  ReportOutput output;
  PrintMergedAuditTrail(sessionAuditLines(), WithFile ? &file : nullptr, output);
}

void TCaseF::bindExitCommands() {
  ExitBitBtn->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
  for (const char* name : {"Exit1", "Exit2"})
    static_cast<TMenuItem*>(FindComponent(name))->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
}

void TCaseF::ExitBitBtnClick(TObject*) { Close(); }

void TCaseF::FormClose(TObject*, TCloseAction& Action) {
  Action = caNone;
  if (batch().CloseManyWalking()) return;
  if (!ConfirmUnsavedNotes(true) || !ConfirmUnsavedChanges("Close this screen anyway?")) {
    UpdateRecordStateLabel(this);
    return;
  }
  Action = caFree;
  const bool withFile = qn::os::fileExists(DescriptionAuditFileName());
  const bool hasEntries =
      (SessionAuditList && SessionAuditList->Count() > 0) || qn::os::fileExists(SessionAuditFileName());
  if (!hasEntries && !withFile) return;
  AnsiString why;
  auditTrailKept_ = !printAuditReport(*this, withFile, why);
  if (!auditTrailKept_) return;
  // The session's notes live only in this window: they go to their file for the next close, with
  // the ones an earlier failed print kept there.
  bool sessionKept = true;
  try {
    const std::vector<AnsiString> session = sessionAuditLines();
    sessionKept = session.empty() || KeepSessionAudit(session);
  } catch (const std::exception&) {
    sessionKept = false;
  }
  tellAuditTrailNotPrinted(sessionKept || withFile, why);
}

void TCaseF::FormDestroy(TObject*) {
  delete SessionAuditList;
  SessionAuditList = nullptr;
  if (auditTrailKept_) return;
  for (const AnsiString& file : {DescriptionAuditFileName(), SessionAuditFileName()})
    if (qn::os::fileExists(file)) qn::os::deleteFile(file);
}
