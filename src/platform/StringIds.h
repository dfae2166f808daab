#pragma once
// The number of every text in the string table, named once: the table files
// in platform/strings/ give each name its text, and code loads a text by its
// name, never by a number of its own. Grouped as those files group them.

#include <cstdint>

namespace glx {

// Texts of the project file's life: naming new projects, refusing files,
// saving.
inline constexpr int32_t kUntitledString = 502;
inline constexpr int32_t kIncompatibleString = 523;
inline constexpr int32_t kSavingString = 535;

// The main window's project commands and folder tree: the file choosers'
// filter, the questions and the status texts.
inline constexpr int32_t kSaveExhibitQuestion = 507;
inline constexpr int32_t kProjectFileFilter = 508;
inline constexpr int32_t kOverwriteQuestion = 511;
inline constexpr int32_t kLoadingProject = 534;
inline constexpr int32_t kBuildingImageList = 538;
inline constexpr int32_t kBuildAllQuestion = 541;
inline constexpr int32_t kUpdateHtmlQuestion = 612;
inline constexpr int32_t kRebuildQuestion = 613;

// The right-hand pane's status texts and its loading failure.
inline constexpr int32_t kLoadingExhibitImage = 512;
inline constexpr int32_t kImageLoadProblem = 513;
inline constexpr int32_t kLoadingSourceImage = 526;
inline constexpr int32_t kLoadingThumbnails = 536;
inline constexpr int32_t kBuildingThumbnails = 537;

// The product's name: the caption of every message box and the name of the
// per-user settings folder.
inline constexpr int32_t kSettingsFolderName = 506;
inline constexpr int32_t kProductName = 520;

// The end of a spell check of the exhibit's texts.
inline constexpr int32_t kSpellingCompleted = 532;

// The build's progress dialog: caption, status texts and its button.
inline constexpr int32_t kOkButton = 517;
inline constexpr int32_t kBuildingExhibit = 2500;
inline constexpr int32_t kGatheringData = 2501;
inline constexpr int32_t kMakingThumbnail = 2502;
inline constexpr int32_t kScalingImage = 2503;
inline constexpr int32_t kCopyingImage = 2504;
inline constexpr int32_t kReadingImage = 2507;
inline constexpr int32_t kCanceled = 2508;
inline constexpr int32_t kFinishingBeforeCancel = 2509;
inline constexpr int32_t kDone = 2510;
inline constexpr int32_t kUpdatingImageView = 2511;
inline constexpr int32_t kMakingRecursionPage = 2512;
inline constexpr int32_t kMakingExhibitPage = 2513;
inline constexpr int32_t kMakingStyleSheet = 2514;
inline constexpr int32_t kMakingOriginalPage = 2515;
inline constexpr int32_t kMakingImagePage = 2516;
inline constexpr int32_t kBuildSlideShow = 2550;

// Page skeleton every generated page shares: document type, head, product link, script block.
inline constexpr int32_t kDocType = 1000;
inline constexpr int32_t kHtmlHead = 1001;
inline constexpr int32_t kTitle = 1002;
inline constexpr int32_t kContentType = 1003;
inline constexpr int32_t kGenerator = 1004;
inline constexpr int32_t kDateTime = 1005;
inline constexpr int32_t kStyleSheetLink = 1006;
inline constexpr int32_t kHeadEnd = 1007;
inline constexpr int32_t kProductLink = 1010;
inline constexpr int32_t kScriptStart = 1013;
inline constexpr int32_t kScriptEnd = 1014;
inline constexpr int32_t kNoScript = 1015;

// Style rules every folder style sheet shares: body, exhibit, banner, footer, thumbnails, product link, hit counter.
inline constexpr int32_t kBodyRule = 1251;
inline constexpr int32_t kExhibitRule = 1258;
inline constexpr int32_t kBannerRule = 1259;
inline constexpr int32_t kMainViewRule = 1260;
inline constexpr int32_t kFooterRule = 1264;
inline constexpr int32_t kHideRule = 1265;
inline constexpr int32_t kThumbnailRule = 1267;
inline constexpr int32_t kSelectedThumbnailRule = 1268;
inline constexpr int32_t kProductLinkRule = 1270;
inline constexpr int32_t kHitCountRule = 1271;

// Style rules of the image-and-text block: image, caption, annotation, image group, text block, group.
inline constexpr int32_t kImageCaptionRule = 1252;
inline constexpr int32_t kImageAnnotationRule = 1253;
inline constexpr int32_t kGroupRule = 1261;
inline constexpr int32_t kTextRule = 1262;
inline constexpr int32_t kImageRule = 1269;
inline constexpr int32_t kImageGroupRule = 1277;

// Style rules of the link bar block and its prolog and original-image links.
inline constexpr int32_t kLinkFontRule = 1254;
inline constexpr int32_t kLinkColourRules = 1255;
inline constexpr int32_t kLinksBlockRule = 1279;
inline constexpr int32_t kOriginalLinkRule = 1280;
inline constexpr int32_t kPrologLinkRule = 1751;

// Style rules of a folder's prolog text block, shared by the navigation-bar,
// contact-sheet, slide-show and folder-index style sheets.
inline constexpr int32_t kPrologTextRule = 1273;
inline constexpr int32_t kPrologCaptionRule = 1274;
inline constexpr int32_t kPrologAnnotationRule = 1275;

// Style rules of the contact sheet's grid and list columns.
inline constexpr int32_t kListColumnRule = 1281;
inline constexpr int32_t kConSheetRowRule = 1501;
inline constexpr int32_t kConSheetRule = 1502;
inline constexpr int32_t kConSheetCellRule = 1504;

// Style rules of the navigation bar and its cells (the list-item rule is shared with the contact sheet).
inline constexpr int32_t kListItemRule = 1282;
inline constexpr int32_t kNavBarRule = 1752;
inline constexpr int32_t kNavHorizontalCellRule = 1756;
inline constexpr int32_t kNavVerticalCellRule = 1757;
inline constexpr int32_t kNavSpannerRule = 1758;

// Original-image page: its script, the opener other pages use, its style rules and the image-page navigation cell rule.
inline constexpr int32_t kFullResRowRule = 1300;
inline constexpr int32_t kFullResOnLoadScript = 1301;
inline constexpr int32_t kFullResDisplayScript = 1302;
inline constexpr int32_t kFullResOpenerScript = 1303;
inline constexpr int32_t kFullResBodyRule = 1304;
inline constexpr int32_t kFullResCaptionCellRule = 1305;
inline constexpr int32_t kFullResInfoCellRule = 1306;
inline constexpr int32_t kImageNavCellRule = 1542;

// Script of the navigation-bar exhibit page (ListItemOver is shared with the contact sheet's list style).
inline constexpr int32_t kListItemOver = 1307;
inline constexpr int32_t kNavVariables = 1770;
inline constexpr int32_t kNavOnLoad = 1771;
inline constexpr int32_t kNavGetDataIndex = 1772;
inline constexpr int32_t kNavSetSelected = 1773;
inline constexpr int32_t kNavSwitchGroup = 1774;
inline constexpr int32_t kNavSwitchFloatingImage = 1775;
inline constexpr int32_t kNavShowCaption = 1776;
inline constexpr int32_t kNavShowAnnotation = 1777;
inline constexpr int32_t kNavShowSelectedThumbnail = 1778;
inline constexpr int32_t kNavScrollVertical = 1779;
inline constexpr int32_t kNavScrollHorizontal = 1780;
inline constexpr int32_t kNavSelectNext = 1781;
inline constexpr int32_t kNavSetSelectedWithOriginal = 1782;
inline constexpr int32_t kNavShowSelectedListItem = 1784;
inline constexpr int32_t kNavEndSetSelected = 1785;
inline constexpr int32_t kNavEndSetSelectedList = 1786;
inline constexpr int32_t kNavListItemOut = 1787;
inline constexpr int32_t kNavListVariables = 1788;

// Script of the contact sheet page: opening the image page, paging, selection.
inline constexpr int32_t kConSheetListItemOut = 1308;
inline constexpr int32_t kConSheetCloseImageWindow = 1520;
inline constexpr int32_t kConSheetOpenWindow = 1521;
inline constexpr int32_t kConSheetOpenHere = 1522;
inline constexpr int32_t kConSheetPlainState = 1523;
inline constexpr int32_t kConSheetShowSelected = 1524;
inline constexpr int32_t kConSheetPopulate = 1525;
inline constexpr int32_t kConSheetPopulateEnd = 1526;
inline constexpr int32_t kConSheetOpenPagedHere = 1527;
inline constexpr int32_t kConSheetPagedOnload = 1528;
inline constexpr int32_t kConSheetOpenPagedWindow = 1529;
inline constexpr int32_t kConSheetShowSelectedItem = 1530;
inline constexpr int32_t kConSheetPagedState = 1563;
inline constexpr int32_t kConSheetShowSelectedPaged = 1564;

// Style rules of the contact sheet's links bar, page links and image-page frame.
inline constexpr int32_t kConSheetLinksRule = 1503;
inline constexpr int32_t kConSheetPageLinkRule = 1505;
inline constexpr int32_t kConSheetSelectedPageLinkRule = 1506;
inline constexpr int32_t kConImagePageRule = 1540;
inline constexpr int32_t kConImageNavRule = 1541;
inline constexpr int32_t kConImageNavSpacerRule = 1543;
inline constexpr int32_t kConImageNavTextRule = 1544;

// Script of the contact sheet's image page.
inline constexpr int32_t kConImageOnload = 1550;
inline constexpr int32_t kConImageDisplay = 1551;
inline constexpr int32_t kConImageState = 1552;
inline constexpr int32_t kConImageFirst = 1553;
inline constexpr int32_t kConImagePrevious = 1554;
inline constexpr int32_t kConImageNext = 1555;
inline constexpr int32_t kConImageLast = 1556;
inline constexpr int32_t kConImageCloseWindow = 1557;
inline constexpr int32_t kConImageGetDataNdx = 1558;
inline constexpr int32_t kConImageShowSelected = 1559;
inline constexpr int32_t kConImageArgArray = 1560;
inline constexpr int32_t kConImagePagedOnload = 1561;
inline constexpr int32_t kConImageBack = 1562;
inline constexpr int32_t kConImageShowNofN = 1565;
inline constexpr int32_t kConImageShowNofNPaged = 1566;

// Style rules of the folder-index page.
inline constexpr int32_t kRecursionBlockRule = 2001;
inline constexpr int32_t kRecursionTableRule = 2002;
inline constexpr int32_t kRecursionRowRule = 2003;
inline constexpr int32_t kRecursionCellRule = 2004;
inline constexpr int32_t kRecursionCaptionRule = 2005;
inline constexpr int32_t kRecursionAnnotationRule = 2006;
inline constexpr int32_t kRecursionThumbnailRule = 2008;
inline constexpr int32_t kRecursionPrologTextRule = 2010;
inline constexpr int32_t kRecursionCaptionLinkRule = 2011;
inline constexpr int32_t kRecursionAnnotationLinkRule = 2012;

// Script of the folder-index page.
inline constexpr int32_t kRecursionMouseOver = 2050;
inline constexpr int32_t kRecursionMouseOut = 2051;

// Slide-show control bar: cell markup, audio player markup, audio MIME types and label lists.
inline constexpr int32_t kControlFirstCell = 2101;
inline constexpr int32_t kControlPrevCell = 2102;
inline constexpr int32_t kControlPauseCell = 2103;
inline constexpr int32_t kControlNextCell = 2104;
inline constexpr int32_t kControlLastCell = 2105;
inline constexpr int32_t kAudioForIe = 2106;
inline constexpr int32_t kAudioTypes = 2137;
inline constexpr int32_t kAudioForOthers = 2170;
inline constexpr int32_t kExplicitLabels = 2172;
inline constexpr int32_t kSymbolLabels = 2173;
inline constexpr int32_t kSymbolMeasureLabels = 2174;
inline constexpr int32_t kWebdingsLabels = 2175;

// Script of the slide-show page.
inline constexpr int32_t kSlideShowMouseOver = 2121;
inline constexpr int32_t kSlideShowOnLoad = 2122;
inline constexpr int32_t kSlideShowOnLoadWithAudio = 2123;
inline constexpr int32_t kSlideShowImageClick = 2124;
inline constexpr int32_t kSlideShowSetFontColour = 2125;
inline constexpr int32_t kSlideShowMouseOut = 2126;
inline constexpr int32_t kSlideShowNext = 2130;
inline constexpr int32_t kSlideShowPrev = 2131;
inline constexpr int32_t kSlideShowFirst = 2132;
inline constexpr int32_t kSlideShowLast = 2133;
inline constexpr int32_t kSlideShowToggle = 2134;
inline constexpr int32_t kShowImageFiltered = 2135;
inline constexpr int32_t kSlideImage = 2136;
inline constexpr int32_t kSlideShowScriptStart = 2164;
inline constexpr int32_t kSlideShowScriptEnd = 2165;
inline constexpr int32_t kSlideShowVariables = 2176;
inline constexpr int32_t kSlideShowInit = 2177;
inline constexpr int32_t kAudioSize = 2178;
inline constexpr int32_t kBlendImage = 2179;
inline constexpr int32_t kSetOpacity = 2180;
inline constexpr int32_t kShowImageBlended = 2181;
inline constexpr int32_t kFilterDelay = 2184;
inline constexpr int32_t kBlendDelay = 2185;

// Style rules of the slide-show control bar, its cells and the audio box.
inline constexpr int32_t kSlideShowBarRule = 2166;
inline constexpr int32_t kSlideShowCellRule = 2167;
inline constexpr int32_t kSlideShowAudioRule = 2168;

// Style rules of the slide image and its blend box.
inline constexpr int32_t kFilterImageRule = 2171;
inline constexpr int32_t kBlendImageRule = 2182;
inline constexpr int32_t kBlendBoxRule = 2183;

}  // namespace glx
