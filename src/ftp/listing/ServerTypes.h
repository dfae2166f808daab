#pragma once
// The server families a listing can come from, in one list: the profiles
// dialog shows them in this order, the fuzzer picks from them, and the SYST
// reply picks one when the profile leaves the choice to the program.

#include <cstddef>
#include <span>
#include <string_view>

#include "ftp/listing/FtpFile.h"

namespace glx::ftp {

struct ServerTypeInfo {
  FtpSystemType Type;
  std::string_view Label;  // as the profiles dialog lists it
};

// Every server type, in the profiles dialog's order.
std::span<const ServerTypeInfo> ServerTypes();

// The position of type in ServerTypes(); an unknown stored number (a damaged
// profile) shows as Auto Detect.
std::size_t ServerTypeIndex(FtpSystemType type);
// The type at a position of ServerTypes(); Auto Detect outside the list.
FtpSystemType ServerTypeAt(std::size_t index);

// The parser family for a session: the profile's choice, or under Auto
// Detect the one the SYST reply names. A reply naming UNIX (or an "L8" byte
// size) wins over a later "Windows"; one that names nothing reads as UNIX.
FtpSystemType DetectServerType(FtpSystemType chosen, std::string_view systReply);

}  // namespace glx::ftp
