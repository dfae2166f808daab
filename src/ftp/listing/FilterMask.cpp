#include "ftp/listing/FilterMask.h"

#include <optional>
#include <utility>

#include "platform/Blanks.h"
#include "platform/Utf8.h"

namespace glx::ftp {
namespace {

// Characters are compared as code points so that "?" and sets take a whole
// UTF-8 character; a byte that starts no valid sequence stands for itself.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (size_t at = 0; at < text.size();) {
    char32_t point = 0;
    size_t length = DecodeUtf8(text, at, point);
    if (length == 0) {
      point = static_cast<unsigned char>(text[at]);
      length = 1;
    }
    points.push_back(point >= 'A' && point <= 'Z' ? point - 'A' + 'a' : point);
    at += length;
  }
  return points;
}

// One step of a compiled mask: a star, or a test of exactly one character.
struct MaskStep {
  enum class Kind { Star, Any, Literal, Set };
  explicit MaskStep(Kind k, char32_t c = 0) : kind(k), literal(c) {}

  Kind kind;
  char32_t literal;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;

  bool Matches(char32_t c) const {
    switch (kind) {
      case Kind::Any: return true;
      case Kind::Literal: return c == literal;
      case Kind::Set: {
        bool inside = false;
        for (const auto& [low, high] : ranges) inside = inside || (c >= low && c <= high);
        return inside != negated;
      }
      case Kind::Star: break;
    }
    return false;
  }
};

// The steps of a mask; nothing when it is invalid.
std::optional<std::vector<MaskStep>> CompileMask(std::string_view mask) {
  std::vector<char32_t> points = CodePoints(mask);
  std::vector<MaskStep> steps;
  for (size_t at = 0; at < points.size(); ++at) {
    char32_t c = points[at];
    if (c == '*') {
      if (steps.empty() || steps.back().kind != MaskStep::Kind::Star) steps.emplace_back(MaskStep::Kind::Star);
    } else if (c == '?') {
      steps.emplace_back(MaskStep::Kind::Any);
    } else if (c != '[') {
      steps.emplace_back(MaskStep::Kind::Literal, c);
    } else {
      MaskStep set(MaskStep::Kind::Set);
      ++at;
      if (at < points.size() && points[at] == '!') {
        set.negated = true;
        ++at;
      }
      for (; at < points.size() && points[at] != ']'; ++at) {
        char32_t low = points[at], high = low;
        if (at + 1 < points.size() && points[at + 1] == '-') {
          if (at + 2 >= points.size() || points[at + 2] == ']') return std::nullopt;
          high = points[at + 2];
          at += 2;
        }
        set.ranges.emplace_back(low, high);
      }
      if (at >= points.size() || set.ranges.empty()) return std::nullopt;
      steps.push_back(std::move(set));
    }
  }
  return steps;
}

// Every step but a star takes one character, so a star only ever needs to
// be retried with one more character: the last star seen is enough.
bool Run(const std::vector<MaskStep>& steps, const std::vector<char32_t>& name) {
  size_t step = 0, at = 0;
  std::optional<std::pair<size_t, size_t>> retry;  // after the last star: step, next character
  while (at < name.size()) {
    if (step < steps.size() && steps[step].kind == MaskStep::Kind::Star) {
      retry = {++step, at};
    } else if (step < steps.size() && steps[step].Matches(name[at])) {
      ++step;
      ++at;
    } else if (retry) {
      step = retry->first;
      at = ++retry->second;
    } else {
      return false;
    }
  }
  while (step < steps.size() && steps[step].kind == MaskStep::Kind::Star) ++step;
  return step == steps.size();
}

}  // namespace

std::vector<std::string> ParseFilterMasks(std::string_view filter) {
  std::vector<std::string> masks;
  size_t start = 0;
  for (size_t colon; (colon = filter.find(':', start)) != std::string_view::npos; start = colon + 1) {
    std::string_view piece = TrimBlanks(filter.substr(start, colon - start));
    if (!piece.empty()) masks.emplace_back(piece);
  }
  std::string_view last = TrimBlanks(filter.substr(start));
  if (!last.empty()) masks.emplace(masks.begin(), last);
  if (masks.empty()) masks.emplace_back("*.*");
  return masks;
}

bool MatchesAnyMask(std::string_view name, const std::vector<std::string>& masks) {
  for (const std::string& mask : masks)
    if (MatchesFilterMask(name, mask)) return true;
  return false;
}

bool MatchesFilterMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*") return true;
  if (mask == "*.") return name.find('.') == std::string_view::npos;
  auto steps = CompileMask(mask);
  return steps && Run(*steps, CodePoints(name));
}

bool IsValidFilterMask(std::string_view mask) { return CompileMask(mask).has_value(); }

std::string InvalidFilterMaskText(std::string_view mask) {
  return "Invalid filter mask:      \n" + std::string(mask);
}

}  // namespace glx::ftp
