#pragma once
// A table a screen edits while other workstations may hold or delete its record. Its edit reads
// the record again under the record's lock, as every table's does, and holds the lock until the
// post or cancel; another workstation's hold is met as every record the program writes meets one:
// tried again for a moment, then "A record lock was encountered.  Retry?". No, and a record
// another workstation has deleted, still enter editing, on the record as shown, without the lock:
// the user's typing is kept, and the save takes the lock (LockShownRecord) or finds the record
// gone before it writes anything.
#include <cstdint>
#include <functional>

#include "datagrid/datasets/DcTbTable.h"

class THeldEditTable : public TdcTbTable {
  QN_CLASS(THeldEditTable, TdcTbTable)
 public:
  explicit THeldEditTable(TComponent* owner) : TdcTbTable(owner) {}

  // Whether the record being edited is held by this table's lock.
  bool EditLockHeld() const { return lockHeld_; }
  // Whether the last try for the lock ended with the user's No.
  bool LockDeclined() const { return lockDeclined_; }

  // While editing without the lock: takes it, waited for and asked about as above, the record as
  // the screen holds it (typing and all) kept. No raises EAbort; a record gone raises the engine's
  // error (RowGoneError).
  void LockShownRecord();
  // The lock on the record shown taken without asking, tried again for a moment while another
  // workstation holds it: false when it still does. A record gone raises the engine's error.
  bool TryLockShownRecord();

 protected:
  void InternalEdit() override;
  void InternalPost() override;
  void InternalCancel() override;

 private:
  // One read of the record under its lock into the record buffer: 0, or 84 while another
  // workstation holds it; other failures raise.
  int16_t lockedRead();
  // The same, waited for and asked about.
  void readLocked();
  // Step reads the record again; the record buffer keeps what the screen holds.
  void keepingTheShownRecord(const std::function<void()>& step);

  bool lockHeld_ = false;
  bool lockDeclined_ = false;
};
