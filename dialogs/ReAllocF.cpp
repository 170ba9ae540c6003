/*
 * Reallocates the dummy-receptor transactions of one dummy client or matter over a chosen date
 * range and logs each reallocated entry as a report. On show, the form reads the ledger-interface
 * switch from the system options. When that switch is on, it opens the ledger control file and the
 * workstation's ledger account file. It then opens the reallocation files and loads the entry
 * list; any failure there is reported and the form closes itself. Run confirms, asks PrntDefF
 * where the log goes, starts the report, sets the range and walks the list. Each committed entry
 * writes its log line through AfterCommit.
 */
#include "dialogs/ReAllocF.h"

#include "core/EngineRefusals.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/RecordFiles.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/PrintChoice.h"
#include "dialogs/PrntDefF.h"
#include "dialogs/ReportWriter.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/FormVariables.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/Files.h"

// Holds the instance the registry creates; the destructor clears it when that instance goes.
TReAllocF* ReAllocF = nullptr;

namespace {

constexpr uint8_t kSystemOptions = 9;  // the standard file number of Sysop.qc
constexpr int kLedgerSwitch = 18;      // the system options' GL-interface letter
// The record-file number under which openLedger opens and closes Gl.qc.
constexpr uint8_t kLedgerControl = 246;
// The report number the log is printed under, passed to GetPrinterInfo with kLogNameCode.
constexpr int kReportNumber = 63;
// The log shares the audit trail's report number and choices; its files begin with a code of its
// own, so that the two are told apart in the reports folder.
const AnsiString kLogNameCode = "DR";
const AnsiString kContact = "\r\rPlease contact Vantor, Inc. for assistance.";

TextLabel* label(TReAllocF* form, int left, int top, int width, const char* caption) {
  auto* text = PlaceControl<TextLabel>(form, form, left, top, width, 16);
  text->SetCaption(caption);
  return text;
}

// The letter of the system options that turns the ledger interface on.
bool ledgerSwitchedOn() {
  // The system options are closed again only if this call opened them, so a caller that already
  // had them open keeps them open.
  const bool wasOpen = IsRecordFileOpen(kSystemOptions);
  OpenStandardFile(kSystemOptions);
  if (!IsRecordFileOpen(kSystemOptions)) throw EAbort("Unable to access " + StandardFileEntry(kSystemOptions) + ".");
  uint16_t length = 0;
  GetRecordLength(kSystemOptions, length);
  AnsiString record(length, ' ');
  bool eof = false;
  GetFirstRecord(kSystemOptions, record, eof, 0);
  if (!wasOpen) CloseRecordFile(kSystemOptions);
  // An empty file, or a record of 18 characters or fewer, counts as switched off. Index 18 is
  // zero-based, so the switch is the 19th character and must be exactly 'Y'.
  return !eof && record.size() > kLedgerSwitch && record[kLedgerSwitch] == 'Y';
}

}  // namespace

TReAllocF::TReAllocF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("ReAllocF");
  SetCaption("Quillon Dummy-Receptor Reallocation");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(400);
  SetClientHeight(190);
  Label1 = label(this, 16, 16, 368, "Dummy Client: ");
  Label2 = label(this, 16, 56, 120, "Start date:");
  StartDatePicker = PlaceControl<TdcDBDateTimePicker>(this, this, 140, 52, 120, 21);
  StartDatePicker->SetUnboundDataType(dcDTEdtDate);
  Label3 = label(this, 16, 90, 120, "End date:");
  EndDatePicker = PlaceControl<TdcDBDateTimePicker>(this, this, 140, 86, 120, 21);
  EndDatePicker->SetUnboundDataType(dcDTEdtDate);
  RunBitBtn = PlaceControl<GlyphButton>(this, this, 200, 126, 85, 28);
  RunBitBtn->SetCaption("&Run");
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 299, 126, 85, 28);
  ExitBitBtn->SetKind(gbkClose);
  ExitBitBtn->SetCaption("E&xit");
  StatusBar1 = PlaceControl<StatusBar>(this, this, 0, 170, 400, 20);
  StatusBar1->SetAlign(alBottom);
  StatusBar1->SetSimplePanel(true);
  // Each event is routed to its member handler here; nothing else wires them.
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  RunBitBtn->OnClick = [this](TObject* Sender) { RunBitBtnClick(Sender); };
  ExitBitBtn->OnClick = [this](TObject* Sender) { ExitBitBtnClick(Sender); };
}

TReAllocF::~TReAllocF() {
  if (ReAllocF == this) ReAllocF = nullptr;
}

void TReAllocF::FormShow(TObject*) {
  // Re-enabled on each show because a completed run disables it.
  RunBitBtn->SetEnabled(true);
  StatusBar1->SetSimpleText("");
  // A blank suffix means the whole dummy client; otherwise one matter is handled.
  const bool oneMatter = !Trim(DummySuffix).empty();
  Label1->SetCaption(oneMatter ? "Dummy Matter: " + Trim(DummyClient) + "-" + Trim(DummySuffix)
                               : "Dummy Client: " + Trim(DummyClient));
  // Stays empty when the ledger switch is off, and DummyReallocation then gets no ledger.
  std::optional<LedgerInterface> ledger;
  try {
    ledger = openLedger();
  } catch (const std::exception& e) {
    ShowErrorBox("Unable to obtain GL interface information. The following error was encountered:\r\r" +
                 PlainFailureReason(e) +
                 "\r\rYou may not run the Dummy-Receptor reallocation function at this time. " + kContact);
    // The close is posted rather than done inside the show handler, so the show finishes first.
    qn::ui::postCall(this, [this] { Close(); });
    return;
  }
  files_ = std::make_unique<DummyReallocation>(ledger);
  try {
    files_->OpenFiles();
    dummyList_ = files_->DummyList(DummyClient, DummySuffix);
  } catch (const std::exception& e) {
    ShowErrorBox(PlainFailureReason(e) + kContact);
    // Dropping files_ makes RunBitBtnClick return at once, so no run can start on half-opened
    // files.
    files_.reset();
    qn::ui::postCall(this, [this] { Close(); });
    return;
  }
  // The start defaults to a fixed early date so the default range reaches back over old entries.
  // The end defaults to the system date, or to the clock's date when that text does not convert.
  StartDatePicker->SetDate(EncodeDate(1981, 1, 1));
  const TDateTime today = FileDateToDate(SystemDateText, true);
  EndDatePicker->SetDate(LastDateConversionFailed ? Date() : today);
  StartDatePicker->SetFocus();
}

std::optional<LedgerInterface> TReAllocF::openLedger() {
  // An empty record-file folder falls back to the data folder before any file is opened.
  if (RecordFileDir.empty()) RecordFileDir = DataDir;
  if (!ledgerSwitchedOn()) return std::nullopt;
  const AnsiString control = DataDir + "\\Gl.qc";
  if (!qn::os::fileExists(control)) throw EAbort("Unable to access " + control + ".");
  LedgerInterface ledger;
  try {
    OpenRecordFile(kLedgerControl, control, 0);
    SetKeyPath(kLedgerControl, 1);
    uint16_t length = 0;
    GetRecordLength(kLedgerControl, length);
    AnsiString record(length, ' ');
    // The key is "B" right-aligned in five characters, "    B". The control file is closed before
    // found is checked, so it is closed on either outcome.
    const bool found = GetEqualRecord(kLedgerControl, Format("%5s", {AnsiString("B")}), record, false);
    CloseRecordFile(kLedgerControl);
    if (!found) throw EAbort("");
    // The settings are the 40 characters starting at offset 9 of the control record.
    ledger.Settings = record.substr(9, 40);
  } catch (const Exception&) {
    if (IsRecordFileOpen(kLedgerControl)) CloseRecordFile(kLedgerControl);
    throw EAbort("Unable to open " + control + ".");
  }
  // Each workstation has its own account file, copied from the Glac.clo model in the program
  // folder when it is missing.
  const AnsiString account = "Glac" + WorkstationId;
  const AnsiString path = DataDir + "\\" + account;
  if (!qn::os::fileExists(path)) {
    const AnsiString model = ProgramDir + "\\Glac.clo";
    if (!qn::os::fileExists(model)) throw EAbort("The file, " + model + " is missing.");
    if (!qn::os::copyFile(model, path, true)) throw EAbort("The file  " + path + "  can't be created.");
  }
  // Opened only if not already open, so repeated shows reuse it; FormDestroy closes it.
  if (!IsRecordFileOpen(LedgerAccountFile)) {
    try {
      OpenRecordFile(LedgerAccountFile, path + ";TI", 0);
    } catch (const Exception&) {
      throw EAbort("Unable to open " + DataDir + "\\" + account + ".");
    }
  }
  return ledger;
}

// The file-date form feeds SetRange; the four-digit-year display form is used for messages and the
// log.
AnsiString TReAllocF::rangeText(TdcDBDateTimePicker* picker, bool fourDigits) const {
  AnsiString fileDate, display;
  DateToFileDate(true, fileDate, picker->Date());
  if (!fourDigits) return fileDate;
  FileDateToDisplay4(fileDate, true, display);
  return display;
}

AnsiString TReAllocF::subject() const {
  if (!Trim(DummySuffix).empty()) return "the Dummy matter " + Trim(DummyClient) + "-" + Trim(DummySuffix);
  return "ALL of the Dummy matters belonging to the Dummy client " + Trim(DummyClient);
}

void TReAllocF::RunBitBtnClick(TObject*) {
  // Nothing runs unless FormShow opened the files.
  if (!files_) return;
  const AnsiString start = rangeText(StartDatePicker, true), end = rangeText(EndDatePicker, true);
  if (MessageDlg("Quillon is about to reallocate the Receptor transactions for " + subject() +
                     " using a date range of " + start + " to " + end + ".\r\rContinue with this operation?",
                 mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
    return;
  StatusBar1->SetSimpleText("Running");
  if (PrntDefF) PrntDefF->GetPrinterInfo(0, kReportNumber, kLogNameCode);
  // Destination 0 means the user chose to print nothing, and the whole run is abandoned before
  // anything is reallocated.
  if (PrintChoice.Destination == 0) return;
  ReportPage.ToPrinter = PrintChoice.Destination == 255;
  ReportPage.LinesPerPage = 64;
  // For any output other than the printer, the page height is set to the 64 lines per page.
  if (!ReportPage.ToPrinter) ReportPage.PageHeight = ReportPage.LinesPerPage;
  ReportPage.HeaderKind = hkReallocation;
  // The range is set and the run started only after the log begins, so a failed start changes
  // nothing.
  if (!StartReport()) {
    StatusBar1->SetSimpleText("");
    ShowErrorBox("The reallocation's log could not be begun, so nothing has been reallocated:\r\r" +
                 ReportPage.Failure);
    return;
  }
  files_->SetRange(rangeText(StartDatePicker, false), rangeText(EndDatePicker, false));
  runReallocation(*files_);
}

void TReAllocF::runReallocation(DummyReallocation& run) {
  const AnsiString start = rangeText(StartDatePicker, true), end = rangeText(EndDatePicker, true);
  int count = 0;
  try {
    HourglassCursor hourglass;
    for (std::size_t i = 0; i < dummyList_.size(); ++i) {
      const AnsiString& entry = dummyList_[i];
      // An entry holds the client in characters 0 to 6 and the suffix in 7 to 13; a 'D' at index
      // 17 marks a dummy case. Any other case needs a Yes before its dummies are converted and its
      // receptors deleted.
      const AnsiString client = Trim(entry.substr(0, 7)), suffix = Trim(entry.substr(7, 7));
      StatusBar1->SetSimpleText("Processing " + client + suffix + " ...");
      if (entry.substr(17, 1) != "D") {
        AnsiString question =
            client + "-" + suffix +
            " is not a dummy case.\r\rQuillon is about to convert all unbilled dummy transactions for this case into "
            "non-dummy transactions.\r\rThis means that the dummy transaction's billable dollar amount will be changed "
            "from 0 to the actual dollar amount. In addition, all receptor transactions associated with the dummy "
            "transaction will be DELETED.\r\rThis applies to all dummy transactions and their associated receptors "
            "within the date range:  " +
            start + "   to   " + end + "\r\rAre you sure this is what you want to do?";
        // The skip-or-process advice is added only from the third entry on.
        if (i >= 2)
          question +=
              "\r\rSelect YES to process this case.    Select NO to skip it.\r\rThis routine will continue to process "
              "other dummy cases for this client, if any, regardless of what you select here.";
        if (MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) continue;
      }
      // The callback captures this iteration's entry by reference. It is cleared after the loop
      // and on failure, so it never outlives the loop.
      run.AfterCommit = [&] { logLine(entry); };
      try {
        count += run.ReallocateEntry(entry);
      } catch (const EUnevenSplit& e) {
        // Sharing an uneven split would lose or invent money; the other dummies are still sound.
        ShowWarningBox(e.Message());
      }
    }
  } catch (const std::exception& e) {
    // Any error other than an uneven split ends the log, reports, and terminates the application.
    run.AfterCommit = nullptr;
    EndReport();
    ShowErrorBox("The following error was encountered during Dummy-Receptor reallocation:\r\r" + PlainFailureReason(e) +
                 "\r\rQuillon cannot complete this operation at this time." + kContact);
    Application->Terminate();
    return;
  }
  run.AfterCommit = nullptr;
  // Disabled after a completed run, so the same run is not repeated until the form is shown again.
  RunBitBtn->SetEnabled(false);
  StatusBar1->SetSimpleText(count == 1 ? AnsiString("Processing complete. 1 dummy matter has been re-allocated")
                                       : "Processing complete. " + IntToStr(count) +
                                             " dummy transactions have been re-allocated");
  EndReport();
}

void TReAllocF::logLine(const AnsiString& entry) {
  // Each log line is the entry padded to 18 characters and the two four-digit-year dates padded to
  // 12 each, indented five spaces.
  ReportLine(Format("     %-18s%-12s%-12s", {entry, rangeText(StartDatePicker, true), rangeText(EndDatePicker, true)}));
}

void TReAllocF::ExitBitBtnClick(TObject*) { Close(); }

// Only the list is cleared; the files stay open until the form is destroyed.
void TReAllocF::FormClose(TObject*, TCloseAction&) { dummyList_.clear(); }

void TReAllocF::FormDestroy(TObject*) {
  files_.reset();
  // Closes the account file that openLedger opened, if it is still open.
  if (IsRecordFileOpen(LedgerAccountFile)) CloseRecordFile(LedgerAccountFile);
}

namespace {

// The main block creates the dialog by its class name and keeps it in ReAllocF.
UnitRegistration unit("dialogs/ReAllocF", {"framework/ui/Application", "core/RecordFiles"}, [] {
  // Registers the class for creation by name and records ReAllocF as its form variable.
  RegisterClass<TReAllocF>();
  RegisterFormVariable(ReAllocF);
});

}  // namespace
