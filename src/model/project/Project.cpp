/*
 * Sets up and resets a project's properties, copies one project into another, and answers
 * questions derived from the properties. SetDefaults and Assign both walk the ProjectProperties
 * list, so a property added there reaches both of them; the fields that are not properties are
 * handled by hand after each loop. The constructor creates a data file object that is not yet open
 * and then applies the defaults.
 */
#include "model/project/Project.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "model/kdf/Kdf.h"
#include "model/project/properties/ProjectProperties.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

}  // namespace

CProject::CProject() : DataFile(std::make_unique<CKdf>()) { SetDefaults(); }

void CProject::SetDefaults() {
  // Properties whose ResetByDefaults is false keep their current values.
  for (const PropertyInfo& info : ProjectProperties())
    if (info.ResetByDefaults) ApplyPropertyDefault(*this, info);
  ProjectFileName.clear();
  LoadedStartPage.clear();
  WorkingCopyPath.clear();
  BuildImageCount = BuildFolderCount = BuildExcludedCount = BuildStepCount = 0;
  BuildMakesImages = true;
  ModifiedFlags = ChangeFlags = 0;
  ProductLinkFont.Reset();
  ProductLinkFont.SetFace("arial");
  ProductLinkFont.SetSize("8pt");
}

void CProject::Assign(const CProject& other) {
  // Assigning a project to itself does nothing.
  if (&other == this) return;
  for (const PropertyInfo& info : ProjectProperties()) CopyProperty(*this, other, info);
  BuildImageCount = other.BuildImageCount;
  BuildFolderCount = other.BuildFolderCount;
  BuildExcludedCount = other.BuildExcludedCount;
  BuildStepCount = other.BuildStepCount;
  BuildMakesImages = other.BuildMakesImages;
  LoadedStartPage = other.LoadedStartPage;
}

bool CProject::HasProjectFile() const {
  std::error_code ec;
  // With the error_code overload, a filesystem error counts as a missing file instead of throwing.
  return !ProjectFileName.empty() && std::filesystem::exists(ProjectFileName, ec);
}

void CProject::SetModified(int32_t v) {
  // Example: with ModifiedFlags 2, SetModified(kPagesChanged) gives 3; SetModified(4) falls to the
  // default and also gives 3.
  switch (v) {
    case 0: ModifiedFlags = 0; break;
    case kPagesChanged:
    case kImagesChanged: ModifiedFlags |= v; break;
    default: ModifiedFlags = kPagesChanged | kImagesChanged; break;
  }
  // Every value, 0 included, is or-ed into ChangeFlags, so clearing ModifiedFlags never clears
  // ChangeFlags, and a value such as 4 keeps bit 4 here.
  ChangeFlags |= v;
}

bool CProject::IsUntitled() const {
  const std::string name = LowerAtoZ(WithoutExtension(FileNamePart(ProjectFileName)));
  // A prefix test on the lower-cased name, so "Untitled3.gpf" counts as untitled.
  return name.starts_with(LowerAtoZ(LoadStr(kUntitledString)));
}

std::string CProject::GetExhibitFolderName() const {
  return std::string(WithoutExtension(FileNamePart(ExhibitFolder)));
}

std::string CProject::ApplyHtmlExtension(std::string_view pageName) const {
  static constexpr std::string_view kExtensions[] = {".htm", ".html"};
  // Any other extension choice returns the name unchanged; kExtensions is indexed by the enum's
  // value, which relies on Htm and Html being 0 and 1.
  if (HtmlExtension != PageExtension::Htm && HtmlExtension != PageExtension::Html) return std::string(pageName);
  const std::string_view name = FileNamePart(pageName);
  // The folder is everything before the file name, found by pointer difference because
  // FileNamePart returns a view into pageName; "pages/a.html" with Htm becomes "pages/a.htm".
  const std::string_view folder = pageName.substr(0, static_cast<size_t>(name.data() - pageName.data()));
  return std::string(folder) + std::string(WithoutExtension(name)) +
         std::string(kExtensions[static_cast<size_t>(HtmlExtension)]);
}

const t_TextArea* CProject::GetTextArea() const {
  // A float setting wins over the image position.
  if (ImageFloat != ImageFloatKind::None) return &FloatTextArea;
  switch (ImagePosition) {
    case Placement::Above:
    case Placement::Below: return &VerticalTextArea;
    case Placement::Right:
    case Placement::Left: return &SideTextArea;
    default: return nullptr;
  }
}

t_TextArea* CProject::GetTextArea() {
  // Reuses the const overload; casting the const away is allowed because *this is not const here.
  return const_cast<t_TextArea*>(std::as_const(*this).GetTextArea());
}

bool CProject::HasHostLink() const {
  return IncludeHostLink && !HostLinkLabel.empty() && !HostLinkUrl.empty();
}

PixelSize CProject::GetMaxThumbnailSize(const std::vector<CNodeData*>& nodes) const {
  // Starts from PixelSize's default, which an empty list returns. Width and height are maximised
  // separately, so 100×50 and 60×80 give 100×80.
  PixelSize largest;
  for (const CNodeData* node : nodes) {
    const PixelSize size = node->GetThumbnailSize(true);
    largest.Width = std::max(largest.Width, size.Width);
    largest.Height = std::max(largest.Height, size.Height);
  }
  return largest;
}

}  // namespace glx
