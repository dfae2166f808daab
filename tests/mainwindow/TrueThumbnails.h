#pragma once
// Whether a folder's thumbnails show its photos as their files hold them:
// each compared with a thumbnail made afresh from its file, as the grid
// makes one, both in the grid's cell and in the folder's cache.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <system_error>

#include "gui/pictures/ImageBridge.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/ThumbnailView.h"
#include "model/imaging/Image.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "model/thumbnails/ThumbnailSize.h"

namespace glx::test {

// A thumbnail made afresh from the photo's file, as the grid makes one.
inline QImage FreshThumbnail(const std::string& path) {
  CImage image;
  EXPECT_TRUE(image.LoadForOutput(path, CropRect{}, 100, 100)) << path;
  const ImageSize fitted = FitThumbnailSize(image.GetSize(), 100);
  image.Shrink(static_cast<uint32_t>(fitted.width), static_cast<uint32_t>(fitted.height));
  return ToQImage(image);
}

// What a grid cell shows where a picture of the given size lies, centred.
inline QImage ShownPicture(TImageCtrl& cell, QSize size) {
  const QPoint at((cell.width() - size.width()) / 2, (cell.height() - size.height()) / 2);
  return cell.grab().toImage().copy(QRect(at, size)).convertToFormat(QImage::Format_RGB888);
}

// Whether a load has stored a thumbnail in the cache file at path: a load
// writes each record into the file at once and the index only as it
// closes, so the file outgrows an empty cache with the first.
inline bool StoresAThumbnail(const std::string& path) {
  QTemporaryDir dir;
  { CThumbnailFile empty(dir.path().toStdString() + "/"); }
  std::error_code error;
  return std::filesystem::file_size(path, error) >
         std::filesystem::file_size(dir.path().toStdString() + "/" + CThumbnailFile::kFileName);
}

// Every image of folder shows its file's own picture in its grid cell and
// in its folder's cache. No load may hold the cache.
inline void ExpectTrueThumbnails(ThumbnailScrollView& grid, const TreeNode& folder) {
  for (size_t i = 0; i < folder.Count(); ++i) {
    TreeNode* node = folder.Item(i);
    const CNodeData* data = node->Data();
    if (!data || data->IsFolder()) continue;
    SCOPED_TRACE(node->Text());
    const QImage fresh = FreshThumbnail(data->GetSourcePath());
    if (TImageCtrl* cell = grid.FindChild(node))
      EXPECT_TRUE(ShownPicture(*cell, fresh.size()) == fresh) << "the grid";
    else
      ADD_FAILURE() << "the grid shows it nowhere";
    CThumbnailFile cache(data->GetDiskFolder(true));
    CImage cached;
    if (cache.ReadImage(cached, data->GetKey()))
      EXPECT_TRUE(ToQImage(cached) == fresh) << "the cache";
    else
      ADD_FAILURE() << "the cache holds none";
  }
}

}  // namespace glx::test
