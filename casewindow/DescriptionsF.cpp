#include "casewindow/DescriptionsF.h"

#include <cctype>
#include <string>

#include "casewindow/CaseDescriptionF.h"
#include "casewindow/NarrDscF.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/TableUse.h"
#include "datagrid/DcTbTable.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/Color.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Edit.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/PlaceControl.h"
#include "framework/ui/Screen.h"
#include "framework/ui/ShapeControl.h"
#include "framework/ui/SpeedButton.h"
#include "framework/ui/TextLabel.h"

DescriptionEditState DescriptionEdit;
// Set once a copy has filled the buffer of copied lines.
bool DescriptionLinesCopied = false;

namespace {

// Edits accept at most 50 characters, and stored lines are padded to this width by the "%-50s"
// format.
constexpr int kLineWidth = 50;
// The edit column's position and size in pixels; rows stack down from kEditsTop, each one edit
// height plus one pixel below the last.
constexpr int kEditsLeft = 180;
constexpr int kEditsTop = 58;
constexpr int kEditWidth = 420;
constexpr int kEditHeight = 21;
// Appended to each error message the editor shows.
const AnsiString kCallSupport = "Please contact Vantor, Inc. for assistance.";
// Put in NewLines for a line that was cleared, so an emptied line still counts as changed in
// AnyLineChanged.
const AnsiString kBlank = "<Blank>";

// The copy of the twenty lines Alt+C took, for Alt+P in another matter's editor.
std::array<AnsiString, TDescriptionsF::LineCount + 1> copiedLines;

// The description table's path under DataDir; it is opened below with index "1" and searched by
// client code and case suffix.
AnsiString descriptionTable() { return DataDir + "\\cdesc.QF;RES:CASEDESC"; }

// Looks the editor up by name among the case description window's components; returns null when
// either one is missing, which makes copy and paste do nothing.
TDescriptionsF* openEditor() {
  return CaseDescriptionF ? dynamic_cast<TDescriptionsF*>(CaseDescriptionF->FindComponent("DescriptionsF")) : nullptr;
}

// Write access comes from the third entry of ActiveFileRights; without "Y", every edit is
// read-only.
bool mayWrite() { return ActiveFileRights[2] == "Y"; }

// Creates a 75 by 27 button at the origin, which layOutButtons later moves into place; the kind is
// applied only when it is not gbkCustom.
GlyphButton* button(TDescriptionsF* form, const char* name, const char* caption, GlyphButtonKind kind = gbkCustom) {
  auto* b = PlaceControl<GlyphButton>(form, form, 0, 0, 75, 27);
  b->SetName(name);
  if (kind != gbkCustom) b->SetKind(kind);
  b->SetCaption(caption);
  return b;
}

}  // namespace

bool DescriptionEditState::AnyLineChanged() const {
  for (int n = 2; n <= TDescriptionsF::LineCount; ++n)
    if (!NewLines[n].empty()) return true;
  return false;
}

// Builds every control at fixed positions; the rows get their tops in layOutLines and the buttons
// get theirs in layOutButtons. Each row has a label (captioned only on row 1), a number label, an
// edit and a hidden '+' button. The edit and the button carry the row number as their tag, so the
// shared handlers know which row they serve.
TDescriptionsF::TDescriptionsF(TComponent* AOwner) : TForm(AOwner) {
  SetName("DescriptionsF");
  SetBorderStyle(bsDialog);
  SetPosition(poDesigned);
  SetColor(clScrollBar);
  SetClientWidth(636);
  SetClientHeight(560);
  LabelCLCA = PlaceControl<TextLabel>(this, this, 12, 10, 300, 16);
  LabelCLCA->SetName("LabelCLCA");
  LabelClientName = PlaceControl<TextLabel>(this, this, 12, 30, 560, 16);
  LabelClientName->SetName("LabelClientName");
  Shape1 = PlaceControl<ShapeControl>(this, this, kEditsLeft - 4, kEditsTop - 4, kEditWidth + 8, 100);
  Shape1->SetName("Shape1");
  Shape1->SetBrushColor(clScrollBar);
  for (int n = 1; n <= LineCount; ++n) {
    Label[n] = PlaceControl<TextLabel>(this, this, 8, 0, 140, 16);
    Label[n]->SetName("Label" + IntToStr(n));
    Label[n]->SetCaption(n == 1 ? AnsiString("Description Line 1") : AnsiString());
    Label[n]->SetAlignment(taRightJustify);
    NumberLabel[n] = PlaceControl<TextLabel>(this, this, 152, 0, 24, 16);
    // The number labels are named from LineCount + 1 up, so their names come after those of the
    // row labels.
    NumberLabel[n]->SetName("Label" + IntToStr(LineCount + n));
    NumberLabel[n]->SetCaption(IntToStr(n) + ".");
    Edit[n] = PlaceControl<TEdit>(this, this, kEditsLeft, 0, kEditWidth, kEditHeight);
    Edit[n]->SetName("Edit" + IntToStr(n));
    Edit[n]->SetMaxLength(kLineWidth);
    Edit[n]->SetTag(n);
    Edit[n]->SetColor(clSilver);
    SpeedButton[n] = PlaceControl<TSpeedButton>(this, this, kEditsLeft + kEditWidth + 8, 0, 20, 18);
    SpeedButton[n]->SetName("SpeedButton" + IntToStr(n));
    SpeedButton[n]->SetCaption("+");
    SpeedButton[n]->SetTag(n);
    SpeedButton[n]->SetVisible(false);
    Edit[n]->OnEnter = [this](TObject* Sender) { Edit1Enter(Sender); };
    Edit[n]->OnExit = [this](TObject* Sender) { Edit1Exit(Sender); };
    Edit[n]->OnChange = [this](TObject* Sender) { Edit1Change(Sender); };
    SpeedButton[n]->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
  }
  BitBtnCopy = button(this, "BitBtnCopy", "&Copy");
  // Copy and Paste stay hidden until layOutButtons runs, and Paste stays disabled until this
  // editor copies.
  BitBtnCopy->SetVisible(false);
  BitBtn2 = button(this, "BitBtn2", "Cancel", gbkCancel);
  BitBtnPaste = button(this, "BitBtnPaste", "&Paste");
  BitBtnPaste->SetVisible(false);
  BitBtnPaste->SetEnabled(false);
  BitBtn1 = button(this, "BitBtn1", "&OK", gbkOK);
  BitBtnNarrCodes = button(this, "BitBtnNarrCodes", "&Narrative Codes");
  BitBtnNarrCodes->SetWidth(112);
  BitBtnNarrCodes->SetEnabled(false);

  // Opened only while lines are read or stored, through TableUse in loadLines and in the OK
  // handler.
  CaseDescs = new TdcTbTable(this);
  CaseDescs->SetName("CaseDescs");
  CaseDescs->SetDatabaseName("QNWIN");

  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
  BitBtnCopy->OnClick = [this](TObject* Sender) { BitBtnCopyClick(Sender); };
  BitBtnPaste->OnClick = [this](TObject* Sender) { BitBtnPasteClick(Sender); };
  BitBtnNarrCodes->OnClick = [this](TObject* Sender) { BitBtnNarrCodesClick(Sender); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

// The lines are laid out and read on the first activation only: the chooser of narrative codes
// and the message boxes take the activation away and give it back, and a second reading would
// put the stored lines over what the user typed.
void TDescriptionsF::FormActivate(TObject*) {
  if (loaded_) return;
  loaded_ = true;
  // Cleared for each editing session, so that a caller reading after the editor closes sees only
  // this session's result.
  DescriptionEdit.DescriptionsSaved = false;
  DescriptionEdit.OldLines.fill(AnsiString());
  DescriptionEdit.NewLines.fill(AnsiString());
  SetCaption("Case Description Entry and Maintenance");
  LabelCLCA->SetCaption(DescriptionEdit.ClientKey + " " + DescriptionEdit.SuffixKey);
  LabelClientName->SetCaption(DescriptionEdit.ClientName);
  layOutLines();
  Edit[1]->SetText(DescriptionEdit.Line1);
  loadLines();
  // Runs after the load, so stored lines containing '+' show their expand button; later typing
  // updates the button through Edit1Change.
  for (int n = 1; n <= LineCount; ++n) SpeedButton[n]->SetVisible(Edit[n]->Text().find('+') != AnsiString::npos);
  layOutButtons();
}

void TDescriptionsF::layOutLines() {
  const int height = Edit[1]->Height();
  for (int n = 1; n <= LineCount; ++n) {
    const int top = kEditsTop + (n - 1) * (height + 1);
    Edit[n]->SetTop(top);
    Edit[n]->SetReadOnly(!mayWrite());
    Label[n]->SetTop(top + 4);
    NumberLabel[n]->SetTop(top + 4);
    SpeedButton[n]->SetTop(top + 4);
  }
  // The frame wraps all twenty edits with 4 pixels to spare on each side, and the buttons are
  // placed from its bottom edge.
  Shape1->SetBounds(Edit[1]->Left() - 4, Edit[1]->Top() - 4, Edit[1]->Width() + 8,
                    Edit[LineCount]->Top() + height - Edit[1]->Top() + 8);
}

void TDescriptionsF::loadLines() {
  try {
    const TableUse lines(CaseDescs, descriptionTable(), "1");
    // Positions at the matter's first record, or at the next key if it has none. The loop stops at
    // the first record whose trimmed client or suffix differs, so a matter with no records reads
    // nothing.
    CaseDescs->FindNearest({DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey});
    const AnsiString client = Trim(DescriptionEdit.ClientKey), suffix = Trim(DescriptionEdit.SuffixKey);
    for (; !CaseDescs->Eof() && Trim(CaseDescs->FieldByName("ClientCode")->AsString()) == client &&
           Trim(CaseDescs->FieldByName("CaseSuffix")->AsString()) == suffix;
         CaseDescs->Next()) {
      const AnsiString number = CaseDescs->FieldByName("DescNum")->AsString();
      // Only a two-digit DescNum counts: "05" fills Edit[5], while "7", "007" or "ab" give 0 and
      // are skipped. Numbers 1 and 21 or higher are skipped too.
      const int n = number.size() == 2 && std::isdigit(static_cast<unsigned char>(number[0])) &&
                            std::isdigit(static_cast<unsigned char>(number[1]))
                        ? std::stoi(number)
                        : 0;
      if (n < 2 || n > LineCount) continue;
      const AnsiString text = CaseDescs->FieldByName("Descr")->AsString();
      // The edit gets the text with its trailing blanks trimmed, while OldLines keeps the fully
      // trimmed text, to match the Trim in storeLines when changes are compared.
      Edit[n]->SetText(TrimRight(text));
      DescriptionEdit.OldLines[n] = Trim(text);
    }
  } catch (const std::exception&) {
    // A failed read keeps the lines shown so far, and the form still opens.
    MessageDlg("Unable to read case description data.\r" + kCallSupport, mtError, {mbOK}, 0);
  }
}

void TDescriptionsF::layOutButtons() {
  // The buttons sit 8 pixels under the frame: Copy, Cancel, Paste and OK run left to right, 4
  // pixels apart, and Narrative Codes is right-aligned to the frame. The form's height is then set
  // to end 10 pixels below them.
  const int top = Shape1->Top() + Shape1->Height() + 8;
  int left = Shape1->Left();
  for (GlyphButton* b : {BitBtnCopy, BitBtn2, BitBtnPaste, BitBtn1}) {
    b->SetTop(top);
    b->SetLeft(left);
    left += b->Width() + 4;
  }
  BitBtnNarrCodes->SetTop(top);
  BitBtnNarrCodes->SetLeft(Shape1->Left() + Shape1->Width() - BitBtnNarrCodes->Width());
  BitBtnCopy->SetVisible(true);
  BitBtnPaste->SetVisible(true);
  BitBtnNarrCodes->SetEnabled(true);
  SetClientHeight(top + BitBtn1->Height() + 10);
}

// The table goes with the activation; the OK button opens it again for its transaction.
void TDescriptionsF::FormDeactivate(TObject*) { CaseDescs->Close(); }

void TDescriptionsF::Edit1Enter(TObject* Sender) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (!edit) return;
  edit->SetColor(clWhite);
  // Records the row last entered, taken from the edit's tag.
  CurrentLine = edit->Tag();
}

void TDescriptionsF::Edit1Exit(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) edit->SetColor(clSilver);
}

void TDescriptionsF::Edit1Change(TObject* Sender) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (!edit) return;
  const int n = edit->Tag();
  if (n >= 1 && n <= LineCount) SpeedButton[n]->SetVisible(edit->Text().find('+') != AnsiString::npos);
}

void TDescriptionsF::SpeedButton1Click(TObject* Sender) {
  auto* b = dynamic_cast<TSpeedButton*>(Sender);
  if (!b || !CaseDescriptionF) return;
  // The line reaches the expand handler through EditorLineToExpand, which is set before the call.
  CaseDescriptionF->EditorLineToExpand = Edit[b->Tag()]->Text();
  CaseDescriptionF->ExpandSBClick(this);
}

void TDescriptionsF::BitBtnCopyClick(TObject*) {
  CopyDescriptionLines();
  BitBtnPaste->SetEnabled(true);
}

void TDescriptionsF::BitBtnPasteClick(TObject*) { PasteDescriptionLines(); }

void TDescriptionsF::BitBtnNarrCodesClick(TObject*) {
  if (!NarrDscF) return;
  // A chooser that is already showing is only brought to the front; its codes and position stay as
  // they are.
  if (NarrDscF->Visible()) {
    NarrDscF->BringToFront();
    return;
  }
  NarrDscF->SetCodes(NarrativeList);
  NarrDscF->RequestedWidth = 60;
  // The chooser is positioned only on its first opening: its top is level with row 8's label and
  // it is centred across the editor.
  if (!NarrDscF->Placed) {
    NarrDscF->Placed = true;
    NarrDscF->SetTop(Top() + Label[8]->Top());
    NarrDscF->SetLeft(Left() + (Width() - NarrDscF->Width()) / 2);
  }
  NarrDscF->SetTag(1);
  NarrDscF->Show();
}

void TDescriptionsF::BitBtn1Click(TObject*) {
  // The hourglass lasts until the method returns, including while the error message is shown.
  const HourglassCursor busy;
  try {
    // Open before the transaction and closed after its end.
    const TableUse lines(CaseDescs, descriptionTable(), "1");
    TtbDatabase& database = *DM2->QNDatabase;
    database.StartTransaction();
    try {
      storeLines();
      database.Commit();
    } catch (...) {
      // Rolls back only if a transaction is still open, then rethrows so the outer handler reports
      // the error.
      if (database.InTransaction()) database.Rollback();
      throw;
    }
    // Reached only after a successful commit.
    DescriptionEdit.DescriptionsSaved = true;
  } catch (const std::exception& e) {
    // After a failure, NewLines is emptied so the caller sees no changed lines; OldLines and the
    // edits stay as they were.
    DescriptionEdit.NewLines.fill(AnsiString());
    MessageDlg("Quillon has encountered a problem updating the\rdescriptions for the current case:\r\r" +
                   AnsiString(e.what()) + "\r\r" + kCallSupport,
               mtWarning, {mbOK}, 0);
  }
}

// Lines 2 to 20 are stored again by position: a line's number is the edit it is in, whatever
// number its record had. The notes and the reserve line (numbers from 21 on) stay.
void TDescriptionsF::storeLines() {
  // Compares DescNum as text against "21", so "01" to "20" are deleted and "21" onward stay. Only
  // kept records get Next, since after a delete the cursor already stands on the following record.
  CaseDescs->FindNearest({DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey});
  const AnsiString client = Trim(DescriptionEdit.ClientKey), suffix = Trim(DescriptionEdit.SuffixKey);
  while (!CaseDescs->Eof() && Trim(CaseDescs->FieldByName("ClientCode")->AsString()) == client &&
         Trim(CaseDescs->FieldByName("CaseSuffix")->AsString()) == suffix) {
    if (CaseDescs->FieldByName("DescNum")->AsString() < "21") CaseDescs->Delete();
    else CaseDescs->Next();
  }
  DescriptionEdit.Line1 = Trim(Edit[1]->Text());
  for (int n = 2; n <= LineCount; ++n) {
    const AnsiString text = Trim(Edit[n]->Text());
    // A changed line is recorded for the caller, with kBlank for a line that was emptied: a stored
    // line that is now blank gives NewLines[n] = kBlank.
    if (text != DescriptionEdit.OldLines[n]) DescriptionEdit.NewLines[n] = text.empty() ? kBlank : text;
    // Blank lines get no record, so the stored numbers can have gaps.
    if (text.empty()) continue;
    CaseDescs->Append();
    CaseDescs->FieldByName("ClientCode")->SetAsString(DescriptionEdit.ClientKey);
    CaseDescs->FieldByName("CaseSuffix")->SetAsString(DescriptionEdit.SuffixKey);
    // Zero-padded to two digits (5 becomes "05"), the form that loadLines accepts.
    CaseDescs->FieldByName("DescNum")->SetAsString((n < 10 ? "0" : "") + IntToStr(n));
    CaseDescs->FieldByName("Descr")->SetAsString(Format("%-50s", {text}));
    CaseDescs->Post();
  }
}

void CopyDescriptionLines() {
  TDescriptionsF* editor = openEditor();
  if (!editor) return;
  for (int n = 1; n <= TDescriptionsF::LineCount; ++n) copiedLines[n] = editor->Edit[n]->Text();
  DescriptionLinesCopied = true;
}

void PasteDescriptionLines() {
  TDescriptionsF* editor = openEditor();
  if (!editor) return;
  // Paste overwrites every line, including lines for which the copy holds empty text.
  for (int n = 1; n <= TDescriptionsF::LineCount; ++n) editor->Edit[n]->SetText(copiedLines[n]);
}
