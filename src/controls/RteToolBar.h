#pragma once
// TTRteToolBar: the formatting bar over the caption and annotation editors.
// It applies undo, hyperlinks, bold, italic, underline, typeface, point
// size, text colour and the default attributes to the editor it is bound
// to, follows that editor through the rich edit panel's reports, and tells
// its owner through Modified that the text changed.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QToolBar;
class QToolButton;

namespace glx {

class YwRichEdit;

class TTRteToolBar : public QWidget {
  Q_OBJECT

 public:
  // The link button's pictures: a new link, the caret inside a link.
  static constexpr int kLinkGlyph = 7;
  static constexpr int kInsideLinkGlyph = 8;

  explicit TTRteToolBar(QWidget* parent = nullptr);

  // The editor the handlers act on; nullptr for none. Leaving an editor
  // undoes only the bar's own connections to it.
  void SetEditor(YwRichEdit* editor);
  YwRichEdit* Editor() const { return editor_; }

  // The hyperlink dialog: given the current target (empty for a new link),
  // the target typed on OK. The owner installs it (dialogs build on the
  // controls, not the other way round).
  using LinkAsker = std::function<std::optional<std::string>(QWidget* owner, const std::string& link)>;
  void SetLinkAsker(LinkAsker asker) { ask_link_ = std::move(asker); }

  // Asks for a link target and inserts a link on the editor's selection, or
  // changes the target of the link at its caret.
  void EditHyperlink(YwRichEdit* editor);

  // Shows or hides the spell button with the separator before it; its
  // owner wires it where it is shown.
  void SetSpellButtonVisible(bool visible);

  // Whether the link button shows the caret inside a link.
  bool ShowsInsideLink() const { return inside_link_; }

 public Q_SLOTS:
  // The rich edit panel's reports.
  void OnLinkState(bool insideLink, YwRichEdit* editor);
  void OnEditSelChange(int length, YwRichEdit* editor);

 Q_SIGNALS:
  // The bound editor's text was changed through the bar.
  void Modified();

 private:
  QToolButton* AddButton(const char* name, int glyph, const char* hint, bool checkable);
  void OnFontStyle(int style);
  void OnTypeface();
  void OnPointSize();
  void OnColour();
  void OnLink();
  void OnUndo();
  void OnDefault();

  QPointer<YwRichEdit> editor_;
  std::vector<QMetaObject::Connection> connections_;  // to editor_ and its document
  LinkAsker ask_link_;
  QToolBar* bar_;
  QToolButton* undo_;
  QToolButton* link_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  QComboBox* typeface_;
  QComboBox* point_size_;
  QAction* spell_separator_;
  QAction* spell_button_;
  bool inside_link_ = false;
};

}  // namespace glx
