#pragma once
// YwListView: the list view the dialogs place (flat items, columns in the
// report form). Like the system's list view it reports the start and end
// of an in-place label edit to its parent window (a ListViewNotice event);
// YwListViewPanel turns those reports into signals for the owning form.
// The parent's handler may refuse the edit or rewrite the text. The end is
// reported once, after the editor has closed, so a handler may show a
// message box or move the focus without ending the same edit again.

#include <QEvent>
#include <QFrame>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeWidget>
#include <optional>

namespace glx {

struct LabelEdit {
  QTreeWidgetItem* item = nullptr;
  QString text;            // the end of an edit: the new text, may be rewritten
  bool cancelled = false;  // the end of an edit the user cancelled
  bool accept = true;      // the handler's answer: false refuses the edit
};

class ListViewNotice : public QEvent {
 public:
  enum class Kind { BeginLabelEdit, EndLabelEdit };
  static QEvent::Type EventType();

  ListViewNotice(Kind kind, LabelEdit& edit) : QEvent(EventType()), kind_(kind), edit_(edit) {}
  Kind NoticeKind() const { return kind_; }
  LabelEdit& Edit() const { return edit_; }

 private:
  Kind kind_;
  LabelEdit& edit_;
};

class YwListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit YwListView(QWidget* parent = nullptr);

  // Whether the user may edit the items' labels in place (on by default).
  void SetLabelEdit(bool allowed) { label_edit_ = allowed; }

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // Sends the notice to the parent window; the edit as the parent left it.
  LabelEdit Report(ListViewNotice::Kind kind, LabelEdit edit);
  // Reports the end of the open label edit, once, after its editor closed.
  void EndLabelEdit();

  bool label_edit_ = true;
  // The open label edit: its row, its editor and the text committed from it.
  QPersistentModelIndex editing_;
  QPointer<QWidget> editor_;
  std::optional<QString> committed_;
};

// A panel holding a list view: its label-edit reports become signals that
// run before the panel's normal processing of the report.
class YwListViewPanel : public QFrame {
  Q_OBJECT

 public:
  explicit YwListViewPanel(QWidget* parent = nullptr) : QFrame(parent) {}

 Q_SIGNALS:
  void lvBeginEdit(glx::LabelEdit& edit);
  void lvEndEdit(glx::LabelEdit& edit);

 protected:
  bool event(QEvent* event) override;
};

}  // namespace glx
