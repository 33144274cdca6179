#pragma once
#include "platform/ui/Control.h"

#include <algorithm>

namespace tv::ui {

// A slider. Any change of Position, in code or by the user, runs OnChange once; a range change
// that moves the position runs it too. OnLastChange runs when the user lets go of the slider.
class TrackBar : public Control {
public:
    TrackBar(QString name, Container* parent, int min = 0, int max = 10, int position = 0)
        : Control(ControlKind::TrackBar, std::move(name), parent), min_(min), max_(std::max(min, max)),
          position_(std::clamp(position, min_, max_)) {}

    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }

    void setMin(int min) {
        min_ = min;
        if (max_ < min_) max_ = min_;
        changed.emit();
        setPosition(position_);
    }
    void setMax(int max) {
        max_ = max;
        if (min_ > max_) min_ = max_;
        changed.emit();
        setPosition(position_);
    }
    void setRange(int min, int max) {
        min_ = min;
        max_ = std::max(min, max);
        changed.emit();
        setPosition(position_);
    }
    void setPosition(int position) {
        position = std::clamp(position, min_, max_);
        if (position == position_) return;
        position_ = position;
        changed.emit();
        fire(OnChange, *this);
    }
    // The user released the slider (the skin calls this; tests may too).
    void release() { fire(OnLastChange, *this); }

    Event OnChange;
    Event OnLastChange;

private:
    int min_;
    int max_;
    int position_;
};

} // namespace tv::ui
