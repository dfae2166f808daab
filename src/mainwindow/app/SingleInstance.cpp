#include "mainwindow/app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

namespace glx {
namespace {

// Connecting and writing wait only while the first instance's queue of
// connections it has not accepted yet is full.
constexpr int kConnectTimeoutMs = 8000;
// A first instance listens a moment after it took the lock; a lock held
// longer than this with nobody listening is an orphan's.
constexpr int kListenGraceMs = 2000;
constexpr int kConnectRetryMs = 50;

}  // namespace

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

SingleInstance::~SingleInstance() {
  // The socket file goes first: while the lock is still held, no later start
  // can mistake the missing socket for an orphan's.
  server_.close();
}

SingleInstance::Claim SingleInstance::ClaimInstance() {
  if (folder_.isEmpty()) return Claim::Unguarded;
  if (!TakeLock()) {
    if (!lock_.valid()) return Claim::Unguarded;
    return AskFirstToRaise() ? Claim::HandedOver : Claim::Orphaned;
  }
  // Holding the lock, any socket file left there is a dead instance's.
  QLocalServer::removeServer(SocketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(SocketPath())) return Claim::Unguarded;
  return Claim::First;
}

bool SingleInstance::TakeLock() {
  const QByteArray path = LockPath().toLocal8Bit();
  lock_ = FileDescriptor(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock_.valid()) return false;
  return ::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0;
}

// The answer is not waited for: a first instance whose event loop is stuck
// in a long operation, or whose process is stopped, still has its window and
// unsaved edits, and reads the request from its socket once it runs again.
bool SingleInstance::AskFirstToRaise() const {
  QLocalSocket socket;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(kConnectTimeoutMs)) break;
    if (waited.elapsed() > kListenGraceMs) return false;
    QThread::msleep(kConnectRetryMs);
  }
  socket.write(QByteArray(kRaiseRequest) + '\n');
  return socket.waitForBytesWritten(kConnectTimeoutMs);
}

void SingleInstance::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        if (request == kRaiseRequest) {
          socket->write("ok\n");
          Q_EMIT RaiseRequested();
        } else if (request == kQuitRequest && allowQuit_) {
          socket->write("ok\n");
          Q_EMIT QuitRequested();
        } else if (request.startsWith(kClickRequest) && allowQuit_) {
          socket->write("ok\n");
          Q_EMIT ClickRequested(QString::fromUtf8(request.mid(qstrlen(kClickRequest))));
        } else {
          socket->write("unknown\n");
        }
        socket->flush();
      }
    });
  }
}

}  // namespace glx
