// The scenarios the program runs when this library is preloaded and
// GLX_SCENARIO names one. The test process prepares the private home, starts
// the program and checks what the run leaves outside it; the steps here
// drive the program's own widgets and log what it shows.

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <cstdlib>
#include <string>

#include "ScenarioDriver.h"
#include "Ui.h"

namespace glx::scenario {
namespace {

constexpr const char* kMain = "frmMain";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

QTreeView* Tree() { return Control<QTreeView>(kMain, "tvImages"); }

// The tree's image rows below its top folder.
int ImageRows() {
  QTreeView* tree = Tree();
  if (!tree || !tree->model() || tree->model()->rowCount() == 0) return 0;
  return tree->model()->rowCount(tree->model()->index(0, 0));
}

QModelIndex ImageIndex(int row) {
  QAbstractItemModel* model = Tree()->model();
  return model->index(row, 0, model->index(0, 0));
}

// The texts of the tree's top folder and its images, joined by '|'.
std::string TreeTexts() {
  QAbstractItemModel* model = Tree()->model();
  std::string texts = model->index(0, 0).data().toString().toStdString();
  for (int row = 0; row < ImageRows(); ++row) texts += "|" + ImageIndex(row).data().toString().toStdString();
  return texts;
}

bool SplashGone() { return Window("GLX_Splash") == nullptr; }

std::string GeometryText(const QWidget& window) {
  const QRect r = window.geometry();
  return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) + " " +
         std::to_string(r.height());
}

// The main window of a first start shows its defaults; GLX_SCENARIO_PLACE
// ("x y width height") moves and sizes it before it exits.
void FirstStart(Driver& d) {
  d.When("window", [] { return Window(kMain) != nullptr; }, [&d] {
     QWidget& main = *Window(kMain);
     d.Log("title " + main.windowTitle().toStdString());
     d.Log("geometry " + GeometryText(main));
     d.Log(std::string("splash ") + (SplashGone() ? "none" : "shown"));
   })
      .When("splash gone", SplashGone, [&d] {
        QWidget& main = *Window(kMain);
        d.Log(std::string("build menu ") + (main.findChild<QMenu*>("mnuBuild")->isEnabled() ? "enabled" : "disabled"));
        d.Shot(main, "main_window_empty");
      });
  const QStringList place = QString::fromStdString(Env("GLX_SCENARIO_PLACE")).split(' ', Qt::SkipEmptyParts);
  if (place.size() == 4) {
    const QRect target(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
    d.Do("place", [target] { Window(kMain)->setGeometry(target); })
        .When("placed", [target] { return Window(kMain)->geometry() == target; });
  }
  d.Do("exit", [] { Command(kMain, "mnuFileExit")->trigger(); });
}

// A second start raises the first; closing with unsaved changes asks, and
// Cancel keeps the window.
void SecondStart(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); },
         [&d] {
           d.Log("tree " + TreeTexts());
           ClickItem(*Tree(), ImageIndex(0));
           auto* annotation = Control<QTextEdit>(kMain, "rteAnnotation");
           annotation->setFocus();
           QTest::keyClicks(annotation, "Unsaved words");
         })
      .When("typed", [] { return Control<QTextEdit>(kMain, "rteAnnotation")->document()->isModified(); },
            [] { Window(kMain)->showMinimized(); })
      .When("minimised", [] { return Window(kMain)->isMinimized(); }, [&d] { d.Log("ready"); })
      .When("raised", [] { return !Window(kMain)->isMinimized(); }, [&d] { d.Log("raised"); })
      .Do("close", [] { Window(kMain)->close(); })
      .When("asked", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::Cancel)); })
      .When("kept", [] { return Box() == nullptr && Window(kMain) != nullptr; },
            [&d] { d.Log("kept"); })
      .Do("close again", [] { Window(kMain)->close(); })
      .When("asked again", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::No)); });
}

void StartScenario() {
  const std::string name = Env("GLX_SCENARIO");
  if (name.empty()) return;
  auto* driver = new Driver(Env("GLX_SCENARIO_LOG"), QString::fromStdString(Env("GLX_SCENARIO_SHOTS")));
  driver->setParent(QCoreApplication::instance());
  if (name == "first-start")
    FirstStart(*driver);
  else if (name == "second-start")
    SecondStart(*driver);
  else
    driver->Log("fail unknown scenario " + name);
  driver->Start();
}

// Runs while the program builds its QApplication.
Q_COREAPP_STARTUP_FUNCTION(StartScenario)

}  // namespace
}  // namespace glx::scenario
