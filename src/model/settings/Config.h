#pragma once
// CConfig: the user's settings, a keyed data file with numeric keys whose
// records are listed in ConfigRecords.h. An object lives for one use:
// construct it (opens the file), read or write, destroy it (stamps the file
// type and closes). Two objects cannot have the file open at once; the
// second stays closed and every accessor then gives its default.
//
// The file is "Glimmerax.cfg" in the settings folder (ProgramContext), or
// in the program folder while no settings folder has been determined.
//
// Failures of the data file are shown in a box with the failure's text and
// the operation then gives its default, except where an operation says
// otherwise. One use of the settings tells of its failures once: on a full
// disk every write of it fails alike. The inherited CKdf record operations
// stay public: callers use them for the plain int32, flag and block
// records.
//
// A settings file that cannot be written (a read-only folder or medium) is
// still read; what is written to it then fails with the reason the file
// could not be opened for writing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/kdf/Kdf.h"
#include "model/settings/ConfigRecords.h"
#include "model/settings/WinPos.h"

namespace glx {

// A use that only reads the settings opens the file for reading alone, so
// that it neither waits for nor locks out a use that writes them (two builds
// running at once both read the user's settings).
enum class ConfigAccess { ReadWrite, ReadOnly };

class CConfig : public CKdf {
 public:
  static constexpr const char* kFileType = "Glimmerax Config File 1.0";
  static constexpr const char* kFileName = "Glimmerax.cfg";
  static constexpr size_t kColourSlots = 16;
  static constexpr size_t kColourSlotSize = 16;

  // Creates the settings folder when missing and opens or creates the file;
  // a file that cannot be opened (held by another CConfig, foreign, damaged,
  // no rights) is shown in a box and left untouched. Read-only access
  // creates nothing: a missing file silently gives every default.
  explicit CConfig(ConfigAccess access = ConfigAccess::ReadWrite);
  // Stamps the file type and closes; a failure of that close is shown,
  // unless a failure of this use is already on its way to the caller.
  ~CConfig() override;

  void SetWindowState(uint8_t state);
  // The stored state's low byte; 0 when that is 3 or more, missing or closed.
  uint8_t GetWindowState();

  void SetBuildSound(int32_t sound);
  // The stored sound, 0 when missing; sound is left as it is when closed.
  void GetBuildSound(int32_t& sound);

  void SetPanelSizes(int32_t treeWidth, int32_t panelHeight);
  void GetPanelSizes(int32_t& treeWidth, int32_t& panelHeight);

  // An empty text deletes the record.
  void SetString(const std::string& text, uint32_t id);
  // The record's text; the default when it is missing or empty.
  std::string GetString(uint32_t id, const std::string& defaultText);

  void SetPair(int32_t a, int32_t b, uint32_t id);
  // 0, 0 with the record's bytes read over them.
  void GetPair(uint32_t id, int32_t& a, int32_t& b);

  void SetRect(const TRect& rect, uint32_t id);
  // All 0 with the record's bytes read over them.
  TRect GetRect(uint32_t id);

  // Stored as an int32 1 or 0. These two let data-file failures reach the
  // caller (CKdfException).
  void SetBool(uint32_t id, bool flag);
  bool GetBool(uint32_t id, bool defaultFlag);

  // The colour dialog's custom colours ("ColorA=ffffff" ...): the first 16
  // entries, each cut to 16 bytes. Reading gives the non-empty slots, the 16
  // white defaults for a missing record.
  void GetCustomColours(std::vector<std::string>& colours);
  void SetCustomColours(const std::vector<std::string>& colours);

  // Reads the record over pos (a missing record leaves it as prepared) and
  // pulls it back onto the virtual screen: at least 50 pixels stay visible
  // at the left, and left and top stay 50 pixels short of the far edges.
  // Width and height never change. True when a whole 40-byte record was
  // read. Data-file failures are ignored.
  bool GetWinPos(uint32_t id, TWinPos& pos);
  void SetWinPos(uint32_t id, const TWinPos& pos);  // failures ignored
  // The same for the callers that tell the user about a failure: a
  // data-file failure reaches them (CKdfException), pos as prepared.
  bool ReadWinPos(uint32_t id, TWinPos& pos);
  void WriteWinPos(uint32_t id, const TWinPos& pos);

  // Missing or empty records give documents folder + "/G_Projects",
  // pictures folder + "/Background Images" and music folder +
  // "/Background Sounds". An empty folder deletes the record.
  std::string GetProjectsFolder();
  void SetProjectsFolder(const std::string& folder);
  std::string GetBackgroundImagesFolder();
  void SetBackgroundImagesFolder(const std::string& folder);
  std::string GetBackgroundSoundsFolder();
  void SetBackgroundSoundsFolder(const std::string& folder);

  // The mask when the record holds exactly 4 bytes, else 0x3FFFF. Both
  // ignore data-file failures.
  int32_t GetToolbarButtons();
  void SetToolbarButtons(int32_t mask);

  // Entry n (0 to 9) of the recent projects; empty when missing.
  std::string GetRecentProject(int n);
  // A path that does not exist deletes the entry.
  void SetRecentProject(const std::string& path, int n);
  void ClearRecentProject(int n);

  // Tells of a failure of this use, unless one was told already: for the
  // callers that catch what the throwing operations hand them.
  void ShowFailure(const CKdfException& failure);

 private:
  // Runs a record operation; a failure is shown (once) and the operation
  // is left at what it had done.
  template <typename Operation>
  void Shown(Operation&& operation);
  void OpenSettingsFile();
  void OpenForReading();
  void TakeUserFolders();

  std::string documents_;
  std::string pictures_;
  std::string music_;
  bool failureShown_ = false;
  // Why the file is open for reading alone although writing was asked for.
  std::optional<CKdfException> writeRefusal_;
  // Failures in flight when this use began; more at its end mean one of its
  // own is being handed to the caller.
  int uncaughtAtStart_;
};

}  // namespace glx
