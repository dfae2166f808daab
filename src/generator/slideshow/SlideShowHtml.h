#pragma once
// The page of a slide show: one page per folder, named as the start page in
// every folder, that shows the folder's images one at a time with their
// captions, changes them on a timer with a transition, and offers the
// control bar and optional background audio. Audio is copied once into the
// exhibit root, under the name the control bar links to.

#include <functional>
#include <string>
#include <string_view>

#include "generator/pages/HtmlFile.h"

namespace glx {

class TSlideExhibit;
class TSlideShowCtrlBar;

class TSlideShowHtml : public CHtmlFile {
 public:
  // Told the path of an audio file that is not there; the page is then
  // written without audio.
  using MissingAudioNotice = std::function<void(const std::string& path)>;

  explicit TSlideShowHtml(TSlideExhibit& exhibit, MissingAudioNotice missingAudio = {});

  // The start page's file name in folderPath, whatever the folder's level.
  std::string PageFileName(std::string_view folderPath, int32_t level) const override;
  // False only when the page cannot be created.
  bool Write(const std::string& folderPath, TreeNode* node);

  TSlideExhibit* Exhibit;
  bool ShowHostLink = false;
  bool HasAudio = false;
  TSlideShowCtrlBar* CtrlBar;

 private:
  void CopyAudioFile() const;
  void WriteBody();
  void WriteProlog();
  void WriteScript();

  MissingAudioNotice missingAudio_;
};

}  // namespace glx
