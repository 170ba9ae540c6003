#pragma once
// ADAMS-1 as the audit trail's tests keep it: its snapshot as loaded and the screen showing it
// unchanged, from which a test changes what its save changes. Test code only.
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/matter/WorkstationName.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"

namespace casewindow_test {

inline AnsiString pad(const char* pattern, const char* text) { return Format(pattern, {AnsiString(text)}); }

// ADAMS-1 as the snapshot pads it.
inline CaseSnapshot keptMatter() {
  CaseSnapshot s;
  s.AlternateID = pad("%-20s", "ADAMS-EST");
  s.DescriptionLine1 = pad("%-50s", "Estate of Walter Adams - probate administration");
  s.AltBillingFormat = "STD";
  s.RespAtty[0] = "AMB ";
  s.RespAtty[1] = "LPW ";
  s.RespAtty[2] = "    ";
  s.CaseType[0] = "E";
  s.CaseType[1] = " ";
  s.CaseType[2] = " ";
  s.DepartmentCode = "PR";
  s.CaseStatus1 = " ";
  s.CaseStatus2 = " ";
  s.StatementMsgCode = "01";
  s.Threshhold = "250  ";
  s.FeeBCC = "M";
  s.CostBCC = "Q";
  s.BillingRateCode = "01";
  s.FinanceCharge = "0";
  s.SalesTax = "0";
  s.RetTransferCode = "Q";
  s.DateOpened = "03/15/23";
  s.DateClosed = " ";
  s.FeeBudget = pad("%-12s", "12000");
  s.CostBudget = pad("%-14s", "1500");
  s.RetainerMin = pad("%-12s", "2500");
  s.RetainerReserve = "N";
  s.EBFFinanceCharge = "0";
  return s;
}

// The screen showing the kept matter unchanged, as the controls give their texts: the suffix
// right-justified, amounts with their decimals, no closing date.
inline CaseAuditValues shownUnchanged(const CaseSnapshot& kept) {
  CaseAuditValues v;
  v.ClientCode = "ADAMS";
  v.ClientName = "Adams, Harriet";
  v.CaseSuffix = "      1";
  v.AlternateID = Trim(kept.AlternateID);
  v.AltBillFormat = Trim(kept.AltBillingFormat);
  v.DescriptionCaption = "Description:";
  v.Description = Trim(kept.DescriptionLine1);
  const char* names[3] = {"Ann M. Brooks", "Louis P. Weber", ""};
  for (int i = 0; i < 3; ++i) {
    v.RespAttyCode[i] = Trim(kept.RespAtty[i]);
    v.RespAttyName[i] = v.RespAttyCode[i].empty() ? "" : names[i];
    v.CaseTypeCode[i] = Trim(kept.CaseType[i]);
    v.CaseTypeDesc[i] = v.CaseTypeCode[i].empty() ? "" : "Estate";
  }
  v.DepartmentCode = Trim(kept.DepartmentCode);
  v.DepartmentDesc = "Probate";
  v.StatementMsgCode = Trim(kept.StatementMsgCode);
  v.StatementMsgDesc = "Thank you for your business";
  v.FeeBCC = Trim(kept.FeeBCC);
  v.CostBCC = Trim(kept.CostBCC);
  v.BillingStatus1 = Trim(kept.CaseStatus1);
  v.BillingStatus2 = Trim(kept.CaseStatus2);
  v.Threshhold = Trim(kept.Threshhold) + ".00";
  v.BillingRate = Trim(kept.BillingRateCode);
  v.DateOpened = Trim(kept.DateOpened);
  v.DateClosed = "";
  v.RetTransferCode = kept.RetTransferCode;
  v.FinanceCharge = kept.FinanceCharge;
  v.FeeBudget = Trim(kept.FeeBudget) + ".00";
  v.CostBudget = Trim(kept.CostBudget) + ".00";
  v.RetainerMin = Trim(kept.RetainerMin) + ".00";
  v.RetainerReserve = kept.RetainerReserve == "Y";
  v.WorkstationId = "01";
  v.WorkstationName = ReadWorkstationName("01");
  return v;
}

}  // namespace casewindow_test
