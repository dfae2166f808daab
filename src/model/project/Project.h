#pragma once
// The open exhibit project: every property of the exhibit, the state of its
// file and the figures of the current build. The properties are public
// members read by every writer of an exhibit; ProjectProperties.h lists them
// once with their ids, defaults and repairs, and the operations that treat
// every property alike (defaults, assignment, property records) go through
// that list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project/Background.h"
#include "model/project/DivData.h"
#include "model/project/HtmlFont.h"
#include "model/project/PixelSize.h"

namespace glx {

class CNodeData;

// Bits of CProject::ModifiedFlags and ChangeFlags.
inline constexpr int32_t kPagesChanged = 1;
inline constexpr int32_t kImagesChanged = 2;

class CProject {
 public:
  CProject();
  virtual ~CProject() = default;
  // A project is copied into an existing one only, property by property.
  CProject(const CProject&) = delete;
  CProject& operator=(const CProject& other) {
    Assign(other);
    return *this;
  }

  // Every property its default again, except the layouts, backgrounds, text
  // areas, HitCountText, FolderCaptionFont, FolderAnnotationFont,
  // SlideShowFont and the three reserved values, which keep what they hold.
  // Forgets the file names and clears the build figures and modified state.
  void SetDefaults();
  // Copies every property, the build figures, BuildMakesImages and
  // LoadedStartPage; never the file names, file state, modified state or
  // IncludeProductLink.
  void Assign(const CProject& other);

  const std::string& GetFileName() const { return ProjectFileName; }
  bool HasProjectFile() const;
  // 0 clears ModifiedFlags; 1 or 2 adds that bit; any other value sets both.
  // Every value is or-ed into ChangeFlags.
  void SetModified(int8_t v);
  // The project file's name (no folder, no extension) begins with "Untitled",
  // ignoring case.
  bool IsUntitled() const;
  // The last component of ExhibitFolder without its extension.
  std::string GetExhibitFolderName() const;
  bool IsNavBarExhibit() const { return ExhibitType >= 0 && ExhibitType <= 3; }
  // pageName with its extension replaced by the one HtmlExtension chooses.
  std::string ApplyHtmlExtension(std::string_view pageName) const;
  // The text area of the image placement; null for a position outside 0 to 3.
  const t_TextArea* GetTextArea() const;
  t_TextArea* GetTextArea();
  // MaxThumbnailsPerPage, or 0 (no limit) for the text list style.
  int32_t GetMaxThumbnailsPerPage() const { return ThumbnailListStyle == 1 ? 0 : MaxThumbnailsPerPage; }
  bool HasHostLink() const;
  // The largest thumbnail width and height (rotation applied) of the nodes.
  PixelSize GetMaxThumbnailSize(const std::vector<CNodeData*>& nodes) const;

  // Source and pages.
  std::string SourceFolder;
  std::string ExhibitFolder;
  bool Recurse = false;
  int8_t ImageSource = 0;
  std::string Description;
  std::string StartPage;
  std::string PageTitle;
  int8_t HtmlExtension = 0;
  bool ForceLowerCase = false;
  bool AutoSort = false;
  bool GenerateDiscFiles = false;
  t_Background PageBackground;

  // Exhibit block and type.
  int8_t ExhibitType = 0;
  int8_t ThumbnailListStyle = 0;
  TDivData ExhibitDiv;
  t_Background ExhibitBackground;

  // Banner and footer.
  bool IncludeBanner = false;
  std::string BannerText;
  CHtmlFont BannerFont;
  int8_t BannerAlign = 0;
  int32_t BannerWidth = 0;
  bool BannerAutoWidth = false;
  int32_t BannerHeight = 0;
  bool BannerAutoHeight = false;
  TDivData BannerDiv;
  t_Background BannerBackground;
  bool IncludeFooter = false;
  std::string FooterText;
  CHtmlFont FooterFont;
  int8_t FooterAlign = 0;
  int32_t FooterWidth = 0;
  bool FooterAutoWidth = false;
  int32_t FooterHeight = 0;
  bool FooterAutoHeight = false;
  TDivData FooterDiv;
  t_Background FooterBackground;

  // Links and hit counter.
  bool IncludeHostLink = false;
  std::string HostLinkLabel;
  std::string HostLinkUrl;
  std::string PrologCaption;
  CHtmlFont LinkFont;
  TDivData LinksDiv;
  bool ShowHitCount = false;
  std::string HitCountText;
  CHtmlFont HitCountFont;

  // Thumbnails and contact sheet.
  int32_t ThumbnailSize = 0;
  int8_t ThumbnailRestraint = 0;
  int32_t ThumbnailShadow = 0;
  int32_t ThumbnailPadding = 0;
  int32_t CaptionRows = 0;
  int8_t ThumbnailCaption = 0;
  CHtmlFont ThumbnailCaptionFont;
  int32_t SelectedBorderWidth = 0;
  int32_t SelectedBorderColour = 0;
  int32_t ListColumnWidth = 0;
  TDivData ThumbnailsDiv;
  int32_t ContactSheetColumns = 0;
  int32_t MaxThumbnailsPerPage = 0;
  int32_t ContactPrologWidth = 0;
  int32_t ContactPrologHeight = 0;
  bool ContactPrologAutoWidth = false;
  bool ContactPrologAutoHeight = false;
  int8_t ContactPrologPosition = 0;

  // Image pages.
  int32_t MaxImageWidth = 0;
  int32_t MaxImageHeight = 0;
  int32_t ImageShadow = 0;
  int8_t ImagePosition = 0;
  int8_t ImageFloat = 0;
  t_TextArea FloatTextArea;
  t_TextArea VerticalTextArea;
  t_TextArea SideTextArea;
  bool FileNameAsCaption = false;
  bool CaptionWithExtension = false;
  bool CaptionWithFileDate = false;
  CHtmlFont ImageCaptionFont;
  CHtmlFont ImageAnnotationFont;
  TDivData ImageDiv;
  TDivData TextDiv;
  bool SeparateImageWindow = false;
  bool LinkOriginalImage = false;
  std::string OriginalLinkCaption;
  bool IncludeNonJpegCopy = false;

  // Folder index pages.
  int8_t FolderPageCaption = 0;
  int32_t FolderPageColumns = 0;
  bool FolderPageThumbnails = false;
  bool FolderPageCellBorders = false;
  int32_t FolderPageCellPadding = 0;
  bool FolderPageAnnotation = false;
  bool FolderPageSimpleList = false;
  int32_t FolderPageCellWidth = 0;
  int32_t FolderPageCellHeight = 0;
  int32_t FolderPagePrologWidth = 0;
  int32_t FolderPagePrologHeight = 0;
  CHtmlFont FolderCaptionFont;
  CHtmlFont FolderAnnotationFont;
  TDivData FolderPageDiv;

  // Slide show.
  int32_t SlideTransition = 0;
  int32_t SlideTransitionTenths = 0;
  int32_t SlideDurationTenths = 0;
  bool SlideCrossBrowserBlend = false;
  std::string SlideAudioFile;
  bool SlideLoopAudio = false;
  bool SlideAutoPlay = false;
  int32_t SlideControlStyle = 0;
  int32_t SlideControlPosition = 0;
  bool SlideControlCentred = false;
  CHtmlFont SlideShowFont;
  int32_t SlideMouseoverColour = 0;
  int32_t SlideInactiveColour = 0;
  int32_t SlidePrologWidth = 0;
  int32_t SlidePrologHeight = 0;
  bool SlidePrologAutoWidth = false;

  // Stored, read and copied with the properties; no other use.
  int32_t Reserved41 = 0;
  int32_t Reserved42 = 0;
  int32_t Reserved43 = 0;

  // Not properties.
  std::string ProjectFileName;
  std::string WorkingCopyPath;
  int32_t FileVersion = 0;
  int32_t ModifiedFlags = 0;
  int32_t ChangeFlags = 0;
  std::string LoadedStartPage;
  int32_t BuildImageCount = 0;
  int32_t BuildFolderCount = 0;
  int32_t BuildExcludedCount = 0;
  int32_t BuildStepCount = 0;
  bool BuildMakesImages = true;
  bool IncludeProductLink = false;
  CHtmlFont ProductLinkFont;  // set by SetDefaults; never stored or copied
  uint8_t ValidationOptions = 0;
};

}  // namespace glx
