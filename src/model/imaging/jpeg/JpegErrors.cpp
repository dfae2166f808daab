#include "model/imaging/jpeg/JpegErrors.h"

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

struct WarningRow {
  int code;
  bool beforeRestartOnly;
  Meaning meaning;
};

// Every warning of libjpeg's list; the first row that fits decides. A
// warning missing here (one a later libjpeg adds) is taken for damage.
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
    // Stray bytes between segments or before the end mark (many cameras and
    // phones write them): skipped, and the scan before them was read whole.
    {JWRN_EXTRANEOUS_DATA, false, Meaning::kWhole},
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

Meaning MeaningOf(const jpeg_error_mgr& err) {
  for (const WarningRow& row : kWarnings)
    if (row.code == err.msg_code && (!row.beforeRestartOnly || BeforeRestart(err))) return row.meaning;
  return Meaning::kGuessed;
}

void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegErrorBridge& bridge = BridgeOf(info);
  switch (MeaningOf(*info->err)) {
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
