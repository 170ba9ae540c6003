/*
 * Drives the validation-file restore and, under export captions, a plain folder choice. FormShow
 * resets Result, picks the mode from the caption and, when restoring, asks whether a ZIP must be
 * unpacked. The files then come either from a folder copy or from a ZIP chosen in the file list.
 * Both restore routes refuse a target that holds transaction files. Only a finished step sets
 * Result to 1 and closes with mrOk.
 */
#include "dialogs/DirBrowserForm.h"

#include <exception>

#include "dialogs/PrintFolders.h"
#include "dialogs/ValidationFiles.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/IntegerText.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/ShapeControl.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

// The single instance, registered as a form variable together with the class.
TDirBrowserForm* DirBrowserForm = nullptr;

namespace {

const AnsiString kOwnCaption = "Please select directory containing validation files";
const AnsiString kFolderCaption = "Please select the DIRECTORY containing the validation files...";
const AnsiString kContact = "Please contact Vantor, Inc. for assistance.";

// Only the first 26 characters are compared, so each export caption may differ after them. A
// caption shorter than 26 never matches.
bool isExportCaption(const AnsiString& caption) {
  const AnsiString start = caption.substr(0, 26);
  return start == "Select a directory to rece" || start == "Select the folder to which" ||
         start == "Select the folder that con";
}

void tell(const AnsiString& text, TMsgDlgType kind) { MessageDlg(text, kind, {mbOK}, 0); }

}  // namespace

TDirBrowserForm::TDirBrowserForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("DirBrowserForm");
  SetCaption(kOwnCaption);
  SetBorderStyle(bsDialog);
  SetClientWidth(420);
  SetClientHeight(330);
  // Made first: a figure paints under the controls made after it.
  Shape1 = PlaceControl<ShapeControl>(this, this, 4, 4, 412, 288);
  Shape1->SetName("Shape1");
  Shape1->SetPenColor(clNavy);
  Shape1->SetBrush({clBtnFace, BrushStyle::clear});
  Shape1->SetVisible(false);
  DriveComboBox1 = PlaceControl<DriveBox>(this, this, 8, 8, 404, 21);
  DirectoryListBox1 = PlaceControl<FolderList>(this, this, 8, 36, 404, 220);
  // The folder list and the file list share one rectangle; showFileList keeps just one of them
  // visible.
  FileListBox1 = PlaceControl<FileList>(this, this, 8, 36, 404, 220);
  FileListBox1->SetMask("*.zip");
  FileListBox1->SetVisible(false);
  // The drive, folder and file lists are linked in a chain, each following the one before it.
  DriveComboBox1->SetFolderList(DirectoryListBox1);
  DirectoryListBox1->SetFileList(FileListBox1);
  Label1 = PlaceControl<TextLabel>(this, this, 8, 262, 404, 13);
  Label2 = PlaceControl<TextLabel>(this, this, 8, 278, 404, 13);
  LabelCutDate = PlaceControl<TextLabel>(this, this, 8, 264, 200, 13);
  LabelCutDate->SetName("LabelCutDate");
  LabelCutDate->SetCaption("Export items dated on or before:");
  LabelCutDate->SetVisible(false);
  ExportCutDate = PlaceControl<TdcDBDateTimePicker>(this, this, 212, 262, 120, 21);
  ExportCutDate->SetName("ExportCutDate");
  ExportCutDate->SetUnboundDataType(dcDTEdtDate);
  ExportCutDate->SetVisible(false);
  BitBtn1 = PlaceControl<GlyphButton>(this, this, 124, 298, 90, 27);
  BitBtn1->SetKind(gbkOK);
  // mrNone keeps the dialog open on a click. The handlers set the modal result themselves, and
  // only when a step has finished.
  BitBtn1->SetModalResult(mrNone);
  BitBtn1->SetDefault(true);
  // The Unzip button sits on BitBtn1's spot; showFileList shows one of the two.
  UnzipBitBtn = PlaceControl<GlyphButton>(this, this, 124, 298, 90, 27);
  UnzipBitBtn->SetKind(gbkOK);
  UnzipBitBtn->SetModalResult(mrNone);
  UnzipBitBtn->SetVisible(false);
  CancelBitBtn = PlaceControl<GlyphButton>(this, this, 222, 298, 90, 27);
  CancelBitBtn->SetKind(gbkCancel);
  CancelBitBtn->SetCancel(true);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  UnzipBitBtn->OnClick = [this](TObject* Sender) { UnzipBitBtnClick(Sender); };
  DriveComboBox1->OnChange = [this](TObject* Sender) { DriveComboBox1Change(Sender); };
  FileListBox1->OnEnter = [this](TObject* Sender) { FileListBox1Enter(Sender); };
  FileListBox1->OnExit = [this](TObject* Sender) { FileListBox1Exit(Sender); };
}

void TDirBrowserForm::FormShow(TObject*) {
  Result = 0;
  // The mode is worked out again at every show, from whatever caption the caller set before
  // showing.
  exportMode_ = isExportCaption(Caption());
  unzip_ = false;
  // The drive at show time is the one a refused drive change falls back to.
  drive_ = DriveComboBox1->Drive();
  showFileList(false);
  Label1->SetCaption("");
  // Export mode skips the unzip question, so unzip_ stays false.
  if (exportMode_) return;
  unzip_ = MessageDlg("Will the validation files need to be unzipped?", mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

void TDirBrowserForm::FormActivate(TObject*) {
  try {
    // Focus goes to whichever list is showing. A failure is reported in a message, not thrown.
    if (FileListBox1->Visible()) FileListBox1->SetFocus();
    else DirectoryListBox1->SetFocus();
  } catch (const std::exception&) {
    tell("Unable to focus on FileListBox or DirectoryListBox.", mtError);
  }
}

void TDirBrowserForm::showFileList(bool shown) {
  FileListBox1->SetVisible(shown);
  DirectoryListBox1->SetVisible(!shown);
  UnzipBitBtn->SetVisible(shown);
  BitBtn1->SetVisible(!shown);
  // The default button moves with the list, so Enter presses the visible one.
  UnzipBitBtn->SetDefault(shown);
  BitBtn1->SetDefault(!shown);
}

void TDirBrowserForm::BitBtn1Click(TObject*) {
  // There are three outcomes. Export mode closes with Result 1. Unzip mode switches to the ZIP
  // file list and waits for Unzip. Otherwise the shown folder is copied at once.
  if (exportMode_) {
    Result = 1;
    SetModalResult(mrOk);
    return;
  }
  if (unzip_) {
    SetCaption(kFolderCaption + " Now select the ZIP FILE containing the validation files");
    showFileList(true);
    return;
  }
  copyRestore(DirectoryListBox1->Directory());
}

bool TDirBrowserForm::refusedForTransactions() {
  // Label2 names the target folder; a target with no transaction files passes.
  if (!HoldsTransactionFiles(Label2->Caption())) return false;
  tell("Your Quillon Remote For Windows validation directory contains\r\none or more transaction files.  It is NOT SAFE "
       "to proceed with\r\nrestoring validation files from another location." + kContact,
       mtError);
  return true;
}

void TDirBrowserForm::copyRestore(const AnsiString& folder) {
  // A folder lacking files offers another try: Yes keeps the dialog open, and No closes it with
  // mrCancel.
  if (!HoldsAllValidationFiles(folder)) {
    if (MessageDlg("The directory you have selected: " + folder +
                       "\r\nis missing one or more of the Quillon files needed for validation.\r\nDo you want to "
                       "select a different directory?",
                   mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
      SetModalResult(mrCancel);
    return;
  }
  if (refusedForTransactions()) return;
  const AnsiString target = Label2->Caption();
  bool copied;
  {
    // The hourglass lasts only for the copy. The caption then returns to the folder prompt, not to
    // the dialog's first caption.
    const HourglassCursor busy;
    SetCaption("Copying files.  Please wait.");
    copied = CopyValidationFiles(folder, target);
    SetCaption(kFolderCaption);
  }
  if (!copied) {
    tell("Unable to copy one or more validation files to " + target +
             "\r\nPlease call Vantor, Inc. if further assistance is needed.",
         mtError);
    return;
  }
  Result = 1;
  SetModalResult(mrOk);
}

void TDirBrowserForm::UnzipBitBtnClick(TObject*) {
  const AnsiString zip = FileListBox1->FileName();
  // The check is on the name's text only: any name containing ".ZIP" in any letter case passes,
  // for example "Backup.zip".
  if (UpperCase(zip).find(".ZIP") == AnsiString::npos) {
    tell(zip + " is not a valid ZIP file", mtError);
    return;
  }
  // The unzip program must exist before anything else is checked or unpacked.
  if (!qn::os::fileExists(UnzipProgramFile())) {
    tell("PKUNZIP.EXE is missing from your program directory.\r\nValidation files cannot be restored without it.",
         mtError);
    return;
  }
  if (refusedForTransactions()) return;
  if (MessageDlg("Please make sure no other users are currently accessing the validation files.", mtWarning,
                 mbOKCancel, 0) != mrOk)
    return;
  // The unzip's exit code: 0 means success, and any other value is shown as its number.
  const std::uint32_t code = RunUnzip(zip, Label2->Caption());
  if (code != 0) {
    tell("Unable to restore validation files at this time.\r\nPKUNZIP Error #" + IntToStr(static_cast<int>(code)) +
             "." + kContact,
         mtError);
    return;
  }
  tell("Quillon Remote For Windows validation\r\nfiles have been successfully restored.", mtInformation);
  Result = 1;
  SetModalResult(mrOk);
}

void TDirBrowserForm::DriveComboBox1Change(TObject*) {
  // Setting the drive back below fires this handler again; the flag makes that inner call return
  // at once.
  if (restoringDrive_) return;
  const char drive = DriveComboBox1->Drive();
  // Drive 0 is taken without a check. A drive that is not ready brings the message and puts back
  // the last accepted drive, or the one from show time.
  if (drive != 0 && !DriveReady(drive)) {
    tell("The Drive you selected cannot be accessed at this time.\r\nPlease correct this condition or select another "
         "drive.",
         mtError);
    restoringDrive_ = true;
    DriveComboBox1->SetDrive(drive_);
    restoringDrive_ = false;
    return;
  }
  drive_ = drive;
}

// Entering the file list makes it the shown list, with the Unzip button as default.
void TDirBrowserForm::FileListBox1Enter(TObject*) { showFileList(true); }

// Leaving the file list records its chosen file in Label1.
void TDirBrowserForm::FileListBox1Exit(TObject*) { Label1->SetCaption(FileListBox1->FileName()); }

namespace {
UnitRegistration unit("dialogs/DirBrowserForm", {"framework/ui/Application"}, [] {
  RegisterClass<TDirBrowserForm>();
  RegisterFormVariable(DirBrowserForm);
});
}  // namespace
