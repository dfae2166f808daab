/*
 * Builds a slide-show folder: it makes the images when the project asks for it, then writes the
 * start page and the style sheet from one shared TSlideExhibit and closes the progress display. A
 * missing audio file is reported in a message box with its path.
 */
#include "generator/SlideShowEngine.h"

#include "generator/SlideShowCss.h"
#include "generator/SlideShowExhibit.h"
#include "generator/SlideShowHtml.h"
#include "generator/Synch.h"
#include "model/message/Message.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"

namespace glx {
namespace {

constexpr int32_t kBuildSlideShow = 2550;
constexpr MessageNumber kAudioFileMissing = 0x2100F50;

}  // namespace

bool TSlideShowEngine::Build() {
  if (Project->BuildMakesImages) MakeImages();
  const std::string folderPath = NodeData->GetExhibitFolderPath(true);
  TSlideExhibit exhibit(*Project, *NodeData);
  {
    // The missing-audio callback shows an exclamation box whose text carries the audio file's
    // path.
    TSlideShowHtml page(exhibit, [](const std::string& path) {
      CMessage message(MsgBox::kIconExclamation);
      ShowBox(message.GetTextWith(kAudioFileMissing, path), MsgBox::kIconExclamation);
    });
    ShowStatus(kBuildSlideShow, 1);
    // The braces end each writer's lifetime before the next one starts.
    page.Write(folderPath, NodeData->Node);
  }
  {
    TSlideShowCss styles(exhibit);
    ShowStatus(kMakingStyleSheet, 1);
    styles.Write(*NodeData);
  }
  FinishProgress();
  // Returns true in every case.
  return true;
}

}  // namespace glx
