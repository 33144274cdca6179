#pragma once
#include "platform/ui/Control.h"

#include <algorithm>

namespace tv::ui {

// The rules both spin edits share: Min and Max both 0 mean no limits, as on the original
// platform; a changed value, in code or by the user, runs OnChange once.
template <typename T> class NumberSpinEdit : public Control {
public:
    T min() const { return min_; }
    T max() const { return max_; }
    T value() const { return value_; }
    T increment() const { return increment_; }
    void setIncrement(T step) { assign(increment_, step); }
    void setRange(T min, T max) {
        min_ = min;
        max_ = std::max(min, max);
        changed.emit();
        setValue(value_);
    }
    void setValue(T value) {
        value = clamp(value);
        if (value == value_) return;
        value_ = value;
        changed.emit();
        fire(OnChange, *this);
    }

    Event OnChange;

protected:
    NumberSpinEdit(ControlKind kind, QString name, Container* parent, T min, T max, T value, T increment)
        : Control(kind, std::move(name), parent), min_(min), max_(max), increment_(increment) {
        value_ = clamp(value);
    }

private:
    T clamp(T v) const { return (min_ == 0 && max_ == 0) ? v : std::clamp(v, min_, max_); }
    T min_;
    T max_;
    T value_ = 0;
    T increment_;
};

// Integer spin edit.
class SpinEdit : public NumberSpinEdit<int> {
public:
    SpinEdit(QString name, Container* parent, int min = 0, int max = 0, int value = 0)
        : NumberSpinEdit(ControlKind::SpinEdit, std::move(name), parent, min, max, value, 1) {}
};

// Real spin edit with a number of decimals shown.
class FloatSpinEdit : public NumberSpinEdit<double> {
public:
    FloatSpinEdit(QString name, Container* parent, double min = 0, double max = 0, double value = 0,
                  double increment = 0.1, int decimals = 2)
        : NumberSpinEdit(ControlKind::FloatSpinEdit, std::move(name), parent, min, max, value, increment),
          decimals_(decimals) {}

    int decimals() const { return decimals_; }
    void setDecimals(int decimals) { assign(decimals_, decimals); }

private:
    int decimals_;
};

} // namespace tv::ui
