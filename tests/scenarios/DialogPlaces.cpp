// The placement scenario: every dialog that remembers its place, opened
// and closed five times under a window manager, logs where its frame
// stood each time, and the spelling window where it stood beside the text
// it checks.

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Scenarios.h"
#include "Ui.h"

namespace glx::scenario {
namespace {

// The active modal dialog holding child (or the window find gives) once
// the window manager has framed it and it has held its place for a few
// polls; null until then.
class FramedDialog {
 public:
  explicit FramedDialog(const char* child) : find_([child] { return DialogWith(child); }) {}
  explicit FramedDialog(std::function<QWidget*()> find) : find_(std::move(find)) {}

  // The frame as the window system tells it now: a widget's own idea of
  // its frame can lag behind until the window next moves.
  QWidget* operator()() {
    QWidget* dialog = find_();
    QWindow* window = dialog ? dialog->windowHandle() : nullptr;
    const bool framed = window && window->isExposed() && QApplication::activeWindow() == dialog &&
                        window->frameGeometry() != window->geometry();
    const QRect frame = framed ? window->frameGeometry() : QRect();
    still_ = frame.isValid() && frame == last_ ? still_ + 1 : 0;
    last_ = frame;
    return still_ >= kStillPolls ? dialog : nullptr;
  }

 private:
  static constexpr int kStillPolls = 10;
  std::function<QWidget*()> find_;
  QRect last_;
  int still_ = 0;
};

// "place <label> <frame left> <frame top> <inside left> <inside top>"
void LogPlace(Driver& d, const std::string& label, const QWidget& dialog) {
  const QPoint frame = dialog.windowHandle()->frameGeometry().topLeft();
  const QPoint inside = dialog.windowHandle()->geometry().topLeft();
  d.Log("place " + label + " " + std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " +
        std::to_string(inside.x()) + " " + std::to_string(inside.y()));
}

}  // namespace

// Every dialog that remembers its place, opened and closed five times under
// a window manager: each opening logs where it stood.
void DialogPlaces(Driver& d) {
  constexpr int kOpenings = 5;
  struct Remembering {
    const char* label;
    const char* command;
    const char* child;  // a control only that dialog has
  };
  static constexpr Remembering kDialogs[] = {
      {"options", "mnuOptions", "cbxDoneSound"},           {"properties", "mnuProperties", "tvProperties"},
      {"default-text", "mnuDefaultText", "lblDefaultText"}, {"lower-case", "mnuToolsLowerCase", "lblCase"},
      {"resequence", "mnuResequenceFileNames", "cboPrefix"}, {"rotate", "mnuRotateOriginal", "gbxDlgRotate"},
      {"crop", "pumCropDialog", "gbxCrop"},
  };
  auto idle = [] { return !QApplication::activeModalWidget() && !Box(); };
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); }, [] { ClickItem(*Tree(), ImageIndex(0)); });
  for (const Remembering& dialog : kDialogs) {
    for (int round = 1; round <= kOpenings; ++round) {
      const std::string step = std::string(dialog.label) + " " + std::to_string(round);
      auto framed = std::make_shared<FramedDialog>(dialog.child);
      d.When(step, idle, [&dialog] { Command(kMain, dialog.command)->trigger(); })
          .When(step + " framed", [framed] { return (*framed)() != nullptr; },
                [&d, &dialog, framed] {
                  QWidget* shown = QApplication::activeModalWidget();
                  LogPlace(d, dialog.label, *shown);
                  QTest::keyClick(shown, Qt::Key_Escape);
                })
          .When(step + " closed", [&dialog] { return !DialogWith(dialog.child); });
    }
  }
  // The folder chooser, opened from the options dialog's Projects folder.
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "folder-choice " + std::to_string(round);
    auto options = std::make_shared<FramedDialog>("cbxDoneSound");
    auto chooser = std::make_shared<FramedDialog>("lbxFolders");
    d.When(step, idle, [] { Command(kMain, "mnuOptions")->trigger(); })
        .When(step + " options", [options] { return (*options)() != nullptr; },
              [] { Click(*InDialog("btnProjectFolder")); })
        .When(step + " framed", [chooser] { return (*chooser)() != nullptr; },
              [&d] {
                QWidget* shown = QApplication::activeModalWidget();
                LogPlace(d, "folder-choice", *shown);
                QTest::keyClick(shown, Qt::Key_Escape);
              })
        .When(step + " chosen", [] { return !DialogWith("lbxFolders") && DialogWith("cbxDoneSound"); },
              [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); })
        .When(step + " closed", [] { return !DialogWith("cbxDoneSound"); });
  }
  // The build's progress dialog, framed at the build's end.
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "progress " + std::to_string(round);
    auto framed = std::make_shared<FramedDialog>("btnOkCancel");
    d.When(step, idle, [] { Command(kMain, "mnuBuildAll")->trigger(); })
        .When(step + " question", [] { return Box() != nullptr; }, [] { Answer(*Box(), QMessageBox::Yes); })
        .When(step + " built",
              [framed] {
                auto* ok = InDialog<QPushButton>("btnOkCancel");
                return ok && ok->isEnabled() && !ok->text().contains("Cancel") && (*framed)() != nullptr;
              },
              [&d, round] {
                QWidget* shown = QApplication::activeModalWidget();
                LogPlace(d, "progress", *shown);
                if (round == kOpenings) d.ShotScreen("dialog_places_progress");
                Click(*InDialog("btnOkCancel"));
              })
        .When(step + " closed", [] { return !DialogWith("btnOkCancel"); });
  }
  // The spelling window of the properties' banner text: placed beside the
  // editor it checks, never over it.
  auto spelling = std::make_shared<FramedDialog>("lbxSuggestions");
  d.When("spelling", idle, [] { Command(kMain, "mnuProperties")->trigger(); })
      .When("spelling properties", [] { return DialogWith("tvProperties") != nullptr; },
            [] { ClickTreeItem(*InDialog("tvProperties"), "Banner"); })
      .When("spelling banner", [] { return InDialog("rteTitle") && InDialog("rteTitle")->isVisible(); },
            [] { Click(*InDialog("ftbSpellCheck")); })
      .When("spelling framed", [spelling] { return (*spelling)() != nullptr; },
            [&d] {
              QWidget* window = QApplication::activeModalWidget();
              const QRect frame = window->windowHandle()->frameGeometry();
              d.Log("spelling-frame " + std::to_string(frame.top()) + " " + std::to_string(frame.bottom()));
              QTest::keyClick(window, Qt::Key_Escape);
            })
      .When("spelling closed", [] { return DialogWith("tvProperties") != nullptr; },
            [&d] {
              const auto* editor = InDialog("rteTitle");
              const QPoint top = editor->mapToGlobal(QPoint(0, 0));
              d.Log("spelling-editor " + std::to_string(top.y()) + " " + std::to_string(top.y() + editor->height() - 1));
              QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            })
      .When("spelling done", [] { return !DialogWith("tvProperties"); });
  // The FTP window, and the dialogs of its own that remember their places.
  // The permissions dialog first, for a file of the test's loopback server:
  // a profiles dialog closed unchanged forgets the guest's password, which
  // the test's profile keeps without remembering it.
  auto openFtp = [&d, idle](const std::string& step, bool logged) {
    auto framed = std::make_shared<FramedDialog>([] { return Window("frmFtp"); });
    d.When(step, idle, [] { Command(kMain, "mnuUpload")->trigger(); })
        .When(step + " framed", [framed] { return (*framed)() != nullptr; },
              [&d, logged] {
                if (logged) LogPlace(d, "ftp", *Window("frmFtp"));
              });
  };
  // The menu command opens the window again only once the last one is
  // gone: its run ends with the window's destruction.
  auto closeFtp = [&d](const std::string& step) {
    d.Do(step + " close", [] { Click(*Control("frmFtp", "btnClose")); })
        .When(step + " closed", [] {
          const QWidgetList windows = QApplication::topLevelWidgets();
          return std::none_of(windows.begin(), windows.end(),
                              [](const QWidget* window) { return window->objectName() == "frmFtp"; });
        });
  };
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "ftp-chmod " + std::to_string(round);
    openFtp(step, false);
    auto chmod = std::make_shared<FramedDialog>("ebxCode");
    d.When(step + " connect", [] { return ConnectButton()->isEnabled(); }, [] { Click(*ConnectButton()); })
        .When(step + " listed", [] { return ItemNames("lvRemote").contains("remote.txt"); },
              [] {
                auto* remote = Control<QTreeWidget>("frmFtp", "lvRemote");
                remote->setCurrentItem(remote->findItems("remote.txt", Qt::MatchExactly).front());
                Window("frmFtp")->findChild<QAction*>("purChmod")->trigger();
              })
        .When(step + " framed", [chmod] { return (*chmod)() != nullptr; },
              [&d] {
                QWidget* opened = QApplication::activeModalWidget();
                LogPlace(d, "ftp-chmod", *opened);
                QTest::keyClick(opened, Qt::Key_Escape);
              })
        .When(step + " closed", [] { return !DialogWith("ebxCode"); }, [] { Click(*ConnectButton()); })
        .When(step + " disconnected", [] { return ConnectButton()->text() == "Connect"; });
    closeFtp(step);
  }
  struct FtpRemembering {
    const char* label;
    const char* child;
    void (*open)(QWidget& ftp);
  };
  static constexpr FtpRemembering kFtpDialogs[] = {
      {"ftp-options", "cbxDateTimeFormat",
       [](QWidget& ftp) { ftp.findChild<QAction*>("actOptionsDialog")->trigger(); }},
      {"ftp-profiles", "pcProfiles", [](QWidget& ftp) { Click(*ftp.findChild<QWidget*>("btnProfile")); }},
      {"ftp-log", "cboFile", [](QWidget& ftp) { ftp.findChild<QAction*>("pudSave")->trigger(); }},
  };
  for (int round = 1; round <= kOpenings; ++round) {
    const std::string step = "ftp " + std::to_string(round);
    openFtp(step, true);
    for (const FtpRemembering& dialog : kFtpDialogs) {
      const std::string inner = std::string(dialog.label) + " " + std::to_string(round);
      auto shown = std::make_shared<FramedDialog>(dialog.child);
      d.When(inner, [] { return Window("frmFtp") && !QApplication::activeModalWidget(); },
             [&dialog] { dialog.open(*Window("frmFtp")); })
          .When(inner + " framed", [shown] { return (*shown)() != nullptr; },
                [&d, &dialog] {
                  QWidget* opened = QApplication::activeModalWidget();
                  LogPlace(d, dialog.label, *opened);
                  QTest::keyClick(opened, Qt::Key_Escape);
                })
          .When(inner + " closed", [&dialog] { return !DialogWith(dialog.child); });
    }
    closeFtp(step);
  }
  d.Do("exit", [] { Command(kMain, "mnuFileExit")->trigger(); });
}

}  // namespace glx::scenario
