/*
 * Forwards each IFtpSessionView call to target_ through Post, capturing the arguments by value.
 */
#include "ftpdialogs/window/QueuedSessionView.h"

namespace glx::ftp {

void QueuedSessionView::LogMessage(const std::string& text, int blankLines) {
  // The lambda reaches target_ through this, so the view itself must still exist when a queued
  // call runs.
  Post([this, text, blankLines] { target_.LogMessage(text, blankLines); });
}

void QueuedSessionView::LogLine(const std::string& text) {
  Post([this, text] { target_.LogLine(text); });
}

void QueuedSessionView::Display(const std::string& line) {
  Post([this, line] { target_.Display(line); });
}

void QueuedSessionView::ShowStatistics(const std::string& line) {
  Post([this, line] { target_.ShowStatistics(line); });
}

void QueuedSessionView::ConnectionChanged(bool connected) {
  // Carries the connection flag by value like the texts, so the GUI thread sees it as it was when
  // the call was made.
  Post([this, connected] { target_.ConnectionChanged(connected); });
}

void QueuedSessionView::RememberRemoteFolder(const std::string& folder) {
  Post([this, folder] { target_.RememberRemoteFolder(folder); });
}

}  // namespace glx::ftp
