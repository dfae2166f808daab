/*
 * Builds the caption pane. A row holding the float button and the formatting bar sits above a
 * vertical splitter, and the splitter holds the caption and annotation editors, each under its
 * label. The pane filters both editors' events. When an editor gains the focus, the bar, the
 * context menu and the panel's current editor all move to it. Keys become signals: CharacterTyped
 * for a key that changes text in a writable editor, NextNodeFromAnnotation for plain Tab in the
 * annotation, and StepNode for PageUp/PageDown. SetEditState stores the caption's editability in
 * its label's enabled state, and CaptionEditable reads it back from there.
 */
#include "mainwindow/captions/CaptionPane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "controls/RichEdit.h"
#include "controls/RteFormatMenu.h"
#include "controls/RteToolBar.h"
#include "dialogs/text/HyperlinkDialog.h"
#include "gui/services/WidgetControl.h"
#include "model/system/desktop/Controls.h"

namespace glx {
namespace {

// The caption editor's floor in the splitter, so dragging the divider cannot squeeze it below this
// height.
constexpr int kMinCaptionHeight = 84;

// Lines stay unwrapped and scroll bars appear only when needed. With wantTabs false, Tab moves the
// focus instead of inserting a tab. The context menu is left to the customContextMenuRequested
// signal, which the constructor connects.
YwRichEdit* MakeEditor(QWidget* parent, const char* name, bool wantTabs) {
  auto* editor = new YwRichEdit(parent);
  editor->setObjectName(name);
  editor->setFont(QFont("Arial"));
  editor->setLineWrapMode(QTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor->setTabChangesFocus(!wantTabs);
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  return editor;
}

// Whether a key typed into an editor changes its text: a character,
// erasing, a new line, cutting, pasting, undoing or redoing; not a caret
// move, a copy or a modifier alone.
bool ChangesText(const QKeyEvent& key) {
  // Standard keys are tested first: their chords (such as Ctrl+V) carry the Control modifier,
  // which the test further down would reject.
  for (const QKeySequence::StandardKey edit :
       {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
    if (key.matches(edit)) return true;
  // These keys change the text, but their text() is a control character or nothing, so the
  // printable test below would miss them.
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      break;
  }
  // Control chords type nothing, whatever text the platform attaches.
  if (key.modifiers() & Qt::ControlModifier) return false;
  const QString text = key.text();
  // An empty text (a modifier alone, an arrow key) or a non-printable one (Escape) types nothing.
  // For example, Shift+A gives "A", which is printable, so the result is true.
  return !text.isEmpty() && text.front().isPrint();
}

// A labelled editor as the next pane of editors.
std::pair<QLabel*, YwRichEdit*> AddEditor(QSplitter& editors, const char* caption,
                                          const char* labelName, const char* editorName,
                                          bool wantTabs) {
  // The box has no margins of its own. Its parent is the splitter, and the label sits above the
  // editor inside it.
  auto* box = new QWidget(&editors);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(caption, box);
  label->setObjectName(labelName);
  YwRichEdit* editor = MakeEditor(box, editorName, wantTabs);
  layout->addWidget(label);
  layout->addWidget(editor);
  return {label, editor};
}

}  // namespace

CaptionPane::CaptionPane(QWidget* parent) : YwRichEditPanel(parent) {
  setObjectName("pnlText");
  setMinimumHeight(kMinimumHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* pnlFloat = new QWidget(this);
  pnlFloat->setObjectName("pnlFloat");
  auto* barLayout = new QHBoxLayout(pnlFloat);
  barLayout->setContentsMargins(0, 0, 0, 0);
  btnFloat_ = new QToolButton(pnlFloat);
  btnFloat_->setObjectName("btnFloat");
  btnFloat_->setAutoRaise(true);
  barLayout->addWidget(btnFloat_);
  tbFormat_ = new TTRteToolBar(pnlFloat);
  tbFormat_->setObjectName("tbFormat");
  // Inserting a link through the bar asks for it with the hyperlink dialog.
  tbFormat_->SetLinkAsker(AskHyperlink);
  barLayout->addWidget(tbFormat_);
  barLayout->addStretch();
  layout->addWidget(pnlFloat);

  auto* editors = new QSplitter(Qt::Vertical, this);
  std::tie(lblImageCaption_, rteCaption_) =
      AddEditor(*editors, " Caption", "lblImageCaption", "rteCaption", false);
  rteCaption_->setMinimumHeight(kMinCaptionHeight);
  std::tie(lblAnnotation_, rteAnnotation_) =
      AddEditor(*editors, " Annotation", "lblAnnotation", "rteAnnotation", true);
  // Index 1 is the annotation's box, so any height the splitter gains goes to the annotation, not
  // the caption.
  editors->setStretchFactor(1, 1);
  layout->addWidget(editors, 1);

  pumRteFormat_ = new QMenu(this);
  pumRteFormat_->setObjectName("pumRteFormat");
  // The lambda captures the editor, so the shared menu acts on whichever editor was right-clicked.
  for (YwRichEdit* editor : {rteCaption_, rteAnnotation_}) {
    editor->installEventFilter(this);
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this, editor](const QPoint& at) { ShowFormatMenu(*editor, at); });
    connect(editor, &YwRichEdit::TextModified, this, &CaptionPane::CharacterTyped);
  }
  // A format applied through the bar counts as a modification, just like typing.
  connect(tbFormat_, &TTRteToolBar::Modified, this, &CaptionPane::CharacterTyped);
  connect(this, &YwRichEditPanel::LinkState, tbFormat_, &TTRteToolBar::OnLinkState);
  connect(this, &YwRichEditPanel::EditSelChange, tbFormat_, &TTRteToolBar::OnEditSelChange);
  // Until a node is current, both editors and the annotation label are disabled and the caption is
  // read-only.
  SetEditState(false, false);
}

// Only SetEditState sets this label, and it enables it only when hasData and editable are both
// true.
bool CaptionPane::CaptionEditable() const { return lblImageCaption_->isEnabled(); }

// For example, hasData true with editable false leaves the caption enabled, so its text still
// shows, but read-only, and only its label greys out. The annotation's read-only state is not
// touched here.
void CaptionPane::SetEditState(bool hasData, bool editable) {
  lblImageCaption_->setEnabled(hasData && editable);
  rteCaption_->setReadOnly(!editable);
  for (QWidget* widget : {static_cast<QWidget*>(rteCaption_), static_cast<QWidget*>(lblAnnotation_),
                          static_cast<QWidget*>(rteAnnotation_)})
    widget->setEnabled(hasData);
}

// Clearing the modified flag keeps the emptying from counting as an edit. With closed, the Base
// colour is reset to the default palette's.
void CaptionPane::ClearEditors(bool closed) {
  for (YwRichEdit* editor : {rteCaption_, rteAnnotation_}) {
    editor->Clear();
    editor->document()->setModified(false);
    if (closed) {
      QPalette palette = editor->palette();
      palette.setColor(QPalette::Base, QPalette().color(QPalette::Base));
      editor->setPalette(palette);
    }
  }
}

void CaptionPane::FocusFirstEditable() {
  YwRichEdit* editor = rteCaption_->isReadOnly() ? rteAnnotation_ : rteCaption_;
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
}

// The qualified name is needed: inside the class, the unqualified name would find this member,
// which would then call itself.
void CaptionPane::SetWordWrap(YwRichEdit& editor, bool wrap) { glx::SetWordWrap(editor, wrap); }

bool CaptionPane::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<YwRichEdit*>(watched);
  // Only the two editors are watched through this pane. Anything else goes straight to the base
  // filter.
  if (!editor) return YwRichEditPanel::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) OnRteFocusIn(*editor);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified Tab is taken. Shift+Tab and other chords fall through to the editor.
    if (editor == rteAnnotation_ && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      Q_EMIT NextNodeFromAnnotation();
      return true;
    }
    // Both page keys are consumed in either editor, so the editor never scrolls by a page.
    if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
      Q_EMIT StepNode(key->key() == Qt::Key_PageDown ? 1 : -1);
      return true;
    }
    // The key is not consumed, so the editor still handles it. A read-only editor never reports
    // typing.
    if (ChangesText(*key) && !editor->isReadOnly()) Q_EMIT CharacterTyped();
  }
  return YwRichEditPanel::eventFilter(watched, event);
}

void CaptionPane::OnRteFocusIn(YwRichEdit& editor) {
  // Clearing the other editor's selection leaves a selection in at most the focused editor.
  YwRichEdit& other = &editor == rteCaption_ ? *rteAnnotation_ : *rteCaption_;
  QTextCursor cursor = other.textCursor();
  if (cursor.hasSelection()) {
    cursor.clearSelection();
    other.setTextCursor(cursor);
  }
  // A read-only editor (a caption made from the file name, a stored text
  // the editor cannot hold) takes no formats either.
  const bool formats = !editor.isReadOnly();
  tbFormat_->setEnabled(formats);
  // The bar's tool bar starts with each of its controls disabled on its
  // own, so enabling the bar alone would leave them greyed.
  WidgetControl controls(tbFormat_->findChild<QToolBar*>());
  EnableControls(controls, formats);
  tbFormat_->SetEditor(&editor);
  // The panel's current editor becomes this one, and the LinkState and EditSelChange signals
  // connected in the constructor feed the bar from it.
  SetEditor(&editor);
  // The link button and the style buttons follow the selection from here.
  tbFormat_->OnEditSelChange(0, &editor);
}

void CaptionPane::ShowFormatMenu(YwRichEdit& editor, const QPoint& at) {
  ShowRteFormatMenu(*pumRteFormat_, editor, *tbFormat_, at);
}

}  // namespace glx
