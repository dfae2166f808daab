#pragma once
// The page of a folder that holds sub-folders: the usual head, banner, link
// bar and footer, the folder's own caption and annotation as a prolog, and
// one entry per sub-folder that is not excluded, linking to the sub-folder's
// page. Entries are a grid of cells (a thumbnail of a representative image,
// caption and annotation) or a simple list of names spread over columns.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/pages/HtmlFile.h"
#include "model/project/properties/ProjectChoices.h"

namespace glx {

class TRecursionExhibit;
class TRecursionLinkBar;

class TRecursionHtml : public CHtmlFile {
 public:
  explicit TRecursionHtml(TRecursionExhibit& exhibit);

  // Names, creates and writes the page of node, whose exhibit folder is
  // folderPath; false, having written nothing, when it cannot be created.
  bool Write(const std::string& folderPath, TreeNode* node);

  // A sub-folder's representative image: for a leaf folder its first image
  // that is not excluded and whose pictures were made (not left out as
  // unreadable); for a folder with sub-folders the first found depth first
  // below it; null when there is none.
  static CNodeData* FindFolderImage(const TreeNode& folder);
  // An annotation as a grid cell shows it: its first line, cut at a break
  // at or before 300 bytes (never inside a character), trimmed, and " ..."
  // after it when anything was taken away.
  static void ShortenText(std::string& text);
  // The address of a sub-folder's page from this page.
  std::string GetFolderLink(const CNodeData& folder) const;
  // The address of the picture that shows an image as a thumbnail from this
  // page: its thumbnail, or its display image where builds make no
  // thumbnails.
  std::string GetThumbnailUrl(const CNodeData& image) const;

 private:
  void CollectSubFolders();
  void WritePage();
  void WriteProlog();
  bool WriteGrid();
  bool WriteSimpleList();
  void WriteCell(size_t entry);
  void WriteThumbnail(const CNodeData* image, size_t entry);
  void WriteFolderText(const CNodeData& folder, const CNodeData* image);
  void WriteCellText(const CNodeData& folder, std::string caption, std::string annotation,
                     const CNodeData* image);
  void WriteListEntryText(const CNodeData& folder, const std::string& caption);
  void WriteScript();

  TRecursionLinkBar& LinkBar;
  int32_t Columns;
  FolderCaptionKind CaptionMode;
  bool ShowAnnotation;
  bool ShowThumbnails;
  bool SimpleList;
  std::vector<const CNodeData*> SubFolders;
  std::vector<const CNodeData*> FolderImages;  // parallel to SubFolders; null for none
  // The page's own folder, relative to the exhibit root, with a trailing
  // separator ("/" at the root).
  std::string FolderPrefix;
};

}  // namespace glx
