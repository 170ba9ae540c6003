/*
 * Publishes both delays as integer properties, each read and written straight through its public
 * field.
 */
#include "datagrid/controls/NavRepeatInterval.h"

void TdcNavRepeatInterval::PublishProperties(PropertyPublisher<TdcNavRepeatInterval>& publish) {
  publish.Integer("InitialDelay", &TdcNavRepeatInterval::InitialDelay, &TdcNavRepeatInterval::InitialDelay);
  publish.Integer("Interval", &TdcNavRepeatInterval::Interval, &TdcNavRepeatInterval::Interval);
}
