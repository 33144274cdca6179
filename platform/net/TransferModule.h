#pragma once
#include <QString>
#include <QUrl>
#include <atomic>
#include <cstddef>
#include <functional>

namespace tv::net {

// The interface between the program and its libcurl module (libtiravox_curl.so, loaded on the
// first update check). Raise kTransferModuleVersion on any change here.
inline constexpr int kTransferModuleVersion = 1;
inline constexpr char kTransferModuleFile[] = "libtiravox_curl.so";
inline constexpr char kTransferModuleFactory[] = "TiravoxTransferModule";

struct Transfer {
    const std::atomic<bool>* cancelled = nullptr;
    std::function<bool(const char*, std::size_t)> sink; // false stops the transfer
    std::function<void(qint64 total, qint64 now)> progress;
    QString sinkError; // why the sink stopped
};

class TransferModule {
public:
    // One GET of an allowed address into the transfer's sink, certificates checked and redirects
    // followed to HTTPS only; the error text, empty on success.
    virtual QString get(const QUrl& url, Transfer& t, long stallSeconds, const QByteArray& userAgent) const = 0;

protected:
    ~TransferModule() = default; // the module's own object, alive while the process is
};

} // namespace tv::net
