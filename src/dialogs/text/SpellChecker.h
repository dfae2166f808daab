#pragma once
// SpellChecker: checks the text of rich edit controls word by word against
// the English dictionary, asking about each unknown word in the spelling
// window and replacing corrections in place. Link text is never checked.
// One check runs from OpenDictionary to CloseDictionary; its answers
// ("Ignore All", "Change All") hold for every text checked in between.
//
// The result state tells the caller how the texts checked since it was
// last cleared went: 0 nothing changed, 1 a text was changed, 2 the user
// cancelled.

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/text/SpellDialog.h"
#include "model/spelling/SpellSession.h"

class QTextDocument;
class QWidget;

namespace glx {

class YwRichEdit;

enum class SpellCheckMode : int8_t {
  FromStart = 0,  // the whole text
  Selection = 2,  // the selected text only
};

enum class [[nodiscard]] SpellResult : int8_t { None = 0, Changed = 1, Cancelled = 2 };

class SpellChecker {
 public:
  // owner: the window the spelling window and messages belong to.
  SpellChecker(QWidget* owner, std::string dictionaryBase, std::string userDictionary);
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // Starts a check. Without an English dictionary it says so in a message
  // box and gives false; the next check tries again.
  bool OpenDictionary();
  // Ends the check: closes the spelling window and forgets the answers.
  void CloseDictionary();

  void SetSpellCheckMode(SpellCheckMode mode) { mode_ = mode; }
  // Where the spelling window goes each time it opens, given its size;
  // without one it opens where it was last closed.
  using WindowPlacement = std::function<QPoint(QSize window)>;
  void SetWindowPlacement(WindowPlacement place) { place_ = std::move(place); }
  // Checks editor (nothing before OpenDictionary). True when it changed the
  // text, which may also happen before the user cancels.
  bool SpellCheck(YwRichEdit& editor);

  SpellResult Result() const { return result_; }
  void ClearResult() { result_ = SpellResult::None; }

  // The spelling window once a word was asked about in this check; null
  // before and after.
  TSpellDlg* SpellWindow() const { return window_.get(); }

 private:
  struct Word {
    int start = 0;
    int end = 0;
  };
  // The next word starting in [from, end) of document; none when there is
  // none.
  static std::optional<Word> NextWord(const QTextDocument& document, int from, int end);
  static bool IsLinkText(QTextDocument& document, Word word);
  // The user's answer about the word, selected in editor.
  SpellAction Ask(YwRichEdit& editor, Word word, const QString& text, QString& replacement);
  // The word's characters become text in the format of its first one; the
  // change in length.
  static int Replace(QTextDocument& document, Word word, const QString& text);

  QWidget* owner_;
  std::string dictionary_base_;
  std::string user_dictionary_;
  std::optional<SpellSession> session_;
  std::unique_ptr<TSpellDlg> window_;
  SpellCheckMode mode_ = SpellCheckMode::FromStart;
  SpellResult result_ = SpellResult::None;
  WindowPlacement place_;
};

}  // namespace glx
