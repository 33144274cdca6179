#pragma once
#include <cstdint>

namespace tv {

class KeyFrameTable;

// Where a replay reads its key frames: key frame n into column n of the table; the result is
// its Duration in tenths of a second.
class KeyFrameSource {
public:
    virtual ~KeyFrameSource() = default;
    virtual int readKeyFrame(int n) = 0;
};

// Where a replay puts the interpolated values: one call per parameter row, then done().
class ParameterSink {
public:
    virtual ~ParameterSink() = default;
    virtual void setParameter(int row, int value) = 0;
    virtual void done() {}
};

// The replay's position in the script: the key frame that ends the current transition (index),
// the frames made inside it and its length.
struct ReplayCursor {
    KeyFrameTable& table;
    int& index;
    int count;
    std::int32_t& setFrame;
    std::int32_t& setFrames;
    int parameterRows;
    int fps;
};

// t of a transition: SetFrame / SetFrames, at most 1, in single precision; 1 for a transition of
// no frames.
float TransitionT(std::int32_t setFrame, std::int32_t setFrames);
// Round(t x to + (1 - t) x from), halves to even.
int InterpolatedValue(float t, int to, int from);

// Reads key frame n and takes the length of the transition it ends.
void ReadReplayKeyFrame(ReplayCursor& cursor, KeyFrameSource& source, int n);
// The start of a replay: key frames 0 and 1 read, the controls at key frame 0 (t = 0).
void BeginReplay(ReplayCursor& cursor, KeyFrameSource& source, ParameterSink& sink);
// One interpolation step of the current transition; SetFrame moves on by one.
void InterpolateFrame(ReplayCursor& cursor, ParameterSink& sink);
// After a frame: at the end of a transition the next key frame is read; after the last one the
// last key frame holds.
void AdvanceFrame(ReplayCursor& cursor, KeyFrameSource& source);
// One frame: interpolation, then the advance (the drawing comes between them in the program).
inline void StepFrame(ReplayCursor& cursor, KeyFrameSource& source, ParameterSink& sink) {
    InterpolateFrame(cursor, sink);
    AdvanceFrame(cursor, source);
}

} // namespace tv
