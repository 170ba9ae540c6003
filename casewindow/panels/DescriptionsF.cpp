#include "casewindow/panels/DescriptionsF.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/NarrDscF.h"
#include "core/DM.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MatterStored.h"
#include "core/MessageBoxes.h"
#include "core/NewMatterRows.h"
#include "core/ScreenEditMerge.h"
#include "core/TableUse.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/ClearPlacement.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"

DescriptionEditState DescriptionEdit;
bool DescriptionLinesCopied = false;

namespace {

constexpr int kLineWidth = 50;
constexpr int kEditsLeft = 180;
constexpr int kEditsTop = 58;
constexpr int kEditWidth = 420;
constexpr int kEditHeight = 21;
const AnsiString kCallSupport = "Please contact Vantor, Inc. for assistance.";
const AnsiString kBlank = "<Blank>";

// The copy of the twenty lines Alt+C took, for Alt+P in another matter's editor.
std::array<AnsiString, TDescriptionsF::LineCount + 1> copiedLines;

AnsiString descriptionTable() { return DataDir + "\\cdesc.QF;RES:CASEDESC"; }

TDescriptionsF* openEditor() {
  return CaseDescriptionF ? dynamic_cast<TDescriptionsF*>(CaseDescriptionF->FindComponent("DescriptionsF")) : nullptr;
}

TRect onScreen(const TControl* control) {
  const TPoint at = control->ClientToScreen({0, 0});
  return Bounds(at.X, at.Y, control->Width(), control->Height());
}

bool mayWrite() { return ActiveFileRights[2] == "Y"; }

// The matter's lines 2 to 20 as stored now, trimmed; Count tells how many records hold each
// number (a line stored twice by an old program stays as it is unless the user rewrites it).
struct StoredDescriptionLines {
  std::array<AnsiString, TDescriptionsF::LineCount + 1> Text{};
  std::array<AnsiString, TDescriptionsF::LineCount + 1> Shown{};  // as the editor shows it
  std::array<int, TDescriptionsF::LineCount + 1> Count{};
};

int lineNumber(const AnsiString& number) {
  return number.size() == 2 && std::isdigit(static_cast<unsigned char>(number[0])) &&
                 std::isdigit(static_cast<unsigned char>(number[1]))
             ? std::stoi(number)
             : 0;
}

AnsiString numberText(int n) { return (n < 10 ? "0" : "") + IntToStr(n); }

StoredDescriptionLines readStoredLines(TdcTbTable& lines) {
  StoredDescriptionLines stored;
  lines.FindNearest({DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey});
  const AnsiString client = Trim(DescriptionEdit.ClientKey), suffix = Trim(DescriptionEdit.SuffixKey);
  for (; !lines.Eof() && Trim(lines.FieldByName("ClientCode")->AsString()) == client &&
         Trim(lines.FieldByName("CaseSuffix")->AsString()) == suffix;
       lines.Next()) {
    const int n = lineNumber(lines.FieldByName("DescNum")->AsString());
    if (n < 2 || n > TDescriptionsF::LineCount) continue;
    if (stored.Count[n]++ > 0) continue;
    const AnsiString text = lines.FieldByName("Descr")->AsString();
    stored.Text[n] = Trim(text);
    stored.Shown[n] = TrimRight(text);
  }
  return stored;
}

// Another workstation wrote one of the matter's lines between this save's reading and its
// writing: the transaction is rolled back and the save starts over from a new reading.
struct LinesChangedMeanwhile : std::runtime_error {
  LinesChangedMeanwhile() : std::runtime_error("Another workstation kept changing these description lines.") {}
};
constexpr int kSaveAttempts = 3;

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

TDescriptionsF::TDescriptionsF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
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
  BitBtnCopy->SetVisible(false);
  BitBtn2 = button(this, "BitBtn2", "Cancel", gbkCancel);
  BitBtnPaste = button(this, "BitBtnPaste", "&Paste");
  BitBtnPaste->SetVisible(false);
  BitBtnPaste->SetEnabled(false);
  BitBtn1 = button(this, "BitBtn1", "&OK", gbkOK);
  BitBtnNarrCodes = button(this, "BitBtnNarrCodes", "&Narrative Codes");
  BitBtnNarrCodes->SetWidth(112);
  BitBtnNarrCodes->SetEnabled(false);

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
  DescriptionEdit.DescriptionsSaved = false;
  DescriptionEdit.OldLines.fill(AnsiString());
  DescriptionEdit.NewLines.fill(AnsiString());
  SetCaption("Case Description Entry and Maintenance");
  LabelCLCA->SetCaption(DescriptionEdit.ClientKey + " " + DescriptionEdit.SuffixKey);
  LabelClientName->SetCaption(DescriptionEdit.ClientName);
  layOutLines();
  Edit[1]->SetText(DescriptionEdit.Line1);
  loadLines();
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
  Shape1->SetBounds(Edit[1]->Left() - 4, Edit[1]->Top() - 4, Edit[1]->Width() + 8,
                    Edit[LineCount]->Top() + height - Edit[1]->Top() + 8);
}

void TDescriptionsF::loadLines() {
  try {
    const TableUse lines(CaseDescs, descriptionTable(), "1");
    const StoredDescriptionLines stored = readStoredLines(*CaseDescs);
    for (int n = 2; n <= LineCount; ++n) {
      if (stored.Count[n] == 0) continue;
      Edit[n]->SetText(stored.Shown[n]);
      DescriptionEdit.OldLines[n] = stored.Text[n];
    }
  } catch (const std::exception& e) {
    TellFileFailure(e, "case description", "Unable to read case description data.\r" + kCallSupport);
  }
}

void TDescriptionsF::layOutButtons() {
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
  if (NarrDscF->Visible()) {
    NarrDscF->BringToFront();
    return;
  }
  NarrDscF->SetCodes(NarrativeList);
  NarrDscF->RequestedWidth = 60;
  if (!NarrDscF->Placed) {
    NarrDscF->Placed = true;
    NarrDscF->SizeToRequestedWidth();
    // The line and the buttons stay in sight; the captions and line numbers too where there is room.
    const TRect firstCaption = onScreen(Label[1]), lastNumber = onScreen(NumberLabel[LineCount]);
    const TRect captions = Rect(firstCaption.Left, firstCaption.Top, lastNumber.Right, lastNumber.Bottom);
    NarrDscF->SetBoundsRect(qn::ui::placementClearOf(NarrDscF->Width(), NarrDscF->Height(), BoundsRect(),
                                                     {onScreen(Edit[std::clamp(CurrentLine, 1, LineCount)]),
                                                      onScreen(BitBtn1), onScreen(BitBtn2)},
                                                     {captions, onScreen(LabelCLCA), onScreen(LabelClientName)},
                                                     Screen->workArea()));
  }
  NarrDscF->SetTag(1);
  NarrDscF->Show();
}

void TDescriptionsF::BitBtn1Click(TObject*) {
  const HourglassCursor busy;
  std::vector<ScreenEditConflict> conflicts;
  const CaseKey matter(DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey);
  bool matterGone = false;
  DescriptionEdit.Line1 = Trim(Edit[1]->Text());
  try {
    // Open before the transaction and closed after its end.
    const TableUse lines(CaseDescs, descriptionTable(), "1");
    TtbDatabase& database = *DM2->QNDatabase;
    for (int attempt = 1;; ++attempt) {
      DescriptionEdit.NewLines.fill(AnsiString());
      database.StartTransaction();
      try {
        conflicts = storeLines();
        matterGone = conflicts.empty() && !MatterStillStored(matter, DM ? DM->Case1_ : nullptr);
        if (conflicts.empty() && !matterGone) {
          database.Commit();
          noteNewMatterLines();
        } else {
          database.Rollback();
        }
        break;
      } catch (const LinesChangedMeanwhile&) {
        if (database.InTransaction()) database.Rollback();
        if (attempt == kSaveAttempts) throw;
      } catch (...) {
        if (database.InTransaction()) database.Rollback();
        throw;
      }
    }
  } catch (const std::exception& e) {
    DescriptionEdit.NewLines.fill(AnsiString());
    if (HeldFileFailure(e)) {
      // Rolled back while another workstation writes: the editor stays open with the user's lines,
      // to be saved again.
      SetModalResult(mrNone);
      ShowWarningBox(UnreadableFileMessage("case description"));
      return;
    }
    MessageDlg("Quillon has encountered a problem updating the\rdescriptions for the current case:\r\r" +
                   PlainFailureReason(e) + "\r\r" + kCallSupport,
               mtWarning, {mbOK}, 0);
    return;
  }
  if (!conflicts.empty() || matterGone) {
    // Nothing was written: the editor stays open with the user's lines, to be looked at and saved
    // (or copied for another matter).
    DescriptionEdit.NewLines.fill(AnsiString());
    SetModalResult(mrNone);
    MessageDlg(matterGone ? MatterGoneMessage("The description lines were", matter)
                          : ScreenEditConflictMessage("The description", conflicts),
               mtWarning, {mbOK}, 0);
    return;
  }
  DescriptionEdit.DescriptionsSaved = true;
}

AnsiString TDescriptionsF::lineName(int n) const {
  const AnsiString caption = Trim(DescriptionEdit.LineCaptions[n]);
  return "Line " + IntToStr(n) + (caption.empty() ? AnsiString() : " (" + caption + ")");
}

// Each of lines 2 to 20 is written only when the user changed it, and only where no other
// workstation changed it too since the editor read it; lines the user left keep what is stored
// now. The notes and the reserve line (numbers from 21 on) are never touched.
std::vector<ScreenEditConflict> TDescriptionsF::storeLines() {
  const StoredDescriptionLines stored = readStoredLines(*CaseDescs);
  std::vector<ScreenFieldEdit> edits;
  for (int n = 2; n <= LineCount; ++n)
    edits.push_back({lineName(n), DescriptionEdit.OldLines[n], stored.Text[n], Trim(Edit[n]->Text())});
  const ScreenEditMerge merge = MergeScreenEdits(edits);
  if (merge.Refused()) {
    // The user has now been shown what is stored: saving again stores the lines as typed.
    for (size_t i = 0; i < edits.size(); ++i)
      if (BothChanged(edits[i])) DescriptionEdit.OldLines[i + 2] = edits[i].Stored;
    return merge.Conflicts;
  }
  StoredDescriptionLines expected = stored;
  for (const size_t i : merge.ToWrite) {
    const int n = static_cast<int>(i) + 2;
    const AnsiString& text = edits[i].Typed;
    writeLine(n, text);
    expected.Text[n] = text;
    expected.Count[n] = text.empty() ? 0 : 1;
    DescriptionEdit.NewLines[n] = text.empty() ? kBlank : text;
  }
  // A line another workstation added or changed between the reading above and the first write
  // would be overwritten or stored twice: the lines must now be what this save meant.
  const StoredDescriptionLines now = readStoredLines(*CaseDescs);
  if (now.Text != expected.Text || now.Count != expected.Count) throw LinesChangedMeanwhile();
  return {};
}

// A new matter given up takes along the lines written for it here, as stored now.
void TDescriptionsF::noteNewMatterLines() {
  if (!DM || DM->Case1_->State() != dsInsert) return;
  for (int n = 2; n <= LineCount; ++n)
    if (!DescriptionEdit.NewLines[n].empty() &&
        CaseDescs->FindKey({DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey, numberText(n)}))
      NewMatterWrites.Written(NewMatterFile::DescriptionLines, *CaseDescs);
}

// A number an old program stored twice is stored once again.
void TDescriptionsF::writeLine(int n, const AnsiString& text) {
  while (CaseDescs->FindKey({DescriptionEdit.ClientKey, DescriptionEdit.SuffixKey, numberText(n)})) CaseDescs->Delete();
  if (text.empty()) return;
  CaseDescs->Append();
  CaseDescs->FieldByName("ClientCode")->SetAsString(DescriptionEdit.ClientKey);
  CaseDescs->FieldByName("CaseSuffix")->SetAsString(DescriptionEdit.SuffixKey);
  CaseDescs->FieldByName("DescNum")->SetAsString(numberText(n));
  CaseDescs->FieldByName("Descr")->SetAsString(Format("%-50s", {text}));
  CaseDescs->Post();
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
  for (int n = 1; n <= TDescriptionsF::LineCount; ++n) editor->Edit[n]->SetText(copiedLines[n]);
}
