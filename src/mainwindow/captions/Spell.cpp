/*
 * Runs the spell check through SpellChecker, with SpellHost supplying the project, the tree and
 * node selection. Check opens the dictionary, runs either the whole exhibit or the current texts,
 * closes the dictionary and raises the window. The checker's result is shared state: Cancelled
 * reads it after each editor, and ClearResult resets it between editors so that one editor's
 * result cannot stop the next. The whole-exhibit check moves through the tree by selecting each
 * node, so the host loads that node's texts into the editors and stores the corrections when the
 * next node is selected.
 */
#include "mainwindow/captions/Spell.h"

#include <string>

#include "controls/RichEdit.h"
#include "dialogs/text/SpellChecker.h"
#include "gui/services/WindowHandle.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {

FMSpell::FMSpell(SpellHost& host, SpellChecker& checker, YwRichEdit& caption, YwRichEdit& annotation)
    : host_(host), checker_(checker), caption_(caption), annotation_(annotation) {}

void FMSpell::Check(bool all) {
  CProject* project = host_.SpellProject();
  // Without a project, or during a tree load, nothing happens at all: no dialog and no modified
  // flag.
  if (project == nullptr || host_.IsTreeLoading()) return;
  checker_.ClearResult();
  // A dictionary that will not open ends the check before the project is marked modified.
  if (!checker_.OpenDictionary()) return;
  if (all)
    CheckAll(*project);
  else
    CheckCurrent();
  const bool done = !Cancelled();
  checker_.CloseDictionary();
  host_.RaiseWindow();
  if (done)
    CMessage::Box(ToWindowHandle(caption_.window()), LoadStr(kSpellingCompleted),
                  MsgBox::kOk | MsgBox::kIconInformation);
  // The project is marked changed after every check that opened the dictionary, whether it was
  // cancelled or changed nothing.
  project->SetModified(kPagesChanged);
}

bool FMSpell::Cancelled() const { return checker_.Result() == SpellResult::Cancelled; }

bool FMSpell::CheckEditor(YwRichEdit& editor) {
  checker_.SpellCheck(editor);
  return !Cancelled();
}

void FMSpell::CheckCurrent() {
  checker_.ClearResult();
  const bool captionInUse = host_.IsCaptionEditable();
  // The caption is a candidate only while it is editable. A null entry is skipped, and a caption
  // selection wins over an annotation selection.
  for (YwRichEdit* editor : {captionInUse ? &caption_ : nullptr, &annotation_}) {
    if (editor != nullptr && editor->textCursor().hasSelection()) {
      checker_.SetSpellCheckMode(SpellCheckMode::Selection);
      checker_.SpellCheck(*editor);
      return;
    }
  }
  checker_.SetSpellCheckMode(SpellCheckMode::FromStart);
  // Cancelling in the caption skips the annotation.
  if (captionInUse && !CheckEditor(caption_)) return;
  checker_.SpellCheck(annotation_);
}

void FMSpell::CheckAll(CProject& project) {
  // The editors' pending texts reach the project before the first selection change replaces them.
  host_.SaveTexts();
  TreeNode* selected = host_.SelectedNode();
  checker_.SetSpellCheckMode(SpellCheckMode::FromStart);
  CheckNodes(host_.ProjectTree().GetFirstNode(), project);
  // Selecting nothing stores the last checked node's corrected texts.
  host_.SelectNode(nullptr);
  host_.ClearTextsAndViews();
  // The label is saved because CheckProjectText relabels the annotation editor for the banner and
  // footer.
  const QString label = host_.AnnotationLabel();
  if (!Cancelled()) CheckProjectText(project.BannerText, " Title Frame");
  if (!Cancelled()) CheckProjectText(project.FooterText, " Footer");
  host_.SetAnnotationLabel(label);
  annotation_.Clear();
  host_.FocusTree();
  host_.SelectNode(selected);
}

void FMSpell::CheckNodes(TreeNode* node, const CProject& project) {
  if (node == nullptr) return;
  host_.ShowSingleImage(false);
  CheckNode(*node, project);
  // Leaves are checked in the single-image view, and any child with children of its own recurses,
  // showing thumbnails again. A folder with no children counts as a leaf here. For example, a
  // folder holding two images and a sub-folder: the folder is checked under thumbnails, the images
  // one by one, then the sub-folder.
  for (size_t i = 0; i < node->Count() && !Cancelled(); ++i) {
    TreeNode* child = node->Item(i);
    if (child->Count() == 0) {
      host_.ShowSingleImage(true);
      CheckNode(*child, project);
    } else {
      CheckNodes(child, project);
    }
  }
}

// Corrections stay in the editors and reach the project when the next
// node is selected.
void FMSpell::CheckNode(TreeNode& node, const CProject& project) {
  const CNodeData* data = node.Data();
  if (data == nullptr || Cancelled()) return;
  host_.SelectNode(&node);
  // The caption is checked when the project has caption text or when the node is a folder.
  if (project.HasImageCaptionText() || data->IsFolder()) {
    if (!CheckEditor(caption_)) return;
    checker_.ClearResult();
  }
  if (CheckEditor(annotation_)) checker_.ClearResult();
}

void FMSpell::CheckProjectText(std::string& text, const char* label) {
  // An empty text is skipped and leaves the label unchanged.
  if (text.empty()) return;
  host_.SetAnnotationLabel(QString::fromLatin1(label));
  annotation_.Clear();
  annotation_.SetBuffer(text);
  // The text is written back only when SpellCheck returns true.
  if (checker_.SpellCheck(annotation_)) text = annotation_.GetBuffer();
}

}  // namespace glx
