// The calendar screen's option commands: attorneys typed in or picked from the list, the spell
// engine's two settings dialogs, the Import button and the count of calendar items saved.
#include "casewindow/CaseF.h"
#include "core/Constants.h"
#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "core/SpellEngine.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MenuItem.h"

void TCaseF::TypeAttys1Click(TObject*) {
  TypeAttys1->SetChecked(!TypeAttys1->Checked());
  const bool typed = TypeAttys1->Checked();
  for (int i = 1; i <= 6; ++i) {
    Atty[i]->SetTabStop(typed);
    Atty[i]->SetReadOnly(!typed);
  }
  if (!WriteSetting("TypeAtty", typed ? "Y" : "N"))
    ShowInformationBox("Unable to store TypeAtty value at this time.\r\r" + ContactSupportText);
}

void TCaseF::Atty1Enter(TObject* Sender) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (!edit || !TypeAttys1->Checked()) return;
  edit->SelectAll();
  const AnsiString code = edit->Text();
  if (code.empty()) return;
  TStrings* lines = ListBoxAttys->Items();
  for (int i = 0; i < lines->Count(); ++i) {
    if (Trim(lines->Strings(i).substr(0, 4)) != code) continue;
    ListBoxAttys->SetItemIndex(i);
    return;
  }
}

void TCaseF::Atty1Click(TObject* Sender) {
  auto* edit = dynamic_cast<TEdit*>(Sender);
  if (edit && TypeAttys1->Checked()) edit->SelectAll();
}

void TCaseF::Spellingoptions1Click(TObject*) {
  if (const SpellEngineCalls* engine = LoadedSpellEngine()) engine->OptionsDlg(Handle());
}

void TCaseF::Dictionaryoptions1Click(TObject*) {
  if (const SpellEngineCalls* engine = LoadedSpellEngine()) engine->EditLexDlg(Handle());
}

void TCaseF::ImportBitBtnClick(TObject*) { CalSearchBitBtn->Click(); }

// The size option is the layout's alone: a save must not enlarge the next description editor.
void TCaseF::Cal_JoinPrefixChange(TField*) { ++CalendarSaveCount; }
