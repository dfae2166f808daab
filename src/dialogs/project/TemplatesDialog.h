#pragma once
// TdlgTemplates: the list of templates (model/project/properties/Templates.h) in one
// of three modes the caller chooses. Save: a new item opens for its name
// and the project's properties are written as that template as soon as
// the name is entered. Load: OK (or a double click) gives the project the
// selected template's properties. In every mode templates are renamed in
// place and deleted, the default is chosen from the popup menu, and the
// description box shows (and stores) the selected template's description.

#include <QString>
#include <cstdint>
#include <string>

#include "gui/Dialog.h"

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace glx {

class CProject;
class YwListView;
struct LabelEdit;

enum class TemplatesMode { Save = 0, Rename = 1, Load = 2 };

class TdlgTemplates : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 70;

  explicit TdlgTemplates(QWidget* parent = nullptr);

  // The project to save from or load into (not owned).
  void SetUp(CProject* project, TemplatesMode mode);
  void SetMode(TemplatesMode mode);
  TemplatesMode Mode() const { return mode_; }

  // True when a template was written.
  bool SaveAsTemplate(const std::string& name);
  bool RenameTemplate(const std::string& newName);
  // False when the template was refused (the failure is shown).
  bool LoadTemplate(const std::string& path);

  void actNewTemplateExecute();
  void pumRenameClick();
  void pumDeleteClick();
  void actMakeDefaultExecute();
  void btnOkClick();
  void OnLvDblClick();
  // Enables the popup's entries as it opens.
  void popTemplatesPopup();
  // The list filled again from the folder, the current name selected.
  void SelectCurrent();

  void done(int result) override;

 protected:
  void FillControls() override;

 private:
  void FillList();
  void BeginEdit(LabelEdit& edit);
  void EndEdit(LabelEdit& edit);
  // False, told to the user by name, for a name no template can have.
  bool AcceptName(const std::string& name);
  void SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void StoreDescription(const QTreeWidgetItem* item);
  // The current item when it is selected, else none.
  QTreeWidgetItem* ChosenItem() const;
  void UpdateOk();
  std::string PathOf(const QTreeWidgetItem* item) const;
  int Ask(const std::string& text);
  void Tell(const std::string& text);

  std::string folder_;
  CProject* project_ = nullptr;
  TemplatesMode mode_ = TemplatesMode::Save;
  TemplatesMode initial_mode_ = TemplatesMode::Save;
  QString current_name_;
  QTreeWidgetItem* edited_item_ = nullptr;
  std::string last_saved_path_;
  bool closing_ = false;

  QGroupBox* gbxDlgTemplates_;
  YwListView* lvTemplates_;
  QPlainTextEdit* mmoTemplate_;
  QPushButton* btnOk_;
  QMenu* popTemplates_;
  QAction* actNewTemplate_;
  QAction* pumRename_;
  QAction* pumDelete_;
  QAction* actMakeDefault_;
};

}  // namespace glx
