// The case navigator's steps, and its buttons' click handler, which takes the step a button's Tag
// names when the case table is browsed.
#include "casewindow/CaseNavigation.h"

#include <algorithm>
#include <utility>

#include "casewindow/CaseF.h"
#include "casewindow/CaseFControls.h"
#include "casewindow/ClientCaseAtom.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/CaseKey.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "core/TableUse.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/painting/ImageStrip.h"

namespace {

enum Move { MoveFirst, MovePrior, MoveNext, MoveLast };

constexpr TdcNavButtonStyle kStyles[] = {nbsFirst, nbsPrior, nbsNext, nbsLast};
const char* const kPictures[] = {"FIRST", "PRIOR", "NEXT", "LAST"};
const char* const kMoveNames[] = {"First", "Prior", "Next", "Last"};

AnsiString text(TDataSet* table, const char* name) { return table->FieldByName(name)->AsString(); }

// The index of the client's matters that sorts as Case1_'s index does.
AnsiString pairedIndex(const AnsiString& Case1Index) {
  if (Case1Index == "5") return "4";
  if (Case1Index == "6") return "1";
  return Case1Index;
}

// The header shows the matter the case table stepped to.
void showSteppedMatter() {
  if (!ClientCaseLookF1) return;
  ClientCaseLookF1->CaseSuffix->SetText(text(DM->Case1_, "LeftJustCaseSuffix"));
  ClientCaseLookF1->AlternateID->SetText(text(DM->Case1_, "Alternate ID"));
  // The covers over a fixed matter show its suffix too.
  if (ClientCaseLookF1->Edit3->Visible()) ClientCaseLookF1->SetCoverEdits();
}

}  // namespace

bool CaseNavigation::showMatterOfKey(const CaseKey& Matter, const AnsiString& ShownKey) {
  // The header holds the case table to its client's matters: another client's is looked up by the
  // header itself, as a matter handed over by another program.
  const bool sameClient = Trim(Matter.client) == Trim(text(DM->Case1_, "Client Code"));
  if (!sameClient && ClientCaseLookF1) ClientCaseLookF1->ClearLookupSelection();
  if (!DM->Case1_->FindKey({Matter.client, Matter.suffix})) {
    MessageDlg("Unable to find case " + ShownKey, mtError, {mbOK}, 0);
    return false;
  }
  if (sameClient)
    showSteppedMatter();
  else
    window_.loadPassedClientCase(
        MakeClientCaseAtom(Matter.client, "", Matter.suffix, text(DM->Case1_, "Alternate ID")));
  return true;
}

void CaseNavigation::stepThroughScanList(int Move) {
  const std::vector<AnsiString>& scan = window_.scanList;
  int& shown = window_.scanIndex;
  const int last = static_cast<int>(scan.size()) - 1;
  if (last < 0) return;
  int index = shown;
  switch (Move) {
    case MoveFirst: index = 0; break;
    case MovePrior: index = std::max(0, shown - 1); break;
    case MoveNext: index = std::min(last, shown + 1); break;
    default: index = last;
  }
  const bool moved = index != shown;
  shown = index;
  if (moved) {
    const AnsiString& key = scan[index];
    if (!showMatterOfKey(CaseKey(Copy(key, 1, 7), Copy(key, 8, 7)), key)) return;
  }
  ShowPictures(index == 0 || index == last, index == 0 ? MoveFirst : MoveLast);
}

void CaseNavigation::stepThroughClientMatters(int Move) {
  TdcTbTable* cases = DM->Case1_;
  TdcTbTable* walk = DM->Case2_;
  const AnsiString index = pairedIndex(cases->IndexName());
  if (walk->IndexName() != index) walk->SetIndexName(index);
  walk->GotoCurrent(*cases);
  const AnsiString client = text(cases, "Client Code");
  bool refused = false;
  switch (Move) {
    case MoveFirst: walk->FindNearest({client, AnsiString()}); break;
    case MoveLast:
      walk->FindNearest({client, AnsiString("ZZZZZZZ")});
      // Past the client's last matter, or at the file's end on it.
      if (walk->Eof() || text(walk, "Client Code") != client) walk->Prior();
      break;
    default: {
      walk->MoveBy(Move == MoveNext ? 1 : -1);
      refused = (Move == MoveNext ? walk->Eof() : walk->Bof()) || text(walk, "Client Code") != client;
      if (refused) walk->GotoCurrent(*cases);
    }
  }
  if (!refused) {
    cases->GotoCurrent(*walk);
    showSteppedMatter();
  }
  window_.controls.CaseNavigator->Repaint();
  ShowPictures(refused, Move);
}

CaseNavigation::CaseNavigation(Window TheWindow) : window_(std::move(TheWindow)) {
  TdcDBNavigator* CaseNavigator = window_.controls.CaseNavigator;
  // The buttons' own pictures first, then the same ones greyed for an end reached.
  auto* pictures = new ImageStrip(18, 18, &window_.form);
  for (const char* state : {"_ENABLED", "_DISABLED"})
    for (const char* picture : kPictures) {
      BitmapImage bitmap;
      bitmap.LoadFromResourceName(AnsiString("DC_DBN_") + picture + state);
      pictures->addMasked(bitmap, bitmap.TransparentColor());
    }
  CaseNavigator->SetImageList(pictures);
  CaseNavigator->Buttons()->Clear();
  CaseNavigator->Buttons()->BeginUpdate();
  for (int tag = MoveFirst; tag <= MoveLast; ++tag) {
    TdcNavButton* button = CaseNavigator->Buttons()->AddButton(kStyles[tag]);
    button->SetTag(tag);
    button->SetName(AnsiString("CaseNavigator") + kMoveNames[tag]);
    button->OnClick = window_.click;
  }
  CaseNavigator->Buttons()->EndUpdate();
  // One row as wide as its buttons: a navigator that grows to each button as it comes stacks
  // them in a column, down over whatever lies under the button bar.
  CaseNavigator->SetWidth(CaseNavigator->TotalButtonWidth() + 2 * CaseNavigator->BorderWidth());
  CaseNavigator->Buttons()->Relayout();
  allMatters_ = new TdcTbTable(&window_.form);
  allMatters_->SetName("AllMatters");
}

void CaseNavigation::BindCaseSource() {
  if (DM) window_.controls.CaseNavigator->SetDataSource(DM->SourceOf(DM->Case1_));
}

void CaseNavigation::ShowPictures(bool AtEnd, int Tag) {
  TdcDBNavigator* CaseNavigator = window_.controls.CaseNavigator;
  for (int i = 0; i < CaseNavigator->Buttons()->Count(); ++i) {
    TdcNavButton* button = CaseNavigator->Buttons()->GetButton(i);
    if (button->Tag() >= MoveFirst && button->Tag() <= MoveLast)
      button->SetImageIndex(button->Tag() + (AtEnd && button->Tag() == Tag ? kEndPictures : 0));
  }
}

void TCaseF::CaseNavigatorFirstClick(TObject* Sender) {
  auto* button = dynamic_cast<TdcNavButton*>(Sender);
  if (!button || !DM || !DM->Case1_->Active() || DM->Case1_->State() != dsBrowse) return;
  navigation().Step(button->Tag());
}

void CaseNavigation::Step(int Move) {
  if (window_.scanOn)
    stepThroughScanList(Move);
  else if (ClientCaseLookF1 && ClientCaseLookF1->BrowseAllMatters)
    stepThroughAllMatters(Move);
  else
    stepThroughClientMatters(Move);
}

void CaseNavigation::stepThroughAllMatters(int Move) {
  CaseKey next = CaseKey::ofCurrent(DM->Case1_);
  bool refused = false;
  {
    // In the order the client's matters are walked in, closed ones left out as the header leaves
    // them out.
    allMatters_->SetFilter(HideClosedCases ? "[Case Status 1] <> 'X'" : "");
    allMatters_->SetFiltered(HideClosedCases);
    allMatters_->SetDatabaseName(DM->Case1_->DatabaseName());
    const TableUse walk(allMatters_, DM->Case1_->TableName(), pairedIndex(DM->Case1_->IndexName()));
    allMatters_->GotoCurrent(*DM->Case1_);
    switch (Move) {
      case MoveFirst: allMatters_->First(); break;
      case MoveLast: allMatters_->Last(); break;
      default:
        allMatters_->MoveBy(Move == MoveNext ? 1 : -1);
        refused = Move == MoveNext ? allMatters_->Eof() : allMatters_->Bof();
    }
    if (!refused) next = CaseKey::ofCurrent(allMatters_);
  }
  if (!refused) showMatterOfKey(next, next.client + next.suffix);
  window_.controls.CaseNavigator->Repaint();
  ShowPictures(refused, Move);
}

