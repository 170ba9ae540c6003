#pragma once
// The split save file (FSplitSav.QF): the fee split rows of deleted receptor matters, kept for
// their undelete. Only a receptor has rows there, so only a receptor's undelete or removal opens
// it: a damaged file then stands in the way of no other matter, and says which file it is.
#include <functional>
#include <optional>

#include "core/TableUse.h"

class TDM;
class TDataSet;

// Whether the matter record (of the case file or of its save file) is a receptor's.
bool IsReceptor(TDataSet* matter);

// The module's FeeSplitSave opened for the length of use, on the receptor index; nothing when the
// data folder has no such file. A file that cannot be opened (damaged, cut short) raises EAbort
// carrying what the user is told: the file, why, and what to do.
void UseReceptorSplitSave(TDM& dm, std::optional<TableUse>& use);

// The current matter's saved rows back into the fee split, as TDM::ReinstateReceptorSplits, but
// only those returns says come back; the others leave the save file all the same, the matter
// being back.
bool ReinstateReceptorSplitsWhere(TDM& dm, const std::function<bool(TDataSet* savedRow)>& returns);
