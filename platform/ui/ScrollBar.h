#pragma once
#include "platform/ui/Control.h"

#include <algorithm>

namespace tv::ui {

// Scroll bar: Min, Max, PageSize and Position. The position runs from Min to Max - PageSize, so
// that the thumb (PageSize long) fits; a range or page that would not fit is corrected, never
// refused. A changed position runs OnChange, by code or by the user.
class ScrollBar : public Control {
public:
    enum class Orientation { Horizontal, Vertical };
    ScrollBar(QString name, Container* parent, Orientation orientation)
        : Control(ControlKind::ScrollBar, std::move(name), parent), orientation_(orientation) {}

    Orientation orientation() const { return orientation_; }
    int min() const { return min_; }
    int max() const { return max_; }
    int pageSize() const { return page_; }
    int position() const { return position_; }
    int lastPosition() const { return std::max(min_, max_ - page_); }

    // Sets range and page at once: page >= 0 and max >= min + page.
    void setParams(int min, int max, int page) {
        page = std::max(0, page);
        max = std::max(max, min + page);
        if (min == min_ && max == max_ && page == page_) return;
        min_ = min, max_ = max, page_ = page;
        changed.emit();
        setPosition(position_);
    }
    void setPosition(int position) {
        position = std::clamp(position, min_, lastPosition());
        if (position == position_) return;
        position_ = position;
        changed.emit();
        fire(OnChange, *this);
    }

    Event OnChange;

private:
    Orientation orientation_;
    int min_ = 0;
    int max_ = 100;
    int page_ = 0;
    int position_ = 0;
};

} // namespace tv::ui
