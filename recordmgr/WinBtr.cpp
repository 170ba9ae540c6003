/*
 * Wraps one record-manager file handle. Every call goes through callEngine, which adds the client
 * id when one was given, and through the shared position block, key buffer and key number. Open
 * sends the open call, then reads the statistics to size the record buffer and to note whether the
 * file has keys. Exec runs record operations on CallBuffer: it adds any pending lock bias,
 * zero-fills the unused tail, and then resets CallBuffer and the requested length. The statistics
 * answer cached in StatBuffer is read through the offset constants below. CallOp raises on a
 * nonzero status unless GetStatus clears a status 22 while AllowPartial is set.
 */
#include "recordmgr/WinBtr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveEngine.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"

namespace op = BtrieveOperationCodes;

namespace {

// Statistics answer: record length, page size, number of keys, number of records, then one
// 16-byte specification per key segment from offset 16.
constexpr size_t kRecordLengthAt = 0;
constexpr size_t kPageSizeAt = 2;
constexpr size_t kKeyCountAt = 4;
constexpr size_t kRecordCountAt = 6;
constexpr size_t kFirstSpecAt = 16;
constexpr size_t kSpecSize = 16;
// Offsets inside one 16-byte segment specification: the flags word is at 4 and the collating
// sequence number is at 15.
constexpr size_t kSpecFlagsAt = 4;
constexpr size_t kSpecCollationAt = 15;
// A segment with this flag continues the same key, and a key ends at its first segment without the
// flag.
constexpr uint16_t kFlagSegmentFollows = 0x10;
constexpr uint16_t kFlagAltCollation = 0x20;

// Every call passes this key length; the record manager takes key sizes from the file.
constexpr uint8_t kAnyKeyLength = 255;

// Operations that place a position in the data buffer need these bytes, whatever the record length.
constexpr size_t kMinBufferBytes = 4;

// Restores the key number however the call in between ends.
class KeyNumberRestorer {
 public:
  // The saved copy is taken at construction, and the destructor writes it back on normal exit and
  // during exception unwinding alike.
  explicit KeyNumberRestorer(int8_t& keyNumber) : keyNumber_(keyNumber), saved_(keyNumber) {}
  ~KeyNumberRestorer() { keyNumber_ = saved_; }
  KeyNumberRestorer(const KeyNumberRestorer&) = delete;
  KeyNumberRestorer& operator=(const KeyNumberRestorer&) = delete;

 private:
  int8_t& keyNumber_;
  int8_t saved_;
};

}  // namespace

// Exactly ClientIdSize bytes are copied, and only when an id is given; without one every call uses
// the plain entry point.
TWinBtr::TWinBtr(const uint8_t* clientId) : KeyNumber(DefaultKeyNumber) {
  if (clientId != nullptr) {
    std::memcpy(ClientId, clientId, ClientIdSize);
    UseClientId = true;
  }
}

// Close can raise, and letting that escape a destructor would terminate the program; the buffer is
// freed on either path.
TWinBtr::~TWinBtr() {
  if (IsOpen) {
    try {
      Close();
    } catch (...) {
      // The record manager ends the handle with the client; a destructor has no one to tell.
    }
  }
  FreeBuffer();
}

int16_t TWinBtr::callEngine(uint16_t code, void* data, uint16_t* dataLength, void* key, uint8_t keyLength,
                            int8_t keyNumber) {
  if (UseClientId) return CallBtrieveId(code, PositionBlock, data, dataLength, key, keyLength, keyNumber, ClientId);
  return CallBtrieve(code, PositionBlock, data, dataLength, key, keyLength, keyNumber);
}

// Passes its own buffer and length instead of CallBuffer and discards the length written back, but
// it still uses the shared KeyBuffer and KeyNumber.
void TWinBtr::CallOp(uint16_t code, void* buffer, uint16_t length) {
  uint16_t dataLength = length;
  Status = callEngine(code, buffer, &dataLength, KeyBuffer, kAnyKeyLength, KeyNumber);
  if (GetStatus() != 0) RaiseBtrieveError(Status);
}

// The lock bias is added to the code once and cleared before the call, so later calls are unlocked
// until LockNext is called again.
void TWinBtr::Exec(uint16_t code) {
  const bool locked = LockBias != 0;
  if (locked) {
    code = static_cast<uint16_t>(code + LockBias);
    LockBias = 0;
  }
  // The requested length covers this call only; the next call asks for the full BufferSize unless
  // SetDataLength is used again.
  DataLength = RequestedLength;
  RequestedLength = BufferSize;
  Status = callEngine(code, CallBuffer, &DataLength, KeyBuffer, kAnyKeyLength, KeyNumber);
  if (!IsOK()) RaiseBtrieveError(Status);
  // A short record must not leave the previous record's tail behind it.
  if (DataLength < BufferSize) std::memset(static_cast<uint8_t*>(CallBuffer) + DataLength, 0, BufferSize - DataLength);
  // A buffer set by SetCallBuffer therefore serves exactly one call.
  CallBuffer = DataBuffer;
  // The position is fetched right after the locked read so that Unlock can release that record
  // later.
  if (locked) LockedPosition = GetPosition();
}

// Any handle already open is closed first. A null name or owner counts as empty. An owner is sent
// with its terminating zero, so owner "ab" gives DataLength 3, and an empty owner gives 0.
void TWinBtr::Open(const char* fileName, const char* owner, uint8_t mode) {
  if (IsOpen) Close();
  if (fileName == nullptr) fileName = "";
  if (owner == nullptr) owner = "";
  KeyLength = static_cast<int8_t>(std::strlen(fileName));
  const size_t ownerLength = std::strlen(owner);
  DataLength = static_cast<uint16_t>(ownerLength == 0 ? 0 : ownerLength + 1);
  // The record manager reads the name from the key buffer argument and never writes to it on open.
  Status = callEngine(op::Open, const_cast<char*>(owner), &DataLength, const_cast<char*>(fileName), kAnyKeyLength,
                      static_cast<int8_t>(mode));
  // A failed open raises with the file name and leaves IsOpen false, because the flag is set only
  // after this check.
  if (Status != 0) RaiseBtrieveErrorWithKey(Status, fileName);
  // Must be set before GetRecordLength, which returns 0 on a closed handle.
  IsOpen = true;
  KeyNumber = DefaultKeyNumber;
  uint16_t recordLength = 0;
  // The Stat call is made when the cached record length is zero, which Close ensures by zeroing
  // StatBuffer, so a reopened file gets fresh statistics.
  GetRecordLength(recordLength);
  SetBufferSize(recordLength);
  // SetBufferSize leaves Status at 22 when allocation fails, and IsOpen then follows IsOK on that
  // status.
  IsOpen = IsOK();
  // A zero key count, or a statistics call that raised, makes the four Get moves below use the
  // step operations.
  NoKeys = KeyCountSafe() == 0;
}

void TWinBtr::Close() {
  // Closing a handle that is not open raises with status 3.
  if (!IsOpen) RaiseBtrieveError(3);
  uint8_t scratch[4] = {};
  CallOp(op::Close, scratch, sizeof scratch);
  IsOpen = false;
  LockedPosition = 0;  // the record manager released it with the handle
  FreeBuffer();
  // With the record length reading zero, the next GetRecordLength or GetPageSize asks for
  // statistics again.
  std::memset(StatBuffer, 0, sizeof StatBuffer);
}

void TWinBtr::GetFirst() { Exec(NoKeys ? op::StepFirst : op::GetFirst); }
void TWinBtr::GetLast() { Exec(NoKeys ? op::StepLast : op::GetLast); }
void TWinBtr::GetNext() { Exec(NoKeys ? op::StepNext : op::GetNext); }
void TWinBtr::GetPrevious() { Exec(NoKeys ? op::StepPrevious : op::GetPrevious); }

// A length of 0 or above KeyBufferSize clears nothing; it is not clamped.
void TWinBtr::ClearKey(uint16_t length) {
  if (length >= 1 && length <= KeyBufferSize) std::memset(KeyBuffer, 0, length);
}

void TWinBtr::GetEqual(const void* key, uint16_t keyLength, uint8_t keyNumber) {
  GetByKey(op::GetEqual, key, keyLength, keyNumber);
}

// A null key or a too-long key raises before the shared key number or key buffer changes. On
// success the key number stays set for the following Get calls.
void TWinBtr::GetByKey(uint16_t code, const void* key, uint16_t keyLength, uint8_t keyNumber) {
  if (key == nullptr) RaiseBtrieveError(44);
  if (keyLength > KeyBufferSize) RaiseBtrieveError(21);  // would overrun the key buffer
  KeyNumber = static_cast<int8_t>(keyNumber);
  KeyLength = static_cast<int8_t>(keyLength);
  std::memcpy(KeyBuffer, key, keyLength);
  Exec(code);
}

void TWinBtr::Insert() { Exec(op::Insert); }

void TWinBtr::Update() {
  Exec(op::Update);
  // Releases the lock taken by a locked read, if any.
  Unlock();
}

void TWinBtr::Delete() { Exec(op::Delete); }

void TWinBtr::NoLock() { LockBias = 0; }
void TWinBtr::LockNext() { LockBias = op::SingleLockNoWait; }

// Does nothing when no position is locked. The position is sent as four little-endian bytes, and
// the record is forgotten only after the call succeeds.
void TWinBtr::Unlock() {
  if (LockedPosition == 0) return;
  uint8_t position[4];
  WriteU32(position, LockedPosition);
  CallOp(op::Unlock, position, sizeof position);
  LockedPosition = 0;
}

uint32_t TWinBtr::GetPosition() {
  uint8_t position[4] = {};
  CallOp(op::GetPosition, position, sizeof position);
  // Also drops any buffer pending from SetCallBuffer.
  CallBuffer = DataBuffer;
  return ReadU32(position);
}

// The position goes into the first four bytes of the current call buffer. kMinBufferBytes
// guarantees those bytes even for a zero record length.
void TWinBtr::GetDirect(uint32_t position) {
  if (CallBuffer == nullptr) RaiseBtrieveError(3);  // no record buffer: nothing is open
  WriteU32(CallBuffer, position);
  Exec(op::GetDirect);
}

void TWinBtr::GetDirectOwn(uint32_t position) {
  if (DataBuffer == nullptr) RaiseBtrieveError(3);
  // Clears at most 12 bytes; for example, BufferSize 8 clears 8.
  std::memset(DataBuffer, 0, std::min<size_t>(12, BufferSize));
  WriteU32(DataBuffer, position);
  CallBuffer = DataBuffer;
  Exec(op::GetDirect);
}

// GetStatus clears status 22 during this call only, and the previous AllowPartial value comes back
// on both the normal and the throwing path.
void TWinBtr::Stat() {
  const bool saved = AllowPartial;
  AllowPartial = true;
  try {
    CallOp(op::Stat, StatBuffer, StatBufferSize);
  } catch (...) {
    AllowPartial = saved;
    throw;
  }
  AllowPartial = saved;
}

void TWinBtr::GetStat(uint8_t (&buffer)[StatBufferSize]) {
  Stat();
  std::memcpy(buffer, StatBuffer, StatBufferSize);
}

void TWinBtr::GetRecordLength(uint16_t& value) {
  value = 0;
  if (!IsOpen) return;
  // Uses the cached answer unless its record length is zero; GetKeyCount and GetRecordCount below
  // always ask again.
  if (ReadU16(StatBuffer + kRecordLengthAt) == 0) Stat();
  value = ReadU16(StatBuffer + kRecordLengthAt);
}

void TWinBtr::GetPageSize(uint16_t& value) {
  value = 0;
  if (!IsOpen) return;
  if (ReadU16(StatBuffer + kRecordLengthAt) == 0) Stat();
  value = ReadU16(StatBuffer + kPageSizeAt);
}

void TWinBtr::GetKeyCount(uint16_t& count) {
  count = 0;
  if (!IsOpen) return;
  Stat();
  count = ReadU16(StatBuffer + kKeyCountAt);
}

void TWinBtr::GetRecordCount(uint32_t& count) {
  count = 0;
  if (!IsOpen) return;
  Stat();
  count = ReadU32(StatBuffer + kRecordCountAt);
}

// Only EBtrieveEngineError becomes zero; other exceptions pass through.
uint16_t TWinBtr::KeyCountSafe() {
  uint16_t count = 0;
  try {
    GetKeyCount(count);
  } catch (const EBtrieveEngineError&) {
    count = 0;
  }
  return count;
}

uint32_t TWinBtr::RecordCountSafe() {
  uint32_t count = 0;
  try {
    GetRecordCount(count);
  } catch (const EBtrieveEngineError&) {
    count = 0;
  }
  return count;
}

// Walks the segment specifications, counting a key at each segment without the follow flag, and
// stops after keyCount keys. Zero means not found, since no specification starts at offset 0. For
// example, with key 0 in two segments at 16 and 32, key 1 is found at 48.
size_t TWinBtr::keySpecOffset(const uint8_t* stat, size_t size, int key) {
  if (key < 0 || size < kFirstSpecAt) return 0;
  const int keyCount = ReadU16(stat + kKeyCountAt);
  int current = 0;
  for (size_t at = kFirstSpecAt; at + kSpecSize <= size && current < keyCount; at += kSpecSize) {
    if (current == key) return at;
    if (!(ReadU16(stat + at + kSpecFlagsAt) & kFlagSegmentFollows)) ++current;
  }
  return 0;
}

bool TWinBtr::KeyHasAltCollation() const {
  // Uses the cached StatBuffer and the current KeyNumber; a negative key number gives false.
  const size_t at = keySpecOffset(StatBuffer, StatBufferSize, KeyNumber);
  return at != 0 && (ReadU16(StatBuffer + at + kSpecFlagsAt) & kFlagAltCollation) != 0;
}

void TWinBtr::GetAltCollation(uint8_t (&sequence)[CollatingSequenceSize]) {
  const size_t keyCount = ReadU16(StatBuffer + kKeyCountAt);
  // Asks for room for one collating sequence per key beyond StatBufferSize, since the sequences
  // follow the specifications in the answer.
  const size_t size = keyCount * CollatingSequenceSize + StatBufferSize;
  std::vector<uint8_t> answer(size);
  CallOp(op::Stat, answer.data(), static_cast<uint16_t>(size));

  const size_t keyAt = keySpecOffset(answer.data(), size, KeyNumber);
  // When the key is not found, or the sequence would lie past the answer, sequence is left
  // unchanged.
  if (keyAt == 0) return;
  const size_t number = answer[keyAt + kSpecCollationAt];
  // The collating sequences come after the segment description that ends the last key.
  const size_t answerKeys = ReadU16(answer.data() + kKeyCountAt);
  size_t at = kFirstSpecAt;
  for (size_t keys = 0; keys < answerKeys && at + kSpecSize <= size; at += kSpecSize)
    if (!(ReadU16(answer.data() + at + kSpecFlagsAt) & kFlagSegmentFollows)) ++keys;
  // The number stored in the key's specification picks which sequence to copy.
  const size_t sequenceAt = at + number * CollatingSequenceSize;
  if (sequenceAt + CollatingSequenceSize <= size)
    std::memcpy(sequence, answer.data() + sequenceAt, CollatingSequenceSize);
}

void TWinBtr::BeginTransaction(bool concurrent) {
  // Sent through CallOp with no data buffer.
  CallOp(concurrent ? op::BeginConcurrentTransaction : op::BeginTransaction, nullptr, 0);
}

// These go through Exec, so they consume a pending lock bias and requested length just as a record
// call does.
void TWinBtr::EndTransaction() { Exec(op::EndTransaction); }
void TWinBtr::AbortTransaction() { Exec(op::AbortTransaction); }

void TWinBtr::CreateIndex(const void* spec, uint16_t segmentCount, uint16_t keyNumber) {
  {
    // The assigning form of the key number is for this call only; the next record call reads
    // the key it had before.
    KeyNumberRestorer restore(KeyNumber);
    // Key number 0 leaves the current key number. Any other key number gets the high bit, so key 3
    // is sent as 0x83.
    if (keyNumber != 0) KeyNumber = static_cast<int8_t>(keyNumber | 0x80);
    CallOp(op::CreateIndex, const_cast<void*>(spec), static_cast<uint16_t>(segmentCount * kSpecSize));
  }
  // Refreshes StatBuffer so that the key lookups see the new key.
  Stat();
}

void TWinBtr::DropIndex(uint8_t keyNumber) {
  // Unlike CreateIndex, the key number stays changed after the call.
  KeyNumber = static_cast<int8_t>(keyNumber);
  Exec(op::DropIndex);
  Stat();
}

// With byKey the percent passed in is sent under the current key. Without it, the current position
// is sent with key number -1. GetDirect then rereads the saved position after the key number is
// restored, and any engine error yields 0.
void TWinBtr::FindPercentage(bool byKey, uint32_t& percent) {
  try {
    uint32_t position = 0;
    {
      KeyNumberRestorer restore(KeyNumber);
      position = GetPosition();
      if (!byKey) {
        percent = position;
        KeyNumber = -1;
      }
      uint8_t value[4];
      WriteU32(value, percent);
      CallOp(op::FindPercentage, value, sizeof value);
      percent = ReadU32(value);
    }
    GetDirect(position);
  } catch (const EBtrieveEngineError&) {
    percent = 0;
  }
}

void TWinBtr::GetByPercentage(bool byKey, uint32_t percent) {
  if (CallBuffer == nullptr) RaiseBtrieveError(3);
  // The key number is restored after Exec, even when Exec raises.
  KeyNumberRestorer restore(KeyNumber);
  if (!byKey) KeyNumber = -1;
  WriteU32(CallBuffer, percent);
  Exec(op::GetByPercentage);
}

// Only sets Status and never raises. It uses local buffers, so no record buffer or open file is
// needed.
void TWinBtr::Stop() {
  DataLength = 5;
  // Five bytes, as the length says; the record manager writes none of them.
  uint8_t data[5] = {};
  uint8_t key[KeyBufferSize] = {};
  Status = callEngine(op::Stop, data, &DataLength, key, 0, 0);
}

void TWinBtr::SetDirectory(const char* path) {
  if (path == nullptr) path = "";
  const size_t length = std::strlen(path);
  // The path and its zero must fit the key buffer.
  if (length + 1 > KeyBufferSize) RaiseBtrieveError(35);  // would overrun the key buffer
  KeyLength = static_cast<int8_t>(length + 1);
  std::memcpy(KeyBuffer, path, length + 1);
  Exec(op::SetDirectory);
}

void TWinBtr::GetDirectory(char* destination, uint16_t length) {
  KeyNumber = 0;  // the current drive
  ClearKey(length);
  Exec(op::GetDirectory);
  const size_t text = strnlen(reinterpret_cast<const char*>(KeyBuffer), KeyBufferSize);
  // Copies no more than length bytes, the key buffer and the text with its zero; when length is
  // shorter than the text, the copy has no terminating zero.
  const size_t count = std::min<size_t>({static_cast<size_t>(length), KeyBufferSize, text + 1});
  std::memcpy(destination, KeyBuffer, count);
}

void TWinBtr::SetBufferSize(uint16_t size) {
  Status = 0;
  // Keeps the buffer when the size is unchanged.
  if (size == BufferSize) return;
  FreeBuffer();
  try {
    // At least kMinBufferBytes are allocated, while BufferSize keeps the size asked for; size 0
    // gives 4 bytes with BufferSize 0.
    storage_.assign(std::max<size_t>(size, kMinBufferBytes), 0);
  } catch (const std::bad_alloc&) {
    // On failure no buffer remains, and Status is left at 22 without raising.
    RequestedLength = 0;
    Status = 22;
    return;
  }
  DataBuffer = storage_.data();
  BufferSize = size;
  RequestedLength = size;
  CallBuffer = DataBuffer;
}

void TWinBtr::FreeBuffer() {
  // Swapping with an empty vector releases the capacity as well as the contents.
  std::vector<uint8_t>().swap(storage_);
  DataBuffer = nullptr;
  CallBuffer = nullptr;
  BufferSize = 0;
  RequestedLength = 0;
}

void TWinBtr::SetCallBuffer(void* buffer) {
  if (buffer != nullptr) CallBuffer = buffer;
}

void TWinBtr::SetDataLength(uint16_t length) { RequestedLength = length; }

int16_t TWinBtr::GetStatus() {
  // Stores the cleared status, so Status also reads 0 afterwards.
  if (Status == 22 && AllowPartial) Status = 0;
  return Status;
}
