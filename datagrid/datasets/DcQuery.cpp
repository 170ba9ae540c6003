/*
 * Registers TdcQuery after the framework query's unit, publishes only the extension's properties
 * and passes the owner through the extended steps.
 */
#include "datagrid/datasets/DcQuery.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"

namespace {

UnitRegistration unit("datagrid/DcQuery", {"recordmgr/FrameworkQuery"}, [] { RegisterClass<TdcQuery>(); });

}  // namespace

void TdcQuery::PublishProperties(PropertyPublisher<TdcQuery>& publish) { PublishExtensionProperties(publish); }

TdcQuery::TdcQuery(TComponent* owner) : DcExtendedSteps<TQuery>(owner) {}
