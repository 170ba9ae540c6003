/*
 * Decides and applies a global replace of one case field. ReplaceKindOf tells the field's kind
 * from its grid position and maximum length. ReplacedValue computes one record's new text or
 * declines the record. ReplaceInCases walks the chosen bookmarks, or the whole table, inside one
 * database transaction, and checks each record before and again after putting it in edit.
 */
#include "dialogs/CaseReplace.h"

#include "dialogs/CaseGridFields.h"
#include "dialogs/DatasetLockRetry.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "recordmgr/Sessions.h"

namespace {


// These are positions in the grid's field order, as CaseGridFieldName counts them.
constexpr int kFinanceChargePosition = 11;
constexpr int kSalesTaxPosition = 26;
constexpr int kElectronicBillingMax = 100;
const char kHex[] = "0123456789ABCDEF";

// Only a single upper-case hex digit counts: "B" gives 11, while "b", "" or "12" give -1.
int hexValue(const AnsiString& code) {
  if (code.size() != 1) return -1;
  for (int i = 0; i < 16; ++i)
    if (kHex[i] == code[0]) return i;
  return -1;
}

}  // namespace

// Sales tax is tested first. Position 11 with maximum length 100 is electronic billing; with any
// other length it is finance charge.
ReplaceKind ReplaceKindOf(const CaseReplaceOrder& order) {
  if (order.FieldPosition == kSalesTaxPosition) return ReplaceKind::SalesTax;
  if (order.FieldPosition == kFinanceChargePosition)
    return order.MaxLength == kElectronicBillingMax ? ReplaceKind::ElectronicBilling : ReplaceKind::FinanceCharge;
  return ReplaceKind::Ordinary;
}

std::optional<AnsiString> ReplacedValue(const CaseReplaceOrder& order, const AnsiString& current) {
  switch (ReplaceKindOf(order)) {
    case ReplaceKind::Ordinary:
      // Ordinary fields match on trimmed text, and the new text is left-justified to MaxLength:
      // MaxLength 6 and "AB" give "AB    ".
      if (Trim(current) != Trim(order.Find)) return std::nullopt;
      return Format("%-" + std::to_string(order.MaxLength) + "s", {order.New});
    case ReplaceKind::FinanceCharge: {
      // Switching keeps the electronic billing code in the low three bits.
      const bool switchOn = order.Find == "N";
      // The field holds one hex digit whose 8 bit is the finance charge, and legacy "N" and "Y"
      // read as 0 and 8. Switching on, "3" becomes "B" (3+8=11); switching off, "Y" becomes "0". A
      // record already in the wanted state is skipped.
      const int digit = current == "N" ? 0 : current == "Y" ? 8 : hexValue(current);
      if (digit < 0 || (digit >= 8) == switchOn) return std::nullopt;
      return AnsiString(1, kHex[switchOn ? digit + 8 : digit - 8]);
    }
    case ReplaceKind::ElectronicBilling: {
      // The old "N" and "Y" hold no code to change.
      const int digit = hexValue(current);
      const int from = hexValue(order.Find), to = hexValue(order.New);
      // Only the low three bits are compared and replaced, and the finance charge bit is kept:
      // current "B" (11, code 3) with from "3" and to "5" becomes "D" (13).
      if (digit < 0 || from < 0 || to < 0 || (digit & 7) != from) return std::nullopt;
      return AnsiString(1, kHex[digit >= 8 ? to + 8 : to]);
    }
    case ReplaceKind::SalesTax:
      // Sales tax compares and stores the raw texts, with no trimming or padding.
      if (current != order.Find) return std::nullopt;
      return order.New;
  }
  return std::nullopt;
}

CaseReplaceCount ReplaceInCases(TDataSet* cases, TtbDatabase* database, const CaseReplaceOrder& order,
                                const std::vector<TBookmarkStr>& rows) {
  TField* field = cases->FieldByName(CaseGridFieldName(order.FieldPosition));
  CaseReplaceCount count;
  // The first check skips non-matching records without an edit. The second decides on what the
  // locked record holds and cancels the edit if it no longer matches.
  const auto replaceCurrent = [&] {
    if (!ReplacedValue(order, field->AsString())) return;
    // The edit reads the matter again under its lock: the value is decided on what is stored now.
    RetryWhileRecordLocked([cases] { cases->Edit(); });
    const std::optional<AnsiString> value = ReplacedValue(order, field->AsString());
    if (!value) {
      cases->Cancel();
      return;
    }
    field->SetAsString(*value);
    RetryWhileRecordLocked([cases] { cases->Post(); });
    ++count.Changed;
  };
  // Controls stay disabled for the whole run and are enabled again on both the normal and the
  // failing path.
  cases->DisableControls();
  try {
    database->StartTransaction();
    // An empty list means every record, from First to Eof.
    if (rows.empty()) {
      for (cases->First(); !cases->Eof(); cases->Next()) replaceCurrent();
    } else {
      for (TBookmarkStr row : rows) {
        // A deleted matter's bookmark would find its neighbour, which nobody chose.
        if (!cases->BookmarkValid(row.data())) {
          ++count.Gone;
          continue;
        }
        cases->SetBookmark(row);
        replaceCurrent();
      }
    }
    database->Commit();
  } catch (...) {
    // The transaction may not have started if StartTransaction itself failed, so rollback is asked
    // for only while one is open.
    if (database->InTransaction()) database->Rollback();
    cases->Cancel();
    cases->EnableControls();
    throw;
  }
  cases->EnableControls();
  return count;
}
