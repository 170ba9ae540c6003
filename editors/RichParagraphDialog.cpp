/*
 * Builds a modal paragraph dialog for a rich edit and writes the result back to it. The
 * constructor lays out fixed-position fields and fills them from the edit's current indents,
 * spacing and alignment, shown in the edit's measurement units. The line-spacing list and the
 * value field keep each other in step, and settingValue_ marks the changes the dialog makes
 * itself. OKClick checks every length field, converts the values to twips and sends them all
 * through one SetParagraph call.
 */
#include "editors/RichParagraphDialog.h"

#include <algorithm>
#include <cmath>

#include "datagrid/DateTextHelpers.h"
#include "datagrid/Intl.h"
#include "editors/DBComboBox.h"
#include "editors/DcCustomRichEdit.h"
#include "framework/base/NumberFormat.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GroupFrame.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

// 22 inches either way.
constexpr int kLongest = 31680;
// Index of the Multiple entry in the line-spacing list, and also the top rule accepted when
// reading from the edit. Rules 0 to 2 take no value; rules 3 and 4 take a length.
constexpr int kMultiple = 5;

}  // namespace

TdcRichParagraphDialog::TdcRichParagraphDialog(TComponent* AOwner, TdcCustomRichEdit* Edit)
    : TForm(AOwner), edit_(Edit) {
  const TdcRichEditParagraphDlg* t = dcIntlDefaults->RichEdit()->ParagraphDialog();
  const TMeasurementUnits units = edit_->MeasurementUnits;
  SetCaption(t->ParagraphDlgCaption);
  SetBorderStyle(bsDialog);
  SetClientWidth(330);
  SetClientHeight(250);
  const auto label = [this](TWinControl* parent, const AnsiString& caption, int left, int top) {
    auto* l = PlaceControl<TextLabel>(this, parent, left, top, 80, 16);
    l->SetCaption(caption);
  };
  const auto entry = [this](TWinControl* parent, int left, int top) {
    return PlaceControl<TEdit>(this, parent, left, top, 70, 22);
  };
  label(this, t->AlignmentCaption, 10, 12);
  AlignmentCombo = PlaceControl<TdcDBComboBox>(this, this, 90, 8, 110, 22);
  AlignmentCombo->SetStyle(csDropDownList);
  // This order matches the indexes chosen below. OKClick passes the shown text, which SetParagraph
  // matches against these same labels.
  for (const AnsiString& a : {t->AlignLeft, t->AlignCenter, t->AlignRight}) AlignmentCombo->Items()->Add(a);
  auto* indents = PlaceControl<GroupFrame>(this, this, 8, 38, 150, 106);
  indents->SetText(t->IndentationGroupBoxCaption);
  label(indents, t->LeftEditCaption, 8, 22);
  LeftEdit = entry(indents, 72, 18);
  label(indents, t->RightEditCaption, 8, 50);
  RightEdit = entry(indents, 72, 46);
  label(indents, t->FirstLineEditCaption, 8, 78);
  FirstLineEdit = entry(indents, 72, 74);
  auto* spacing = PlaceControl<GroupFrame>(this, this, 166, 38, 156, 166);
  spacing->SetText(t->SpacingGroupCaption);
  label(spacing, t->BeforeParagraphCaption, 8, 22);
  BeforeParagraphEdit = entry(spacing, 78, 18);
  label(spacing, t->AfterParagraphCaption, 8, 50);
  AfterParagraphEdit = entry(spacing, 78, 46);
  label(spacing, t->WithinParagraphCaption, 8, 78);
  LineSpacingComboBox = PlaceControl<TdcDBComboBox>(this, spacing, 8, 96, 140, 22);
  LineSpacingComboBox->SetStyle(csDropDownList);
  // Each entry's index is passed on as the line-spacing rule.
  for (const char* rule : {"Single", "1.5 Lines", "Double", "At least", "Exactly", "Multiple"})
    LineSpacingComboBox->Items()->Add(rule);
  label(spacing, t->WithinParagraphAtCaption, 8, 134);
  WithinParagraphEdit = entry(spacing, 78, 130);
  OKBtn = PlaceControl<TButton>(this, this, 166, 215, 75, 25);
  OKBtn->SetCaption(dcIntlDefaults->BtnOKCaption);
  OKBtn->SetDefault(true);
  OKBtn->OnClick = [this](TObject*) { OKClick(); };
  CancelBtn = PlaceControl<TButton>(this, this, 247, 215, 75, 25);
  CancelBtn->SetCaption(dcIntlDefaults->BtnCancelCaption);
  CancelBtn->SetModalResult(mrCancel);
  if (edit_->EditorOptions.Contains(reoShowHints)) {
    const std::pair<TControl*, AnsiString> hinted[] = {{LeftEdit, t->LeftEditHint},
                                                        {RightEdit, t->RightEditHint},
                                                        {FirstLineEdit, t->FirstLineEditHint},
                                                        {AlignmentCombo, t->AlignmentHint}};
    for (const auto& [control, hint] : hinted) {
      control->SetHint(hint);
      control->SetShowHint(true);
    }
  }
  LineSpacingComboBox->OnCloseUp = [this](TObject*, bool select) {
    if (select) LineSpacingChosen(LineSpacingComboBox->ItemIndex());
  };
  // Typing a value while Single, 1.5 Lines or Double is chosen switches the list to Multiple.
  // settingValue_ stops the dialog's own updates from doing so.
  WithinParagraphEdit->OnChange = [this](TObject*) {
    if (!settingValue_ && LineSpacingComboBox->ItemIndex() <= 2 && !WithinParagraphEdit->Text().empty())
      LineSpacingComboBox->SetItemIndex(kMultiple);
  };

  int start = 0, right = 0, offset = 0;
  edit_->GetParagraphIndents(start, right, offset);
  // The Left field shows leftIndent and the First line field shows firstIndent: start 720 and
  // offset 360 show as 1080 and -360.
  LeftEdit->SetText(TwipsText(start + offset, units));
  FirstLineEdit->SetText(TwipsText(-offset, units));
  RightEdit->SetText(TwipsText(right, units));
  const qn::ui::ParagraphAttributes p = edit_->paragraphAttributes();
  // Spacing is filled in only for version 2 or later, since SetParagraph drops it below that.
  if (edit_->version() >= 2) {
    BeforeParagraphEdit->SetText(TwipsText(p.spaceBefore, units));
    AfterParagraphEdit->SetText(TwipsText(p.spaceAfter, units));
    const int rule = std::clamp(p.lineSpacingRule, 0, kMultiple);
    LineSpacingComboBox->SetItemIndex(rule);
    settingValue_ = true;
    // Multiple shows twentieths as a factor, so 30 shows as 1.5. Rules 3 and 4 show a length, and
    // the other rules show nothing.
    WithinParagraphEdit->SetText(rule == kMultiple ? FormatFloat("0.##", p.lineSpacing / 20.0)
                                 : rule >= 3       ? TwipsText(p.lineSpacing, units)
                                                   : AnsiString());
    settingValue_ = false;
  }
  AlignmentCombo->SetItemIndex(p.alignment == qn::ui::ParagraphAlignment::Right    ? 2
                               : p.alignment == qn::ui::ParagraphAlignment::Centre ? 1
                                                                                    : 0);
}

void TdcRichParagraphDialog::LineSpacingChosen(int Rule) {
  LineSpacingComboBox->SetItemIndex(Rule);
  settingValue_ = true;
  // Each choice resets the value: none for rules 0 to 2, a 240-twip length for rules 3 and 4, and
  // a factor of 1 for Multiple.
  if (Rule <= 2) WithinParagraphEdit->SetText("");
  else if (Rule <= 4) WithinParagraphEdit->SetText(TwipsText(240, edit_->MeasurementUnits));
  else WithinParagraphEdit->SetText("1");
  settingValue_ = false;
}

void TdcRichParagraphDialog::OKClick() {
  const TMeasurementUnits units = edit_->MeasurementUnits;
  // The first field whose text is not a length within 31680 twips either way takes the focus, and
  // the dialog stays open.
  for (TEdit* field : {LeftEdit, FirstLineEdit, RightEdit, BeforeParagraphEdit, AfterParagraphEdit, WithinParagraphEdit})
    if (!IsLengthText(field->Text(), units, -kLongest, kLongest)) {
      SetActiveControl(field);
      return;
    }
  const int left = UnitsTextToTwips(LeftEdit->Text(), units);
  const int first = UnitsTextToTwips(FirstLineEdit->Text(), units);
  // The first line never starts left of the paragraph's edge.
  const int offset = std::min(-first, left);
  const int start = left - offset;
  // When no rule is chosen (index -1), it counts as Single.
  const int rule = std::max(0, LineSpacingComboBox->ItemIndex());
  const AnsiString value = WithinParagraphEdit->Text();
  int lineSpacing = 0;
  // A factor of 1.5 becomes 30, and text that is not a number falls back to 20, which is single
  // spacing. An empty length stays 0.
  if (rule == kMultiple) lineSpacing = IsFloatText(value) ? static_cast<int>(std::lround(std::strtod(value.c_str(), nullptr) * 20)) : 20;
  else if (!value.empty()) lineSpacing = UnitsTextToTwips(value, units);
  // The mask leaves out bullet and tabs, so the false Bullet and the null Tabs are ignored.
  edit_->SetParagraph(0x01 | 0x04 | 0x08 | 0x10 | 0x40 | 0x80 | 0x100, AlignmentCombo->Text(), rule,
                      UnitsTextToTwips(BeforeParagraphEdit->Text(), units),
                      UnitsTextToTwips(AfterParagraphEdit->Text(), units), lineSpacing, nullptr, 0, start,
                      UnitsTextToTwips(RightEdit->Text(), units), offset, false);
  SetModalResult(mrOk);
}

// Returns true only when OK passed validation and closed the dialog.
bool TdcCustomRichEdit::ParagraphDialog() {
  TdcRichParagraphDialog dialog(nullptr, this);
  return dialog.runModal() == mrOk;
}
