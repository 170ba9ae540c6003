// The description panel's button to the twenty-line editor: the editor placed over the panel at
// the window size the user chose, captioned by the matter's billing format, and afterwards line 1
// back into the matter (it is saved with the matter) and the changed lines 2 to 20 into the
// description audit file.
#include <memory>

#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/DescriptionAudit.h"
#include "casewindow/panels/DescriptionsF.h"
#include "casewindow/panels/NarrDscF.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Application.h"
#include "framework/base/Tick.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/TextLabel.h"

std::uint32_t DescriptionEditorClosedAt = 0;

namespace {

// The editor's place above the panel's origin and its scale, by FormSizeOption 0, 1 and 2.
constexpr int kRaise[] = {125, 135, 170};
constexpr int kScaleNumerator[] = {1, 113, 5};
constexpr int kScaleDenominator[] = {1, 100, 4};

void takeMatter(TDescriptionsF& editor, TCaseDescriptionF& panel) {
  DescriptionEdit = DescriptionEditState();
  if (TClientCaseLookF1* header = ClientCaseLookF1) {
    DescriptionEdit.ClientKey = Format("%-7s", {header->ClientCode->Text()});
    DescriptionEdit.SuffixKey = Format("%7s", {Trim(header->CaseSuffix->Text().substr(0, 7))});
    DescriptionEdit.ClientName = header->ClientName->Text();
    if (TSCFormatFound && header->TSC_->Active())
      for (int n = 2; n <= TDescriptionsF::LineCount; ++n) {
        const AnsiString caption = header->TSC_->FieldByName("CaseDescCaption" + IntToStr(n))->AsString();
        editor.Label[n]->SetCaption(caption);
        DescriptionEdit.LineCaptions[n] = Trim(caption);
      }
  }
  DescriptionEdit.Line1 = panel.CaseDescription->Text();
  editor.Label[1]->SetCaption(panel.LabelDescription1->Caption());
}

// Line 1 is a field of the matter: an edited line puts the matter into edit, for its save.
void returnLine1(TCaseDescriptionF& panel) {
  const AnsiString line = DescriptionEdit.Line1;
  if (line == panel.CaseDescription->Text() || !DM || !DM->Case1_->Active()) return;
  TdcTbTable* cases = DM->Case1_;
  if (ActiveFileRights[2] != "Y") return;
  if (cases->State() == dsBrowse) cases->Edit();
  cases->FieldByName("Description Line 1")->SetAsString(line);
}

// The main window, the application's main form (the form variable is the main block's).
void setEditorOpen(bool Open) {
  if (auto* main = dynamic_cast<TCaseF*>(Application->MainForm())) main->DialogBusy = Open;
}

}  // namespace

void TCaseDescriptionF::DescriptionBitBtnClick(TObject*) {
  if (NarrDscF && NarrDscF->Visible()) NarrDscF->Hide();
  const int option = FormSizeOption >= 0 && FormSizeOption <= 2 ? FormSizeOption : 0;
  auto editor = std::make_unique<TDescriptionsF>(this);
  const auto finish = [&] {
    if (DescriptionEdit.DescriptionsSaved && AuditTrailOn && DescriptionEdit.AnyLineChanged()) WriteDescriptionAudit();
    editor.reset();
    if (NarrDscF) NarrDscF->Hide();
    setEditorOpen(false);
    DescriptionEditorClosedAt = GetTickCount();
  };
  try {
    editor->BitBtnPaste->SetEnabled(DescriptionLinesCopied);
    const TPoint origin = ClientToScreen({0, 0});
    editor->SetLeft(origin.X + 20 * option);
    editor->SetTop(origin.Y - kRaise[option]);
    if (option > 0) editor->scaleByRatio(kScaleNumerator[option], kScaleDenominator[option]);
    takeMatter(*editor, *this);
    setEditorOpen(true);
    const bool saved = editor->runModal() == mrOk && DescriptionEdit.DescriptionsSaved;
    if (saved) returnLine1(*this);
    if (CaseDescription->CanFocus()) CaseDescription->SetFocus();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
