/*
 * Resets the chosen caption, annotation, banner and footer texts to the format of their kind's
 * font. DefaultTextReset walks the tree from a top node, reads each stored rich-text record,
 * rewrites its attributes with the style made from the matching project font and writes it back.
 * The banner and footer are rewritten in place in the project's own strings. The class holds
 * references to the project and the kinds, so it lives only within ResetDefaultText.
 */
#include "model/project/properties/DefaultText.h"

#include "model/project/Project.h"
#include "model/project/text/TextAttributes.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/NodeTree.h"
#include "model/richtext/RtAttributeRewrite.h"

namespace glx {
namespace {

class DefaultTextReset {
 public:
  DefaultTextReset(CProject& project, const DefaultTextKinds& kinds) : project_(project), kinds_(kinds) {}

  // A folder and everything below it; each folder once.
  void ResetTree(const TreeNode& node) {
    // The node passed in is reset by its own kind before its children are walked.
    if (const CNodeData* data = node.Data()) {
      if (data->IsFolder())
        ResetFolderTexts(*data);
      else
        ResetImageTexts(*data);
    }
    for (size_t i = 0; i < node.Count(); ++i) {
      const TreeNode& child = *node.Item(i);
      const CNodeData* data = child.Data();
      if (!data) continue;
      if (data->IsFolder()) {
        // A folder is handled by the recursive call, so each folder's texts are reset once.
        ResetTree(child);
        continue;
      }
      // Images and their sections are handled here without recursing, so nothing below a section
      // is visited.
      ResetImageTexts(*data);
      for (size_t s = 0; s < child.Count(); ++s)
        if (const CNodeData* section = child.Item(s)->Data(); section && section->Kind == kSectionNode)
          ResetImageTexts(*section);
    }
  }

  void ResetBannerAndFooter() {
    if (kinds_.Banner) Rewrite(project_.BannerText, project_.BannerFont);
    if (kinds_.Footer) Rewrite(project_.FooterText, project_.FooterFont);
  }

 private:
  void ResetFolderTexts(const CNodeData& folder) {
    const std::string key = folder.GetKey();
    if (kinds_.FolderCaption) ResetRecord(key, kCaptionRecord, project_.FolderCaptionFont);
    if (kinds_.FolderAnnotation) ResetRecord(key, kAnnotationRecord, project_.FolderAnnotationFont);
  }

  void ResetImageTexts(const CNodeData& image) {
    const std::string key = image.GetKey();
    // Image captions are skipped while HasImageCaptionText is false.
    if (kinds_.ImageCaption && project_.HasImageCaptionText())
      ResetRecord(key, kCaptionRecord, project_.ImageCaptionFont);
    if (kinds_.ImageAnnotation) ResetRecord(key, kAnnotationRecord, project_.ImageAnnotationFont);
  }

  void ResetRecord(const std::string& key, std::string_view name, const CHtmlFont& font) {
    const std::string recordKey = key + std::string(name);
    std::optional<std::string> record = project_.ReadNodeRecord(recordKey);
    // A missing or empty record is not written back, so no empty record is created.
    if (!record || record->empty()) return;
    Rewrite(*record, font);
    project_.WriteNodeRecord(recordKey, *record);
  }

  static void Rewrite(std::string& rtf, const CHtmlFont& font) {
    // An empty banner or footer stays empty.
    if (!rtf.empty()) rtf = RewriteAttributes(rtf, RtStyleOf(font));
  }

  CProject& project_;
  const DefaultTextKinds& kinds_;
};

}  // namespace

void ResetDefaultText(CProject& project, const TreeNode* top, const DefaultTextKinds& kinds) {
  DefaultTextReset reset(project, kinds);
  if (top) reset.ResetTree(*top);
  reset.ResetBannerAndFooter();
}

}  // namespace glx
