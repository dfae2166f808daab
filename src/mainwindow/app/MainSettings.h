#pragma once
// What the main window keeps between runs in the settings file: the user
// folders, the window and panel geometry, the editor options, the floating
// caption editor, the fixed image scale, the tool-bar mask and the recent
// projects. The window reads them when first shown and writes them when it
// closes; these functions only move the values to and from the records.

#include <array>
#include <cstdint>
#include <string>

#include "mainwindow/app/RecentProjects.h"
#include "model/settings/WinPos.h"

namespace glx {

class CConfig;

// Window state of record 7.
enum class WindowState : int32_t { Normal = 0, Minimised = 1, Maximised = 2 };

// The floating caption editor's rectangle (record 49) by left, top, width
// and height.
struct FloatRectangle {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // A stored rectangle counts only with a width and height above 0.
  bool IsSet() const { return Width > 0 && Height > 0; }
};

struct MainSettings {
  std::string ProjectsFolder;
  std::string BackgroundImagesFolder;
  std::string BackgroundSoundsFolder;
  WindowState State = WindowState::Normal;
  TWinPos Placement;
  bool HasPlacement = false;  // record 31 held a whole placement
  int32_t TreeWidth = 0;
  int32_t TextPanelHeight = 0;
  bool OpenMostRecent = false;
  int32_t EditorFontSize = 10;
  bool CaptionWordWrap = false;
  bool AnnotationWordWrap = false;
  bool SourceImage = true;
  bool FixedScale = false;
  int32_t FixedScaleValue = 0;
  FloatRectangle FloatRect;
  bool TextPanelFloats = false;
  bool EditWindowOnTop = false;  // written by the options dialog
  int32_t ToolBarMask = 0x3FFFF;
  std::array<std::string, RecentProjects::kSlots> Recent;
};

// The background images (sounds) folder to offer: folder while it exists,
// else its place below the user's documents folder, as the settings read it.
std::string BackgroundImagesFolderOrDefault(const std::string& folder);
std::string BackgroundSoundsFolderOrDefault(const std::string& folder);

// Reads every record over settings, with the read defaults for missing
// ones; a folder that does not exist falls back to one below the user's
// documents folder. A failure of the data file (CKdfException) ends the
// read there, leaving what was read so far.
void ReadMainSettings(CConfig& config, MainSettings& settings);

// Writes every record but 51, which the options dialog owns. A recent
// project that does not exist on disk, or an empty slot, deletes its record.
// A failure of the data file (CKdfException) ends the write.
void WriteMainSettings(CConfig& config, const MainSettings& settings);

}  // namespace glx
