// TfrmFtp's commands, a second source file of the class: the dialogs of
// its own it opens (profiles, session log, permissions, options) and the
// commands on the lists' items (new folder, rename, delete, upload,
// download, drag and drop), whose work on the server runs on the worker
// while the dialog waits. FtpDialog.cpp holds the construction, the frame
// and the session.

#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

#include "controls/GroupBox.h"
#include "controls/ListView.h"
#include "ftp/local/FtpPaths.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftpdialogs/dialogs/ChmodDialog.h"
#include "ftpdialogs/dialogs/FtpOptionsDialog.h"
#include "ftpdialogs/dialogs/ProfilesDialog.h"
#include "ftpdialogs/dialogs/SaveLogDialog.h"
#include "ftpdialogs/window/AnimatedSplitter.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "ftpdialogs/window/FtpLogPanel.h"
#include "ftpdialogs/window/LocalListPane.h"
#include "ftpdialogs/window/RemoteListPane.h"
#include "gui/services/ModalRunner.h"
#include "platform/AsciiCase.h"
#include "platform/MessageHost.h"

namespace glx::ftp {

// ---------------------------------------------------------------------------
// The dialog's own dialogs

void TfrmFtp::btnProfileClick() {
  // Written before the profiles dialog opens, so the histories typed in this window are in the
  // profile file when LoadProfile below reads the profile again.
  SaveHistories();
  ProfilesDialogInit init{product_, keyring_, init_.Text(FtpDialogInit::kHelpFile),
                          help_.Topic("ftp_profiles_dialog.htm")};
  TfrmProfiles dialog(std::move(init), this);
  dialog.SelectProfile(profile_name_);
  // The value the last failed connection lacked picks the field the profiles dialog focuses; it is
  // reset to 0 after the dialog, so only the first opening after a failure gets it.
  dialog.SetFocusTarget(static_cast<ProfileFocus>(login_problem_));
  // While this is set, CanClose reports the dialog as not idle.
  child_dialog_open_ = true;
  const bool chosen = RunModal(dialog) == QDialog::Accepted;
  child_dialog_open_ = false;
  login_problem_ = 0;
  // Cancel keeps this window's profile, with whatever was saved to it;
  // the one the profiles dialog marked is for the next opening.
  if (!chosen && profile_name_.empty()) return;
  LoadProfile(chosen ? dialog.ProfileName() : profile_name_);
  local_->Refresh();
  ui_.btnConnect->setFocus();
}

void TfrmFtp::pudSaveClick() {
  TdlgSaveLog dialog(product_, this);
  // The log is offered for saving into the folder GetLogFolder derives from the configured log
  // folder.
  dialog.SetLog(ui_.log->Log(), GetLogFolder(init_.Text(FtpDialogInit::kLogFolder)));
  child_dialog_open_ = true;
  RunModal(dialog);
  child_dialog_open_ = false;
}

void TfrmFtp::purChmodClick() {
  const std::vector<FtpListItem*> items = remote_->Selected();
  // Needs a remote selection, a connection and no running operation.
  if (items.empty() || operation_ != FtpOperation::None || !IsConnected()) return;
  TdlgChmod dialog(product_, help_.Topic("ftp_chmod_dialog.htm"), this);
  // The dialog starts from the first selected item's permissions only, even when several are
  // selected.
  dialog.SetCode(items.front()->Data().GetPermissions());
  child_dialog_open_ = true;
  const bool ok = RunModal(dialog) == QDialog::Accepted;
  child_dialog_open_ = false;
  if (!ok) return;
  const std::string code = dialog.GetCode();
  const bool recursive = dialog.Recursive();
  const std::vector<FTPFile> selected = remote_->SelectedFiles();
  // Any answer but Yes leaves the permissions unchanged.
  if (Box(ChmodQuestion(selected, code, recursive), MsgBox::kYesNo | MsgBox::kIconQuestion) !=
      MsgBox::kIdYes)
    return;
  // No status text. StartOperation starts the animation and progress timer only for Upload and
  // Download, so Chmod runs without them.
  StartOperation(FtpOperation::Chmod, {});
  FtpChmod job(*session_, remote_->Filter());
  // The folder is listed again below, which shows what changed.
  RunBlocking([&] { (void)job.Run(selected, code, recursive); });
  EndOperation();
  // Listed after EndOperation, so the listing runs with no operation marked.
  remote_->ListFolder();
  CloseIfAsked();
}

void TfrmFtp::actOptionsDialogExecute() {
  TWinPos placement;
  // The placement is read from the profile file on each opening and written back below, whether
  // the dialog was accepted or cancelled.
  FtpDataFile(product_, keyring_).ReadWinPos(FtpRecord::OptionsPlacement, placement);
  TdlgOptions dialog(this);
  dialog.SetValues(date_time_format_, animation_);
  dialog.SetPosition(placement);
  child_dialog_open_ = true;
  if (RunModal(dialog) == QDialog::Accepted) {
    animation_ = dialog.GetAnimation();
    const std::string format = dialog.GetDateTimeFormat();
    // Only a format EqualIgnoringAtoZ finds different is stored and redraws the lists. The remote
    // list is listed again only when connected and idle, since listing needs the session.
    if (!EqualIgnoringAtoZ(format, date_time_format_)) {
      date_time_format_ = format;
      local_->Refresh();
      if (operation_ == FtpOperation::None && IsConnected()) remote_->ListFolder();
    }
  }
  FtpDataFile(product_, keyring_).WriteWinPos(FtpRecord::OptionsPlacement, dialog.GetPosition());
  child_dialog_open_ = false;
}

// ---------------------------------------------------------------------------
// The lists and the commands on their items

void TfrmFtp::NewFolder(FtpListPane& pane) {
  // Set before the new folder is added; OnLvEndEdit clears it when the label edit ends.
  edit_mode_ = ListEditMode::NewFolder;
  pane.AddNewFolder();
}

void TfrmFtp::StartRename(FtpListPane& pane) {
  edit_mode_ = ListEditMode::Rename;
  // If the pane could not start an edit, the mode goes back to None so the buttons are not left
  // disabled.
  if (pane.EditSelected())
    UpdateConnectState();
  else
    edit_mode_ = ListEditMode::None;
}

void TfrmFtp::OnLvEndEdit(FtpListPane& pane, LabelEdit& edit) {
  // The edit is applied first, then the mode is cleared and the buttons enabled again.
  pane.EndEdit(edit);
  edit_mode_ = ListEditMode::None;
  UpdateButtons();
}

void TfrmFtp::actDeleteLocalExecute() {
  // No deletion while an operation or a label edit runs.
  if (operation_ != FtpOperation::None || edit_mode_ != ListEditMode::None) return;
  local_->DeleteSelected();
}

void TfrmFtp::UpdateButtons() {
  const bool connected = IsConnected();
  // Unconnected counts as idle whatever operation_ holds. Connected during an Upload, both groups
  // are disabled.
  const bool idle = !connected || operation_ == FtpOperation::None;
  // The tools also wait for any label edit to end and for the worker to finish its task.
  const bool free = idle && edit_mode_ == ListEditMode::None && !worker_.Busy();
  local_->Group()->setEnabled(idle);
  remote_->Group()->setEnabled(idle);
  local_->EnableTools(free, connected);
  remote_->EnableTools(free, connected);
}

void TfrmFtp::StartOperation(FtpOperation operation, const std::string& status) {
  operation_ = operation;
  // Clears a cancel or error left from an earlier operation so it does not affect this one.
  session_->ClearCancel();
  session_->ClearErrorSeen();
  if (operation == FtpOperation::Upload || operation == FtpOperation::Download) {
    // Upload (1) and Download (2) double as the animation's flow direction.
    ui_.spltHorizontal->Animation().Reset(static_cast<FlowDirection>(operation), ui_.spltHorizontal->width());
    ui_.ProgressTimer->start();
  }
  UpdateConnectState();
  ShowStatus(status);
}

void TfrmFtp::EndOperation() {
  ui_.FtpStatusBar->clearMessage();
  operation_ = FtpOperation::None;
  // Cleared again so an Escape pressed as the job ended is not carried into the next operation.
  session_->ClearCancel();
  ui_.ProgressTimer->stop();
  // Repaints the splitter handle so the last animation frame does not stay on it.
  if (QSplitterHandle* handle = ui_.spltHorizontal->handle(1)) handle->update();
  UpdateConnectState();
}

void TfrmFtp::CloseIfAsked() {
  // Called only after EndOperation, so the close finds no operation running.
  if (close_after_operation_) close();
}

void TfrmFtp::Upload() {
  // Asking to upload while an operation runs cancels that operation instead of starting another.
  if (operation_ != FtpOperation::None) {
    session_->Cancel();
    return;
  }
  const std::vector<LocalItem> items = local_->SelectedEntries();
  if (items.empty()) return;
  StartOperation(FtpOperation::Upload, "Uploading files, press the ESC key to cancel");
  FtpUpload job(*session_, local_->Filter());
  const std::string folder = local_->Folder();
  RunBlocking([&] { job.Run(folder, items); });
  EndOperation();
  // The remote folder is listed again to show what arrived.
  remote_->ListFolder();
  // The job's log names every file cut off; the status bar keeps the last
  // one in view after the log has scrolled on.
  if (!job.CutOff().empty()) {
    ShowStatus("The upload of " + job.CutOff().back() +
               " was cut off: the server may hold only its first part under that name.");
  }
  CloseIfAsked();
}

void TfrmFtp::Download() {
  if (operation_ != FtpOperation::None) {
    session_->Cancel();
    return;
  }
  const std::vector<FTPFile> selected = remote_->SelectedFiles();
  if (selected.empty()) return;
  StartOperation(FtpOperation::Download, "Downloading files, press the ESC key to cancel.");
  FtpDownload job(*session_, remote_->Filter());
  const std::string folder = local_->Folder();
  RunBlocking([&] { job.Run(folder, selected); });
  EndOperation();
  // The local list is refreshed to show what arrived.
  local_->Refresh();
  CloseIfAsked();
}

void TfrmFtp::actDeleteRemoteExecute() {
  if (operation_ != FtpOperation::None || edit_mode_ != ListEditMode::None) return;
  const std::vector<FTPFile> selected = remote_->SelectedFiles();
  if (selected.empty()) return;
  if (Box(DeleteQuestion(selected), MsgBox::kYesNo | MsgBox::kIconExclamation) != MsgBox::kIdYes)
    return;
  StartOperation(FtpOperation::Delete, "Deleting remote Files, press the ESC key to cancel");
  FtpDelete job(*session_, remote_->Filter());
  JobResult result;
  RunBlocking([&] { result = job.Run(selected); });
  // result.items holds indexes into selected; an index out of range is skipped, and each listed
  // item is removed from the remote tree.
  for (size_t index : result.items)
    if (index < selected.size()) delete FindItem(*remote_->List(), selected[index].name);
  // Items are removed before EndOperation re-enables the lists.
  EndOperation();
  CloseIfAsked();
}

bool TfrmFtp::lvDragOver(QTreeWidget* source, QTreeWidget* over, QPoint at) {
  // From the local list only a drop on the remote list is allowed: an upload with no target
  // folder.
  if (source == local_->List()) {
    drop_target_.clear();
    return over == remote_->List();
  }
  if (source != remote_->List()) return false;
  // itemAt gives null over an empty area of the list.
  auto* item = static_cast<FtpListItem*>(source->itemAt(at));
  // Inside the remote list only a folder accepts the drop. Dragging onto folder "docs" sets
  // drop_target_ to "docs"; dragging onto a file or empty space refuses the drop.
  if (over == source) {
    const bool folder = item != nullptr && item->Data().Kind == FtpItemKind::Folder;
    drop_target_ = folder ? item->Name() : std::string();
    return folder;
  }
  // A drop from the remote list onto the other list is a download.
  drop_target_.clear();
  return true;
}

void TfrmFtp::lvDragDrop(QTreeWidget* over) {
  if (operation_ != FtpOperation::None || !IsConnected()) return;
  if (over == local_->List()) {
    if (!remote_->Selected().empty()) Download();
    return;
  }
  if (!drop_target_.empty()) {
    // std::exchange hands over the target and empties it, so a later drop does not reuse it.
    remote_->MoveSelectionInto(std::exchange(drop_target_, {}));
    return;
  }
  // Any other drop uploads the local selection, if there is one.
  if (!local_->Selected().empty()) Upload();
}

}  // namespace glx::ftp
