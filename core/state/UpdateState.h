#pragma once
#include "platform/net/UpdateClient.h"

#include <QString>
#include <memory>

namespace tv {

// The update check: its page, the install choice of the information window and the client,
// made when the check is wired (tests that need no network never start one).
struct UpdateState {
    QString UpdatePageAddress; // the settings file's UpdatePage; empty: no page is set
    bool InstallAfterDownload = false;
    QString DownloadFolder; // where the running download is saved
    std::unique_ptr<net::UpdateClient> client;
};

} // namespace tv
