/*
 * Implements YwRichEdit, a caption editor holding RTF with links. SetBuffer reads RTF into the
 * document and GetBuffer writes it back; bytes that fail to read are kept as given and the editor
 * turns read-only until the next load or clear. A link is a run of characters sharing a link id
 * and target in their character formats, shown coloured and underlined. Key presses, input-method
 * commits, pastes and the context menu refuse edits inside link text, and KeepTypingOutsideLinks
 * makes new text next to a link plain. defaults_ is the format from the text attributes, used for
 * cleared or emptied text.
 */
#include "controls/RichEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>

#include "controls/RichTextAdapter.h"
#include "gui/pictures/Colours.h"
#include "gui/services/WindowHandle.h"
#include "model/richtext/RtfReader.h"
#include "model/richtext/RtfWriter.h"
#include "platform/MessageHost.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// The string-table entry loaded and passed with every message Tell shows.
constexpr int32_t kProductNameString = 520;
// QTextDocument reports each paragraph end as this character.
constexpr QChar kParagraphMark = QChar::ParagraphSeparator;
// The message box style that makes its second button the default.
constexpr unsigned kSecondButtonDefault = 0x100;

bool InsertsText(const QString& text) {
  // Typing starts with a printable character or a tab; control characters such as Backspace's do
  // not count.
  return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
}

// Calls change for every piece of range with one character format, then
// writes the changed formats back.
void RewriteFormats(QTextDocument& document, int start, int end,
                    const std::function<void(QTextCharFormat&)>& change) {
  // Formats are collected first and written afterwards, since writing while walking would change
  // the fragments under the loop.
  struct Piece {
    int start;
    int end;
    QTextCharFormat format;
  };
  std::vector<Piece> pieces;
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int from = std::max(start, fragment.position());
      // Fragments are clipped to the range: a fragment from 5 to 15 in a range from 8 to 12 gives
      // a piece from 8 to 12.
      const int to = std::min(end, fragment.position() + fragment.length());
      if (from >= to) continue;
      QTextCharFormat format = fragment.charFormat();
      change(format);
      pieces.push_back({from, to, format});
    }
  }
  QTextCursor cursor(&document);
  // One edit block makes the whole rewrite a single undo step.
  cursor.beginEditBlock();
  for (const Piece& piece : pieces) {
    cursor.setPosition(piece.start);
    cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
    cursor.setCharFormat(piece.format);
  }
  cursor.endEditBlock();
}

void ClearLink(QTextCharFormat& format) {
  format.clearProperty(rtprop::kLinkId);
  format.clearProperty(rtprop::kLinkTarget);
}

}  // namespace

// On sets the link colour and underline; off takes the foreground from plain, or clears it so the
// default shows, and plain's underline.
void ApplyLinkLook(QTextCharFormat& format, bool on, const QTextCharFormat& plain) {
  if (on) {
    format.setForeground(ToQColor(kLinkColour));
    format.setFontUnderline(true);
    return;
  }
  if (plain.hasProperty(QTextFormat::ForegroundBrush)) {
    format.setForeground(plain.foreground());
  } else {
    format.clearForeground();
  }
  format.setFontUnderline(plain.fontUnderline());
}

YwRichEdit::YwRichEdit(QWidget* parent) : QTextEdit(parent) {
  // Pasted text arrives plain: foreign formatting (tables, images) has no
  // place in a caption.
  setAcceptRichText(false);
  // Dropping a dragged selection would move link text out of its link.
  setAcceptDrops(false);
  // The attributes' own background (255) is meant to be replaced by their
  // users: the editor keeps the palette's until UpdateDefaults.
  SetDefaultAttributes(YwTextAttributes{});
  // The document has nothing to undo yet, so SetParaFormat also clears the history this merge
  // leaves.
  SetParaFormat();
  document()->setModified(false);
}

std::string YwRichEdit::GetBuffer() const {
  // Unreadable RTF is handed back as it came, so saving does not lose it.
  if (unloadable_) return *unloadable_;
  if (document()->isEmpty()) return {};
  return WriteRtf(SaveRtDocument(*document()));
}

void YwRichEdit::SetBuffer(std::string_view rtf) {
  // Empty input returns at once, leaving the current content and state in place.
  if (rtf.empty()) return;
  LeaveUnloadable();
  RtDocument content;
  switch (ReadRtf(rtf, content)) {
    case RtfReadError::None:
      LoadRtDocument(content, *document());
      break;
    case RtfReadError::NotRtf:
      // Text that is not RTF is shown as plain UTF-8 text.
      setPlainText(QString::fromUtf8(rtf.data(), static_cast<qsizetype>(rtf.size())));
      break;
    default:
      // The read-only state is kept so that LeaveUnloadable can restore it.
      read_only_before_unloadable_ = isReadOnly();
      unloadable_ = std::string(rtf);
      setPlainText(QString::fromLatin1(kUnloadableText));
      setReadOnly(true);
      document()->setModified(false);
      break;
  }
  // The loaded text cannot be undone back to what was there before.
  StartFreshHistory();
}

void YwRichEdit::LeaveUnloadable() {
  if (!unloadable_) return;
  unloadable_.reset();
  setReadOnly(read_only_before_unloadable_);
}

void YwRichEdit::StartFreshHistory() { document()->clearUndoRedoStacks(); }

std::string YwRichEdit::GetPlainText() const { return toPlainText().toStdString(); }

void YwRichEdit::Clear() {
  LeaveUnloadable();
  clear();
  // clear() drops the character format; defaults_ sets what is typed next.
  setCurrentCharFormat(defaults_);
  SetParaFormat();
  document()->setModified(false);
  StartFreshHistory();
  Q_EMIT Cleared();
}

void YwRichEdit::SetParaFormat() {
  // The history is cleared only when there was nothing to undo, so a user's edits stay undoable.
  const bool fresh = !document()->isUndoAvailable();
  QTextBlockFormat format;
  format.setBottomMargin(kSpaceAfterPixels);
  textCursor().mergeBlockFormat(format);
  if (fresh) StartFreshHistory();
}

void YwRichEdit::UpdateDefaults(const YwTextAttributes& attributes) {
  SetDefaultAttributes(attributes);
  QPalette colours = palette();
  // The background goes to the palette, not to the text's format.
  colours.setColor(QPalette::Base, ToQColor(attributes.Background));
  setPalette(colours);
}

void YwRichEdit::SetDefaultAttributes(const YwTextAttributes& attributes) {
  QFont font(QString::fromStdString(attributes.Face));
  font.setPointSize(attributes.PointSize);
  font.setBold(attributes.Bold);
  font.setItalic(attributes.Italic);
  font.setUnderline(attributes.Underline);
  // The modified flag is kept across the font change, so new defaults never make the text count as
  // edited.
  const bool modified = document()->isModified();
  document()->setDefaultFont(font);
  document()->setModified(modified);

  defaults_ = QTextCharFormat();
  defaults_.setFontFamilies(QStringList{font.family()});
  defaults_.setFontPointSize(attributes.PointSize);
  defaults_.setForeground(ToQColor(attributes.Colour));
  defaults_.setFontWeight(attributes.Bold ? QFont::Bold : QFont::Normal);
  defaults_.setFontItalic(attributes.Italic);
  defaults_.setFontUnderline(attributes.Underline);
  // Existing text keeps its formats; only an empty document takes defaults_ for what is typed
  // next.
  if (document()->isEmpty()) setCurrentCharFormat(defaults_);
}

void YwRichEdit::SetSelDefault() {
  const Range range = SelectionRange();
  if (range.start == range.end) {
    setCurrentCharFormat(defaults_);
    return;
  }
  RewriteFormats(*document(), range.start, range.end, [this](QTextCharFormat& format) {
    QTextCharFormat plain = defaults_;
    // Linked characters keep their id, target and link look; everything else becomes defaults_.
    if (LinkIdOf(format) != 0) {
      plain.setProperty(rtprop::kLinkId, format.property(rtprop::kLinkId));
      plain.setProperty(rtprop::kLinkTarget, format.property(rtprop::kLinkTarget));
      ApplyLinkLook(plain, true, defaults_);
    }
    format = plain;
  });
}

YwRichEdit::Range YwRichEdit::SelectionRange() const {
  const QTextCursor cursor = textCursor();
  return {cursor.selectionStart(), cursor.selectionEnd()};
}

QTextCharFormat YwRichEdit::SelectionFormat() const {
  if (document()->isEmpty()) return defaults_;
  const Range range = SelectionRange();
  if (range.start == range.end) return currentCharFormat();
  QTextCursor cursor(document());
  // A cursor's format is that of the character before it, so start plus one reads the selection's
  // first character.
  cursor.setPosition(range.start + 1);
  return cursor.charFormat();
}

void YwRichEdit::MergeSelectionFormat(const QTextCharFormat& format) { mergeCurrentCharFormat(format); }

int YwRichEdit::GetSelectionStyle(TextStyle style) const {
  const auto holds = [style](const QTextCharFormat& format) {
    switch (style) {
      // Any weight from Bold up counts, heavier weights included.
      case TextStyle::Bold: return format.fontWeight() >= QFont::Bold;
      case TextStyle::Italic: return format.fontItalic();
      case TextStyle::Underline: return format.fontUnderline();
    }
    return false;
  };
  const Range range = SelectionRange();
  if (range.start == range.end) return holds(currentCharFormat()) ? 1 : 0;
  bool some = false;
  bool all = true;
  for (QTextBlock block = document()->findBlock(range.start); block.isValid() && block.position() < range.end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() >= range.end || fragment.position() + fragment.length() <= range.start) continue;
      if (holds(fragment.charFormat())) {
        some = true;
      } else {
        all = false;
      }
    }
  }
  // 1 when every piece holds the style, -1 when only some do, 0 when none does.
  return all ? 1 : (some ? -1 : 0);
}

uint32_t YwRichEdit::LinkAt(int position) const {
  const QTextDocument& text = *document();
  const auto plainLink = [&text](int at) -> uint32_t {
    // The count includes the final paragraph end, so the last real character stands at count minus
    // two.
    if (at < 0 || at >= text.characterCount() - 1 || text.characterAt(at) == kParagraphMark) return 0;
    QTextCursor cursor(const_cast<QTextDocument*>(&text));
    cursor.setPosition(at + 1);
    return LinkIdOf(cursor.charFormat());
  };
  if (position < 0 || position >= text.characterCount() - 1) return 0;
  if (text.characterAt(position) != kParagraphMark) return plainLink(position);
  const uint32_t before = plainLink(position - 1);
  // A paragraph end belongs to a link only when the characters on both sides share its id: in
  // "ab¶cd" all in link 3, the mark gives 3.
  return before == plainLink(position + 1) ? before : 0;
}

YwRichEdit::Range YwRichEdit::LinkRangeAtCaret() const {
  const int caret = textCursor().selectionStart();
  const uint32_t link = LinkAt(caret);
  Range range{caret, caret};
  if (link == 0) return range;
  while (LinkAt(range.start - 1) == link) --range.start;
  while (LinkAt(range.end) == link) ++range.end;
  return range;
}

int YwRichEdit::GetSelectionLink(bool atCaret) const {
  const Range range = SelectionRange();
  // At the caret, the character after it decides.
  if (atCaret || range.start == range.end) return LinkAt(range.start) != 0 ? 1 : 0;
  int links = 0;
  for (int at = range.start; at < range.end; ++at) links += LinkAt(at) != 0 ? 1 : 0;
  if (links == 0) return 0;
  // With five characters selected and two of them linked the answer is -1.
  return links == range.end - range.start ? 1 : -1;
}

bool YwRichEdit::SelTouchesHyperlink() const {
  // A link next to either end, outside the selection.
  const Range range = SelectionRange();
  const uint32_t before = LinkAt(range.start - 1);
  const uint32_t after = LinkAt(range.end);
  // With the selection from 4 to 8, a link ending at 3 and a plain character at 4 touch.
  return (before != 0 && before != LinkAt(range.start)) || (after != 0 && after != LinkAt(range.end - 1));
}

TLinkState YwRichEdit::GetLinkState() const {
  const Range range = SelectionRange();
  // The link state, the start, the length, and 1 when a link touches the selection.
  return {GetSelectionLink(false), range.start, range.end - range.start, SelTouchesHyperlink() ? 1 : 0};
}

uint32_t YwRichEdit::NextLinkId() const {
  uint32_t highest = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) highest = std::max(highest, LinkIdOf(it.fragment().charFormat()));
  }
  // One above the highest id in use; a text without links gives 1.
  return highest + 1;
}

bool YwRichEdit::InsertLink(const std::string& target) {
  Range range = SelectionRange();
  if (range.start == range.end) return false;
  const char* refusal = nullptr;
  // Later checks overwrite earlier ones: a linked selection at the start shows kLinkAtFirstChar.
  if (GetSelectionLink(false) != 0) refusal = kLinkInLink;
  if (SelTouchesHyperlink()) refusal = kLinkTouchesLink;
  if (range.start == 0) refusal = kLinkAtFirstChar;
  if (refusal != nullptr) {
    Tell(refusal, MsgBox::kOk);
    return false;
  }
  // One undo step takes the whole link back, its look and marks with it.
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  // Link text keeps its paragraph marks; tabs, line breaks and other
  // control characters are dropped.
  for (int at = range.end - 1; at >= range.start; --at) {
    const QChar character = document()->characterAt(at);
    if (character == kParagraphMark || (character.unicode() >= 32 && character != QChar::LineSeparator)) continue;
    cursor.setPosition(at);
    cursor.deleteChar();
    // The end shrinks with each deletion, so the link covers exactly the remaining text.
    --range.end;
  }
  const uint32_t link = NextLinkId();
  const QString linkTarget = QString::fromStdString(target);
  RewriteFormats(*document(), range.start, range.end, [&](QTextCharFormat& format) {
    format.setProperty(rtprop::kLinkId, link);
    format.setProperty(rtprop::kLinkTarget, linkTarget);
    ApplyLinkLook(format, true, defaults_);
  });
  cursor.endEditBlock();
  // The caret stands after the link, so what is typed next is plain text.
  cursor.setPosition(range.end);
  setTextCursor(cursor);
  // Text typed at the caret would take the link format of the character before it.
  KeepTypingOutsideLinks();
  Q_EMIT LinkLookChanged(true);
  Q_EMIT TextModified();
  return true;
}

void YwRichEdit::RemoveLink() {
  const Range link = LinkRangeAtCaret();
  // With the caret outside a link nothing is rewritten, but TextModified is still emitted.
  if (link.start != link.end) {
    RewriteFormats(*document(), link.start, link.end, [this](QTextCharFormat& format) {
      ClearLink(format);
      ApplyLinkLook(format, false, defaults_);
    });
    Q_EMIT LinkLookChanged(false);
  }
  Q_EMIT TextModified();
}

void YwRichEdit::ChangeLink(const std::string& target) {
  const Range link = LinkRangeAtCaret();
  if (link.start == link.end) return;
  const QString linkTarget = QString::fromStdString(target);
  RewriteFormats(*document(), link.start, link.end,
                 [&linkTarget](QTextCharFormat& format) { format.setProperty(rtprop::kLinkTarget, linkTarget); });
  Q_EMIT TextModified();
}

std::string YwRichEdit::LinkTarget() const {
  const Range link = LinkRangeAtCaret();
  if (link.start == link.end) return {};
  QTextCursor cursor(document());
  cursor.setPosition(link.start + 1);
  return cursor.charFormat().stringProperty(rtprop::kLinkTarget).toStdString();
}

void YwRichEdit::SetSelectionLink(bool on) {
  const Range range = SelectionRange();
  // Only the look changes; no id or target is set or removed.
  RewriteFormats(*document(), range.start, range.end,
                 [this, on](QTextCharFormat& format) { ApplyLinkLook(format, on, defaults_); });
  Q_EMIT LinkLookChanged(on);
}

bool YwRichEdit::ChangesLinkText(Range range) const {
  if (range.start == range.end) {
    const uint32_t before = LinkAt(range.start - 1);
    // A caret changes link text only inside a link: with a link from 3 to 6, a caret at 3 is
    // allowed and one at 4 is refused.
    return before != 0 && before == LinkAt(range.start);
  }
  for (int at = range.start; at < range.end; ++at) {
    if (LinkAt(at) != 0) return true;
  }
  return false;
}

bool YwRichEdit::EditedRange(QKeyEvent* event, Range& range) const {
  QTextCursor cursor = textCursor();
  range = SelectionRange();
  const bool selected = cursor.hasSelection();
  const int last = document()->characterCount() - 1;
  // Cut edits only when there is a selection; Paste always edits, even at a bare caret.
  if (event == QKeySequence::Cut) return selected;
  if (event == QKeySequence::Paste) return true;
  if (event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord) {
    if (selected) return true;
    // Without a selection the range is what the word motion spans.
    cursor.movePosition(event == QKeySequence::DeleteStartOfWord ? QTextCursor::PreviousWord : QTextCursor::NextWord,
                        QTextCursor::KeepAnchor);
    range = {cursor.selectionStart(), cursor.selectionEnd()};
    return range.start != range.end;
  }
  if (event->key() == Qt::Key_Backspace) {
    if (!selected) range = {range.start - 1, range.start};
    // Backspace at position 0 gives the range -1 to 0 and edits nothing.
    return range.start >= 0;
  }
  if (event->key() == Qt::Key_Delete) {
    if (!selected) range = {range.start, range.start + 1};
    // Delete at the end gives an end beyond the last character and edits nothing.
    return range.end <= last;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return true;
  return InsertsText(event->text());
}

bool YwRichEdit::RefuseLinkEdit(Range range) {
  if (!ChangesLinkText(range)) return false;
  Tell(kLinkProtectedText, MsgBox::kOk | MsgBox::kIconInformation);
  return true;
}

int YwRichEdit::Tell(const char* text, unsigned style) {
  return ShowMessageBox(ToWindowHandle(this), text, std::string(LoadStr(kProductNameString)), style);
}

void YwRichEdit::KeepTypingOutsideLinks() {
  // The format the caret would type with, that of the character before it.
  QTextCharFormat format = textCursor().charFormat();
  if (LinkIdOf(format) == 0) return;
  ClearLink(format);
  ApplyLinkLook(format, false, defaults_);
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    // The typed text replaces the selection in the format of its start.
    cursor.removeSelectedText();
  }
  // The cursor takes the removal; the current format then applies to the next insertion.
  setTextCursor(cursor);
  setCurrentCharFormat(format);
}

bool YwRichEdit::ToggleStyleKey(QKeyEvent* event) {
  QTextCharFormat change;
  if (event->matches(QKeySequence::Bold)) {
    // Bold is taken away only when the whole selection is bold; a mixed or plain selection becomes
    // bold.
    change.setFontWeight(GetSelectionStyle(TextStyle::Bold) == 1 ? QFont::Normal : QFont::Bold);
  } else if (event->matches(QKeySequence::Italic)) {
    change.setFontItalic(GetSelectionStyle(TextStyle::Italic) != 1);
  } else if (event->matches(QKeySequence::Underline)) {
    change.setFontUnderline(GetSelectionStyle(TextStyle::Underline) != 1);
  } else {
    return false;
  }
  MergeSelectionFormat(change);
  Q_EMIT TextModified();
  return true;
}

bool YwRichEdit::event(QEvent* event) {
  // The style keys belong to the editor while it has the focus, before any
  // window shortcut on the same keys.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Bold) || key->matches(QKeySequence::Italic) ||
        key->matches(QKeySequence::Underline)) {
      // Accepting the override makes the key arrive as a key press here instead of firing a
      // shortcut.
      event->accept();
      return true;
    }
  }
  return QTextEdit::event(event);
}

void YwRichEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    // Read-only text gets the standard keys only, such as moving and copying.
    QTextEdit::keyPressEvent(event);
    return;
  }
  if (ToggleStyleKey(event)) return;
  const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
  // The second button, No, is the default, so a stray Enter keeps the text.
  if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ShiftModifier) &&
      Tell(kClearQuestion, MsgBox::kYesNo | MsgBox::kIconExclamation | kSecondButtonDefault) == MsgBox::kIdYes) {
    selectAll();
    Clear();
    // Unlike a clear that loads nothing, the user's is an edit to store.
    document()->setModified(true);
  }
  // A refused edit changes nothing, the format of the text included.
  Range range;
  // A refused key shows the message and is dropped before anything changes.
  if (EditedRange(event, range) && RefuseLinkEdit(range)) return;
  if (erase && !(event->modifiers() & Qt::ShiftModifier) &&
      document()->characterCount() - 1 <= SelectionRange().end - SelectionRange().start) {
    selectAll();
    SetSelDefault();
  }
  if (InsertsText(event->text()) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    KeepTypingOutsideLinks();
  }
  QTextEdit::keyPressEvent(event);
  // Erasing down to an empty document also returns to defaults_.
  if (erase && document()->isEmpty()) setCurrentCharFormat(defaults_);
}

void YwRichEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Only a commit inserts text; pre-edit text passes unchecked.
  const bool commits = !event->commitString().isEmpty();
  if (commits) {
    if (RefuseLinkEdit(SelectionRange())) return;
    KeepTypingOutsideLinks();
  }
  QTextEdit::inputMethodEvent(event);
  if (commits) Q_EMIT TextModified();
}

void YwRichEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // Cutting or deleting link text is refused as a key would be.
  if (ChangesLinkText(SelectionRange())) {
    for (QAction* action : menu->actions()) {
      const QString name = action->objectName();
      // The standard menu's actions are found by the object names Qt gives them.
      if (name == u"edit-cut" || name == u"edit-delete") action->setEnabled(false);
    }
  }
  menu->exec(event->globalPos());
}

// Any source carrying text is taken, rich or not; only its plain text is inserted.
bool YwRichEdit::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void YwRichEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText() || RefuseLinkEdit(SelectionRange())) return;
  KeepTypingOutsideLinks();
  textCursor().insertText(source->text());
  Q_EMIT TextModified();
}

}  // namespace glx
