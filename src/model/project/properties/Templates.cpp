/*
 * Manages project templates kept as project files in one folder. Template names are turned into
 * paths, listed as the stems of files with the project extension, and then saved, loaded,
 * described, renamed, deleted or copied over the default template. GetTemplatePath takes a typed
 * name and gives it the project extension, while ListedTemplatePath takes a name as ListTemplates
 * returned it and appends the extension. The default template, matched ignoring A–Z case, cannot
 * be renamed or deleted.
 */
#include "model/project/properties/Templates.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/kdf/Kdf.h"
#include "model/project/Project.h"
#include "model/project/ProjectPaths.h"
#include "model/system/files/FileCopies.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/FileRenames.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"

namespace glx {
namespace {

constexpr int kNumericKeys = 1;

std::string DefaultPath(const std::string& folder) { return GetTemplatePath(folder, kDefaultTemplateName); }

}  // namespace

// Creates the folder and any missing parents; a creation failure is not reported, and the folder
// is returned all the same.
std::string PrepareTemplatesFolder() {
  const std::string folder = GetTemplatesFolder();
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

bool IsTemplateName(std::string_view name) {
  // Rejects a folder part and an embedded NUL, which would cut the path short at the system call.
  // The name without its extension must not be empty, "." or "..".
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  const std::string_view stem = WithoutExtension(name);
  return !stem.empty() && stem != "." && stem != "..";
}

std::string GetTemplatePath(const std::string& folder, std::string_view name) {
  if (folder.empty() || !IsTemplateName(name)) return {};
  return ChangeFileExtension(JoinPath(folder, name), kProjectExtension);
}

std::string ListedTemplatePath(const std::string& folder, std::string_view name) {
  // Checks the whole name rather than its stem, since listed names already lack the extension;
  // appending keeps a stem that contains a dot whole.
  if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos) return {};
  if (name == "." || name == "..") return {};
  return JoinPath(folder, name) + std::string(kProjectExtension);
}

std::vector<std::string> ListTemplates(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An iteration error, including a missing folder, ends the loop and keeps whatever names were
  // found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string_view stem = WithoutExtension(name);
    // The suffix after the stem must equal the project extension, ignoring A–Z case.
    if (!stem.empty() && EqualIgnoringAtoZ(std::string_view(name).substr(stem.size()), kProjectExtension))
      names.emplace_back(stem);
  }
  // Sorted by byte value, so upper-case letters come before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsDefaultTemplate(std::string_view name) { return EqualIgnoringAtoZ(name, kDefaultTemplateName); }

bool SaveTemplate(const CProject& project, const std::string& path) {
  return !path.empty() && project.SavePropertiesTo(path);
}

bool LoadTemplate(CProject& project, const std::string& path) {
  if (path.empty() || !FileExists(path)) return false;
  CProject read;
  // Reads into a separate project so that project is left untouched when the file cannot be
  // opened.
  if (!read.Open(path)) return false;
  project.Assign(read);
  return true;
}

std::string ReadTemplateDescription(const std::string& path) {
  if (path.empty()) return {};
  CProject read;
  try {
    // A thrown CKdfException gives the same empty description as a failed open.
    if (!read.DataFile->OpenToRead(path, kNumericKeys)) return {};
  } catch (const CKdfException&) {
    return {};
  }
  return read.ReadDescription();
}

void WriteTemplateDescription(const std::string& path, const std::string& text) {
  if (text.empty() || path.empty() || !FileExists(path)) return;
  CProject stored;
  if (stored.OpenDataFile(path)) stored.WriteDescription(text);
}

TemplateChange RenameTemplate(const std::string& folder, std::string_view oldName, std::string_view newName) {
  const std::string from = ListedTemplatePath(folder, oldName);
  const std::string to = GetTemplatePath(folder, newName);
  // The path comparison comes first, so renaming a template to its own name reports Unchanged even
  // for the default template. Two invalid names give two empty paths and also report Unchanged.
  if (from == to) return TemplateChange::Unchanged;
  if (IsDefaultTemplate(oldName)) return TemplateChange::IsDefault;
  if (to.empty()) return TemplateChange::Failed;
  // An existing target is reported as NameUsed, not as a general failure.
  if (FileExists(to)) return TemplateChange::NameUsed;
  return RenameNoReplace(from, to) ? TemplateChange::Done : TemplateChange::Failed;
}

TemplateChange DeleteTemplate(const std::string& folder, std::string_view name) {
  if (IsDefaultTemplate(name)) return TemplateChange::IsDefault;
  const std::string path = ListedTemplatePath(folder, name);
  return !path.empty() && ::unlink(path.c_str()) == 0 ? TemplateChange::Done : TemplateChange::Failed;
}

TemplateChange MakeDefaultTemplate(const std::string& folder, std::string_view name) {
  const std::string path = ListedTemplatePath(folder, name);
  // The default template made default again reports Unchanged before its path is checked.
  if (IsDefaultTemplate(name)) return TemplateChange::Unchanged;
  if (path.empty()) return TemplateChange::Failed;
  return CopyFileIntoPlace(path, DefaultPath(folder), true) ? TemplateChange::Done : TemplateChange::Failed;
}

}  // namespace glx
