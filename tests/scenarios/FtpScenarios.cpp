// The scenarios of the FTP window: a project built and published over FTP,
// and the program left with the FTP window open.

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "Scenarios.h"
#include "Ui.h"

namespace glx::scenario {

// The project opened on the command line is built and published with the
// FTP dialog of the main window's Build menu, over the profile the test
// saved: connect, upload everything the exhibit folder holds, disconnect.
void Publish(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); });
  BuildAll(d);
  d.Do("ftp", [] { Command(kMain, "mnuUpload")->trigger(); })
      // The dialog reads its local folder as it opens; Connect waits for that.
      .When("ftp dialog", [] { return ConnectButton() != nullptr && ConnectButton()->isEnabled(); },
            [] { Click(*ConnectButton()); })
      .When("connected", [] { return ConnectButton()->text() == "Disconnect" && !ItemNames("lvLocal").isEmpty(); },
            [] {
              auto* local = Control<QTreeWidget>("frmFtp", "lvLocal");
              local->setFocus();
              QTest::keyClick(local, Qt::Key_A, Qt::ControlModifier);
            })
      // Upload takes the selection once the dialog has listed the remote
      // folder.
      .When("upload ready", [] { return Control("frmFtp", "btnXfrUp")->isEnabled(); },
            [] { Click(*Control("frmFtp", "btnXfrUp")); })
      .When("uploaded", [] { return ItemNames("lvRemote") == ItemNames("lvLocal"); },
            [&d] {
              d.Log("remote " + ItemNames("lvRemote").join('|').toStdString());
              d.Shot(*Window("frmFtp"), "ftp_dialog_connected");
              Click(*ConnectButton());
            })
      .When("disconnected", [] { return ConnectButton()->text() == "Connect"; },
            [] { Click(*Control("frmFtp", "btnClose")); })
      .When("ftp closed", [] { return Window("frmFtp") == nullptr; },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

// File, Exit with the FTP dialog open and idle: the dialog closes with the
// main window and the program ends.
void FtpExit(Driver& d) {
  d.When("tree", [] { return ImageRows() == 2 && SplashGone(); })
      .Do("ftp", [] { Command(kMain, "mnuUpload")->trigger(); })
      .When("ftp dialog", [] { return ConnectButton() != nullptr; },
            [] { Command(kMain, "mnuFileExit")->trigger(); });
}

}  // namespace glx::scenario
