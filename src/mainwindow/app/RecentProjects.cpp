/*
 * Keeps the projects in a fixed array of slots, most recent first. Load fills it from stored
 * paths, Add moves or inserts a path at slot 0, and Remove and Rename edit it in place. Each of
 * them locates an entry through Find, which compares paths exactly.
 */
#include "mainwindow/app/RecentProjects.h"

#include <sys/stat.h>

namespace glx {

// Example: "/home/u/show.v2.glx" gives "show". ".notes" has its dot at position 0 and stays whole.
// A path ending in "/" gives an empty name.
std::string RecentProjects::DisplayName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

void RecentProjects::Load(const std::array<std::string, kSlots>& stored) {
  Clear();
  int next = 0;
  for (const std::string& path : stored) {
    if (path.empty() || Find(path) >= 0) continue;
    slots_[next++] = RecentSlot{DisplayName(path), path, true};
  }
}

void RecentProjects::Add(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return;
  // A path not yet listed takes the last slot's place. A listed one at k is overwritten by the
  // shift, so A,B,C with Add(C) becomes C,A,B.
  int k = Find(path);
  if (k < 0) k = kSlots - 1;
  for (int i = k; i > 0; --i) {
    if (slots_[i - 1].Caption.empty()) continue;
    slots_[i] = slots_[i - 1];
    slots_[i].Visible = true;
  }
  slots_[0] = RecentSlot{DisplayName(path), path, true};
}

void RecentProjects::Remove(const std::string& path) {
  const int k = Find(path);
  if (k < 0) return;
  for (int i = k + 1; i < kSlots; ++i) {
    slots_[i - 1].Caption = slots_[i].Caption;
    slots_[i - 1].Path = slots_[i].Path;
    slots_[i - 1].Visible = !slots_[i].Caption.empty();
  }
  // Left filled, the last slot would stay listed and be saved once more.
  slots_[kSlots - 1] = RecentSlot{};
}

void RecentProjects::Rename(const std::string& from, const std::string& to) {
  const int k = Find(from);
  if (to.empty() || from == to || k < 0) return;
  if (Find(to) >= 0) return Remove(from);
  slots_[k].Path = to;
  slots_[k].Caption = DisplayName(to);
}

void RecentProjects::Clear() { slots_.fill(RecentSlot{}); }

// An empty path never matches, so Find("") is always -1.
int RecentProjects::Find(const std::string& path) const {
  for (int i = 0; i < kSlots; ++i)
    if (!slots_[i].Path.empty() && slots_[i].Path == path) return i;
  return -1;
}

}  // namespace glx
