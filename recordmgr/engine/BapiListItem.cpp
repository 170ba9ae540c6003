/*
 * Implements the engine object base. Construction enters the owning list when one is given, and
 * destruction leaves it again. AnswerProperty copies a property's bytes into the caller's buffer
 * after a size check.
 */
#include "recordmgr/engine/BapiListItem.h"

#include <cstring>

#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/engine/KorvoCollection.h"

TBapiListItem::TBapiListItem(TBapiListItem* owner, TKorvoCollection* list) : owner_(owner), list_(list) {
  if (list_) list_->Add(this);
}

TBapiListItem::TBapiListItem(TBapiListItem* owner, const char*, const char*, TKorvoCollection* list)
    : TBapiListItem(owner, list) {}

TBapiListItem::~TBapiListItem() {
  if (list_) list_->Remove(this);
}

int TBapiListItem::IndexInList() const { return list_ ? list_->IndexOf(const_cast<TBapiListItem*>(this)) : 0; }

void TBapiListItem::GetProperty(uint32_t, void*, uint16_t&, uint16_t) { RaiseNotSupported(EngineOperationText::Property); }

void TBapiListItem::AnswerProperty(void* buffer, uint16_t bufferSize, const void* value, uint16_t size, uint16_t& length) {
  // A buffer smaller than the value raises before anything is copied, and length is left
  // unchanged; a 4-byte value into a 2-byte buffer fails.
  if (bufferSize < size) RaiseEngineError(DBIERR_INVALIDPARAM);
  std::memcpy(CheckParam(buffer), value, size);
  length = size;
}
