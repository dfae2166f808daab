#include "model/imaging/jpeg/JpegErrors.h"

#include <algorithm>

// After jpeglib.h, which JpegErrors.h brings.
#include <jerror.h>

namespace glx {

namespace {

JpegErrorBridge& BridgeOf(j_common_ptr info) {
  return *reinterpret_cast<JpegErrorBridge*>(info->err);
}

// What a warning of the decoder says of the picture it decodes.
enum class Meaning {
  kWhole,     // nothing of the picture is lost or guessed
  kCutShort,  // the data ran out
  kGuessed,   // some blocks are decoded from data that is not theirs
};

// Stray bytes found ahead of a restart marker: the warning of stray bytes
// names the marker that followed them.
bool BeforeRestart(const jpeg_error_mgr& err) {
  const int marker = err.msg_parm.i[1];
  return err.msg_code == JWRN_EXTRANEOUS_DATA && marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
}

// The most bytes of a zero run the scan before it may have taken in
// whole: the Huffman decoder's bit buffer holds 64 bits, filled a byte at
// a time ahead of the codes it decodes, so a scan whose data ends where
// the run begins takes up to 8 of its bytes unseen.
constexpr size_t kMostReadAhead = 8;

// Whether the stray bytes just warned of are fill: zero bytes, as some
// phones write before the end marker, which the scan before them left
// unread but for its decoder's read-ahead. A scan that lost data reads on
// into such a run as picture data, finishing its last blocks from zeros,
// and leaves only the rest of it stray. The marker reader syncs the source
// after each byte it skips, so the stray bytes are the ones right before
// the source's next byte, unless the source gave a new piece of the file
// while the marker was read: the next byte is then one of the marker's. Found
// only where the decoder reads the file from memory.
bool StrayBytesAreFill(j_common_ptr info, const JpegErrorBridge& bridge) {
  if (!info->is_decompressor || bridge.file.empty()) return false;
  const JOCTET* next = reinterpret_cast<j_decompress_ptr>(info)->src->next_input_byte;
  const uint8_t* begin = bridge.file.data();
  if (next < begin || next > begin + bridge.file.size()) return false;
  const auto count = static_cast<size_t>(info->err->msg_parm.i[0]);
  auto at = static_cast<size_t>(next - begin);
  // Stray bytes never count a marker's 0xFF (nor the padding 0xFF before it).
  while (at > 0 && bridge.file[at - 1] == 0xFF) --at;
  if (count == 0 || count > at) return false;
  const auto isZero = [](uint8_t byte) { return byte == 0; };
  const std::span<const uint8_t> stray = bridge.file.subspan(at - count, count);
  if (!std::all_of(stray.begin(), stray.end(), isZero)) return false;
  const std::span<const uint8_t> before = bridge.file.first(at - count);
  const auto readIn = static_cast<size_t>(std::find_if_not(before.rbegin(), before.rend(), isZero) - before.rbegin());
  return readIn <= kMostReadAhead;
}

// Stray bytes ahead of any other marker. Between header segments they are
// skipped and no coded data is touched. After a scan they are most often
// what a desynchronised scan left unread: it ended early, having taken its
// last blocks from data that is not theirs (and an arithmetic-coded scan
// says nothing else of such damage).
Meaning StrayBytesMeaning(j_common_ptr info, const JpegErrorBridge& bridge) {
  if (!bridge.pastHeader || StrayBytesAreFill(info, bridge)) return Meaning::kWhole;
  return Meaning::kGuessed;
}

struct WarningRow {
  int code;
  bool beforeRestartOnly;
  Meaning meaning;
};

// Every warning of libjpeg's list; the first row that fits decides. A
// warning missing here (one a later libjpeg adds) is taken for damage.
// Stray bytes ahead of a marker other than a restart are decided apart
// (StrayBytesMeaning).
constexpr WarningRow kWarnings[] = {
    // The source gave an end mark in place of the missing data: the rest is grey.
    {JWRN_JPEG_EOF, false, Meaning::kCutShort},
    // A marker inside the coded data: the rest of the segment decodes as zeros.
    {JWRN_HIT_MARKER, false, Meaning::kGuessed},
    // A code no table holds: the blocks after it are decoded from a wrong place.
    {JWRN_HUFF_BAD_CODE, false, Meaning::kGuessed},
    {JWRN_ARITH_BAD_CODE, false, Meaning::kGuessed},
    // A restart marker out of sequence: whole rows of blocks skipped or repeated.
    {JWRN_MUST_RESYNC, false, Meaning::kGuessed},
    // A progressive scan refines coefficients that no earlier scan gave.
    {JWRN_BOGUS_PROGRESSION, false, Meaning::kGuessed},
    // Bytes left in a restart interval: its blocks were read from other data.
    {JWRN_EXTRANEOUS_DATA, true, Meaning::kGuessed},
    // Odd spectral bounds on a sequential scan (Se = 0): read as the whole scan.
    {JWRN_NOT_SEQUENTIAL, false, Meaning::kWhole},
    // A JFIF version this library does not know; the segment is only metadata.
    {JWRN_JFIF_MAJOR, false, Meaning::kWhole},
    // An unknown Adobe colour transform: the colours are read as YCbCr.
    {JWRN_ADOBE_XFORM, false, Meaning::kWhole},
    // Given only when an ICC profile is read out, which we never do.
    {JWRN_BOGUS_ICC, false, Meaning::kWhole},
    // Given only to a caller that asks for more rows than the picture has.
    {JWRN_TOO_MUCH_DATA, false, Meaning::kWhole},
};

Meaning MeaningOf(j_common_ptr info, const JpegErrorBridge& bridge) {
  const jpeg_error_mgr& err = *info->err;
  for (const WarningRow& row : kWarnings)
    if (row.code == err.msg_code && (!row.beforeRestartOnly || BeforeRestart(err))) return row.meaning;
  if (err.msg_code == JWRN_EXTRANEOUS_DATA) return StrayBytesMeaning(info, bridge);
  return Meaning::kGuessed;
}

void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegErrorBridge& bridge = BridgeOf(info);
  switch (MeaningOf(info, bridge)) {
    case Meaning::kWhole: return;
    case Meaning::kCutShort: bridge.truncated = true; break;
    case Meaning::kGuessed: bridge.damaged = true; break;
  }
  if (bridge.stopOnDamage) longjmp(bridge.jump, 1);
}

void OutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InstallErrorBridge(JpegErrorBridge& bridge) {
  jpeg_error_mgr* manager = jpeg_std_error(&bridge.manager);
  manager->error_exit = JumpOnError;
  manager->emit_message = EmitMessage;
  manager->output_message = OutputMessage;
  bridge.truncated = false;
  bridge.damaged = false;
  bridge.pastHeader = false;
  bridge.file = {};
  bridge.stopOnDamage = false;
  bridge.outOfMemory = false;
  return manager;
}

void JumpOnError(j_common_ptr info) {
  JpegErrorBridge& bridge = BridgeOf(info);
  if (info->err->msg_code == JERR_OUT_OF_MEMORY) bridge.outOfMemory = true;
  longjmp(bridge.jump, 1);
}

void JumpOutOfMemory(j_common_ptr info) {
  BridgeOf(info).outOfMemory = true;
  longjmp(BridgeOf(info).jump, 1);
}

}  // namespace glx
