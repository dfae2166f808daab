#pragma once
// The file filters of the FTP dialog's lists: a filter text holds masks
// separated by ":" ("*.htm : *.gif"). A mask has the wildcards "*" (any
// run of characters) and "?" (one character) and character sets in
// brackets ("[a-c]", "[!0-9]"), all without regard to the case of A to Z.
// "*.*" matches every name and "*." the names without a dot.

#include <string>
#include <string_view>
#include <vector>

namespace glx::ftp {

// The masks of a filter text, trimmed: the last one first, then the others
// in order; empty pieces are dropped, and no mask at all gives "*.*".
std::vector<std::string> ParseFilterMasks(std::string_view filter);

// True when one of the masks matches name (tried in order).
bool MatchesAnyMask(std::string_view name, const std::vector<std::string>& masks);

// True when mask matches name; an invalid mask matches nothing.
bool MatchesFilterMask(std::string_view name, std::string_view mask);

// False for a mask with a set that is never closed, is empty, or has a
// range without its end ("[a-").
bool IsValidFilterMask(std::string_view mask);

// What the dialog tells the user about an invalid mask.
std::string InvalidFilterMaskText(std::string_view mask);

}  // namespace glx::ftp
