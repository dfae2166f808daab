/*
 * Builds the spelling window: a read-only field for the unknown word, an editable change-to field
 * and a suggestions list, with a column of six buttons. Ask must be called before each showing. It
 * resets the answer and fills the fields for that word. Each answering button goes through Answer,
 * which records a SpellAction and closes the window with kResultOk. The caller then reads Action
 * and Replacement, and Replacement is whatever the change-to field holds at that moment.
 */
#include "dialogs/text/SpellDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/NamedButton.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/settings/ConfigRecords.h"

namespace glx {
namespace {
const PlacementSpec kSpellPlacement{cfg::kSpellingPos, PlacementFields::Position, PlacementFields::Position,
                                    SettingsFailure::Silent};

// The buddy lets a caption's & mnemonic, as in "Change &to:", move focus to the field below it.
QLabel* Label(const char* name, const char* caption, QWidget* buddy) {
  auto* label = new QLabel(QString::fromLatin1(caption));
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}
}  // namespace

TSpellDlg::TSpellDlg(QWidget* parent)
    : GDialog(parent, kSpellPlacement, 0),
      ebxWord_(new QLineEdit),
      ebxChangeTo_(new QLineEdit),
      lbxSuggestions_(new QListWidget) {
  setWindowTitle(QStringLiteral("Glimmerax Spell Check"));
  ebxWord_->setObjectName(QStringLiteral("ebxWord"));
  ebxWord_->setReadOnly(true);
  ebxChangeTo_->setObjectName(QStringLiteral("ebxChangeTo"));
  lbxSuggestions_->setObjectName(QStringLiteral("lbxSuggestions"));

  auto* change = NamedButton("btnChange", "&Change");
  auto* changeAll = NamedButton("btnChangeAll", "Change A&ll");
  auto* ignore = NamedButton("btnIgnore", "&Ignore");
  auto* ignoreAll = NamedButton("btnIgnoreAll", "I&gnore All");
  auto* add = NamedButton("btnAdd", "&Add");
  auto* cancel = NamedButton("btnCancel", "Cancel");
  change->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(Label("lblNotFound", "Not in dictionary:", ebxWord_), 0, 0);
  grid->addWidget(ebxWord_, 1, 0);
  grid->addWidget(Label("lblChangeTo", "Change &to:", ebxChangeTo_), 2, 0);
  grid->addWidget(ebxChangeTo_, 3, 0);
  grid->addWidget(Label("lblSuggestions", "&Suggestions:", lbxSuggestions_), 4, 0);
  grid->addWidget(lbxSuggestions_, 5, 0, 2, 1);
  auto* buttons = new QVBoxLayout;
  // The order sets the column from top to bottom; the extra space after Ignore All and Change All
  // separates the ignore pair, the change pair and Add.
  for (QPushButton* button : {ignore, ignoreAll, change, changeAll, add}) {
    buttons->addWidget(button);
    if (button == ignoreAll || button == changeAll) buttons->addSpacing(8);
  }
  buttons->addStretch();
  buttons->addWidget(cancel);
  // The button column sits beside the fields from row 1 through row 6.
  grid->addLayout(buttons, 1, 1, 6, 1);
  resize(360, 260);

  // Each connection captures its own action by value, so every button reports the action it was
  // wired with.
  const auto answer = [this](QPushButton* button, SpellAction action) {
    connect(button, &QPushButton::clicked, this, [this, action] { Answer(action); });
  };
  answer(change, SpellAction::Change);
  answer(changeAll, SpellAction::ChangeAll);
  answer(ignore, SpellAction::Ignore);
  answer(ignoreAll, SpellAction::IgnoreAll);
  connect(add, &QPushButton::clicked, this, &TSpellDlg::OnAdd);
  connect(cancel, &QPushButton::clicked, this, &TSpellDlg::reject);
  connect(lbxSuggestions_, &QListWidget::currentItemChanged, this, &TSpellDlg::OnSuggestion);
  // Double-clicking a suggestion answers Change with whatever the change-to field then holds.
  connect(lbxSuggestions_, &QListWidget::itemDoubleClicked, this, [this] { Answer(SpellAction::Change); });
}

void TSpellDlg::Ask(const QString& word, const QStringList& suggestions) {
  // Without this reset, closing with Cancel would leave the previous word's answer in place.
  action_ = SpellAction::Cancel;
  ebxWord_->setText(word);
  // The blocker keeps clear and setCurrentRow from calling OnSuggestion; the change-to text is set
  // directly below instead. For "teh" with {"the", "tea"}, row 0 is selected and the field shows
  // "the"; with no suggestions it shows "teh".
  const QSignalBlocker quiet(lbxSuggestions_);
  lbxSuggestions_->clear();
  lbxSuggestions_->addItems(suggestions);
  if (!suggestions.isEmpty()) lbxSuggestions_->setCurrentRow(0);
  ebxChangeTo_->setText(suggestions.isEmpty() ? word : suggestions.front());
  // Selecting the whole text lets typing replace the proposal at once.
  ebxChangeTo_->selectAll();
  ebxChangeTo_->setFocus();
}

QString TSpellDlg::Replacement() const { return ebxChangeTo_->text(); }

void TSpellDlg::Answer(SpellAction action) {
  action_ = action;
  done(kResultOk);
}

void TSpellDlg::OnAdd() {
  const std::string question = "Add \"" + ebxWord_->text().toStdString() + "\" to the user dictionary?";
  // Only Yes answers Add and closes the window; No leaves it open on the same word.
  if (CMessage::Box(ToWindowHandle(this), question, MsgBox::kYesNo | MsgBox::kIconQuestion) == MsgBox::kIdYes)
    Answer(SpellAction::Add);
}

void TSpellDlg::OnSuggestion(QListWidgetItem* item) {
  // The item is null when the list loses its current row, and then the change-to text is kept.
  if (item != nullptr) ebxChangeTo_->setText(item->text());
}

}  // namespace glx
