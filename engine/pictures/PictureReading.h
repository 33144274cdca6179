#pragma once
#include <QImage>
#include <QString>

namespace tv {

class App;

struct PictureFileRead {
    QImage image;   // null when the file could not be read or the read was cancelled
    QString error;  // why it could not be read
    bool cancelled = false;
};

// Reads a picture file as every load of the program does: decoded in a process of its own while
// the window keeps answering, with the share of the file read in the gauge and the status bar.
// The update button's "Cancel" (or an abort of the run the load belongs to), Esc and closing the
// program end it at once; so does the time limit, with a reason. One read at a time: a second
// request while one runs is refused.
PictureFileRead ReadPictureFile(App& app, const QString& path);

// The message for a picture file that cannot be read: its name and the reason.
QString PictureReadMessage(const App& app, const QString& fileName, const QString& error);

} // namespace tv
