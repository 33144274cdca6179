/*
 * Runs one job at a time on a worker thread: reading the update page or saving the file it names.
 * start() gives each job a generation number, and the worker hands its results to post(), which
 * queues them to the client's thread and drops them there if the number is out of date. The worker
 * uses copies of the settings and shares the atomic cancelled_ with the client. A check must have
 * filled page_ and pageUrl_ before a download can begin, and both jobs fetch through perform(),
 * which tests the address first.
 */
#include "platform/net/UpdateClient.h"

#include "Version.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/ModuleLoader.h"
#include "platform/io/SafeFiles.h"
#include "platform/net/TransferModule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QFileDevice>

namespace tv::net {

namespace {

// "localhost", "::1" or a dotted IPv4 address of 127.0.0.0/8.
bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (host == QLatin1String("::1")) return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    // Short forms such as "127.1" are refused: all four parts must be written out.
    if (parts.size() != 4) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.size() > 3 || v < 0 || v > 255) return false;
        // toInt() also accepts a sign, so "+1" would pass the range test; each character must be a
        // plain digit.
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

// One GET of the address into the transfer's sink; the error text, empty on success.
QString perform(const QUrl& url, Transfer& t, long stallSeconds) {
    QString why;
    // Page, redirection tag and download addresses all pass this test, and a refused one returns
    // before the module is set up.
    if (!UpdateAddressAllowed(url, &why)) return why;
    // Static, so the first allowed fetch creates the module object and later ones share it.
    static io::Module module(kTransferModuleFile, kTransferModuleFactory, kTransferModuleVersion);
    auto* transfers = static_cast<const TransferModule*>(module.instance(&why));
    if (!transfers) return QStringLiteral("checking for updates is not available: ") + why;
    return transfers->get(url, t, stallSeconds, QByteArray("Tiravox/") + kVersion);
}

} // namespace

// Carries the run's number to the worker. It lives on the worker's stack, so queued events copy
// the number instead of referring to the job.
struct UpdateClient::Job {
    unsigned generation;
};

// The context object belongs to the thread that creates the client, which is why queued events run
// there.
UpdateClient::UpdateClient() : context_(std::make_unique<QObject>()) {}

UpdateClient::~UpdateClient() {
    // The worker must be joined before the context goes, since post() uses it from the worker.
    cancel();
    context_.reset();
}

QString UpdateClient::targetFileName() const {
    return DownloadFileName(page_);
}

void UpdateClient::post(unsigned generation, std::function<void()> event) {
    QMetaObject::invokeMethod(
        context_.get(),
        [this, generation, event = std::move(event)] {
            // Compared when the event runs, not when it is queued, so a cancel in between still
            // drops it. It also keeps generation_ off the worker thread.
            if (generation == generation_) event();
        },
        Qt::QueuedConnection);
}

// Ends a run on the client's thread. The worker posts this as its last step, so the join is short;
// callers invoke their callback afterwards, when busy_ is already false and a new job may start
// from it.
void UpdateClient::finish(unsigned generation) {
    if (generation != generation_) return;
    if (worker_.joinable()) worker_.join();
    busy_ = false;
}

void UpdateClient::start(std::function<void(Job&)> work) {
    // Assigning to a std::thread that is still joinable ends the program, so the old worker is
    // joined first.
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
    // Until this check brings a page, downloadTheUpdate() refuses, even if an earlier check
    // succeeded.
    haveInfo_ = false;
    const QUrl first = QUrl(address_.trimmed());
    const QString own = ownVersion_;
    // Address, version and stall time are copied here, so the setters can be called while the
    // worker runs.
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
                // Tested before appending, so the buffer holds at most 1048576 bytes; a page of
                // exactly that size is accepted.
                if (bytes.size() + qint64(n) > kMaxPageBytes) {
                    t.sinkError = QStringLiteral("The update page is too large.");
                    return false;
                }
                bytes.append(data, qsizetype(n));
                return true;
            };
            const QString error = perform(url, t, stallSeconds);
            // A cancelled run ends without an event, so this comes before the error test, which
            // would report the stopped transfer as a failure.
            if (cancelled_) return;
            if (!error.isEmpty()) return fail(error);
            page = ParseUpdatePage(bytes);
            if (!page) return fail(QStringLiteral("The page %1 is not an update page.").arg(url.toString()));
            if (page->redirection.isEmpty()) break;
            if (hop == 1)
                return fail(QStringLiteral("The update page %1 moved more than once.").arg(first.toString()));
            // A relative redirection is resolved against the page that held it. The second pass
            // must find a page without a redirection, or the check fails.
            url = url.resolved(QUrl(page->redirection));
        }
        const std::optional<int> order = CompareVersions(own, page->version);
        // Queued before the verdict, so OnAfterGetInfo comes first, even when the version turns
        // out unreadable. busy_ is still true then, so a download cannot be started from that
        // callback.
        post(job.generation, [this, p = *page, url] {
            page_ = p;
            pageUrl_ = url;
            haveInfo_ = true;
            if (OnAfterGetInfo) OnAfterGetInfo();
        });
        if (!order) {
            // What the page holds in place of a version may be of any length.
            const QString version =
                page->version.size() <= 40 ? page->version : page->version.left(39) + QChar(0x2026);
            return fail(QStringLiteral("The version \"%1\" on the update page cannot be read.").arg(version));
        }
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
    // Resolved against the address where the page was finally read, which differs from address_
    // after a redirection tag.
    const QUrl url = pageUrl_.resolved(QUrl(page_.download));
    const QString path = QDir(targetFolder).filePath(name);
    // An empty download address would resolve to the page itself, so whether one was given is
    // noted separately.
    const bool named = !page_.download.isEmpty();
    start([this, name, url, path, named, stallSeconds = long(stallSeconds_)](Job& job) {
        const unsigned g = job.generation;
        auto fail = [&](const QString& message) {
            post(g, [this, g, message] {
                finish(g);
                if (OnError) OnError(message);
            });
        };
        // The method has already returned true here, so a missing name is reported through
        // OnError.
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
                    // The limit is 4294967296 bytes, tested before the write so that the temporary
                    // file cannot grow past it.
                    if (written + qint64(n) > kMaxFileBytes) {
                        t.sinkError = QStringLiteral("The update file is too large.");
                        return false;
                    }
                    // A short write counts as a failure, since going on would leave a gap in the
                    // file.
                    if (file.write(data, qint64(n)) != qint64(n)) {
                        const auto* f = qobject_cast<QFileDevice*>(&file);
                        t.sinkError = QStringLiteral("%1 could not be written (%2).")
                                          .arg(path, f ? io::FileWriteError(*f) : file.errorString());
                        return false;
                    }
                    written += qint64(n);
                    return true;
                };
                t.progress = [&](qint64 total, qint64 now) {
                    // At most one report per 50 ms, so a fast transfer does not flood the event
                    // queue.
                    if (sinceReport.elapsed() < 50) return;
                    sinceReport.restart();
                    post(g, [this, total, now] {
                        if (OnDownload) OnDownload(total, now);
                    });
                };
                error = perform(url, t, stallSeconds);
                // False makes the save drop its temporary file, so an error or a cancel leaves the
                // old file in place.
                return error.isEmpty() && !cancelled_;
            },
            &saveError);
        if (cancelled_) return;
        // A failed transfer makes the save fail too, so its own error is reported ahead of
        // saveError.
        if (!error.isEmpty()) return fail(error);
        if (!saved) return fail(QStringLiteral("%1 could not be written (%2).").arg(path, saveError));
        post(g, [this, g, written, name] {
            // The last progress report may have been held back by the 50 ms limit; this one shows
            // the full size.
            if (OnDownload) OnDownload(written, written);
            finish(g);
            if (OnAfterDownload) OnAfterDownload(name);
        });
    });
    return true;
}

void UpdateClient::cancel() {
    // Raised before the join, so events already queued and those posted while waiting are both out
    // of date. haveInfo_ is left alone, so a cancelled download can be started again without a new
    // check.
    ++generation_; // events of the stopped transfer are dropped
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
    busy_ = false;
    // Cleared only after the join; earlier, the worker could miss the request to stop.
    cancelled_ = false;
}

} // namespace tv::net
