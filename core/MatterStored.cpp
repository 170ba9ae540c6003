/*
 * Answers whether a matter is still stored by opening its own read-only case table on index 1 and
 * seeking the client and suffix, and builds the messages shown when it is not. The overload given
 * the screen's table answers true at once for a matter that table is still inserting.
 */
#include "core/MatterStored.h"

#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DataSet.h"

bool MatterStillStored(const CaseKey& Key) {
  TdcTbTable cases(nullptr);
  cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
  cases.SetIndexName("1");
  cases.SetReadOnly(true);
  cases.Open();
  return cases.FindKey({Key.client, Key.suffix});
}

bool MatterStillStored(const CaseKey& Key, TDataSet* Cases) {
  // Client and suffix are compared trimmed, so blank padding in the key fields cannot hide a
  // match.
  if (Cases && Cases->Active() && Cases->State() == dsInsert) {
    const CaseKey shown = CaseKey::ofCurrent(Cases);
    if (Trim(shown.client) == Trim(Key.client) && Trim(shown.suffix) == Trim(Key.suffix)) return true;
  }
  return MatterStillStored(Key);
}

AnsiString MatterGoneMessage(const AnsiString& What, const CaseKey& Key) {
  return What + " not saved: another workstation deleted " + Trim(Key.client) + "-" + Trim(Key.suffix) +
         " after it was shown here.";
}

AnsiString SavedMatterGoneMessage(const AnsiString& NotDone, const CaseKey& Key) {
  // The wording naming both outcomes stays when the lookup raises.
  AnsiString done = "undeleted it or removed it from the deleted matters";
  try {
    done = MatterStillStored(Key) ? "undeleted it" : "removed it from the deleted matters";
  } catch (const std::exception&) {
    // A case file that cannot be read now leaves which of the two untold.
  }
  return Trim(Key.client) + "-" + Trim(Key.suffix) + " was not " + NotDone + " here: another workstation " + done +
         " after the list was shown.";
}
