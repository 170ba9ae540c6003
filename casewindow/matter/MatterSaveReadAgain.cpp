// An edit of a stored matter begins with the case table reading it again under its lock, and the
// boxes bound to the record show it as read. When another workstation has changed it since the
// screen showed it, the other boxes the save reads show it too, and the save compares with what
// the screen shows now: the other workstation's value is what this user saw, so typing the old
// value back is a change, and typing a third one is this user's change alone. A box the user had
// changed already when the edit began (a click or date that began it among them) keeps the
// user's value and is still compared with what it showed before: a value both changed is refused
// at the save, never written over unseen.
#include <functional>
#include <iterator>
#include <vector>

#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveMapping.h"
#include "casewindow/matter/CaseScreenRead.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/matter/MatterSave.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/panels/HostedPanels.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"

namespace {

// A value the save writes that no box bound to the case record shows.
struct UnboundValue {
  const char* field;           // the case record's field; none for the reserve flag
  AnsiString onScreen;         // as the screen holds it now, in the snapshot's form
  std::function<void()> show;  // shows it as the record holds it; none: the client's, shown with the header
};

// Where a snapshot keeps it as shown: the field's value, or the reserve flag.
template <class Snapshot>
auto& keptIn(Snapshot& S, const UnboundValue& Value) {
  return Value.field ? S[Value.field] : S.RetainerReserve;
}

bool sameMatter(const CaseSnapshot& A, const CaseSnapshot& B) {
  for (const char* key : {"Client Code", "Case Suffix"})
    if (A.SavedFields.at(SavedFieldIndex(key)) != B.SavedFields.at(SavedFieldIndex(key))) return false;
  return true;
}

}  // namespace

void MatterSave::ShowMatterReadAgain() {
  const CaseSnapshot shown = CurrentCaseSnapshot;
  const CaseSnapshot read = SnapshotOfCase(*window_.Case1_, shown.RetainerReserve == "Y");
  // No snapshot (no matter shown yet), or the matter as shown.
  if (shown.SavedFields.size() != read.SavedFields.size() || read.SavedFields == shown.SavedFields ||
      !sameMatter(read, shown))
    return;

  const CaseScreenValues screen = ReadCaseScreen(*window_.Case1_, window_.Client1_);
  auto* misc = FindHostedPanelAs<TCaseMiscF>(HostedPanel::CaseMisc);
  const AnsiString reserve = misc ? AnsiString(screen.RetainerReserve ? "Y" : "N") : shown.RetainerReserve;
  const UnboundValue values[] = {
      {"Alternate ID", screen["Alternate ID"], [this] { showStoredAlternateID(); }},
      {"Finance Charge", screen["Finance Charge"], [this] { window_.ShowFinanceChargeCode(); }},
      {"Sales Tax", screen["Sales Tax"], [this] { window_.ShowSalesTaxCode(); }},
      {"Ret Transfer Code", screen["Ret Transfer Code"],
       [this] { window_.ShowRetTransferCode(); }},
      {"Date Opened", screen["Date Opened"], [this] { window_.ShowCaseDate("Date Opened"); }},
      {"Date Closed", screen["Date Closed"], [this] { window_.ShowCaseDate("Date Closed"); }},
      {nullptr, reserve, [this] { window_.LoadRetainerReserve(); }},
      {"First 10 Client Last", {}, nullptr},
      {"Client Coord Atty", {}, nullptr},
  };
  std::vector<bool> keepsItsValue;
  for (const UnboundValue& value : values)
    keepsItsValue.push_back(!value.show || Trim(value.onScreen) != Trim(keptIn(shown, value)));
  for (std::size_t i = 0; i < std::size(values); ++i)
    if (!keepsItsValue[i]) values[i].show();

  TakeCaseSnapshot();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (!keepsItsValue[i]) continue;
    const UnboundValue& value = values[i];
    if (value.show) keptIn(CurrentCaseSnapshot, value) = keptIn(shown, value);
    if (value.field) CurrentCaseSnapshot.SavedFields.at(SavedFieldIndex(value.field)) = shown.SavedFields.at(SavedFieldIndex(value.field));
  }
  CurrentCaseSnapshot.EBFFinanceCharge = CurrentCaseSnapshot["Finance Charge"];
}
