#include "model/richtext/RtfReader.h"

#include "model/richtext/LinkMarkers.h"
#include "model/richtext/RtfScanner.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glx {
namespace {

using Kind = RtfScanner::Kind;
using Token = RtfScanner::Token;

constexpr std::size_t kMarkerLength = kLinkStart.size();

// A character or a paragraph mark on its way into the document.
struct Piece {
  std::string text;  // one character; empty for a paragraph mark
  RtCharFormat format;
  bool literal = false;    // written as itself, not as an escape
  int32_t spaceAfter = 0;  // paragraph marks only

  bool IsMark() const { return text.empty(); }
};

// Places pieces into the document and turns hyperlink runs into links. A
// possible link is held back from its start marker until its end marker;
// outside links only the last few pieces, which may begin a start marker,
// wait.
class LinkAssembler {
 public:
  explicit LinkAssembler(RtDocument& document) : document_(document) {}

  void Add(Piece piece);
  // Places what is held; the last paragraph, when it has text, takes
  // `spaceAfter`.
  void Finish(int32_t spaceAfter);

 private:
  enum class Part { None, Text, Target };

  bool HeldEndsWith(std::string_view marker) const;
  void Place(const Piece& piece);
  void PlaceHeld(std::size_t count);
  void PlaceLink();

  RtDocument& document_;
  RtParagraph paragraph_;
  std::vector<Piece> held_;
  Part part_ = Part::None;
  std::size_t separator_ = 0;  // where the separator marker begins in held_
  uint32_t links_ = 0;
};

void LinkAssembler::Add(Piece piece) {
  const bool mark = piece.IsMark();
  held_.push_back(std::move(piece));
  if (HeldEndsWith(kLinkStart)) {
    // A start marker inside an unfinished link begins the link anew.
    PlaceHeld(held_.size() - kMarkerLength);
    part_ = Part::Text;
  } else if (part_ == Part::Text && HeldEndsWith(kLinkSeparator)) {
    separator_ = held_.size() - kMarkerLength;
    part_ = Part::Target;
  } else if (part_ == Part::Target && HeldEndsWith(kLinkEnd)) {
    PlaceLink();
  } else if ((part_ == Part::Text && HeldEndsWith(kLinkEnd)) || (part_ == Part::Target && mark)) {
    // A link without a target, or a target across paragraphs: no link.
    PlaceHeld(held_.size());
    part_ = Part::None;
  } else if (part_ == Part::None && held_.size() >= kMarkerLength) {
    PlaceHeld(held_.size() - (kMarkerLength - 1));
  }
}

void LinkAssembler::Finish(int32_t spaceAfter) {
  PlaceHeld(held_.size());
  part_ = Part::None;
  if (paragraph_.runs.empty()) return;
  paragraph_.spaceAfter = spaceAfter;
  document_.paragraphs.push_back(std::move(paragraph_));
  paragraph_ = RtParagraph{};
}

bool LinkAssembler::HeldEndsWith(std::string_view marker) const {
  if (held_.size() < marker.size()) return false;
  const std::size_t first = held_.size() - marker.size();
  for (std::size_t k = 0; k < marker.size(); ++k) {
    const Piece& piece = held_[first + k];
    if (!piece.literal || !piece.format.hidden || piece.text.size() != 1 || piece.text[0] != marker[k]) return false;
  }
  return true;
}

void LinkAssembler::Place(const Piece& piece) {
  if (!piece.IsMark()) {
    paragraph_.AppendText(piece.text, piece.format);
    return;
  }
  paragraph_.spaceAfter = piece.spaceAfter;
  document_.paragraphs.push_back(std::move(paragraph_));
  paragraph_ = RtParagraph{};
}

void LinkAssembler::PlaceHeld(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Place(held_[i]);
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(count));
}

// Held: start marker, link text, separator, target, end marker. Hidden
// characters within the link text are not part of it.
void LinkAssembler::PlaceLink() {
  const std::size_t textEnd = separator_;
  const std::size_t targetEnd = held_.size() - kMarkerLength;
  RtLink link;
  for (std::size_t i = separator_ + kMarkerLength; i < targetEnd; ++i) link.target += held_[i].text;
  const auto visible = [](const Piece& piece) { return !piece.IsMark() && !piece.format.hidden; };
  const auto textBegin = held_.begin() + kMarkerLength;
  if (std::any_of(textBegin, held_.begin() + static_cast<std::ptrdiff_t>(textEnd), visible)) link.id = ++links_;
  for (std::size_t i = kMarkerLength; i < textEnd; ++i) {
    Piece& piece = held_[i];
    if (piece.format.hidden) continue;
    piece.format.protect = false;
    piece.format.link = link;
    Place(piece);
  }
  held_.clear();
  part_ = Part::None;
}

enum class Destination : uint8_t { Text, FontTable, ColourTable, Skipped };

// Groups that hold no caption text, besides the "{\*...}" ones the scanner
// skips itself.
bool IsSkippedDestination(const RtfControlWord& word) {
  static constexpr std::string_view kSkipped[] = {
      "info", "stylesheet", "pict", "object", "header", "footer", "footnote", "listtable", "listoverridetable",
      "pntext"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word.name) != std::end(kSkipped);
}

// What a group's closing brace restores.
struct GroupState {
  Destination destination = Destination::Text;
  std::optional<int32_t> font;  // none: the default font
  std::optional<uint32_t> colour;
  int32_t halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hidden = false;
  bool protect = false;
  int32_t spaceAfter = 0;
};

bool SwitchOn(const RtfControlWord& word) { return word.param.empty() || word.value != 0; }

uint32_t ColourLevel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

class RtfReading {
 public:
  RtfReading(std::string_view rtf, RtDocument& document) : scanner_(rtf), assembler_(document) {}
  RtfReadError Run();

 private:
  bool OpenGroup();
  bool CloseGroup();
  bool StartDestination(const RtfControlWord& word);
  void OnWord(const RtfControlWord& word);
  void OnTextWord(const RtfControlWord& word);
  void OnCharacter(const Token& token);
  void EndFontEntry();
  RtCharFormat Format() const;
  void AddCharacter(std::string text, bool literal);
  GroupState& State() { return groups_.back(); }

  RtfScanner scanner_;
  LinkAssembler assembler_;
  std::vector<GroupState> groups_;
  bool groupStart_ = false;  // the token before was an opening brace
  int32_t defaultFont_ = 0;
  std::map<int32_t, std::string> fonts_;
  std::vector<std::optional<uint32_t>> colours_;
  std::optional<int32_t> entryFont_;  // the font-table entry being read
  std::string entryFace_;
  std::optional<uint32_t> entryColour_;  // the colour-table entry being read
};

RtfReadError RtfReading::Run() {
  Token token;
  while (scanner_.Next(token)) {
    const bool groupStart = std::exchange(groupStart_, false);
    switch (token.kind) {
      case Kind::OpenGroup:
        if (!OpenGroup()) return RtfReadError::TooDeep;
        break;
      case Kind::CloseGroup:
        if (!CloseGroup()) return RtfReadError::None;
        break;
      case Kind::Word:
        if (!(groupStart && StartDestination(token.word))) OnWord(token.word);
        break;
      case Kind::Space:
      case Kind::Text: OnCharacter(token); break;
    }
  }
  assembler_.Finish(groups_.empty() ? 0 : State().spaceAfter);
  return RtfReadError::None;
}

bool RtfReading::OpenGroup() {
  if (groups_.size() >= kMaxRtfGroupDepth) return false;
  groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
  groupStart_ = true;
  return true;
}

// A group of text that begins with a table or skipped destination word
// becomes that destination; groups inside one keep it.
bool RtfReading::StartDestination(const RtfControlWord& word) {
  Destination& destination = State().destination;
  if (destination != Destination::Text) return false;
  if (word.Is("fonttbl")) destination = Destination::FontTable;
  else if (word.Is("colortbl")) destination = Destination::ColourTable;
  else if (IsSkippedDestination(word)) destination = Destination::Skipped;
  return destination != Destination::Text;
}

// False when the brace closes the document.
bool RtfReading::CloseGroup() {
  if (State().destination == Destination::FontTable) EndFontEntry();
  if (groups_.size() == 1) {
    assembler_.Finish(State().spaceAfter);
    return false;
  }
  groups_.pop_back();
  return true;
}

void RtfReading::OnWord(const RtfControlWord& word) {
  switch (State().destination) {
    case Destination::Text: OnTextWord(word); break;
    case Destination::FontTable:
      if (word.Is("f")) {
        EndFontEntry();
        entryFont_ = word.value;
      }
      break;
    case Destination::ColourTable:
      if (word.Is("red") || word.Is("green") || word.Is("blue")) {
        const int shift = word.Is("red") ? 0 : word.Is("green") ? 8 : 16;
        entryColour_ = (entryColour_.value_or(0) & ~(0xFFu << shift)) | ColourLevel(word.value) << shift;
      }
      break;
    case Destination::Skipped: break;
  }
}

void RtfReading::OnTextWord(const RtfControlWord& word) {
  GroupState& state = State();
  if (word.Is("par")) {
    assembler_.Add(Piece{{}, Format(), false, state.spaceAfter});
  } else if (word.Is("line")) {
    AddCharacter(std::string(kLineBreak), false);
  } else if (word.Is("tab")) {
    AddCharacter("\t", false);
  } else if (word.Is("plain")) {
    const GroupState plain;
    state.font = plain.font;
    state.colour = plain.colour;
    state.halfPoints = plain.halfPoints;
    state.bold = state.italic = state.underline = state.hidden = state.protect = false;
  } else if (word.Is("pard")) {
    state.spaceAfter = 0;
  } else if (word.Is("sa")) {
    state.spaceAfter = word.value;
  } else if (word.Is("deff")) {
    defaultFont_ = word.value;
  } else if (word.Is("f")) {
    if (fonts_.contains(word.value)) state.font = word.value;
  } else if (word.Is("fs")) {
    if (word.value > 0) state.halfPoints = word.value;
  } else if (word.Is("cf")) {
    if (word.value >= 0 && static_cast<std::size_t>(word.value) < colours_.size()) state.colour = colours_[word.value];
    else if (word.value == 0) state.colour.reset();
  } else if (word.Is("b")) {
    state.bold = SwitchOn(word);
  } else if (word.Is("i")) {
    state.italic = SwitchOn(word);
  } else if (word.Is("ul")) {
    state.underline = SwitchOn(word);
  } else if (word.Is("ulnone")) {
    state.underline = false;
  } else if (word.Is("v")) {
    state.hidden = SwitchOn(word);
  } else if (word.Is("protect")) {
    state.protect = SwitchOn(word);
  }
}

// In the tables a ";" written as itself ends an entry; an escaped one is
// part of a face.
void RtfReading::OnCharacter(const Token& token) {
  const bool semicolon = token.literal && token.text == ";";
  switch (State().destination) {
    case Destination::Text: AddCharacter(token.text, token.literal); break;
    case Destination::FontTable:
      if (semicolon) EndFontEntry();
      else if (entryFont_) entryFace_ += token.text;
      break;
    case Destination::ColourTable:
      if (semicolon) colours_.push_back(std::exchange(entryColour_, std::nullopt));
      break;
    case Destination::Skipped: break;
  }
}

void RtfReading::EndFontEntry() {
  if (entryFont_) fonts_[*entryFont_] = entryFace_;
  entryFont_.reset();
  entryFace_.clear();
}

RtCharFormat RtfReading::Format() const {
  const GroupState& state = groups_.back();
  RtCharFormat format;
  const auto font = fonts_.find(state.font.value_or(defaultFont_));
  if (font != fonts_.end()) format.face = font->second;
  format.halfPoints = state.halfPoints;
  format.colour = state.colour;
  format.bold = state.bold;
  format.italic = state.italic;
  format.underline = state.underline;
  format.hidden = state.hidden;
  format.protect = state.protect;
  return format;
}

void RtfReading::AddCharacter(std::string text, bool literal) {
  assembler_.Add(Piece{std::move(text), Format(), literal, 0});
}

}  // namespace

RtfReadError ReadRtf(std::string_view rtf, RtDocument& document) {
  document = RtDocument{};
  if (!rtf.starts_with("{\\rtf")) return RtfReadError::NotRtf;
  const RtfReadError error = RtfReading(rtf, document).Run();
  if (error != RtfReadError::None) document = RtDocument{};
  return error;
}

}  // namespace glx
