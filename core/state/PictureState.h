#pragma once
#include <QString>
#include <QStringList>

namespace tv {

// State around the source picture: the white rim and the recent-pictures list.
struct PictureState {
    int RimWidth = 0; // white rim of the work source, in pixels

    // Most recent first; the built-in start picture may be the only entry.
    QStringList RecentPictures;
    int RecentIndex = 1;    // 1-based entry being loaded
    QString BuiltinPicture; // path of the built-in start picture while it is listed

    QString OpenPictureFileName; // proposed name of the picture open dialog
    // A picture loaded during start-up reaches the source preview only once the main window is
    // shown (the preview's page is not the one shown first).
    bool PreviewPending = false;

    // A picture file is being read in its reading process (the window keeps answering
    // meanwhile); CancelLoad asks that read to stop (Esc, closing the program). A read still
    // running after ReadTimeLimitMs is stopped and reported.
    bool Loading = false;
    bool CancelLoad = false;
    int ReadTimeLimitMs = 60 * 1000; // a real picture takes seconds
};

} // namespace tv
