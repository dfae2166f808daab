#pragma once
// A rich-text editor as captions and annotations are read from and written
// to it: the main window's caption editors implement it, tests fake it.

#include <string>
#include <string_view>

namespace glx {

class RichTextEditor {
 public:
  virtual ~RichTextEditor() = default;
  // The visible text.
  virtual std::string GetPlainText() const = 0;
  // The content as RTF.
  virtual std::string SaveRtf() const = 0;
  // Replaces the content with the RTF given.
  virtual void LoadRtf(std::string_view rtf) = 0;
  // Empties the editor.
  virtual void Clear() = 0;
  // Sets the paragraph space after to 20 pixels.
  virtual void SetParaFormat() = 0;
};

}  // namespace glx
