#pragma once
#include "core/state/ProgramFlags.h"

namespace tv {

// Holds CurveRedrawLock for a batch of control changes and gives back the state it found, so
// locks nest: an inner batch never releases an outer one.
class CurveRedrawLock {
public:
    explicit CurveRedrawLock(ProgramFlags& flags) : flag_(flags.CurveRedrawLock), saved_(flag_) { flag_ = true; }
    ~CurveRedrawLock() { flag_ = saved_; }
    CurveRedrawLock(const CurveRedrawLock&) = delete;
    CurveRedrawLock& operator=(const CurveRedrawLock&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace tv
