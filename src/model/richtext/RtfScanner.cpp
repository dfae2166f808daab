#include "model/richtext/RtfScanner.h"

#include "model/richtext/TextDecoding.h"

namespace glx {

bool RtfScanner::InputAt(std::size_t pos, std::string_view bytes) const {
  // A position past the end gives false; one equal to the size matches only empty `bytes`.
  return pos <= rtf_.size() && rtf_.substr(pos).starts_with(bytes);
}

void RtfScanner::SkipTo(std::size_t pos) {
  // Never moves backward, and stops at the end of the input.
  if (pos > pos_) pos_ = pos < rtf_.size() ? pos : rtf_.size();
}

std::size_t RtfScanner::GroupEnd(std::size_t open) const {
  int depth = 0;
  // Counts depth from the brace at `open`. A backslash skips the byte after it, so "\{" and "\}"
  // do not count; an unclosed group runs to the end of the input.
  for (std::size_t pos = open; pos < rtf_.size(); ++pos) {
    if (rtf_[pos] == '\\') {
      ++pos;
    } else if (rtf_[pos] == '{') {
      ++depth;
    } else if (rtf_[pos] == '}' && --depth == 0) {
      return pos + 1;
    }
  }
  return rtf_.size();
}

// The characters standing in for a "\uN" character, for readers without
// Unicode, are dropped.
bool RtfScanner::SkipFallback() {
  if (fallbackLeft_ <= 0) return false;
  --fallbackLeft_;
  return true;
}

// RTF writes characters above U+7FFF as negative numbers and characters
// beyond U+FFFF as two surrogates in a row; a surrogate without its partner
// is dropped.
bool RtfScanner::DecodeUnicode(int32_t value, std::string& text) {
  fallbackLeft_ = fallbackLength_;
  // For example, -4 gives 0xFFFC.
  int64_t code = value < 0 ? int64_t{value} + 0x10000 : value;
  if (code >= 0xD800 && code < 0xDC00) {
    highSurrogate_ = static_cast<char32_t>(code);
    return false;
  }
  if (code >= 0xDC00 && code < 0xE000) {
    if (highSurrogate_ == 0) return false;
    // For example, 0xD83D then 0xDE00 gives 0x1F600.
    code = 0x10000 + ((int64_t{highSurrogate_} - 0xD800) << 10) + (code - 0xDC00);
  }
  highSurrogate_ = 0;
  // Decoded control characters below 0x20 are dropped like unpaired surrogates.
  if (code < 0x20 || code > 0x10FFFF) return false;
  text.clear();
  AppendUtf8(text, static_cast<char32_t>(code));
  return true;
}

bool RtfScanner::Next(Token& token) {
  while (pos_ < rtf_.size()) {
    token.start = pos_;
    const auto byte = static_cast<unsigned char>(rtf_[pos_]);
    if (byte < 0x20 || byte > 0x7F) {
      ++pos_;
      continue;
    }
    // The whole group is skipped, its braces included, so no group tokens are returned for it.
    if (byte == '{' && InputAt(pos_ + 1, "\\*")) {
      pos_ = GroupEnd(pos_);
      continue;
    }
    token.literal = false;
    if (byte == '{' || byte == '}') {
      ++pos_;
      fallbackLeft_ = 0;  // a group end also ends a fallback
      token.kind = byte == '{' ? Kind::OpenGroup : Kind::CloseGroup;
      highSurrogate_ = 0;
      return true;
    }
    // Either a plain byte or a backslash followed by a byte that IsEscapedByte accepts; a plain
    // byte takes one position and an escape two.
    if (byte != '\\' || (pos_ + 1 < rtf_.size() && IsEscapedByte(rtf_[pos_ + 1]))) {
      token.literal = byte != '\\';
      pos_ += token.literal ? 1 : 2;
      if (SkipFallback()) continue;
      token.kind = byte == ' ' ? Kind::Space : Kind::Text;
      // The byte before the new position is the plain byte or the escaped second byte.
      token.text.assign(1, rtf_[pos_ - 1]);
      highSurrogate_ = 0;
      return true;
    }
    const RtfControlWord word = ReadControlWord(rtf_, pos_);
    pos_ = word.end;
    if (word.IsLettered() && pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    if (word.Is("'")) {
      // A "\'hh" counts as a single fallback character.
      if (SkipFallback() || word.value < 0x20) continue;
      token.kind = Kind::Text;
      token.text.clear();
      AppendUtf8(token.text, Cp1252ToUnicode(static_cast<uint8_t>(word.value)));
      highSurrogate_ = 0;
      return true;
    }
    if (word.Is("u")) {
      if (!DecodeUnicode(word.value, token.text)) continue;
      token.kind = Kind::Text;
      return true;
    }
    if (word.Is("uc")) {
      // A negative count is taken as zero.
      fallbackLength_ = word.value < 0 ? 0 : word.value;
      continue;
    }
    token.kind = Kind::Word;
    token.word = word;
    return true;
  }
  return false;
}

}  // namespace glx
