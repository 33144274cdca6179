#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/HtmlView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextControls.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <vector>

namespace tv::qt {

class HtmlBrowser;
class ImageViewWidget;

// Captions are shown as plain text: a language file's text never turns into markup here.
class LabelBinding : public Binding {
public:
    LabelBinding(ui::Label& model, QWidget* parent);

protected:
    void applyCaption() override;

private:
    QLabel* view_;
};

// One label per panel with the panel's width; the last panel takes the rest.
class StatusBarBinding : public Binding {
public:
    StatusBarBinding(ui::StatusBar& model, QWidget* parent);
    QStatusBar* bar() const { return view_; }

protected:
    void refreshSpecific() override;

private:
    ui::StatusBar& status_;
    QStatusBar* view_;
    std::vector<QLabel*> panels_;
};

class GaugeBinding : public Binding {
public:
    GaugeBinding(ui::Gauge& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::Gauge& gauge_;
    QProgressBar* view_;
};

// The widget follows the model by itself; the binding adds the common properties.
class ImageViewBinding : public Binding {
public:
    ImageViewBinding(ui::ImageView& model, QWidget* parent);
    bool expands() const override { return true; }
    QWidget* mouseSource() const override { return nullptr; }
};

class HtmlViewBinding : public Binding {
public:
    HtmlViewBinding(ui::HtmlView& model, QWidget* parent);
    bool expands() const override { return true; }

protected:
    void refreshSpecific() override;

private:
    ui::HtmlView& html_;
    HtmlBrowser* view_;
    QString shown_;
    bool shownOnce_ = false;
};

// A colour box: a button showing the colour; a click asks the dialog host for another one.
class ColorBoxBinding : public Binding {
public:
    ColorBoxBinding(ui::ColorBox& model, QWidget* parent, ui::DialogHost* dialogs);
    // The press is the button's click (mouse or keyboard), which runs the model's OnMouseDown
    // once; the mouse router does not see the swatch.
    QWidget* mouseSource() const override { return nullptr; }

protected:
    void refreshSpecific() override;

private:
    ui::ColorBox& box_;
    QPushButton* view_;
    ui::DialogHost* dialogs_;
};

} // namespace tv::qt
