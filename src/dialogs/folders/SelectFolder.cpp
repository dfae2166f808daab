/*
 * Turns the program's folder and file requests into calls on the folder selection dialog and the
 * desktop's open-file chooser. SelectFolder fills the dialog's record from the settings file and
 * writes the placement back afterwards. SelectFileToOpen and SelectAudioFile first rewrite a
 * "description|patterns" filter list through ToChooserFilters, which runs Description and AnyCase
 * on each pair.
 */
#include "dialogs/folders/SelectFolder.h"

#include "dialogs/folders/FolderSelectDialog.h"
#include "gui/Choosers.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/system/files/UserFolders.h"
#include "platform/ProgramContext.h"

namespace glx {
namespace {

// The first description carries its own bracketed list, which Description strips, so this pair
// becomes "Audio files (*.[mM][pP]3 *.[wW][aA][vV] *.[mM][iI][dD])".
constexpr std::string_view kAudioFilter =
    "Audio files (*.mp3,*.wav,*.mid;)|*.mp3;*.wav;*.mid;|mp3 files (*.mp3)|*.mp3|wav files "
    "(*.wav)|*.wav|midi files (*.mid)|*.mid|All files (*.*)|*.*;";

// "*.mp3" as "*.[mM][pP]3", so the chooser matches it in any case.
QString AnyCase(const QString& pattern) {
  QString result;
  for (const QChar c : pattern) {
    // Only characters whose lower and upper forms differ get a bracket pair; digits, the dot and
    // the star pass as they are.
    if (c.isLetter() && c.toLower() != c.toUpper())
      result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      result += c;
  }
  return result;
}

// The description without the pattern list it shows in brackets; the
// chooser shows its own.
QString Description(QString text) {
  const int open = text.lastIndexOf(QLatin1Char('('));
  // "open > 0" leaves a text that begins with "(" whole: "mp3 files (*.mp3)" becomes "mp3 files",
  // while "(none)" stays "(none)".
  if (open > 0 && text.trimmed().endsWith(QLatin1Char(')'))) text.truncate(open);
  return text.trimmed();
}

}  // namespace

QStringList ToChooserFilters(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<int>(filter.size())).split(QLatin1Char('|'));
  QStringList filters;
  // The parts come in description/patterns pairs; an odd last part with no patterns after it is
  // dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : AnyCase(pattern.trimmed()));
    filters << Description(parts[i]) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

bool SelectFolder(QWidget* owner, const QString& caption, QString& folder, bool preview) {
  // With the preview and without it, the dialog keeps separate placements in separate records.
  const uint32_t record = preview ? cfg::kSelectFolderPreviewPos : cfg::kSelectFolderPos;
  TDlgSelectFolderExInit init;
  CConfig(ConfigAccess::ReadOnly).GetWinPos(record, init.WinPos);
  init.Owner = owner;
  if (owner != nullptr) init.Icon = owner->window()->windowIcon();
  init.Caption = caption;
  init.Folder = folder;
  init.Preview = preview;
  init.HelpFile = QString::fromStdString(ProgramContext::HelpFilePath());
  init.HelpTopic = QStringLiteral("select_folder_dialog.htm");
  init.HelpWindow = QStringLiteral("main");
  const bool chosen = ShowSelectFolderDialog(init);
  if (chosen) folder = init.Folder;
  CConfig().SetWinPos(record, init.WinPos);
  return chosen;
}

bool SelectFileToOpen(QWidget* owner, QString& file, int& filterIndex, const QString& startFolder,
                      std::string_view filter) {
  FileChoice choice;
  choice.start = file;
  if (file.isEmpty())
    choice.start = startFolder.isEmpty() ? QString::fromStdString(GetMyDocumentsFolder()) : startFolder;
  choice.filters = ToChooserFilters(filter);
  // filterIndex counts from 1 and the chooser from 0; a filterIndex of 0 or less selects the first
  // filter.
  choice.filter = std::max(0, filterIndex - 1);
  const std::optional<QStringList> files = Choosers().OpenFiles(owner, choice, false);
  // No answer and an empty list both count as a cancel; of several files only the first is kept.
  if (!files || files->isEmpty()) return false;
  file = files->front();
  filterIndex = choice.filter + 1;
  return true;
}

bool SelectAudioFile(QWidget* owner, QString& file, int& filterIndex, const QString& soundsFolder) {
  return SelectFileToOpen(owner, file, filterIndex, soundsFolder, kAudioFilter);
}

}  // namespace glx
