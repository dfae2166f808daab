#pragma once
// A blocking TCP connection whose every wait is bounded: connect, send and
// receive give up after the timeout they are given, and a wait for data can
// be woken early from another thread through a Waker. Nothing here throws;
// failures come back as a text for the session log.

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/io/FileDescriptor.h"

namespace glx::ftp {

using Timeout = std::chrono::milliseconds;

// An address a connection can be made to (IPv4 or IPv6).
struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  // The same host with another port.
  SocketAddress WithPort(int port) const;
};

// A pipe that breaks a socket wait from any thread.
class Waker {
 public:
  Waker();
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;

  // Safe from any thread; the next or running wait returns at once.
  void Wake();
  // Forgets earlier wakes; called by the waiting thread after it has seen one.
  void Drain();
  int fd() const { return read_end_.get(); }

 private:
  FileDescriptor read_end_;
  FileDescriptor write_end_;
};

enum class WaitResult { Ready, TimedOut, Woken, Failed };

// Lets a wait end early: after a wake of waker, cancelled decides whether
// the wait gives up (true) or goes on (the wake was left from earlier).
struct Interrupt {
  Waker* waker = nullptr;
  std::function<bool()> cancelled;
};

using Deadline = std::chrono::steady_clock::time_point;

class TcpSocket {
 public:
  TcpSocket() = default;

  // Resolves host (a name or a numeric address) and connects to the first
  // address that answers within timeout: Ready when connected, Woken when
  // interrupt (may be null) cancelled the wait; otherwise error holds the
  // reason.
  WaitResult Connect(const std::string& host, const std::string& port, Timeout timeout, std::string& error,
                     const Interrupt* interrupt = nullptr);
  WaitResult Connect(const SocketAddress& address, Timeout timeout, std::string& error,
                     const Interrupt* interrupt = nullptr);

  bool IsOpen() const { return fd_.valid(); }
  void Close() { fd_ = FileDescriptor(); }

  // The address this socket is connected to.
  SocketAddress Peer() const { return peer_; }

  // Sends every byte, each wait bounded by timeout.
  bool SendAll(const char* data, size_t size, Timeout timeout, std::string& error);
  // The same, but a wake of waker (may be null) while the peer is not
  // reading ends it early with Woken; sent tells how many bytes went.
  WaitResult Send(const char* data, size_t size, size_t& sent, Timeout timeout, const Waker* waker,
                  std::string& error);

  // Waits until data (or the peer's close) can be read, the timeout passes,
  // or waker (may be null) is woken.
  WaitResult WaitReadable(Timeout timeout, const Waker* waker) const;
  // The same until the deadline; Woken only for a wake that the interrupt
  // confirms.
  WaitResult WaitReadable(Deadline deadline, const Interrupt* interrupt) const;

  // Reads what is there after WaitReadable answered Ready: the byte count,
  // 0 when the peer closed, -1 on an error (error holds it).
  long Receive(char* buffer, size_t size, std::string& error);

 private:
  FileDescriptor fd_;
  SocketAddress peer_;
};

}  // namespace glx::ftp
