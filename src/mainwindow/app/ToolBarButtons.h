#pragma once
// The tool bar's buttons the user can show or hide: one bit of the stored
// mask each, the action of the tool-bar pop-up menu that ticks it and the
// control it shows. Bit 0x1 and the bits above 0x10000 mean nothing.

#include <array>
#include <cstdint>
#include <string_view>

namespace glx {

struct ToolBarButton {
  int32_t Bit;
  std::string_view Action;  // tba... in the tool bar's pop-up menu
  std::string_view Caption;
  std::string_view Control;  // tbb... or the scale panel
};

// clang-format off
inline constexpr std::array<ToolBarButton, 16> kToolBarButtons{{
  {0x2,     "tbaShowNewExhibit",   "New Exhibit",   "tbbNewProject"},
  {0x4,     "tbaShowOpenExhibit",  "Open Exhibit",  "tbbOpen"},
  {0x8,     "tbaShowSaveExhibit",  "Save Exhibit",  "tbbSave"},
  {0x10,    "tbaShowProperties",   "Properties",    "tbbProperties"},
  {0x20,    "tbaShowBuildExhibit", "Build Exhibit", "tbbBuildAll"},
  {0x40,    "tbaShowUpdateHTML",   "Update HTML",   "tbbHtml"},
  {0x80,    "tbaShowSpellCheck",   "Spell Check",   "tbbSpell"},
  {0x100,   "tbaShowScale",        "Scale",         "pnlScale"},
  {0x200,   "tbaShowAddImage",     "Add Image",     "tbbAddImage"},
  {0x400,   "tbaShowRemoveImage",  "Remove Image",  "tbbRemoveImage"},
  {0x800,   "tbaShowExcludeImage", "Exclude Image", "tbbExclude"},
  {0x1000,  "tbaShowCropImage",    "Crop Image",    "tbbCrop"},
  {0x2000,  "tbaShowImageSection", "Image Section", "tbbSection"},
  {0x4000,  "tbaShowFTPClient",    "FTP Client",    "tbbUpload"},
  {0x8000,  "tbaShowPreview",      "Preview",       "tbbPreview"},
  {0x10000, "tbaShowHelp",         "Help",          "tbbHelp"},
}};
// clang-format on

// A separator and the controls whose group it closes: it is shown exactly
// when one of them is. The crop button has none of its own.
struct ToolBarDivider {
  std::string_view Name;
  std::array<std::string_view, 3> Controls;  // unused places empty
};

inline constexpr std::array<ToolBarDivider, 9> kToolBarDividers{{
    {"tbdFile", {"tbbNewProject", "tbbOpen", "tbbSave"}},
    {"tbdProperties", {"tbbProperties"}},
    {"tbdBuild", {"tbbBuildAll", "tbbHtml"}},
    {"tbdSpell", {"tbbSpell"}},
    {"tbdScale", {"pnlScale"}},
    {"tbdExclude", {"tbbAddImage", "tbbRemoveImage", "tbbExclude"}},
    {"tbdSection", {"tbbSection"}},
    {"tbdUpload", {"tbbUpload"}},
    {"tbdPreview", {"tbbPreview"}},
}};

}  // namespace glx
