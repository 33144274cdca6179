/*
 * Turns mouse, key and wheel input on a slider into step and end callbacks. Qt's handling runs
 * first with signals blocked, and a step follows only if the value changed. Presses on the groove
 * with a paging button bypass Qt: they page at once, then by timer until the release. The state
 * flags are set before a step is reported, since its handler may already process the release.
 */
#include "platform/qt/bindings/TrackBarSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimerEvent>
#include <algorithm>

namespace tv::qt {

namespace {
// The track's auto-repeat: the first repeat after a pause, then steady (Qt's own slider timing).
constexpr int kFirstRepeatMs = 500;
// A held button pages at the press, then after about 500, 550 and 600 ms.
constexpr int kRepeatMs = 50;
} // namespace

TrackBarSlider::TrackBarSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

// The blocker ends with this call, so a callback made afterwards runs with the slider's signals
// working again.
template <typename F> bool TrackBarSlider::quietly(F&& handling) {
    const int before = value();
    const QSignalBlocker block(this);
    handling();
    return value() != before;
}

void TrackBarSlider::step(int value) {
    if (onStep) onStep(value);
}

void TrackBarSlider::end() {
    if (onEnd) onEnd();
}

bool TrackBarSlider::onGroove(QPointF position) const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->hitTestComplexControl(QStyle::CC_Slider, &opt, position.toPoint(), this) ==
           QStyle::SC_SliderGroove;
}

// The handle's leading edge can travel the groove less the handle's length. With a groove from 0
// to 99, a handle of 10 and values 0 to 100, the travel is 90; a pointer at 50 puts the edge at
// 45, which gives value 50.
int TrackBarSlider::valueAt(QPointF position) const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const bool across = orientation() == Qt::Horizontal;
    const int length = across ? handle.width() : handle.height();
    const int first = across ? groove.x() : groove.y();
    const int last = (across ? groove.right() : groove.bottom()) - length + 1;
    // The pointer stands for the handle's centre.
    const int at = int(across ? position.x() : position.y()) - length / 2;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), at - first, last - first, opt.upsideDown);
}

// Keeps the direction chosen at the press and stops once the target is reached or passed: from 20
// with page 10 and target 45 it goes to 30, 40 and 50, then rests.
void TrackBarSlider::pageTowardsPointer() {
    const int v = value();
    if ((pageDirection_ > 0 && v >= pageTarget_) || (pageDirection_ < 0 && v <= pageTarget_)) return;
    const int next = std::clamp(v + pageDirection_ * pageStep(), minimum(), maximum());
    {
        const QSignalBlocker block(this);
        setValue(next);
    }
    step(next);
}

void TrackBarSlider::mousePressEvent(QMouseEvent* event) {
    // The exclusive-or leaves the other buttons already held; a press during their hold, or on an
    // empty range, is not handled.
    if (maximum() == minimum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    const auto absolute = Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, nullptr, this));
    const auto page = Qt::MouseButtons(style()->styleHint(QStyle::SH_Slider_PageSetButtons, nullptr, this));
    if (!(absolute & event->button()) && (page & event->button()) && onGroove(event->position())) {
        event->accept();
        pageTarget_ = valueAt(event->position());
        pageDirection_ = pageTarget_ > value() ? 1 : pageTarget_ < value() ? -1 : 0;
        // The handle is already at the pointer's value, so there is no step, no repeat and no end.
        if (pageDirection_ == 0) return;
        paging_ = true;
        // Started before the first step, whose handler may see the button let go already.
        repeat_.start(kFirstRepeatMs, this);
        pageTowardsPointer();
        return;
    }
    const bool moved = quietly([&] { QSlider::mousePressEvent(event); });
    dragging_ = isSliderDown();
    if (moved) step(value());
}

void TrackBarSlider::mouseMoveEvent(QMouseEvent* event) {
    if (paging_) {
        // Held on the track, the slider pages towards where the pointer is now.
        pageTarget_ = valueAt(event->position());
        event->accept();
        return;
    }
    if (quietly([&] { QSlider::mouseMoveEvent(event); })) step(value());
}

void TrackBarSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (paging_) {
        event->accept();
        if (event->buttons() != Qt::NoButton) return;
        paging_ = false;
        repeat_.stop();
        end();
        return;
    }
    const bool wasDragging = dragging_;
    const bool moved = quietly([&] { QSlider::mouseReleaseEvent(event); });
    dragging_ = isSliderDown();
    if (moved) step(value());
    // The end comes after the last step, and only when this release let go of the handle.
    if (wasDragging && !dragging_) end();
}

void TrackBarSlider::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeat_.timerId()) {
        QSlider::timerEvent(event);
        return;
    }
    if (!paging_) {
        repeat_.stop();
        return;
    }
    // Restarted before the step, so a release handled during it can still stop the timer.
    repeat_.start(kRepeatMs, this);
    pageTowardsPointer();
}

void TrackBarSlider::keyPressEvent(QKeyEvent* event) {
    if (!quietly([&] { QSlider::keyPressEvent(event); })) return;
    keyStepped_ = true; // before the step, whose handler may see the key released already
    step(value());
}

void TrackBarSlider::keyReleaseEvent(QKeyEvent* event) {
    QSlider::keyReleaseEvent(event);
    // Auto-repeat sends releases while the key is still held; skipping them gives a held key many
    // steps but one end.
    if (event->isAutoRepeat() || !keyStepped_) return;
    keyStepped_ = false;
    end();
}

void TrackBarSlider::wheelEvent(QWheelEvent* event) {
    if (!quietly([&] { QSlider::wheelEvent(event); })) return;
    step(value());
    end();
}

void TrackBarSlider::focusOutEvent(QFocusEvent* event) {
    QSlider::focusOutEvent(event);
    if (!keyStepped_) return;
    // The key's release goes to another widget now.
    keyStepped_ = false;
    end();
}

} // namespace tv::qt
