/*
 * Converts the three dialog records to and from their fixed-length form with RecordWriter and
 * RecordReader. Each Decode checks the length against kRecordSize before reading anything, so it
 * never reads past the record and leaves the fields as they were on failure.
 */
#include "ftp/profiles/FtpDialogRecords.h"

#include "platform/ByteOrder.h"

namespace glx::ftp {
namespace {

constexpr size_t kWinPosReserved = 4;
constexpr size_t kWinPosTail = 16;

}  // namespace

std::string TWinPos::Encode() const {
  // 4 reserved bytes, four numbers of 4 bytes and a 16-byte tail make 36 bytes, which is
  // kRecordSize.
  return RecordWriter(kRecordSize).Zeros(kWinPosReserved).I32(Left).I32(Top).I32(Width).I32(Height).Zeros(kWinPosTail).Take();
}

bool TWinPos::Decode(std::string_view record) {
  if (record.size() != kRecordSize) return false;
  RecordReader in(record);
  // The reserved word is skipped without being checked, and the 16-byte tail is never read.
  in.Skip(kWinPosReserved);
  Left = in.I32();
  Top = in.I32();
  Width = in.I32();
  Height = in.I32();
  return true;
}

std::string FtpDialogState::Encode() const {
  RecordWriter out(kRecordSize);
  // Height comes before Width here, unlike TWinPos. Six numbers plus two sets of three column
  // widths give 12 × 4 = 48 bytes.
  out.I32(Left).I32(Top).I32(Height).I32(Width).I32(LocalViewWidth).I32(LogPanelHeight);
  for (int32_t width : LocalColumns) out.I32(width);
  for (int32_t width : RemoteColumns) out.I32(width);
  return out.Take();
}

bool FtpDialogState::Decode(std::string_view record) {
  if (record.size() != kRecordSize) return false;
  RecordReader in(record);
  Left = in.I32();
  Top = in.I32();
  Height = in.I32();
  Width = in.I32();
  LocalViewWidth = in.I32();
  LogPanelHeight = in.I32();
  for (int32_t& width : LocalColumns) width = in.I32();
  for (int32_t& width : RemoteColumns) width = in.I32();
  return true;
}

std::string ChmodRecall::Encode() const {
  // 8 bytes of position plus a 4-byte text field, which holds three digits and their zero. A Code
  // of "755" fills it exactly, for 12 bytes.
  return RecordWriter(kRecordSize).I32(Left).I32(Top).Text(kMaxCodeLength + 1, Code).Take();
}

bool ChmodRecall::Decode(std::string_view record) {
  if (record.size() != kRecordSize) return false;
  RecordReader in(record);
  Left = in.I32();
  Top = in.I32();
  Code = in.Text(kMaxCodeLength + 1);
  return true;
}

}  // namespace glx::ftp
