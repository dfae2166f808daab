#pragma once
// YwComboBox: a drop-down list whose items the user edits in place. A popup
// menu ("Add", "Edit", "Delete") and the Insert and Delete keys start an
// edit; the editor (FilterEdit) lies over the closed combo box and takes the
// text. Items up to ReservedNdx are fixed.

#include <QComboBox>
#include <QLineEdit>

class QAction;
class QMenu;

namespace glx {

// The in-place editor: Enter ends the edit, Escape aborts it, and losing
// the focus ends or aborts it as the combo box says.
class FilterEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FilterEdit(QWidget* parent);

  void SetAbortOnKillFocus(bool abort) { abort_on_kill_focus_ = abort; }
  // A new edit: the focus loss that ends it counts again.
  void Rearm() { ended_ = false; }

 Q_SIGNALS:
  void endEdit(const QString& text);
  void abortEdit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool abort_on_kill_focus_ = false;
  // Set by an ending Enter or focus loss, so the focus loss that follows
  // an Enter (the editor hides while it holds the focus) ends nothing twice.
  bool ended_ = false;
};

class YwComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit YwComboBox(QWidget* parent = nullptr);

  int ReadReservedNdx() const { return reserved_ndx_; }
  void WriteReservedNdx(int index) { reserved_ndx_ = index; }
  bool ReadKillFocusAbort() const { return abort_on_kill_focus_; }
  void WriteKillFocusAbort(bool abort) { abort_on_kill_focus_ = abort; }
  bool ReadAddAtTop() const { return add_at_top_; }
  void WriteAddAtTop(bool atTop) { add_at_top_ = atTop; }
  bool ReadDupesAllowed() const { return duplicates_allowed_; }
  void WriteDupesAllowed(bool allowed) { duplicates_allowed_ = allowed; }
  // The editor's length limit (0: none).
  void SetMaxLength(int length) { max_length_ = length; }

  void BeginEdit();
  void NewItem();
  void EditItem();
  void OnDeleteItem();
  void HideEditor();

  bool Editing() const;
  FilterEdit* Editor() const { return editor_; }
  QMenu* PopupMenu() const { return popup_; }
  // Enables the menu's entries as the popup shows them.
  void OnPopupMenu();

 Q_SIGNALS:
  void addItem(const QString& text);
  void changeItem(const QString& oldText, const QString& newText);
  void delItem(const QString& text);
  void duplicate(const QString& text);
  void beginEdit();
  void endEdit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowEditor(const QString& text);
  void OnEditEnd();
  static void FocusIn(QWidget* control);
  bool Holds(const QString& text) const;

  QMenu* popup_;
  QAction* add_;
  QAction* edit_;
  QAction* delete_;
  FilterEdit* editor_;
  int reserved_ndx_ = 0;
  bool abort_on_kill_focus_ = false;
  bool add_at_top_ = false;
  bool duplicates_allowed_ = false;
  bool add_mode_ = true;
  int max_length_ = 0;
};

}  // namespace glx
