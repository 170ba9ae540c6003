#pragma once
// Reads of a mapped record file that survive another process cutting the file short. A page of a
// mapping that no longer lies inside its file raises SIGBUS at the next look, which would end the
// process. While a thread runs a record-manager call (one of these guards lives), such a fault
// puts a page of zeros where the vanished one was and the look goes on: SQLite then finds the file
// damaged, and the call answers the damaged-file status whatever it read. Faults anywhere else go
// to the handler that was there before.
namespace qn::recmgr {

class MappedReads {
 public:
  MappedReads();
  ~MappedReads();
  MappedReads(const MappedReads&) = delete;
  MappedReads& operator=(const MappedReads&) = delete;

  // Whether the calling thread is inside a guard whose handler stands (it is put in place once, by
  // the first guard): files are mapped only where all their reads are guarded.
  static bool guarding();
  // Whether a mapped page vanished under the calling thread since its outermost guard began.
  static bool pageVanished();
};

}  // namespace qn::recmgr
