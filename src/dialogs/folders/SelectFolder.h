#pragma once
// The program's folder and file choosers: SelectFolder shows the folder
// selection dialog at its remembered placement, SelectFileToOpen the
// desktop's open-file chooser, SelectAudioFile that chooser for background
// sounds.

#include <QString>
#include <QStringList>
#include <string_view>

class QWidget;

namespace glx {

// Shows the folder selection dialog (with the thumbnail preview when asked)
// starting at folder, which receives the chosen folder on true. The
// placement is read from and stored to the settings file, also when the
// user cancels: record 53 with the preview, 32 without.
bool SelectFolder(QWidget* owner, const QString& caption, QString& folder, bool preview);

// Lets the user choose a file to open, offering filter ("description|*.a;*.b|...").
// An empty file starts in startFolder, or the documents folder when that is
// empty; otherwise at the file. filterIndex counts from 1, the first filter.
// On true file and filterIndex hold the choice.
bool SelectFileToOpen(QWidget* owner, QString& file, int& filterIndex, const QString& startFolder,
                      std::string_view filter);

// Lets the user choose a sound file. An empty file starts in soundsFolder
// (the program's background sounds folder), or the documents folder when
// that is empty; otherwise at the file. filterIndex counts from 1, the
// first filter. On true file and filterIndex hold the choice.
bool SelectAudioFile(QWidget* owner, QString& file, int& filterIndex, const QString& soundsFolder);

// A filter list in the "description|*.a;*.b|..." form as the chooser takes
// it: "description (*.a *.b)", each pattern matching its letters in either
// case.
QStringList ToChooserFilters(std::string_view filter);

}  // namespace glx
