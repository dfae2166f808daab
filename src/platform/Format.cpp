#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ByteOrder.h"

namespace glx {
namespace {

// Larger widths or precisions only come from a mistyped user text; refusing
// them keeps such a text from asking for gigabytes of blanks.
constexpr int kMaxNumber = 99999;

struct Placeholder {
  std::string_view text;  // "%...x", for messages
  bool left = false;
  int width = 0;
  int precision = -1;  // -1: none given
  char type = 0;       // lower-case type letter
};

[[noreturn]] void Fail(std::string_view format, const std::string& what) {
  std::string message = "format \"";
  message.append(format);
  message += "\": ";
  message += what;
  throw FormatError(message);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads a run of decimal digits at pos; false when it exceeds kMaxNumber.
bool ReadNumber(std::string_view format, size_t& pos, int& value) {
  value = 0;
  while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
    value = value * 10 + (format[pos++] - '0');
    if (value > kMaxNumber) return false;
  }
  return true;
}

// Parses the placeholder whose '%' stands at the start offset; pos ends
// after its type letter.
Placeholder Parse(std::string_view format, size_t start, size_t& pos) {
  Placeholder p;
  pos = start + 1;
  if (pos < format.size() && format[pos] == '-') {
    p.left = true;
    ++pos;
  }
  bool sane = ReadNumber(format, pos, p.width);
  if (sane && pos < format.size() && format[pos] == '.') {
    ++pos;
    sane = ReadNumber(format, pos, p.precision);
  }
  if (!sane || pos >= format.size()) {
    Fail(format, Quoted(format.substr(start, pos - start)) + " is not a complete placeholder");
  }
  char letter = format[pos++];
  p.text = format.substr(start, pos - start);
  p.type = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
  if (p.type != 's' && p.type != 'd' && p.type != 'u' && p.type != 'x' && p.type != 'f') {
    Fail(format, Quoted(p.text) + " is not a known placeholder");
  }
  return p;
}

const char* KindName(FormatArg::Kind kind) {
  switch (kind) {
    case FormatArg::Kind::kText: return "a text";
    case FormatArg::Kind::kInteger: return "an integer";
    case FormatArg::Kind::kReal: return "a real number";
  }
  return "";
}

const char* NeededName(char type) {
  return type == 's' ? "a text" : type == 'f' ? "a real number" : "an integer";
}

FormatArg::Kind NeededKind(char type) {
  return type == 's'   ? FormatArg::Kind::kText
         : type == 'f' ? FormatArg::Kind::kReal
                       : FormatArg::Kind::kInteger;
}

// Appends the body to the output, padded with blanks to the placeholder's
// width.
void AppendPadded(std::string& out, const Placeholder& p, std::string_view sign,
                  size_t zeros, std::string_view body) {
  size_t length = sign.size() + zeros + body.size();
  size_t blanks = static_cast<size_t>(p.width) > length ? p.width - length : 0;
  if (!p.left) out.append(blanks, ' ');
  out.append(sign);
  out.append(zeros, '0');
  out.append(body);
  if (p.left) out.append(blanks, ' ');
}

void AppendInteger(std::string& out, const Placeholder& p, int64_t value) {
  char digits[24];
  std::string_view sign;
  uint64_t magnitude;
  if (p.type == 'd') {
    magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) sign = "-";
  } else {
    // The class library's integers are 32 bits wide: a negative one prints
    // as its 32-bit two's complement.
    bool fits32 = value < 0 && value >= std::numeric_limits<int32_t>::min();
    magnitude = fits32 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
  }
  int base = p.type == 'x' ? 16 : 10;
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
  if (base == 16) {
    for (char* c = digits; c != end; ++c)
      if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  }
  size_t count = static_cast<size_t>(end - digits);
  size_t zeros = p.precision > 0 && static_cast<size_t>(p.precision) > count ? p.precision - count : 0;
  AppendPadded(out, p, sign, zeros, std::string_view(digits, count));
}

// True when value lies exactly halfway between two numbers of the given
// decimals. Such a value is j / 2^(decimals+1) for an odd integer j, since
// 10^decimals * value must then end in exactly .5.
bool IsDecimalTie(double value, int decimals) {
  double j = std::ldexp(std::fabs(value), decimals + 1);
  return j < 0x1p53 && j == std::trunc(j) && std::fmod(j, 2.0) == 1.0;
}

void AppendReal(std::string& out, const Placeholder& p, double value) {
  int decimals = p.precision < 0 ? 2 : p.precision;
  // std::to_chars rounds ties to even; the class library rounds them away
  // from zero (2.5 at no decimals gives 3), and templates must print alike.
  if (std::isfinite(value) && IsDecimalTie(value, decimals)) {
    value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
  }
  char digits[400];
  auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) {
    AppendPadded(out, p, {}, 0, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
    return;
  }
  std::string wide(std::numeric_limits<double>::max_exponent10 + 3 + decimals, '\0');
  result = std::to_chars(wide.data(), wide.data() + wide.size(), value, std::chars_format::fixed, decimals);
  wide.resize(static_cast<size_t>(result.ptr - wide.data()));
  AppendPadded(out, p, {}, 0, wide);
}

}  // namespace

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  out.reserve(out.size() + format.size());
  size_t used = 0;
  size_t pos = 0;
  for (;;) {
    size_t percent = format.find('%', pos);
    out.append(format.substr(pos, percent - pos));
    if (percent == std::string_view::npos) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      out += '%';
      pos = percent + 2;
      continue;
    }
    Placeholder p = Parse(format, percent, pos);
    if (used == args.size()) {
      Fail(format, "no argument for placeholder " + std::to_string(used + 1) + " " + Quoted(p.text));
    }
    const FormatArg& arg = args[used++];
    if (arg.kind() != NeededKind(p.type)) {
      Fail(format, "placeholder " + std::to_string(used) + " " + Quoted(p.text) + " needs " +
                       NeededName(p.type) + ", not " + KindName(arg.kind()));
    }
    switch (p.type) {
      case 's':
        AppendPadded(out, p, {}, 0, p.precision < 0 ? arg.text() : CutUtf8(arg.text(), p.precision));
        break;
      case 'f': AppendReal(out, p, arg.real()); break;
      default: AppendInteger(out, p, arg.integer()); break;
    }
  }
  if (used != args.size()) {
    Fail(format, std::to_string(args.size()) + " arguments given, " + std::to_string(used) + " used");
  }
}

}  // namespace glx
