#pragma once
#include "platform/ui/Control.h"

#include <algorithm>

namespace tv::ui {

// Integer spin edit. Min and Max both 0 mean no limits, as on the original platform. A changed
// value, in code or by the user, runs OnChange once.
class SpinEdit : public Control {
public:
    SpinEdit(QString name, Container* parent, int min = 0, int max = 0, int value = 0)
        : Control(ControlKind::SpinEdit, std::move(name), parent), min_(min), max_(max) {
        value_ = clamp(value);
    }

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int increment() const { return increment_; }
    void setIncrement(int step) { assign(increment_, step); }
    void setRange(int min, int max) {
        min_ = min;
        max_ = std::max(min, max);
        changed.emit();
        setValue(value_);
    }
    void setValue(int value) {
        value = clamp(value);
        if (value == value_) return;
        value_ = value;
        changed.emit();
        fire(OnChange, *this);
    }

    Event OnChange;

private:
    int clamp(int v) const { return (min_ == 0 && max_ == 0) ? v : std::clamp(v, min_, max_); }
    int min_;
    int max_;
    int value_ = 0;
    int increment_ = 1;
};

// Real spin edit with a number of decimals shown; the same rules as the integer one.
class FloatSpinEdit : public Control {
public:
    FloatSpinEdit(QString name, Container* parent, double min = 0, double max = 0, double value = 0,
                  double increment = 0.1, int decimals = 2)
        : Control(ControlKind::FloatSpinEdit, std::move(name), parent), min_(min), max_(max),
          increment_(increment), decimals_(decimals) {
        value_ = clamp(value);
    }

    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    double increment() const { return increment_; }
    int decimals() const { return decimals_; }
    void setIncrement(double step) { assign(increment_, step); }
    void setDecimals(int decimals) { assign(decimals_, decimals); }
    void setRange(double min, double max) {
        min_ = min;
        max_ = std::max(min, max);
        changed.emit();
        setValue(value_);
    }
    void setValue(double value) {
        value = clamp(value);
        if (value == value_) return;
        value_ = value;
        changed.emit();
        fire(OnChange, *this);
    }

    Event OnChange;

private:
    double clamp(double v) const { return (min_ == 0 && max_ == 0) ? v : std::clamp(v, min_, max_); }
    double min_;
    double max_;
    double value_ = 0;
    double increment_;
    int decimals_;
};

} // namespace tv::ui
