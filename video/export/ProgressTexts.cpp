/*
 * Formats the progress and time-left texts of the video export, without any state.
 */
#include "video/export/ProgressTexts.h"

#include "core/Format.h"
#include "core/Numbers.h"

#include <algorithm>

namespace tv {

QString ProgressText(const QString& progress, const QString& frame, const QString& size, int frameNumber,
                     qint64 bytes) {
    // Mb here means 1000 kb of 1024 bytes, so the two forms meet: 1024000 bytes read 1.0 Mb.
    if (double(bytes) / 1024 < 1000)
        return Format(QStringLiteral("%s: %s %d - %s %d kb"),
                      {progress, frame, frameNumber, size, Round(double(bytes) / 1024)});
    return Format(QStringLiteral("%s: %s %d - %s %3.1f Mb"),
                  {progress, frame, frameNumber, size, double(bytes) / 1024000});
}

int EtaSeconds(qint64 elapsedSeconds, int totalFrames, int frameIndex) {
    // Guards the division below. 20 seconds for 100 of 400 frames scale to 80, which leaves 60.
    if (frameIndex <= 0) return 0;
    // Past the last frame, or with the clock set back, the estimate would fall below nothing.
    return std::max(0, Round(double(elapsedSeconds) * totalFrames / frameIndex) - int(elapsedSeconds));
}

QString EtaText(int seconds) {
    return Format(QStringLiteral("ETA: %d sec"), {seconds});
}

} // namespace tv
