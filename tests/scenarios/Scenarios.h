#pragma once
// The scenarios the program runs when this library is preloaded and
// GLX_SCENARIO names one (Scenarios.cpp picks it), and what several of them
// read of the program's windows. The test process prepares the private
// home, starts the program and checks what the run leaves outside it; the
// steps drive the program's own widgets and log what it shows. One file
// per topic: ProjectScenarios.cpp (a first start, the help pages, a
// project made, edited, built and reopened, a second start, a link made in
// a caption), FtpScenarios.cpp (publishing over FTP, leaving with the FTP
// window open) and DialogPlaces.cpp (where the dialogs open under a window
// manager).

#include <QModelIndex>
#include <QStringList>
#include <string>

#include "ScenarioDriver.h"

class QPushButton;
class QTreeView;

namespace glx::scenario {

inline constexpr const char* kMain = "frmMain";

// The value of an environment variable; empty when it is not set.
std::string Env(const char* name);

// The main window's folder tree, and its image rows below the top folder.
QTreeView* Tree();
int ImageRows();
QModelIndex ImageIndex(int row);
bool SplashGone();

// The FTP window's Connect button, and the names one of its lists shows,
// sorted.
QPushButton* ConnectButton();
QStringList ItemNames(const char* list);

// Build, All: the question, the progress dialog at its end, OK.
void BuildAll(Driver& d);

// The scenarios, by the name GLX_SCENARIO gives.
void FirstStart(Driver& d);     // first-start
void HelpPages(Driver& d);      // help
void Trip(Driver& d);           // trip
void SecondStart(Driver& d);    // second-start
void CaptionLink(Driver& d);    // caption-link
void Publish(Driver& d);        // publish
void FtpExit(Driver& d);        // ftp-exit
void DialogPlaces(Driver& d);   // dialog-places

}  // namespace glx::scenario
