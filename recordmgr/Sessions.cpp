/*
 * Keeps one process-wide record-manager session list. The unit's start registers the four
 * component classes, creates the list and a default session under a fixed name; its stop clears
 * the default-session pointer and then deletes the list. Sessions, databases, tables, batch moves
 * and blob streams reach the engine through that list, so they share its engine, its critical
 * section and its default session. StartedBtrieveSessionList throws when the list does not exist,
 * so the components whose constructors call it fail when built before start or after stop.
 */
#include "recordmgr/Sessions.h"

#include <memory>

#include "framework/base/ClassRegistry.h"
#include "framework/base/ComponentError.h"
#include "framework/base/FormatText.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/Field.h"
#include "recordmgr/sql/BtrSqlSession.h"
#include "recordmgr/VirtEng.h"

namespace {

TtbSessionList* sessionList = nullptr;
TtbSession* defaultSession = nullptr;

// The record manager stops after the sessions have ended their clients.
UnitRegistration unit(
    "recordmgr/Sessions", {"recordmgr/BtrieveEngine"},
    [] {
      RegisterClass<TtbSession>();
      RegisterClass<TtbDatabase>();
      RegisterClass<TtbTable>();
      RegisterClass<TtbBatchMove>();
      sessionList = new TtbSessionList;
      defaultSession = new TtbSession(nullptr);
      defaultSession->SetSessionName("Btrieve");
    },
    [] {
      defaultSession = nullptr;
      delete sessionList;
      sessionList = nullptr;
    });

}  // namespace

TtbSessionList::~TtbSessionList() {
  // Sessions are closed while the engine they use still exists; the engine is deleted last.
  CloseAll();
  delete engine_;
}

TttSession* TtbSessionList::DefaultSession() {
  // The first session flagged as default wins; nullptr when no session is.
  for (int i = 0; i < Count(); ++i)
    if (Sessions(i)->IsDefault()) return Sessions(i);
  return nullptr;
}

TtbSession::TtbSession(TComponent* owner) : TttSession(owner, StartedBtrieveSessionList()) {}

TtbSessionList& TtbSession::list() const { return static_cast<TtbSessionList&>(SessionList()); }

TVirtEng* TtbSession::Engine() { return list().Engine(); }

void TtbSession::SetEngineObject(TVirtEng* engine) { list().SetEngine(engine); }

// One critical section belongs to the list and is shared by every session on it; each
// CriticalSectionStart needs its matching CriticalSectionEnd.
void TtbSession::CriticalSectionStart() { list().CriticalSection().lock(); }

void TtbSession::CriticalSectionEnd() { list().CriticalSection().unlock(); }

TBapiListItemClass TtbSession::GetEngineClass() { return &CreateSession<TBtrSqlSession>; }

TttSession* TtbSession::DefaultSession() { return list().DefaultSession(); }

TttDatabase* TtbSession::CreateDatabase() { return new TtbDatabase(this, list()); }

TtbDatabase::TtbDatabase(TComponent* owner) : TtbDatabase(owner, StartedBtrieveSessionList()) {}

TtbDatabase::TtbDatabase(TComponent* owner, TtbSessionList& list) : TttDatabase(owner, list) { SetLoginPrompt(false); }

// The base is built first through StartedBtrieveSessionList, which throws when the list is
// missing, so sessionList is non-null by the time list_ binds to it.
TtbTable::TtbTable(TComponent* owner) : TttTable(owner, StartedBtrieveSessionList()), list_(*sessionList) {}

TtbTable::~TtbTable() { CloseForDestruction(); }

TVirtEng* TtbTable::Engine() { return list_.Engine(); }

TttSession* TtbTable::DefaultSession() { return list_.DefaultSession(); }

TStream* TtbTable::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  if (field == nullptr || !field->IsBlob())
    DatabaseError(Format("Field '%s' is not a blob field", {field ? field->DisplayName() : AnsiString()}), this);
  // The stream is held by unique_ptr until Open succeeds, so a throwing Open frees it; on return
  // the caller owns it.
  auto stream = std::make_unique<TtbBlobStream>(field, mode, list_);
  stream->Open();
  return stream.release();
}

const TClassInfo* TtbTable::GetBatchMoveClass() const { return TtbBatchMove::StaticClassInfo(); }

TtbBatchMove::TtbBatchMove(TComponent* owner) : TttBatchMove(owner), list_(StartedBtrieveSessionList()) {}

TVirtEng* TtbBatchMove::Engine() { return list_.Engine(); }

TVirtEng* TtbBlobStream::Engine() { return list_.Engine(); }

TtbSessionList* BtrieveSessionList() { return sessionList; }

TtbSession* DefaultBtrieveSession() { return defaultSession; }

TtbSessionList& StartedBtrieveSessionList() {
  if (!sessionList) throw EComponentError("The record-manager sessions are not started");
  return *sessionList;
}
