#include "mainwindow/app/Splash.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "model/system/Version.h"

namespace glx {
namespace {

constexpr const char* kCopyright = "Copyright (c) Yarrowmead. All rights reserved.";
constexpr int kVersionRow = 105;  // a fixed row of the picture

QFont SplashFont(int points) {
  QFont font("Arial", points, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

Splash::Splash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("GLX_Splash");
  setAttribute(Qt::WA_DeleteOnClose);
  picture_ = Compose();
  setFixedSize(picture_.size());
}

Splash* Splash::ShowSplash() {
  auto* splash = new Splash;
  // Centred on the primary screen; a picture larger than the screen gets a
  // negative left or top and is still drawn from its top-left corner.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Example: a 500 by 300 picture on a 1920 by 1080 screen at 0,0 goes to 710, 390.
    splash->move(area.left() + (area.width() - splash->width()) / 2,
                 area.top() + (area.height() - splash->height()) / 2);
  }
  splash->show();
  // The splash is the timer's context object, so a splash deleted earlier cancels the timer.
  QTimer::singleShot(kShownMs, splash, &QWidget::close);
  return splash;
}

QPixmap Splash::Compose() {
  QPixmap picture = LoadBitmapResource(picture::kSplash);
  // A missing resource gives a null pixmap with no text, and the window is then sized to nothing.
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  painter.setPen(Qt::white);  // the picture is dark
  const QString version = QString::fromStdString("Version " + GetVersionText());
  const QFont big = SplashFont(12);
  const QFontMetrics bigMetrics(big);
  painter.setFont(big);
  // Right-aligned 20 pixels from the right edge. Adding the ascent to the baseline puts the top of
  // the text on kVersionRow.
  painter.drawText(picture.width() - bigMetrics.horizontalAdvance(version) - 20,
                   kVersionRow + bigMetrics.ascent(), version);
  const QFont small = SplashFont(8);
  const QFontMetrics smallMetrics(small);
  painter.setFont(small);
  // Ends 12 pixels from the right edge, with the line's bottom 8 pixels above the picture's
  // bottom.
  painter.drawText(picture.width() - smallMetrics.horizontalAdvance(kCopyright) - 12,
                   picture.height() - smallMetrics.height() - 8 + smallMetrics.ascent(),
                   kCopyright);
  return picture;
}

void Splash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace glx
