#include "ftp/listing/ServerTypes.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/AsciiCase.h"

namespace glx::ftp {
namespace {

constexpr std::array<ServerTypeInfo, 4> kServerTypes = {{
    {FtpSystemType::AutoDetect, "Auto Detect"},
    {FtpSystemType::Unix, "UNIX"},
    {FtpSystemType::Windows, "Windows"},
    {FtpSystemType::Vms, "VMS"},
}};

bool Names(const std::string& lowerReply, std::string_view word) {
  return lowerReply.find(word) != std::string::npos;
}

}  // namespace

std::span<const ServerTypeInfo> ServerTypes() { return kServerTypes; }

std::size_t ServerTypeIndex(FtpSystemType type) {
  auto found = std::find_if(kServerTypes.begin(), kServerTypes.end(),
                            [type](const ServerTypeInfo& info) { return info.Type == type; });
  return found == kServerTypes.end() ? 0 : static_cast<std::size_t>(found - kServerTypes.begin());
}

FtpSystemType ServerTypeAt(std::size_t index) {
  return index < kServerTypes.size() ? kServerTypes[index].Type : FtpSystemType::AutoDetect;
}

FtpSystemType DetectServerType(FtpSystemType chosen, std::string_view systReply) {
  if (chosen != FtpSystemType::AutoDetect) return chosen;
  const std::string reply = LowerAtoZ(systReply);
  if (Names(reply, "unix") || Names(reply, "l8")) return FtpSystemType::Unix;
  if (Names(reply, "windows")) return FtpSystemType::Windows;
  if (Names(reply, "vms")) return FtpSystemType::Vms;
  return FtpSystemType::Unix;
}

}  // namespace glx::ftp
