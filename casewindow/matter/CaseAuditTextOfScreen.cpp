// The audit entry of the matter the main window shows, from its panels as the save reads them and
// the packed characters the save put into the case record.
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/matter/CaseScreenRead.h"
#include "casewindow/matter/WorkstationName.h"
#include "core/DM.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"

std::vector<AnsiString> BuildCaseAuditText(bool Created, const CaseSnapshot& Before) {
  CaseAuditValues now;
  static_cast<CaseScreenValues&>(now) = ReadCaseScreen(*DM->Case1_, DM->Client1_);
  // The packed codes as the save stored them: the boxes would read an older code's letter as bits.
  now["Ret Transfer Code"] = DM->Case1_->FieldByName("Ret Transfer Code")->AsString();
  now["Finance Charge"] = DM->Case1_->FieldByName("Finance Charge")->AsString();
  now.WorkstationId = WorkstationId;
  if (!Created) now.WorkstationName = ReadWorkstationName(WorkstationId);
  return CaseAuditLines(Before, now, Created);
}
