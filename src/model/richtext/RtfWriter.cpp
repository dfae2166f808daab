#include "model/richtext/RtfWriter.h"

#include "model/richtext/LinkMarkers.h"
#include "model/richtext/TextDecoding.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"

namespace glx {
namespace {

constexpr char32_t kLineSeparator = 0x2028;

// The next character of UTF-8 text. A byte that starts no valid sequence
// is taken as the code page 1252 character it is in older texts.
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
  char32_t c = 0;
  const std::size_t length = DecodeUtf8(text, pos, c);
  if (length == 0) return Cp1252ToUnicode(static_cast<unsigned char>(text[pos++]));
  pos += length;
  return c;
}

// The code page 1252 byte of a character from DEL up, if it has one.
std::optional<uint8_t> Cp1252Byte(char32_t c) {
  if (c == 0x7F || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
    if (Cp1252ToUnicode(static_cast<uint8_t>(byte)) == c) return static_cast<uint8_t>(byte);
  }
  return std::nullopt;
}

// A font or colour table: entries numbered in the order of first use.
template <typename T>
class FirstUseTable {
 public:
  std::size_t NumberOf(const T& value) {
    const auto [entry, added] = numbers_.try_emplace(value, inOrder_.size());
    if (added) inOrder_.push_back(value);
    return entry->second;
  }
  const std::vector<T>& InOrder() const { return inOrder_; }

 private:
  std::map<T, std::size_t> numbers_;
  std::vector<T> inOrder_;
};

class RtfWriting {
 public:
  explicit RtfWriting(const RtDocument& document);
  std::string Run();

 private:
  struct OpenLink {
    uint32_t id;
    std::string target;
    RtCharFormat outside;  // the formatting before the link
  };

  void WriteHeader();
  void WriteRun(const RtRun& run);
  void BeginLink(const RtRun& run);
  void EndLink();
  bool LinkGoesOn(std::size_t paragraph) const { return nextLink_[paragraph] == link_->id; }
  void SwitchTo(const RtCharFormat& format);
  void Toggle(std::string_view word, bool was, bool now);
  void Word(std::string_view name);
  void Word(std::string_view name, int64_t value);
  void Literal(std::string_view bytes);
  void Escape(std::string_view escape);
  void Text(std::string_view text, bool inTable);
  void Character(char32_t c, bool inTable);
  std::size_t FontNumber(const std::string& face) { return faces_.NumberOf(face); }
  std::size_t ColourNumber(const std::optional<uint32_t>& colour) {
    return colour ? colours_.NumberOf(*colour) + 1 : 0;  // 0 is the automatic colour
  }

  const RtDocument& document_;
  std::string out_;
  FirstUseTable<std::string> faces_;
  FirstUseTable<uint32_t> colours_;
  // For each paragraph, the link of the first run after it (0 for none): a
  // link open at its end goes on across the paragraph mark when that is
  // the same link.
  std::vector<uint32_t> nextLink_;
  std::optional<RtCharFormat> written_;  // the formatting in force, without link
  std::optional<OpenLink> link_;
  bool delimit_ = false;  // a lettered word was written last and needs a delimiter before text
};

RtfWriting::RtfWriting(const RtDocument& document)
    : document_(document), nextLink_(document.paragraphs.size(), 0) {
  for (const RtParagraph& paragraph : document.paragraphs) {
    for (const RtRun& run : paragraph.runs) {
      FontNumber(run.format.face);
      ColourNumber(run.format.colour);
    }
  }
  for (std::size_t i = nextLink_.size(); i-- > 1;) {
    const auto& runs = document.paragraphs[i].runs;
    nextLink_[i - 1] = runs.empty() ? nextLink_[i] : runs.front().format.link.id;
  }
}

std::string RtfWriting::Run() {
  WriteHeader();
  const auto& paragraphs = document_.paragraphs;
  int32_t spaceAfter = paragraphs.empty() ? 0 : paragraphs.front().spaceAfter;
  Word("pard");
  Word("sa", spaceAfter);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (paragraphs[i].spaceAfter != spaceAfter) {
      spaceAfter = paragraphs[i].spaceAfter;
      Word("sa", spaceAfter);
    }
    for (const RtRun& run : paragraphs[i].runs) WriteRun(run);
    if (link_ && !LinkGoesOn(i)) EndLink();
    Word("par");
    out_ += "\r\n";
    delimit_ = false;  // a line end delimits the word as well
  }
  out_ += '}';
  return std::move(out_);
}

void RtfWriting::WriteHeader() {
  out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  const auto& faces = faces_.InOrder();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    Text(faces[i], true);
    out_ += ";}";
  }
  out_ += "}\r\n{\\colortbl ;";
  for (uint32_t colour : colours_.InOrder()) {
    out_ += "\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) + "\\blue" +
            std::to_string((colour >> 16) & 0xFF) + ";";
  }
  out_ += "}\r\n";
  Word("uc", 1);
}

void RtfWriting::WriteRun(const RtRun& run) {
  const uint32_t id = run.format.link.id;
  if (link_ && link_->id != id) EndLink();
  if (id != 0 && !link_) BeginLink(run);
  RtCharFormat format = run.format;
  if (link_) {
    format.protect = true;
    format.hidden = false;
  }
  SwitchTo(format);
  Text(run.text, false);
}

// The markers take the formatting in force; before the first run there is
// none, and the link text's own stands in for it.
void RtfWriting::BeginLink(const RtRun& run) {
  RtCharFormat outside = written_ ? *written_ : run.format;
  outside.link = RtLink{};
  RtCharFormat marker = outside;
  marker.protect = marker.hidden = true;
  SwitchTo(marker);
  Literal(kLinkStart);
  link_ = OpenLink{run.format.link.id, run.format.link.target, outside};
}

void RtfWriting::EndLink() {
  RtCharFormat marker = link_->outside;
  marker.protect = marker.hidden = true;
  SwitchTo(marker);
  Literal(kLinkSeparator);
  Text(link_->target, false);
  Literal(kLinkEnd);
  SwitchTo(link_->outside);
  link_.reset();
}

// The switches from the formatting in force to `format`: hidden text ends
// first and begins last, so that the formatting of the visible text stands
// next to it, as the editor writes links.
void RtfWriting::SwitchTo(const RtCharFormat& format) {
  const bool first = !written_;
  const RtCharFormat was = first ? RtCharFormat{} : *written_;
  if (was.hidden && !format.hidden) Word("v", 0);
  Toggle("protect", was.protect, format.protect);
  if (format.colour != was.colour) Word("cf", static_cast<int64_t>(ColourNumber(format.colour)));
  Toggle("b", was.bold, format.bold);
  Toggle("i", was.italic, format.italic);
  if (format.underline != was.underline) Word(format.underline ? "ul" : "ulnone");
  if (first || format.face != was.face) Word("f", static_cast<int64_t>(FontNumber(format.face)));
  if (first || format.halfPoints != was.halfPoints) Word("fs", format.halfPoints);
  if (!was.hidden && format.hidden) Word("v");
  written_ = format;
  written_->link = RtLink{};
}

void RtfWriting::Toggle(std::string_view word, bool was, bool now) {
  if (was == now) return;
  if (now) Word(word);
  else Word(word, 0);
}

void RtfWriting::Word(std::string_view name) {
  out_ += '\\';
  out_ += name;
  delimit_ = true;
}

void RtfWriting::Word(std::string_view name, int64_t value) {
  Word(name);
  out_ += std::to_string(value);
}

void RtfWriting::Literal(std::string_view bytes) {
  if (delimit_) out_ += ' ';
  delimit_ = false;
  out_ += bytes;
}

void RtfWriting::Escape(std::string_view escape) {
  out_ += escape;
  delimit_ = false;
}

void RtfWriting::Text(std::string_view text, bool inTable) {
  for (std::size_t pos = 0; pos < text.size();) Character(NextCharacter(text, pos), inTable);
}

// In the font table a ";" would end the face, and control words are not
// read as text.
void RtfWriting::Character(char32_t c, bool inTable) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (c == '\\' || c == '{' || c == '}') {
    const char escape[] = {'\\', static_cast<char>(c)};
    Escape({escape, 2});
  } else if (c == '~' || (inTable && c == ';')) {
    Escape(c == '~' ? "\\'7e" : "\\'3b");
  } else if (c >= 0x20 && c < 0x7F) {
    const char byte = static_cast<char>(c);
    Literal({&byte, 1});
  } else if (c == '\t' && !inTable) {
    Word("tab");
  } else if (c == kLineSeparator && !inTable) {
    Word("line");
  } else if (c < 0x20) {
    return;
  } else if (const std::optional<uint8_t> byte = Cp1252Byte(c)) {
    const char escape[] = {'\\', '\'', kHex[*byte >> 4], kHex[*byte & 0xF]};
    Escape({escape, 4});
  } else if (c > 0xFFFF) {
    // Beyond the 16-bit range: a surrogate pair, as RTF readers expect.
    Character(0xD800 + ((c - 0x10000) >> 10), inTable);
    Character(0xDC00 + ((c - 0x10000) & 0x3FF), inTable);
  } else {
    // "\uN" takes a signed 16-bit number.
    Escape("\\u" + std::to_string(c > 0x7FFF ? static_cast<int64_t>(c) - 0x10000 : static_cast<int64_t>(c)) + "?");
  }
}

}  // namespace

std::string WriteRtf(const RtDocument& document) { return RtfWriting(document).Run(); }

}  // namespace glx
