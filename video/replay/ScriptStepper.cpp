/*
 * Steps through a script by blending two neighbouring key frames. The cursor's index names the
 * later one, and setFrame over setFrames gives the position between them. BeginReplay must come
 * first; after that each frame is one InterpolateFrame followed by one AdvanceFrame.
 */
#include "video/replay/ScriptStepper.h"

#include "core/Numbers.h"
#include "core/state/ScriptState.h"
#include "video/scripts/ScriptFiles.h"

#include <climits>

namespace tv {

float TransitionT(std::int32_t setFrame, std::int32_t setFrames) {
    if (setFrames <= 0) return 1.0f;
    double t = double(setFrame) / double(setFrames);
    if (t > 1.0) t = 1.0;
    return float(t);
}

int InterpolatedValue(float t, int to, int from) {
    const double tt = double(t);
    // For example, t 0.25 from 10 to 20 gives 5 + 7.5 = 12.5, which rounds to the even 12. The
    // limits are tested before the conversion to int.
    const double v = tt * double(to) + (1.0 - tt) * double(from);
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return Round(v);
}

void ReadReplayKeyFrame(ReplayCursor& cursor, KeyFrameSource& source, int n) {
    // Out of range, the old transition length stays.
    if (n < 0 || n >= cursor.count) return;
    cursor.setFrames = SetFramesOf(source.readKeyFrame(n), cursor.fps);
}

void BeginReplay(ReplayCursor& cursor, KeyFrameSource& source, ParameterSink& sink) {
    cursor.index = 0;
    ReadReplayKeyFrame(cursor, source, 0);
    cursor.index = 1;
    // Replaces the length taken from key frame 0, since the first transition ends at key frame 1.
    ReadReplayKeyFrame(cursor, source, 1);
    cursor.setFrame = 0;
    InterpolateFrame(cursor, sink);
}

void InterpolateFrame(ReplayCursor& cursor, ParameterSink& sink) {
    const int i = cursor.index;
    if (i < 1 || i >= cursor.count) return; // a replay needs two key frames
    const float t = TransitionT(cursor.setFrame, cursor.setFrames);
    for (int r = 0; r < cursor.parameterRows; ++r)
        sink.setParameter(r, InterpolatedValue(t, cursor.table.at(r, i), cursor.table.at(r, i - 1)));
    sink.done();
    // While the last key frame holds, the count keeps growing; the limit prevents an overflow.
    if (cursor.setFrame < INT_MAX) ++cursor.setFrame;
}

void AdvanceFrame(ReplayCursor& cursor, KeyFrameSource& source) {
    // With setFrames 10, steps 0 to 9 are used (t 0 to 0.9), then the next transition starts
    // exactly on the key frame. In the last transition setFrame is not reset, so t reaches 1 and
    // stays there.
    if (cursor.setFrame > cursor.setFrames - 1 && cursor.index < cursor.count - 1) {
        ++cursor.index;
        cursor.setFrame = 0;
        ReadReplayKeyFrame(cursor, source, cursor.index);
    }
}

} // namespace tv
