#pragma once
// Gives an editor the project's font for the kind of text it starts to show
// and a background close to the page's, so that new text looks as it will
// in the exhibit.

#include <cstdint>

namespace glx {

class CProject;
class YwRichEdit;

enum class TextKind : int32_t {
  None = 0,
  ImageCaption = 1,
  ImageAnnotation = 2,
  Banner = 3,
  Footer = 4,
  FolderCaption = 5,
  FolderAnnotation = 6,
};

// Nothing happens when kind is the kind applied last, whichever editor is
// given; None only forgets the last kind, so that the next call applies.
void SetEditorTextDefaults(YwRichEdit& editor, TextKind kind, const CProject& project);

}  // namespace glx
