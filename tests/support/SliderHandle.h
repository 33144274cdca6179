#pragma once
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tv::test {

// Where the slider's style draws its handle, in the slider's coordinates.
inline QRect sliderHandle(QSlider* slider) {
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
}

} // namespace tv::test
