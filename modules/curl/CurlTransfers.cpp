// The libcurl module: the update client's transfers, loaded on the first update check.
#include "platform/net/TransferModule.h"

#include <curl/curl.h>
#include <memory>

namespace tv::net {

namespace {

// Returning less than n makes libcurl stop with CURLE_WRITE_ERROR, which is how a sink that
// refuses data ends the transfer.
std::size_t writeData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    return t->sink(data, n) ? n : 0;
}

// Headers beyond this many bytes in all are refused: an answer is a few hundred bytes of headers,
// and libcurl would hold whatever a server sends.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

// Counts the header bytes of one transfer; stops it once they pass the limit.
std::size_t headerData(char*, std::size_t size, std::size_t count, void* user) {
    auto* bytes = static_cast<std::size_t*>(user);
    const std::size_t n = size * count;
    *bytes += n;
    // The count stays above the limit after a refusal. get relies on that to tell this stop from a
    // refusing sink, since both end in CURLE_WRITE_ERROR.
    return *bytes <= kMaxHeaderBytes ? n : 0;
}

// libcurl also calls this while no data arrives, so a cancel takes effect during a stall. A result
// other than 0 aborts the transfer; total is 0 while the size is not known.
int progressData(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->cancelled->load()) return 1;
    if (t->progress) t->progress(qint64(total), qint64(now));
    return 0;
}

// Below this many bytes a second for the stall time, a transfer has stopped making progress.
constexpr long kStallBytesPerSecond = 64;

QString tooLarge(const QString& host) {
    return QStringLiteral("The server \"%1\" sent more than can be accepted, so its answer was refused as "
                          "too large.")
        .arg(host);
}

// What went wrong, in words a person can act on; libcurl's own texts name its internals.
QString transferError(CURL* c, CURLcode rc, const QUrl& url, long stallSeconds, bool headersTooLarge) {
    const QString host = url.host();
    // libcurl reports a header line past its own limit as a lack of memory.
    if (headersTooLarge || rc == CURLE_OUT_OF_MEMORY) return tooLarge(host);
    const QString address = url.toString();
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Stays 0 when no connection was made, which is what separates the two kinds of timeout below.
    curl_off_t connectedAfter = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connectedAfter);
    switch (rc) {
    // libcurl also gives this code when a redirect leads to a protocol that is not allowed, such
    // as plain http.
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("The server sent the program on to an address that is not read: updates "
                              "are read over HTTPS only (%1).")
            .arg(address);
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("The address \"%1\" is not a web address.").arg(address);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("The server \"%1\" was not found. Check the internet connection.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("The server \"%1\" could not be reached. Check the internet connection.")
            .arg(host);
    // One code stands for both limits set in get, the connection timeout and the low speed time.
    // The 30 seconds in the first text repeat CURLOPT_CONNECTTIMEOUT and have to change with it.
    case CURLE_OPERATION_TIMEDOUT:
        if (connectedAfter <= 0)
            return QStringLiteral("The server \"%1\" did not answer within 30 seconds.").arg(host);
        return QStringLiteral("The server \"%1\" stopped sending: almost nothing arrived for %2 seconds, so "
                              "the transfer was given up.")
            .arg(host)
            .arg(stallSeconds);
    // CURLOPT_FAILONERROR turns HTTP answers of 400 and above into this code; the status tells a
    // missing file from other refusals.
    case CURLE_HTTP_RETURNED_ERROR:
        if (status == 404 || status == 410)
            return QStringLiteral("The server has no such file (error %1): %2").arg(status).arg(address);
        return QStringLiteral("The server refused the request (error %1): %2").arg(status).arg(address);
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("The server sent the program on too many times (%1).").arg(address);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return QStringLiteral("The certificate of \"%1\" could not be verified, so nothing was read from it.")
            .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("A secure connection to \"%1\" could not be made.").arg(host);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("The connection to \"%1\" broke off before the transfer was complete.").arg(host);
    default:
        return QStringLiteral("The transfer from \"%1\" failed (network error %2).").arg(host).arg(int(rc));
    }
}

// Holds libcurl's global set-up for as long as the object lives. Each get makes a handle of its
// own, so no options or connections carry over from one transfer to the next.
class CurlTransfers final : public TransferModule {
public:
    CurlTransfers() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlTransfers() { curl_global_cleanup(); }

    // Blocks until the transfer ends. An empty string means success, anything else is the message
    // to show.
    QString get(const QUrl& url, Transfer& t, long stallSeconds, const QByteArray& agent) const override {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl) return QStringLiteral("The network library could not be started.");
        CURL* c = curl.get();
        const QByteArray address = url.toEncoded();
        const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        curl_easy_setopt(c, CURLOPT_URL, address.constData());
        // A transfer that starts on https stays on it. One that starts on http may use it for the
        // first request, but the next line lets redirects lead only to https.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, https ? "https" : "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate carries the host's name; the line before checks only who
        // issued it.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without this, the body of an error page would reach the sink as if it were the file
        // asked for.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        // Keeps libcurl from using signals for its timeouts, which is needed when transfers run in
        // a program with several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        // A server that trickles a few bytes a second would otherwise hold the transfer for ever.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
        // There is no limit on the whole duration, so a large file on a slow line can finish. With
        // stallSeconds at 20, only 20 seconds below 64 bytes a second end it.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeData);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressData);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        // Progress calls are off by default, and without them progressData would never see a
        // cancel.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        std::size_t headerBytes = 0;
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, headerData);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &headerBytes);
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK) return {};
        // Asked before the other causes, because a cancel reaches this point as an ordinary
        // libcurl error code.
        if (t.cancelled->load()) return QStringLiteral("Cancelled.");
        const bool headersTooLarge = headerBytes > kMaxHeaderBytes;
        // The sink's own reason is more exact than a network message, but it counts only when the
        // header limit was not what stopped the transfer.
        if (rc == CURLE_WRITE_ERROR && !headersTooLarge && !t.sinkError.isEmpty()) return t.sinkError;
        return transferError(c, rc, url, stallSeconds, headersTooLarge);
    }
};

} // namespace

} // namespace tv::net

// C linkage keeps the name unmangled and the visibility exports it, so the function can be looked
// up by name in the loaded module.
extern "C" __attribute__((visibility("default"))) void* TiravoxTransferModule(int interfaceVersion) {
    // Made on the first call and kept by the module, so the caller must not delete what it gets.
    static tv::net::CurlTransfers module;
    if (interfaceVersion != tv::net::kTransferModuleVersion) return nullptr;
    // Cast to the base class first: a void* keeps no type, so it has to hold the address of the
    // TransferModule part that the caller casts it back to.
    return static_cast<tv::net::TransferModule*>(&module);
}
