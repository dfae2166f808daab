/*
 * Runs one spelling check over rich edit documents. OpenDictionary creates session_, which keeps
 * the user's answers until CloseDictionary. SpellCheck walks the words of the checked range with
 * NextWord and skips any word touching link text. It lets session_->Judge accept a word, replace
 * it directly or ask the user. Asking goes through window_, a TSpellDlg created on first use and
 * kept for the rest of the check. Replace returns the change in length, so the scan position and
 * the range end move with each edit.
 */
#include "dialogs/text/SpellChecker.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <cerrno>

#include "controls/RichEdit.h"
#include "controls/RichTextAdapter.h"
#include "gui/Placement.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "platform/Format.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

// The dialog offers at most this many suggestions for each unknown word.
constexpr size_t kSuggestionCount = 10;
constexpr const char* kNoDictionary =
    "No English dictionary is installed, so spelling cannot be checked.\n"
    "Install the package hunspell-en-us and check again.";
constexpr const char* kNotAdded =
    "\"%s\" could not be added to the user dictionary %s\n%s\nIt is accepted until this check ends.";

bool HasLetterOrDigit(QStringView text) {
  for (const QChar c : text)
    if (c.isLetterOrNumber()) return true;
  return false;
}

QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

// The size of window with its frame: its own frame once the window system
// has framed it; before that, the frame its owner's window has.
QSize FramedSize(const QWidget& window, const QWidget* owner) {
  const QWindow* handle = window.windowHandle();
  // Frame and client geometry differ only once the window system has framed the window.
  if (handle != nullptr && handle->frameGeometry() != handle->geometry()) return handle->frameGeometry().size();
  const QWindow* ownerHandle = owner != nullptr ? owner->window()->windowHandle() : nullptr;
  // For example, a 400 by 200 window whose owner has frame margins of 8, 31, 8 and 8 gives 416 by
  // 239.
  return window.size().grownBy(ownerHandle != nullptr ? ownerHandle->frameMargins() : QMargins());
}

}  // namespace

SpellChecker::SpellChecker(QWidget* owner, std::string dictionaryBase, std::string userDictionary)
    : owner_(owner), dictionary_base_(std::move(dictionaryBase)), user_dictionary_(std::move(userDictionary)) {}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::OpenDictionary() {
  // A session already open is kept with its remembered answers; only a failed open is retried
  // later.
  if (!session_) {
    std::optional<SpellDictionary> dictionary = SpellDictionary::Open(dictionary_base_, user_dictionary_);
    if (!dictionary) {
      CMessage::Box(ToWindowHandle(owner_), kNoDictionary, MsgBox::kOk | MsgBox::kIconExclamation);
      return false;
    }
    session_.emplace(std::move(*dictionary));
  }
  return true;
}

void SpellChecker::CloseDictionary() {
  window_.reset();
  session_.reset();
}

bool SpellChecker::SpellCheck(YwRichEdit& editor) {
  if (!session_) return false;
  QTextDocument& document = *editor.document();
  const QTextCursor selection = editor.textCursor();
  // Selection mode with nothing selected checks the whole text.
  const bool selected = mode_ == SpellCheckMode::Selection && selection.hasSelection();
  int position = selected ? selection.selectionStart() : 0;
  // characterCount includes the document's closing paragraph separator, which is left out of the
  // range.
  int end = selected ? selection.selectionEnd() : document.characterCount() - 1;
  bool changed = false;
  // Each pass resumes at the previous word's end, so each word is judged once.
  while (const std::optional<Word> word = NextWord(document, position, end)) {
    position = word->end;
    if (IsLinkText(document, *word)) continue;
    // The plain text is read again for each word because earlier replacements change it.
    const QString text = document.toPlainText().mid(word->start, word->end - word->start);
    const std::string utf8 = text.toStdString();
    const SpellVerdict verdict = session_->Judge(utf8);
    QString replacement = QString::fromStdString(verdict.replacement);
    // Accepted words are skipped. Any other verdict than Ask falls through and applies the
    // verdict's replacement without asking.
    if (verdict.kind == SpellVerdict::Kind::Accept) continue;
    if (verdict.kind == SpellVerdict::Kind::Ask) {
      const SpellAction action = Ask(editor, *word, text, replacement);
      if (action == SpellAction::Cancel) {
        result_ = SpellResult::Cancelled;
        return changed;
      }
      // A failed Remember shows the errno text in a message box and the check goes on; the word is
      // still handled by the user's answer.
      if (!session_->Remember(action, utf8, replacement.toStdString())) {
        CMessage::Box(ToWindowHandle(owner_), Format(kNotAdded, utf8, user_dictionary_, FormatSystemError(errno)),
                      MsgBox::kIconStop);
      }
      // Only Change and Change All edit the text; every other answer leaves the word as it is.
      if (action != SpellAction::Change && action != SpellAction::ChangeAll) continue;
    }
    // A replacement equal to the word changes nothing and does not count as a change.
    if (replacement == text) continue;
    const int delta = Replace(document, *word, replacement);
    // For example, replacing "alot" (4) with "a lot" (5) gives a delta of 1, so position and end
    // both move by one and still cover the same remaining text.
    position += delta;
    end += delta;
    changed = true;
  }
  // An earlier Cancelled or Changed result stays until ClearResult when this text is left
  // unchanged.
  if (changed) result_ = SpellResult::Changed;
  return changed;
}

std::optional<SpellChecker::Word> SpellChecker::NextWord(const QTextDocument& document, int from, int end) {
  const QString text = document.toPlainText();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(from);
  // toNextBoundary gives -1 when no boundary follows, so there is no word.
  if (!finder.isAtBoundary() && finder.toNextBoundary() < 0) return std::nullopt;
  while (finder.position() >= 0 && finder.position() < end) {
    const int start = finder.position();
    // Only spans that begin at a word start are candidates. Spaces and punctuation between words
    // are also rejected by the letter-or-digit test.
    const bool starts = finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
    const int next = finder.toNextBoundary();
    if (next < 0) break;
    if (starts && HasLetterOrDigit(QStringView(text).mid(start, next - start))) return Word{start, next};
  }
  return std::nullopt;
}

bool SpellChecker::IsLinkText(QTextDocument& document, Word word) {
  QTextCursor cursor(&document);
  for (int position = word.start; position < word.end; ++position) {
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    // A single linked character makes the whole word count as link text.
    if (LinkIdOf(cursor.charFormat()) != 0) return true;
  }
  return false;
}

SpellAction SpellChecker::Ask(YwRichEdit& editor, Word word, const QString& text, QString& replacement) {
  QTextCursor shown(editor.document());
  // The word is selected and scrolled into view so the user sees it while the window asks.
  shown.setPosition(word.start);
  shown.setPosition(word.end, QTextCursor::KeepAnchor);
  editor.setTextCursor(shown);
  editor.ensureCursorVisible();
  if (!window_) window_ = std::make_unique<TSpellDlg>(owner_);
  window_->Ask(text, ToQStrings(session_->Dictionary().Suggest(text.toStdString(), kSuggestionCount)));
  // Its place depends on its size: both are set before it shows.
  if (place_) {
    // The window is sized first so FramedSize measures its real size before place_ chooses the
    // point.
    SizeBeforeShowing(*window_);
    window_->PlaceAt(place_(FramedSize(*window_, owner_)));
  }
  // Any result other than OK ends the whole check as cancelled.
  if (RunModal(*window_) != GDialog::kResultOk) return SpellAction::Cancel;
  replacement = window_->Replacement();
  return window_->Action();
}

int SpellChecker::Replace(QTextDocument& document, Word word, const QString& text) {
  QTextCursor cursor(&document);
  // The cursor after the first character gives that character's format, which the new text takes.
  cursor.setPosition(word.start + 1);
  const QTextCharFormat format = cursor.charFormat();
  cursor.setPosition(word.start);
  cursor.setPosition(word.end, QTextCursor::KeepAnchor);
  cursor.insertText(text, format);
  // For example, "teh" replaced by "the" gives 0, and "recieve" replaced by "receive" also gives
  // 0.
  return static_cast<int>(text.size()) - (word.end - word.start);
}

}  // namespace glx
