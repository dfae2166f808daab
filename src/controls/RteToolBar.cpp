/*
 * Builds a formatting tool bar whose commands act on the YwRichEdit last passed to SetEditor,
 * emitting Modified after edits made through it. Each change is a QTextCharFormat carrying one
 * property, merged into the selection so the other attributes stay. Handlers skip the editor while
 * none is bound, and editor_ is a QPointer, so a destroyed editor reads as none. In the other
 * direction, OnEditSelChange copies the selection's format into the buttons and combo boxes, and
 * OnLinkState records for OnLink whether the caret is in a link.
 */
#include "controls/RteToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "controls/ColourChooser.h"
#include "controls/RichEdit.h"
#include "gui/pictures/Colours.h"
#include "gui/pictures/Pictures.h"
#include "gui/services/WidgetControl.h"
#include "model/system/IntegerText.h"
#include "model/system/desktop/Controls.h"
#include "model/system/desktop/Fonts.h"

namespace glx {
namespace {

// Indexes handed to RichTextGlyph; the link button's two, 7 and 8, come from the class as
// kLinkGlyph and kInsideLinkGlyph.
constexpr int kUndoGlyph = 0;
constexpr int kBoldGlyph = 1;
constexpr int kItalicGlyph = 2;
constexpr int kUnderlineGlyph = 3;
constexpr int kColourGlyph = 4;
constexpr int kDefaultGlyph = 5;
constexpr int kSpellGlyph = 6;

QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list.append(QString::fromStdString(text));
  return list;
}

}  // namespace

TTRteToolBar::TTRteToolBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  bar_ = new QToolBar;
  bar_->setObjectName(QStringLiteral("tbFormat"));
  bar_->setIconSize(QSize(16, 16));
  layout->addWidget(bar_);

  undo_ = AddButton("ftbUndo", kUndoGlyph, "", false);
  connect(undo_, &QToolButton::clicked, this, &TTRteToolBar::OnUndo);
  link_ = AddButton("ftbLink", kLinkGlyph, "", false);
  connect(link_, &QToolButton::clicked, this, &TTRteToolBar::OnLink);
  bar_->addSeparator();
  bold_ = AddButton("ftbBold", kBoldGlyph, "Bold", true);
  italic_ = AddButton("ftbItalic", kItalicGlyph, "Italic", true);
  underline_ = AddButton("ftbUnderline", kUnderlineGlyph, "Underline", true);
  // The numbers are the cases of OnFontStyle's switch: 1 bold, 2 italic, and 3, which reaches its
  // default branch, underline.
  connect(bold_, &QToolButton::clicked, this, [this] { OnFontStyle(1); });
  connect(italic_, &QToolButton::clicked, this, [this] { OnFontStyle(2); });
  connect(underline_, &QToolButton::clicked, this, [this] { OnFontStyle(3); });
  bar_->addSeparator();

  std::vector<std::string> faces;
  FillFontNameList(faces);
  typeface_ = new QComboBox;
  typeface_->setObjectName(QStringLiteral("cboTypeface"));
  typeface_->setToolTip(QStringLiteral("Font"));
  QStringList sorted = ToQStrings(faces);
  // Sorted case-sensitively before adding, so the box lists names alphabetically whatever order
  // FillFontNameList gives.
  sorted.sort();
  typeface_->addItems(sorted);
  typeface_->setMinimumContentsLength(14);
  typeface_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(typeface_, &QComboBox::activated, this, &TTRteToolBar::OnTypeface);
  bar_->addWidget(typeface_);

  std::vector<std::string> sizes;
  FillFontSizeList(sizes);
  point_size_ = new QComboBox;
  point_size_->setObjectName(QStringLiteral("cboPointSize"));
  point_size_->setToolTip(QStringLiteral("Font size"));
  // Editable so a size can be typed; OnPointSize reads the number before any "pt", so "12pt" and a
  // typed "12" lead to the same parse.
  point_size_->setEditable(true);
  point_size_->addItems(ToQStrings(sizes));
  connect(point_size_, &QComboBox::activated, this, &TTRteToolBar::OnPointSize);
  bar_->addWidget(point_size_);
  bar_->addSeparator();

  connect(AddButton("ftbColor", kColourGlyph, "Text color", false), &QToolButton::clicked, this,
          &TTRteToolBar::OnColour);
  bar_->addSeparator();
  connect(AddButton("ftbDefault", kDefaultGlyph, "Default attributes", false), &QToolButton::clicked, this,
          &TTRteToolBar::OnDefault);
  spell_separator_ = bar_->addSeparator();
  // Spelling is wired by the main window, which may hide it.
  AddButton("ftbSpellCheck", kSpellGlyph, "", false);
  // AddButton returns the button, but a widget in a tool bar is hidden through its action, which
  // is the last one the bar has just added.
  spell_button_ = bar_->actions().constLast();

  WidgetControl control(bar_);
  EnableControls(control, false);
}

QToolButton* TTRteToolBar::AddButton(const char* name, int glyph, const char* hint, bool checkable) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromUtf8(name));
  button->setIcon(RichTextGlyph(glyph));
  button->setToolTip(QString::fromUtf8(hint));
  button->setCheckable(checkable);
  button->setFixedSize(24, 24);
  bar_->addWidget(button);
  return button;
}

void TTRteToolBar::SetEditor(YwRichEdit* editor) {
  // Rebinding the same editor returns early, keeping the current connections instead of dropping
  // and remaking them.
  if (editor_ == editor) return;
  // Cut before editor_ changes, so no signal from the old editor or its document updates the
  // buttons after the switch.
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  editor_ = editor;
  if (editor == nullptr) return;
  // Undo follows the history (a load empties it), the style buttons the
  // format (the style keys change it without moving the selection).
  connections_ = {
      connect(editor->document(), &QTextDocument::undoAvailable, this,
              [this](bool can) { undo_->setEnabled(can); }),
      connect(editor, &QTextEdit::currentCharFormatChanged, this, [this] { OnEditSelChange(0, editor_); }),
  };
}

// A widget in a tool bar hides through its action.
void TTRteToolBar::SetSpellButtonVisible(bool visible) {
  spell_separator_->setVisible(visible);
  spell_button_->setVisible(visible);
}

void TTRteToolBar::OnLinkState(bool insideLink, YwRichEdit*) {
  inside_link_ = insideLink;
  link_->setIcon(RichTextGlyph(insideLink ? kInsideLinkGlyph : kLinkGlyph));
}

// The length argument is ignored: the state is read from the editor itself, which is why the
// format-change connection can pass 0.
void TTRteToolBar::OnEditSelChange(int, YwRichEdit* editor) {
  if (editor == nullptr) return;
  // An empty document reports the editor's DefaultFormat, so the buttons show the default
  // attributes rather than the empty selection's format.
  const QTextCharFormat attributes = editor->document()->isEmpty() ? editor->DefaultFormat()
                                                                   : editor->SelectionFormat();
  undo_->setEnabled(editor->document()->isUndoAvailable());
  const TLinkState state = editor->GetLinkState();
  // Enabled on protectedState 1, or on protectedState 0 with a non-empty selection starting at
  // position 1 or later that does not touch a link; a selection starting at 0 leaves it disabled.
  link_->setEnabled(state.protectedState == 1 || (state.protectedState == 0 && state.selLength > 0 &&
                                                  state.selStart >= 1 && state.touchesLink == 0));
  bold_->setChecked(attributes.fontWeight() >= QFont::Bold);
  italic_->setChecked(attributes.fontItalic());
  underline_->setChecked(attributes.fontUnderline());
  const QStringList families = attributes.fontFamilies().toStringList();
  // A family missing from the list, or no family at all, leaves the combo box on its previous
  // entry.
  const int face = families.isEmpty() ? -1 : typeface_->findText(families.first());
  if (face >= 0) typeface_->setCurrentIndex(face);
  typeface_->setToolTip(typeface_->currentText());
  // Sizes are matched as rounded whole points with the "pt" suffix: 10.5 becomes "11pt"; a size
  // not in the list leaves the box as it was.
  const int size = point_size_->findText(QStringLiteral("%1pt").arg(qRound(attributes.fontPointSize())));
  if (size >= 0) point_size_->setCurrentIndex(size);
}

void TTRteToolBar::OnUndo() {
  if (!editor_) return;
  editor_->undo();
  Q_EMIT Modified();
}

// Outside a link the button always asks for a target; inside one, Shift-click edits the target and
// a plain click removes the link.
void TTRteToolBar::OnLink() {
  if (!editor_) return;
  if (!inside_link_) {
    EditHyperlink(editor_);
    // Returns without emitting, since EditHyperlink emits Modified itself when it changes
    // anything.
    return;
  }
  if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
    EditHyperlink(editor_);
  } else {
    editor_->RemoveLink();
  }
  Q_EMIT Modified();
}

void TTRteToolBar::EditHyperlink(YwRichEdit* editor) {
  // Without an installed asker nothing happens; a cancelled dialog (no value) or an empty target
  // also leaves the text alone.
  if (editor == nullptr || !ask_link_) return;
  const std::string current = editor->LinkTarget();
  const std::optional<std::string> link = ask_link_(this, current);
  if (!link || link->empty()) return;
  if (!current.empty()) {
    editor->ChangeLink(*link);
  } else {
    editor->InsertLink(*link);
  }
  Q_EMIT Modified();
}

// A checkable button has already toggled when clicked fires, so isChecked gives the state to
// apply.
void TTRteToolBar::OnFontStyle(int style) {
  if (!editor_) return;
  QTextCharFormat change;
  switch (style) {
    case 1: change.setFontWeight(bold_->isChecked() ? QFont::Bold : QFont::Normal); break;
    case 2: change.setFontItalic(italic_->isChecked()); break;
    default: change.setFontUnderline(underline_->isChecked()); break;
  }
  editor_->MergeSelectionFormat(change);
  typeface_->setToolTip(typeface_->currentText());
  Q_EMIT Modified();
}

void TTRteToolBar::OnTypeface() {
  if (editor_) {
    QTextCharFormat change;
    change.setFontFamilies(QStringList{typeface_->currentText()});
    editor_->MergeSelectionFormat(change);
    Q_EMIT Modified();
  }
  typeface_->setToolTip(typeface_->currentText());
}

void TTRteToolBar::OnPointSize() {
  if (!editor_) return;
  const QString text = point_size_->currentText();
  // Text up to "pt" is parsed: "14pt" gives 14; without "pt", indexOf returns -1 and left keeps
  // the whole text.
  const int32_t size = ExtractInteger(text.left(text.indexOf(QStringLiteral("pt"))).toStdString());
  if (size > 0) {
    QTextCharFormat change;
    change.setFontPointSize(size);
    editor_->MergeSelectionFormat(change);
  }
  Q_EMIT Modified();
}

void TTRteToolBar::OnColour() {
  if (!editor_) return;
  QTextCharFormat current = editor_->SelectionFormat();
  // A selection with no colour of its own starts the chooser from the default format's colour.
  if (!current.hasProperty(QTextFormat::ForegroundBrush)) current = editor_->DefaultFormat();
  const std::optional<WinColour> chosen = ChooseColour(this, ToWinColour(current.foreground().color()));
  if (chosen) {
    QTextCharFormat change;
    change.setForeground(ToQColor(*chosen));
    editor_->MergeSelectionFormat(change);
  }
  Q_EMIT Modified();
}

void TTRteToolBar::OnDefault() {
  if (!editor_) return;
  editor_->SetSelDefault();
  Q_EMIT Modified();
}

}  // namespace glx
