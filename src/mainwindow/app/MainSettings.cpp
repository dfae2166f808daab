/*
 * Copies the main window's settings between CConfig records and a MainSettings value, one record
 * per field. Folder settings pass through ExistingOr, so a folder that no longer exists becomes a
 * default below the user's documents folder. Reading also fills EditWindowOnTop and HasPlacement,
 * which writing leaves out. Signed values travel as their unsigned bit patterns in both
 * directions.
 */
#include "mainwindow/app/MainSettings.h"

#include "model/settings/Config.h"
#include "model/system/files/Folders.h"
#include "model/system/files/UserFolders.h"

namespace glx {
namespace {

// An existing folder is kept as it is. Otherwise "My Exhibits" yields the documents folder plus
// "/My Exhibits", whether or not that folder exists.
std::string ExistingOr(const std::string& folder, const char* belowDocuments) {
  if (FolderExists(folder)) return folder;
  return GetMyDocumentsFolder() + "/" + belowDocuments;
}

// The record is read unsigned and cast back to signed, so a stored 0xFFFFFFFF returns -1; the
// default comes from ConfigDefault for the same id.
int32_t ReadInt(CConfig& config, uint32_t id) {
  return static_cast<int32_t>(config.ReadDwordId(id, static_cast<uint32_t>(ConfigDefault(id))));
}

}  // namespace

std::string BackgroundImagesFolderOrDefault(const std::string& folder) {
  return ExistingOr(folder, "My Pictures/Background Images");
}

std::string BackgroundSoundsFolderOrDefault(const std::string& folder) {
  return ExistingOr(folder, "My Music/Background Sounds");
}

void ReadMainSettings(CConfig& config, MainSettings& settings) {
  settings.ProjectsFolder = ExistingOr(config.GetProjectsFolder(), "My Exhibits");
  settings.BackgroundImagesFolder = BackgroundImagesFolderOrDefault(config.GetBackgroundImagesFolder());
  settings.BackgroundSoundsFolder = BackgroundSoundsFolderOrDefault(config.GetBackgroundSoundsFolder());
  config.GetPanelSizes(settings.TreeWidth, settings.TextPanelHeight);
  // Slots are read by index, so Recent keeps the stored order.
  for (int n = 0; n < RecentProjects::kSlots; ++n) settings.Recent[n] = config.GetRecentProject(n);
  settings.OpenMostRecent = config.GetBool(cfg::kOpenMostRecent, false);
  // The default of 10 matches the field's initial value in MainSettings.
  settings.EditorFontSize = static_cast<int32_t>(config.ReadDwordId(cfg::kEditorFontSize, 10));
  settings.CaptionWordWrap = config.GetBool(cfg::kCaptionWordWrap, false);
  settings.AnnotationWordWrap = config.GetBool(cfg::kAnnotationWordWrap, false);
  settings.SourceImage = config.GetBool(cfg::kSourceImagePriority, true);
  settings.EditWindowOnTop = config.GetBool(cfg::kEditorOnTop, false);
  const TRect rect = config.GetRect(cfg::kCaptionEditorRect);
  // TRect's Right and Bottom fill Width and Height. WriteMainSettings puts Width and Height back
  // into Right and Bottom, so the four numbers round-trip unchanged.
  settings.FloatRect = FloatRectangle{rect.Left, rect.Top, rect.Right, rect.Bottom};
  settings.TextPanelFloats = config.GetBool(cfg::kTextPanelState, false);
  settings.State = static_cast<WindowState>(config.GetWindowState());
  // GetWinPos's result tells whether Placement was filled from the record.
  settings.HasPlacement = config.GetWinPos(cfg::kMainWindowPos, settings.Placement);
  settings.FixedScale = config.GetBool(cfg::kFixedScale, false);
  settings.FixedScaleValue = ReadInt(config, cfg::kFixedScaleValue);
  settings.ToolBarMask = config.GetToolbarButtons();
}

void WriteMainSettings(CConfig& config, const MainSettings& settings) {
  config.SetProjectsFolder(settings.ProjectsFolder);
  config.SetBackgroundImagesFolder(settings.BackgroundImagesFolder);
  config.SetBackgroundSoundsFolder(settings.BackgroundSoundsFolder);
  config.SetWindowState(static_cast<uint8_t>(settings.State));
  // Placement is written even when HasPlacement is false.
  config.SetWinPos(cfg::kMainWindowPos, settings.Placement);
  config.SetPanelSizes(settings.TreeWidth, settings.TextPanelHeight);
  config.SetBool(cfg::kOpenMostRecent, settings.OpenMostRecent);
  // Every slot is written by index, empty ones included, so the stored order matches Recent.
  for (int n = 0; n < RecentProjects::kSlots; ++n) config.SetRecentProject(settings.Recent[n], n);
  // Written as the unsigned bit pattern that the read casts back, so -1 is stored as 0xFFFFFFFF.
  config.WriteDwordId(cfg::kEditorFontSize, static_cast<uint32_t>(settings.EditorFontSize));
  config.SetBool(cfg::kCaptionWordWrap, settings.CaptionWordWrap);
  config.SetBool(cfg::kAnnotationWordWrap, settings.AnnotationWordWrap);
  config.SetBool(cfg::kSourceImagePriority, settings.SourceImage);
  config.SetBool(cfg::kFixedScale, settings.FixedScale);
  config.WriteDwordId(cfg::kFixedScaleValue, static_cast<uint32_t>(settings.FixedScaleValue));
  const FloatRectangle& r = settings.FloatRect;
  config.SetRect(TRect{r.Left, r.Top, r.Width, r.Height}, cfg::kCaptionEditorRect);
  config.SetBool(cfg::kTextPanelState, settings.TextPanelFloats);
  config.SetToolbarButtons(settings.ToolBarMask);
}

}  // namespace glx
