/*
 * Builds the property dialog's sheets as trees of named widgets and gives the tables that tie
 * those widgets to project values. Each Build function makes one sheet. Every control that holds a
 * value gets an object name, and the field tables (plain, size, text area, border, background)
 * refer to controls by those same names, so a name changed on one side must be changed on the
 * other. The tables are constexpr arrays handed out as spans: each entry names a project property,
 * or holds a getter and setter lambda that reads or writes one member of a block. Two helpers
 * convert between six-digit HTML colour text and stored colour values, and the background sheet's
 * colour box uses both.
 */
#include "dialogs/properties/PropertiesSheets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QRegularExpressionValidator>
#include <array>
#include <cstdio>

#include "controls/BorderStyleCombo.h"
#include "controls/HtmlColorPicker.h"
#include "controls/RichEdit.h"
#include "controls/RichEditPanel.h"
#include "controls/RteToolBar.h"
#include "dialogs/NamedButton.h"
#include "dialogs/properties/RadioGroup.h"
#include "generator/pages/CssValues.h"
#include "model/project/Project.h"
#include "model/imaging/Image.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"

namespace glx {
namespace {

// Sets the Qt object name from Latin-1 text and returns the same widget, so a control can be
// built, named and placed in one expression. Every table entry below depends on this name.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The sheet has no parent when it is made; whoever adds it to the dialog's stack takes ownership
// of it.
QWidget* Sheet(const char* name) { return Named(new QWidget, name); }

// A group filling its sheet, with a form of labelled rows.
QFormLayout* FormGroup(QWidget* sheet, const char* name, const QString& title) {
  // The stretch added after the group keeps the group at the top of the sheet and gives any spare
  // height to the empty space below it.
  auto* outer = new QVBoxLayout(sheet);
  auto* group = Named(new QGroupBox(title, sheet), name);
  outer->addWidget(group);
  outer->addStretch();
  // Passing the group to the constructor installs the form as the group's layout, so rows added by
  // the caller appear inside the titled frame.
  return new QFormLayout(group);
}

// A group filling its sheet, with its parts side by side.
QHBoxLayout* ColumnsGroup(QWidget* sheet, const char* name, const QString& title) {
  auto* outer = new QVBoxLayout(sheet);
  auto* group = Named(new QGroupBox(title, sheet), name);
  outer->addWidget(group);
  outer->addStretch();
  return new QHBoxLayout(group);
}

QLabel* Label(const char* name, const QString& text) { return Named(new QLabel(text), name); }

QLineEdit* Edit(const char* name) { return Named(new QLineEdit, name); }

// A "..." button that opens a chooser, as narrow as its caption.
QPushButton* ChooserButton(const char* name) {
  // A fixed width of 32 pixels stops the form layout from widening a three-dot caption to the
  // whole row.
  QPushButton* button = NamedButton(name, "...");
  button->setFixedWidth(32);
  return button;
}

// An edit with its "..." button in one row.
QWidget* EditWithButton(QLineEdit* edit, const char* button) {
  // The margins are zeroed so the edit lines up with the single-widget rows of the same form. This
  // button is a plain NamedButton, not a ChooserButton, so it keeps its natural width.
  auto* row = new QWidget;
  auto* box = new QHBoxLayout(row);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(edit);
  box->addWidget(NamedButton(button, "..."));
  return row;
}

// A source folder left empty in the project is shown as the user's pictures folder. Either text
// passes through RemoveTrailingBackslash, so a stored path ending in a backslash is shown without
// it.
std::string SourceShown(const std::string& stored) {
  return RemoveTrailingBackslash(stored.empty() ? GetMyPicturesFolder() : stored);
}

// An empty exhibit folder is shown as "My Exhibits" inside the user's documents folder. A stored
// folder is shown as given, less any trailing backslash.
std::string ExhibitShown(const std::string& stored) {
  return RemoveTrailingBackslash(stored.empty() ? GetMyDocumentsFolder() + "/My Exhibits" : stored);
}

// An empty prolog caption is shown as "Prolog", the same text BuildMiscellanySheet puts in the box
// when it builds it.
std::string PrologShown(const std::string& stored) { return stored.empty() ? "Prolog" : stored; }

// Each entry pairs a control's object name with the name of a project property. The optional third
// part carries a flag and a function that turns the stored value into the text shown, and only
// three of these entries supply such a function. The manual-sorting check box is the only entry
// bound to a property under a different idea (AutoSort), and it is the only one whose flag is
// true.
constexpr std::array kPlainFields{
    ProjectField{"grpImageSource", "ImageSource"},
    ProjectField{"ebxSourceFolder", "SourceFolder", {false, SourceShown}},
    ProjectField{"ebxTargetFolder", "ExhibitFolder", {false, ExhibitShown}},
    ProjectField{"ckbRecurse", "Recurse"},
    ProjectField{"mmoDescription", "Description"},
    ProjectField{"ebxInitialPage", "StartPage"},
    ProjectField{"ebxTagTitle", "PageTitle"},
    ProjectField{"cbxHtmlExt", "HtmlExtension"},
    ProjectField{"rbgTnList", "ThumbnailListStyle"},
    ProjectField{"grpNavStyle", "ExhibitType"},
    ProjectField{"ckbHostLink", "IncludeHostLink"},
    ProjectField{"ebxHostLinkLabel", "HostLinkLabel"},
    ProjectField{"ebxHostLink", "HostLinkUrl"},
    ProjectField{"ckbHitCount", "ShowHitCount"},
    ProjectField{"ebxHitText", "HitCountText"},
    ProjectField{"ckbDiscstart", "GenerateDiscFiles"},
    ProjectField{"ckbForceLowerCase", "ForceLowerCase"},
    ProjectField{"ckbManualSorting", "AutoSort", {true, nullptr}},
    ProjectField{"ebxPrologCaption", "PrologCaption", {false, PrologShown}},
    ProjectField{"ebxTnSize", "ThumbnailSize"},
    ProjectField{"rgpRestrain", "ThumbnailRestraint"},
    ProjectField{"ebxTnDropShadow", "ThumbnailShadow"},
    ProjectField{"ebxCaptionRows", "CaptionRows"},
    ProjectField{"ebxTnPadding", "ThumbnailPadding"},
    ProjectField{"ebxListColWidth", "ListColumnWidth"},
    ProjectField{"rgpTnCaption", "ThumbnailCaption"},
    ProjectField{"ebxTnLinkBorder", "SelectedBorderWidth"},
    ProjectField{"clrbxTnSelectBdr", "SelectedBorderColour"},
    ProjectField{"ebxMaxWidth", "MaxImageWidth"},
    ProjectField{"ebxMaxHeight", "MaxImageHeight"},
    ProjectField{"ebxDropShadowSize", "ImageShadow"},
    ProjectField{"ckbSeperateWin", "SeparateImageWindow"},
    ProjectField{"ckbLinkFullRes", "LinkOriginalImage"},
    ProjectField{"ebxLinkFrCaption", "OriginalLinkCaption"},
    ProjectField{"ckbIncludeNonJpeg", "IncludeNonJpegCopy"},
    ProjectField{"ckbFpSimpleList", "FolderPageSimpleList"},
    ProjectField{"ckbFpThumbnails", "FolderPageThumbnails"},
    ProjectField{"ckbFpAnnotation", "FolderPageAnnotation"},
    ProjectField{"rbgRecurseCaption", "FolderPageCaption"},
    ProjectField{"ebxFpColumns", "FolderPageColumns"},
    ProjectField{"ebxFpCellPad", "FolderPageCellPadding"},
    ProjectField{"ckbFpCellBorder", "FolderPageCellBorders"},
    ProjectField{"ebxTnColumns", "ContactSheetColumns"},
    ProjectField{"ckbConPrologAutoWidth", "ContactPrologAutoWidth"},
    ProjectField{"ckbConPrologAutoHeight", "ContactPrologAutoHeight"},
    ProjectField{"cbxSsTransitionStyle", "SlideTransition"},
    ProjectField{"ebxSsTransSecs", "SlideTransitionTenths"},
    ProjectField{"ebxSsDurSecs", "SlideDurationTenths"},
    ProjectField{"ckbSsXBrowserBlend", "SlideCrossBrowserBlend"},
    ProjectField{"ebxSsAudio", "SlideAudioFile"},
    ProjectField{"ckbSsLoopAudio", "SlideLoopAudio"},
    ProjectField{"ckbSsAutoPlay", "SlideAutoPlay"},
    ProjectField{"ckbSsAutoPrologWidth", "SlidePrologAutoWidth"},
    ProjectField{"rbgSsNavStyle", "SlideControlStyle"},
    ProjectField{"ckbSsCtrlBarCentered", "SlideControlCentred"},
    ProjectField{"clrbxSsMouseoverColor", "SlideMouseoverColour"},
    ProjectField{"clrbxSsInactiveColor", "SlideInactiveColour"},
    ProjectField{"ckbImgPgUseFileName", "FileNameAsCaption"},
    ProjectField{"ckbWithExtension", "CaptionWithExtension"},
    ProjectField{"ckbIncludeDate", "CaptionWithFileDate"},
    ProjectField{"ckbBanner", "IncludeBanner"},
    ProjectField{"rteTitle", "BannerText"},
    ProjectField{"rbgBannerAlign", "BannerAlign"},
    ProjectField{"ebxBannerWidth", "BannerWidth"},
    ProjectField{"ckbAutoBannerWidth", "BannerAutoWidth"},
    ProjectField{"ebxBannerHeight", "BannerHeight"},
    ProjectField{"ckbAutoBannerHeight", "BannerAutoHeight"},
    ProjectField{"ckbFooter", "IncludeFooter"},
    ProjectField{"rteFooter", "FooterText"},
    ProjectField{"rbgFooterAlign", "FooterAlign"},
    ProjectField{"ebxFooterWidth", "FooterWidth"},
    ProjectField{"ckbFooterAutoWidth", "FooterAutoWidth"},
    ProjectField{"ebxFooterHeight", "FooterHeight"},
    ProjectField{"ckbFooterAutoHeight", "FooterAutoHeight"},
};

// Builds a field for one whole int32_t member of CProject, chosen at compile time through a
// pointer to member. The getter returns p.*Member and the setter assigns to it, so a single
// template serves every plain size member.
template <int32_t CProject::*Member>
constexpr BlockField<CProject> Whole(const char* control) {
  return {control, [](const CProject& p) { return p.*Member; },
          [](CProject& p, const int32_t& v) { p.*Member = v; }};
}

// Sizes the property list keeps as one record of width and height.
constexpr std::array kSizeFields{
    Whole<&CProject::FolderPageCellWidth>("ebxRecursionTextWidth"),
    Whole<&CProject::FolderPageCellHeight>("ebxRecursionTextHeight"),
    Whole<&CProject::FolderPagePrologHeight>("ebxRecPrologTxtHeight"),
    Whole<&CProject::ContactPrologWidth>("ebxConPrologWidth"),
    Whole<&CProject::SlidePrologWidth>("ebxSsPrologWidth"),
    Whole<&CProject::SlidePrologHeight>("ebxSsPrologHeight"),
    // Ids 0-3: top, bottom, left, right; none pressed keeps the position.
    BlockField<CProject>{"grpSsCtrl", [](const CProject& p) { return static_cast<int32_t>(p.SlideControlPosition); },
                         [](CProject& p, const int32_t& id) {
                           // Without this test, a group with no pressed button would cast a
                           // negative id into the enum.
                           if (id >= 0) p.SlideControlPosition = static_cast<SlideControlPlace>(id);
                         }},
    Whole<&CProject::ContactPrologHeight>("ebxConPrologHeight"),
    // Shown as the exhibit uses it (none with the list style), taken as typed.
    BlockField<CProject>{"ebxMaxTnPerPage", [](const CProject& p) { return p.GetMaxThumbnailsPerPage(); },
                         [](CProject& p, const int32_t& v) { p.MaxThumbnailsPerPage = v; }},
    // Ids 0-3: top, right, bottom, left; none pressed keeps the position.
    BlockField<CProject>{"grpConProlog",
                         [](const CProject& p) -> int32_t {
                           // A stored position between 0 and 2 checks the button of the same id.
                           // Every other value checks button 3: a stored 7 shows as id 3, just as
                           // a stored 3 does.
                           const auto position = static_cast<int32_t>(p.ContactPrologPosition);
                           return position >= 0 && position <= 2 ? position : 3;
                         },
                         [](CProject& p, const int32_t& id) {
                           if (id >= 0) p.ContactPrologPosition = static_cast<Placement>(id);
                         }},
    // The image placement buttons: ids 0-3 the position, 4 and 5 floating
    // left and right (position left).
    BlockField<CProject>{"grpImagePos",
                         [](const CProject& p) -> int32_t {
                           // A float takes precedence over the position. A floating image checks
                           // one of the two float buttons whatever ImagePosition holds, and the
                           // float-left button's id is kFloatLeftButton.
                           if (p.ImageFloat == ImageFloatKind::Left) return kFloatLeftButton;
                           if (p.ImageFloat == ImageFloatKind::Right) return kFloatLeftButton + 1;
                           // Without a float, the same clamp as grpConProlog applies: positions 0
                           // to 2 keep their id, and anything else shows as id 3.
                           const auto position = static_cast<int32_t>(p.ImagePosition);
                           return position >= 0 && position <= 2 ? position : 3;
                         },
                         [](CProject& p, const int32_t& id) {
                           // Worked cases: id 5 is floating, giving position Left and a right
                           // float; id 2 gives position 2 and no float. A negative id gives
                           // position Left and no float, so unlike the groups above, no pressed
                           // button does overwrite the old value here.
                           const bool floating = id >= kFloatLeftButton;
                           p.ImagePosition = id >= 0 && !floating ? static_cast<Placement>(id) : Placement::Left;
                           p.ImageFloat = !floating ? ImageFloatKind::None
                                          : id == kFloatLeftButton ? ImageFloatKind::Left
                                                                   : ImageFloatKind::Right;
                         }},
};

// Width and height are read through int16_t, so only the low 16 bits reach the spin box, read as a
// signed number. Their boxes accept -9999 to 9999 for the width and 0 to 999 for the height. The
// auto flags are written as true for any non-zero value.
constexpr std::array kTextAreaFields{
    BlockField<t_TextArea>{"ebxTextWidth", [](const t_TextArea& a) -> int32_t { return static_cast<int16_t>(a.Width); },
                           [](t_TextArea& a, const int32_t& v) { a.Width = v; }},
    BlockField<t_TextArea>{"ebxTextHeight",
                           [](const t_TextArea& a) -> int32_t { return static_cast<int16_t>(a.Height); },
                           [](t_TextArea& a, const int32_t& v) { a.Height = v; }},
    BlockField<t_TextArea>{"ckbAutoTextWidth", [](const t_TextArea& a) -> int32_t { return a.AutoWidth; },
                           [](t_TextArea& a, const int32_t& v) { a.AutoWidth = v != 0; }},
    BlockField<t_TextArea>{"ckbAutoTextHeight", [](const t_TextArea& a) -> int32_t { return a.AutoHeight; },
                           [](t_TextArea& a, const int32_t& v) { a.AutoHeight = v != 0; }},
};

// Part points at a sub-struct of TDivData (border, margin or padding) and Side at one of its four
// members. The getter widens the side to int32_t, and the setter narrows back to int16_t, which
// holds the 0 to 999 range that SidesGroup gives these boxes.
template <auto Part, auto Side>
constexpr BlockField<TDivData> Width(const char* control) {
  return {control, [](const TDivData& d) -> int32_t { return (d.*Part).*Side; },
          [](TDivData& d, const int32_t& v) { (d.*Part).*Side = static_cast<int16_t>(v); }};
}

// The twelve side names are the ones SidesGroup builds: "ebx" followed by the prefix and L, T, R
// or B. Border, Margin and Pad must therefore stay the prefixes BuildBorderSheet passes. The
// border style is narrowed to uint8_t, and the colour travels as int32_t and back to uint32_t.
constexpr std::array kBorderFields{
    Width<&TDivData::Border, &t_Border::Left>("ebxBorderL"),
    Width<&TDivData::Border, &t_Border::Top>("ebxBorderT"),
    Width<&TDivData::Border, &t_Border::Right>("ebxBorderR"),
    Width<&TDivData::Border, &t_Border::Bottom>("ebxBorderB"),
    Width<&TDivData::Margin, &t_Margin::Left>("ebxMarginL"),
    Width<&TDivData::Margin, &t_Margin::Top>("ebxMarginT"),
    Width<&TDivData::Margin, &t_Margin::Right>("ebxMarginR"),
    Width<&TDivData::Margin, &t_Margin::Bottom>("ebxMarginB"),
    Width<&TDivData::Padding, &t_Margin::Left>("ebxPadL"),
    Width<&TDivData::Padding, &t_Margin::Top>("ebxPadT"),
    Width<&TDivData::Padding, &t_Margin::Right>("ebxPadR"),
    Width<&TDivData::Padding, &t_Margin::Bottom>("ebxPadB"),
    BlockField<TDivData>{"cboStyleBorder", [](const TDivData& d) -> int32_t { return d.Border.Style; },
                         [](TDivData& d, const int32_t& v) { d.Border.Style = static_cast<uint8_t>(v); }},
    BlockField<TDivData>{"clrbxBorder", [](const TDivData& d) { return static_cast<int32_t>(d.Border.Colour); },
                         [](TDivData& d, const int32_t& v) { d.Border.Colour = static_cast<uint32_t>(v); }},
    BlockField<TDivData>{"rbgAlignment",
                         [](const TDivData& d) { return static_cast<int32_t>(d.Margin.Alignment); },
                         [](TDivData& d, const int32_t& v) { d.Margin.Alignment = static_cast<BlockAlign>(v); }},
};

// Four sides of one part of a block, each a number box of 0 to 999.
QGroupBox* SidesGroup(const char* name, const QString& title, const char* prefix) {
  // Each side's spin box is named from the prefix and the side letter, for example prefix "Margin"
  // and side "T" give "ebxMarginT". The group's layout is a QFormLayout, so callers can add more
  // rows under the four sides.
  auto* group = Named(new QGroupBox(title), name);
  auto* form = new QFormLayout(group);
  for (auto [side, label] : {std::pair{"L", "Left:"}, {"T", "Top:"}, {"R", "Right:"}, {"B", "Bottom:"}}) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("ebx%1%2").arg(QString::fromLatin1(prefix), QString::fromLatin1(side)));
    spin->setRange(0, 999);
    form->addRow(QString::fromLatin1(label), spin);
  }
  return group;
}

}  // namespace

// Stacks a clickable font sample with a chooser button beside it, and a centred description label
// beneath. The caller supplies all four object names, which lets several sheets carry their own
// sample: the hit count, the two font panels and the slide-show control bar.
QWidget* FontPanel(const char* panel, const char* picture, const char* label, const char* button) {
  auto* box = Named(new QWidget, panel);
  auto* column = new QVBoxLayout(box);
  auto* sample = Named(new QToolButton, picture);
  sample->setAutoRaise(true);
  sample->setIconSize(QSize(kFontSampleWidth, kFontSampleHeight));
  // The button is six pixels wider and taller than the sample icon, which leaves room for its
  // frame around the whole picture.
  sample->setFixedSize(kFontSampleWidth + 6, kFontSampleHeight + 6);
  auto* row = new QHBoxLayout;
  row->addWidget(sample);
  QPushButton* edit = ChooserButton(button);
  // The chooser sits at the bottom of the row, level with the lower edge of the taller sample, and
  // the stretch keeps both at the left.
  row->addWidget(edit, 0, Qt::AlignBottom);
  row->addStretch();
  column->addLayout(row);
  auto* description = Label(label, QString());
  description->setAlignment(Qt::AlignCenter);
  column->addWidget(description);
  return box;
}

// The spans view constexpr arrays with static storage duration, so they stay valid for the whole
// run of the program.
std::span<const ProjectField> PlainSheetFields() { return kPlainFields; }
std::span<const BlockField<CProject>> SizeFields() { return kSizeFields; }
std::span<const BlockField<t_TextArea>> TextAreaFields() { return kTextAreaFields; }
std::span<const BlockField<TDivData>> BorderFields() { return kBorderFields; }

QWidget* BuildFoldersSheet() {
  QWidget* sheet = Sheet("tabFolders");
  QFormLayout* form = FormGroup(sheet, "gbFolders", "Source");
  // QButtonGroup is not a widget. Giving it the sheet as its parent makes the sheet own it and
  // places it among the sheet's named children. The ids 0 (selected images) and 1 (image folder)
  // are the values exchanged through the ImageSource field.
  auto* source = Named(new QButtonGroup(sheet), "grpImageSource");
  auto* selected = Named(new QRadioButton("Selected Images"), "rbtnSelectedImages");
  auto* folder = Named(new QRadioButton("Image Folder"), "rbtnImageFolder");
  source->addButton(selected, 0);
  source->addButton(folder, 1);
  auto* radios = new QWidget;
  auto* row = new QHBoxLayout(radios);
  // The radio row has zero margins so it lines up with the edits in the rows below it.
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(selected);
  row->addWidget(folder);
  row->addStretch();
  form->addRow(radios);
  form->addRow(Label("lblSourceFolder", "Source folder:"),
               EditWithButton(Edit("ebxSourceFolder"), "btnSourceFolder"));
  form->addRow(Label("lblTargetFolder", "Exhibit folder:"),
               EditWithButton(Edit("ebxTargetFolder"), "btnTargetFolder"));
  form->addRow(Named(new QCheckBox("Recurse sub-folders"), "ckbRecurse"));
  auto* memo = Named(new QPlainTextEdit, "mmoDescription");
  // A fixed height keeps the description box at a few lines, so the form does not stretch it.
  memo->setFixedHeight(80);
  form->addRow(Label("lblDescription", "Description:"), memo);
  return sheet;
}

QWidget* BuildPageSheet() {
  QWidget* sheet = Sheet("tabPage");
  QFormLayout* form = FormGroup(sheet, "gbxPage", "Page");
  form->addRow(Label("lblInitialPage", "Initial page name:"), Edit("ebxInitialPage"));
  form->addRow(Label("lblTagTitle", "HTML tag title:"), Edit("ebxTagTitle"));
  auto* ext = Named(new QComboBox, "cbxHtmlExt");
  // The extension combo lists "htm" at index 0 and "html" at index 1.
  ext->addItems({"htm", "html"});
  form->addRow(Label("lblHtmlExt", "HTML extension:"), ext);
  return sheet;
}

QWidget* BuildStyleSheet() {
  QWidget* sheet = Sheet("tabStyle");
  auto* outer = new QVBoxLayout(sheet);
  auto* page = Named(new QGroupBox("Navigation Page"), "gbxNavigationPage");
  auto* pageBox = new QVBoxLayout(page);
  auto* list = Named(new TRadioGroup("List style", {"Thumbnails", "List", "Slide Show"}, 3), "rbgTnList");
  pageBox->addWidget(list);
  auto* style = Named(new QGroupBox("Navigation"), "gbxStyle");
  auto* buttons = new QHBoxLayout(style);
  auto* group = Named(new QButtonGroup(sheet), "grpNavStyle");
  // The array order fixes the button ids, 0 to 5: left, top, right, bottom, contact sheet and
  // slide show. These ids are the values of the ExhibitType field bound to grpNavStyle.
  const std::array<std::pair<const char*, const char*>, 6> kButtons{
      {{"btnNavLeft", "Left"}, {"btnNavTop", "Top"}, {"btnNavRight", "Right"}, {"btnNavBottom", "Bottom"},
       {"btnContactSheet", "Contact"}, {"btnNavSlideShow", "Slides"}}};
  for (int i = 0; i < 6; ++i) {
    auto* button = Named(new QToolButton, kButtons[i].first);
    button->setText(QString::fromLatin1(kButtons[i].second));
    // The tooltip repeats the caption, because a 56 by 40 pixel button can cut off the visible
    // text.
    button->setToolTip(button->text());
    button->setCheckable(true);
    button->setFixedSize(56, 40);
    group->addButton(button, i);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  pageBox->addWidget(style);
  outer->addWidget(page);
  outer->addStretch();
  return sheet;
}

QWidget* BuildHostLinkSheet() {
  QWidget* sheet = Sheet("tabHostLink");
  QFormLayout* form = FormGroup(sheet, "gbHostLink", "Host Link");
  form->addRow(Named(new QCheckBox("Include host link"), "ckbHostLink"));
  form->addRow(Label("lblHostLinkLabel", "Host link label"), Edit("ebxHostLinkLabel"));
  form->addRow(Label("lblHostLink", "Host link"), Edit("ebxHostLink"));
  return sheet;
}

QWidget* BuildHitCountSheet() {
  QWidget* sheet = Sheet("tabHitCount");
  QFormLayout* form = FormGroup(sheet, "gbHitCount", "Hit Count");
  form->addRow(Named(new QCheckBox("Show hit count"), "ckbHitCount"));
  form->addRow(Label("lblHitText", "Text:"), Edit("ebxHitText"));
  // This sheet carries its own font sample under its own names, separate from the two panels of
  // the font sheet.
  form->addRow(FontPanel("pnlHitFontSample", "pHitFontSample", "lblHitFont", "btnHitFontSample"));
  return sheet;
}

QWidget* BuildMiscellanySheet() {
  QWidget* sheet = Sheet("tabMiscellany");
  QFormLayout* form = FormGroup(sheet, "gbMiscellany", "Miscellany");
  form->addRow(Named(new QCheckBox("Generate auto run files"), "ckbDiscstart"));
  form->addRow(Named(new QCheckBox("Force lower case"), "ckbForceLowerCase"));
  form->addRow(Named(new QCheckBox("Manual Sorting"), "ckbManualSorting"));
  QLineEdit* prolog = Edit("ebxPrologCaption");
  // The default text matches PrologShown, so an empty stored caption and a fresh box show the same
  // word.
  prolog->setText("Prolog");
  form->addRow(Label("lblPrologCaption", "Prolog link caption:"), prolog);
  return sheet;
}

QWidget* BuildBorderSheet() {
  QWidget* sheet = Sheet("tabBorder");
  auto* outer = new QVBoxLayout(sheet);
  auto* all = Named(new QGroupBox, "gbxBorder");
  auto* grid = new QGridLayout(all);
  QGroupBox* border = SidesGroup("gbxBdr", "Border", "Border");
  // SidesGroup installs a QFormLayout on the group, so the static_cast recovers that form to add
  // the style and colour rows under the border's four sides.
  auto* borderForm = static_cast<QFormLayout*>(border->layout());
  borderForm->addRow("Style:", Named(new TComboBdrStyle, "cboStyleBorder"));
  borderForm->addRow("Color:", Named(new TTHtmlColorPicker, "clrbxBorder"));
  // In the grid, the border group fills column 0 across both rows. Margins and padding share the
  // top row, and the alignment choice spans both of their columns below them.
  grid->addWidget(border, 0, 0, 2, 1);
  grid->addWidget(SidesGroup("gbxMargin", "Margins", "Margin"), 0, 1);
  grid->addWidget(SidesGroup("gbxPad", "Padding", "Pad"), 0, 2);
  // The alignment buttons Left, Center and Right take ids 0 to 2, which the rbgAlignment field
  // casts to BlockAlign.
  grid->addWidget(Named(new TRadioGroup("Alignment", {"Left", "Center", "Right"}, 3), "rbgAlignment"), 1, 1, 1, 2);
  outer->addWidget(all);
  outer->addStretch();
  return sheet;
}

QWidget* BuildFontSheet() {
  QWidget* sheet = Sheet("tabFont");
  auto* outer = new QVBoxLayout(sheet);
  auto* group = Named(new QGroupBox("Font"), "gbxFont");
  auto* panels = new QVBoxLayout(group);
  // The panels are numbered _1 and _2 to match the two font slots and the panel numbers that
  // OnBtnFont takes.
  panels->addWidget(FontPanel("pnlFont_1", "pFontSample_1", "lblFont_1", "btnFont_1"));
  panels->addWidget(FontPanel("pnlFont_2", "pFontSample_2", "lblFont_2", "btnFont_2"));
  outer->addWidget(group);
  outer->addStretch();
  return sheet;
}

namespace {

// std::get throws std::bad_variant_access when the value holds a string, so Number is used only by
// entries whose getter returns an int32_t.
int32_t Number(const FieldValue& v) { return std::get<int32_t>(v); }

// FieldValue carries either a string or an int32_t. The image and colour entries exchange strings;
// the rest exchange numbers.
constexpr std::array kBackgroundFields{
    BlockField<t_Background, FieldValue>{
        "ebxBkImage", [](const t_Background& b) -> FieldValue { return b.GetImageFile(); },
        [](t_Background& b, const FieldValue& v) {
          b.SetImageFile(std::get<std::string>(v));
          // An empty file name returns early and leaves ImageColour as it was. A named file is
          // loaded, and its average colour becomes ImageColour after CssColour; a file that fails
          // to load sets ImageColour to 0.
          if (b.GetImageFile().empty()) return;
          CImage image;
          b.ImageColour = image.Load(b.GetImageFile()) ? CssColour(image.GetAverageColour()) : 0;
        }},
    BlockField<t_Background, FieldValue>{
        "ckbBackgroundFixed", [](const t_Background& b) -> FieldValue { return int32_t{b.Fixed}; },
        [](t_Background& b, const FieldValue& v) { b.Fixed = Number(v) != 0; }},
    BlockField<t_Background, FieldValue>{
        "rbgBgPos", [](const t_Background& b) -> FieldValue { return static_cast<int32_t>(b.ImagePosition); },
        [](t_Background& b, const FieldValue& v) { b.ImagePosition = static_cast<BackgroundPlacement>(Number(v)); }},
    BlockField<t_Background, FieldValue>{
        "ckbContainerBg", [](const t_Background& b) -> FieldValue { return int32_t{b.UseContainer}; },
        [](t_Background& b, const FieldValue& v) { b.UseContainer = Number(v) != 0; }},
    BlockField<t_Background, FieldValue>{
        "ebxHtmlColor", [](const t_Background& b) -> FieldValue { return HtmlTextOfColour(b.Colour); },
        [](t_Background& b, const FieldValue& v) {
          // Text that is not a full colour leaves Colour unchanged, so half-typed text such as
          // "#12" never overwrites the stored colour.
          if (auto colour = ColourOfHtmlText(std::get<std::string>(v))) b.Colour = *colour;
        }},
};

}  // namespace

std::span<const BlockField<t_Background, FieldValue>> BackgroundFields() { return kBackgroundFields; }

std::optional<uint32_t> ColourOfHtmlText(std::string_view text) {
  // A seven-character text loses its first character whatever it is. In the HTML box, the
  // validator allows only '#' in that place, since seven characters there must start with it.
  if (text.size() == 7) text.remove_prefix(1);
  // Empty text, and any length other than six after the prefix step, gives no colour.
  if (text.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  for (char c : text) {
    // Digits are case-insensitive; any character outside 0-9, A-F and a-f rejects the whole text.
    const int digit = c >= '0' && c <= '9' ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts in four bits. "#1A2B3C" becomes 0x1, then 0x1A, and so on up to 0x1A2B3C,
    // which is then passed through CssColour.
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return CssColour(rgb);
}

std::string HtmlTextOfColour(uint32_t colour) {
  char text[8];
  // The buffer of eight holds the '#', six digits and the terminator. The digits are printed in
  // lower case.
  std::snprintf(text, sizeof text, "#%06x", CssColour(colour));
  return text;
}

QWidget* BuildBackgroundSheet() {
  QWidget* sheet = Sheet("tabBackground");
  QFormLayout* form = FormGroup(sheet, "gbAppearance", "Appearance");
  auto* image = new QWidget;
  auto* imageRow = new QHBoxLayout(image);
  imageRow->setContentsMargins(0, 0, 0, 0);
  imageRow->addWidget(Edit("ebxBkImage"));
  imageRow->addWidget(ChooserButton("btnBkImage"));
  imageRow->addWidget(NamedButton("btnNoBkImage", "None"));
  // The GIF marker starts hidden, and its tooltip explains that such a background appears only in
  // the output.
  QLabel* gif = Label("lblGif", "GIF");
  gif->setToolTip("GIF background visible in output only");
  gif->hide();
  imageRow->addWidget(gif);
  form->addRow(Label("lblBkImage", "Background image"), image);
  form->addRow(Named(new QCheckBox("Non-scrolling background"), "ckbBackgroundFixed"));
  // The position ids are Tiled 0, Centered 1, Left 2 and Right 3, which the rbgBgPos field casts
  // to BackgroundPlacement.
  form->addRow(Named(new TRadioGroup("Image position", {"Tiled", "Centered", "Left", "Right"}, 4), "rbgBgPos"));
  form->addRow(Named(new QCheckBox("Use container background"), "ckbContainerBg"));
  auto* colour = Named(new QWidget, "pnlBkColor");
  auto* colourRow = new QHBoxLayout(colour);
  colourRow->setContentsMargins(0, 0, 0, 0);
  auto* sample = Named(new QToolButton, "pBackgrounSample");
  sample->setIconSize(QSize(96, 48));
  colourRow->addWidget(sample);
  colourRow->addWidget(Label("lblBkColor", QString()));
  colourRow->addWidget(ChooserButton("btnBkColor"));
  QLineEdit* html = Edit("ebxHtmlColor");
  html->setMaxLength(7);
  // The maximum length and the pattern accept every stage of typing: an optional '#' and up to six
  // hex digits. Only a full six-digit text converts, in ColourOfHtmlText.
  html->setValidator(new QRegularExpressionValidator(QRegularExpression("#?[0-9A-Fa-f]{0,6}"), html));
  // textEdited fires only on the user's own edits, so text set by code keeps its lower-case digits
  // and does not run this handler. The caret is saved and restored because setText moves it to the
  // end.
  QObject::connect(html, &QLineEdit::textEdited, html, [html](const QString& text) {
    const int caret = html->cursorPosition();
    html->setText(text.toUpper());
    html->setCursorPosition(caret);
  });
  colourRow->addWidget(Label("lblHtmlColor", "HTML:"));
  colourRow->addWidget(html);
  colourRow->addStretch();
  form->addRow(colour);
  return sheet;
}

namespace {

// A number box of a range and step; its label carries the given name.
void SpinRow(QFormLayout* form, const char* label, const QString& text, const char* name, int max, int step = 1,
             int min = 0) {
  // The spin box gets the control name and the label gets the label name. The minimum defaults to
  // 0 and the step to 1, so most callers give only a maximum.
  auto* spin = Named(new QSpinBox, name);
  spin->setRange(min, max);
  spin->setSingleStep(step);
  form->addRow(Label(label, text), spin);
}


// One button of a speed-button grid: its object name, its caption, and the grid cell it occupies.
struct SpeedButton {
  const char* Name;
  const char* Text;
  int Row;
  int Column;
};

// Checkable buttons of one exclusive group, ids in their order, in a grid.
QGridLayout* SpeedButtons(QWidget* sheet, const char* group, std::initializer_list<SpeedButton> buttons,
                          QSize size) {
  // The grid is returned without an owner; each caller installs it as a group's layout or nests it
  // in another layout. Ids follow the list order, not the grid position.
  auto* grid = new QGridLayout;
  auto* ids = Named(new QButtonGroup(sheet), group);
  int id = 0;
  for (const SpeedButton& b : buttons) {
    auto* button = Named(new QToolButton, b.Name);
    button->setText(QString::fromLatin1(b.Text));
    button->setCheckable(true);
    button->setFixedSize(size);
    // Worked case: the contact prolog buttons are listed top, right, bottom, left, so they get ids
    // 0 to 3 even though the grid places them in a cross.
    ids->addButton(button, id++);
    grid->addWidget(button, b.Row, b.Column);
  }
  return grid;
}

}  // namespace

QWidget* BuildThumbnailSheet() {
  QWidget* sheet = Sheet("tabThumbnail");
  QHBoxLayout* columns = ColumnsGroup(sheet, "gbThumbnail", "Thumbnails");
  auto* form = new QFormLayout;
  auto* choices = new QVBoxLayout;
  columns->addLayout(form);
  columns->addLayout(choices);
  // The thumbnail size steps by 10 up to 999; the smaller counts below step by 1.
  SpinRow(form, "lblThumbnailSize", "Thumbnail size:", "ebxTnSize", 999, 10);
  SpinRow(form, "lblTnDropShadow", "Drop shadow size:", "ebxTnDropShadow", 99);
  SpinRow(form, "lblCaptionRows", "Caption rows:", "ebxCaptionRows", 99);
  SpinRow(form, "lblTnPadding", "Thumbnail  padding:", "ebxTnPadding", 100);
  SpinRow(form, "lblListColWidth", "List column width:", "ebxListColWidth", 2000, 10);
  choices->addWidget(Named(new TRadioGroup("Size restraints", {"Both", "Width", "Height"}, 3), "rgpRestrain"));
  choices->addWidget(
      Named(new TRadioGroup("Caption", {"Filename", "Filename.ext", "User", "None"}, 2), "rgpTnCaption"));
  auto* selected = Named(new QGroupBox("Selected border"), "gbxTnSelectBdr");
  auto* selectedForm = new QFormLayout(selected);
  SpinRow(selectedForm, "lblTnLinkBorder", "Width:", "ebxTnLinkBorder", 99);
  selectedForm->addRow("Color:", Named(new TTHtmlColorPicker, "clrbxTnSelectBdr"));
  form->addRow(selected);
  return sheet;
}

QWidget* BuildImageSheet() {
  QWidget* sheet = Sheet("tabImage");
  QFormLayout* form = FormGroup(sheet, "gbImage", "Size");
  // Both maximum image sizes stop at 32767 and step by 10.
  SpinRow(form, "lblMaxWidth", "Maximum image width:", "ebxMaxWidth", 32767, 10);
  SpinRow(form, "lblMaxHeight", "Maximum image height:", "ebxMaxHeight", 32767, 10);
  SpinRow(form, "lblDropShadowSize", "Drop shadow size:", "ebxDropShadowSize", 99);
  form->addRow(Named(new QCheckBox("Separate image window"), "ckbSeperateWin"));
  return sheet;
}

QWidget* BuildOriginalImageSheet() {
  QWidget* sheet = Sheet("tabOriginalImage");
  QFormLayout* form = FormGroup(sheet, "gbxOriginalImage", "Full Resolution");
  form->addRow(Named(new QCheckBox("Link full resolution image"), "ckbLinkFullRes"));
  form->addRow(Label("lblLinkFrCaption", "Link caption:"), Edit("ebxLinkFrCaption"));
  form->addRow(Named(new QCheckBox("Include non-jpeg copy "), "ckbIncludeNonJpeg"));
  return sheet;
}

QWidget* BuildFolderPageSheet() {
  QWidget* sheet = Sheet("tabFolderPage");
  QHBoxLayout* columns = ColumnsGroup(sheet, "gbxFolderPage", "Recursion Page");
  auto* choices = new QVBoxLayout;
  choices->addWidget(Named(new QCheckBox("Simple list"), "ckbFpSimpleList"));
  choices->addWidget(Named(new QCheckBox("Show thumbnails"), "ckbFpThumbnails"));
  choices->addWidget(Named(new QCheckBox("Include annotation"), "ckbFpAnnotation"));
  choices->addWidget(Named(new TRadioGroup("Caption", {"Folder name", "User", "None"}, 3), "rbgRecurseCaption"));
  choices->addStretch();
  auto* layout = Named(new QGroupBox("Layout"), "gbxFpLayout");
  auto* form = new QFormLayout(layout);
  // The folder page has at least one column and at most ten.
  SpinRow(form, "lblFpColumns", "Columns:", "ebxFpColumns", 10, 1, 1);
  SpinRow(form, "lblFpCellPad", "Padding:", "ebxFpCellPad", 999);
  form->addRow(Named(new QCheckBox("Cell borders"), "ckbFpCellBorder"));
  // The cell width accepts negative values down to -9999, while the cell height and the prolog
  // height stay between 0 and 999.
  SpinRow(form, "lblRecursionTextWidth", "Cell width:", "ebxRecursionTextWidth", 9999, 10, -9999);
  SpinRow(form, "lblRecursionTextHeight", "Cell height:", "ebxRecursionTextHeight", 999, 10);
  SpinRow(form, "lblRecPrologTxtHeight", "Prolog height:", "ebxRecPrologTxtHeight", 999, 10);
  columns->addLayout(choices);
  columns->addWidget(layout);
  return sheet;
}

QWidget* BuildTextAreaSheet() {
  QWidget* sheet = Sheet("tabTextArea");
  QHBoxLayout* columns = ColumnsGroup(sheet, "gbxImagePageAlign", "Text Area");
  auto* position = Named(new QGroupBox("Image / Text position"), "gbxImgTxtPos");
  // The six buttons take ids 0 to 5 in the listed order: top, right, bottom, left, float left,
  // float right. This is the numbering the grpImagePos field reads and writes.
  position->setLayout(SpeedButtons(sheet, "grpImagePos",
                                   {{"btnImagePosT", "Top", 0, 0},
                                    {"btnImagePosR", "Right", 0, 1},
                                    {"btnImagePosB", "Bottom", 1, 0},
                                    {"btnImagePosL", "Left", 1, 1},
                                    {"btnFloatImgL", "Float left", 2, 0},
                                    {"btnFloatImgR", "Float right", 2, 1}},
                                   QSize(72, 32)));
  auto* size = Named(new QGroupBox("Size"), "gbxTextSize");
  auto* form = new QFormLayout(size);
  SpinRow(form, "lblTextWidth", "Width:", "ebxTextWidth", 9999, 10, -9999);
  SpinRow(form, "lblTextHeight", "Height:", "ebxTextHeight", 999, 10);
  form->addRow(Named(new QCheckBox("Auto width"), "ckbAutoTextWidth"));
  form->addRow(Named(new QCheckBox("Auto height"), "ckbAutoTextHeight"));
  auto* caption = Named(new QGroupBox("Caption"), "gbxImgCaption");
  auto* captionBox = new QVBoxLayout(caption);
  captionBox->addWidget(Named(new QCheckBox("Use filename as caption"), "ckbImgPgUseFileName"));
  captionBox->addWidget(Named(new QCheckBox("Include extension with filename"), "ckbWithExtension"));
  captionBox->addWidget(Named(new QCheckBox("Include file date with caption"), "ckbIncludeDate"));
  auto* left = new QVBoxLayout;
  left->addWidget(position);
  left->addWidget(caption);
  columns->addLayout(left);
  // Aligning the size group to the top stops it from stretching to the height of the left column.
  columns->addWidget(size, 0, Qt::AlignTop);
  return sheet;
}

QWidget* BuildContactSheetSheet() {
  QWidget* sheet = Sheet("tabContactSheet");
  auto* outer = new QVBoxLayout(sheet);
  auto* group = Named(new QGroupBox("Contact Sheet"), "gbxContactSheet");
  auto* form = new QFormLayout(group);
  SpinRow(form, "lblTnColumns", "Columns:", "ebxTnColumns", 99, 1, 1);
  // The per-page count runs from 0 to 9999. The ebxMaxTnPerPage field shows the value
  // GetMaxThumbnailsPerPage returns, not the stored member.
  SpinRow(form, "lblMaxTnPerPage", "Thumbnails per page:", "ebxMaxTnPerPage", 9999);
  auto* prolog = Named(new QGroupBox("Prolog text area"), "gbxConPrologText");
  auto* columns = new QHBoxLayout(prolog);
  // The buttons form a cross with an empty centre: top at row 0 column 1, left and right either
  // side of row 1, bottom at row 2 column 1. Their ids 0 to 3 are top, right, bottom, left, as the
  // grpConProlog field expects.
  QGridLayout* buttons = SpeedButtons(sheet, "grpConProlog",
                                      {{"btnConPrologT", "Top", 0, 1},
                                       {"btnConPrologR", "Right", 1, 2},
                                       {"btnConPrologB", "Bottom", 2, 1},
                                       {"btnConPrologL", "Left", 1, 0}},
                                      QSize(64, 28));
  auto* size = new QFormLayout;
  SpinRow(size, "lblConPrologWidth", "Width:", "ebxConPrologWidth", 9999, 1, -9999);
  SpinRow(size, "lblConPrologHeight", "Height:", "ebxConPrologHeight", 999);
  size->addRow(Named(new QCheckBox("Auto width"), "ckbConPrologAutoWidth"));
  size->addRow(Named(new QCheckBox("Auto height"), "ckbConPrologAutoHeight"));
  columns->addLayout(buttons);
  columns->addLayout(size);
  outer->addWidget(group);
  outer->addWidget(prolog);
  outer->addStretch();
  return sheet;
}


// The list is a function-local static, built once on the first call. The transition combo box
// lists the names in this order, so an item index names the same transition on every showing.
const QStringList& TransitionNames() {
  static const QStringList names{
      "Blend", "Blinds Horizontal", "Blinds Vertical", "Box In", "Box Out", "Checkerboard Across",
      "Checkerboard Down", "Circle In", "Circle Out", "Random Bars Horizontal", "Random Bars Vertical",
      "Random Dissolve", "Split Horizontal In", "Split Horizontal Out", "Split Vertical In", "Split Vertical Out",
      "Strips Left Down", "Strips Left Up", "Strips Right Down", "Strips Right Up", "Wipe Down", "Wipe Left",
      "Wipe Right", "Wipe Up", "IE - Barn", "IE - Blinds", "IE - Checkerboard", "IE - Fade", "IE - Gradient Wipe",
      "IE - Inset", "IE - Iris", "IE - Pixelate", "IE - Radial Wipe", "IE - Random Bars", "IE - Random Dissolve",
      "IE - Slide", "IE - Spiral", "IE - Stretch", "IE - Strips", "IE - Wheel", "IE - Zigzag"};
  return names;
}

QWidget* BuildPageTextSheet(const PageTextNames& n) {
  // All names come from the PageTextNames passed in, so the same builder serves any page text
  // whose names the caller supplies.
  QWidget* sheet = Sheet(n.Sheet);
  auto* outer = new QVBoxLayout(sheet);
  auto* group = Named(new QGroupBox(QString::fromLatin1(n.Caption)), n.Group);
  auto* column = new QVBoxLayout(group);
  column->addWidget(Named(new QCheckBox(QString::fromLatin1(n.IncludeCaption)), n.Include));
  auto* barPanel = Named(new QWidget, n.BarPanel);
  auto* barRow = new QHBoxLayout(barPanel);
  barRow->setContentsMargins(0, 0, 0, 0);
  auto* bar = Named(new TTRteToolBar, n.Bar);
  // The spell button is shown on this toolbar.
  bar->SetSpellButtonVisible(true);
  barRow->addWidget(bar);
  barRow->addStretch();
  column->addWidget(barPanel);
  auto* panel = Named(new YwRichEditPanel, n.Panel);
  auto* panelBox = new QVBoxLayout(panel);
  panelBox->setContentsMargins(0, 0, 0, 0);
  auto* editor = Named(new YwRichEdit(panel), n.Editor);
  editor->setFont(QFont("Arial"));
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A custom context menu policy makes the editor send customContextMenuRequested instead of
  // showing Qt's default menu.
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // With tab changing focus, the Tab key moves to the next control instead of typing a tab into
  // the text.
  editor->setTabChangesFocus(true);
  panelBox->addWidget(editor);
  // Stretch factor 1 gives the editor the spare height. This sheet adds no trailing stretch, so
  // the group fills the sheet.
  column->addWidget(panel, 1);
  outer->addWidget(group);
  return sheet;
}

QWidget* BuildPageTextLayoutSheet(const PageTextNames& n) {
  QWidget* sheet = Sheet(n.LayoutSheet);
  QHBoxLayout* columns = ColumnsGroup(sheet, n.LayoutGroup, "Layout");
  // The alignment buttons Left, Center and Right take ids 0 to 2.
  columns->addWidget(Named(new TRadioGroup("Text alignment", {"Left", "Center", "Right"}, 1), n.Align), 0,
                     Qt::AlignTop);
  auto* size = new QGroupBox("Size");
  auto* form = new QFormLayout(size);
  // The width accepts -9999 to 9999 and the height -1000 to 1000, both in steps of 10.
  SpinRow(form, n.WidthLabel, "Width:", n.Width, 9999, 10, -9999);
  form->addRow(Named(new QCheckBox("Auto width"), n.AutoWidth));
  SpinRow(form, n.HeightLabel, "Height:", n.Height, 1000, 10, -1000);
  form->addRow(Named(new QCheckBox("Auto height"), n.AutoHeight));
  columns->addWidget(size, 0, Qt::AlignTop);
  columns->addStretch();
  return sheet;
}

QWidget* BuildSlideShowSheet() {
  QWidget* sheet = Sheet("tabSlideShow");
  QHBoxLayout* columns = ColumnsGroup(sheet, "gbSlideShow", "Slide Show");
  auto* transition = Named(new QGroupBox("Image Transition"), "gbxSsTransition");
  auto* form = new QFormLayout(transition);
  auto* styles = Named(new QComboBox, "cbxSsTransitionStyle");
  styles->addItems(TransitionNames());
  form->addRow(Label("lblSsTransitionStyle", "Style:"), styles);
  // Both times count tenths of a second with a minimum of 1, so neither box can be set to zero.
  SpinRow(form, "lblSsTransSecs", "Transition 1/10 seconds:", "ebxSsTransSecs", 9999, 1, 1);
  SpinRow(form, "lblSsDurSecs", "Duration 1/10 seconds:", "ebxSsDurSecs", 9999, 1, 1);
  form->addRow(Named(new QCheckBox("Cross-browser blend:"), "ckbSsXBrowserBlend"));
  auto* right = new QVBoxLayout;
  auto* audio = Named(new QGroupBox("Audio"), "gbxSsAudio");
  auto* audioBox = new QVBoxLayout(audio);
  auto* fileRow = new QHBoxLayout;
  QLineEdit* file = Edit("ebxSsAudio");
  // The audio box is read-only, so its file name changes only through the browse and Clear buttons
  // beside it.
  file->setReadOnly(true);
  file->setMinimumWidth(160);
  fileRow->addWidget(file);
  fileRow->addWidget(ChooserButton("btnSsBrowseAudio"));
  fileRow->addWidget(NamedButton("btnSsClearAudio", "Clear"));
  audioBox->addLayout(fileRow);
  audioBox->addWidget(Named(new QCheckBox("Loop audio"), "ckbSsLoopAudio"));
  audioBox->addWidget(Named(new QCheckBox("Auto play"), "ckbSsAutoPlay"));
  auto* prolog = Named(new QGroupBox("Slide Show prolog text area"), "gbxSsProlog");
  auto* prologForm = new QFormLayout(prolog);
  SpinRow(prologForm, "lblSsPrologWidth", "Width:", "ebxSsPrologWidth", 9999, 10, -9999);
  prologForm->addRow(Named(new QCheckBox("Auto width"), "ckbSsAutoPrologWidth"));
  SpinRow(prologForm, "lblSsPrologHeight", "Height:", "ebxSsPrologHeight", 999, 10);
  right->addWidget(audio);
  right->addWidget(prolog);
  columns->addWidget(transition, 0, Qt::AlignTop);
  columns->addLayout(right);
  return sheet;
}

QWidget* BuildSlideShowNavSheet() {
  QWidget* sheet = Sheet("tabSlideShowNav");
  QHBoxLayout* columns = ColumnsGroup(sheet, "gbxSsNav", "Control Bar");
  auto* left = new QVBoxLayout;
  left->addWidget(
      Named(new TRadioGroup("Style", {"Explicit text", "Symbol text", "Webdings"}, 1), "rbgSsNavStyle"));
  auto* position = Named(new QGroupBox("Position"), "gbxSsCtrlPos");
  // The position ids 0 to 3 are top, bottom, left, right in list order, as the grpSsCtrl field
  // expects. The grid places top and bottom in the first row.
  position->setLayout(SpeedButtons(sheet, "grpSsCtrl",
                                   {{"btnSsCtrlT", "Top", 0, 0},
                                    {"btnSsCtrlB", "Bottom", 0, 1},
                                    {"btnSsCtrlL", "Left", 1, 0},
                                    {"btnSsCtrlR", "Right", 1, 1}},
                                   QSize(64, 28)));
  left->addWidget(position);
  auto* form = new QFormLayout;
  form->addRow(Named(new QCheckBox("Align centered"), "ckbSsCtrlBarCentered"));
  form->addRow("Mouseover color:", Named(new TTHtmlColorPicker, "clrbxSsMouseoverColor"));
  form->addRow("Inactive color:", Named(new TTHtmlColorPicker, "clrbxSsInactiveColor"));
  left->addLayout(form);
  columns->addLayout(left);
  // The control-bar font sample has its own names, separate from those of the font sheet.
  columns->addWidget(FontPanel("pnlSsNavFont", "pSsFontSample", "lblSsNavFont", "btnSsFont"), 0, Qt::AlignTop);
  return sheet;
}

}  // namespace glx
