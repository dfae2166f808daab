// Picks the scenario GLX_SCENARIO names as the program starts, and what
// several scenarios read of the program's windows (Scenarios.h).

#include "Scenarios.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>

#include "Ui.h"

namespace glx::scenario {

// Returns an empty string both for an unset variable and for one set to nothing.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

QTreeView* Tree() { return Control<QTreeView>(kMain, "tvImages"); }

// Row 0 of the top level is the folder and the images are its children; gives 0 while the tree is
// hidden, has no model or has no rows.
int ImageRows() {
  QTreeView* tree = Tree();
  if (!tree || !tree->model() || tree->model()->rowCount() == 0) return 0;
  return tree->model()->rowCount(tree->model()->index(0, 0));
}

// Uses Tree() without a check, so call it only while the tree shows with a model.
QModelIndex ImageIndex(int row) {
  QAbstractItemModel* model = Tree()->model();
  return model->index(row, 0, model->index(0, 0));
}

// Also true before the splash has appeared, since Window() finds only visible windows.
bool SplashGone() { return Window("GLX_Splash") == nullptr; }

QPushButton* ConnectButton() { return Control<QPushButton>("frmFtp", "btnConnect"); }

QStringList ItemNames(const char* list) {
  QStringList names;
  auto* view = Control<QTreeWidget>("frmFtp", list);
  for (int i = 0; view && i < view->topLevelItemCount(); ++i) names << view->topLevelItem(i)->text(0);
  names.sort();
  return names;
}

// Appends four steps in order; the question is answered Yes and logged as "box " plus its text. d
// is captured by reference, so the driver must outlive its steps.
void BuildAll(Driver& d) {
  d.Do("build", [] { Command(kMain, "mnuBuildAll")->trigger(); })
      .When("build question", [] { return Box() != nullptr; },
            [&d] { d.Log("box " + Answer(*Box(), QMessageBox::Yes)); })
      .When("built",
            [] {
              // The button reads Cancel while the build runs; enabled and without Cancel means the
              // build has ended.
              auto* ok = InDialog<QPushButton>("btnOkCancel");
              return ok && ok->isEnabled() && !ok->text().contains("Cancel");
            },
            [&d] {
              d.Shot(*QApplication::activeModalWidget(), "progress_dialog_done");
              Click(*InDialog("btnOkCancel"));
            })
      .When("build closed", [] { return !DialogWith("btnOkCancel"); });
}

namespace {

// Without GLX_SCENARIO the program runs untouched. An unknown name logs a "fail" line and still
// starts a driver with no steps, whose first poll stops its timer. Parenting to the application
// deletes the driver with it.
void StartScenario() {
  const std::string name = Env("GLX_SCENARIO");
  if (name.empty()) return;
  auto* driver = new Driver(Env("GLX_SCENARIO_LOG"), QString::fromStdString(Env("GLX_SCENARIO_SHOTS")));
  driver->setParent(QCoreApplication::instance());
  if (name == "first-start")
    FirstStart(*driver);
  else if (name == "trip")
    Trip(*driver);
  else if (name == "publish")
    Publish(*driver);
  else if (name == "ftp-exit")
    FtpExit(*driver);
  else if (name == "second-start")
    SecondStart(*driver);
  else if (name == "help")
    HelpPages(*driver);
  else if (name == "caption-link")
    CaptionLink(*driver);
  else if (name == "dialog-places")
    DialogPlaces(*driver);
  else
    driver->Log("fail unknown scenario " + name);
  driver->Start();
}

// Runs while the program builds its QApplication.
Q_COREAPP_STARTUP_FUNCTION(StartScenario)

}  // namespace
}  // namespace glx::scenario
