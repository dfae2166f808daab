#include "controls/EditorTextDefaults.h"

#include "controls/RichEdit.h"
#include "model/project/Project.h"
#include "model/project/text/TextAttributes.h"

namespace glx {
namespace {

// Main thread only, as every editor.
TextKind g_last_kind = TextKind::None;

struct KindSource {
  const CHtmlFont CProject::*font;
  const t_Background CProject::*background;
};

KindSource SourceOf(TextKind kind) {
  switch (kind) {
    case TextKind::ImageCaption: return {&CProject::ImageCaptionFont, &CProject::ExhibitBackground};
    case TextKind::ImageAnnotation: return {&CProject::ImageAnnotationFont, &CProject::ExhibitBackground};
    case TextKind::Banner: return {&CProject::BannerFont, &CProject::BannerBackground};
    case TextKind::Footer: return {&CProject::FooterFont, &CProject::FooterBackground};
    case TextKind::FolderCaption: return {&CProject::FolderCaptionFont, &CProject::ExhibitBackground};
    case TextKind::FolderAnnotation: return {&CProject::FolderAnnotationFont, &CProject::ExhibitBackground};
    case TextKind::None: break;
  }
  return {nullptr, nullptr};
}

// A tiled image covers the area: its dominant colour is what the eye sees.
uint32_t OwnColour(const t_Background& background) {
  if (!background.GetImageFile().empty() && background.ImagePosition == BackgroundPlacement::Tiled)
    return background.ImageColour;
  return background.Colour;
}

// A background that takes its container's shows the exhibit's, which may in
// turn show the page's: the banner and footer sit in the exhibit, the
// exhibit on the page. A new project's banner takes its container's, so its
// own colour (black) is never what the page shows.
uint32_t ShownColour(const t_Background& background, const CProject& project) {
  if (!background.UseContainer || &background == &project.PageBackground) return OwnColour(background);
  if (&background == &project.ExhibitBackground) return OwnColour(project.PageBackground);
  return ShownColour(project.ExhibitBackground, project);
}

}  // namespace

void SetEditorTextDefaults(YwRichEdit& editor, TextKind kind, const CProject& project) {
  if (kind == g_last_kind) return;
  g_last_kind = kind;
  if (kind == TextKind::None) return;
  const KindSource source = SourceOf(kind);
  YwTextAttributes attributes = TextAttributesOf(project.*source.font);
  attributes.Background = ShownColour(project.*source.background, project);
  editor.UpdateDefaults(attributes);
}

}  // namespace glx
