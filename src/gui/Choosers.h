#pragma once
// The desktop's choosers of files, colours, fonts and folders, behind one
// interface so that a test answers them without a nested event loop. The
// program uses Qt's dialogs; a test installs a fake with SetChoosers.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace glx {

struct FileChoice {
  QString caption;
  QString start;        // the folder or file the chooser opens at
  QStringList filters;  // "Images (*.jpg *.png)", in the order shown
  int filter = 0;       // in: the filter shown first; out: the one chosen
};

class IChoosers {
 public:
  virtual ~IChoosers() = default;
  // Existing files to open (one unless multiple); nothing when cancelled.
  virtual std::optional<QStringList> OpenFiles(QWidget* owner, FileChoice& choice, bool multiple) = 0;
  virtual std::optional<QString> SaveFile(QWidget* owner, FileChoice& choice) = 0;
  // custom: the dialog's custom colours, in and out; they are taken back
  // even when the user cancels.
  virtual std::optional<QColor> Colour(QWidget* owner, const QColor& initial,
                                       std::vector<QColor>& custom) = 0;
  virtual std::optional<QFont> Font(QWidget* owner, const QFont& initial) = 0;
  virtual std::optional<QString> Folder(QWidget* owner, const QString& caption,
                                        const QString& start) = 0;
};

// Qt's choosers, each run through RunModal.
class QtChoosers : public IChoosers {
 public:
  std::optional<QStringList> OpenFiles(QWidget* owner, FileChoice& choice, bool multiple) override;
  std::optional<QString> SaveFile(QWidget* owner, FileChoice& choice) override;
  std::optional<QColor> Colour(QWidget* owner, const QColor& initial,
                               std::vector<QColor>& custom) override;
  std::optional<QFont> Font(QWidget* owner, const QFont& initial) override;
  std::optional<QString> Folder(QWidget* owner, const QString& caption, const QString& start) override;
};

// The program-wide choosers: Qt's unless others are installed (nullptr
// brings Qt's back). GUI thread only.
void SetChoosers(IChoosers* choosers);
IChoosers& Choosers();

}  // namespace glx
