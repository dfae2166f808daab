/*
 * Runs the template list for one project in Save, Load or Rename mode. SetUp gives it the mode,
 * the project and the current name, which FillControls, SaveAsTemplate and LoadTemplate then read.
 * Name edits start in BeginEdit and end in EndEdit. EndEdit saves or renames the file, restores
 * the initial mode and queues SelectCurrent, which refills the list from the folder and selects
 * current_name_ again. A change of current item first writes back any description typed for the
 * item left, then reads the new item's. done sets closing_ so that edit and timer callbacks
 * arriving late do nothing.
 */
#include "dialogs/project/TemplatesDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>

#include "controls/ListView.h"
#include "dialogs/NamedButton.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/project/properties/Templates.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/Format.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

// Record 48 keeps a TWinPos and two more int32 that stay 0.
const PlacementSpec kTemplatesPlacement{cfg::kTemplatesBlock, PlacementFields::Bounds, PlacementFields::Bounds,
                                        SettingsFailure::Report, 48};

// Gives the group box title for each mode. The trailing return covers a value outside the three
// cases, which gets an empty title.
const char* ModeCaption(TemplatesMode mode) {
  switch (mode) {
    case TemplatesMode::Save: return "Save current properties as new template.";
    case TemplatesMode::Rename: return "Rename selected template.";
    case TemplatesMode::Load: return "Load template into current properties.";
  }
  return "";
}

// Returns column 0's text, or an empty string for a null item, so callers may pass currentItem()
// unchecked.
std::string NameOf(const QTreeWidgetItem* item) { return item ? item->text(0).toStdString() : std::string(); }

}  // namespace

// folder_ is declared before every widget pointer, so it is prepared before any child widget
// exists.
TdlgTemplates::TdlgTemplates(QWidget* parent)
    : GDialog(parent, kTemplatesPlacement, kHelpContext),
      folder_(PrepareTemplatesFolder()),
      gbxDlgTemplates_(new QGroupBox),
      lvTemplates_(new YwListView),
      mmoTemplate_(new QPlainTextEdit),
      btnOk_(NamedButton("btnOk", "OK")),
      popTemplates_(new QMenu(this)) {
  setWindowTitle(QStringLiteral("Templates"));
  gbxDlgTemplates_->setObjectName(QStringLiteral("gbxDlgTemplates"));
  auto* panel = new YwListViewPanel;
  panel->setObjectName(QStringLiteral("pnlListView"));
  lvTemplates_->setObjectName(QStringLiteral("lvTemplates"));
  lvTemplates_->setHeaderLabels({QStringLiteral("Name")});
  lvTemplates_->setHeaderHidden(true);
  // The single column takes the list's width whatever the window's size.
  lvTemplates_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lvTemplates_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting keeps new and refilled items in ascending name order. SelectCurrent relies on this
  // order when it picks the first name that only begins with the current one.
  lvTemplates_->setSortingEnabled(true);
  lvTemplates_->sortByColumn(0, Qt::AscendingOrder);
  // The menu is not shown by Qt itself; the lambda at the end of the constructor sets up its
  // entries and then pops it up at the click.
  lvTemplates_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* listLayout = new QVBoxLayout(panel);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(new QLabel(QStringLiteral("Templates:")));
  listLayout->addWidget(lvTemplates_);

  auto* description = new QWidget;
  description->setObjectName(QStringLiteral("pnlDescription"));
  auto* descriptionLabel = new QLabel(QStringLiteral("Description:"));
  descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
  mmoTemplate_->setObjectName(QStringLiteral("mmoTemplate"));
  mmoTemplate_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* descriptionLayout = new QVBoxLayout(description);
  descriptionLayout->setContentsMargins(0, 0, 0, 0);
  descriptionLayout->addWidget(descriptionLabel);
  descriptionLayout->addWidget(mmoTemplate_);

  auto* frame = new QVBoxLayout(gbxDlgTemplates_);
  // The list gets three parts of the frame's height and the description one part.
  frame->addWidget(panel, 3);
  frame->addWidget(description, 1);

  btnOk_->setDefault(true);
  // OK stays off until UpdateOk or the end of a name edit turns it on.
  btnOk_->setEnabled(false);
  auto* cancel = NamedButton("btnCancel", "Cancel");
  auto* help = NamedButton("btnHelp", "Help");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(gbxDlgTemplates_);
  outer->addLayout(buttons);

  popTemplates_->setObjectName(QStringLiteral("popTemplates"));
  actNewTemplate_ = popTemplates_->addAction(QStringLiteral("New"), this, &TdlgTemplates::actNewTemplateExecute);
  actNewTemplate_->setObjectName(QStringLiteral("actNewTemplate"));
  pumRename_ = popTemplates_->addAction(QStringLiteral("Rename"), this, &TdlgTemplates::pumRenameClick);
  pumRename_->setObjectName(QStringLiteral("pumRename"));
  pumDelete_ = popTemplates_->addAction(QStringLiteral("Delete"), this, &TdlgTemplates::pumDeleteClick);
  pumDelete_->setObjectName(QStringLiteral("pumDelete"));
  popTemplates_->addSeparator();
  actMakeDefault_ = popTemplates_->addAction(QStringLiteral("Make Default"), this, &TdlgTemplates::actMakeDefaultExecute);
  actMakeDefault_->setObjectName(QStringLiteral("actMakeDefault"));

  setMinimumSize(274, 332);
  setMaximumSize(550, 665);
  resize(274, 332);

  connect(btnOk_, &QPushButton::clicked, this, &TdlgTemplates::btnOkClick);
  connect(cancel, &QPushButton::clicked, this, &TdlgTemplates::reject);
  connect(help, &QPushButton::clicked, this, &GDialog::ShowContextHelp);
  connect(panel, &YwListViewPanel::lvBeginEdit, this, &TdlgTemplates::BeginEdit);
  connect(panel, &YwListViewPanel::lvEndEdit, this, &TdlgTemplates::EndEdit);
  // currentItemChanged passes the item left as well as the new one, which SelectionChanged needs
  // to store the old description.
  connect(lvTemplates_, &QTreeWidget::currentItemChanged, this, &TdlgTemplates::SelectionChanged);
  // Selection can change without the current item changing (a click on empty space clears it), so
  // OK's state follows this signal too.
  connect(lvTemplates_, &QTreeWidget::itemSelectionChanged, this, &TdlgTemplates::UpdateOk);
  connect(lvTemplates_, &QTreeWidget::itemDoubleClicked, this, &TdlgTemplates::OnLvDblClick);
  connect(lvTemplates_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    popTemplatesPopup();
    popTemplates_->popup(lvTemplates_->viewport()->mapToGlobal(at));
  });
}

// SetMode runs before initial_mode_ is recorded. EndEdit returns to initial_mode_ after a rename
// edit has switched the mode to Rename.
void TdlgTemplates::SetUp(CProject* project, TemplatesMode mode) {
  SetMode(mode);
  initial_mode_ = mode;
  project_ = project;
  // current_name_ starts as the project's file name with its folder and extension removed.
  // SelectCurrent can then select a template named after the project.
  current_name_ =
      project ? QString::fromStdString(std::string(WithoutExtension(FileNamePart(project->GetFileName())))) : QString();
  if (mode == TemplatesMode::Load) btnOk_->setText(QStringLiteral("Load"));
}

// Changes only mode_ and the title. initial_mode_ is left as it is, so a temporary Rename can be
// undone.
void TdlgTemplates::SetMode(TemplatesMode mode) {
  mode_ = mode;
  gbxDlgTemplates_->setTitle(QString::fromLatin1(ModeCaption(mode)));
}

// In Save mode a blank item opens for editing at once, so typing a name and pressing Enter saves
// the template.
void TdlgTemplates::FillControls() {
  FillList();
  if (mode_ == TemplatesMode::Save) actNewTemplateExecute();
}

void TdlgTemplates::FillList() {
  // Signals are blocked so that clearing and refilling the list do not reach SelectionChanged or
  // UpdateOk with items being removed. The description box is emptied because no item is current
  // afterwards.
  const QSignalBlocker block(lvTemplates_);
  lvTemplates_->clear();
  for (const std::string& name : ListTemplates(folder_))
    new QTreeWidgetItem(lvTemplates_, {QString::fromStdString(name)});
  mmoTemplate_->clear();
}

void TdlgTemplates::actNewTemplateExecute() {
  // The item starts with an empty name, so BeginEdit keeps the Save mode for it. edited_item_
  // marks the edit as one EndEdit must finish.
  auto* item = new QTreeWidgetItem(lvTemplates_, {QString()});
  edited_item_ = item;
  lvTemplates_->setCurrentItem(item);
  lvTemplates_->editItem(item, 0);
}

// current_name_ takes the name before the edit. RenameTemplate uses it as the old name. An empty
// name means a new item, which stays in Save mode.
void TdlgTemplates::BeginEdit(LabelEdit& edit) {
  edited_item_ = edit.item;
  current_name_ = edit.item->text(0);
  btnOk_->setEnabled(false);
  if (!current_name_.isEmpty()) SetMode(TemplatesMode::Rename);
}

void TdlgTemplates::EndEdit(LabelEdit& edit) {
  // After done, an edit closed by the dialog itself is neither saved nor renamed.
  if (closing_) return;
  if (edited_item_) {
    // A cancelled edit counts as an empty name. Empty names pass without a message, and no save or
    // rename is attempted for them.
    const std::string text = edit.cancelled ? std::string() : edit.text.trimmed().toStdString();
    const bool usable = text.empty() || AcceptName(text);
    if (mode_ == TemplatesMode::Save) {
      if (usable && !text.empty() && SaveAsTemplate(text)) current_name_ = QString::fromStdString(text);
    } else if (mode_ == TemplatesMode::Rename && !text.empty()) {
      // On failure the edit text is cleared, so the next step gives the item its old name back.
      // For example, renaming Beach to a name already in use leaves Beach.
      if (usable && RenameTemplate(text))
        current_name_ = QString::fromStdString(text);  // selected again after the refill
      else
        edit.text.clear();
    }
    // The item keeps a name; a new one that was not saved goes with the
    // refill below.
    if (edit.text.trimmed().isEmpty()) edit.text = current_name_;
    edited_item_ = nullptr;
    btnOk_->setEnabled(true);
  }
  SetMode(initial_mode_);
  // The refill is queued to run after this handler and the view's edit have returned, rather than
  // clearing the list from inside the edit's signal.
  QTimer::singleShot(0, this, &TdlgTemplates::SelectCurrent);
}

bool TdlgTemplates::AcceptName(const std::string& name) {
  if (IsTemplateName(name)) return true;
  Tell(Format("The name %s cannot be used for a template.", name));
  return false;
}

void TdlgTemplates::SelectCurrent() {
  // The queued call can arrive after done; once closing, the list is left as it is.
  if (closing_) return;
  FillList();
  // The template of that very name first: another whose name merely
  // begins with it would be the one OK writes over.
  QTreeWidgetItem* begins = nullptr;
  for (int i = 0; i < lvTemplates_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvTemplates_->topLevelItem(i);
    // Names compare case-insensitively. With current_name_ "Sun" and templates "sunny" and
    // "sunset" but no "Sun", the first starting match in sorted order, "sunny", is selected.
    if (item->text(0).compare(current_name_, Qt::CaseInsensitive) == 0) {
      lvTemplates_->setCurrentItem(item);
      return;
    }
    if (!begins && item->text(0).startsWith(current_name_, Qt::CaseInsensitive)) begins = item;
  }
  if (begins) lvTemplates_->setCurrentItem(begins);
}

bool TdlgTemplates::SaveAsTemplate(const std::string& name) {
  const std::string path = GetTemplatePath(folder_, name);
  // Returns false without a message when there is no path, no folder or no project.
  if (path.empty() || folder_.empty() || !project_) return false;
  // A path equal, ignoring A to Z case, to the last one this dialog saved is not written again. So
  // OK on the item just named and saved by EndEdit neither asks nor rewrites.
  if (EqualIgnoringAtoZ(path, last_saved_path_)) return false;
  if (FileExists(path) &&
      Ask(Format("Overwrite the %s template with %s? ", name, "the current exhibit properties")) != MsgBox::kIdYes)
    return false;
  if (!SaveTemplate(*project_, path)) return false;
  last_saved_path_ = path;
  // After a save the description box shows the project's own description.
  mmoTemplate_->setPlainText(QString::fromStdString(project_->Description));
  if (mmoTemplate_->isVisible()) mmoTemplate_->setFocus();
  return true;
}

bool TdlgTemplates::RenameTemplate(const std::string& newName) {
  // The old name is the one BeginEdit captured, not the item's current text.
  const std::string oldName = current_name_.toStdString();
  switch (glx::RenameTemplate(folder_, oldName, newName)) {
    case TemplateChange::Done: return true;
    case TemplateChange::Unchanged: return false;
    case TemplateChange::IsDefault: Tell("The default template cannot be renamed."); return false;
    case TemplateChange::NameUsed: Tell(Format("The name %s is already used.", newName)); return false;
    case TemplateChange::Failed:
      // The message is built from errno, so nothing that could change errno may run between the
      // failed rename and this call.
      CMessage(MsgBox::kIconExclamation)
          .ShowWith2(ToWindowHandle(this), msg::kRenameFailed, ListedTemplatePath(folder_, oldName), FormatSystemError(errno));
      return false;
  }
  return false;
}

bool TdlgTemplates::LoadTemplate(const std::string& path) {
  // Returns false at once when SetUp gave no project.
  return project_ && glx::LoadTemplate(*project_, path);
}

void TdlgTemplates::pumRenameClick() {
  // Opening the editor leads to BeginEdit through the panel's signal, which switches to Rename
  // mode.
  if (QTreeWidgetItem* item = ChosenItem()) lvTemplates_->editItem(item, 0);
}

void TdlgTemplates::pumDeleteClick() {
  QTreeWidgetItem* item = ChosenItem();
  if (!item) return;
  const std::string name = NameOf(item);
  if (IsDefaultTemplate(name)) {
    Tell("The default template cannot be deleted.");
    return;
  }
  if (Ask("Delete selected template?") != MsgBox::kIdYes) return;
  // The item leaves the list only when the file side reports Done. Signals are blocked so the
  // removal does not reach SelectionChanged with the deleted template as the item left.
  if (DeleteTemplate(folder_, name) == TemplateChange::Done) {
    const QSignalBlocker block(lvTemplates_);
    delete item;
    mmoTemplate_->clear();
  }
}

void TdlgTemplates::actMakeDefaultExecute() {
  QTreeWidgetItem* item = ChosenItem();
  if (!item) return;
  // The name is shown in the question before the default is replaced.
  if (Ask(Format("Replace the current default template with %s?", NameOf(item))) == MsgBox::kIdYes)
    MakeDefaultTemplate(folder_, NameOf(item));
}

void TdlgTemplates::popTemplatesPopup() {
  // Rename and Delete need a selected item. New exists only in Save mode. Make Default stays
  // enabled and does nothing without a chosen item.
  const bool selected = ChosenItem() != nullptr;
  pumRename_->setEnabled(selected);
  pumDelete_->setEnabled(selected);
  actNewTemplate_->setVisible(mode_ == TemplatesMode::Save);
}

void TdlgTemplates::SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // The description typed for the item left is written to that item's file before the box is
  // refilled.
  StoreDescription(previous);
  mmoTemplate_->clear();
  if (current) mmoTemplate_->setPlainText(QString::fromStdString(ReadTemplateDescription(PathOf(current))));
  // Only a description typed is written back: a template merely looked at
  // keeps its file as it was.
  mmoTemplate_->document()->setModified(false);
  UpdateOk();
}

QTreeWidgetItem* TdlgTemplates::ChosenItem() const {
  QTreeWidgetItem* item = lvTemplates_->currentItem();
  // The list taking the focus makes its first item current without
  // selecting it: that item is nobody's choice.
  return item != nullptr && item->isSelected() ? item : nullptr;
}

// Only Load mode needs a chosen item. In Save and Rename modes OK is enabled here whatever the
// selection.
void TdlgTemplates::UpdateOk() { btnOk_->setEnabled(mode_ != TemplatesMode::Load || ChosenItem() != nullptr); }

void TdlgTemplates::StoreDescription(const QTreeWidgetItem* item) {
  // The modified flag is reset on every change of item, so only typing since then causes a write.
  if (item && mmoTemplate_->document()->isModified())
    WriteTemplateDescription(PathOf(item), mmoTemplate_->toPlainText().toStdString());
}

// Builds the listed file path from the folder and the item's text; a null item gives an empty
// name.
std::string TdlgTemplates::PathOf(const QTreeWidgetItem* item) const { return ListedTemplatePath(folder_, NameOf(item)); }

void TdlgTemplates::btnOkClick() {
  QTreeWidgetItem* item = ChosenItem();
  // With no chosen item the dialog closes with OK and writes nothing.
  if (item) {
    StoreDescription(item);
    // The save's result does not stop the close. A save refused after the question, for example,
    // still ends the dialog.
    if (mode_ == TemplatesMode::Save) SaveAsTemplate(NameOf(item));
    // A template refused (its failure shown) gives the properties nothing:
    // the dialog stays for another choice or Cancel.
    if (mode_ == TemplatesMode::Load && !LoadTemplate(PathOf(item))) return;
  }
  done(kResultOk);
}

// In Save mode a double click writes the current item without closing the dialog.
void TdlgTemplates::OnLvDblClick() {
  if (mode_ == TemplatesMode::Load) {
    btnOkClick();
  } else if (mode_ == TemplatesMode::Save) {
    SaveAsTemplate(NameOf(lvTemplates_->currentItem()));
  }
}

void TdlgTemplates::done(int result) {
  // An open name edit is cancelled: nothing it holds is saved.
  closing_ = true;
  // Forgetting the edited item makes any EndEdit still to come skip saving and renaming.
  edited_item_ = nullptr;
  GDialog::done(result);
}

int TdlgTemplates::Ask(const std::string& text) {
  // Returns the id of the button pressed; callers compare it with MsgBox::kIdYes.
  return CMessage::Box(ToWindowHandle(this), text, MsgBox::kYesNo | MsgBox::kIconQuestion);
}

void TdlgTemplates::Tell(const std::string& text) {
  CMessage::Box(ToWindowHandle(this), text, MsgBox::kOk | MsgBox::kIconInformation);
}

}  // namespace glx
