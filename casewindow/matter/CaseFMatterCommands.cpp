// The case screen's commands bound here: the clear, the notes, the hide and audit-trail options,
// the dummy-receptor reallocation of the matter shown and the undelete of deleted matters.
#include <memory>

#include "casewindow/CaseF.h"
#include "casewindow/RunFlag.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/RecordFiles.h"
#include "dialogs/DummyMatter.h"
#include "dialogs/ReAllocF.h"
#include "dialogs/UndeleteCases.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"

void TCaseF::bindMatterScreenCommands() {
  // The entries the window keeps no field for, by their names.
  const auto entry = [this](const char* Name) { return dynamic_cast<TMenuItem*>(FindComponent(Name)); };
  const TNotifyEvent clear = [this](TObject* Sender) { ClearBitBtnClick(Sender); };
  ClearBitBtn->OnClick = clear;
  entry("Clearthescreen1")->OnClick = clear;
  const TNotifyEvent notes = [this](TObject* Sender) { BitBtnNotesClick(Sender); };
  BitBtnNotes->OnClick = notes;
  Entereditnotes1->OnClick = notes;
  HideNotes1->OnClick = [this](TObject* Sender) { HideNotes1Click(Sender); };
  HideClosedCases1->OnClick = [this](TObject* Sender) { HideClosedCases1Click(Sender); };
  HideInactiveClients1->OnClick = [this](TObject* Sender) { HideInactiveClients1Click(Sender); };
  Printaudittrail1->OnClick = [this](TObject* Sender) { Printaudittrail1Click(Sender); };
  Dummyreceptorreallocation1->OnClick = [this](TObject* Sender) { Dummyreceptorreallocation1Click(Sender); };
  const TNotifyEvent undelete = [this](TObject* Sender) { UndeleteBitBtnClick(Sender); };
  UndeleteBitBtn->OnClick = undelete;
  entry("Undelete1")->OnClick = undelete;
}

void TCaseF::Dummyreceptorreallocation1Click(TObject*) {
  if (!Case1ClientCode || !Case1CaseSuffix || !Case1CaseStatus2) return;
  const AnsiString client = Case1ClientCode->AsString(), suffix = Case1CaseSuffix->AsString();
  if (Trim(Case1CaseStatus2->AsString()) == "R") {
    ShowErrorBox(Trim(client) + "-" + Trim(suffix) + " , is " +
                 "a Receptor. This operation is not allowed on Receptor matters.");
    return;
  }
  // What the dialog works on: the data folder (DataDir) also as the record-file layer's, the
  // matter, the working date (SystemDateText) and this workstation (WorkstationId).
  RecordFileDir = DataDir;
  DummyClient = Format("%-7s", {client});
  DummySuffix = Format("%7s", {Trim(suffix)});
  const std::unique_ptr<TReAllocF> dialog = std::make_unique<TReAllocF>(this);
  dialog->runModal();
}

void TCaseF::UndeleteBitBtnClick(TObject*) {
  const RunFlag busy(DialogBusy);
  UndeleteCases([this] { ClearBitBtnClick(this); });
  // A run closes the case table, which empties the record state: the screen waits for a matter.
  if (caseState() == dsInactive) ShowRecordState(false);
}
