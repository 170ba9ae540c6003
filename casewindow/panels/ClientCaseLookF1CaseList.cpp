// The header in calendar mode: a case-list file chosen, its matters listed in the case-list
// dialog, which saves the item on the screen for each; and whether a matter found offers its
// attorneys to the item on the screen.
#include <memory>
#include <vector>

#include "casewindow/CaseF.h"
#include "casewindow/calendar/CalListF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "core/MessageBoxes.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/FileList.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/Application.h"

void TClientCaseLookF1::FileListBox1Click(TObject* Sender) {
  const AnsiString file = FileListBox1->FileName();
  if (Trim(file).empty()) return;
  std::vector<AnsiString> lines;
  try {
    ReportList_->SetTableName(file + ";RES:RPTLIST");
    ReportList_->SetIndexName("0");
    ReportList_->Open();
    for (ReportList_->First(); !ReportList_->Eof(); ReportList_->Next())
      lines.push_back(ReportList_->FieldByName("ListType")->AsString());
  } catch (const std::exception&) {
    ReportList_->Close();
    ReportList_->SetTableName("");
    ShowErrorBox("Unable to open the required case list file.Please contact Vantor, Inc. for assistance.");
    return;
  }
  ReportList_->Close();
  ReportList_->SetTableName("");
  // Lines of whole clients ("+") make no item: a list of only those names no matter.
  bool anyMatter = false;
  for (const AnsiString& line : lines) anyMatter = anyMatter || Trim(line.size() > 7 ? line.substr(7, 7) : "") != "+";
  if (!anyMatter) {
    ShowErrorBox("The list you have selected does not contain any matters.");
    return;
  }
  auto dialog = std::make_unique<TCalListF>(this);
  for (const AnsiString& line : lines) dialog->ListBox1->Items()->Add(line);
  dialog->runModal();
}

bool TClientCaseLookF1::OffersMatterAttorneys() const {
  auto* main = Application ? dynamic_cast<TCaseF*>(Application->MainForm()) : nullptr;
  return !main || main->calendarEntry().MatterAttorneysOffered();
}
