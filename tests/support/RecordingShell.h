#pragma once
// A shell for tests: installs itself, records every target it is asked to
// open (always succeeding) and trashes nothing.

#include <string>
#include <vector>

#include "model/system/desktop/Shell.h"

namespace glx::test {

class RecordingShell : public IShell {
 public:
  RecordingShell() { SetShell(this); }
  ~RecordingShell() override { SetShell(nullptr); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  bool Open(const std::string& target, std::string&) override {
    opened.push_back(target);
    return true;
  }
  bool MoveToTrash(const std::vector<std::string>&, WindowHandle) override { return false; }

  std::vector<std::string> opened;
};

}  // namespace glx::test
