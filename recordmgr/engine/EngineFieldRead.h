#pragma once
// One field of a record read with others in a single call to the engine: the field's number in,
// its value (into the room Value points to) and whether it is blank out.
#include <cstdint>

struct EngineFieldRead {
  uint16_t FieldNumber = 0;
  void* Value = nullptr;
  bool Blank = true;
};
