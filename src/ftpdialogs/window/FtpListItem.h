#pragma once
// The items of the FTP dialog's two lists. Each keeps its name as the
// file system or the server spells it (bytes) and shows it decoded; the
// dialog finds an item again by that name after anything that runs the
// event loop, since the list may have been cleared meanwhile.

#include <QIcon>
#include <QTreeWidgetItem>
#include <array>
#include <string>
#include <vector>

#include "ftp/listing/FtpItemData.h"
#include "ftpdialogs/window/ListSortState.h"

class QStyle;
class QTreeWidget;

namespace glx::ftp {

// Names are shown as UTF-8 when they are, else as Windows-1252 bytes.
QString ShowName(const std::string& name);

// One icon per kind of item, made once: a style's icon costs a theme
// lookup each time it is asked for.
class KindIcons {
 public:
  explicit KindIcons(const QStyle& style);
  const QIcon& Of(FtpItemKind kind) const;

 private:
  enum Slot { kFile, kFolder, kDrive, kCdRom, kNetwork, kSlots };
  std::array<QIcon, kSlots> icons_;
};

class FtpListItem : public QTreeWidgetItem {
 public:
  // dateText and size are shown unless the item is a drive.
  FtpListItem(const std::string& name, const FtpItemData& data, const QString& dateText,
              const QIcon& icon);
  FtpItemData& Data() { return data_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);

  // The columns' texts, the icon and the size's alignment come from the
  // members below: the item's own value tables cost several allocations
  // per item, a pause the user sees when a list fills with many thousand.
  QVariant data(int column, int role) const override;
  void setData(int column, int role, const QVariant& value) override;

 private:
  FtpItemData data_;
  std::string name_;
  std::array<QString, 3> texts_;  // name, date, size
  QIcon icon_;
};

// The item named name (bytes); nullptr when the list holds none.
FtpListItem* FindItem(const QTreeWidget& list, const std::string& name);
std::vector<FtpListItem*> SelectedItems(const QTreeWidget& list);
// An entry of a list before its item is made: a long listing is put in
// order on the worker, where sorting it stalls no window.
struct FtpRow {
  std::string name;  // bytes
  FtpItemData data;
};
void SortRows(std::vector<FtpRow>& rows, const ListSortState& sort);

// Replaces the list's items with items in sort's order, in one insertion;
// items already in that order are not sorted again.
void FillList(QTreeWidget& list, std::vector<FtpListItem*> items, const ListSortState& sort);
void SortList(QTreeWidget& list, const ListSortState& sort);

}  // namespace glx::ftp
