#pragma once
// One running program per user. The first start holds an flock'ed lock
// file and listens on a local socket beside it, both in the user's private
// 0700 runtime folder; a later start finds the lock taken, asks the first
// over the socket to bring its window to the front and ends. A lock that is
// held while nothing listens belongs to an instance without a window.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "platform/io/FileDescriptor.h"

namespace glx {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    First,       // this is the one instance; listening
    HandedOver,  // another instance was sent the request to come to the front
    Orphaned,    // another instance holds the lock but nothing listens
    Unguarded,   // no private runtime folder: runs without the guard
  };

  // folder: the private runtime folder ("" when none could be made).
  explicit SingleInstance(QString folder);
  ~SingleInstance() override;

  Claim ClaimInstance();

  // The request a later start sends, and those a test run may send to
  // close the window or click a named button or command ("click NAME"),
  // honoured only when quit requests are allowed.
  static constexpr const char* kRaiseRequest = "raise";
  static constexpr const char* kQuitRequest = "quit";
  static constexpr const char* kClickRequest = "click ";
  void AllowQuitRequests() { allowQuit_ = true; }

  QString LockPath() const { return folder_ + "/instance.lock"; }
  QString SocketPath() const { return folder_ + "/instance.socket"; }

 Q_SIGNALS:
  void RaiseRequested();
  void QuitRequested();
  void ClickRequested(const QString& name);

 private:
  bool TakeLock();
  // False when nothing listens on the socket.
  bool AskFirstToRaise() const;
  void Answer();

  QString folder_;
  FileDescriptor lock_;
  QLocalServer server_;
  bool allowQuit_ = false;
};

}  // namespace glx
