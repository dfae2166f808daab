// glimmerax: the gallery builder. One instance runs per user: a later start
// hands its request to the running one and ends. Every path ends with 0.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <string_view>
#include <vector>

#include "gui/services/GuiServices.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/app/SingleInstance.h"
#include "mainwindow/app/StartText.h"
#include "mainwindow/app/TestProbe.h"
#include "model/kdf/Kdf.h"
#include "model/message/Message.h"
#include "model/project/ProjectPaths.h"
#include "model/system/files/UserFolders.h"
#include "platform/ProgramContext.h"
#include "platform/StringTable.h"

namespace {

using namespace glx;

constexpr const char* kOrphanedText =
    "An orphaned instance of Glimmerax is running in the background.\n"
    "Open the Processes tab in Task Manager and end the Glimmerax process.";

// A test run's click: the named command of the window, or the named button
// of any window (the progress dialog's OK).
void ClickNamed(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* action = window->findChild<QAction*>(name)) return action->trigger();
    if (auto* button = window->findChild<QAbstractButton*>(name)) return button->click();
  }
}

// What programs that died left in the folders only this program writes:
// working copies, and compactions of the settings files. Called only with
// the instance lock held, so no other window is using them; the headless
// build driver's open working copies are locked and stay.
void RemoveLeftovers() {
  RemoveWorkingCopyLeftovers();
  const std::string settings = GetAppDataFolder(false);
  if (!settings.empty()) CKdf::RemoveCompactionLeftovers(settings);
}

int Run(const std::vector<std::string_view>& arguments, TestProbe* probe) {
  // Lock and socket live in the user's private runtime folder (0700).
  SingleInstance instance(QString::fromStdString(GetTempWorkFolder()));
  switch (instance.ClaimInstance()) {
    case SingleInstance::Claim::HandedOver:
      return 0;
    case SingleInstance::Claim::Orphaned:
      CMessage::Box(nullptr, kOrphanedText, MsgBox::kIconStop);
      return 0;
    case SingleInstance::Claim::First:
      RemoveLeftovers();
      break;
    case SingleInstance::Claim::Unguarded:
      break;
  }
  TfrmMain form(JoinCommandLine(arguments));
  if (form.StartFailed()) return 0;
  QObject::connect(&instance, &SingleInstance::RaiseRequested, &form, &TfrmMain::BringToFront);
  if (probe) {
    instance.AllowQuitRequests();
    QObject::connect(&instance, &SingleInstance::QuitRequested, &form, &QWidget::close);
    QObject::connect(&instance, &SingleInstance::RaiseRequested,
                     [probe] { probe->Write("raised"); });
    // Queued: a click may open a modal dialog, and the request is answered.
    QObject::connect(&instance, &SingleInstance::ClickRequested, &form, &ClickNamed, Qt::QueuedConnection);
    QObject::connect(&form.BuildCommands(), &FMBuildCommands::BuildEnded, [probe] { probe->Write("built"); });
    QObject::connect(&form, &QWidget::windowTitleChanged, [probe](const QString& title) {
      probe->Write("caption", title.toStdString());
    });
    QObject::connect(&form, &TfrmMain::TreeBuilt, [probe, &form] {
      std::string texts;
      for (TreeNode* node = form.TreeView().NextNode(nullptr, true); node;
           node = form.TreeView().NextNode(node, false))
        texts += (texts.empty() ? "" : "|") + node->Text();
      probe->Write("tree", texts);
    });
  }
  form.show();
  if (probe) probe->Write("loop");
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(LoadStr(520).data(), LoadStr(520).size()));
  GuiServices services;
  ProgramContext::LocateFromExecutable();
  std::unique_ptr<TestProbe> probe = TestProbe::FromEnvironment();
  // QApplication has taken its own options out of argv.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const int status = Run(arguments, probe.get());
  if (probe) probe->Write("ended");
  return status;
}
