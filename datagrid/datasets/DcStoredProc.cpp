/*
 * Registers TdcStoredProc after the framework stored procedure's unit, publishes only the
 * extension's properties and passes the owner through the extended steps.
 */
#include "datagrid/datasets/DcStoredProc.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"

namespace {

UnitRegistration unit("datagrid/DcStoredProc", {"recordmgr/FrameworkStoredProc"},
                      [] { RegisterClass<TdcStoredProc>(); });

}  // namespace

void TdcStoredProc::PublishProperties(PropertyPublisher<TdcStoredProc>& publish) {
  PublishExtensionProperties(publish);
}

TdcStoredProc::TdcStoredProc(TComponent* owner) : DcExtendedSteps<TStoredProc>(owner) {}
