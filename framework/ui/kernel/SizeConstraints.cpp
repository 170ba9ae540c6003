/*
 * Publishes the four limits as integer properties and keeps them at zero or above, telling
 * OnChange after each change.
 */
#include "framework/ui/kernel/SizeConstraints.h"

void TSizeConstraints::PublishProperties(PropertyPublisher<TSizeConstraints>& publish) {
  publish.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
  publish.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight);
  publish.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth);
  publish.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight);
}

// Max is applied before min, so min wins when they cross: value 150 with min 200 and max 100 gives
// 100, then 200.
int TSizeConstraints::constrain(int value, int min, int max) {
  if (max > 0 && value > max) value = max;
  if (min > 0 && value < min) value = min;
  return value;
}

void TSizeConstraints::set(int& field, int value) {
  // A negative limit is stored as 0, meaning no limit.
  if (value < 0) value = 0;
  if (field == value) return;
  field = value;
  if (OnChange) OnChange(this);
}

void TSizeConstraints::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TSizeConstraints*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  minWidth_ = other->minWidth_;
  minHeight_ = other->minHeight_;
  maxWidth_ = other->maxWidth_;
  maxHeight_ = other->maxHeight_;
  // Told once, even when no value changed.
  if (OnChange) OnChange(this);
}
