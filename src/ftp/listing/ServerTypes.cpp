/*
 * Keeps one table of server families. The table drives the dialog's list, the lookups between type
 * and position, the block size used to judge whether a download is whole, and the reading of a
 * SYST reply.
 */
#include "ftp/listing/ServerTypes.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

constexpr std::array<ServerTypeInfo, 4> kServerTypes = {{
    {FtpSystemType::AutoDetect, "Auto Detect", 0},
    {FtpSystemType::Unix, "UNIX", 0},
    {FtpSystemType::Windows, "Windows", 0},
    {FtpSystemType::Vms, "VMS", 512},  // disk blocks
}};

bool Names(const std::string& lowerReply, std::string_view word) {
  return lowerReply.find(word) != std::string::npos;
}

}  // namespace

std::span<const ServerTypeInfo> ServerTypes() { return kServerTypes; }

std::size_t ServerTypeIndex(FtpSystemType type) {
  auto found = std::find_if(kServerTypes.begin(), kServerTypes.end(),
                            [type](const ServerTypeInfo& info) { return info.Type == type; });
  // Row 0 is Auto Detect, so SizeBlockOf also gives its block of 0 for an unknown type.
  return found == kServerTypes.end() ? 0 : static_cast<std::size_t>(found - kServerTypes.begin());
}

FtpSystemType ServerTypeAt(std::size_t index) {
  return index < kServerTypes.size() ? kServerTypes[index].Type : FtpSystemType::AutoDetect;
}

int64_t SizeBlockOf(FtpSystemType type) { return kServerTypes[ServerTypeIndex(type)].SizeBlock; }

int64_t LeastWholeSize(const FTPFile& entry) {
  const int64_t block = SizeBlockOf(entry.type);
  // With the VMS block of 512, a listed size of 1536 gives 1024; a UNIX entry keeps 1536, and
  // sizes under one block give 0.
  return std::max<int64_t>(0, entry.size - block);
}

FtpSystemType DetectServerType(FtpSystemType chosen, std::string_view systReply) {
  if (chosen != FtpSystemType::AutoDetect) return chosen;
  const std::string reply = LowerAtoZ(systReply);
  // Words are matched as substrings of the lower-cased reply, and the order of these tests gives
  // UNIX precedence.
  if (Names(reply, "unix") || Names(reply, "l8")) return FtpSystemType::Unix;
  if (Names(reply, "windows")) return FtpSystemType::Windows;
  if (Names(reply, "vms")) return FtpSystemType::Vms;
  return FtpSystemType::Unix;
}

}  // namespace glx::ftp
