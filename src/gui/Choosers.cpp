/*
 * Qt's dialogs behind IChoosers. Each method builds a local dialog, runs it through RunModal, and
 * returns nothing unless it is accepted. The file choosers set the filters with PrepareFileDialog
 * before running and call TakeFilter after an accept, so FileChoice::filter goes in as the filter
 * shown first and comes back as the one chosen. Choosers() hands out the installed chooser set,
 * else a function-local QtChoosers.
 */
#include "gui/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "gui/services/ModalRunner.h"

namespace glx {
namespace {

// Null means Choosers() falls back to Qt's dialogs.
IChoosers* g_choosers = nullptr;

void PrepareFileDialog(QFileDialog& dialog, const FileChoice& choice) {
  dialog.setNameFilters(choice.filters);
  // An out-of-range index, such as 3 with two filters, leaves Qt's own first choice.
  if (choice.filter >= 0 && choice.filter < choice.filters.size())
    dialog.selectNameFilter(choice.filters[choice.filter]);
}

void TakeFilter(const QFileDialog& dialog, FileChoice& choice) {
  // A selected filter that is not in the list gives -1 and leaves choice.filter as it was.
  const qsizetype chosen = choice.filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) choice.filter = static_cast<int>(chosen);
}

}  // namespace

std::optional<QStringList> QtChoosers::OpenFiles(QWidget* owner, FileChoice& choice, bool multiple) {
  QFileDialog dialog(owner, choice.caption, choice.start);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  PrepareFileDialog(dialog, choice);
  // TakeFilter runs only after an accept, so a cancel leaves choice.filter as passed in.
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  TakeFilter(dialog, choice);
  return dialog.selectedFiles();
}

std::optional<QString> QtChoosers::SaveFile(QWidget* owner, FileChoice& choice) {
  QFileDialog dialog(owner, choice.caption, choice.start);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  PrepareFileDialog(dialog, choice);
  // An accept with no file selected is treated like a cancel.
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  TakeFilter(dialog, choice);
  return dialog.selectedFiles().front();
}

std::optional<QColor> QtChoosers::Colour(QWidget* owner, const QColor& initial,
                                         std::vector<QColor>& custom) {
  // Qt keeps one set of custom colours for the whole program.
  const int count = std::min(QColorDialog::customCount(), static_cast<int>(custom.size()));
  // Only the overlap is copied: custom colours beyond Qt's slots are ignored, and Qt slots beyond
  // custom's size keep their values.
  for (int i = 0; i < count; ++i) QColorDialog::setCustomColor(i, custom[static_cast<size_t>(i)]);
  QColorDialog dialog(initial, owner);
  const bool chosen = RunModal(dialog) == QDialog::Accepted;
  // Read back before the result is checked, so the caller gets them after a cancel as well.
  for (int i = 0; i < count; ++i) custom[static_cast<size_t>(i)] = QColorDialog::customColor(i);
  return chosen ? std::optional<QColor>(dialog.selectedColor()) : std::nullopt;
}

std::optional<QFont> QtChoosers::Font(QWidget* owner, const QFont& initial) {
  QFontDialog dialog(initial, owner);
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

std::optional<QString> QtChoosers::Folder(QWidget* owner, const QString& caption, const QString& start) {
  QFileDialog dialog(owner, caption, start);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void SetChoosers(IChoosers* choosers) { g_choosers = choosers; }

IChoosers& Choosers() {
  // Built on first use.
  static QtChoosers qt;
  return g_choosers != nullptr ? *g_choosers : qt;
}

}  // namespace glx
