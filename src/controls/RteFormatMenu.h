#pragma once
// The format pop-up menu of the rich-text editors: the hyperlink items the
// editor's selection allows, then "Word Wrap", which toggles the editor's
// word wrap. Every pane or dialog with rich-text editors shows this one.

#include <QPoint>

class QMenu;

namespace glx {

class TTRteToolBar;
class YwRichEdit;

// Refills the menu for the editor and pops it up at the given point of the
// editor; the tool bar edits the hyperlinks.
void ShowRteFormatMenu(QMenu& menu, YwRichEdit& editor, TTRteToolBar& bar, const QPoint& at);

// With word wrap an editor scrolls up and down only, without it both ways.
// The text, its format and its links stay as they are.
void SetWordWrap(YwRichEdit& editor, bool wrap);

}  // namespace glx
