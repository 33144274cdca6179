#pragma once
#include <QBasicTimer>
#include <QSlider>
#include <functional>

namespace tv::qt {

// A QSlider that reports the person's work as a track bar does: one step for every new position
// (a drag, a key, a page of a track click, a wheel notch) and one end when the interaction is over
// (the mouse let go, the key released, after each wheel notch).
//
// The steps are reported after Qt's own handling of the event has finished, never from inside it:
// a step's handler may run a long job that lets window messages run, and a release that arrives
// then must not leave the slider believing the button is still down (an auto-repeat that runs
// on and pages the slider later, over a value set meanwhile). A click on the track pages towards
// the pointer, repeating while the button is held, as Windows does; a button that the style
// sets to jump to the pointer does so and drags from there.
class TrackBarSlider : public QSlider {
public:
    explicit TrackBarSlider(QWidget* parent = nullptr);

    // The person moved the slider to value.
    std::function<void(int value)> onStep;
    // The person finished: the button or key was let go.
    std::function<void()> onEnd;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Runs Qt's handling with the slider's signals held back; true when it moved the slider.
    template <typename F> bool quietly(F&& handling);
    void step(int value);
    void pageTowardsPointer();
    void end();
    bool onGroove(QPointF position) const;
    int valueAt(QPointF position) const;

    bool paging_ = false;   // the button is held on the track
    bool dragging_ = false; // the handle is held
    bool keyStepped_ = false;
    int pageTarget_ = 0;    // the value under the pointer of a track click
    int pageDirection_ = 0; // +1 or -1
    QBasicTimer repeat_;
};

} // namespace tv::qt
