// Writes a project file over a source folder in which the top folder has a
// caption and an annotation and every image a caption, for the browser
// check of the navigation-bar page's prolog and captions.
//
//   navbar_texts_project PROJECT SOURCE

#include <cstdio>
#include <string>

#include "HeadlessWindow.h"
#include "model/project/Project.h"
#include "model/project/text/RichTextEditor.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/tree/ProjectTree.h"
#include "model/richtext/RtToHtml.h"
#include "platform/threads/MainThreadQueue.h"

namespace {

using namespace glx;

// An editor holding the RTF of one text.
class TextEditor : public RichTextEditor {
 public:
  explicit TextEditor(std::string body)
      : rtf_("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "\\par}") {}
  std::string GetPlainText() const override { return RtToHtml().GetPlainText(rtf_); }
  std::string SaveRtf() const override { return rtf_; }
  void LoadRtf(std::string_view rtf) override { rtf_ = rtf; }
  void Clear() override { rtf_.clear(); }
  void SetParaFormat() override {}

 private:
  std::string rtf_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: navbar_texts_project PROJECT SOURCE\n");
    return 2;
  }
  MainThreadQueue::SetMainThread();
  CProject project;
  HeadlessWindow window;
  if (!project.Open(argv[1])) return 1;
  project.ImageSource = ImageSourceKind::WholeFolder;
  project.SourceFolder = argv[2];
  NodeProject = &project;
  TreeNode* top = BuildProjectTree(window.Tree, project, &project);
  if (!top) return 1;
  project.WriteCaption(top->Data()->GetKey(), TextEditor("Welcome to {\\b Tom's} harbour"));
  project.WriteAnnotation(top->Data()->GetKey(), TextEditor("Four pictures\\par of sea & sky"));
  for (size_t i = 0; i < top->Count(); ++i) {
    const CNodeData* image = top->Item(i)->Data();
    if (!image->IsFolder()) project.WriteCaption(image->GetKey(), TextEditor("Picture " + std::to_string(i + 1)));
  }
  const bool saved = !project.Save(argv[1], false).Failed();
  project.Close();
  NodeProject = nullptr;
  return saved ? 0 : 1;
}
