#pragma once
#include <QString>
#include <QtGlobal>

namespace tv {

// "Progress: Frame 12 - Size 488 kb", from 1000 kb on "... Size 2.0 Mb"; the three words come
// from the language tables.
QString ProgressText(const QString& progress, const QString& frame, const QString& size, int frameNumber,
                     qint64 bytes);
// Seconds left: the whole seconds taken so far scaled to the whole run, less those taken.
int EtaSeconds(qint64 elapsedSeconds, int totalFrames, int frameIndex);
QString EtaText(int seconds);

} // namespace tv
