#include "model/richtext/RtToHtml.h"

#include "model/richtext/LinkMarkers.h"
#include "model/richtext/RtAttributeRewrite.h"
#include "model/richtext/RtfScanner.h"
#include "model/richtext/TagList.h"
#include "platform/AsciiCase.h"
#include "platform/Blanks.h"

#include <array>
#include <vector>

namespace glx {
namespace {

using Kind = RtfScanner::Kind;
using Token = RtfScanner::Token;

void AppendHex(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

std::string ColourText(unsigned red, unsigned green, unsigned blue) {
  std::string text = "#";
  AppendHex(text, red);
  AppendHex(text, green);
  AppendHex(text, blue);
  return text;
}

// A face name goes into a STYLE attribute.
std::string AttributeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// A target that starts with a scheme ("https:", "mailto:") is a web address;
// anything else names a local file. A drive letter ("C:") is no scheme.
bool IsWebAddress(std::string_view target) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto schemeChar = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; };
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2 || !letter(target[0])) return false;
  for (std::size_t i = 1; i < colon; ++i)
    if (!schemeChar(target[i])) return false;
  return true;
}

// A link target as an HREF value: backslashes turned into slashes, as every
// link the program writes, and whatever would end the attribute or is no URL
// character percent-encoded. In a local file's path "#" is part of a name and
// is encoded too; in a web address it starts the fragment and stays.
std::string LinkHref(std::string_view target) {
  const bool webAddress = IsWebAddress(target);
  std::string out;
  for (char c : target) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += '/';
    } else if (c == '&') {
      out += "&amp;";
    } else if (byte <= 0x20 || byte >= 0x7F || (c == '#' && !webAddress) || c == '"' || c == '<' || c == '>') {
      out += '%';
      AppendHex(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

struct RtFont {
  int32_t number;
  std::string face;
};

// One conversion to HTML. Style switches collect in the state list and are
// applied when the next character arrives: the run so far is closed when a
// setting returns to the base (the removal list), and a new SPAN opens with
// every setting that differs from the base.
class HtmlConversion {
 public:
  HtmlConversion(std::string_view rtf, const RtTextStyle& base);
  std::string Run();

 private:
  void OnWord(const RtfControlWord& word);
  void OnText(const Token& token);
  void Switch(TagKind kind, std::string_view value);
  void Toggle(TagKind kind, std::string_view param);
  void UpdateSpan();
  void Recount();
  void AddStyle(std::string_view text);
  void BeginLink();
  void EndLink();
  void ReadFontTable();
  void ReadColorTable();
  std::size_t EntryCount() const { return state_.size() + removal_.size(); }

  RtfScanner scanner_;
  TTagList state_;
  TTagList removal_;
  TTagList base_;
  // Per kind: tags in state_, tags in removal_, and the last value in state_.
  std::array<std::size_t, kTagKindCount> stateCount_{};
  std::array<std::size_t, kTagKindCount> removalCount_{};
  std::array<std::string, kTagKindCount> lastValue_;
  std::size_t remembered_ = 0;
  std::string out_;
  std::string pendingSpaces_;
  bool spanOpen_ = false;
  bool hidden_ = false;
  bool inLink_ = false;
  bool linkStylePending_ = false;
  std::string linkTarget_;
  std::string linkText_;
  std::string linkStyle_;
  std::string opening_;
  std::vector<RtFont> fonts_;
  std::vector<std::string> colours_;
};

HtmlConversion::HtmlConversion(std::string_view rtf, const RtTextStyle& base) : scanner_(rtf) {
  // Faces are compared trimmed: the default font's face has a leading blank,
  // which the font table of the RTF loses.
  base_.Append(TagKind::FontFamily, TrimSpaces(base.face));
  base_.Append(TagKind::FontSize, std::to_string(base.pointSize));
  base_.Append(TagKind::Colour, ColourText(base.colour & 0xFF, (base.colour >> 8) & 0xFF, (base.colour >> 16) & 0xFF));
  base_.Append(TagKind::Bold, base.bold ? "1" : "0");
  base_.Append(TagKind::Italic, base.italic ? "1" : "0");
  base_.Append(TagKind::Underline, base.underline ? "1" : "0");
}

std::string HtmlConversion::Run() {
  Token token;
  while (scanner_.Next(token)) {
    switch (token.kind) {
      case Kind::Space:
        // Blanks in a link target are part of it: page names may hold blanks.
        (inLink_ && hidden_ ? linkTarget_ : pendingSpaces_) += ' ';
        break;
      case Kind::Word: OnWord(token.word); break;
      case Kind::Text: OnText(token); break;
      case Kind::OpenGroup:
      case Kind::CloseGroup: break;  // groups other than the tables are not tracked
    }
  }
  if (spanOpen_) out_ += "</SPAN>";
  return std::move(out_);
}

void HtmlConversion::OnWord(const RtfControlWord& word) {
  if (word.Is("fonttbl")) {
    ReadFontTable();
  } else if (word.Is("colortbl")) {
    ReadColorTable();
  } else if (word.Is("cf")) {
    // Colour 0 is the automatic colour, which the table does not list.
    const int64_t index = int64_t{word.value} - 1;
    if (index >= 0 && index < static_cast<int64_t>(colours_.size())) Switch(TagKind::Colour, colours_[index]);
  } else if (word.Is("f")) {
    for (const RtFont& font : fonts_) {
      if (font.number == word.value) {
        Switch(TagKind::FontFamily, font.face);
        break;
      }
    }
  } else if (word.Is("fs")) {
    Switch(TagKind::FontSize, std::to_string(word.value / 2));  // half points
  } else if (word.Is("b")) {
    Toggle(TagKind::Bold, word.param);
  } else if (word.Is("i")) {
    Toggle(TagKind::Italic, word.param);
  } else if (word.Is("ul")) {
    Toggle(TagKind::Underline, word.param);
  } else if (word.Is("ulnone")) {
    Toggle(TagKind::Underline, "0");
  } else if (word.Is("par")) {
    state_.Append(TagKind::Paragraph, "");
  } else if (word.Is("line")) {
    state_.Append(TagKind::LineBreak, "");
  } else if (word.Is("v")) {
    hidden_ = !word.param.starts_with('0');
  }
}

void HtmlConversion::Toggle(TagKind kind, std::string_view param) {
  Switch(kind, param.starts_with('0') ? "0" : "1");
}

// Sets a style. A setting that differs from the one in force closes the
// current run (a removal of its kind) and takes effect in the next run
// unless it equals the base. A switch to the value already in force does
// nothing, so repeated switches never toggle.
//
// The tags of a kind that are marked for removal are its first ones; the
// value in force is its last tag when more tags than removals are left.
// Counting per kind keeps a switch constant-time: empty paragraphs full of
// switches pile up tags until the next character.
void HtmlConversion::Switch(TagKind kind, std::string_view value) {
  const auto k = static_cast<std::size_t>(kind);
  const bool live = stateCount_[k] > removalCount_[k];
  const std::string_view current = live ? std::string_view(lastValue_[k]) : base_.ValueOf(kind);
  if (EqualIgnoringAtoZ(current, value)) return;
  if (live) {
    removal_.Append(kind, "");
    ++removalCount_[k];
  }
  if (state_.AddTag(kind, value, base_) >= 0) {
    ++stateCount_[k];
    lastValue_[k] = value;
  }
}

void HtmlConversion::Recount() {
  stateCount_.fill(0);
  removalCount_.fill(0);
  for (std::size_t i = 0; i < state_.size(); ++i) {
    const auto k = static_cast<std::size_t>(state_[i].kind);
    ++stateCount_[k];
    lastValue_[k] = state_[i].value;
  }
  for (std::size_t i = 0; i < removal_.size(); ++i) ++removalCount_[static_cast<std::size_t>(removal_[i].kind)];
}

void HtmlConversion::OnText(const Token& token) {
  if (!inLink_) {
    out_ += pendingSpaces_;
    pendingSpaces_.clear();
  }
  if (EntryCount() != remembered_) UpdateSpan();
  if (token.literal) {
    if (scanner_.InputAt(token.start, kLinkStart)) {
      BeginLink();
      scanner_.SkipTo(token.start + kLinkStart.size());
      return;
    }
    if (scanner_.InputAt(token.start, kLinkEnd)) {
      EndLink();
      scanner_.SkipTo(token.start + kLinkEnd.size());
      return;
    }
  }
  if (inLink_) {
    linkStylePending_ = false;
    if (hidden_) {
      linkTarget_ += token.text;
    } else {
      linkText_ += pendingSpaces_;
      linkText_ += token.text;
      pendingSpaces_.clear();
    }
    return;
  }
  if (!hidden_) out_ += token.text;
}

void HtmlConversion::UpdateSpan() {
  if (!removal_.empty() && !inLink_ && spanOpen_) {
    out_ += "</SPAN>";
    spanOpen_ = false;
  }
  state_.RemoveFirstOfKinds(removal_);
  removal_.clear();
  // Breaks go out before the new run, the last one first.
  std::string& breaks = inLink_ ? linkText_ : out_;
  for (std::size_t i = state_.size(); i-- > 0;) {
    const TagKind kind = state_[i].kind;
    if (kind == TagKind::Paragraph) breaks += "<P>";
    if (kind == TagKind::LineBreak) breaks += "<BR>";
  }
  state_.RemoveKinds(TagKind::Paragraph, TagKind::LineBreak);
  opening_.clear();
  if (!state_.empty() && !inLink_) {
    AddStyle("<SPAN STYLE=\"");
    spanOpen_ = true;
  }
  for (std::size_t i = state_.size(); i-- > 0;) {
    const HtmlTag& tag = state_[i];
    const bool off = tag.value == "0";
    switch (tag.kind) {
      case TagKind::FontFamily:
        if (!tag.value.empty()) AddStyle("font-family : " + AttributeText(tag.value) + "; ");
        break;
      case TagKind::Bold: AddStyle(off ? "font-weight : normal; " : "font-weight : bold; "); break;
      case TagKind::Italic: AddStyle(off ? "font-style : normal; " : "font-style : italic; "); break;
      case TagKind::Underline: AddStyle(off ? "text-decoration : none; " : "text-decoration : underline; "); break;
      case TagKind::Colour:
        if (!tag.value.empty()) AddStyle("color : " + tag.value + "; ");
        break;
      case TagKind::FontSize:
        if (!tag.value.empty()) AddStyle("font-size : " + tag.value + "pt; ");
        break;
      default: break;
    }
  }
  if (inLink_) {
    if (linkStylePending_) linkStyle_ = opening_;
  } else if (!opening_.empty()) {
    out_ += opening_;
    out_ += "\">";
  }
  removal_.Append(TagKind::Run, "");
  Recount();
  remembered_ = EntryCount();
}

void HtmlConversion::AddStyle(std::string_view text) {
  if (opening_.find(text) == std::string::npos) opening_ += text;
}

void HtmlConversion::BeginLink() {
  inLink_ = true;
  linkStylePending_ = true;
  linkTarget_.clear();
  linkText_.clear();
  linkStyle_.clear();
  opening_.clear();
}

void HtmlConversion::EndLink() {
  if (!inLink_) return;  // a stray end marker repeats no link
  inLink_ = false;
  std::string_view target = linkTarget_;
  if (target.starts_with(kLinkSeparator)) target.remove_prefix(kLinkSeparator.size());
  if (target.empty() || linkText_.empty()) return;
  out_ += "<A ";
  out_ += linkStyle_.empty() ? " " : "STYLE=\"" + linkStyle_ + "\" ";
  out_ += " HREF=\"" + LinkHref(target) + "\">" + linkText_ + "</A>";
}

// Entries are "{\fN ... Face;}"; an entry's number is what "\fN" in the
// text refers to. Entries written without their own group end at ";".
void HtmlConversion::ReadFontTable() {
  Token token;
  bool grouped = false;
  bool numbered = false;
  int32_t number = 0;
  std::string face;
  auto finishEntry = [&] {
    if (numbered) fonts_.push_back(RtFont{number, std::string(TrimSpaces(face))});
    numbered = false;
    face.clear();
  };
  while (scanner_.Next(token)) {
    switch (token.kind) {
      case Kind::OpenGroup:
        finishEntry();
        grouped = true;
        break;
      case Kind::CloseGroup:
        finishEntry();
        if (!grouped) return;
        grouped = false;
        break;
      case Kind::Word:
        if (token.word.Is("f")) {
          number = token.word.value;
          numbered = true;
        }
        break;
      case Kind::Space: face += ' '; break;
      case Kind::Text:
        if (token.literal && token.text == ";") finishEntry();
        else face += token.text;
        break;
    }
  }
}

// Entries are "\redR\greenG\blueB;". The table starts with a bare ";" for
// the automatic colour, which makes no entry: "\cfN" selects entry N - 1.
void HtmlConversion::ReadColorTable() {
  Token token;
  bool open = false;
  int32_t rgb[3] = {0, 0, 0};
  while (scanner_.Next(token)) {
    if (token.kind == Kind::CloseGroup) return;
    if (token.kind == Kind::Word) {
      open = true;
      const int32_t level = token.word.value < 0 ? 0 : token.word.value > 255 ? 255 : token.word.value;
      if (token.word.Is("red")) rgb[0] = level;
      if (token.word.Is("green")) rgb[1] = level;
      if (token.word.Is("blue")) rgb[2] = level;
    } else if (token.kind == Kind::Text && token.literal && token.text == ";" && open) {
      colours_.push_back(ColourText(rgb[0], rgb[1], rgb[2]));
      rgb[0] = rgb[1] = rgb[2] = 0;
      open = false;
    }
  }
}

bool IsLinkMarker(const RtfScanner& scanner, std::size_t pos) {
  return scanner.InputAt(pos, kLinkStart) || scanner.InputAt(pos, kLinkSeparator) || scanner.InputAt(pos, kLinkEnd);
}

std::string_view TrimControls(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string RtToHtml::Convert(std::string_view rtf, const RtTextStyle& base) const {
  return HtmlConversion(rtf, base).Run();
}

std::string RtToHtml::GetPlainText(std::string_view rtf) const {
  RtfScanner scanner(rtf);
  Token token;
  std::string out;
  int tableDepth = 0;  // inside the font or colour table while above 0
  bool hidden = false;
  while (scanner.Next(token)) {
    switch (token.kind) {
      case Kind::OpenGroup:
        if (tableDepth > 0) ++tableDepth;
        break;
      case Kind::CloseGroup:
        if (tableDepth > 0) --tableDepth;
        break;
      case Kind::Word:
        if (token.word.Is("fonttbl") || token.word.Is("colortbl")) tableDepth = 1;
        else if (token.word.Is("par") || token.word.Is("line")) out += "\r\n";
        else if (token.word.Is("v")) hidden = !token.word.param.starts_with('0');
        break;
      case Kind::Space:
      case Kind::Text:
        if (token.literal && IsLinkMarker(scanner, token.start)) {
          scanner.SkipTo(token.start + kLinkStart.size());
        } else if (tableDepth == 0 && !hidden) {
          out += token.text;
        }
        break;
    }
  }
  return std::string(TrimControls(out));
}

std::ptrdiff_t RtToHtml::ApplyTextAttributes(std::string& rtf, const RtTextStyle& attributes) const {
  std::string rewritten = RewriteAttributes(rtf, attributes);
  const auto growth = static_cast<std::ptrdiff_t>(rewritten.size()) - static_cast<std::ptrdiff_t>(rtf.size());
  rtf = std::move(rewritten);
  return growth;
}

}  // namespace glx
