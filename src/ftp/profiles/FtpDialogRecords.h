#pragma once
// The small records the FTP library's dialogs keep in the profile file
// (little-endian, every number i32).
//
// TWinPos, 36 bytes: 0 reserved (any value, ignored on read, written 0);
//   4 left, 8 top, 12 width, 16 height; 20-35 zero.
// FtpDialogState, 48 bytes: 0 left, 4 top, 8 height, 12 width (in that
//   order), 16 width of the local view, 20 height of the log panel, 24-32
//   widths of the local list's three columns, 36-44 those of the remote
//   list.
// ChmodRecall, 12 bytes: 0 left, 4 top, 8 the permission code (at most
//   three digits, zero-terminated).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glx::ftp {

// A dialog's placement; the FTP library's own, shorter than the program's.
struct TWinPos {
  static constexpr size_t kRecordSize = 36;
  // Where a dialog goes when the file has no placement for it.
  static constexpr int32_t kDefaultLeft = 100;
  static constexpr int32_t kDefaultTop = 100;

  std::string Encode() const;
  // False, changing nothing, for a record of another length.
  bool Decode(std::string_view record);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// The FTP dialog's window, views and columns (record 2).
struct FtpDialogState {
  static constexpr size_t kRecordSize = 48;

  std::string Encode() const;
  bool Decode(std::string_view record);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t LocalViewWidth = 0;
  int32_t LogPanelHeight = 0;
  std::array<int32_t, 3> LocalColumns{};
  std::array<int32_t, 3> RemoteColumns{};
};

// The permissions dialog's position and the code it offers to recall
// (record 7).
struct ChmodRecall {
  static constexpr size_t kRecordSize = 12;
  static constexpr size_t kMaxCodeLength = 3;

  std::string Encode() const;
  bool Decode(std::string_view record);

  int32_t Left = 0;
  int32_t Top = 0;
  std::string Code;
};

}  // namespace glx::ftp
