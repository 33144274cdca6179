#include "platform/net/UpdateClient.h"

#include "Version.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/SafeFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QFileDevice>
#include <curl/curl.h>

namespace tv::net {

namespace {

// "localhost", "::1" or a dotted IPv4 address of 127.0.0.0/8.
bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == QLatin1String("::1")) return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255) return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return parts[0].toInt() == 127;
}

} // namespace

bool UpdateAddressAllowed(const QUrl& url, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QStringLiteral("The address \"%1\" is not a web address.").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        if (isLoopbackHost(host)) return true;
        return refuse(QStringLiteral("The address \"%1\" is refused: updates are read over HTTPS only.")
                          .arg(url.toString()));
    }
    return refuse(QStringLiteral("The address \"%1\" is refused: updates are read over HTTPS only.")
                      .arg(url.toString()));
}

namespace {

struct Transfer {
    const std::atomic<bool>* cancelled = nullptr;
    std::function<bool(const char*, std::size_t)> sink; // false stops the transfer
    std::function<void(qint64 total, qint64 now)> progress;
    QString sinkError; // why the sink stopped
};

std::size_t writeData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    return t->sink(data, n) ? n : 0;
}

int progressData(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->cancelled->load()) return 1;
    if (t->progress) t->progress(qint64(total), qint64(now));
    return 0;
}

// Below this many bytes a second for the stall time, a transfer has stopped making progress.
constexpr long kStallBytesPerSecond = 64;

// What went wrong, in words a person can act on; libcurl's own texts name its internals.
QString transferError(CURL* c, CURLcode rc, const QUrl& url, long stallSeconds) {
    const QString host = url.host();
    const QString address = url.toString();
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t connectedAfter = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connectedAfter);
    switch (rc) {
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
    case CURLE_OPERATION_TIMEDOUT:
        if (connectedAfter <= 0)
            return QStringLiteral("The server \"%1\" did not answer within 30 seconds.").arg(host);
        return QStringLiteral("The server \"%1\" stopped sending: almost nothing arrived for %2 seconds, so "
                              "the transfer was given up.")
            .arg(host)
            .arg(stallSeconds);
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
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("There is not enough memory for the transfer.");
    default:
        return QStringLiteral("The transfer from \"%1\" failed (network error %2).").arg(host).arg(int(rc));
    }
}

// One GET of the address into the transfer's sink; the error text, empty on success.
QString perform(const QUrl& url, Transfer& t, long stallSeconds) {
    QString why;
    if (!UpdateAddressAllowed(url, &why)) return why;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return QStringLiteral("The network library could not be started.");
    CURL* c = curl.get();
    const QByteArray address = url.toEncoded();
    const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QByteArray agent = QByteArray("Tiravox/") + kVersion;
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that trickles a few bytes a second would otherwise hold the transfer for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progressData);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) return {};
    if (t.cancelled->load()) return QStringLiteral("Cancelled.");
    if (rc == CURLE_WRITE_ERROR && !t.sinkError.isEmpty()) return t.sinkError;
    return transferError(c, rc, url, stallSeconds);
}

} // namespace

struct UpdateClient::Job {
    unsigned generation;
};

UpdateClient::UpdateClient() : context_(std::make_unique<QObject>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

UpdateClient::~UpdateClient() {
    cancel();
    context_.reset();
    curl_global_cleanup();
}

QString UpdateClient::targetFileName() const {
    return DownloadFileName(page_);
}

void UpdateClient::post(unsigned generation, std::function<void()> event) {
    QMetaObject::invokeMethod(
        context_.get(),
        [this, generation, event = std::move(event)] {
            if (generation == generation_) event();
        },
        Qt::QueuedConnection);
}

void UpdateClient::finish(unsigned generation) {
    if (generation != generation_) return;
    if (worker_.joinable()) worker_.join();
    busy_ = false;
}

void UpdateClient::start(std::function<void(Job&)> work) {
    if (worker_.joinable()) worker_.join();
    busy_ = true;
    cancelled_ = false;
    const unsigned generation = ++generation_;
    worker_ = std::thread([generation, work = std::move(work)] {
        Job job{generation};
        work(job);
    });
}

bool UpdateClient::checkForAnUpdate() {
    if (busy_) return false;
    haveInfo_ = false;
    const QUrl first = QUrl(address_.trimmed());
    const QString own = ownVersion_;
    start([this, first, own, stallSeconds = long(stallSeconds_)](Job& job) {
        auto fail = [&](const QString& message) {
            post(job.generation, [this, g = job.generation, message] {
                finish(g);
                if (OnError) OnError(message);
            });
        };
        QUrl url = first;
        std::optional<UpdatePage> page;
        // One redirection tag is followed; a page that moved twice is an error.
        for (int hop = 0; hop < 2; ++hop) {
            QByteArray bytes;
            Transfer t;
            t.cancelled = &cancelled_;
            t.sink = [&](const char* data, std::size_t n) {
                if (bytes.size() + qint64(n) > kMaxPageBytes) {
                    t.sinkError = QStringLiteral("The update page is too large.");
                    return false;
                }
                bytes.append(data, qsizetype(n));
                return true;
            };
            const QString error = perform(url, t, stallSeconds);
            if (cancelled_) return;
            if (!error.isEmpty()) return fail(error);
            page = ParseUpdatePage(bytes);
            if (!page) return fail(QStringLiteral("The page %1 is not an update page.").arg(url.toString()));
            if (page->redirection.isEmpty()) break;
            if (hop == 1)
                return fail(QStringLiteral("The update page %1 moved more than once.").arg(first.toString()));
            url = url.resolved(QUrl(page->redirection));
        }
        const std::optional<int> order = CompareVersions(own, page->version);
        post(job.generation, [this, p = *page, url] {
            page_ = p;
            pageUrl_ = url;
            haveInfo_ = true;
            if (OnAfterGetInfo) OnAfterGetInfo();
        });
        if (!order)
            return fail(
                QStringLiteral("The version \"%1\" on the update page cannot be read.").arg(page->version));
        const bool newer = *order < 0;
        post(job.generation, [this, g = job.generation, newer] {
            finish(g);
            if (newer ? bool(OnUpdateAvailable) : bool(OnNoUpdateFound))
                newer ? OnUpdateAvailable() : OnNoUpdateFound();
        });
    });
    return true;
}

bool UpdateClient::downloadTheUpdate(const QString& targetFolder) {
    if (busy_ || !haveInfo_) return false;
    const QString name = targetFileName();
    const QUrl url = pageUrl_.resolved(QUrl(page_.download));
    const QString path = QDir(targetFolder).filePath(name);
    const bool named = !page_.download.isEmpty();
    start([this, name, url, path, named, stallSeconds = long(stallSeconds_)](Job& job) {
        const unsigned g = job.generation;
        auto fail = [&](const QString& message) {
            post(g, [this, g, message] {
                finish(g);
                if (OnError) OnError(message);
            });
        };
        if (name.isEmpty() || !named)
            return fail(QStringLiteral("The update page names no file to download."));
        post(g, [this, name] {
            if (OnBeforeDownload) OnBeforeDownload(name);
        });
        // The file appears under its name only once it is whole and synced; a failed or cut-short
        // download leaves nothing behind and what was there before stays as it was.
        qint64 written = 0;
        QElapsedTimer sinceReport;
        sinceReport.start();
        QString error;
        QString saveError;
        const bool saved = io::SaveFileAtomically(
            path,
            [&](QIODevice& file) {
                Transfer t;
                t.cancelled = &cancelled_;
                t.sink = [&](const char* data, std::size_t n) {
                    if (written + qint64(n) > kMaxFileBytes) {
                        t.sinkError = QStringLiteral("The update file is too large.");
                        return false;
                    }
                    if (file.write(data, qint64(n)) != qint64(n)) {
                        const auto* f = qobject_cast<QFileDevice*>(&file);
                        t.sinkError =
                            QStringLiteral("%1 could not be written (%2).").arg(path, f ? f->errorString() : QString());
                        return false;
                    }
                    written += qint64(n);
                    return true;
                };
                t.progress = [&](qint64 total, qint64 now) {
                    if (sinceReport.elapsed() < 50) return;
                    sinceReport.restart();
                    post(g, [this, total, now] {
                        if (OnDownload) OnDownload(total, now);
                    });
                };
                error = perform(url, t, stallSeconds);
                return error.isEmpty() && !cancelled_;
            },
            &saveError);
        if (cancelled_) return;
        if (!error.isEmpty()) return fail(error);
        if (!saved) return fail(QStringLiteral("%1 could not be written (%2).").arg(path, saveError));
        post(g, [this, g, written, name] {
            if (OnDownload) OnDownload(written, written);
            finish(g);
            if (OnAfterDownload) OnAfterDownload(name);
        });
    });
    return true;
}

void UpdateClient::cancel() {
    ++generation_; // events of the stopped transfer are dropped
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
    busy_ = false;
    cancelled_ = false;
}

} // namespace tv::net
