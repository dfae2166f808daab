#pragma once
// An editor holding the RTF of one text, for the tools that write the
// browser checks' project files with captions and annotations.

#include <string>
#include <string_view>

#include "model/project/text/RichTextEditor.h"
#include "model/richtext/RtToHtml.h"

namespace glx {

class RtfTextEditor : public RichTextEditor {
 public:
  // body: RTF text of one paragraph, in Arial 10 points.
  explicit RtfTextEditor(std::string body)
      : rtf_("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "\\par}") {}
  std::string GetPlainText() const override { return RtToHtml().GetPlainText(rtf_); }
  std::string SaveRtf() const override { return rtf_; }
  void LoadRtf(std::string_view rtf) override { rtf_ = rtf; }
  void Clear() override { rtf_.clear(); }
  void SetParaFormat() override {}

 private:
  std::string rtf_;
};

}  // namespace glx
