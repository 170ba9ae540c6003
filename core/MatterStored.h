#pragma once
// Whether a matter is still in the case file. What is kept under a matter in files of its own (its
// notes, description lines, addresses) is stored only while the matter is: another workstation may
// have deleted it after this screen showed it, and a line stored then would belong to no matter.
#include "core/CaseKey.h"
#include "framework/base/AnsiString.h"

class TDataSet;

// The case file holds the matter, as committed now. A save asks inside its transaction after its
// own writes: a delete committed before them is seen, and one that begins after them waits for
// the save and takes its lines along with the matter. Raises when the case file cannot be read.
bool MatterStillStored(const CaseKey& Key);

// The same for a save from a screen whose case table Cases shows the matter: a new matter that
// table is still inserting is not stored yet and needs no check.
bool MatterStillStored(const CaseKey& Key, TDataSet* Cases);

// What the user is told when it is not: What ("These notes were") not saved, and why.
AnsiString MatterGoneMessage(const AnsiString& What, const CaseKey& Key);

// What the user is told when a list of deleted matters showed the matter, but another workstation
// has since undeleted it or removed it for good: the matter was not NotDone ("undeleted") here,
// and which of the two the other did when the case file tells it.
AnsiString SavedMatterGoneMessage(const AnsiString& NotDone, const CaseKey& Key);
