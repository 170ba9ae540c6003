// The audit entry of the matter the main window shows, from its panels' texts and the packed
// characters the save put into the case record. A panel that is not there leaves its field as
// the snapshot has it: a picker made on first need has nothing to report before it exists.
#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/HostedPanels.h"
#include "casewindow/matter/WorkstationName.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/EmpLookF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/TextLabel.h"

namespace {

template <class Panel>
Panel* hosted(const char* Name) {
  return dynamic_cast<Panel*>(FindHostedPanel(Name));
}

AnsiString textOf(const TControl* Control) { return Control ? Control->Text() : AnsiString(); }

void readAttorney(const TEmpLookF* Panel, const AnsiString& Kept, AnsiString& Code, AnsiString& Name) {
  Code = Panel ? Panel->CCACode->Text() : Trim(Kept);
  Name = Panel ? Panel->CCAName->Text() : AnsiString();
}

void readCode(const TCodeLookF* Panel, const AnsiString& Kept, AnsiString& Code, AnsiString& Desc) {
  Code = Panel ? Panel->TableCode->Text() : Trim(Kept);
  Desc = Panel ? Panel->TableDesc->Text() : AnsiString();
}

}  // namespace

std::vector<AnsiString> BuildCaseAuditText(bool Created, const CaseSnapshot& Before) {
  const CaseSnapshot& kept = Before;
  CaseAuditValues now;
  if (auto* header = hosted<TClientCaseLookF1>("ClientCaseLookF1")) {
    now.ClientCode = header->ClientCode->Text();
    now.ClientName = header->ClientName->Text();
    // The suffix list shows the matter's description after its first 7 characters.
    now.CaseSuffix = Trim(Copy(header->CaseSuffix->Text(), 1, 7));
    now.AlternateID = header->AlternateID->Text();
    now.AltBillFormat = header->AltBillFormat->Text();
  }
  if (auto* description = hosted<TCaseDescriptionF>("CaseDescriptionF")) {
    now.DescriptionCaption = description->LabelDescription1->Caption();
    now.Description = description->CaseDescription->Text();
  }
  const TEmpLookF* attorneys[3] = {hosted<TEmpLookF>("RA1F"), hosted<TEmpLookF>("RA2F"), hosted<TEmpLookF>("RA3F")};
  const TCodeLookF* caseTypes[3] = {hosted<TCodeLookF>("CaType1F"), hosted<TCodeLookF>("CaType2F"),
                                    hosted<TCodeLookF>("CaType3F")};
  for (int i = 0; i < 3; ++i) {
    readAttorney(attorneys[i], kept.RespAtty[i], now.RespAttyCode[i], now.RespAttyName[i]);
    readCode(caseTypes[i], kept.CaseType[i], now.CaseTypeCode[i], now.CaseTypeDesc[i]);
  }
  readCode(hosted<TCodeLookF>("DepartmentF"), kept.DepartmentCode, now.DepartmentCode, now.DepartmentDesc);
  readCode(hosted<TCodeLookF>("StMsgF"), kept.StatementMsgCode, now.StatementMsgCode, now.StatementMsgDesc);
  if (auto* box = hosted<TBillingBoxF>("BillingBoxF")) {
    now.FeeBCC = textOf(box->FBCC);
    now.CostBCC = textOf(box->CBBC);
    now.BillingStatus1 = textOf(box->BillingStatus1);
    now.BillingStatus2 = textOf(box->BillingStatus2);
    now.Threshhold = textOf(box->Threshhold);
    now.BillingRate = textOf(box->BillingRate);
    now.DateOpened = textOf(box->DateOpened);
    now.DateClosed = textOf(box->DateClosed);
  }
  now.RetTransferCode = DM->Case1_->FieldByName("Ret Transfer Code")->AsString();
  now.FinanceCharge = DM->Case1_->FieldByName("Finance Charge")->AsString();
  if (auto* misc = hosted<TCaseMiscF>("CaseMiscF")) {
    now.FeeBudget = textOf(misc->FeeBudget);
    now.CostBudget = textOf(misc->CostBudget);
    now.RetainerMin = textOf(misc->RetainerMin);
    now.RetainerReserve = misc->CheckBoxRetainerReserve->Checked();
  }
  now.WorkstationId = WorkstationId;
  if (!Created) now.WorkstationName = ReadWorkstationName(WorkstationId);
  return CaseAuditLines(kept, now, Created);
}
