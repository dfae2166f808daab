#include "model/richtext/RtAttributeRewrite.h"

#include "model/richtext/LinkMarkers.h"
#include "model/richtext/RtfControlWord.h"
#include "platform/Blanks.h"

#include <algorithm>

namespace glx {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The character formatting switches that the defaults replace.
bool IsSwitch(const RtfControlWord& word) {
  static constexpr std::string_view kSwitches[] = {"cf", "f", "fs", "b", "i", "ul", "sa", "ulnone"};
  return std::find(std::begin(kSwitches), std::end(kSwitches), word.name) != std::end(kSwitches);
}

bool IsEscapeAt(std::string_view text, std::size_t pos) {
  return pos + 1 < text.size() && text[pos] == '\\' && IsEscapedByte(text[pos + 1]);
}

// From `pos`, at brace depth `depth`, the index of the "}" that brings the
// depth down to `target`; the end of the text when there is none.
std::size_t CloseTo(std::string_view text, std::size_t pos, int depth, int target) {
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '\\') {
      ++pos;
    } else if (text[pos] == '{') {
      ++depth;
    } else if (text[pos] == '}' && --depth == target) {
      return pos;
    }
  }
  return text.size();
}

// One rewrite: copies the text to the output, leaving out the switches and
// adding the defaults.
class AttributeRewrite {
 public:
  AttributeRewrite(std::string_view text, const RtTextStyle& attributes) : text_(text), attributes_(attributes) {}
  std::string Run();

 private:
  void DropSwitch(const RtfControlWord& word);
  void InsertDefaults();
  void RewriteFontTable();
  void RewriteColorTable();
  std::size_t FindWord(std::size_t pos, bool (*wanted)(const RtfControlWord&), int& depth) const;
  std::size_t FaceStart(std::size_t pos) const;

  std::string_view text_;
  const RtTextStyle& attributes_;
  std::string out_;
  std::size_t pos_ = 0;
  // Where the output's last lettered control word ends: a word deleted
  // right there leaves its delimiting space, or the text that follows would
  // run into that word's name.
  std::size_t keptEnd_ = kNone;
};

std::string AttributeRewrite::Run() {
  out_.reserve(text_.size() + 64);
  while (pos_ < text_.size()) {
    if (text_[pos_] != '\\') {
      out_ += text_[pos_++];
      continue;
    }
    if (IsEscapeAt(text_, pos_)) {
      out_.append(text_.substr(pos_, 2));
      pos_ += 2;
      continue;
    }
    const RtfControlWord word = ReadControlWord(text_, pos_);
    if (word.IsLettered() && IsSwitch(word)) {
      DropSwitch(word);
      continue;
    }
    out_.append(text_.substr(pos_, word.end - pos_));
    pos_ = word.end;
    keptEnd_ = word.IsLettered() ? out_.size() : kNone;
    if (word.Is("fonttbl")) {
      RewriteFontTable();
    } else if (word.Is("colortbl")) {
      RewriteColorTable();
    } else if (word.Is("pard")) {
      InsertDefaults();
    }
  }
  return std::move(out_);
}

void AttributeRewrite::DropSwitch(const RtfControlWord& word) {
  pos_ = word.end;
  if (pos_ < text_.size() && text_[pos_] == ' ') {
    if (out_.size() == keptEnd_) out_ += ' ';
    ++pos_;
  }
}

// The defaults go right after the word, so that a delimiting space of
// "\pard" now delimits them: text after it must not run into "\b".
void AttributeRewrite::InsertDefaults() {
  out_ += "\\sa0 \\f0\\cf1\\fs" + std::to_string(int64_t{attributes_.pointSize} * 2);
  if (attributes_.bold) out_ += "\\b";
  if (attributes_.italic) out_ += "\\i";
  if (attributes_.underline) out_ += "\\ul";
  keptEnd_ = out_.size();
}

// The position of the first control word from `pos` that `wanted` accepts,
// inside the table whose depth `depth` tracks (1 = the table's own level);
// kNone when the table or the text ends first.
std::size_t AttributeRewrite::FindWord(std::size_t pos, bool (*wanted)(const RtfControlWord&), int& depth) const {
  while (pos < text_.size()) {
    const char c = text_[pos];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) return kNone;
    } else if (c == '\\' && !IsEscapeAt(text_, pos)) {
      const RtfControlWord word = ReadControlWord(text_, pos);
      if (wanted(word)) return pos;
      pos = word.end;
      continue;
    } else if (c == '\\') {
      ++pos;
    }
    ++pos;
  }
  return kNone;
}

// Where the face of a font-table entry begins: after the entry's control
// words with their delimiters and any group (such as "{\*\panose ...}").
std::size_t AttributeRewrite::FaceStart(std::size_t pos) const {
  for (;;) {
    if (pos < text_.size() && text_[pos] == ' ') ++pos;
    if (pos + 1 < text_.size() && text_[pos] == '\\' && text_[pos + 1] >= 'a' && text_[pos + 1] <= 'z') {
      pos = ReadControlWord(text_, pos).end;
    } else if (pos < text_.size() && text_[pos] == '{') {
      pos = std::min(CloseTo(text_, pos + 1, 1, 0) + 1, text_.size());
    } else {
      return pos;
    }
  }
}

// Keeps only the table's first font, with the attributes' face. Tables
// this cannot read are left as they are.
void AttributeRewrite::RewriteFontTable() {
  int depth = 1;
  const std::size_t fontWord = FindWord(pos_, [](const RtfControlWord& w) { return w.Is("f"); }, depth);
  if (fontWord == kNone) return;
  const int entryDepth = depth;
  const std::size_t start = FaceStart(ReadControlWord(text_, fontWord).end);
  std::size_t end = start;
  while (end < text_.size() && text_[end] != ';' && text_[end] != '{' && text_[end] != '}')
    end += text_[end] == '\\' ? 2 : 1;
  if (end >= text_.size()) return;
  const std::string_view face = TrimSpaces(text_.substr(start, end - start));
  const std::size_t faceStart = face.empty() ? start : static_cast<std::size_t>(face.data() - text_.data());
  const std::size_t faceEnd = faceStart + face.size();
  // The entry ends with its group, or at its ";" in a table without groups.
  std::size_t entryEnd = end;
  if (entryDepth > 1) entryEnd = std::min(CloseTo(text_, faceEnd, entryDepth, 1) + 1, text_.size());
  else if (text_[end] == ';') entryEnd = end + 1;
  const std::size_t tableEnd = CloseTo(text_, entryEnd, 1, 0);

  out_.append(text_.substr(pos_, faceStart - pos_));
  // An entry without a face ends in a lettered word that needs a delimiter.
  const char before = text_[faceStart - 1];
  if (before >= 'a' && before <= 'z') out_ += ' ';
  out_ += attributes_.face;
  out_.append(text_.substr(faceEnd, entryEnd - faceEnd));
  // An unterminated table keeps its other entries: there is no end to
  // delete up to.
  pos_ = tableEnd < text_.size() ? tableEnd : entryEnd;
}

// Colour 1 becomes the attributes' colour and colour 2 the blue of links;
// the other entries go. Tables without an explicit entry are left alone.
void AttributeRewrite::RewriteColorTable() {
  int depth = 1;
  const std::size_t first = FindWord(
      pos_, [](const RtfControlWord& w) { return w.Is("red") || w.Is("green") || w.Is("blue"); }, depth);
  if (first == kNone || depth != 1) return;
  const std::size_t semicolon = text_.find_first_of(";{}", first);
  if (semicolon == kNone || text_[semicolon] != ';') return;
  const std::size_t tableEnd = CloseTo(text_, semicolon + 1, 1, 0);

  out_.append(text_.substr(pos_, first - pos_));
  const uint32_t c = attributes_.colour;
  out_ += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
          std::to_string((c >> 16) & 0xFF) + ";\\red0\\green0\\blue255;";
  pos_ = tableEnd < text_.size() ? tableEnd : semicolon + 1;
}

// Frames the visible text of every link in the link colour and underline:
// "\cf2\ul " after the "\v0" that ends the hidden start marker, and
// "\cf1\ulnone " before the "\v" that starts the hidden target.
std::string MarkLinks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t copied = 0;
  std::size_t pos = 0;
  while ((pos = text.find(kLinkStart, pos)) != kNone) {
    pos += kLinkStart.size();
    bool coloured = false;
    while (pos < text.size() && !text.substr(pos).starts_with(kLinkEnd)) {
      if (text[pos] != '\\') {
        ++pos;
        continue;
      }
      if (IsEscapeAt(text, pos)) {
        pos += 2;
        continue;
      }
      const RtfControlWord word = ReadControlWord(text, pos);
      if (!coloured && word.Is("v") && word.param == "0") {
        std::size_t after = word.end;
        if (after < text.size() && text[after] == ' ') ++after;
        out.append(text.substr(copied, after - copied));
        out += "\\cf2\\ul ";
        copied = after;
        coloured = true;
        pos = after;
        continue;
      }
      if (coloured && word.Is("v")) {
        out.append(text.substr(copied, pos - copied));
        out += "\\cf1\\ulnone ";
        copied = pos;
        pos = text.find(kLinkEnd, pos);
        break;
      }
      pos = word.end;
    }
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string RewriteAttributes(std::string_view rtf, const RtTextStyle& attributes) {
  const std::size_t zero = std::min(rtf.find('\0'), rtf.size());
  std::string out = MarkLinks(AttributeRewrite(rtf.substr(0, zero), attributes).Run());
  out.append(rtf.substr(zero));
  return out;
}

}  // namespace glx
