/*
 * Builds the editor's context menu from its link state and pops it up; each action calls back into
 * the editor or the tool bar when triggered. SetWordWrap switches the wrap mode and the horizontal
 * scroll bar together.
 */
#include "controls/RteFormatMenu.h"

#include <QAction>
#include <QMenu>

#include "controls/RichEdit.h"
#include "controls/RteToolBar.h"

namespace glx {

void ShowRteFormatMenu(QMenu& menu, YwRichEdit& editor, TTRteToolBar& bar, const QPoint& at) {
  menu.clear();
  const TLinkState state = editor.GetLinkState();
  const bool allLink = state.protectedState == 1;
  // Creating a link needs a non-empty selection with no link text that does not border a link and
  // does not start at the first character. A mixed selection (-1) gets no hyperlink item.
  const bool canCreate = state.protectedState == 0 && state.selLength > 0 && !state.touchesLink &&
                         state.selStart > 0;
  if (canCreate) {
    QAction* create = menu.addAction("Create Hyperlink");
    create->setObjectName("pufCreateHyperlink");
    QObject::connect(create, &QAction::triggered, &bar, [&bar, &editor] { bar.EditHyperlink(&editor); });
  }
  if (allLink) {
    QAction* remove = menu.addAction("Remove Hyperlink");
    remove->setObjectName("pufRemoveHyperlink");
    QObject::connect(remove, &QAction::triggered, &editor, &YwRichEdit::RemoveLink);
    QAction* edit = menu.addAction("Edit Hyperlink");
    edit->setObjectName("pufEditHyperlink");
    QObject::connect(edit, &QAction::triggered, &bar, [&bar, &editor] { bar.EditHyperlink(&editor); });
  }
  // The separator appears only when some hyperlink item comes before it.
  if (canCreate || allLink) menu.addSeparator()->setObjectName("pumDivHyperlink");
  QAction* wrap = menu.addAction("Word Wrap");
  wrap->setObjectName("pufWordWrap");
  wrap->setCheckable(true);
  wrap->setChecked(editor.lineWrapMode() != QTextEdit::NoWrap);
  QObject::connect(wrap, &QAction::triggered, &editor, [&editor](bool on) { SetWordWrap(editor, on); });
  // The point is given in editor coordinates, so it is mapped to the screen for the popup.
  menu.popup(editor.mapToGlobal(at));
}

void SetWordWrap(YwRichEdit& editor, bool wrap) {
  // A QTextEdit keeps its document across the change.
  editor.setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  editor.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

}  // namespace glx
