#pragma once
#include "platform/io/PictureFiles.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace tv::io {

// Poppler's abort check is not asked inside the tiles of a pattern, so a page of nested tiling
// patterns draws for hours whatever the callback says. A cancellable read therefore draws the
// page in a process of its own, started from this program's own executable, and kills it on a
// cancel; the rows come back through a pipe. The process is started afresh (not only forked):
// a fork of this many-threaded program would inherit locks held by its other threads and could
// hang on its first drawing call.

// Every main() calls this first: when the process was started to draw a page, it draws it, writes
// it to standard output and returns the exit code; otherwise it returns -1 and changes nothing.
int DrawPdfPageIfAsked(int argc, char** argv);

// Draws the first page of the PDF file at dpi in such a process. pixels is the size the caller
// checked against the memory; a page of another size is refused. Null on failure or cancel (error
// says which).
QImage DrawPdfPageInChild(const QString& path, double dpi, QSize pixels, PictureReadControl& control,
                          QString* error);

} // namespace tv::io
