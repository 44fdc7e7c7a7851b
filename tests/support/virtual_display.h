#pragma once
// An X display of our own for the tests that open the game's window: Xvfb started on a free display number (it names
// the number itself), software rendering through Mesa, gone with the object. Never assumed: where Xvfb is missing or
// will not start, available() is false and reason() says why, so the test can skip.
#include <string>
#include <sys/types.h>

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return !name_.empty(); }
  const std::string& reason() const { return reason_; }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string reason_;
};
