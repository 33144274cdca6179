#pragma once
#include "platform/ui/Control.h"

namespace tv::ui {

// Push button (also the speed buttons of the tool bar: Down shows a latched state).
class Button : public Control {
public:
    Button(QString name, Container* parent, QString caption = {})
        : Control(ControlKind::Button, std::move(name), parent) {
        setCaption(caption);
    }
    void click() {
        if (enabled()) fire(OnClick, *this);
    }
    bool down() const { return down_; }
    void setDown(bool down) { assign(down_, down); }

    Event OnClick;

private:
    bool down_ = false;
};

} // namespace tv::ui
