#pragma once
// TfrmAbout: product name, version, copyright line and a small picture;
// "License" opens the licence page beside the program and "Check for
// Updates" the maker's update page, both through the shell. Clicking the
// picture opens TfrmShowJpeg, which shows the large picture at its own size.

#include <QSize>

#include "gui/Dialog.h"

class QLabel;

namespace glx {

constexpr const char* kLicenseFileName = "Glimmerax_License.htm";
constexpr const char* kCopyrightLine = "Copyright \xC2\xA9 the Glimmerax authors";

// The licence page: the program's folder, one slash and the file name.
std::string LicensePath(const std::string& programFolder);

// The picture box for a picture fitted into the area, aspect kept.
QSize FitPicture(QSize picture, QSize area);

class TfrmShowJpeg : public GDialog {
 public:
  explicit TfrmShowJpeg(QWidget* parent = nullptr);

 protected:
  void FillControls() override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* imgJpeg_;
};

class TfrmAbout : public GDialog {
 public:
  static constexpr QSize kPictureArea{92, 102};

  explicit TfrmAbout(QWidget* parent = nullptr);

  void OnBtnLicense();
  void lblLinkClick();
  void ShowPictureWindow();

 protected:
  void FillControls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* imgAbout_;
  QLabel* lblAbout_;
  QLabel* lblLink_;
};

}  // namespace glx
