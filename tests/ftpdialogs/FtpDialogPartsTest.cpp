// The plain pieces under the FTP dialog: the host record's program-folder
// rule, the lists' sort order, the Modified column's dates and the busy
// animation's frames, the lists' names, texts and selection, and the local
// list's reading on the worker.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "ftp/listing/DateTimeValue.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "controls/ListView.h"
#include "ftpdialogs/window/BusyAnimation.h"
#include "ftpdialogs/window/FtpListItem.h"
#include "ftpdialogs/window/ListDateText.h"
#include "ftpdialogs/window/ListSortState.h"
#include "ftpdialogs/window/LocalListPane.h"
#include "support/ScratchFolder.h"

namespace glx::ftp {
namespace {

// Each case sets only the program folder before asking for the separator; the log folder set
// beside it shows the neighbouring field is left untouched.
TEST(FtpDialogInit, ProgramFolderGetsOneSeparatorWhileItFits) {
  struct Case {
    std::string folder;
    std::string expected;
  };
  // The field holds 256 bytes, with its last one kept for the terminator. 254 bytes plus the
  // separator make 255 and still fit, while a 255-byte folder already fills the field and gets no
  // separator.
  const std::string long254(254, 'a');
  const std::string long255(255, 'b');
  const Case cases[] = {
      {"", "/"},
      {"/opt/glimmerax", "/opt/glimmerax/"},
      {"/opt/glimmerax/", "/opt/glimmerax/"},
      {long254, long254 + "/"},
      {long255, long255},
  };
  for (const Case& c : cases) {
    FtpDialogInit record;
    FtpDialogInitView init(record.Data());
    init.SetText(FtpDialogInit::kProgramFolder, c.folder);
    init.SetText(FtpDialogInit::kLogFolder, "log");
    init.AddProgramFolderSeparator();
    EXPECT_EQ(init.Text(FtpDialogInit::kProgramFolder), c.expected) << c.folder.size();
    EXPECT_EQ(init.Text(FtpDialogInit::kLogFolder), "log");
    // The field's last byte stays its terminator.
    EXPECT_EQ(record.Data()[FtpDialogInit::kProgramFolder.offset + 255], 0);
  }
}

TEST(FtpDialogInit, TextsAreCutOnACharacterBoundaryAtTheirOffsets) {
  FtpDialogInit record;
  FtpDialogInitView init(record.Data());
  // 30 ASCII bytes and a two-byte character: the character does not fit in 31.
  init.SetText(FtpDialogInit::kCaption, std::string(30, 'x') + "\xC3\xA9");
  // Keeping 31 bytes would split the two-byte é, so the caption ends at the 30 whole characters
  // before it.
  EXPECT_EQ(init.Text(FtpDialogInit::kCaption), std::string(30, 'x'));
  init.SetText(FtpDialogInit::kHelpWindow, "main");
  // Reads the raw record: the help window text sits at byte 840 and is followed by its terminator.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record.Data()) + 840, 5), std::string("main\0", 5));
  // These check the record's fixed layout without setting either field: the host context offset is
  // a multiple of 8, and the close field's 8 bytes end inside the record.
  EXPECT_EQ(FtpDialogInit::kHostContext % 8, 0u);
  EXPECT_LE(FtpDialogInit::kClose + 8, FtpDialogInit::kSize);
}

TEST(ListSortState, FirstNameClickKeepsLocalAscendingAndTurnsRemoteDescending) {
  const FtpItemData folder(FtpItemKind::Folder);
  const FtpItemData file(FtpItemKind::File);
  // The local list starts from state 0 and the remote one from kInitialState, so the same first
  // click on the name column treats them differently.
  ListSortState local(0);
  ListSortState remote(ListSortState::kInitialState);
  // Before any click both lists sort ascending, folders first.
  EXPECT_LT(local.Compare(folder, "z", file, "a"), 0);
  local.ColumnClick(0);
  remote.ColumnClick(0);
  // In byte order "B" would come before "a", so this ascending result shows that names compare
  // without regard to case.
  EXPECT_LT(local.Compare(file, "a", file, "B"), 0);
  EXPECT_GT(remote.Compare(file, "a", file, "B"), 0);
  // The folder rule turns round with the direction.
  EXPECT_GT(remote.Compare(folder, "z", file, "a"), 0);
}

// older has the larger size (500 against 20) and the earlier date (100 against 200), so the date
// and size columns order the pair in opposite ways; the names, "b" against "a", never decide.
TEST(ListSortState, DateAndSizeColumnsCompareTheirValues) {
  FtpItemData older(false, 500, {}, 100.0);
  FtpItemData newer(false, 20, {}, 200.0);
  ListSortState sort(0);
  sort.ColumnClick(1);  // date, ascending
  EXPECT_LT(sort.Compare(older, "b", newer, "a"), 0);
  sort.ColumnClick(2);  // size, ascending
  EXPECT_GT(sort.Compare(older, "b", newer, "a"), 0);
  // A second click on the same column turns its direction round.
  sort.ColumnClick(2);  // size, descending
  EXPECT_LT(sort.Compare(older, "b", newer, "a"), 0);
}

TEST(ListDateText, FormatsTheClassLibraryPictures) {
  const double value = *EncodeDateTime(2009, 3, 7, 14, 5, 9);
  struct Case {
    const char* format;
    const char* expected;
  };
  // In these pictures, mm after an hour reads as minutes, as nn does. Quoted text in either kind
  // of quote is kept as it stands, and an empty picture gives a default that includes seconds.
  const Case cases[] = {
      {kDefaultListDateFormat, "03/07/2009  02:05 PM"},
      {"", "3/7/2009 2:05:09 PM"},
      {"yyyy-mm-dd hh:nn:ss", "2009-03-07 14:05:09"},
      {"d mmm yy h:mm a/p", "7 Mar 09 2:05 p"},
      {"dddd, mmmm d", "Saturday, March 7"},
      {"'at' hh\"h\"", "at 14h"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatListDate(c.format, value), c.expected) << c.format;
  // Midnight shows as 12 on the twelve-hour clock, and the am/pm marker keeps the case it was
  // written in.
  EXPECT_EQ(FormatListDate("hh:nn am/pm", *EncodeDateTime(2009, 3, 7, 0, 0)), "12:00 am");
}

TEST(FtpListItem, ShowsUtf8NamesDecodedAndOtherBytesOneCharacterEach) {
  // Valid UTF-8 is decoded. The lone byte 0xE9, which is not valid UTF-8, shows as the character
  // with that code, and an embedded zero byte is kept rather than ending the name.
  const std::pair<std::string, QString> cases[] = {
      {"photo_000001.jpg", "photo_000001.jpg"},
      {"caf\xc3\xa9.jpg", QString::fromUtf8("caf\xc3\xa9.jpg")},
      {"caf\xe9.jpg", QString("caf") + QChar(0xe9) + ".jpg"},
      {std::string("a\0b", 3), QString("a") + QChar(0) + "b"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ShowName(bytes), shown) << bytes;
}

// The selection is asked for its rows; the items still come in list order,
// each once, however the rows were selected.
TEST(FtpListItem, SelectedItemsComeInListOrderOnce) {
  QTreeWidget list;
  list.setColumnCount(3);
  list.setSelectionMode(QAbstractItemView::ExtendedSelection);
  const QIcon icon;
  for (const char* name : {"a", "b", "c", "d", "e"})
    list.addTopLevelItem(new FtpListItem(name, FtpItemData(false, 1, "", 0), "date", icon));
  const auto names = [&list] {
    std::string text;
    for (FtpListItem* item : SelectedItems(list)) text += item->Name();
    return text;
  };
  EXPECT_EQ(names(), "");
  list.topLevelItem(3)->setSelected(true);
  list.topLevelItem(1)->setSelected(true);
  // Selecting row 1 again must not list b twice, and d, though selected first, still comes after
  // b.
  list.topLevelItem(1)->setSelected(true);
  EXPECT_EQ(names(), "bd");
  list.selectAll();
  // After c is deselected from a full selection, the gap is simply skipped.
  list.topLevelItem(2)->setSelected(false);
  EXPECT_EQ(names(), "abde");
}

// The item answers for its texts itself; the view still hears of a rename,
// whether typed in its editor or set by the dialog.
TEST(FtpListItem, TextsIconAndAlignmentReachTheViewAndRenamesAreShown) {
  QTreeWidget list;
  list.setColumnCount(3);
  const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  auto* item = new FtpListItem("a.jpg", FtpItemData(false, 1234567, "", 0), "date", icon);
  list.addTopLevelItem(item);
  QAbstractItemModel& model = *list.model();
  const auto shown = [&](int column, int role = Qt::DisplayRole) { return model.index(0, column).data(role); };
  EXPECT_EQ(shown(0).toString(), "a.jpg");
  EXPECT_EQ(shown(0, Qt::EditRole).toString(), "a.jpg");
  EXPECT_EQ(shown(1).toString(), "date");
  // The size 1234567 shows with thousands separators and is right-aligned, as the next line
  // checks.
  EXPECT_EQ(shown(2).toString(), "1,234,567");
  EXPECT_EQ(shown(2, Qt::TextAlignmentRole).toInt(), static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(shown(0, Qt::DecorationRole).value<QIcon>().cacheKey(), icon.cacheKey());

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  ASSERT_TRUE(model.setData(model.index(0, 0), "typed.jpg", Qt::EditRole));
  EXPECT_EQ(shown(0).toString(), "typed.jpg");
  EXPECT_EQ(item->text(0), "typed.jpg");
  item->SetName("b.jpg");
  EXPECT_EQ(shown(0).toString(), "b.jpg");
  EXPECT_EQ(item->Name(), "b.jpg");
  item->setText(2, {});
  EXPECT_EQ(shown(2).toString(), "");
  // One dataChanged each for the typed edit, SetName and setText, so the item's own text handling
  // still notifies the model.
  EXPECT_EQ(changed.count(), 3);
}

// Runs a listing asked for while the first waits on the worker, as the
// dialog's events do meanwhile.
class NestingHost final : public FtpPaneHost {
 public:
  // Runs once, from the first RunLocalWork call. It is cleared before it runs, so the nested
  // listing it starts passes through RunLocalWork without starting itself again.
  std::function<void()> meanwhile;
  int Box(const std::string&, unsigned) const override { return 0; }
  bool RunBlocking(const std::function<void()>&) override { return false; }
  bool RunLocalWork(const std::function<void()>& task) override {
    if (meanwhile) std::exchange(meanwhile, nullptr)();
    // The task runs on the calling thread after the nested work, so the outer listing finishes
    // last.
    task();
    return true;
  }
  void LogMessage(const std::string&, int) override {}
  void ListChanged() override {}
  const std::string& ListDateFormat() const override { return format_; }

 private:
  std::string format_;
};

TEST(LocalListPane, AFolderChosenWhileAnotherIsReadIsTheOneShown) {
  test::ScratchFolder root;
  for (const char* path : {"/first", "/second"}) std::filesystem::create_directory(root.path() + path);
  std::ofstream(root.path() + "/first/old.jpg") << "x";
  std::ofstream(root.path() + "/second/new.jpg") << "x";
  QWidget window;
  QObject filter;
  const KindIcons icons(*window.style());
  NestingHost host;
  LocalListPane pane(&window, &filter, icons, host);
  // Traced: listing /first reaches RunLocalWork, which lists /second to the end and only then
  // reads /first. The pane must drop that later, outdated result.
  host.meanwhile = [&] { pane.ListFolder(root.path() + "/second"); };
  pane.ListFolder(root.path() + "/first");
  EXPECT_EQ(pane.Folder(), root.path() + "/second");
  // Exactly one item, so the entries of /first were neither shown nor mixed in.
  ASSERT_EQ(pane.List()->topLevelItemCount(), 1);
  EXPECT_EQ(static_cast<FtpListItem*>(pane.List()->topLevelItem(0))->Name(), "new.jpg");
}

TEST(BusyAnimation, DrawsOnlyForTransfersWithAnAnimationChosen) {
  BusyAnimation animation;
  // Every frame below gets the same direction and width, so an empty frame can only come from the
  // kind or the operation.
  animation.Reset(FlowDirection::Upload, 100);
  EXPECT_TRUE(animation.Frame(0, 1, 100, 14).empty());  // None
  EXPECT_TRUE(animation.Frame(5, 1, 100, 14).empty());  // unknown kind
  EXPECT_TRUE(animation.Frame(1, 3, 100, 14).empty());  // a remote delete
  EXPECT_TRUE(animation.Frame(1, 4, 100, 14).empty());  // a permission change
}

TEST(BusyAnimation, ExpandingBarGrowsAndRestartsAfterANarrowerResize) {
  BusyAnimation animation;
  animation.Reset(FlowDirection::Upload, 100);
  // The first expanding-bar frame is 5 pixels wide and inset one pixel from the top and bottom of
  // the 14-pixel height.
  auto frame = animation.Frame(1, 1, 100, 14);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].right, 5);
  EXPECT_EQ(frame[0].top, 1);
  EXPECT_EQ(frame[0].bottom, 13);
  // Ten frames in all, growing 5 pixels each, bring the right edge to 50.
  for (int i = 0; i < 9; ++i) frame = animation.Frame(1, 1, 100, 14);
  EXPECT_EQ(frame[0].right, 50);
  // The dialog is made narrower than the bar: the next frame starts over.
  frame = animation.Frame(1, 1, 40, 14);
  // The frame drawn at the narrower width still grows, to 55; only the one after it starts again
  // at 5.
  EXPECT_EQ(frame[0].right, 55);
  frame = animation.Frame(1, 1, 40, 14);
  EXPECT_EQ(frame[0].right, 5);
}

TEST(BusyAnimation, DownloadsMoveFromTheRightEdge) {
  BusyAnimation animation;
  animation.Reset(FlowDirection::Download, 100);
  // Downloads run the other way, so the first 5-pixel bar sits against the right edge, from 95 to
  // 100.
  auto bar = animation.Frame(1, 2, 100, 14);
  EXPECT_EQ(bar[0].left, 95);
  EXPECT_EQ(bar[0].right, 100);
  // Reset puts the animation back at its first frame before the square kind is tried.
  animation.Reset(FlowDirection::Download, 100);
  auto square = animation.Frame(2, 2, 100, 14);
  EXPECT_EQ(square[0].left, 95);
  // The square is 12 pixels wide and reaches past the 100-pixel width.
  EXPECT_EQ(square[0].right, 107);
}

TEST(BusyAnimation, FlashingBarsSwapColoursEveryThreeFrames) {
  BusyAnimation animation;
  // Reset with 90 but drawn at 91, a width that does not divide by three. The thirds come out
  // unequal, and the last must end at 91.
  animation.Reset(FlowDirection::Upload, 90);
  std::vector<ShapeColour> outer;
  for (int i = 0; i < 7; ++i) {
    auto frame = animation.Frame(3, 1, 91, 14);
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[2].right, 91);  // the last third takes the remainder
    outer.push_back(frame[0].colour);
  }
  const auto T = ShapeColour::Teal, M = ShapeColour::Maroon;
  // Three frames of one colour, three of the other, then back again: the seventh frame starts the
  // next teal run.
  EXPECT_EQ(outer, (std::vector<ShapeColour>{T, T, T, M, M, M, T}));
}

TEST(BusyAnimation, PileDriverAdvancesTwentyPixelsEveryThreeFrames) {
  BusyAnimation animation;
  animation.Reset(FlowDirection::Upload, 200);
  std::vector<int> posts;
  std::vector<int> hammers;
  for (int i = 0; i < 6; ++i) {
    auto frame = animation.Frame(4, 1, 200, 14);
    posts.push_back(frame[0].left);
    hammers.push_back(frame[2].left);
  }
  // The post moves 20 pixels on every third frame.
  EXPECT_EQ(posts, (std::vector<int>{20, 20, 20, 40, 40, 40}));
  // The hammer moves within each three-frame step and may start left of the pane, at -2. Frame 4's
  // 28 is frame 1's 8 moved on with the post by 20.
  EXPECT_EQ(hammers[1], 8);
  EXPECT_EQ(hammers[2], -2);
  EXPECT_EQ(hammers[4], 28);
}

}  // namespace
}  // namespace glx::ftp
