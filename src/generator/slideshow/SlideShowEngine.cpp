/*
 * Runs a slide-show build for one folder: it prepares the images, then writes the page and the
 * style sheet from one shared exhibit.
 */
#include "generator/slideshow/SlideShowEngine.h"

#include "generator/engine/Synch.h"
#include "generator/slideshow/SlideShowCss.h"
#include "generator/slideshow/SlideShowExhibit.h"
#include "generator/slideshow/SlideShowHtml.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "platform/StringIds.h"

namespace glx {
namespace {

constexpr MessageNumber kAudioFileMissing = 0x2100F50;

}  // namespace

bool TSlideShowEngine::Build() {
  PrepareImages();
  const std::string folderPath = NodeData->GetExhibitFolderPath(true);
  TSlideExhibit exhibit(*Project, *NodeData);
  {
    // The page writer reports a missing audio file through this box, which shows the path, and
    // then goes on without audio.
    TSlideShowHtml page(exhibit, [](const std::string& path) {
      CMessage message(MsgBox::kIconExclamation);
      ShowBox(message.GetTextWith(kAudioFileMissing, path), MsgBox::kIconExclamation);
    });
    ShowStatus(kBuildSlideShow, 1);
    page.Write(folderPath, NodeData->Node);
    Written(page);
  }
  {
    // Made after the page is written, so it sees any audio the page turned off in the shared
    // control bar.
    TSlideShowCss styles(exhibit);
    ShowStatus(kMakingStyleSheet, 1);
    styles.Write(*NodeData);
    Written(styles);
  }
  FinishProgress();
  return true;
}

}  // namespace glx
