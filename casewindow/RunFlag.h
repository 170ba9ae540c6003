#pragma once
// A flag set while a run of the main window lasts and put back as it was however the run ends, so
// a run inside another leaves the outer one's flag standing.

class RunFlag {
 public:
  explicit RunFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~RunFlag() { flag_ = before_; }
  RunFlag(const RunFlag&) = delete;
  RunFlag& operator=(const RunFlag&) = delete;

 private:
  bool& flag_;
  bool before_;
};
