#pragma once
#include "platform/net/UpdatePage.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace tv::net {

// Whether the client may fetch this address: HTTPS, or plain HTTP to a loopback address only.
// Gives the reason when it may not.
bool UpdateAddressAllowed(const QUrl& url, QString* why = nullptr);

// The update check and download over libcurl. The transfer runs on a worker thread; its events
// arrive on the thread that made the client (through its event loop), in the order: after get
// info, then update available or no update found; before download, download (progress), after
// download. A failure ends either step with OnError instead. Certificates are always checked and
// redirects are followed to HTTPS addresses only. Nothing downloaded is ever run: the file is
// saved under a plain, visible name made from the page's file name and nothing else is done with it.
class UpdateClient {
public:
    UpdateClient();
    ~UpdateClient(); // cancels a running transfer and waits for the worker
    UpdateClient(const UpdateClient&) = delete;
    UpdateClient& operator=(const UpdateClient&) = delete;

    void setProductInfoAddress(const QString& address) { address_ = address; }
    QString productInfoAddress() const { return address_; }
    void setProductVersion(const QString& version) { ownVersion_ = version; }
    QString productVersion() const { return ownVersion_; }

    // The page of the last successful check.
    const UpdatePage& page() const { return page_; }
    // The name the download is saved under (DownloadFileName of the page); empty when the page
    // gives no usable name.
    QString targetFileName() const;

    bool busy() const { return busy_; }
    // Starts reading the page; false (and no event) while a transfer runs.
    bool checkForAnUpdate();
    // Starts downloading the page's file into the folder under targetFileName(), replacing a file
    // of that name; false (and no event) while a transfer runs or before a successful check.
    bool downloadTheUpdate(const QString& targetFolder);
    // Stops a running transfer and waits for it; no event of it arrives afterwards.
    void cancel();

    std::function<void()> OnAfterGetInfo;
    std::function<void()> OnUpdateAvailable;
    std::function<void()> OnNoUpdateFound;
    std::function<void(const QString& fileName)> OnBeforeDownload;
    std::function<void(qint64 total, qint64 downloaded)> OnDownload;
    std::function<void(const QString& fileName)> OnAfterDownload;
    std::function<void(const QString& message)> OnError;

    // A transfer that gets less than a few bytes a second for this long is given up (30 s; the
    // tests shorten it).
    void setStallSeconds(int seconds) { stallSeconds_ = std::max(1, seconds); }

    // Limits of what is read.
    static constexpr qint64 kMaxPageBytes = 1 << 20;
    static constexpr qint64 kMaxFileBytes = qint64(4) << 30;

private:
    struct Job;
    void start(std::function<void(Job&)> work);
    void finish(unsigned generation);
    void post(unsigned generation, std::function<void()> event);

    QString address_;
    QString ownVersion_;
    UpdatePage page_;
    QUrl pageUrl_; // where the page was read (after a redirection tag)
    int stallSeconds_ = 30;
    bool haveInfo_ = false;
    bool busy_ = false;
    std::atomic<bool> cancelled_{false};
    unsigned generation_ = 0;
    std::thread worker_;
    std::unique_ptr<QObject> context_; // events are queued to it; dropped once it is gone
};

} // namespace tv::net
