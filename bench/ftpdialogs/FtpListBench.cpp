// Filling the FTP dialog's lists with a large folder: the time to show a
// local folder of N files and to list a remote folder of N entries served
// by the tests' scripted server, the longest stall of the GUI thread while
// each list fills (every window of the program waits that long), and the
// peak memory after each; then the time a header click takes to sort the
// local list by date, and back by name.
//
//   ftp_list_bench [entries ...]     (default 100000 300000)
// Runs offscreen without a desktop theme unless QT_QPA_PLATFORM says
// otherwise; HOME and the XDG folders point at a scratch folder.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "ftp/profiles/FtpDataFile.h"
#include "ftp/profiles/FtpDialogInit.h"
#include "ftpdialogs/window/FtpDialog.h"
#include "gui/services/GuiServices.h"

using namespace glx;

namespace {

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

std::string EntryName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "photo_%06d.jpg", n);
  return name;
}

// Answers the dialog's connect and one listing of entries files.
void ServeListing(test::ScriptedPeer& peer, int entries) {
  test::GreetAndLogin(peer);
  for (;;) {
    const std::string line = peer.Receive();
    const std::string verb = line.substr(0, line.find(' '));
    if (verb.empty() || verb == "QUIT") {
      peer.Send("221 Bye\r\n");
      return;
    }
    if (verb == "SYST") {
      peer.Send("215 UNIX Type: L8\r\n");
    } else if (verb == "TYPE") {
      peer.Send("200 OK\r\n");
    } else if (verb == "PWD") {
      peer.Send("257 \"/\"\r\n");
    } else if (verb == "EPSV") {
      peer.Send("229 Entering Extended Passive Mode (|||" + std::to_string(peer.ListenForData()) + "|)\r\n");
    } else if (verb == "LIST") {
      peer.Send("150 Listing\r\n");
      std::string listing;
      for (int n = 0; n < entries; ++n)
        listing += "-rw-r--r-- 1 owner group 123456 Jan 01 12:00 " + EntryName(n) + "\r\n";
      {
        FileDescriptor data = peer.AcceptData();
        test::ScriptedPeer::SendData(data, listing);
      }
      peer.Send("226 Done\r\n");
    } else {
      peer.Send("250 OK\r\n");
    }
  }
}

// The longest time the GUI thread went without running its timers, from a
// timer that asks to run every millisecond.
class StallWatch {
 public:
  StallWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, since_.nsecsElapsed());
      since_.restart();
    });
  }
  void Start() {
    longest_ = 0;
    since_.start();
    timer_.start(1);
  }
  double LongestMs() const { return static_cast<double>(std::max(longest_, since_.nsecsElapsed())) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

// Runs the event loop until list holds entries items; false after ten
// minutes.
bool WaitForItems(const QTreeWidget& list, int entries) {
  QElapsedTimer waited;
  waited.start();
  while (list.topLevelItemCount() < entries) {
    if (waited.elapsed() > 600000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

void Measure(int entries, const std::string& root) {
  const std::string local = root + "/local" + std::to_string(entries);
  std::filesystem::create_directories(local);
  QElapsedTimer timer;
  timer.start();
  for (int n = 0; n < entries; ++n) std::ofstream(local + "/" + EntryName(n)) << "x";
  std::printf("FTP dialog lists, %d entries (files made in %.0f ms)\n", entries,
              static_cast<double>(timer.nsecsElapsed()) / 1e6);
  test::ScriptedFtpServer server([entries](test::ScriptedPeer& peer) { ServeListing(peer, entries); });
  {
    ftp::FtpDataFile file("Glimmerax", nullptr);
    ftp::TProfile profile = test::GuestProfile("Bench", server.port(), local);
    file.WriteProfile(profile);
  }
  ftp::FtpDialogInit record;
  ftp::FtpDialogInitView init(record.Data());
  init.SetText(ftp::FtpDialogInit::kCaption, "Glimmerax FTP");
  init.SetText(ftp::FtpDialogInit::kProductName, "Glimmerax");

  StallWatch stalls;
  ftp::TfrmFtp dialog(record.Data(), nullptr);
  auto* lvLocal = dialog.findChild<QTreeWidget*>("lvLocal");
  timer.restart();
  stalls.Start();
  dialog.show();
  WaitForItems(*lvLocal, entries);
  std::printf("  local list:  %7.0f ms  %d items  longest GUI stall %6.0f ms  peak %ld MB\n",
              static_cast<double>(timer.nsecsElapsed()) / 1e6, lvLocal->topLevelItemCount(), stalls.LongestMs(),
              PeakMegabytes());

  for (const int column : {1, 0}) {
    timer.restart();
    Q_EMIT lvLocal->header()->sectionClicked(column);
    std::printf("  local sort by %s: %5.0f ms\n", column == 1 ? "date" : "name",
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }

  auto* lvRemote = dialog.findChild<QTreeWidget*>("lvRemote");
  timer.restart();
  stalls.Start();
  dialog.findChild<QPushButton*>("btnConnect")->click();
  const bool listed = WaitForItems(*lvRemote, entries);
  std::printf("  remote list: %7.0f ms  %d items  longest GUI stall %6.0f ms  peak %ld MB\n",
              static_cast<double>(timer.nsecsElapsed()) / 1e6, lvRemote->topLevelItemCount(), stalls.LongestMs(),
              PeakMegabytes());
  if (!listed) std::printf("%s\n", dialog.findChild<QPlainTextEdit*>("mmoFtp")->toPlainText().toStdString().c_str());
  timer.restart();
  dialog.findChild<QPushButton*>("btnConnect")->click();
  dialog.close();
  std::printf("  disconnect and close: %.0f ms\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
  std::filesystem::remove_all(local);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 300000};
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as it is measured
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir scratch;
  const std::string root = scratch.path().toStdString();
  for (const char* folder : {"home", "config", "data", "cache"})
    std::filesystem::create_directories(root + "/" + folder);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  QApplication app(argc, argv);
  GuiServices services;
  for (const int entries : sizes) Measure(entries, root);
  return 0;
}
