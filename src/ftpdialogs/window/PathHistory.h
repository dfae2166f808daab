#pragma once
// The path and filter combo boxes of the FTP dialog and the profiles
// dialog, and the histories of a host profile they show and keep.

#include <string>

#include "ftp/profiles/FtpMru.h"

namespace glx {
class YwComboBox;
}

namespace glx::ftp {

inline constexpr int kMaxPathItems = 10;

// The user's documents folder, else the current folder.
std::string DocumentsFolder();

// Fills combo from history: local folders only when they exist, the entry
// shown last selected; an empty box gets "/" or the documents folder.
void FillPathCombo(YwComboBox* combo, const TShortList& history, bool local);
// "*.*" first, then the history; the entry shown last selected.
void FillFilterCombo(YwComboBox* combo, const TShortList& history);
void SavePathHistory(const YwComboBox* combo, TShortList& history);
// As SavePathHistory, then the history's previous first entry on top again.
void SaveFilterHistory(const YwComboBox* combo, TShortList& history);
// Selects path in combo, inserting it at position (at most ten items
// stay) when it is not there; local paths are normalised first.
void InsertPath(YwComboBox* combo, std::string path, int position, bool local);

}  // namespace glx::ftp
