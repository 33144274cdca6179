#pragma once
#include "platform/ui/Control.h"

#include <vector>

namespace tv::ui {

// Status bar with panels of fixed width (the last one takes the rest).
class StatusBar : public Control {
public:
    struct StatusPanel {
        QString text;
        int width = 100;
    };
    StatusBar(QString name, Container* parent, int panelCount = 1)
        : Control(ControlKind::StatusBar, std::move(name), parent), panels_(std::size_t(panelCount)) {}

    int panelCount() const { return int(panels_.size()); }
    const StatusPanel& panel(int i) const { return panels_.at(std::size_t(i)); }
    QString panelText(int i) const {
        return i >= 0 && i < panelCount() ? panels_[std::size_t(i)].text : QString();
    }
    void setPanelText(int i, const QString& text) {
        if (i < 0 || i >= panelCount() || panels_[std::size_t(i)].text == text) return;
        panels_[std::size_t(i)].text = text;
        changed.emit();
    }
    void setPanelWidth(int i, int width) {
        if (i < 0 || i >= panelCount() || panels_[std::size_t(i)].width == width) return;
        panels_[std::size_t(i)].width = width;
        changed.emit();
    }

private:
    std::vector<StatusPanel> panels_;
};

// Progress gauge.
class Gauge : public Control {
public:
    Gauge(QString name, Container* parent) : Control(ControlKind::Gauge, std::move(name), parent) {}
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int progress() const { return progress_; }
    void setMaxValue(int max) { assign(max_, max); }
    void setMinValue(int min) { assign(min_, min); }
    void setProgress(int progress) { assign(progress_, progress); }
    // The panel of the window's status bar that the gauge lies over (-1: beside the panels).
    int overPanel() const { return overPanel_; }
    void setOverPanel(int panel) { overPanel_ = panel; }
    // Bounds of the gauge over the status bar, as laid out by the program.
    int left() const { return left_; }
    int top() const { return top_; }
    void setBounds(int left, int top, int width, int height) {
        left_ = left;
        top_ = top;
        setSize(width, height);
        changed.emit();
    }

private:
    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    int overPanel_ = -1;
    int left_ = 0;
    int top_ = 0;
};

} // namespace tv::ui
