#pragma once
// Resetting rich texts to the default format of their kind: each text
// chosen takes the face, size, colour and styles of its exhibit font
// throughout, any other formatting dropped, its links kept (RtToHtml::
// ApplyTextAttributes).

namespace glx {

class CProject;
class TreeNode;

// The kinds of text a reset reaches. Image captions and annotations include
// those of sections.
struct DefaultTextKinds {
  bool Banner = false;
  bool Footer = false;
  bool ImageCaption = false;
  bool ImageAnnotation = false;
  bool FolderCaption = false;
  bool FolderAnnotation = false;

  bool Any() const {
    return Banner || Footer || ImageCaption || ImageAnnotation || FolderCaption || FolderAnnotation;
  }
};

// The stored caption and annotation records of the top node given and
// every node below it (folders in the folder fonts, images and sections in
// the image fonts), then the banner and footer texts. Image captions are
// left alone while they are file names (CProject::HasImageCaptionText);
// missing or empty records stay missing.
void ResetDefaultText(CProject& project, const TreeNode* top, const DefaultTextKinds& kinds);

}  // namespace glx
