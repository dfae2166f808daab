#pragma once
// The original-image page of a folder. When a project links original
// images, every navigation-bar or contact-sheet folder gets one more page in
// its part of the originals folder, "goi~image.htm" (with the page
// extension), beside the copied originals and its own style sheet
// (OriginalImageCss.h). It shows one original at a time, with its caption,
// file name, creation date, file size and pixel size; the folder's pages
// open it in the window "goipage" with the image's index as the query
// string.
//
// The page's table holds every build image of the folder in list order,
// whatever list the engine holds: a build of one image still gives the
// other images their entries, so the indices the folder's pages pass stay
// right.

#include <cstdint>
#include <string>
#include <vector>

#include "generator/pages/HtmlFile.h"

namespace glx {

class CNodeData;
class CProject;
class TreeNode;

// The page's file name as the build writes it: "goi~image" with the
// project's page extension.
std::string OriginalImagePageName(const CProject& project);

// The address of a folder's original-image page from the folder's own
// pages, as the build writes the page: up to the exhibit root, into the
// originals folder's copy of the folder, the page name; lower-cased under
// ForceLowerCase and URL-encoded.
std::string OriginalImagePageLink(const CProject& project, const CNodeData& folder);

// The script the folder's pages carry to open the original-image page:
// OpenFullRes(index) opens it in the window "goipage" (the prolog entry
// opens nothing), and onunload closes that window again.
std::string MakeOriginalImageOpener(const CProject& project, const CNodeData& folder);

class TFullResHtml : public CHtmlFile {
 public:
  // images: the engine's build images (the table gathers the folder's own
  // when the page is written).
  TFullResHtml(CProject& project, const std::vector<CNodeData*>& images);
  ~TFullResHtml() override;

  // Writes the page of the folder at node (or of an image node's folder)
  // into the folder's part of the originals folder; nothing when the file
  // cannot be created. Always true.
  bool Write(TreeNode* node);
  // The page's full path for the folder at node.
  std::string GetPageFileName(const TreeNode* node) const;

  bool WritePage();
  void WriteNavRow();
  void WriteInfoRows();
  void WriteScript();
  void WriteImageTable();

  // The record's file size in bytes with thousands commas.
  static std::string GetFileSizeText(const CNodeData& record);
  // "width x height" of the record's source image.
  static std::string GetDimensionsText(const CNodeData& record);

 private:
  std::vector<CNodeData*> FolderImages;
};

}  // namespace glx
