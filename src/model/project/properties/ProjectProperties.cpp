/*
 * Holds the table of every stored project property, sorted by record id, and runs one visitor per
 * task over each row's member variant. Encoder turns a member into its record. Decoder sets a
 * member from its record, or from the read default, and then applies the repair. DefaultApplier
 * gives a member a new project's value, and Copier copies it between projects.
 * WritePropertyRecords and ReadPropertyRecords walk the whole table in id order, handing each id
 * to a sink or asking a source for it, and FindProperty's binary search depends on that order.
 */
#include "model/project/properties/ProjectProperties.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <vector>

#include "platform/ByteOrder.h"

namespace glx {
namespace {

// kKeep and kCtor are the same empty value; the name only marks the column. As a Default it means
// constructor values (see DefaultApplier). As a ReadDefault it is never consulted for record
// members, which keep their value, and a number member would get 0 from it.
constexpr std::monostate kKeep{};      // read default: the member keeps its value
constexpr std::monostate kCtor{};      // default: the type's constructor values
constexpr bool kReset = true;          // CProject::SetDefaults gives it its default
constexpr bool kLeave = false;         // CProject::SetDefaults leaves it alone
constexpr std::nullopt_t kNoRepair = std::nullopt;
// A true flag is written as this value; a read treats any nonzero int32 as true.
constexpr int32_t kTrueFlag = 0x7FFFFFFF;

using P = CProject;

// Rows must stay in ascending Id order for FindProperty, and ids missing from the table have no
// property. The two default columns differ where a missing record should not look like a new
// project. ThumbnailSize starts at 100 but reads 0 when missing, and its repair (1 to INT32_MAX)
// turns that 0 back into 100. BannerHeight starts at 0 but reads -1. ImageSource's read default 1
// is unused, because its read rule bypasses the Decoder.
const PropertyInfo kProperties[] = {
    {0, "BannerText", &P::BannerText, "", "", kNoRepair, kReset},
    {1, "BannerAlign", Choice<&P::BannerAlign>(), 0, 0, kNoRepair, kReset},
    {2, "BannerFont", &P::BannerFont, kCtor, kKeep, kNoRepair, kReset},
    {3, "PageTitle", &P::PageTitle, "Exhibit", "Exhibit", kNoRepair, kReset},
    {4, "ShowHitCount", &P::ShowHitCount, 0, 0, kNoRepair, kReset},
    {5, "HitCountText", &P::HitCountText, "", "", kNoRepair, kLeave},
    {6, "HitCountFont", &P::HitCountFont, kCtor, kKeep, kNoRepair, kReset},
    {7, "IncludeBanner", &P::IncludeBanner, 0, 0, kNoRepair, kReset},
    {10, "SourceFolder", &P::SourceFolder, "", "", kNoRepair, kReset},
    {11, "ExhibitFolder", &P::ExhibitFolder, "", "", kNoRepair, kReset},
    {13, "Recurse", &P::Recurse, 0, 0, kNoRepair, kReset},
    {14, "PrologCaption", &P::PrologCaption, "Prolog", "Prolog", kNoRepair, kReset},
    {15, "IncludeHostLink", &P::IncludeHostLink, 0, 0, kNoRepair, kReset},
    {16, "HostLinkUrl", &P::HostLinkUrl, "", "", kNoRepair, kReset},
    {17, "HostLinkLabel", &P::HostLinkLabel, "", "", kNoRepair, kReset},
    {18, "Description", &P::Description, "", "", kNoRepair, kReset},
    {20, "StartPage", &P::StartPage, "exhibit.htm", "exhibit.htm", kNoRepair, kReset,
     PropertyReadRule::AlsoLoadedStart},
    {21, "ExhibitType", Choice<&P::ExhibitType>(), 0, 0, kNoRepair, kReset},
    {23, "ImageSource", Choice<&P::ImageSource>(), 0, 1, kNoRepair, kReset, PropertyReadRule::ImageSource},
    {24, "LinkFont", &P::LinkFont, kCtor, kKeep, kNoRepair, kReset},
    {25, "AutoSort", &P::AutoSort, 1, 1, kNoRepair, kReset},
    {26, "GenerateDiscFiles", &P::GenerateDiscFiles, 0, 0, kNoRepair, kReset},
    {27, "FooterText", &P::FooterText, "", "", kNoRepair, kReset},
    {28, "IncludeFooter", &P::IncludeFooter, 0, 0, kNoRepair, kReset},
    {29, "FooterAlign", Choice<&P::FooterAlign>(), 0, 0, kNoRepair, kReset},
    {31, "FooterFont", &P::FooterFont, "9pt", kKeep, kNoRepair, kReset},
    {32, "ThumbnailListStyle", Choice<&P::ThumbnailListStyle>(), 0, 0, kNoRepair, kReset},
    {33, "HtmlExtension", Choice<&P::HtmlExtension>(), 0, 0, kNoRepair, kReset},
    {34, "ForceLowerCase", &P::ForceLowerCase, 1, 0, kNoRepair, kReset},
    {37, "FloatTextArea", &P::FloatTextArea, kCtor, kKeep, kNoRepair, kLeave},
    {38, "CaptionRows", &P::CaptionRows, 1, 1, kNoRepair, kReset},
    {40, "LinksDiv", &P::LinksDiv, kCtor, kKeep, kNoRepair, kLeave},
    {41, "Reserved41", &P::Reserved41, 0, 0, kNoRepair, kLeave},
    {42, "Reserved42", &P::Reserved42, 0, 0, kNoRepair, kLeave},
    {43, "Reserved43", &P::Reserved43, 0, 0, kNoRepair, kLeave},
    {44, "ExhibitBackground", &P::ExhibitBackground, kCtor, kKeep, kNoRepair, kLeave},
    {45, "BannerBackground", &P::BannerBackground, kCtor, kKeep, kNoRepair, kLeave},
    {46, "FooterBackground", &P::FooterBackground, kCtor, kKeep, kNoRepair, kLeave},
    {51, "BannerHeight", &P::BannerHeight, 0, -1, kNoRepair, kReset},
    {52, "BannerAutoHeight", &P::BannerAutoHeight, 1, 1, kNoRepair, kReset},
    {53, "BannerWidth", &P::BannerWidth, 0, -1, kNoRepair, kReset},
    {54, "BannerAutoWidth", &P::BannerAutoWidth, 1, 1, kNoRepair, kReset},
    {55, "PageBackground", &P::PageBackground, kCtor, kKeep, kNoRepair, kLeave},
    {61, "ThumbnailCaptionFont", &P::ThumbnailCaptionFont, kCtor, kKeep, kNoRepair, kReset},
    {62, "ThumbnailSize", &P::ThumbnailSize, 100, 0, PropertyRepair{1, INT32_MAX, 100}, kReset},
    {63, "ThumbnailRestraint", Choice<&P::ThumbnailRestraint>(), 0, 0, PropertyRepair{0, 2, 0}, kReset},
    {64, "ContactSheetColumns", &P::ContactSheetColumns, 4, 4, PropertyRepair{1, INT32_MAX, 4},
     kReset},
    {67, "ThumbnailCaption", Choice<&P::ThumbnailCaption>(), 0, 0, kNoRepair, kReset},
    {68, "SelectedBorderWidth", &P::SelectedBorderWidth, 1, 1, kNoRepair, kReset},
    {69, "ThumbnailShadow", &P::ThumbnailShadow, 0, 0, kNoRepair, kReset},
    {70, "ListColumnWidth", &P::ListColumnWidth, 200, 0, PropertyRepair{1, INT32_MAX, 200}, kReset},
    {71, "ContactPrologPosition", Choice<&P::ContactPrologPosition>(), 1, 1, kNoRepair, kReset},
    {72, "ThumbnailPadding", &P::ThumbnailPadding, 5, 5, kNoRepair, kReset},
    {73, "ContactPrologSize", PairMember{&P::ContactPrologWidth, &P::ContactPrologHeight}, 0, 0,
     kNoRepair, kReset},
    {74, "ContactPrologAutoWidth", &P::ContactPrologAutoWidth, 1, 1, kNoRepair, kReset},
    {75, "ContactPrologAutoHeight", &P::ContactPrologAutoHeight, 1, 1, kNoRepair, kReset},
    {77, "SelectedBorderColour", &P::SelectedBorderColour, 0xFFFF, 0xFFFF, kNoRepair, kReset},
    {78, "MaxThumbnailsPerPage", &P::MaxThumbnailsPerPage, 0, 0, kNoRepair, kReset},
    {80, "ImageCaptionFont", &P::ImageCaptionFont, kCtor, kKeep, kNoRepair, kReset},
    {81, "ImageAnnotationFont", &P::ImageAnnotationFont, kCtor, kKeep, kNoRepair, kReset},
    {82, "ImageFloat", Choice<&P::ImageFloat>(), 0, 0, kNoRepair, kReset},
    {83, "FileNameAsCaption", &P::FileNameAsCaption, 1, 1, kNoRepair, kReset},
    {84, "ImagePosition", Choice<&P::ImagePosition>(), 3, 3, kNoRepair, kReset},
    {85, "CaptionWithFileDate", &P::CaptionWithFileDate, 0, 0, kNoRepair, kReset},
    {86, "VerticalTextArea", &P::VerticalTextArea, kCtor, kKeep, kNoRepair, kLeave},
    {87, "CaptionWithExtension", &P::CaptionWithExtension, 1, 1, kNoRepair, kReset},
    {88, "SideTextArea", &P::SideTextArea, kCtor, kKeep, kNoRepair, kLeave},
    {89, "ImageDiv", &P::ImageDiv, kCtor, kKeep, kNoRepair, kLeave},
    {90, "TextDiv", &P::TextDiv, kCtor, kKeep, kNoRepair, kLeave},
    {93, "ThumbnailsDiv", &P::ThumbnailsDiv, kCtor, kKeep, kNoRepair, kLeave},
    {94, "FolderPageDiv", &P::FolderPageDiv, kCtor, kKeep, kNoRepair, kLeave},
    {100, "MaxImageWidth", &P::MaxImageWidth, 600, 600, kNoRepair, kReset},
    {101, "MaxImageHeight", &P::MaxImageHeight, 600, 600, kNoRepair, kReset},
    {102, "ExhibitDiv", &P::ExhibitDiv, kCtor, kKeep, kNoRepair, kLeave},
    {103, "BannerDiv", &P::BannerDiv, kCtor, kKeep, kNoRepair, kLeave},
    {104, "FooterDiv", &P::FooterDiv, kCtor, kKeep, kNoRepair, kLeave},
    {105, "SeparateImageWindow", &P::SeparateImageWindow, 0, 0, kNoRepair, kReset},
    {106, "LinkOriginalImage", &P::LinkOriginalImage, 0, 0, kNoRepair, kReset},
    {107, "OriginalLinkCaption", &P::OriginalLinkCaption, "View Original Image",
     "View Original Image", kNoRepair, kReset},
    {108, "ImageShadow", &P::ImageShadow, 0, 0, kNoRepair, kReset},
    {111, "IncludeNonJpegCopy", &P::IncludeNonJpegCopy, 0, 0, kNoRepair, kReset},
    {140, "FolderPageCaption", Choice<&P::FolderPageCaption>(), 2, 2, kNoRepair, kReset},
    {141, "FolderPageColumns", &P::FolderPageColumns, 1, 1, kNoRepair, kReset},
    {142, "FolderPageThumbnails", &P::FolderPageThumbnails, 1, 0, kNoRepair, kReset},
    {143, "FolderPageCellBorders", &P::FolderPageCellBorders, 1, 0, kNoRepair, kReset},
    {144, "FolderPageCellPadding", &P::FolderPageCellPadding, 10, 10, kNoRepair, kReset},
    {145, "FolderPageAnnotation", &P::FolderPageAnnotation, 0, 0, kNoRepair, kReset},
    {146, "SlideControlCentred", &P::SlideControlCentred, 1, 1, kNoRepair, kReset},
    {148, "FolderCaptionFont", &P::FolderCaptionFont, kCtor, kKeep, kNoRepair, kLeave},
    {149, "FolderAnnotationFont", &P::FolderAnnotationFont, kCtor, kKeep, kNoRepair, kLeave},
    {150, "FolderPageSimpleList", &P::FolderPageSimpleList, 0, 0, kNoRepair, kReset},
    {153, "FolderPageCellSize", PairMember{&P::FolderPageCellWidth, &P::FolderPageCellHeight}, 0, 0,
     kNoRepair, kReset},
    {154, "FolderPagePrologSize",
     PairMember{&P::FolderPagePrologWidth, &P::FolderPagePrologHeight}, 0, 0, kNoRepair, kReset},
    {155, "SlideCrossBrowserBlend", &P::SlideCrossBrowserBlend, 1, 1, kNoRepair, kReset},
    {156, "SlideTransition", &P::SlideTransition, 3, 3, kNoRepair, kReset},
    {157, "SlideTransitionTenths", &P::SlideTransitionTenths, 2, 2, kNoRepair, kReset},
    {158, "SlideDurationTenths", &P::SlideDurationTenths, 4, 4, kNoRepair, kReset},
    {159, "SlideControlStyle", Choice<&P::SlideControlStyle>(), 0, 0, kNoRepair, kReset},
    {160, "SlideAudioFile", &P::SlideAudioFile, "", "", kNoRepair, kReset},
    {161, "SlideLoopAudio", &P::SlideLoopAudio, 0, 0, kNoRepair, kReset},
    {162, "SlideShowFont", &P::SlideShowFont, kCtor, kKeep, kNoRepair, kLeave},
    {163, "SlideMouseoverColour", &P::SlideMouseoverColour, 255, 255, kNoRepair, kReset},
    {164, "SlideInactiveColour", &P::SlideInactiveColour, 0x646464, 0x646464, kNoRepair, kReset},
    {165, "SlideControlPosition", Choice<&P::SlideControlPosition>(), 0, 0, kNoRepair, kReset},
    {166, "SlideAutoPlay", &P::SlideAutoPlay, 1, 1, kNoRepair, kReset},
    {183, "SlidePrologSize", PairMember{&P::SlidePrologWidth, &P::SlidePrologHeight}, 0, 0,
     kNoRepair, kReset},
    {184, "FooterHeight", &P::FooterHeight, 0, -1, kNoRepair, kReset},
    {185, "FooterAutoHeight", &P::FooterAutoHeight, 1, 1, kNoRepair, kReset},
    {186, "FooterWidth", &P::FooterWidth, 0, -1, kNoRepair, kReset},
    {187, "FooterAutoWidth", &P::FooterAutoWidth, 1, 1, kNoRepair, kReset},
    {188, "SlidePrologAutoWidth", &P::SlidePrologAutoWidth, 1, 1, kNoRepair, kReset},
};

// 0 when the default holds no number (monostate or text).
int32_t NumberOf(const PropertyDefault& value) {
  const auto* n = std::get_if<int32_t>(&value);
  return n ? *n : 0;
}

// An empty view when the default holds no text, so a text member set from it becomes empty.
std::string_view TextOf(const PropertyDefault& value) {
  const auto* s = std::get_if<std::string_view>(&value);
  return s ? *s : std::string_view();
}

std::string Int32Record(int32_t v) {
  return RecordWriter(4).I32(v).Take();
}

// The int32 of a record, or nothing when it is missing or short.
std::optional<int32_t> Int32Of(const std::optional<std::string>& record, size_t offset = 0) {
  if (!record || record->size() < offset + 4) return std::nullopt;
  return GetI32(reinterpret_cast<const unsigned char*>(record->data()) + offset);
}

// Each overload writes one member kind as the header's record kinds describe; the template takes
// the record types (fonts, layouts, backgrounds, text areas) and calls their own Encode.
struct Encoder {
  const CProject& p;
  std::optional<std::string> operator()(int32_t CProject::*m) const { return Int32Record(p.*m); }
  std::optional<std::string> operator()(ChoiceMember m) const { return Int32Record(m.Get(p)); }
  std::optional<std::string> operator()(bool CProject::*m) const {
    return Int32Record(p.*m ? kTrueFlag : 0);
  }
  std::optional<std::string> operator()(std::string CProject::*m) const {
    // An empty text gives no record, which the sink treats as a delete. Reading it back then gives
    // the read default, so a PageTitle cleared to empty reads as "Exhibit".
    if ((p.*m).empty()) return std::nullopt;
    return std::string(p.*m) + '\0';
  }
  std::optional<std::string> operator()(PairMember m) const {
    // 8 bytes: First at offset 0, Second at offset 4.
    return RecordWriter(8).I32(p.*m.First).I32(p.*m.Second).Take();
  }
  template <typename Record>
  std::optional<std::string> operator()(Record CProject::*m) const {
    return (p.*m).Encode();
  }
};

struct Decoder {
  CProject& p;
  const PropertyInfo& info;
  const std::optional<std::string>& record;

  // A missing or short record falls back to the read default's number (0 for monostate) before the
  // repair; a ContactSheetColumns stored as 0 becomes 4.
  int32_t Number() const { return RepairProperty(info, Int32Of(record).value_or(NumberOf(info.ReadDefault))); }

  void operator()(int32_t CProject::*m) const { p.*m = Number(); }
  void operator()(ChoiceMember m) const {
    // Wide choices (the int32 enums) are read as whole numbers. Byte choices keep only the low
    // byte, sign-extended, and the repair checks that byte: a stored 0x103 for ThumbnailRestraint
    // becomes 3, which is outside 0 to 2, so the result is 0.
    if (!m.Byte) return m.Set(p, Number());
    const auto low = static_cast<int8_t>(Int32Of(record).value_or(NumberOf(info.ReadDefault)));
    m.Set(p, RepairProperty(info, low));
  }
  void operator()(bool CProject::*m) const { p.*m = Number() != 0; }
  void operator()(std::string CProject::*m) const {
    // The text ends at the first zero byte, or at the record's end when it has none; a record that
    // starts with a zero counts as empty and so takes the read default.
    std::string text = record ? record->substr(0, record->find('\0')) : std::string();
    p.*m = text.empty() ? std::string(TextOf(info.ReadDefault)) : std::move(text);
  }
  void operator()(PairMember m) const {
    const auto first = Int32Of(record, 0), second = Int32Of(record, 4);
    // Both halves or neither: a record under 8 bytes sets both halves to the read default's
    // number, and no repair is applied to pairs.
    const bool whole = first && second;
    p.*m.First = whole ? *first : NumberOf(info.ReadDefault);
    p.*m.Second = whole ? *second : NumberOf(info.ReadDefault);
  }
  template <typename Record>
  void operator()(Record CProject::*m) const {
    if (record) (p.*m).Decode(*record);  // a short record is missing: the value stays
  }
};

// Sets a member from the Default column, not ReadDefault, with no repair. A pair gets the same
// number in both halves, and a record other than a font becomes default-constructed.
struct DefaultApplier {
  CProject& p;
  const PropertyDefault& value;
  void operator()(int32_t CProject::*m) const { p.*m = NumberOf(value); }
  void operator()(ChoiceMember m) const { m.Set(p, NumberOf(value)); }
  void operator()(bool CProject::*m) const { p.*m = NumberOf(value) != 0; }
  void operator()(std::string CProject::*m) const { p.*m = TextOf(value); }
  void operator()(PairMember m) const { p.*m.First = p.*m.Second = NumberOf(value); }
  void operator()(CHtmlFont CProject::*m) const {
    (p.*m).Reset();
    // Reset comes first, so when a row gives a text (FooterFont's "9pt") only the size differs
    // from the default font; a monostate default leaves the plain default font.
    if (std::holds_alternative<std::string_view>(value)) (p.*m).SetSize(TextOf(value));
  }
  template <typename Record>
  void operator()(Record CProject::*m) const { p.*m = Record(); }
};

// Choice and pair members need their own overloads because the variant holds them as accessor
// pairs, not as single member pointers; every other kind is copied by plain member assignment.
struct Copier {
  CProject& target;
  const CProject& source;
  void operator()(ChoiceMember m) const { m.Set(target, m.Get(source)); }
  void operator()(PairMember m) const {
    target.*m.First = source.*m.First;
    target.*m.Second = source.*m.Second;
  }
  template <typename T>
  void operator()(T CProject::*m) const { target.*m = source.*m; }
};

// The image source a read gives: the held keys first, then the file version.
ImageSourceKind ReadImageSource(ImageSourceKind current, const std::optional<std::string>& record,
                                const PropertyReadContext& context) {
  // Held keys win over the file: S is checked before F, and Ctrl alone keeps the current source.
  if (context.Keys.Ctrl) {
    if (context.Keys.S) return ImageSourceKind::SelectedImages;
    if (context.Keys.F) return ImageSourceKind::WholeFolder;
    return current;
  }
  // Version 2 takes the record's low byte as the kind, with no repair, and 1 (WholeFolder) when
  // the record is missing or short. Version 1 files give WholeFolder whatever the record holds.
  if (context.FileVersion == 2) return static_cast<ImageSourceKind>(static_cast<int8_t>(Int32Of(record).value_or(1)));
  if (context.FileVersion == 1) return ImageSourceKind::WholeFolder;
  return current;
}

}  // namespace

std::span<const PropertyInfo> ProjectProperties() { return kProperties; }

int32_t RepairProperty(const PropertyInfo& info, int32_t value) {
  // Bounds are inclusive; a row without a repair passes every value through unchanged.
  if (info.Repair && (value < info.Repair->Min || value > info.Repair->Max))
    return info.Repair->Replacement;
  return value;
}

const PropertyInfo* FindProperty(int32_t id) {
  // Binary search by Id; an id that the table skips, such as 8, gives nullptr.
  auto it = std::lower_bound(std::begin(kProperties), std::end(kProperties), id,
                             [](const PropertyInfo& info, int32_t key) { return info.Id < key; });
  return it != std::end(kProperties) && it->Id == id ? &*it : nullptr;
}

std::optional<std::string> EncodeProperty(const CProject& project, const PropertyInfo& info) {
  return std::visit(Encoder{project}, info.Member);
}

void DecodeProperty(CProject& project, const PropertyInfo& info,
                    const std::optional<std::string>& record, const PropertyReadContext& context) {
  switch (info.Rule) {
    // ImageSource rows skip the Decoder, so the row's read default and repair are not applied.
    case PropertyReadRule::ImageSource:
      project.ImageSource = ReadImageSource(project.ImageSource, record, context);
      return;
    case PropertyReadRule::AlsoLoadedStart:
      std::visit(Decoder{project, info, record}, info.Member);
      // Copied after the decode, so a missing record leaves both StartPage and LoadedStartPage at
      // "exhibit.htm".
      project.LoadedStartPage = project.StartPage;
      return;
    case PropertyReadRule::Plain:
      std::visit(Decoder{project, info, record}, info.Member);
      return;
  }
}

void WritePropertyRecords(const CProject& project, const PropertyRecordSink& sink) {
  // The sink is called for every row, even when the record is nullopt, so it can delete a record
  // that an emptied text left behind.
  for (const PropertyInfo& info : kProperties) sink(info.Id, EncodeProperty(project, info));
}

void ReadPropertyRecords(CProject& project, const PropertyRecordSource& source,
                         const PropertyReadContext& context) {
  // The source is asked once per row, in Id order, and each answer goes straight to
  // DecodeProperty.
  for (const PropertyInfo& info : kProperties) DecodeProperty(project, info, source(info.Id), context);
}

void ApplyPropertyDefault(CProject& project, const PropertyInfo& info) {
  std::visit(DefaultApplier{project, info.Default}, info.Member);
}

void CopyProperty(CProject& target, const CProject& source, const PropertyInfo& info) {
  std::visit(Copier{target, source}, info.Member);
}

}  // namespace glx
