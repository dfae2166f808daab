#pragma once
// The server families a listing can come from, in one list: the profiles
// dialog shows them in this order, the fuzzer picks from them, and the SYST
// reply picks one when the profile leaves the choice to the program.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ftp/listing/FtpFile.h"

namespace glx::ftp {

struct ServerTypeInfo {
  FtpSystemType Type;
  std::string_view Label;  // as the profiles dialog lists it
  // 0: the listing's sizes are exact byte counts. Else the bytes of the
  // blocks it counts instead: a file listed with B blocks holds more than
  // B - 1 of them, and the rest of the last block is unknown.
  int64_t SizeBlock;
};

// Every server type, in the profiles dialog's order.
std::span<const ServerTypeInfo> ServerTypes();

// The position of type in ServerTypes(); an unknown stored number (a damaged
// profile) shows as Auto Detect.
std::size_t ServerTypeIndex(FtpSystemType type);
// The type at a position of ServerTypes(); Auto Detect outside the list.
FtpSystemType ServerTypeAt(std::size_t index);

// The SizeBlock of type's row.
int64_t SizeBlockOf(FtpSystemType type);
// The fewest bytes the whole file of a listed entry holds: its size where
// the listing counts bytes, one block less where it counts blocks. A
// download that brings fewer was cut short.
int64_t LeastWholeSize(const FTPFile& entry);

// The parser family for a session: the profile's choice, or under Auto
// Detect the one the SYST reply names. A reply naming UNIX (or an "L8" byte
// size) wins over a later "Windows"; one that names nothing reads as UNIX.
FtpSystemType DetectServerType(FtpSystemType chosen, std::string_view systReply);

}  // namespace glx::ftp
