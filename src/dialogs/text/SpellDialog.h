#pragma once
// TSpellDlg: the spelling window. Shown once for each unknown word, it
// offers up to ten suggestions and closes with the user's answer (Action).
// Add asks first whether the word should go into the user dictionary.
// Placed by the spelling window's settings record: it reopens where it was
// last closed.

#include <QString>
#include <QStringList>

#include "gui/Dialog.h"
#include "model/spelling/SpellSession.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace glx {

class TSpellDlg : public GDialog {
 public:
  explicit TSpellDlg(QWidget* parent = nullptr);

  // The word to ask about; the first suggestion (else the word) stands
  // ready as the replacement.
  void Ask(const QString& word, const QStringList& suggestions);

  // The answer; Cancel unless a button other than Cancel closed the window.
  SpellAction Action() const { return action_; }
  QString Replacement() const;

 private:
  void Answer(SpellAction action);
  void OnAdd();
  void OnSuggestion(QListWidgetItem* item);

  QLineEdit* ebxWord_;
  QLineEdit* ebxChangeTo_;
  QListWidget* lbxSuggestions_;
  SpellAction action_ = SpellAction::Cancel;
};

}  // namespace glx
