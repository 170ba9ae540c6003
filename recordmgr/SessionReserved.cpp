// The session's operations whose role this layer does not define: records cleared or barely
// filled, and refusals.
#include <cstring>

#include "recordmgr/engine/BaseSession.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace {

// The status Reserved46 raises on every call; nothing else in this file uses it.
constexpr uint16_t kReservedRefusal = 9491;

// Every reserved slot without a role ends here, so all of them fail the same way with the
// session-operation text, and being noreturn none of them returns to its caller.
[[noreturn]] void notSupported() { RaiseNotSupported(EngineOperationText::SessionOperation); }

// Writes a 16-bit value at a byte offset of the caller's record through memcpy, so the offset need
// not be aligned; the bytes are in the host's order.
void putWord(void* record, size_t offset, int16_t value) {
  std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

}  // namespace

void TBaseSession::Reserved13() { notSupported(); }
void TBaseSession::Reserved14() { notSupported(); }
void TBaseSession::Reserved15() { notSupported(); }
void TBaseSession::Reserved16() { notSupported(); }
void TBaseSession::Reserved17() { notSupported(); }
void TBaseSession::Reserved18() { notSupported(); }

// The first argument is ignored; the record passes through CheckParam before its first 156 bytes
// are zeroed.
void TBaseSession::Reserved22(uint32_t, void* record) { std::memset(CheckParam(record), 0, 156); }

void TBaseSession::Reserved27() { notSupported(); }
void TBaseSession::Reserved29() { notSupported(); }
void TBaseSession::Reserved30() { notSupported(); }
void TBaseSession::Reserved31() { notSupported(); }
void TBaseSession::Reserved32() { notSupported(); }
void TBaseSession::Reserved33() { notSupported(); }
void TBaseSession::Reserved34() { notSupported(); }
void TBaseSession::Reserved38() { notSupported(); }
void TBaseSession::Reserved39() { notSupported(); }
void TBaseSession::Reserved40() { notSupported(); }
void TBaseSession::Reserved41() { notSupported(); }

void TBaseSession::Reserved43(void* record) { std::memset(CheckParam(record), 0, 32); }

void TBaseSession::Reserved44(void* record) {
  // The whole 346 bytes are zeroed first, so only the two words written next carry anything: -1,
  // all bits set, in bytes 0 to 1 and 4 to 5.
  std::memset(CheckParam(record), 0, 346);
  putWord(record, 0, -1);
  putWord(record, 4, -1);
}

void TBaseSession::Reserved45(void* record) {
  std::memset(CheckParam(record), 0, 327);
  // The word at offset 32 holds the number of items in List(), or 0 when there is no list; the
  // directory text follows at byte 34 on bytes already zeroed.
  putWord(record, 32, static_cast<int16_t>(List() ? List()->Count() : 0));
  CopyTextZ(static_cast<char*>(record) + 34, networkDirectory_, DirectoryMax);
}

void TBaseSession::Reserved46() { RaiseEngineError(kReservedRefusal); }

void TBaseSession::Reserved47(void* record) {
  std::memset(CheckParam(record), 0, 14);
  // The same count as Reserved45, here at offset 8 of a 14-byte record.
  putWord(record, 8, static_cast<int16_t>(List() ? List()->Count() : 0));
}

void TBaseSession::Reserved49(char* record) { GetNetworkUserName(CheckParam(record)); }

void TBaseSession::Reserved56() { notSupported(); }
void TBaseSession::Reserved57() { notSupported(); }
void TBaseSession::Reserved58() { notSupported(); }
void TBaseSession::Reserved59() { notSupported(); }
void TBaseSession::Reserved61() { notSupported(); }
void TBaseSession::Reserved66() { notSupported(); }
void TBaseSession::Reserved67() { notSupported(); }
void TBaseSession::Reserved68() { notSupported(); }
void TBaseSession::Reserved69() { notSupported(); }
void TBaseSession::Reserved70() { notSupported(); }
void TBaseSession::Reserved71() { notSupported(); }
