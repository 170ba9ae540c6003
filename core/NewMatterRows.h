#pragma once
// The address and description-line records this workstation wrote for the new matter on its
// screen before the matter was saved. Another workstation may be entering a new matter under the
// same key at the same time: giving up the one here removes the records written here, never the
// other's.
#include <set>
#include <utility>

class TDataSet;

enum class NewMatterFile { Addresses, DescriptionLines };

class NewMatterRows {
 public:
  // The record Records (of File) has just posted for the new matter shown.
  void Written(NewMatterFile File, TDataSet& Records);
  // Whether the current record of Records (of File) is one of those.
  bool WrittenHere(NewMatterFile File, TDataSet& Records) const;
  // A new matter begun, saved or given up: nothing written for it is this screen's any more.
  void Forget() { rows_.clear(); }

 private:
  // The file and the number the record manager gave the record on insert.
  std::set<std::pair<NewMatterFile, long long>> rows_;
};

extern NewMatterRows NewMatterWrites;
