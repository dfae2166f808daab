#pragma once
// The FTP session's view as the worker thread sees it: each call is handed
// to the view on the GUI thread, in the order made, and runs there once
// that thread's events come round (at once when made on the GUI thread).
// The calls carry copies of their text, never references into the session.

#include <QObject>
#include <string>

#include "ftp/protocol/FtpSession.h"

namespace glx::ftp {

class QueuedSessionView final : public IFtpSessionView {
 public:
  // target is called on context's thread; calls still queued when context
  // goes are dropped.
  QueuedSessionView(QObject& context, IFtpSessionView& target) : context_(context), target_(target) {}

  void LogMessage(const std::string& text, int blankLines) override;
  void LogLine(const std::string& text) override;
  void Display(const std::string& line) override;
  void ShowStatistics(const std::string& line) override;
  void ConnectionChanged(bool connected) override;
  void RememberRemoteFolder(const std::string& folder) override;

 private:
  template <typename F>
  void Post(F f) {
    QMetaObject::invokeMethod(&context_, std::move(f), Qt::AutoConnection);
  }

  QObject& context_;
  IFtpSessionView& target_;
};

}  // namespace glx::ftp
