#pragma once
// The records of the settings file: every record number the program uses,
// what it holds, and its default where the settings file fixes one. The
// numbers are stored in users' files, so they never change.

#include <cstdint>
#include <optional>

namespace glx {

enum class ConfigKind {
  Int32,    // one int32
  Flag,     // an int32 1 or 0; any non-zero value reads as true
  Pair,     // two int32
  Rect,     // left, top, right, bottom: four int32
  String,   // a zero-terminated text
  Colours,  // 16 slots of 16 bytes
  WinPos,   // a 40-byte window placement (WinPos.h)
  Block,    // a dialog's own block of bytes
};

namespace cfg {
constexpr uint32_t kBuildSound = 4;  // a system beep type
constexpr uint32_t kWindowState = 7;  // 0 normal, 1 minimised, 2 maximised
constexpr uint32_t kPanelSizes = 9;  // folder-tree width, text-panel height
constexpr uint32_t kProjectsFolder = 10;
constexpr uint32_t kEditorFontSize = 13;
constexpr uint32_t kResequenceText1 = 14;
constexpr uint32_t kResequenceText2 = 15;
constexpr uint32_t kResequenceChoice1 = 16;
constexpr uint32_t kResequenceText3 = 17;
constexpr uint32_t kResequenceChoice2 = 18;
constexpr uint32_t kResequenceChoice3 = 19;
constexpr uint32_t kResequenceOption1 = 20;
constexpr uint32_t kResequenceOption2 = 21;
constexpr uint32_t kOpenMostRecent = 22;
constexpr uint32_t kBackgroundImagesFolder = 23;
constexpr uint32_t kCustomColours = 24;
constexpr uint32_t kPropertiesPos = 25;
constexpr uint32_t kOptionsPos = 26;
constexpr uint32_t kResequencePos = 27;
constexpr uint32_t kProgressPos = 28;
constexpr uint32_t kLowerCasePos = 29;
constexpr uint32_t kFontPos = 30;
constexpr uint32_t kMainWindowPos = 31;
constexpr uint32_t kSelectFolderPos = 32;
constexpr uint32_t kCropPos = 33;
constexpr uint32_t kCaptionWordWrap = 34;
constexpr uint32_t kAnnotationWordWrap = 35;
constexpr uint32_t kBannerWordWrap = 36;
constexpr uint32_t kFooterWordWrap = 37;
constexpr uint32_t kPurgeBeforeBuild = 38;
constexpr uint32_t kSaveBeforeBuild = 39;
constexpr uint32_t kSourceImagePriority = 40;
constexpr uint32_t kDefaultTextPos = 41;
constexpr uint32_t kProductLink = 42;
constexpr uint32_t kFixedScale = 43;
constexpr uint32_t kFixedScaleValue = 44;
constexpr uint32_t kSpellingPos = 45;
constexpr uint32_t kRotatePos = 46;
constexpr uint32_t kPropertiesTreeWidth = 47;
constexpr uint32_t kTemplatesBlock = 48;
constexpr uint32_t kCaptionEditorRect = 49;
constexpr uint32_t kTextPanelState = 50;
constexpr uint32_t kEditorOnTop = 51;
constexpr uint32_t kHyperlinkBlock = 52;
constexpr uint32_t kSelectFolderPreviewPos = 53;
constexpr uint32_t kBackgroundSoundsFolder = 54;
constexpr uint32_t kTemplateRetainPos = 55;
constexpr uint32_t kTemplateRetainMask = 56;
constexpr uint32_t kTemplateRetainMask2 = 57;
constexpr uint32_t kToolbarButtons = 58;  // bits 1 to 16 select buttons
constexpr uint32_t kRecentProject0 = 100;  // entry n under kRecentProject0 + n
constexpr int kRecentProjectCount = 10;

// The texts of the resequence dialog are read into buffers of this size.
constexpr uint32_t kResequenceTextSize = 256;
}  // namespace cfg

struct ConfigRecord {
  uint32_t id;
  ConfigKind kind;
  uint32_t size;  // bytes; 0 for a text of any length
  // The value a missing int32 or flag record reads as; none where the
  // record's owner supplies its own (a placement centred on the screen, a
  // dialog's current value) and for records that are not one int32.
  std::optional<int32_t> fallback;
};

// clang-format off
inline constexpr ConfigRecord kConfigRecords[] = {
  {cfg::kBuildSound,              ConfigKind::Int32,   4,   0},
  {cfg::kWindowState,             ConfigKind::Int32,   4,   0},
  {cfg::kPanelSizes,              ConfigKind::Pair,    8,   {}},
  {cfg::kProjectsFolder,          ConfigKind::String,  0,   {}},
  {cfg::kEditorFontSize,          ConfigKind::Int32,   4,   {}},
  {cfg::kResequenceText1,         ConfigKind::String,  0,   {}},
  {cfg::kResequenceText2,         ConfigKind::String,  0,   {}},
  {cfg::kResequenceChoice1,       ConfigKind::Int32,   4,   0},
  {cfg::kResequenceText3,         ConfigKind::String,  0,   {}},
  {cfg::kResequenceChoice2,       ConfigKind::Int32,   4,   0},
  {cfg::kResequenceChoice3,       ConfigKind::Int32,   4,   3},
  {cfg::kResequenceOption1,       ConfigKind::Flag,    4,   0},
  {cfg::kResequenceOption2,       ConfigKind::Flag,    4,   0},
  {cfg::kOpenMostRecent,          ConfigKind::Flag,    4,   0},
  {cfg::kBackgroundImagesFolder,  ConfigKind::String,  0,   {}},
  {cfg::kCustomColours,           ConfigKind::Colours, 256, {}},
  {cfg::kPropertiesPos,           ConfigKind::WinPos,  40,  {}},
  {cfg::kOptionsPos,              ConfigKind::WinPos,  40,  {}},
  {cfg::kResequencePos,           ConfigKind::WinPos,  40,  {}},
  {cfg::kProgressPos,             ConfigKind::WinPos,  40,  {}},
  {cfg::kLowerCasePos,            ConfigKind::WinPos,  40,  {}},
  {cfg::kFontPos,                 ConfigKind::WinPos,  40,  {}},
  {cfg::kMainWindowPos,           ConfigKind::WinPos,  40,  {}},
  {cfg::kSelectFolderPos,         ConfigKind::WinPos,  40,  {}},
  {cfg::kCropPos,                 ConfigKind::WinPos,  40,  {}},
  {cfg::kCaptionWordWrap,         ConfigKind::Flag,    4,   0},
  {cfg::kAnnotationWordWrap,      ConfigKind::Flag,    4,   0},
  {cfg::kBannerWordWrap,          ConfigKind::Flag,    4,   0},
  {cfg::kFooterWordWrap,          ConfigKind::Flag,    4,   0},
  {cfg::kPurgeBeforeBuild,        ConfigKind::Flag,    4,   0},
  {cfg::kSaveBeforeBuild,         ConfigKind::Flag,    4,   1},
  {cfg::kSourceImagePriority,     ConfigKind::Flag,    4,   1},
  {cfg::kDefaultTextPos,          ConfigKind::WinPos,  40,  {}},
  {cfg::kProductLink,             ConfigKind::Flag,    4,   1},
  {cfg::kFixedScale,              ConfigKind::Flag,    4,   0},
  {cfg::kFixedScaleValue,         ConfigKind::Int32,   4,   0},
  {cfg::kSpellingPos,             ConfigKind::WinPos,  40,  {}},
  {cfg::kRotatePos,               ConfigKind::WinPos,  40,  {}},
  {cfg::kPropertiesTreeWidth,     ConfigKind::Int32,   4,   {}},
  {cfg::kTemplatesBlock,          ConfigKind::Block,   48,  {}},
  {cfg::kCaptionEditorRect,       ConfigKind::Rect,    16,  {}},
  {cfg::kTextPanelState,          ConfigKind::Flag,    4,   0},
  {cfg::kEditorOnTop,             ConfigKind::Flag,    4,   0},
  {cfg::kHyperlinkBlock,          ConfigKind::Block,   40,  {}},
  {cfg::kSelectFolderPreviewPos,  ConfigKind::WinPos,  40,  {}},
  {cfg::kBackgroundSoundsFolder,  ConfigKind::String,  0,   {}},
  {cfg::kTemplateRetainPos,       ConfigKind::WinPos,  40,  {}},
  {cfg::kTemplateRetainMask,      ConfigKind::Int32,   4,   3},
  {cfg::kTemplateRetainMask2,     ConfigKind::Int32,   4,   0xFF},
  {cfg::kToolbarButtons,          ConfigKind::Int32,   4,   0x3FFFF},
  {cfg::kRecentProject0 + 0,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 1,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 2,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 3,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 4,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 5,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 6,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 7,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 8,      ConfigKind::String,  0,   {}},
  {cfg::kRecentProject0 + 9,      ConfigKind::String,  0,   {}},
};
// clang-format on

// The table's entry for id; nullptr for a number the program does not use.
constexpr const ConfigRecord* FindConfigRecord(uint32_t id) {
  for (const ConfigRecord& record : kConfigRecords)
    if (record.id == id) return &record;
  return nullptr;
}

// The fixed default of an int32 or flag record, for reads such as
// ReadDwordId(id, ConfigDefault(id)); 0 where the record's owner supplies
// its own.
constexpr int32_t ConfigDefault(uint32_t id) {
  const ConfigRecord* record = FindConfigRecord(id);
  return record && record->fallback ? *record->fallback : 0;
}

}  // namespace glx
