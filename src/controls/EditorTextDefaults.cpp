#include "controls/EditorTextDefaults.h"

#include "controls/RichEdit.h"
#include "model/project/Project.h"
#include "model/project/TextAttributes.h"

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
uint32_t ShownColour(const t_Background& background) {
  if (!background.GetImageFile().empty() && background.ImagePosition == BackgroundPlacement::Tiled)
    return background.ImageColour;
  return background.Colour;
}

}  // namespace

void SetEditorTextDefaults(YwRichEdit& editor, TextKind kind, const CProject& project) {
  if (kind == g_last_kind) return;
  g_last_kind = kind;
  if (kind == TextKind::None) return;
  const KindSource source = SourceOf(kind);
  YwTextAttributes attributes = TextAttributesOf(project.*source.font);
  attributes.Background = ShownColour(project.*source.background);
  editor.UpdateDefaults(attributes);
}

}  // namespace glx
