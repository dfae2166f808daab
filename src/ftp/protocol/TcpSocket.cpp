/*
 * Implements the bounded waits on poll. WaitFor polls the socket, and a Waker's pipe when given,
 * once; WaitUntil repeats that against a deadline and drains wakes the Interrupt does not confirm;
 * Connect, Send and WaitReadable all wait through these two. Connect resolves with getaddrinfo and
 * tries each address on a non-blocking socket, keeping the descriptor only once SO_ERROR reports
 * success. Send and Receive loop over EINTR and EAGAIN, and failures come back as text from
 * FormatSystemError or a fixed message.
 */
#include "ftp/protocol/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/io/SystemError.h"

namespace glx::ftp {

namespace {

// A negative timeout becomes 0, so poll only checks and returns instead of waiting without end,
// which is what poll does with a negative value.
int PollMillis(Timeout timeout) { return timeout.count() < 0 ? 0 : static_cast<int>(timeout.count()); }

// Waits for events on fd, or for waker (may be null); errno is kept on Failed.
WaitResult WaitFor(int fd, short events, Timeout timeout, const Waker* waker = nullptr) {
  // With no waker the second slot holds -1 and the count passed to poll is 1, so it is never
  // watched.
  pollfd entries[2] = {{fd, events, 0}, {waker ? waker->fd() : -1, POLLIN, 0}};
  for (;;) {
    int count = ::poll(entries, waker ? 2 : 1, PollMillis(timeout));
    if (count == 0) return WaitResult::TimedOut;
    if (count < 0) {
      if (errno == EINTR) continue;
      return WaitResult::Failed;
    }
    // A wake wins over a ready socket when both fire. Ready also covers POLLERR and POLLHUP, which
    // poll reports without being asked; Connect relies on SO_ERROR to tell these apart.
    if (waker && (entries[1].revents & POLLIN)) return WaitResult::Woken;
    return WaitResult::Ready;
  }
}

// The time left in milliseconds: a deadline 250 ms ahead gives 250, and a deadline already past
// gives 0, so the poll does not block.
int MillisUntil(Deadline deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return PollMillis(left);
}

// Waits for events on fd until the deadline; a wake that the interrupt (may
// be null) confirms as a cancel ends it with Woken.
WaitResult WaitUntil(int fd, short events, Deadline deadline, const Interrupt* interrupt) {
  Waker* waker = interrupt ? interrupt->waker : nullptr;
  for (;;) {
    WaitResult waited = WaitFor(fd, events, Timeout(MillisUntil(deadline)), waker);
    if (waited != WaitResult::Woken) return waited;
    // The pipe is emptied so the next poll does not return at once. A wake that is not confirmed
    // (no cancelled function, or it answers false) goes back to waiting with only the time that is
    // left.
    waker->Drain();
    if (interrupt->cancelled && interrupt->cancelled()) return WaitResult::Woken;
    if (std::chrono::steady_clock::now() >= deadline) return WaitResult::TimedOut;
  }
}

struct AddrInfoDeleter {
  void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};

}  // namespace

// The port is stored in network byte order; any family other than AF_INET6 is written as IPv4.
SocketAddress SocketAddress::WithPort(int port) const {
  SocketAddress copy = *this;
  auto net_port = htons(static_cast<uint16_t>(port));
  if (copy.storage.ss_family == AF_INET6) {
    reinterpret_cast<sockaddr_in6*>(&copy.storage)->sin6_port = net_port;
  } else {
    reinterpret_cast<sockaddr_in*>(&copy.storage)->sin_port = net_port;
  }
  return copy;
}

Waker::Waker() {
  int ends[2];
  // Both ends are non-blocking: Wake cannot block on a full pipe, and Drain stops with EAGAIN once
  // the pipe is empty.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    read_end_ = FileDescriptor(ends[0]);
    write_end_ = FileDescriptor(ends[1]);
  }
}

void Waker::Wake() {
  char byte = 1;
  // A full pipe already holds a wake; nothing is lost when this write fails.
  [[maybe_unused]] auto written = ::write(write_end_.get(), &byte, 1);
}

void Waker::Drain() {
  char buffer[64];
  while (::read(read_end_.get(), buffer, sizeof buffer) > 0) {
  }
}

WaitResult TcpSocket::Connect(const std::string& host, const std::string& port, Timeout timeout,
                              std::string& error, const Interrupt* interrupt) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // AF_UNSPEC asks for both IPv4 and IPv6 addresses.
  int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (status != 0) {
    error = "Cannot resolve " + host + ": " + ::gai_strerror(status);
    return WaitResult::Failed;
  }
  std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
  WaitResult result = WaitResult::Failed;
  // Each address gets the full timeout. Ready or Woken ends the loop; otherwise the result and
  // error of the last address are kept. With two addresses, where the first times out and the
  // second refuses, the answer is Failed with the refusal's text.
  for (addrinfo* info = found; info != nullptr; info = info->ai_next) {
    SocketAddress address;
    std::memcpy(&address.storage, info->ai_addr, info->ai_addrlen);
    address.length = info->ai_addrlen;
    result = Connect(address, timeout, error, interrupt);
    if (result == WaitResult::Ready || result == WaitResult::Woken) return result;
  }
  return result;
}

WaitResult TcpSocket::Connect(const SocketAddress& address, Timeout timeout, std::string& error,
                              const Interrupt* interrupt) {
  // The old connection is closed first; fd_ and peer_ are set only once a connect succeeds.
  Close();
  FileDescriptor fd(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.valid()) {
    error = FormatSystemError(0);
    return WaitResult::Failed;
  }
  // A non-blocking connect normally answers EINPROGRESS; an immediate success skips the wait.
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
    if (errno != EINPROGRESS) {
      error = FormatSystemError(0);
      return WaitResult::Failed;
    }
    WaitResult waited = WaitUntil(fd.get(), POLLOUT, std::chrono::steady_clock::now() + timeout, interrupt);
    if (waited == WaitResult::Woken) {
      error = "Canceled";
      return waited;
    }
    if (waited == WaitResult::TimedOut) {
      error = "Connection timed out";
      return waited;
    }
    int code = 0;
    socklen_t length = sizeof code;
    // A writable socket means the connect has finished, not that it succeeded; SO_ERROR holds the
    // outcome.
    if (waited == WaitResult::Failed || ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &code, &length) != 0 ||
        code != 0) {
      // The socket's own error code when it has one, else errno from the failed poll or
      // getsockopt.
      error = FormatSystemError(code != 0 ? code : errno);
      return WaitResult::Failed;
    }
  }
  fd_ = std::move(fd);
  peer_ = address;
  return WaitResult::Ready;
}

bool TcpSocket::SendAll(const char* data, size_t size, Timeout timeout, std::string& error) {
  size_t sent = 0;
  // With no waker, Woken cannot come back, so only Ready counts as success.
  return Send(data, size, sent, timeout, nullptr, error) == WaitResult::Ready;
}

WaitResult TcpSocket::Send(const char* data, size_t size, size_t& sent, Timeout timeout, const Waker* waker,
                           std::string& error) {
  sent = 0;
  while (sent < size) {
    // MSG_NOSIGNAL makes a closed peer fail with an error instead of raising SIGPIPE.
    ssize_t count = ::send(fd_.get(), data + sent, size - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      error = FormatSystemError(0);
      return WaitResult::Failed;
    }
    // Each stall gets the full timeout again, so the bound holds per wait, not for the whole send.
    // On Woken, error is left as it was and sent tells how far the send got.
    WaitResult waited = WaitFor(fd_.get(), POLLOUT, timeout, waker);
    if (waited == WaitResult::TimedOut) error = "Timeout while sending";
    if (waited == WaitResult::Failed) error = FormatSystemError(0);
    if (waited != WaitResult::Ready) return waited;
  }
  return WaitResult::Ready;
}

WaitResult TcpSocket::WaitReadable(Timeout timeout, const Waker* waker) const {
  return WaitFor(fd_.get(), POLLIN, timeout, waker);
}

WaitResult TcpSocket::WaitReadable(Deadline deadline, const Interrupt* interrupt) const {
  return WaitUntil(fd_.get(), POLLIN, deadline, interrupt);
}

long TcpSocket::Receive(char* buffer, size_t size, std::string& error) {
  for (;;) {
    ssize_t got = ::recv(fd_.get(), buffer, size, 0);
    // 0 means the peer closed.
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    // EAGAIN on a non-blocking socket means nothing is waiting to be read.
    if (errno == EAGAIN) {
      error = "No data";
      return -1;
    }
    error = FormatSystemError(0);
    return -1;
  }
}

}  // namespace glx::ftp
