#pragma once
// The in-process half of a scenario: a list of steps run inside the real
// glimmerax, which loads this library with LD_PRELOAD. Each step waits
// until its condition holds (polled from the event loop, so it also runs
// while a modal dialog or message box has its own loop), then acts from
// the event loop, where an act may open a modal dialog and stay in it while
// the next steps answer that dialog. What a step sees is written, one line
// each, to the log file the test process reads; a step that times out logs
// "fail", saves a picture of the screen's windows and ends the program.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QPixmap;
class QWidget;

namespace glx::scenario {

class Driver : public QObject {
 public:
  using Ready = std::function<bool()>;
  using Act = std::function<void()>;

  // log: the file the lines go to; shots: the folder of the screenshots.
  Driver(std::string log, QString shots);

  // Waits until ready() holds, then acts.
  Driver& When(std::string name, Ready ready, Act act = {});
  // Acts as soon as the step before has acted.
  Driver& Do(std::string name, Act act) { return When(std::move(name), {}, std::move(act)); }
  void Start();

  void Log(const std::string& line) const;
  // Saves a picture of widget as <shots>/<name>.png.
  void Shot(QWidget& widget, const QString& name) const;
  // Saves a picture of the whole screen: every window as it shows.
  void ShotScreen(const QString& name) const;

 private:
  struct Step {
    std::string name;
    Ready ready;
    Act act;
  };
  void Poll();
  void Save(const QPixmap& picture, const QString& name) const;
  [[noreturn]] void Fail(const Step& step);

  std::string log_;
  QString shots_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool acting_ = false;  // a step's act is queued and has not started yet
  QTimer poll_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace glx::scenario
