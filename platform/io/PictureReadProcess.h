#pragma once
#include "platform/io/PictureFiles.h"

#include <QImage>
#include <QString>

namespace tv::io {

// A decoder is a library call that cannot be stopped between its steps: a looping animation,
// or a PDF page of nested tiling patterns (poppler does not ask its abort check inside a
// pattern's tiles), runs for hours whatever a cancel says, and a damaged file can crash it. So
// every picture the program reads while its window waits is decoded in a process of its own,
// started from this program's own executable, and killed on a cancel, a close or at the time
// limit; the picture comes back through a pipe. The process is started afresh (not only
// forked): a fork of this many-threaded program would inherit locks held by its other threads
// and could hang in its first decoding call.

// Every main() calls this first: when the process was started to read a picture, it reads it,
// writes it to standard output and ends; otherwise it returns -1 and changes nothing.
int ReadPictureIfAsked(int argc, char** argv);

// Reads the picture in such a process while the calling thread pumps, reports progress and
// passes a cancel on. A picture whose decoded size does not fit into availableBytes is refused
// before it is taken over. Null on failure or cancel (error says which, cancelled tells them
// apart).
QImage ReadPictureInChild(const QString& path, const PictureReadWait& wait, std::uint64_t availableBytes,
                          QString* error, bool* cancelled);

} // namespace tv::io
