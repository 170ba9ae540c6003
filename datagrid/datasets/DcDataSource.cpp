/*
 * Registers TdcDataSource's class when its unit starts, and gives it a constructor that only
 * passes the owner on.
 */
#include "datagrid/datasets/DcDataSource.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"

namespace {

UnitRegistration unit("datagrid/DcDataSource", {}, [] { RegisterClass<TdcDataSource>(); });

}  // namespace

TdcDataSource::TdcDataSource(TComponent* owner) : TDataSource(owner) {}
