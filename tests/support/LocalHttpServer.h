#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tv::test {

// A tiny HTTP/1.0 server on 127.0.0.1 (a free port) for the network tests, answering from a
// table of canned replies on its own thread. Only the loopback address is ever used.
class LocalHttpServer {
public:
    struct Reply {
        Reply(int status = 200, QByteArray body = {}, QByteArray extraHeaders = {}, qint64 sendOnly = -1,
              int chunkBytes = 0, int chunkDelayMs = 0)
            : status(status), body(std::move(body)), extraHeaders(std::move(extraHeaders)),
              sendOnly(sendOnly), chunkBytes(chunkBytes), chunkDelayMs(chunkDelayMs) {}
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // "Location: ...\r\n" lines
        qint64 sendOnly = -1;    // >= 0: announce the whole body but send only this many bytes
        int chunkBytes = 0;      // > 0: send in chunks of this size ...
        int chunkDelayMs = 0;    // ... with this pause between them
    };

    LocalHttpServer();
    ~LocalHttpServer();

    bool listening() const { return fd_ >= 0; }
    int port() const { return port_; }
    QString url(const QString& path) const;
    void set(const QString& path, Reply reply);
    std::vector<QString> requests() const;

private:
    void run();
    void serve(int client);

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<QString, Reply> replies_;
    std::vector<QString> requests_;
    std::thread thread_;
};

} // namespace tv::test
