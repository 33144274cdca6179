/*
 * A small HTTP server on the loopback address that answers each path with the reply set for it and
 * records the paths asked for. The constructor opens the socket and starts one thread, which
 * accepts and serves clients one after another. That thread shares replies_ and requests_ with the
 * callers of set and requests, under mutex_. Setting stop_ ends its loops, and the destructor
 * waits for it before closing the socket.
 */
#include "tests/support/LocalHttpServer.h"

#include <QList>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tv::test {

namespace {

bool sendAll(int fd, const char* data, qint64 n) {
    while (n > 0) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error instead of a SIGPIPE, which would end the test program.
        const ssize_t sent = ::send(fd, data, std::size_t(n), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        n -= sent;
    }
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd_);
        // Keeps the destructor from closing the descriptor a second time.
        fd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    // Started last, since run needs the listening socket.
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Join first: the thread still polls and accepts on fd_.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

QString LocalHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void LocalHttpServer::set(const QString& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::vector<QString> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::run() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The short timeout lets an idle server notice stop_ within about 20 ms.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        serve(client);
        ::close(client);
    }
}

void LocalHttpServer::serve(int client) {
    QByteArray request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers. A client silent for two seconds is dropped
    // without an answer.
    while (!request.contains("\r\n\r\n") && request.size() < 65536 && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, n);
    }
    // "GET /a HTTP/1.1" gives the path "/a"; a line without a second word gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    Reply reply;
    {
        // Held just while the reply is copied, so a slow transfer does not block set or requests.
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        auto it = replies_.find(path);
        if (it == replies_.end())
            reply = Reply{404, "not found"};
        else
            reply = it->second;
    }
    // Content-Length gives the full body size even when sendOnly cuts the body short, so the
    // client sees a broken transfer.
    QByteArray head = "HTTP/1.0 " + QByteArray::number(reply.status) +
                      " X\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                      "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n";
    if (!sendAll(client, head.constData(), head.size())) return;
    const qint64 total =
        reply.sendOnly >= 0 ? std::min<qint64>(reply.sendOnly, reply.body.size()) : reply.body.size();
    // Without chunkBytes the body goes out in one piece. A total of 10 with chunkBytes 4 is sent
    // as 4, 4 and 2.
    const qint64 chunk = reply.chunkBytes > 0 ? reply.chunkBytes : std::max<qint64>(total, 1);
    for (qint64 at = 0; at < total && !stop_; at += chunk) {
        if (!sendAll(client, reply.body.constData() + at, std::min(chunk, total - at))) return;
        if (reply.chunkDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.chunkDelayMs));
    }
}

} // namespace tv::test
