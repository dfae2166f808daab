/*
 * Moves a profile's path and filter histories (TShortList) into combo boxes and back. The fill
 * functions skip blank history entries, and for local paths also entries with wildcards and
 * folders that do not exist. They then select the history's current entry, inserting it when it is
 * missing. The save functions clear the history and add the items from last to first, then set the
 * text shown as current.
 */
#include "ftpdialogs/window/PathHistory.h"

#include <filesystem>
#include <system_error>

#include "controls/ComboBox.h"
#include "ftp/local/FtpPaths.h"
#include "model/system/files/UserFolders.h"
#include "platform/Blanks.h"

namespace glx::ftp {

namespace fs = std::filesystem;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// YwComboBox's addItem is its signal of a user's new item.
void Append(QComboBox* combo, const std::string& text) { combo->insertItem(combo->count(), Q(text)); }

}  // namespace

std::string DocumentsFolder() {
  std::string folder = GetMyDocumentsFolder();
  if (folder.empty()) {
    std::error_code error;
    // The error_code overload does not throw; on failure it gives an empty path, which is then
    // normalised.
    folder = fs::current_path(error).string();
  }
  NormalizePath(folder);
  return folder;
}

void InsertPath(YwComboBox* combo, std::string path, int position, bool local) {
  if (local) NormalizePath(path);
  // findText matches exactly and case-sensitively by default, so "/Pub" and "/pub" are kept as two
  // items.
  int index = combo->findText(Q(path));
  if (index < 0) {
    // A position past the end appends.
    index = std::min(position, combo->count());
    combo->insertItem(index, Q(path));
    while (combo->count() > kMaxPathItems) combo->removeItem(combo->count() - 1);
    index = combo->findText(Q(path));
  }
  combo->setCurrentIndex(index);
  combo->setToolTip(Q(path));
}

void FillPathCombo(YwComboBox* combo, const TShortList& history, bool local) {
  combo->clear();
  for (int i = 0; i < static_cast<int>(TFtpMru::kEntries); ++i) {
    const std::string entry(TrimBlanks(history.Get(i)));
    if (entry.empty()) continue;
    if (local) {
      std::error_code error;
      // A path that cannot be checked counts as no folder and is skipped without throwing.
      if (entry.find_first_of("*?") != std::string::npos || !fs::is_directory(entry, error)) continue;
    }
    Append(combo, entry);
  }
  const std::string last = history.GetCurrent();
  if (!last.empty()) {
    // The current entry goes on top when the history lacked it or the checks above dropped it.
    if (combo->findText(Q(last)) < 0) combo->insertItem(0, Q(last));
    combo->setCurrentIndex(combo->findText(Q(last)));
  }
  if (combo->count() == 0) Append(combo, local ? DocumentsFolder() : "/");
  combo->setToolTip(combo->currentText());
}

void FillFilterCombo(YwComboBox* combo, const TShortList& history) {
  combo->clear();
  Append(combo, "*.*");
  // At most ten items, "*.*" included; history entries after that are not read.
  for (int i = 0; i < static_cast<int>(TFtpMru::kEntries) && combo->count() < 10; ++i) {
    const std::string entry(TrimBlanks(history.Get(i)));
    if (!entry.empty() && entry != "*.*") Append(combo, entry);
  }
  const std::string last = history.GetCurrent();
  // A current filter not already listed goes just below "*.*".
  if (!last.empty() && combo->findText(Q(last)) < 0) combo->insertItem(1, Q(last));
  combo->setCurrentIndex(last.empty() ? 0 : combo->findText(Q(last)));
}

void SavePathHistory(const YwComboBox* combo, TShortList& history) {
  history.Clear();
  for (int i = combo->count() - 1; i >= 0; --i) history.Add(S(combo->itemText(i)));
  history.SetCurrent(S(combo->currentText()));
}

void SaveFilterHistory(const YwComboBox* combo, TShortList& history) {
  // Read before SavePathHistory clears the history, since the clear would lose it.
  const std::string previousFirst = history.Get(0);
  SavePathHistory(combo, history);
  if (!previousFirst.empty()) history.Add(previousFirst);
}

}  // namespace glx::ftp
