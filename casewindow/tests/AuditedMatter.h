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

// A picker showing a code and, beside it, the name or description it gives for the code.
inline void pick(CaseScreenValues& V, const std::string& Field, const AnsiString& Code, const AnsiString& Shown) {
  V[Field] = Code;
  V.Picked[Field] = Shown;
}

// ADAMS-1 as the snapshot pads it.
inline CaseSnapshot keptMatter() {
  CaseSnapshot s;
  s["Alternate ID"] = pad("%-20s", "ADAMS-EST");
  s["Description Line 1"] = pad("%-50s", "Estate of Walter Adams - probate administration");
  s["Alt Billing Format"] = "STD";
  s["Resp Atty 1"] = "AMB ";
  s["Resp Atty 2"] = "LPW ";
  s["Resp Atty 3"] = "    ";
  s["Case Type 1"] = "E";
  s["Case Type 2"] = " ";
  s["Case Type 3"] = " ";
  s["Department Code"] = "PR";
  s["Case Status 1"] = " ";
  s["Case Status 2"] = " ";
  s["Statement Msg Code"] = "01";
  s["Threshhold"] = "250  ";
  s["Fee BCC"] = "M";
  s["Cost BCC"] = "Q";
  s["Billing Rate Code"] = "01";
  s["Finance Charge"] = "0";
  s["Sales Tax"] = "0";
  s["Ret Transfer Code"] = "Q";
  s["Date Opened"] = "03/15/23";
  s["Date Closed"] = " ";
  s["Fee Budget $"] = pad("%-12s", "12000");
  s["Cost Budget $"] = pad("%-14s", "1500");
  s["Retainer Min $"] = pad("%-12s", "2500");
  s.RetainerReserve = "N";
  s.EBFFinanceCharge = "0";
  return s;
}

// The screen showing the kept matter unchanged, as the controls give their texts: the suffix
// right-justified, amounts with their decimals, no closing date.
inline CaseAuditValues shownUnchanged(const CaseSnapshot& kept) {
  CaseAuditValues v;
  v["Client Code"] = "ADAMS";
  v["First 10 Client Last"] = "Adams, Harriet";
  v["Case Suffix"] = "      1";
  v["Alternate ID"] = Trim(kept["Alternate ID"]);
  v["Alt Billing Format"] = Trim(kept["Alt Billing Format"]);
  v.DescriptionCaption = "Description:";
  v["Description Line 1"] = Trim(kept["Description Line 1"]);
  const char* names[3] = {"Ann M. Brooks", "Louis P. Weber", ""};
  for (int i = 0; i < 3; ++i) {
    const std::string atty = "Resp Atty " + std::to_string(i + 1), type = "Case Type " + std::to_string(i + 1);
    const AnsiString attyCode = Trim(kept[atty]), typeCode = Trim(kept[type]);
    pick(v, atty, attyCode, attyCode.empty() ? "" : names[i]);
    pick(v, type, typeCode, typeCode.empty() ? "" : "Estate");
  }
  pick(v, "Department Code", Trim(kept["Department Code"]), "Probate");
  pick(v, "Statement Msg Code", Trim(kept["Statement Msg Code"]), "Thank you for your business");
  v["Fee BCC"] = Trim(kept["Fee BCC"]);
  v["Cost BCC"] = Trim(kept["Cost BCC"]);
  v["Case Status 1"] = Trim(kept["Case Status 1"]);
  v["Case Status 2"] = Trim(kept["Case Status 2"]);
  v["Threshhold"] = Trim(kept["Threshhold"]) + ".00";
  v["Billing Rate Code"] = Trim(kept["Billing Rate Code"]);
  v["Date Opened"] = Trim(kept["Date Opened"]);
  v["Date Closed"] = "";
  v["Ret Transfer Code"] = kept["Ret Transfer Code"];
  v["Finance Charge"] = kept["Finance Charge"];
  v["Fee Budget $"] = Trim(kept["Fee Budget $"]) + ".00";
  v["Cost Budget $"] = Trim(kept["Cost Budget $"]) + ".00";
  v["Retainer Min $"] = Trim(kept["Retainer Min $"]) + ".00";
  v.RetainerReserve = kept.RetainerReserve == "Y";
  v.WorkstationId = "01";
  v.WorkstationName = ReadWorkstationName("01");
  return v;
}

}  // namespace casewindow_test
