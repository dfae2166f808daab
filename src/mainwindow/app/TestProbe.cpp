/*
 * The probe installs itself as the message host for its lifetime and restores the host it replaced
 * when destroyed. It appends each event as one line to the file named by the environment.
 */
#include "mainwindow/app/TestProbe.h"

#include <cstdio>
#include <cstdlib>

namespace glx {

std::unique_ptr<TestProbe> TestProbe::FromEnvironment() {
  const char* path = std::getenv(kVariable);
  if (!path || !*path) return nullptr;
  return std::unique_ptr<TestProbe>(new TestProbe(path));
}

TestProbe::TestProbe(std::string path) : path_(std::move(path)), replaced_(GetMessageHost()) {
  SetMessageHost(this);
}

TestProbe::~TestProbe() { SetMessageHost(replaced_); }

void TestProbe::Write(std::string_view event, std::string_view text) {
  std::string line(event);
  if (!text.empty()) line += ' ';
  // Escaping line feeds keeps one event per line: Write("caption", "a\nb") appends caption a\nb
  // with a literal backslash.
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  line += '\n';
  // The file is opened and closed for each line, so every line reaches the file before Write
  // returns. If the file cannot be opened, the line is dropped.
  if (FILE* file = std::fopen(path_.c_str(), "a")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

int TestProbe::ShowMessageBox(WindowHandle, const std::string& text, const std::string&,
                              unsigned style) {
  Write("box " + std::to_string(style), text);
  const unsigned buttons = style & MsgBox::kButtonMask;
  return buttons == MsgBox::kYesNo || buttons == MsgBox::kYesNoCancel ? MsgBox::kIdNo
                                                                      : MsgBox::kIdOk;
}

}  // namespace glx
