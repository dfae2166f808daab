/*
 * Gathers every string group into one constant array, sorts it by number and checks that no number
 * appears twice, all during compilation. LoadStr then needs no start-up work and looks a number up
 * by binary search. The group files supply only initializer lines, so the order in which they are
 * included does not matter.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/StringIds.h"

namespace glx {
namespace {

struct StringResource {
  int32_t id;
  std::string_view text;
};

// Each group file holds lines of the form {kName, "text"} (StringIds.h), in
// any order.
constexpr StringResource kGroups[] = {
#include "platform/strings/Program.inc"
#include "platform/strings/ContactSheetGrid.inc"
#include "platform/strings/ContactSheetImagePage.inc"
#include "platform/strings/ContactSheetScript.inc"
#include "platform/strings/ContactSheetStyle.inc"
#include "platform/strings/FolderIndexPage.inc"
#include "platform/strings/FolderIndexStyle.inc"
#include "platform/strings/ImageTextGroup.inc"
#include "platform/strings/LinkBar.inc"
#include "platform/strings/MainWindow.inc"
#include "platform/strings/NavigationBarPage.inc"
#include "platform/strings/NavigationBars.inc"
#include "platform/strings/OriginalImagePage.inc"
#include "platform/strings/PageSkeleton.inc"
#include "platform/strings/Progress.inc"
#include "platform/strings/Project.inc"
#include "platform/strings/PrologStyle.inc"
#include "platform/strings/SlideShowControlBar.inc"
#include "platform/strings/SlideShowImageGroup.inc"
#include "platform/strings/SlideShowPage.inc"
#include "platform/strings/SlideShowStyle.inc"
#include "platform/strings/Spelling.inc"
#include "platform/strings/StyleSheetBase.inc"
#include "platform/strings/Options.inc"
};

// An immediately invoked constexpr lambda builds the sorted copy. std::sort is constexpr in C++20,
// so the compiler does this work, not the running program.
constexpr auto kTable = [] {
  std::array<StringResource, std::size(kGroups)> sorted{};
  std::copy(std::begin(kGroups), std::end(kGroups), sorted.begin());
  std::sort(sorted.begin(), sorted.end(),
            [](const StringResource& a, const StringResource& b) { return a.id < b.id; });
  return sorted;
}();

// In the sorted table, a duplicated number shows up as two equal neighbours, so one pass over
// adjacent pairs finds it.
constexpr bool UniqueIds() {
  for (size_t i = 1; i < kTable.size(); ++i)
    if (kTable[i - 1].id == kTable[i].id) return false;
  return true;
}
static_assert(UniqueIds(), "a string resource number is defined twice");

}  // namespace

std::string_view LoadStr(int32_t id) {
  auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                             [](const StringResource& s, int32_t key) { return s.id < key; });
  // lower_bound gives the first entry whose id is not below the key. An absent id lands on a
  // higher id or on the end, and yields an empty view.
  return it != kTable.end() && it->id == id ? it->text : std::string_view();
}

}  // namespace glx
