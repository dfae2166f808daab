#pragma once
// YwRichEdit: the rich-text editor of captions, annotations, banners and
// footers. The content moves in and out as the stored RTF; a hyperlink is a
// property of its visible characters (RichTextAdapter.h). Link text is
// protected: an edit that would change its characters is refused and
// explained, while its character format may change. Positions count the
// visible characters of the editor.
//
// Loading a text (SetBuffer, Clear) is not an edit: the undo history starts
// afresh. A stored text the editor cannot hold (rich text nested deeper
// than the reader takes) is shown as a read-only notice and handed back
// unchanged by GetBuffer, so no save can overwrite it.

#include <QTextCharFormat>
#include <QTextEdit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/project/text/RichTextEditor.h"
#include "model/project/text/TextAttributes.h"

namespace glx {

inline constexpr const char* kLinkProtectedText =
    "The edit action is prevented by hyperlink protected text.\n"
    "(Remove hyperlinks first or press Shift-Del to clear the editor).   ";
inline constexpr const char* kClearQuestion = "Clearing the edit box cannot be undone.\nContinue?";
inline constexpr const char* kLinkInLink = "The selection is already included in a link.";
inline constexpr const char* kLinkTouchesLink = "Links must be seperated by at least on character.";
inline constexpr const char* kLinkAtFirstChar = "Link selection cannot include the first character.";
inline constexpr const char* kUnloadableText =
    "This text cannot be shown for editing: its rich text is nested too deeply. "
    "It is kept as it is stored.";

// The paragraph spacing every editor keeps.
constexpr int kSpaceAfterPixels = 20;

enum class TextStyle { Bold, Italic, Underline };

// What the tool bar asks of the editor to set its link button.
struct TLinkState {
  int32_t protectedState = 0;  // 1 all of the selection is link text, 0 none, -1 mixed
  int32_t selStart = 0;
  int32_t selLength = 0;
  int32_t touchesLink = 0;  // 1 when the selection borders on a link
};

class YwRichEdit : public QTextEdit, public RichTextEditor {
  Q_OBJECT

 public:
  explicit YwRichEdit(QWidget* parent = nullptr);

  // The content as RTF; empty when the editor is empty. The stored text
  // itself while it could not be loaded.
  std::string GetBuffer() const;
  // Replaces the content; an empty text changes nothing. A text that is not
  // RTF is loaded as plain text; one the reader refuses leaves the editor
  // read-only, showing kUnloadableText, until the next load or Clear.
  void SetBuffer(std::string_view rtf);
  bool HoldsUnloadableText() const { return unloadable_.has_value(); }

  // RichTextEditor
  std::string GetPlainText() const override;
  std::string SaveRtf() const override { return GetBuffer(); }
  void LoadRtf(std::string_view rtf) override { SetBuffer(rtf); }
  // Empties the editor, keeps the paragraph spacing and reports Cleared.
  void Clear() override;
  // The selection's paragraphs get the editor's space after. Called after a
  // load, it joins the load: an editor without undo history stays without.
  void SetParaFormat() override;

  // The attributes new text takes, and the editor's background.
  void UpdateDefaults(const YwTextAttributes& attributes);
  const QTextCharFormat& DefaultFormat() const { return defaults_; }
  // The default attributes on the selection; links keep their look.
  void SetSelDefault();

  // 1 when the style holds on all of the selection, 0 on none of it, -1
  // mixed; an empty selection answers for the text typed next.
  int GetSelectionStyle(TextStyle style) const;
  // The attributes of the selection's first character (of the text typed
  // next when the selection is empty).
  QTextCharFormat SelectionFormat() const;
  // Merges format into the selection (or the text typed next).
  void MergeSelectionFormat(const QTextCharFormat& format);

  // Links. The operations below keep to the visible characters.
  // 1 when the selection is all link text, 0 none, -1 mixed; atCaret asks
  // about the character at the caret.
  int GetSelectionLink(bool atCaret) const;
  // Whether a link outside the selection borders on either of its ends
  // (on the caret when nothing is selected).
  bool SelTouchesHyperlink() const;
  TLinkState GetLinkState() const;
  // Turns the selection into a link to target, or explains (a message box)
  // why not. False when refused or the selection is empty.
  bool InsertLink(const std::string& target);
  // The link at the caret becomes plain text; the selection stays.
  void RemoveLink();
  // The link at the caret gets target.
  void ChangeLink(const std::string& target);
  // The target of the link at the caret; empty when there is none.
  std::string LinkTarget() const;
  // Gives or takes the link look on the selection.
  void SetSelectionLink(bool on);

 Q_SIGNALS:
  // A link was inserted or removed, a style key (Ctrl+B, Ctrl+I, Ctrl+U)
  // changed the format, or text came other than by a key: pasted or
  // dropped, or committed by an input method.
  void TextModified();
  // SetSelectionLink applied (true) or took off (false) the link look.
  void LinkLookChanged(bool on);
  void Cleared();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  struct Range {
    int start = 0;
    int end = 0;  // one past the last character
  };

  // The link of the character at position; paragraph marks inside a link
  // count as its text. 0 for none.
  uint32_t LinkAt(int position) const;
  // The whole link of the character at the caret; end == start for none.
  Range LinkRangeAtCaret() const;
  Range SelectionRange() const;
  // Whether an edit of range (an insertion when empty) would change link text.
  bool ChangesLinkText(Range range) const;
  // The range a key changes (empty: an insertion); false when it edits nothing.
  bool EditedRange(QKeyEvent* event, Range& range) const;
  // Refuses with the message when the edit would change link text.
  bool RefuseLinkEdit(Range range);
  // Text typed at a link's edge does not become link text.
  void KeepTypingOutsideLinks();
  uint32_t NextLinkId() const;
  void SetDefaultAttributes(const YwTextAttributes& attributes);
  // A message box with the product's name; its result.
  int Tell(const char* text, unsigned style);
  // Ctrl+B, Ctrl+I and Ctrl+U toggle their style on the selection, as the
  // rich edit control does; false for any other key.
  bool ToggleStyleKey(QKeyEvent* event);
  void StartFreshHistory();
  void LeaveUnloadable();

  QTextCharFormat defaults_;
  std::optional<std::string> unloadable_;  // the stored text not loaded
  bool read_only_before_unloadable_ = false;
};

// The link look on a format: blue with a single underline, or the given
// plain look (colour and underline of the defaults) when taken off.
void ApplyLinkLook(QTextCharFormat& format, bool on, const QTextCharFormat& plain);

}  // namespace glx
