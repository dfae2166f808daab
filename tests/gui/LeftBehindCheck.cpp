/*
 * A gtest listener that snapshots global state at each test's start and, at its end, puts back
 * whatever the test changed and reports it all as one failure. The snapshot covers process values
 * (environment, working folder, C locale), the program's folders and service pointers, screen
 * sizes, the clipboard, shown windows and Qt's application-wide settings. OnTestEnd first releases
 * held input and grabs, hides windows the test left shown and runs pending events. It then
 * compares the other values one by one through PutBack. With no snapshot OnTestEnd does nothing,
 * and each end clears the snapshot.
 */
#include "LeftBehindCheck.h"

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLocale>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <clocale>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HeldInput.h"
#include "gui/Choosers.h"
#include "model/settings/WinPos.h"
#include "model/system/desktop/Screen.h"
#include "model/system/desktop/Shell.h"
#include "platform/MessageHost.h"
#include "platform/ProgramContext.h"
#include "platform/threads/MainThreadQueue.h"

// POSIX asks a program that uses environ to declare it; it is used here to walk the whole
// environment.
extern char** environ;

namespace glx::test {

namespace {

using Findings = std::vector<std::string>;

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> variables;
  // Splits at the first '=', so a value holding '=' stays whole; an entry without '=' is skipped.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return variables;
}

std::string WorkingFolder() {
  char buffer[4096];
  // A failed getcwd, such as for a path longer than the buffer, gives an empty string, which still
  // compares.
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::map<QString, QByteArray> ClipboardContents() {
  std::map<QString, QByteArray> contents;
  // No clipboard data gives an empty map; otherwise every format is kept with its bytes.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
    for (const QString& format : data->formats()) contents[format] = data->data(format);
  }
  return contents;
}

std::string Describe(const QWidget& window) {
  // Gives the class name, then the object name and the quoted title when they are set. The kit
  // test expects "QWidget kitWindow" for its window.
  std::string text = window.metaObject()->className();
  if (!window.objectName().isEmpty()) text += " " + window.objectName().toStdString();
  if (!window.windowTitle().isEmpty()) text += " \"" + window.windowTitle().toStdString() + "\"";
  return text;
}

std::set<const QWidget*> ShownWindows() {
  std::set<const QWidget*> shown;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) shown.insert(window);
  return shown;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void PutBackInput(Findings& found) {
  for (std::string& held : test::LetGoOfInput()) found.push_back(std::move(held));
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    found.push_back("mouse grabbed by " + Describe(*grabber));
    grabber->releaseMouse();
  }
  if (QWidget* grabber = QWidget::keyboardGrabber()) {
    found.push_back("keyboard grabbed by " + Describe(*grabber));
    grabber->releaseKeyboard();
  }
  int overrides = 0;
  // Override cursors stack, so they are restored until none is left, counting each: two
  // setOverrideCursor calls leave "2 override cursor(s)".
  for (; QGuiApplication::overrideCursor() != nullptr; ++overrides) QGuiApplication::restoreOverrideCursor();
  if (overrides > 0) found.push_back(std::to_string(overrides) + " override cursor(s)");
}

// Hidden, not closed: closing would run the window's own close handling
// (a question about unsaved changes) after the test's fakes are gone.
void HideWindows(const std::set<const QWidget*>& shown_before, Findings& found) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Windows already shown at the test's start are left alone; only windows the test showed are
    // hidden and named.
    if (!window->isVisible() || shown_before.count(window) > 0) continue;
    found.push_back("window left open: " + Describe(*window));
    window->hide();
  }
  QWidget* active = QApplication::activeWindow();
  // Any active window that the start's snapshot did not hold as shown is also cleared.
  if (active != nullptr && shown_before.count(active) == 0) {
    found.push_back("active window left: " + Describe(*active));
    QApplication::setActiveWindow(nullptr);
  }
}

// Whatever the test queued for the main thread or for deletion runs now,
// inside the test that queued it, not in the middle of the next one. Not a
// fault of the test: a worker's late delivery (a thumbnail the test did
// not wait for) is made to find its receiver gone.
void Settle() {
  // Delivers posted events for all objects. Deferred deletions need the second call, with their
  // own event type.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MainThreadQueue::Drain();
}

void PutBackEnvironment(const std::map<std::string, std::string>& before, Findings& found) {
  const std::map<std::string, std::string> now = Environment();
  // The first pass finds variables added or changed, and the second those removed. For example,
  // GLX_KIT_LEFTOVER=1 set by a test gives "environment GLX_KIT_LEFTOVER="1" (was unset)" and is
  // unset again.
  for (const auto& [name, value] : now) {
    const auto old = before.find(name);
    if (old == before.end()) {
      found.push_back("environment " + name + "=" + Quoted(value) + " (was unset)");
      unsetenv(name.c_str());
    } else if (old->second != value) {
      found.push_back("environment " + name + "=" + Quoted(value) + " (was " + Quoted(old->second) + ")");
      setenv(name.c_str(), old->second.c_str(), 1);
    }
  }
  for (const auto& [name, value] : before) {
    if (now.count(name) > 0) continue;
    found.push_back("environment " + name + " unset (was " + Quoted(value) + ")");
    setenv(name.c_str(), value.c_str(), 1);
  }
}

void PutBackClipboard(const std::map<QString, QByteArray>& before, Findings& found) {
  const std::map<QString, QByteArray> now = ClipboardContents();
  // The whole format-to-bytes map must match; any difference is named by the formats held now.
  if (now == before) return;
  std::string formats;
  for (const auto& [format, data] : now) formats += (formats.empty() ? "" : ", ") + format.toStdString();
  found.push_back("clipboard changed" + (formats.empty() ? std::string(" (emptied)") : " (holds " + formats + ")"));
  if (before.empty()) {
    QGuiApplication::clipboard()->clear();
    return;
  }
  // The clipboard takes ownership of the new QMimeData, rebuilt from the snapshot's formats.
  auto* data = new QMimeData;
  for (const auto& [format, bytes] : before) data->setData(format, bytes);
  QGuiApplication::clipboard()->setMimeData(data);
}

// Gives PutBack the == it compares screen sizes with: equal width and equal height.
bool operator==(ScreenSize a, ScreenSize b) { return a.width == b.width && a.height == b.height; }

// Compares one value with what it was, names it and puts it back when it
// changed.
template <typename T, typename Show, typename Restore>
void PutBack(const char* what, const T& before, const T& now, Show show, Restore restore, Findings& found) {
  // The finding reads "<what> <now> (was <before>)", e.g. program folder "/kit/elsewhere/"
  // followed by the old folder, and restore is given the old value.
  if (now == before) return;
  found.push_back(std::string(what) + " " + show(now) + " (was " + show(before) + ")");
  restore(before);
}

// Service pointers are shown only as set or none, so addresses never enter a report; sizes read as
// width x height, e.g. 1024x768.
std::string ShowPointer(const void* pointer) { return pointer != nullptr ? "set" : "none"; }
std::string ShowSize(ScreenSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

struct LeftBehindCheck::State {
  // Each member reads its value as it is default-initialised, so constructing a State takes the
  // snapshot.
  std::map<std::string, std::string> environment = Environment();
  std::string working_folder = WorkingFolder();
  std::string c_locale = std::setlocale(LC_ALL, nullptr);
  std::string program_folder = ProgramContext::ProgramFolder();
  std::string settings_folder = ProgramContext::SettingsFolder();
  std::string help_file = ProgramContext::HelpFilePath();
  IMessageHost* message_host = GetMessageHost();
  IShell* shell = GetShell();
  IChoosers* choosers = &Choosers();
  ScreenSize screen = GetScreenSize();
  ScreenSize virtual_screen = GetVirtualScreenSize();
  std::map<QString, QByteArray> clipboard = ClipboardContents();
  std::set<const QWidget*> shown_windows = ShownWindows();
  QString application = QCoreApplication::applicationName();
  QString organization = QCoreApplication::organizationName();
  // A default-constructed QLocale is the current default locale, the value QLocale::setDefault
  // changes.
  QLocale locale;
  QFont font = QApplication::font();
  QPalette palette = QGuiApplication::palette();
  QString style_sheet = qApp->styleSheet();
};

LeftBehindCheck::LeftBehindCheck() = default;
LeftBehindCheck::~LeftBehindCheck() = default;

// Replaces any earlier snapshot. The kit's LeftBehindAround calls this directly with the current
// test.
void LeftBehindCheck::OnTestStart(const ::testing::TestInfo&) { before_ = std::make_unique<State>(); }

void LeftBehindCheck::OnTestEnd(const ::testing::TestInfo&) {
  if (!before_) return;
  const State& before = *before_;
  Findings found;
  // Input is released and stray windows are hidden before Settle, so the events these post run
  // inside this test.
  PutBackInput(found);
  HideWindows(before.shown_windows, found);
  Settle();
  // Environment and clipboard take passes of their own; every later value goes through PutBack in
  // turn.
  PutBackEnvironment(before.environment, found);
  PutBackClipboard(before.clipboard, found);
  const auto text = [](const std::string& s) { return Quoted(s); };
  const auto qtext = [](const QString& s) { return Quoted(s.toStdString()); };
  PutBack("working folder", before.working_folder, WorkingFolder(), text,
          [](const std::string& folder) { (void)chdir(folder.c_str()); }, found);
  PutBack("C locale", before.c_locale, std::string(std::setlocale(LC_ALL, nullptr)), text,
          [](const std::string& locale) { std::setlocale(LC_ALL, locale.c_str()); }, found);
  PutBack("program folder", before.program_folder, ProgramContext::ProgramFolder(), text,
          ProgramContext::SetProgramFolder, found);
  PutBack("settings folder", before.settings_folder, ProgramContext::SettingsFolder(), text,
          ProgramContext::SetSettingsFolder, found);
  PutBack("help file", before.help_file, ProgramContext::HelpFilePath(), text, ProgramContext::SetHelpFilePath,
          found);
  // Service pointers compare by address, so a fake a test swapped in and left is replaced by the
  // service from the start.
  PutBack("message host", before.message_host, GetMessageHost(), ShowPointer, SetMessageHost, found);
  PutBack("shell", before.shell, GetShell(), ShowPointer, SetShell, found);
  PutBack("choosers", before.choosers, &Choosers(), ShowPointer, SetChoosers, found);
  PutBack("screen size", before.screen, GetScreenSize(), ShowSize, SetScreenSize, found);
  PutBack("virtual screen size", before.virtual_screen, GetVirtualScreenSize(), ShowSize, SetVirtualScreenSize,
          found);
  PutBack("application name", before.application, QCoreApplication::applicationName(), qtext,
          QCoreApplication::setApplicationName, found);
  PutBack("organization name", before.organization, QCoreApplication::organizationName(), qtext,
          QCoreApplication::setOrganizationName, found);
  PutBack("default locale", before.locale, QLocale(), [](const QLocale& l) { return Quoted(l.name().toStdString()); },
          QLocale::setDefault, found);
  PutBack("application font", before.font, QApplication::font(),
          [](const QFont& f) { return Quoted(f.toString().toStdString()); },
          [](const QFont& f) { QApplication::setFont(f); }, found);
  // The palette compares by its contents, but a report prints only the word "changed" for it.
  PutBack("application palette", before.palette, QGuiApplication::palette(),
          [](const QPalette&) { return std::string("changed"); },
          [](const QPalette& p) { QApplication::setPalette(p); }, found);
  PutBack("style sheet", before.style_sheet, qApp->styleSheet(), qtext,
          [](const QString& sheet) { qApp->setStyleSheet(sheet); }, found);
  // Cleared before reporting, so a second OnTestEnd without a new start finds nothing.
  before_.reset();
  if (found.empty()) return;
  std::string list;
  for (const std::string& item : found) list += "\n  " + item;
  // One failure lists every finding, each on its own indented line.
  ADD_FAILURE() << "The test left global state behind (put back for the tests after it):" << list;
}

}  // namespace glx::test
