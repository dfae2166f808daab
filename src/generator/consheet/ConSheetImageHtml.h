#pragma once
// The image page of a contact-sheet folder: one display image at a time with
// its caption and annotation, a navigation bar and a script holding the data
// of every image of the folder. The sheet page opens it with the chosen
// image's index in the query string; when the sheet is paged it steps
// through the images of that sheet page and its Back link returns there.

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/pages/HtmlFile.h"

namespace glx {

class CProject;
class TConExhibit;
class TreeNode;

// The image page's file name with the project's page extension, and the
// same as a link from the sheet page beside it.
std::string ConImagePageName(const CProject& project);
std::string ConImagePageLink(const CProject& project);

class TConImagePage : public CHtmlFile {
 public:
  explicit TConImagePage(TConExhibit& exhibit);
  ~TConImagePage() override = default;

  // Writes the folder's image page; a page that cannot be created is passed
  // over. Always true.
  bool Write(std::string_view folderPath, TreeNode* node);

  using CHtmlFile::PageFileName;
  // folderPath/gip~cs with the page extension, whatever the tree depth.
  std::string PageFileName(std::string_view folderPath) const;

  void WriteBody();
  void WriteImageText();
  void WriteImageBlock();
  void WriteTextBlock();
  void WriteFloatBlock();
  void WriteScript();

 private:
  // The sheet page of this folder as a link from the image page.
  std::string SheetPageLink() const;

  TConExhibit* Exhibit;
  std::string FolderPath;
};

}  // namespace glx
