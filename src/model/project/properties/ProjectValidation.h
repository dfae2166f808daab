#pragma once
// The checks a project's properties must pass before the properties dialog
// accepts them: the source and exhibit folders, the start page, the page
// title, the host link, the exhibit background image and the list style
// against the exhibit type, in that order. The first check that fails tells
// the user in a message box and ends the run; its result says which field
// the dialog should show. Some checks repair the project on the way (a
// missing folder created on request, the start page trimmed and given the
// page extension), and those repairs stay even when a later check fails.

#include <cstdint>
#include <string>

#include "model/project/Project.h"
#include "platform/io/DriveType.h"

namespace glx {

// Which check failed; the properties dialog maps each to a page and field.
enum class [[nodiscard]] ValidationResult : int {
  Valid = 0,
  SourceFolder = 1,
  ExhibitFolder = 2,
  StartPage = 4,
  ExhibitBackground = 6,
  HostLinkUrl = 7,    // the host link has a label but no address
  HostLinkLabel = 8,  // the host link has an address but no label
  PageTitle = 9,
  ListStyle = 10,  // a list style the exhibit type cannot show
};

// Bits of the options value.
// Skips the tests that the folders are named and different.
inline constexpr uint8_t kValidateNoFolderRequirements = 0x01;
// What the properties dialog passes.
inline constexpr uint8_t kValidateFromPropertiesDialog = 0x02;

// What the checks learn from the disk beyond existence, replaceable by tests
// that cannot mount a CD-ROM.
struct ValidationProbes {
  DriveType (*drive_type)(const std::string& path) = GetDriveType;
};

// Runs the checks on project, storing options in its ValidationOptions.
// Folders are tested as the paths they really name: links are followed and
// "." and ".." resolved, so a link into a system tree is refused and two
// spellings of one folder count as the same folder.
ValidationResult ValidateProject(CProject& project, uint8_t options,
                                 const ValidationProbes& probes = {});

}  // namespace glx
