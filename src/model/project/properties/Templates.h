#pragma once
// Templates: saved sets of exhibit properties, one project file each (the
// properties and no tree) in the templates folder (ProjectPaths.h), named
// after the file without its extension. The template's description is the
// description property stored in it. "_DEFAULT" is the template new
// projects take their properties from; it can be replaced, but neither
// renamed nor deleted.

#include <string>
#include <string_view>
#include <vector>

namespace glx {

class CProject;

// The templates folder with its missing parents created; empty when the
// program's application-data folder is not known.
std::string PrepareTemplatesFolder();

// Whether a typed name can name a template: not empty, no slash, and
// something left besides "." and ".." once its extension is taken off.
bool IsTemplateName(std::string_view name);

// folder + name with its extension (from its last dot) replaced by ".gpf";
// empty without a folder and for a name IsTemplateName refuses.
std::string GetTemplatePath(const std::string& folder, std::string_view name);

// The names of the folder's templates, sorted.
std::vector<std::string> ListTemplates(const std::string& folder);
// The file of a name ListTemplates gave: folder + name + ".gpf", its dots
// kept; empty without a folder, for an empty name and for one that would
// leave the folder.
std::string ListedTemplatePath(const std::string& folder, std::string_view name);

bool IsDefaultTemplate(std::string_view name);

// Writes the project's properties as the template at path (an existing one
// is overwritten; the caller asks first). False after a failure, shown.
bool SaveTemplate(const CProject& project, const std::string& path);

// The project takes every property of the template at path; false (the
// project unchanged) when it is missing or cannot be opened.
bool LoadTemplate(CProject& project, const std::string& path);

// The description stored in the template; empty when it cannot be read.
std::string ReadTemplateDescription(const std::string& path);
// Stores text as the template's description; an empty text never clears
// one, and a missing template is not created.
void WriteTemplateDescription(const std::string& path, const std::string& text);

enum class TemplateChange {
  Done,
  Unchanged,     // the new name is the old one
  IsDefault,     // the default template is neither renamed nor deleted
  NameUsed,      // a template of the new name exists
  Failed,        // the file system refused (errno tells why)
};

// oldName and the names below are names as listed; newName is typed.
TemplateChange RenameTemplate(const std::string& folder, std::string_view oldName,
                              std::string_view newName);
TemplateChange DeleteTemplate(const std::string& folder, std::string_view name);
// Copies the template over the default template; the old default is
// replaced only by a complete copy.
TemplateChange MakeDefaultTemplate(const std::string& folder, std::string_view name);

}  // namespace glx
