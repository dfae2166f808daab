#include "ScenarioDriver.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace glx::scenario {
namespace {

// What one step may wait: room for a machine whose every core is busy.
constexpr auto kStepTimeout = std::chrono::seconds(60);
constexpr int kPollMs = 10;
// The status a failed scenario ends the program with.
constexpr int kFailedStatus = 70;

}  // namespace

Driver::Driver(std::string log, QString shots) : log_(std::move(log)), shots_(std::move(shots)) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &Driver::Poll);
}

Driver& Driver::When(std::string name, Ready ready, Act act) {
  steps_.push_back(Step{std::move(name), std::move(ready), std::move(act)});
  return *this;
}

void Driver::Start() {
  since_ = std::chrono::steady_clock::now();
  poll_.start();
}

void Driver::Poll() {
  if (acting_) return;
  if (next_ == steps_.size()) {
    poll_.stop();
    return;
  }
  const Step& step = steps_[next_];
  if (step.ready && !step.ready()) {
    if (std::chrono::steady_clock::now() - since_ > kStepTimeout) Fail(step);
    return;
  }
  Log("step " + step.name);
  ++next_;
  since_ = std::chrono::steady_clock::now();
  if (!step.act) return;
  // Queued: an act that opens a modal dialog stays inside it while this
  // timer goes on polling for the steps that answer the dialog.
  acting_ = true;
  QTimer::singleShot(0, this, [this, act = step.act] {
    acting_ = false;
    act();
  });
}

void Driver::Fail(const Step& step) {
  Log("fail " + step.name);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) Shot(*window, "scenario-failed-" + window->objectName());
  std::fflush(nullptr);
  _exit(kFailedStatus);
}

void Driver::Log(const std::string& line) const {
  std::string text;
  for (char c : line) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  text += '\n';
  if (FILE* file = std::fopen(log_.c_str(), "a")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

void Driver::Shot(QWidget& widget, const QString& name) const { Save(widget.grab(), name); }

void Driver::ShotScreen(const QString& name) const {
  QScreen* screen = QGuiApplication::primaryScreen();
  Save(screen ? screen->grabWindow(0) : QPixmap(), name);
}

void Driver::Save(const QPixmap& picture, const QString& name) const {
  QDir().mkpath(shots_);
  if (!picture.save(shots_ + "/" + name + ".png", "PNG")) Log("no screenshot " + name.toStdString());
}

}  // namespace glx::scenario
