/*
 * Builds and runs the modal printing-choices dialog, which fills the shared PrintChoice with where
 * a report goes: a printer, a Text, Data or PDF file, or the screen. GetPrinterInfo resets the
 * controls through Initialize, loads the report's stored row, sets the drive, folder and formats
 * from it and shows the dialog; when an e-mail PDF is still pending, it re-offers that choice
 * instead. OK runs the folder, format and destination checks in turn and ends in finishOk. A file
 * name is taken in the same step that finds it free, and a taken name leads either to the next
 * date-time name or to the existing-file choices, which stand in place of the orientation and bins
 * until answered. PdfClaim holds a chosen PDF's name and is released whenever the choice stops
 * pointing at it.
 */
#include "dialogs/PrntDefF.h"

#include <algorithm>
#include <optional>

#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/PrinterList.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/PdfServerUse.h"
#include "framework/base/Exception.h"
#include "dialogs/PrintChoices.h"
#include "dialogs/PrintFolders.h"
#include "dialogs/PrintRegistry.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringList.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/printing/InstalledPrinters.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/ScreenDensity.h"
#include "framework/ui/controls/RadioButton.h"
#include "platform/os/Files.h"
#include "platform/os/NameClaim.h"
#include "platform/os/Paths.h"
#include "platform/os/ShownPath.h"

TPrntDefF* PrntDefF = nullptr;

namespace {

// The buttons are replaced by the captions in order, so a button's index is its place in the list;
// the printer, format and existing-file index constants used below rely on the orders given in the
// constructor.
void setItems(RadioButtonGroup* group, std::initializer_list<const char*> items) {
  StringList lines;
  for (const char* item : items) lines.Add(item);
  group->SetItems(&lines);
}

// A 120 by 13 caption placed in parent at the given position, owned by owner.
TextLabel* label(TWinControl* parent, TComponent* owner, int left, int top, const char* caption) {
  auto* text = PlaceControl<TextLabel>(owner, parent, left, top, 120, 13);
  text->SetCaption(caption);
  return text;
}

// The most bins one box lists; a printer reporting more is treated like one reporting none.
constexpr std::size_t kMostPaperBins = 100;

// The report this program writes itself (the audit trail, the reallocation log): its text-report
// writer draws the pages into a PDF file as well as onto a printer.
constexpr int kWrittenHere = 63;

// A folder or file as the user reads it on this platform.
AnsiString shown(const AnsiString& path) { return qn::os::shownPath(path); }

// Any index other than fmPdf or fmData, including -1 when no format is chosen, counts as Text.
PrintFileFormat fileFormat(int format) {
  return format == TPrntDefF::fmPdf ? PrintFileFormat::Pdf
         : format == TPrntDefF::fmData ? PrintFileFormat::Data
                                       : PrintFileFormat::Text;
}

// The chosen PDF's name taken in the step that finds it free, as a text file is made.
bool claimPdfName(TPrintChoice& pc) {
  // A null claim means the name could not be taken; the caller then tries the next date-time name
  // or offers the existing-file choices.
  pc.PdfClaim = qn::os::NameClaim::makeNew(qn::os::resolvePath(pc.FullName));
  return pc.PdfClaim != nullptr;
}

// The chosen file's name taken in the step that finds it free: a PDF's claimed, a text or data
// file made empty.
bool takeChosenName(TPrintChoice& pc) { return pc.PdfWanted ? claimPdfName(pc) : qn::os::createNewFile(pc.FullName); }

// The existing PDF held for the new one to replace once it is written whole: a report given up
// leaves it as it was. Gone meanwhile, its name is taken afresh.
bool holdExistingPdf(TPrintChoice& pc) {
  const std::string path = qn::os::resolvePath(pc.FullName);
  pc.PdfClaim = qn::os::NameClaim::holdExisting(path);
  if (!pc.PdfClaim) pc.PdfClaim = qn::os::NameClaim::makeNew(path);
  // Either claim succeeding is enough; the claim then lives in PrintChoice until it is reset.
  return pc.PdfClaim != nullptr;
}

}  // namespace

// Every control is created in code and each event is routed to its member handler; dataPaths_ is
// owned by the form and deleted in the destructor.
TPrntDefF::TPrntDefF(TComponent* AOwner) : TForm(AOwner), dataPaths_(new StringList) {
  // The positions and sizes below are in 96-dpi units.
  SetDesignPixelsPerInch(96);
  SetName("PrntDefF");
  SetCaption("Printing Choices");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(553);
  SetClientHeight(460);
  // Key preview lets the form's KeyPress see each key before the focused control, which the '='
  // debugging switch depends on.
  SetKeyPreview(true);
  PrintTB = MakePrintTable(this);

  PrintToRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 8, 8, 130, 90);
  PrintToRadioGroup->SetCaption("Print report to");
  setItems(PrintToRadioGroup, {"Printer", "File", "Screen"});
  PrinterLabel = label(this, this, 150, 8, "Printer");
  PrinterComboBox = PlaceControl<ComboBox>(this, this, 150, 24, 250, 21);
  PrinterComboBox->SetStyle(csDropDownList);
  DuplexCheckBox = PlaceControl<CheckBox>(this, this, 410, 26, 120, 17);
  DuplexCheckBox->SetCaption("Duplex");
  OrientationRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 150, 52, 250, 64);
  OrientationRadioGroup->SetCaption("Orientation");
  BinGroup = PlaceControl<GroupFrame>(this, this, 150, 120, 380, 80);
  BinGroup->SetCaption("Paper bins");
  FirstBinLabel = label(BinGroup, this, 8, 24, "First page");
  FirstBinComboBox = PlaceControl<ComboBox>(this, BinGroup, 8, 40, 175, 21);
  FirstBinComboBox->SetStyle(csDropDownList);
  OtherBinLabel = label(BinGroup, this, 195, 24, "Other pages");
  OtherBinComboBox = PlaceControl<ComboBox>(this, BinGroup, 195, 40, 175, 21);
  OtherBinComboBox->SetStyle(csDropDownList);
  // The existing-file choices occupy the same area as the orientation group and the bin group
  // (from 52 down to 200); showExistingChoices shows one or the other.
  ExistingRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 150, 52, 380, 148);
  ExistingRadioGroup->SetCaption("Print file already exists - choose one:");
  // The order of these items is the order the existing-file constants in ExistingRadioGroupClick
  // rely on.
  setItems(ExistingRadioGroup, {"Delete the existing file", "Append to the existing file", "Change print file name",
                                "Print report to a printer", "Display report on Screen", "Exit without printing"});
  ExistingRadioGroup->SetVisible(false);

  FileGroup = PlaceControl<GroupFrame>(this, this, 8, 206, 530, 214);
  FileGroup->SetCaption("Print to file");
  FormatRadioGroup = PlaceControl<RadioButtonGroup>(this, FileGroup, 8, 24, 130, 96);
  FormatRadioGroup->SetCaption("Format");
  setItems(FormatRadioGroup, {"Text", "Data", "PDF"});
  EmailCheckBox = PlaceControl<CheckBox>(this, FileGroup, 8, 128, 130, 17);
  EmailCheckBox->SetCaption("E-mail");
  LabelsCheckBox = PlaceControl<CheckBox>(this, FileGroup, 8, 150, 130, 17);
  LabelsCheckBox->SetCaption("Column headers");
  FileNameLabel = label(FileGroup, this, 150, 24, "File name");
  FileNameEdit = PlaceControl<TEdit>(this, FileGroup, 150, 40, 120, 21);
  DriveComboBox = PlaceControl<DriveBox>(this, FileGroup, 150, 70, 120, 21);
  FolderListBox = PlaceControl<FolderList>(this, FileGroup, 280, 40, 240, 130);
  // The folder list is tied to the drive box, so changing the drive changes the folders listed.
  DriveComboBox->SetFolderList(FolderListBox);
  // The full path the report would go to, refreshed by showPath.
  PathLabel = PlaceControl<TextLabel>(this, FileGroup, 8, 192, 512, 13);

  OKBtn = PlaceControl<TButton>(this, this, 372, 430, 75, 25);
  OKBtn->SetCaption("OK");
  OKBtn->SetDefault(true);
  CancelBtn = PlaceControl<TButton>(this, this, 460, 430, 75, 25);
  CancelBtn->SetCaption("Cancel");
  CancelBtn->SetCancel(true);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  // The wheel would turn the lists and boxes under the pointer while the user reads the choices.
  OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = true; };
  PrintToRadioGroup->OnClick = [this](TObject* Sender) { PrintToRadioGroupClick(Sender); };
  FormatRadioGroup->OnClick = [this](TObject* Sender) { FormatRadioGroupClick(Sender); };
  OrientationRadioGroup->OnClick = [this](TObject* Sender) { OrientationRadioGroupClick(Sender); };
  PrinterComboBox->OnChange = [this](TObject* Sender) { PrinterComboBoxChange(Sender); };
  EmailCheckBox->OnClick = [this](TObject* Sender) { EmailCheckBoxClick(Sender); };
  LabelsCheckBox->OnClick = [this](TObject* Sender) { LabelsCheckBoxClick(Sender); };
  FileNameEdit->OnKeyPress = [this](TObject* Sender, char& Key) { FileNameEditKeyPress(Sender, Key); };
  FileNameEdit->OnExit = [this](TObject* Sender) { FileNameEditExit(Sender); };
  DriveComboBox->OnChange = [this](TObject* Sender) { DriveComboBoxChange(Sender); };
  FolderListBox->OnChange = [this](TObject* Sender) { FolderListBoxChange(Sender); };
  ExistingRadioGroup->OnClick = [this](TObject* Sender) { ExistingRadioGroupClick(Sender); };
  OKBtn->OnClick = [this](TObject* Sender) { OKBtnClick(Sender); };
  CancelBtn->OnClick = [this](TObject* Sender) { CancelBtnClick(Sender); };
}

TPrntDefF::~TPrntDefF() { delete dataPaths_; }

// Mode 2 is a stack run: the name is the "*" pattern and neither the name nor the folder can be
// edited. Modes 0 and 1 leave both editable (Mode <= 1 throughout). Report 41 names posting or
// unposting in the caption.
void TPrntDefF::GetPrinterInfo(int Mode, int ReportNumber, const AnsiString& FileNameCode) {
  TPrintChoice& pc = PrintChoice;
  SetCaption(ReportNumber == 41 ? AnsiString(UnpostingReport ? "Printing Choices (Unposting)" : "Printing Choices (Posting)")
                                : AnsiString("Printing Choices"));
  // A name an earlier choice took for a report that was never written is given back.
  pc.PdfClaim.reset();
  pc.Mode = Mode;
  stack_ = Mode == 2;
  terminated_ = false;
  Initialize();
  // After Initialize, a Destination can still be set for two reasons: a pending e-mail PDF (set to
  // 100), or a stack run's earlier choice, which Initialize keeps. Either way the stored row is
  // not reloaded.
  if (pc.Destination != 0) {
    showPendingEmailPdf();
    showChoices();
    return;
  }
  pc.ReportNumber = ReportNumber;
  pc.FileNameCode = FileNameCode;
  FileNameEdit->SetText("");
  pc.ToScreen = 0;
  BuildPrinterList();
  // A declined load leaves Destination 0, which tells the caller nothing is to be printed; the
  // dialog is not shown.
  if (!GetPrintTBInfo(PrintTB)) {
    pc.Destination = 0;
    return;
  }
  // The folder comes from the stored row first, then from the default that finishOk records on
  // each OK, and last from the root of the data folder's drive.
  if (pc.Folder.empty()) pc.Folder = RegReadHostValue("DefPrintToFilePath");
  if (pc.Folder.empty()) pc.Folder = DataFolderDriveRoot();
  DriveComboBox->Update();
  const std::optional<char> drive = DriveHolding(pc.Folder);
  const std::optional<char> dataDrive = DriveHolding(DataDir);
  restoringDrive_ = true;  // the drive box follows the folder: nothing to check
  // When neither the folder nor the data folder lies under a mapped drive, the drive box keeps its
  // current drive.
  if (drive) DriveComboBox->SetDrive(*drive);
  else if (dataDrive) DriveComboBox->SetDrive(*dataDrive);
  restoringDrive_ = false;
  // The last good drive, which DriveComboBoxChange puts back when a new one is not ready.
  drive_ = DriveComboBox->Drive();
  // A missing folder is not listed: the list starts at the data drive's root, while pc.Folder
  // keeps the missing path for GetNewPrintFileName to offer to create.
  FolderListBox->SetDirectory(qn::os::directoryExists(pc.Folder) ? pc.Folder : DataFolderDriveRoot());
  FolderListBox->SetEnabled(Mode <= 1);
  FileNameEdit->SetEnabled(Mode <= 1);
  showPath();

  ShowAvailPrinters();
  DuplexCheckBox->SetChecked(false);
  // Duplex is offered only for report 2 and starts unchecked on each run.
  DuplexCheckBox->SetVisible(ReportNumber == 2);
  offerFormats();
  // terminated_ is set by fillBins, reached through ShowAvailPrinters, when the user stops over
  // the printer's bins.
  if (terminated_) {
    pc.Destination = 0;
    return;
  }
  // "N" starts the dialog on the printer; any other stored code starts it on File.
  if (pc.PrintToFile != "N") {
    PrintToRadioGroup->SetItemIndex(ptFile);
    if (Mode > 1) {
      // A stack run shows "*" in the name box and the "*+" pattern in the path.
      FileNameEdit->SetText("*");
      PathLabel->SetCaption(shown(DoPrintPathFileName(pc.Folder, "*+")));
    } else {
      GetNewPrintFileName();
    }
    setFileEnabled(true);
  } else {
    PrintToRadioGroup->SetItemIndex(ptPrinter);
  }
  // The print table is closed only after the modal run returns.
  showChoices();
  PrintTB->Close();
}

void TPrntDefF::showChoices() {
  // Returns once the dialog is closed by OK, Cancel, an existing-file choice or the window's own
  // close.
  runModal();
  // The PDF's name is kept only while the choice still sends the report there.
  if (PrintChoice.Destination == 0 || !PrintChoice.PdfWanted) PrintChoice.PdfClaim.reset();
}

// The controls still hold the last run's state here, since Initialize tests this before resetting
// them. A name such as "report.pdf" qualifies, because the ".PDF" test ignores case.
bool TPrntDefF::emailPdfPending() const {
  return EmailCheckBox->Enabled() && EmailCheckBox->Checked() && chosenFormat() == fmPdf &&
         Pos(".PDF", UpperCase(FileNameEdit->Text())) > 0;
}

// Everything before the first dot plus ".PDF": "Jan.Sales.txt" gives "Jan.PDF", and "report" gives
// "report.PDF".
AnsiString TPrntDefF::emailPdfName() const {
  const AnsiString name = FileNameEdit->Text();
  const int dot = Pos(".", name);
  return (dot > 0 ? Copy(name, 1, dot - 1) : name) + ".PDF";
}

void TPrntDefF::Initialize() {
  TPrintChoice& pc = PrintChoice;
  // A PDF to be e-mailed is offered again as it was chosen, so the next report goes the same way.
  if (emailPdfPending()) {
    pc.Destination = 100;
    pc.FileName = emailPdfName();
    pc.EmailWanted = true;
    return;
  }
  // A stack run keeps its destination, printer, folder and names, so each report of the stack goes
  // the same way.
  if (pc.Mode != 2) {
    pc.ToScreen = 0;
    pc.Destination = 0;
    pc.PrinterName.clear();
    pc.Folder.clear();
    pc.FileName.clear();
    pc.FullName.clear();
    pc.PrintToFile = "N";
  }
  pc.PdfWanted = false;
  pc.EmailWanted = false;
  pc.LabelsWanted = false;
  FileNameEdit->SetEnabled(false);
  FolderListBox->SetEnabled(false);
  DriveComboBox->SetEnabled(false);
  PrinterComboBox->SetEnabled(false);
  FormatRadioGroup->SetEnabled(false);
  FormatRadioGroup->SetItemIndex(-1);
  // Every format is enabled again; offerFormats then narrows them for the report.
  for (int i = 0; i < FormatRadioGroup->ButtonCount(); ++i) FormatRadioGroup->Buttons(i)->SetEnabled(true);
  EmailCheckBox->SetChecked(false);
  EmailCheckBox->SetEnabled(false);
  LabelsCheckBox->SetChecked(false);
  LabelsCheckBox->SetEnabled(false);
  showExistingChoices(false);
  for (int i = 0; i < PrintToRadioGroup->ButtonCount(); ++i) PrintToRadioGroup->Buttons(i)->SetEnabled(true);
  pc.Pitch = "10";
  FileNameEdit->SetText("");
  pc.NameHasExtension = false;
}

void TPrntDefF::showPendingEmailPdf() {
  TPrintChoice& pc = PrintChoice;
  ShowAvailPrinters();
  PrinterComboBox->SetEnabled(true);
  OrientationRadioGroup->SetEnabled(true);
  // Choosing File offers the report's formats afresh; the pending PDF and its name are put back.
  PrintToRadioGroup->SetItemIndex(ptFile);
  FormatRadioGroup->SetItemIndex(fmPdf);
  // A stack run shows the pattern rather than the kept name.
  FileNameEdit->SetText(pc.Mode > 1 ? AnsiString("*") : pc.FileName);
  EmailCheckBox->SetEnabled(true);
  EmailCheckBox->SetChecked(true);
  setFileEnabled(true);
  showPath();
}

void TPrntDefF::ShowAvailPrinters() {
  TPrintChoice& pc = PrintChoice;
  // The previous selection is the fallback when the stored printer is not listed; for example,
  // index 3 with only two printers listed leaves nothing chosen.
  const int last = PrinterComboBox->ItemIndex();
  PrinterComboBox->Items()->Clear();
  int chosen = -1;
  // With no printer list, the box stays empty.
  for (int i = 0; PrinterNames && i < PrinterNames->Count(); ++i) {
    PrinterComboBox->Items()->Add(PrinterNames->Strings(i));
    // Names are compared with surrounding blanks trimmed.
    if (Trim(PrinterNames->Strings(i)) == Trim(pc.PrinterName)) chosen = i;
  }
  if (chosen < 0 && last < PrinterComboBox->Items()->Count()) chosen = last;
  PrinterComboBox->SetItemIndex(chosen);
  setOrientationItems();
  // Paper bins are offered only for report 1.
  BinGroup->SetVisible(pc.ReportNumber == 1);
  if (pc.ReportNumber == 1) fillBins();
}

void TPrntDefF::setOrientationItems() {
  const int report = PrintChoice.ReportNumber;
  OrientationRadioGroup->SetHint("");
  if (report == 1) {
    setItems(OrientationRadioGroup, {"10 cpi/6 lpi", "12 cpi/8 lpi"});
    OrientationRadioGroup->SetColumns(2);
    OrientationRadioGroup->SetHint("cpi=characters per inch / lpi=lines per inch");
  } else if (report == 2) {
    setItems(OrientationRadioGroup, {"Condensed portrait", "Condensed landscape", "10 pitch dot matrix"});
    OrientationRadioGroup->SetColumns(1);
  } else {
    setItems(OrientationRadioGroup, {"Portrait", "Landscape"});
    OrientationRadioGroup->SetColumns(2);
  }
  const AnsiString& o = PrintChoice.Orientation;
  const int three = OrientationRadioGroup->ButtonCount() == 3;
  // Codes map onto buttons: "C" selects the second button, and "D" the third only when there are
  // three (report 2). Anything else, including "R" or empty, selects the first.
  // OrientationRadioGroupClick writes the same codes back.
  OrientationRadioGroup->SetItemIndex(o == "C" ? 1 : o == "D" && three ? 2 : 0);
}

void TPrntDefF::fillBins() {
  TPrintChoice& pc = PrintChoice;
  FirstBinComboBox->Items()->Clear();
  OtherBinComboBox->Items()->Clear();
  // No bin is chosen until the list is filled, so every early return leaves -1.
  pc.FirstPageBin = -1;
  pc.OtherPagesBin = -1;
  const qn::ui::InstalledPrinters installed = qn::ui::installedPrinters();
  const int index = PrinterComboBox->ItemIndex();
  // Returns with empty lists when nothing is chosen or the index is past the installed list.
  if (index < 0 || index >= installed.names.size()) return;
  const auto bins = installed.binsOf(installed.names[index]);
  // The bin boxes hold at most kMostPaperBins; a printer telling more, or nothing, is asked about.
  if (!bins || bins->size() > kMostPaperBins) {
    const int told = bins ? static_cast<int>(bins->size()) : -1;
    if (!AskYesNo("Quillon failed to obtain information from the operationg system about your printer's bins.\r\rThe value "
                  "of NumCaps is " + std::to_string(told) + ".\r\rPlease call Vantor, Inc. for assistance.\r\rStatements "
                  "may not print correctly.  Do you wish to continue?")) {
      // Declining cancels an open dialog, and GetPrinterInfo reads terminated_ when the dialog is
      // not yet shown. Continuing leaves both bin lists empty.
      ShowInformationBox("Program terminated by user.");
      terminated_ = true;
      if (Modal()) SetModalResult(mrCancel);
    }
    return;
  }
  for (const qn::ui::PaperBin& bin : *bins) {
    const AnsiString name = Trim(qn::utf8ToAnsi(bin.name.toStdString()));
    // Blank-named bins are skipped, so a list position need not match the bin's place; the bin
    // number travels in the entry text, as in "Tray 1     [7]".
    if (name.empty()) continue;
    const AnsiString entry = name + "     [" + std::to_string(bin.number) + "]";
    FirstBinComboBox->Items()->Add(entry);
    OtherBinComboBox->Items()->Add(entry);
  }
  restoreBins();
}

void TPrntDefF::restoreBins() {
  TPrintChoice& pc = PrintChoice;
  const int count = FirstBinComboBox->Items()->Count();
  auto choose = [count](ComboBox* box, int index, int& bin) {
    if (count == 0) return;
    // A stored index outside the list falls back to the first entry.
    const int chosen = index >= 0 && index < count ? index : 0;
    box->SetItemIndex(chosen);
    // The number stands in the entry's last brackets: the bin's own name may hold brackets too.
    const AnsiString entry = box->Items()->Strings(chosen);
    const std::size_t open = entry.rfind('[');
    // For "Tray [A]     [7]", the last '[' begins "[7]", the text between the brackets is "7", and
    // the bin is 7. An entry not ending in ']' gives -1.
    bin = open != AnsiString::npos && entry.back() == ']' ? StrToIntDef(entry.substr(open + 1, entry.size() - open - 2), -1) : -1;
  };
  choose(FirstBinComboBox, pc.FirstPageBinIndex, pc.FirstPageBin);
  choose(OtherBinComboBox, pc.OtherPagesBinIndex, pc.OtherPagesBin);
}

void TPrntDefF::offerFormats() {
  TPrintChoice& pc = PrintChoice;
  const int report = pc.ReportNumber;
  auto formatEnabled = [this](int format, bool enabled) { FormatRadioGroup->Buttons(format)->SetEnabled(enabled); };
  // Reports 36 and above 37 are text only, except that report 63 may also be a PDF. Reports up to
  // 30 and 37 are text, with PDF added for report 1. Reports 31 to 35 go to DataOrText and get all
  // three formats.
  if (report == 36 || report > 37) {
    EmailCheckBox->SetChecked(false);
    EmailCheckBox->SetEnabled(false);
    LabelsCheckBox->SetChecked(false);
    LabelsCheckBox->SetEnabled(false);
    formatEnabled(fmData, false);
    formatEnabled(fmPdf, report == kWrittenHere);
  } else if (report <= 30 || report == 37) {
    formatEnabled(fmData, false);
    LabelsCheckBox->SetChecked(false);
    LabelsCheckBox->SetEnabled(false);
    if (report == 1) {
      formatEnabled(fmPdf, true);
      // Report 1's stored "Y" or "P" chooses File with Text or PDF.
      if (pc.PrintToFile == "Y" || pc.PrintToFile == "P") {
        PrintToRadioGroup->SetItemIndex(ptFile);
        FormatRadioGroup->SetItemIndex(pc.PrintToFile == "P" ? fmPdf : fmText);
      }
    } else {
      formatEnabled(fmPdf, false);
      EmailCheckBox->SetEnabled(false);
    }
  } else {
    DataOrText();
  }
  if (pc.PrintToFile == "R") {
    // Printer or screen only.
    PrintToRadioGroup->Buttons(ptFile)->SetEnabled(false);
  }
  // A report the screen cannot show says so before it is chosen: the choice is not offered.
  PrintToRadioGroup->Buttons(ptScreen)->SetEnabled(!reportRefusesScreen());
  ExistingRadioGroup->Buttons(exScreen)->SetEnabled(!reportRefusesScreen());
}

void TPrntDefF::DataOrText() {
  TPrintChoice& pc = PrintChoice;
  FormatRadioGroup->SetVisible(true);
  LabelsCheckBox->SetChecked(false);
  FormatRadioGroup->Buttons(fmData)->SetEnabled(true);
  FormatRadioGroup->Buttons(fmPdf)->SetEnabled(true);
  EmailCheckBox->SetEnabled(true);
  LabelsCheckBox->SetEnabled(true);
  // The stored code picks the format: "Y" Text, "D" Data, "P" PDF; any other leaves none chosen,
  // and IsDataorTextOK then asks for one.
  if (pc.PrintToFile == "Y") FormatRadioGroup->SetItemIndex(fmText);
  else if (pc.PrintToFile == "D") FormatRadioGroup->SetItemIndex(fmData);
  else if (pc.PrintToFile == "P") {
    FormatRadioGroup->SetItemIndex(fmPdf);
    FormatRadioGroup->SetEnabled(true);
  }
}

void TPrntDefF::GetNewPrintFileName() {
  TPrintChoice& pc = PrintChoice;
  if (!qn::os::directoryExists(pc.Folder)) {
    // Declining, or failing to create the folder, falls back to the data folder.
    if (!AskYesNo("The directory listed in the Report Setup screen does not exist.\r" + shown(pc.Folder) +
                  "\r\rDo you want to create it?")) {
      pc.Folder = DataDir;
    } else if (!qn::os::forceDirectories(pc.Folder)) {
      ShowErrorBox("Unable to create the directory.\r\rPlease call Vantor, Inc. for assistance.");
      pc.Folder = DataDir;
    }
    FolderListBox->SetDirectory(pc.Folder);
  }
  AnsiString name = pc.FileName;
  // The stored print-to-file code decides which rules the kept name is checked against.
  const int format = pc.PrintToFile == "P" ? fmPdf : pc.PrintToFile == "D" ? fmData : fmText;
  // A kept name that breaks the format's rules is dropped, leaving the box empty for the user; a
  // PDF name may have its extension changed after asking.
  if (!name.empty() && !IsPrintFileNameOK(name, fileFormat(format))) name.clear();
  pc.FileName = name;
  FileNameEdit->SetText(name);
  setFileEnabled(true);
  showPath();
}

void TPrntDefF::showPath() {
  // The folder list's folder is used when set, otherwise the chosen folder.
  PathLabel->SetCaption(shown(DoPrintPathFileName(
      FolderListBox->Directory().empty() ? PrintChoice.Folder : FolderListBox->Directory(), FileNameEdit->Text())));
}

void TPrntDefF::setPrinterPartEnabled(bool enabled) {
  PrinterComboBox->SetEnabled(enabled);
  OrientationRadioGroup->SetEnabled(enabled);
  BinGroup->SetEnabled(enabled);
}

void TPrntDefF::setFileEnabled(bool enabled) {
  // In a stack run the name and folder stay locked even with File chosen; only the drive box
  // follows the flag.
  FileNameEdit->SetEnabled(enabled && PrintChoice.Mode <= 1);
  FolderListBox->SetEnabled(enabled && PrintChoice.Mode <= 1);
  DriveComboBox->SetEnabled(enabled);
}

bool TPrntDefF::reportRefusesScreen() const {
  const int r = PrintChoice.ReportNumber;
  // Reports 38 to 41, 43, 44 and 63 cannot be shown on screen.
  return (r >= 38 && r <= 41) || r == 43 || r == 44 || r == 63;
}

void TPrntDefF::refuseScreen() {
  ShowInformationBox("Unable to print this report to the screen.");
  PrintToRadioGroup->SetItemIndex(ptFile);
}

void TPrntDefF::selectFormatOfPrintToFile() {
  // A format the user has already picked is left as it is.
  if (FormatRadioGroup->ItemIndex() >= 0) return;
  if (PrintChoice.PrintToFile == "Y") FormatRadioGroup->SetItemIndex(fmText);
  else if (PrintChoice.PrintToFile == "P" && FormatRadioGroup->Buttons(fmPdf)->Enabled()) FormatRadioGroup->SetItemIndex(fmPdf);
}

void TPrntDefF::PrintToRadioGroupClick(TObject*) {
  TPrintChoice& pc = PrintChoice;
  switch (PrintToRadioGroup->ItemIndex()) {
    case ptPrinter:
      FileNameEdit->SetText("");
      setPrinterPartEnabled(true);
      FormatRadioGroup->SetEnabled(false);
      EmailCheckBox->SetChecked(false);
      FormatRadioGroup->Buttons(fmPdf)->SetEnabled(false);
      setFileEnabled(false);
      break;
    case ptFile:
      if (pc.Mode > 1) FileNameEdit->SetText("*");
      else if (FileNameEdit->Text().empty()) FileNameEdit->SetText(pc.FileName);
      setFileEnabled(true);
      FormatRadioGroup->SetEnabled(true);
      offerFormats();
      selectFormatOfPrintToFile();
      // The printer settings are usable for a file only when it is a PDF, which fileChosen also
      // requires a printer for (except report 63).
      setPrinterPartEnabled(chosenFormat() == fmPdf);
      pc.Destination = 100;
      showPath();
      break;
    case ptScreen:
      if (reportRefusesScreen()) {
        refuseScreen();
        return;
      }
      FileNameEdit->SetText("");
      PrinterComboBox->SetEnabled(false);
      BinGroup->SetEnabled(false);
      FormatRadioGroup->SetEnabled(false);
      EmailCheckBox->SetChecked(false);
      EmailCheckBox->SetEnabled(false);
      setFileEnabled(false);
      break;
    default:
      break;
  }
}

void TPrntDefF::FormatRadioGroupClick(TObject*) {
  const int format = chosenFormat();
  AnsiString name = FileNameEdit->Text();
  const int dot = Pos(".", name);
  // A PDF name keeps what comes before its first dot: "sales.txt" becomes "sales.PDF". For Text,
  // only a ".PDF" ending is changed, so "a.pdf" becomes "a.TXT". Data leaves the name alone.
  if (format == fmPdf && !name.empty()) name = (dot > 0 ? Copy(name, 1, dot - 1) : name) + ".PDF";
  if (format == fmText && dot > 0 && UpperCase(Copy(name, dot, 4)) == ".PDF") name = Copy(name, 1, dot - 1) + ".TXT";
  FileNameEdit->SetText(name);
  // The printer part stays usable with Printer chosen, or for a PDF, which is drawn through a
  // printer.
  setPrinterPartEnabled(format == fmPdf || PrintToRadioGroup->ItemIndex() == ptPrinter);
  if (format != fmData) LabelsCheckBox->SetChecked(false);
  if (format == fmData) EmailCheckBox->SetChecked(false);
  showPath();
}

void TPrntDefF::OrientationRadioGroupClick(TObject*) {
  static const char* const codes[] = {"R", "C", "D"};
  const int index = OrientationRadioGroup->ItemIndex();
  // The button's index chooses the code "R", "C" or "D", the same codes setOrientationItems reads.
  if (index >= 0 && index < 3) PrintChoice.Orientation = codes[index];
}

void TPrntDefF::PrinterComboBoxChange(TObject*) {
  if (PrintChoice.ReportNumber != 1) return;
  // A new printer for report 1 has its own bins, so both choices restart at the first entry.
  PrintChoice.FirstPageBinIndex = 0;
  PrintChoice.OtherPagesBinIndex = 0;
  fillBins();
}

void TPrntDefF::EmailCheckBoxClick(TObject*) {
  if (!EmailCheckBox->Checked()) return;
  const int format = chosenFormat();
  // E-mail is allowed for Text and PDF; with Data or no format chosen, the check is undone with a
  // message.
  if (format == fmText || format == fmPdf) return;
  EmailCheckBox->SetChecked(false);
  ShowInformationBox("The Email option is only available for text or PDF format.");
}

void TPrntDefF::LabelsCheckBoxClick(TObject*) {
  if (!LabelsCheckBox->Checked() || chosenFormat() == fmData) return;
  LabelsCheckBox->SetChecked(false);
  ShowInformationBox("The Labels option is only available for data format.");
}

void TPrntDefF::FileNameEditKeyPress(TObject*, char& Key) { FilterPrintFileNameKey(Key); }

void TPrntDefF::FileNameEditExit(TObject*) {
  AnsiString name = FileNameEdit->Text();
  // EditFileName may replace a pattern by its name, which the box then shows.
  if (!EditFileName(name)) Abort();  // the focus stays in the box
  if (name != FileNameEdit->Text()) FileNameEdit->SetText(name);
  showPath();
}

void TPrntDefF::DriveComboBoxChange(TObject*) {
  // Set while code moves the drive box, so only the user's changes are checked.
  if (restoringDrive_) return;
  const char drive = DriveComboBox->Drive();
  if (drive != 0 && !DriveReady(drive)) {
    ShowWarningBox("Drive " + AnsiString(1, drive) + " is not ready.");
    restoringDrive_ = true;
    // A drive that is not ready is undone by putting back the last good drive.
    DriveComboBox->SetDrive(drive_);
    restoringDrive_ = false;
    return;
  }
  drive_ = drive;
  showPath();
}

void TPrntDefF::FolderListBoxChange(TObject*) { showPath(); }

void TPrntDefF::KeyPress(char& Key) {
  // For report 1, '=' is swallowed and answers whether statements run with debugging; every other
  // key passes on.
  if (Key == '=' && PrintChoice.ReportNumber == 1) {
    Key = 0;
    StatementDebugging = AskYesNo("Run with debugging on?");
    return;
  }
  TForm::KeyPress(Key);
}

void TPrntDefF::FormShow(TObject*) {
  TPrintChoice& pc = PrintChoice;
  // Cleared on each show so that FormClose can tell whether an answer was given.
  pc.OkPressed = false;
  // The size follows the file group's right edge and the OK button's bottom, plus margins scaled
  // to the screen density.
  SetClientWidth(FileGroup->Left() + FileGroup->Width() + qn::ui::atScreenDensity(15));
  SetClientHeight(OKBtn->Top() + OKBtn->Height() + qn::ui::atScreenDensity(30));
  FormatRadioGroup->SetVisible(true);
}

void TPrntDefF::FormClose(TObject*, TCloseAction& Action) {
  // Closing the window any other way counts as Cancel: nothing is printed.
  if (!PrintChoice.OkPressed) {
    PrintChoice.ToScreen = 0;
    PrintChoice.Destination = 0;
  }
  dataPaths_->Clear();
  // The form is hidden, not freed, and is reused for the next report.
  Action = caHide;
}

void TPrntDefF::CancelBtnClick(TObject*) {
  TPrintChoice& pc = PrintChoice;
  pc.ToScreen = 0;
  pc.Destination = 0;
  pc.Pitch = "10";
  pc.PrinterName.clear();
  pc.Folder.clear();
  pc.FileName.clear();
  pc.FullName.clear();
  pc.Orientation.clear();
  pc.PrintToFile = "N";
  // Set so that FormClose finds the answer given and leaves the reset done here.
  pc.OkPressed = true;
  SetModalResult(mrCancel);
}

bool TPrntDefF::IsPrintFilePathOK() {
  if (PrintToRadioGroup->ItemIndex() != ptFile) return true;
  const AnsiString folder = FolderListBox->Directory();
  // The program folder is refused, and so is every existing folder named by a data-path value
  // whose name has at least two characters and starts with "D" or "d".
  bool refused = SameFolder(folder, ProgramDir);
  if (!refused && RegListDataPathValues(dataPaths_)) {
    for (int i = 0; i < dataPaths_->Count() && !refused; ++i) {
      const AnsiString name = dataPaths_->Strings(i);
      if (name.size() < 2 || (name[0] != 'D' && name[0] != 'd')) continue;
      const AnsiString path = RegReadDataPathValue(name);
      if (!qn::os::directoryExists(path)) continue;  // not a folder: nothing to protect
      refused = SameFolder(folder, path);
    }
  }
  if (!refused) return true;
  ShowWarningBox("Please do NOT use the Quillon Program directory\r    " + shown(ProgramDir) +
                 "\r\ror ANY Quillon Data directory for reports.\r\rPlease choose another path.");
  return false;
}

// Counts the enabled format buttons; only receives the last enabled index, which is meaningful
// only when the count is 1.
int TPrntDefF::enabledFormatCount(int& only) const {
  int count = 0;
  for (int i = 0; i < FormatRadioGroup->ButtonCount(); ++i)
    if (FormatRadioGroup->Buttons(i)->Enabled()) {
      ++count;
      only = i;
    }
  return count;
}

bool TPrntDefF::IsDataorTextOK() {
  TPrintChoice& pc = PrintChoice;
  // A report not going to a file, or one with no format choice, is recorded as "N".
  if (PrintToRadioGroup->ItemIndex() != ptFile || !FormatRadioGroup->Visible() || !FormatRadioGroup->Enabled()) {
    pc.PrintToFile = "N";
    return true;
  }
  int format = chosenFormat();
  const int report = pc.ReportNumber;
  if (format < 0) {
    int only = -1;
    const int count = enabledFormatCount(only);
    // With no format chosen, reports 36 and 38 up default to Text, a single enabled format is
    // taken as it stands, and otherwise the message names the formats on offer.
    if (report == 36 || report >= 38 || count == 1) {
      format = report == 36 || report >= 38 ? fmText : only;
    } else {
      const bool pdf = FormatRadioGroup->Buttons(fmPdf)->Enabled();
      ShowInformationBox(!pdf ? "Please choose Text or Data format."
                         : report >= 31 && report <= 35 ? "Please choose Text, Data or PDF format."
                                                        : "Please choose Text or PDF format.");
      return false;
    }
    FormatRadioGroup->SetItemIndex(format);
  }
  // Text and PDF are both stored as "Y"; PdfWanted tells them apart.
  pc.PrintToFile = format == fmData ? "D" : "Y";
  pc.PdfWanted = format == fmPdf;
  return true;
}

bool TPrntDefF::printerChosen() {
  if (!takeChosenPrinter()) {
    ShowInformationBox("Please choose a printer.");
    return false;
  }
  // 255 is the printer destination.
  PrintChoice.Destination = 255;
  return true;
}

bool TPrntDefF::takeChosenPrinter() {
  const int index = PrinterComboBox->ItemIndex();
  if (index < 0) return false;
  PrintChoice.PrinterIndex = index;
  PrintChoice.PrinterName = PrinterComboBox->Items()->Strings(index);
  return true;
}

bool TPrntDefF::fileChosen() {
  TPrintChoice& pc = PrintChoice;
  // A name an earlier OK took (the dialog stayed open after it) is given back before it is
  // chosen again.
  pc.PdfClaim.reset();
  AnsiString name = FileNameEdit->Text();
  if (pc.Mode <= 1) {
    if (!EditFileName(name) || !IsPrintFileNameOK(name, fileFormat(chosenFormat()))) return false;
    FileNameEdit->SetText(name);
  }
  pc.Destination = 100;
  pc.Folder = FolderListBox->Directory();
  pc.FileName = name;
  pc.FullName = DoPrintPathFileName(pc.Folder, name);
  if (stack_) {
    if (EmailCheckBox->Checked()) ShowInformationBox("The emailing feature is ignored in the stack.");
    if (LabelsCheckBox->Checked()) ShowInformationBox("The label feature is ignored in the stack.");
    EmailCheckBox->SetChecked(false);
    LabelsCheckBox->SetChecked(false);
  }
  pc.EmailWanted = EmailCheckBox->Checked();
  pc.LabelsWanted = LabelsCheckBox->Checked();
  // The program's own report 63 takes a printer only if one is chosen; every other PDF needs one.
  if (pc.PdfWanted) {
    static const int fileReports[] = {3, 5, 6, 7, 9, 10, 11, 13, 14};
    const bool toFile = std::find(std::begin(fileReports), std::end(fileReports), pc.ReportNumber) != std::end(fileReports);
    // The program draws its own report into the file: a printer is taken when one is chosen, and
    // a machine without printers still writes it.
    if (pc.ReportNumber == kWrittenHere) takeChosenPrinter();
    else if (!printerChosen()) return false;
    // For the listed reports a PDF keeps the file destination 100; any other report's PDF takes
    // the printer destination 255.
    pc.Destination = toFile ? 100 : 255;
  }
  // A stack run's name is a pattern: its files are numbered as the reports are made.
  if (pc.Mode > 1) return true;
  // The file is made in the same step that finds the name free: a workstation writing the same
  // name meanwhile is offered the existing-file choices rather than emptied, or overwritten by
  // the later of two PDFs.
  if (takeChosenName(pc)) return true;
  // A name made from the date and time was this report's own: another report of the same minute,
  // here or at another workstation, took it, and this one takes the next of its kind.
  for (AnsiString next; qn::os::fileExists(pc.FullName) && !(next = NextDateTimeName(pc.FileName)).empty();) {
    pc.FileName = next;
    pc.FullName = DoPrintPathFileName(pc.Folder, next);
    FileNameEdit->SetText(next);
    if (takeChosenName(pc)) return true;
  }
  // A name still taken is offered the existing-file choices; OK then waits for the answer.
  if (qn::os::fileExists(pc.FullName)) {
    offerExistingFile();
    return false;
  }
  if (!pc.PdfWanted) {
    ShowErrorBox("Unable to create the file " + shown(pc.FullName) + ".");
    return false;
  }
  // What stands there cannot be held (a link), or the folder takes no file: the report's writer
  // refuses it with the reason, and the caller keeps what it would have printed.
  return true;
}

bool TPrntDefF::IsAllDone() {
  TPrintChoice& pc = PrintChoice;
  switch (PrintToRadioGroup->ItemIndex()) {
    case ptPrinter:
      return printerChosen();
    case ptFile:
      return fileChosen();
    case ptScreen:
      // An empty folder becomes the data folder, which finishOk then records as the default
      // folder.
      if (pc.Folder.empty()) pc.Folder = DataDir;
      return DoViewer();
    default:
      ShowInformationBox("Please choose where to print the report.");
      return false;
  }
}

void TPrntDefF::offerExistingFile() {
  // No item is selected, so any click is a fresh answer.
  ExistingRadioGroup->SetItemIndex(-1);
  showExistingChoices(true);
}

void TPrntDefF::showExistingChoices(bool shown) {
  // The choices take the place of the printer's settings while they are asked.
  ExistingRadioGroup->SetVisible(shown);
  OrientationRadioGroup->SetVisible(!shown);
  BinGroup->SetVisible(!shown && PrintChoice.ReportNumber == 1);
}

void TPrntDefF::ExistingRadioGroupClick(TObject*) {
  TPrintChoice& pc = PrintChoice;
  const int choice = ExistingRadioGroup->ItemIndex();
  if (choice < 0) return;
  switch (choice) {
    case exDelete:
      // Delete holds an existing PDF until the new one replaces it, while a text or data file is
      // emptied now.
      if (pc.PdfWanted) {
        if (!holdExistingPdf(pc)) {
          ShowErrorBox("Unable to delete and re-create the file " + shown(pc.FullName));
          return;
        }
      } else if (!CreateEmptyPrintFile(pc.FullName)) {
        ShowErrorBox("Unable to delete and re-create the file " + shown(pc.FullName));
        return;
      }
      break;
    case exAppend:
      if (pc.PdfWanted) {
        ShowInformationBox("The 'Append' option is not available when creating a report in PDF format.");
        return;
      }
      break;
    case exChangeName:
      showExistingChoices(false);
      // The choices are hidden, and the next OK checks the new name afresh.
      FileNameEdit->SetFocus();
      return;
    case exPrinter:
      pc.Folder.clear();
      pc.FileName.clear();
      pc.FullName.clear();
      pc.PrintToFile = "N";
      pc.PdfWanted = false;
      // The file choice is dropped, and a printer must be chosen in the printer box.
      if (!printerChosen()) return;
      break;
    case exScreen:
      if (reportRefusesScreen()) {
        ShowInformationBox("Unable to print this report to the screen.");
        return;
      }
      if (!DoViewer()) return;
      break;
    case exExit:
      pc.Destination = 0;
      pc.ToScreen = 0;
      pc.Folder.clear();
      pc.FileName.clear();
      pc.FullName.clear();
      pc.PrinterName.clear();
      pc.PrintToFile = "N";
      pc.PdfWanted = false;
      // Same reset as Cancel; OkPressed is set so FormClose leaves it as it is.
      pc.OkPressed = true;
      showExistingChoices(false);
      SetModalResult(mrCancel);
      return;
    default:
      return;
  }
  // Every choice that gets here closes the dialog the same way OK does.
  showExistingChoices(false);
  finishOk();
}

void TPrntDefF::OKBtnClick(TObject*) {
  if (PrintToRadioGroup->ItemIndex() == ptScreen && reportRefusesScreen()) {
    refuseScreen();
    return;
  }
  // The order matters: the file is made inside IsAllDone, so the folder and format are checked
  // before any file is created.
  if (!IsPrintFilePathOK() || !IsDataorTextOK() || !IsAllDone()) return;
  finishOk();
}

void TPrntDefF::finishOk() {
  TPrintChoice& pc = PrintChoice;
  // The folder becomes the default offered for the next report.
  if (!pc.Folder.empty()) RegWriteHostValue("DefPrintToFilePath", pc.Folder);
  pc.OkPressed = true;
  // A report 1 PDF with ToScreen at 1 is written to VIEWING.PDF in the chosen folder, with the
  // printer destination, and the chosen name's claim is given up.
  if (pc.PdfWanted && pc.ReportNumber == 1 && pc.ToScreen == 1) {
    pc.PdfClaim.reset();  // the viewer's file is written instead of the name chosen
    pc.FileName = "VIEWING.PDF";
    pc.FullName = DoPrintPathFileName(pc.Folder, pc.FileName);
    pc.Destination = 255;
  }
  // When the PDF server is not ready the dialog stays open, with the choices kept.
  if (pc.PdfWanted && !PdfServerReadyForPrinting()) return;
  SetModalResult(mrOk);
}

namespace {

// The main block creates the dialog by its class name and keeps it in PrntDefF.
UnitRegistration unit("dialogs/PrntDefF", {"recordmgr/Sessions", "datagrid/Intl", "framework/ui/Application"}, [] {
  RegisterClass<TPrntDefF>();
  RegisterFormVariable(PrntDefF);
});

}  // namespace
