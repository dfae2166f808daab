#pragma once
// One of the FTP dialog's two file lists with what stands around it: the
// group box, the path and filter boxes, the up button, the tool buttons
// beside the list and its context menu. The pane fills, sorts and finds
// its items, keeps its boxes' histories and renames in place; what a side
// does with its files (a folder on this machine or one on the server) is
// LocalListPane's and RemoteListPane's. The dialog binds the commands.

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ftp/jobs/TransferJobs.h"
#include "ftpdialogs/window/FtpListItem.h"
#include "ftpdialogs/window/ListSortState.h"

class QMenu;
class QToolButton;
class QWidget;

namespace glx {
class YwComboBox;
class YwGroupBox;
class YwListView;
struct LabelEdit;
}  // namespace glx

namespace glx::ftp {

// What a pane asks of the dialog around it.
class FtpPaneHost {
 public:
  virtual int Box(const std::string& text, unsigned style) const = 0;
  // Runs task on the worker while the dialog waits; false when it did not run.
  virtual bool RunBlocking(const std::function<void()>& task) = 0;
  // The same for work on this machine alone: the server hears nothing of
  // it, so the keep-alive goes on counting the connection's idle time.
  virtual bool RunLocalWork(const std::function<void()>& task) = 0;
  virtual void LogMessage(const std::string& text, int blankLines) = 0;
  // The items or the selection changed: the commands follow.
  virtual void ListChanged() = 0;
  virtual const std::string& ListDateFormat() const = 0;

 protected:
  ~FtpPaneHost() = default;
};

// The tool buttons beside a list, top to bottom; Browse is the local side's
// alone.
enum class PaneTool { Browse, Transfer, NewFolder, Rename, Delete, Refresh };

struct PaneMenuEntry {
  const char* name;
  const char* caption;
  std::function<void()> run;
};

class FtpListPane : public QObject {
 public:
  enum class Side { Local, Remote };

  // Builds the pane's controls in parent; filter watches the group box, the
  // list and the list's viewport.
  FtpListPane(Side side, QWidget* parent, QObject* filter, const KindIcons& icons, FtpPaneHost& host);
  ~FtpListPane() override;

  YwGroupBox* Group() const { return group_; }
  YwListView* List() const { return list_; }
  YwComboBox* PathBox() const { return path_; }
  YwComboBox* FilterBox() const { return filter_; }
  QToolButton* UpButton() const { return up_; }
  // nullptr for a tool the side lacks.
  QToolButton* Tool(PaneTool tool) const;

  // Lists the folder again as it is now.
  virtual void Refresh() = 0;
  // The user chose, added, removed or edited an entry of the path box.
  virtual void PathChosen() = 0;
  // An empty oldName makes the folder newName.
  virtual void Rename(const std::string& oldName, const std::string& newName) = 0;

  std::vector<FtpListItem*> Selected() const;
  // The names the filter box lets through.
  NameFilter Filter() const;
  // Selects path in the path box, inserting it at position when it is not there.
  void AddPath(std::string path, int position);
  // A new, unnamed folder at the end with its name in the editor.
  void AddNewFolder();
  // The selected item's name in the editor; false when there is nothing to
  // rename (the local side renames one item only).
  bool EditSelected();
  // The end of an edit in the list: the rename or the new folder runs once
  // the editor is gone, and may wait on the network, so the item is looked
  // up again by its name afterwards.
  void EndEdit(LabelEdit& edit);
  // free: the dialog is idle and no name is being edited.
  void EnableTools(bool free, bool connected);
  QMenu* AddMenu(const char* name, const std::vector<PaneMenuEntry>& entries);
  // Name, date and size; a width of 0 or less keeps the column's own.
  std::array<int32_t, 3> ColumnWidths() const;
  void RestoreColumnWidths(const std::array<int32_t, 3>& widths);

 protected:
  FtpListItem* MakeItem(const std::string& name, const FtpItemData& data) const;
  // The pane's order as it stands: rows read on the worker are sorted by a
  // copy of it, as a header click may change it meanwhile.
  const ListSortState& Order() const { return sort_; }
  // Replaces the items with rows' in the pane's order.
  void Fill(const std::vector<FtpRow>& rows);
  FtpPaneHost& Host() const { return host_; }

  // Added to the remote side's dates: the server's clock, in days.
  double time_shift_ = 0;

 private:
  void Build(QWidget* parent, QObject* filter);
  void BindBoxes();

  Side side_;
  const KindIcons& icons_;
  FtpPaneHost& host_;
  ListSortState sort_;
  YwGroupBox* group_ = nullptr;
  YwComboBox* path_ = nullptr;
  YwComboBox* filter_ = nullptr;
  QToolButton* up_ = nullptr;
  YwListView* list_ = nullptr;
  std::map<PaneTool, QToolButton*> tools_;
};

// The path of name in folder, local or remote: an empty folder stands for
// the root.
std::string InFolder(std::string folder, std::string_view name);

}  // namespace glx::ftp
