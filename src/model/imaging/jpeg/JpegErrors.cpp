#include "model/imaging/jpeg/JpegErrors.h"

#include <jerror.h>

namespace glx {

namespace {

JpegErrorBridge& BridgeOf(j_common_ptr info) {
  return *reinterpret_cast<JpegErrorBridge*>(info->err);
}

void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegErrorBridge& bridge = BridgeOf(info);
  if (info->err->msg_code == JWRN_JPEG_EOF) {
    bridge.truncated = true;
  } else {
    bridge.warned = true;
  }
  if (bridge.stopOnWarning) longjmp(bridge.jump, 1);
}

void OutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InstallErrorBridge(JpegErrorBridge& bridge) {
  jpeg_error_mgr* manager = jpeg_std_error(&bridge.manager);
  manager->error_exit = JumpOnError;
  manager->emit_message = EmitMessage;
  manager->output_message = OutputMessage;
  bridge.truncated = false;
  bridge.warned = false;
  bridge.stopOnWarning = false;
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
