// glx_templatefile LIST TEMPLATE
// Makes the default template the program ships: a project file holding
// properties and no tree, whose properties are those a new project has on
// a fresh install (the values taken when a record is missing) with the
// values of the readable list LIST over them. The list holds one
// "Name = Value" a line, in the text form of PropertyText.h; blank lines and
// lines beginning with '#' are skipped. Exits non-zero, naming the fault,
// when a line does not fit or the file cannot be written; the build then
// stops.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "model/project/Project.h"
#include "model/project/properties/ProjectProperties.h"
#include "model/project/properties/PropertyText.h"
#include "platform/Blanks.h"
#include "platform/FailureReason.h"
#include "platform/MessageHost.h"
#include "platform/threads/MainThreadQueue.h"

namespace {

using namespace glx;

// The project file reports its failures as boxes: print them and remember.
class FailureHost : public IMessageHost {
 public:
  int ShowMessageBox(WindowHandle, const std::string& text, const std::string&, unsigned) override {
    std::fprintf(stderr, "glx_templatefile: %s\n", text.c_str());
    failed = true;
    return MsgBox::kIdOk;
  }
  bool failed = false;
};

// The reason when a line of the list does not fit.
FailureReason ApplyLine(CProject& project, std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "needs Name = Value";
  return SetPropertyByName(project, TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1)));
}

bool ApplyList(CProject& project, const char* listPath) {
  std::ifstream list(listPath);
  if (!list) {
    std::fprintf(stderr, "glx_templatefile: cannot read %s\n", listPath);
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(list, line); ++number) {
    if (const auto error = ApplyLine(project, line)) {
      std::fprintf(stderr, "%s:%d: %s\n", listPath, number, error->c_str());
      return false;
    }
  }
  return true;
}

// A fresh file: a data file opened in place keeps records it already holds.
bool WriteTemplate(CProject& project, const std::string& path, const FailureHost& host) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  ::unlink(path.c_str());
  if (!project.OpenDataFile(path)) return false;
  const bool saved = !project.Save(path, false).Failed();
  project.Close();
  return saved && !host.failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: glx_templatefile LIST TEMPLATE\n");
    return 2;
  }
  MainThreadQueue::SetMainThread();
  FailureHost host;
  SetMessageHost(&host);
  CProject project;
  ReadPropertyRecords(project, [](int32_t) { return std::optional<std::string>(); }, {});
  const bool written = ApplyList(project, argv[1]) && WriteTemplate(project, argv[2], host);
  SetMessageHost(nullptr);
  if (!written) ::unlink(argv[2]);
  return written ? 0 : 1;
}
