#pragma once
// What the dummy BRIGHT-10 holds after the save child's save n: odd saves toggle its department
// between "RE" (the demo's) and "LT", even saves its retainer-reserve box. State 0 is the demo's.
// Shared by the child and its test. Test code only.
namespace save_child {

struct DummyState {
  const char* department;
  bool reserve;
};

inline DummyState StateAfter(int n) { return {((n + 1) / 2) % 2 == 1 ? "LT" : "RE", (n / 2) % 2 == 1}; }

}  // namespace save_child
