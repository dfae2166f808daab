#pragma once
// The open exhibit project: every property of the exhibit, the state of its
// file and the figures of the current build. The properties are public
// members read by every writer of an exhibit; ProjectProperties.h lists them
// once with their ids, defaults and repairs, and the operations that treat
// every property alike (defaults, assignment, property records) go through
// that list. The project file's operations live in ProjectFile.cpp, the
// tree's records in TreeRecords.cpp and the caption texts in Captions.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/project/properties/Background.h"
#include "model/project/properties/DivData.h"
#include "model/project/properties/HtmlFont.h"
#include "model/project/properties/ProjectChoices.h"
#include "model/project/text/PixelSize.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeRecords.h"

namespace glx {

class CKdf;
class CKdfException;
class RichTextEditor;
class TreeNode;

// Bits of CProject::ModifiedFlags and ChangeFlags: what an edit leaves to
// the next build (pages to update, images to make again).
inline constexpr int32_t kPagesChanged = 1;
inline constexpr int32_t kImagesChanged = 2;
inline constexpr int32_t kPagesAndImagesChanged = kPagesChanged | kImagesChanged;

// What CProject::Save did.
struct [[nodiscard]] SaveOutcome {
  enum class Kind {
    Saved,            // the project file holds the project
    WorkingCopyOnly,  // the working copy does; no project file was asked for
    Failed,           // nothing new reached the project file; see Reason
  };
  Kind Result = Kind::Failed;
  // Why it failed, for the user (the system's or the data file's text).
  std::string Reason;
  // The file that could not be written: the working copy or the project
  // file; empty when no file was (no project open).
  std::string File;

  bool Failed() const { return Result == Kind::Failed; }
};

// Who tells the user of a failed save: the project itself, with a message
// box, or the caller, from the outcome.
enum class SaveFailureReport { ShowBox, ToCaller };

// What a header read finds of the image file at path, as the tree's nodes
// take it.
ImageFileSizes ReadImageFileSizes(const std::string& path);

// The project is also what the tree's nodes read their stored records from
// while the main window builds the tree.
class CProject : public NodeInitSource {
 public:
  CProject();
  // Closes the data file and deletes its working copy.
  ~CProject() override;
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
  // 0 clears ModifiedFlags; kPagesChanged or kImagesChanged adds that bit;
  // any other value sets both. Every value is or-ed into ChangeFlags.
  void SetModified(int32_t v);
  // The project file's name (no folder, no extension) begins with "Untitled",
  // ignoring case.
  bool IsUntitled() const;
  // The last component of ExhibitFolder without its extension.
  std::string GetExhibitFolderName() const;
  bool IsNavBarExhibit() const {
    return ExhibitType >= ExhibitKind::NavBarLeft && ExhibitType <= ExhibitKind::NavBarBottom;
  }
  // A navigation bar above or below the image.
  bool IsHorizontalNavBar() const {
    return ExhibitType == ExhibitKind::NavBarTop || ExhibitType == ExhibitKind::NavBarBottom;
  }
  // Builds make thumbnails: only the Thumbnails list style shows them.
  bool MakesThumbnails() const { return ThumbnailListStyle == ThumbnailListKind::Thumbnails; }
  // Image captions are the user's texts rather than file names: thumbnails
  // show user captions, or image pages do not take file names as captions.
  bool HasImageCaptionText() const {
    return ThumbnailCaption == ThumbnailCaptionKind::UserCaption || !FileNameAsCaption;
  }
  // pageName with its extension replaced by the one HtmlExtension chooses.
  std::string ApplyHtmlExtension(std::string_view pageName) const;
  // The text area of the image placement; null for a position outside 0 to 3.
  const t_TextArea* GetTextArea() const;
  t_TextArea* GetTextArea();
  // MaxThumbnailsPerPage, or 0 (no limit) for the text list style.
  int32_t GetMaxThumbnailsPerPage() const {
    return ThumbnailListStyle == ThumbnailListKind::TextList ? 0 : MaxThumbnailsPerPage;
  }
  bool HasHostLink() const;
  // The largest thumbnail width and height (rotation applied) of the nodes.
  PixelSize GetMaxThumbnailSize(const std::vector<CNodeData*>& nodes) const;
  // The data file is open and there are unsaved changes or no project file.
  bool IsModified() const;

  // The project file (ProjectFile.cpp). A project file is never edited in
  // place: Open copies it to a working copy in the private temporary work
  // folder, every change goes there, and Save copies it back. Failures of
  // the data file are shown as a message box and end the operation.
  //
  // Opens path (empty: a new untitled project). An existing file whose
  // header is not a known project version, or that cannot be copied or
  // opened, is refused with a message and leaves the open project as it
  // was. A missing file becomes a new project of that name (extension
  // ".gpf"; the file of that name is opened when it exists), or an untitled
  // one when its folder is missing. True when a data file is open
  // afterwards.
  bool Open(const std::string& path);
  // Closes an open data file and opens path directly (created when missing).
  bool OpenDataFile(const std::string& path);
  // Writes properties and tree into the working copy and stamps its header;
  // a failure to write ends the save there. Unless stayInWorkingCopy (or
  // with an empty path), a whole copy of the working copy then replaces the
  // file at path (which becomes ProjectFileName), durably, and the project
  // counts as saved. After a failure the working copy stays open with what
  // it holds and the project keeps its modified flags. Fails without an
  // open data file.
  SaveOutcome Save(const std::string& path, bool stayInWorkingCopy,
                   SaveFailureReport report = SaveFailureReport::ShowBox);
  // Writes the properties alone, no tree, into the project file at path
  // (created when missing) and stamps its header, as templates hold them;
  // the open data file is not touched. False after a failure, which is
  // shown.
  bool SavePropertiesTo(const std::string& path) const;
  // Closes the data file and deletes the working copy (forgetting its name).
  void Close();
  bool CompactFile();
  bool IsDataFileOpen() const;
  // Loads (SetDefaults, then the stored values) or stores the properties of
  // the default-properties file; an open data file stays open.
  void ExchangeDefaultProperties(bool load);
  void WriteProperties();
  // With the read defaults, repairs and the image-source rule (held keys
  // from the window, FileVersion).
  void ReadProperties();
  std::string ReadDescription();
  void WriteDescription(const std::string& text);

  // Records. A node record is named by its record key: a node key followed
  // by a record name (NodeRecords.h).
  uint32_t GetRecordId(const std::string& key) const;
  // The whole record of an id; nothing when missing or no file is open.
  std::optional<std::string> ReadRecord(uint32_t id) const;
  void WriteRecord(uint32_t id, std::string_view bytes);
  // The node records of the open data file. A key that differs from the one
  // asked for in letter case alone stands for a case twin, whose records
  // are not the asked key's, when the twin's file exists.
  NodeRecordStore NodeRecords() const;
  // The own bytes of a node record.
  std::optional<std::string> ReadNodeRecord(const std::string& recordKey) const;
  void WriteNodeRecord(const std::string& recordKey, std::string_view bytes);
  // True when one was deleted.
  bool DeleteRecord(const std::string& recordKey);
  // The key's IMAGE_DATA, CAPTION, ANNOTATION and SECTION_DATA records.
  void DeleteKeyRecords(const std::string& key);
  // True when the key has any of those records.
  bool HasKeyRecords(const std::string& key) const;
  void DeleteNodeRecords(const TreeNode& node);

  // Tree records.
  // Resets data and reads the key's IMAGE_DATA over it (repaired); true when
  // the whole record was there.
  bool ReadImageData(const std::string& key, TImageData& data) const override;
  void WriteImageData(const std::string& key, TImageData& data);
  bool ReadFolderData(const std::string& key, t_FolderData& data) const override;
  void WriteFolderData(const std::string& key, const t_FolderData& data);
  ImageFileSizes GetFileDimensions(const std::string& path) const override;
  // Below node (null: the top node of the window's tree): each folder's
  // tree then its FOLDER_DATA, each image's IMAGE_DATA and SECTION_DATA.
  // False when a failure of the data file ended it.
  bool WriteTree(TreeNode* node = nullptr);
  // The image's sections as one record; none without sections.
  void WriteSections(TreeNode& image);
  // Adds the stored sections of the image as its children; their number.
  int32_t ReadSections(TreeNode& image);
  // Moves a node's records to newKey (for a section, newKey + its text);
  // nothing when the keys differ only in case.
  void MoveNodeRecords(TreeNode& node, std::string newKey);
  // Makes the project file hold what the data file holds now, durably,
  // without writing the properties or the tree and without clearing the
  // modified state: records that follow files renamed or turned on disk
  // cannot wait for the user's save. Nothing to do without a project file.
  SaveOutcome SaveRecordsToProjectFile();
  // A copy of every whole IMAGE_DATA record, in id order.
  void LoadImageRecords(std::vector<std::unique_ptr<TImageData>>& list);
  // Points the selected images in folder (and, with recurse, below it) whose
  // names a lower-casing run changed at their files' new names.
  void FollowLowerCasedImages(const std::string& folder, bool recurse);

  // Captions and annotations (Captions.cpp): RTF records of a node key.
  // Each does nothing (or gives an empty text) without an open data file.
  //
  // Deletes the record when the editor's text is blank, else stores its RTF.
  // False when the text is not stored: no data file, or the data file
  // refused it (a box names the file and the cause).
  bool WriteRichText(const std::string& recordKey, const RichTextEditor& editor);
  bool WriteCaption(const std::string& key, const RichTextEditor& editor);
  bool WriteAnnotation(const std::string& key, const RichTextEditor& editor);
  // The annotation is not tried once the caption failed: one box is enough.
  bool WriteTexts(const std::string& key, const RichTextEditor& caption,
                  const RichTextEditor& annotation);
  // Loads the record into the editor (an empty editor when there is none)
  // and sets its paragraph format; the RTF loaded, empty without an editor.
  std::string ReadRichText(const std::string& recordKey, RichTextEditor* editor);
  std::string ReadCaption(const std::string& key, RichTextEditor* editor);
  std::string ReadAnnotation(const std::string& key, RichTextEditor* editor);
  // Plain text of a record; empty when missing.
  std::string ReadCaptionText(const std::string& key) const;
  std::string ReadAnnotationText(const std::string& key) const;
  std::string GetCaptionText(const std::string& key) const { return ReadCaptionText(key); }
  std::string GetAnnotationText(const std::string& key) const { return ReadAnnotationText(key); }
  std::string GetFooterText() const;
  bool IsBannerEmpty() const;
  bool IsFooterEmpty() const { return GetFooterText().empty(); }
  // HTML with inline styles only where the text differs from base.
  std::string RtfToHtml(std::string_view rtf, const CHtmlFont& base) const;
  // The HTML of key + recordName; empty when it has no visible text.
  std::string ReadTextHtml(const std::string& key, std::string_view recordName,
                           const CHtmlFont& base) const;
  std::string GetImageCaptionHtml(const std::string& key) const;
  std::string GetImageAnnotationHtml(const std::string& key) const;
  std::string GetFolderCaptionHtml(const std::string& key) const;
  std::string GetFolderAnnotationHtml(const std::string& key) const;
  // The caption in ThumbnailCaptionFont throughout: text and links kept,
  // the user's character formatting dropped.
  std::string GetThumbnailCaptionHtml(const std::string& key) const;
  bool HasImageText(const CNodeData& image) const;

  // Source and pages.
  std::string SourceFolder;
  std::string ExhibitFolder;
  bool Recurse = false;
  ImageSourceKind ImageSource = ImageSourceKind::SelectedImages;
  std::string Description;
  std::string StartPage;
  std::string PageTitle;
  PageExtension HtmlExtension = PageExtension::Htm;
  bool ForceLowerCase = false;
  bool AutoSort = false;
  bool GenerateDiscFiles = false;
  t_Background PageBackground;

  // Exhibit block and type.
  ExhibitKind ExhibitType = ExhibitKind::NavBarLeft;
  ThumbnailListKind ThumbnailListStyle = ThumbnailListKind::Thumbnails;
  TDivData ExhibitDiv;
  t_Background ExhibitBackground;

  // Banner and footer.
  bool IncludeBanner = false;
  std::string BannerText;
  CHtmlFont BannerFont;
  BlockAlign BannerAlign = BlockAlign::Left;
  int32_t BannerWidth = 0;
  bool BannerAutoWidth = false;
  int32_t BannerHeight = 0;
  bool BannerAutoHeight = false;
  TDivData BannerDiv;
  t_Background BannerBackground;
  bool IncludeFooter = false;
  std::string FooterText;
  CHtmlFont FooterFont;
  BlockAlign FooterAlign = BlockAlign::Left;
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
  ThumbnailRestraintKind ThumbnailRestraint = ThumbnailRestraintKind::BothSides;
  int32_t ThumbnailShadow = 0;
  int32_t ThumbnailPadding = 0;
  int32_t CaptionRows = 0;
  ThumbnailCaptionKind ThumbnailCaption = ThumbnailCaptionKind::FileName;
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
  Placement ContactPrologPosition = Placement::Above;

  // Image pages.
  int32_t MaxImageWidth = 0;
  int32_t MaxImageHeight = 0;
  int32_t ImageShadow = 0;
  Placement ImagePosition = Placement::Above;
  ImageFloatKind ImageFloat = ImageFloatKind::None;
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
  FolderCaptionKind FolderPageCaption = FolderCaptionKind::FolderName;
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
  SlideControlLabels SlideControlStyle = SlideControlLabels::Words;
  SlideControlPlace SlideControlPosition = SlideControlPlace::Above;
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
  // The open working copy (or template, or defaults file).
  std::unique_ptr<CKdf> DataFile;

 private:
  // How every operation reports a failure of the data file: a plain message
  // box with the failure's text.
  static void ShowFailure(const CKdfException& failure);
  // Save without a box.
  SaveOutcome WriteProject(const std::string& path, bool stayInWorkingCopy);
  // Whether the stored key names a file (or folder) of its own: see
  // NodeRecords.
  bool IsCaseTwinOnDisk(std::string_view stored, std::string_view asked) const;
  // WriteTree, throwing the data file's failures.
  void WriteTreeRecords(TreeNode* node);
};

}  // namespace glx
