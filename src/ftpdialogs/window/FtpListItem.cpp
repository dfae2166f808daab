/*
 * Builds the items of the FTP lists and the helpers that find, select, sort and refill them.
 * ShowName turns byte names into display text, and KindIcons maps each item kind to one of five
 * style icons made once. FtpListItem keeps its name, date and size texts in its own array and
 * answers the view's data queries from it, falling back to QTreeWidgetItem for any other role.
 * SortRows orders plain rows before any item exists; FillList and SortList order items with the
 * same ListSortState comparison and insert them in one call.
 */
#include "ftpdialogs/window/FtpListItem.h"

#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "ftp/listing/ThousandsText.h"

namespace glx::ftp {

// Takes one of three paths. ASCII bytes go through fromLatin1, which is fast. Otherwise the bytes
// are decoded as UTF-8 and re-encoded; a byte-exact round trip means they were valid. For example,
// "caf\xC3\xA9" gives "café". A lone "\xE9" gets a replacement character, the round trip fails,
// and each byte then becomes the character of the same code, so "caf\xE9" also shows "café".
QString ShowName(const std::string& name) {
  // Most names are plain ASCII, which reads the same either way.
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (text.toUtf8() == QByteArray::fromStdString(name)) return text;
  QString latin;
  for (unsigned char c : name) latin += QChar(c);
  return latin;
}

KindIcons::KindIcons(const QStyle& style) {
  icons_[kFile] = style.standardIcon(QStyle::SP_FileIcon);
  icons_[kFolder] = style.standardIcon(QStyle::SP_DirIcon);
  icons_[kDrive] = style.standardIcon(QStyle::SP_DriveHDIcon);
  icons_[kCdRom] = style.standardIcon(QStyle::SP_DriveCDIcon);
  icons_[kNetwork] = style.standardIcon(QStyle::SP_DriveNetIcon);
}

// Links share the folder icon, and fixed and removable drives share the drive icon. Any value
// outside these cases gets the file icon.
const QIcon& KindIcons::Of(FtpItemKind kind) const {
  switch (kind) {
    case FtpItemKind::File: return icons_[kFile];
    case FtpItemKind::Folder:
    case FtpItemKind::RemoteLink: return icons_[kFolder];
    case FtpItemKind::CdRomDrive: return icons_[kCdRom];
    case FtpItemKind::NetworkDrive: return icons_[kNetwork];
    case FtpItemKind::FixedDrive:
    case FtpItemKind::RemovableDrive: return icons_[kDrive];
  }
  return icons_[kFile];
}

FtpListItem::FtpListItem(const std::string& name, const FtpItemData& data, const QString& dateText,
                         const QIcon& icon)
    : data_(data), name_(name), icon_(icon) {
  texts_[0] = ShowName(name);
  // Relies on the kind order, with every drive kind from FixedDrive on. Drives leave the date and
  // size columns empty.
  if (static_cast<int>(data.Kind) < static_cast<int>(FtpItemKind::FixedDrive)) {
    texts_[1] = dateText;
    texts_[2] = QString::fromStdString(FormatThousands(std::to_string(data.Size)));
  }
}

// Only columns 0 to 2 are served from the members: text for display and edit, the icon in column 0
// only, and alignment in column 2 only.
QVariant FtpListItem::data(int column, int role) const {
  if (column >= 0 && column < static_cast<int>(texts_.size())) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_[column];
    if (role == Qt::DecorationRole && column == 0) return icon_;
    if (role == Qt::TextAlignmentRole && column == 2) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  }
  return QTreeWidgetItem::data(column, role);
}

// The base class stores the text too: that is what tells the view.
void FtpListItem::setData(int column, int role, const QVariant& value) {
  // texts_ is updated before the base call, which notifies the view, so a view rereading through
  // data() sees the new text.
  if (column >= 0 && column < static_cast<int>(texts_.size()) && (role == Qt::DisplayRole || role == Qt::EditRole))
    texts_[column] = value.toString();
  QTreeWidgetItem::setData(column, role, value);
}

void FtpListItem::SetName(const std::string& name) {
  name_ = name;
  // setText goes through setData, which also updates texts_[0].
  setText(0, ShowName(name));
}

// A linear scan on byte names in which the first match wins. Every top-level item must be an
// FtpListItem.
FtpListItem* FindItem(const QTreeWidget& list, const std::string& name) {
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    auto* item = static_cast<FtpListItem*>(list.topLevelItem(i));
    if (item->Name() == name) return item;
  }
  return nullptr;
}

// Asks the selection for its rows: the buttons are updated on every
// selection change, and a walk over a long list would stall each one.
std::vector<FtpListItem*> SelectedItems(const QTreeWidget& list) {
  std::vector<int> rows;
  // Only ranges that start at column 0 and hold top-level rows count. Ranges may overlap, so rows
  // are sorted and deduplicated: {3,4} and {4} give rows 3 and 4, in row order.
  for (const QItemSelectionRange& range : list.selectionModel()->selection())
    if (range.left() == 0 && !range.parent().isValid())
      for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<FtpListItem*> items;
  items.reserve(rows.size());
  for (const int row : rows) items.push_back(static_cast<FtpListItem*>(list.topLevelItem(row)));
  return items;
}

void SortRows(std::vector<FtpRow>& rows, const ListSortState& sort) {
  // Stable, so rows that compare equal keep their incoming order.
  std::stable_sort(rows.begin(), rows.end(), [&](const FtpRow& a, const FtpRow& b) {
    return sort.Compare(a.data, a.name, b.data, b.name) < 0;
  });
}

void FillList(QTreeWidget& list, std::vector<FtpListItem*> items, const ListSortState& sort) {
  const auto before = [&](FtpListItem* a, FtpListItem* b) {
    return sort.Compare(a->Data(), a->Name(), b->Data(), b->Name()) < 0;
  };
  // A sorted input costs only the linear is_sorted check.
  if (!std::is_sorted(items.begin(), items.end(), before)) std::stable_sort(items.begin(), items.end(), before);
  // clear() deletes every item still in the list. Passed items must already be detached from it,
  // as SortList's are.
  list.clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(items.size()));
  for (FtpListItem* item : items) rows.append(item);
  list.addTopLevelItems(rows);
}

void SortList(QTreeWidget& list, const ListSortState& sort) {
  std::vector<FtpListItem*> items;
  // takeChildren detaches the items without deleting them, so FillList's clear() leaves them alive
  // to be reinserted.
  for (QTreeWidgetItem* item : list.invisibleRootItem()->takeChildren())
    items.push_back(static_cast<FtpListItem*>(item));
  FillList(list, std::move(items), sort);
}

}  // namespace glx::ftp
