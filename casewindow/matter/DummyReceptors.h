#pragma once
// What a dummy matter hands on to its receptors when the user asks for it: the dummy's billing
// values that changed since the matter was loaded, never a closing status, never the dates or
// Case Status 2. The receptors are found in the fee split file; plain functions, so that the
// choice of values is checked without a window.
#include <vector>

#include "casewindow/matter/CaseSnapshot.h"
#include "framework/base/AnsiString.h"

class TDataSet;
class TdcTbTable;

// One value of the dummy as posted, in the format its field is kept in.
struct DummyValue {
  AnsiString Field;
  AnsiString Value;
};

// The dummy's kept values, in the order they are carried.
std::vector<DummyValue> KeptDummyValues(const TDataSet& Dummy);

// Sets on the receptor's record each kept value whose trimmed text differs from the snapshot's
// (the dummy as it was before this save); Case Status 1 only when it is neither "X" nor "P", so a
// receptor is never closed this way. Answers how many fields it set.
int ApplyChangedFieldsToReceptor(TDataSet& Receptor, const std::vector<DummyValue>& Kept, const CaseSnapshot& Before);

// The receptors of the dummy, each as its 14-character key (client "%-7s", suffix "%7s"), read
// from the fee split file through the record-file layer (key path 1). Raises when it cannot read.
std::vector<AnsiString> ReceptorKeysOf(const AnsiString& Client, const AnsiString& Suffix);

// Each receptor found on Receptors (open on the case file, index "1") takes the changed values,
// within the caller's transaction; a receptor held at another workstation is waited for as the
// record-file layer waits, and a refusal raises. A receptor with nothing to change is not written.
void ApplyDummyValuesToReceptors(TdcTbTable& Receptors, const std::vector<AnsiString>& ReceptorKeys,
                                 const std::vector<DummyValue>& Kept, const CaseSnapshot& Before);
