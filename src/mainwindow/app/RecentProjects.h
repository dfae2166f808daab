#pragma once
// The ten most recently used projects, most recent first, as the Reopen
// menu shows them: each slot has a display name, the full path and whether
// it is shown. Filled slots stand before the hidden ones. Paths compare
// exactly: on this system two names that differ in case are two files.

#include <array>
#include <string>

namespace glx {

struct RecentSlot {
  std::string Caption;  // display name
  std::string Path;     // full project path
  bool Visible = false;
};

class RecentProjects {
 public:
  static constexpr int kSlots = 10;

  // The file name without its folder, cut before its first "."; a name
  // that starts with "." is shown whole.
  static std::string DisplayName(const std::string& path);

  // Fills the slots from stored entries 0 to 9, skipping empty entries and
  // those naming a path an earlier slot holds; the rest stay hidden.
  // Paths are not tested for existence.
  void Load(const std::array<std::string, kSlots>& stored);
  // Puts an existing project file at the top: its older entry, or else the
  // last one, falls out. Nothing for an empty path or a missing file.
  void Add(const std::string& path);
  // Takes the path's entry out and closes the gap; the last slot is then
  // empty and hidden. Nothing when the path is not listed.
  void Remove(const std::string& path);
  // Gives the entry of the first path the second path (and its display
  // name) in the same slot; when the second is listed already, the entry
  // of the first is taken out instead. Nothing when the first path is not
  // listed.
  void Rename(const std::string& from, const std::string& to);
  void Clear();

  const RecentSlot& Slot(int index) const { return slots_[index]; }
  // The path of the first slot; empty when the list is empty.
  const std::string& MostRecent() const { return slots_[0].Path; }

 private:
  int Find(const std::string& path) const;  // -1 when not listed

  std::array<RecentSlot, kSlots> slots_;
};

}  // namespace glx
