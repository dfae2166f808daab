#pragma once
// Stands in for the desktop's applications: QDesktopServices hands every
// address of the given schemes to this object instead of starting a
// program.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace glx::test {

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
    for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~UrlRecorder() override {
    for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
  }

  std::vector<QUrl> opened;

 public Q_SLOTS:
  void Open(const QUrl& url) { opened.push_back(url); }

 private:
  QStringList schemes_;
};

}  // namespace glx::test
