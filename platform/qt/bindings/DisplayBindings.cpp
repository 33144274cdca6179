/*
 * Bindings for controls that mainly show something: labels, status bar, gauge, image, HTML and the
 * colour box. Constructors create and set up the widget, and later refreshes copy the model's
 * state into it, in many places only where it differs. The colour box also goes the other way, as
 * a click can change its model.
 */
#include "platform/qt/bindings/DisplayBindings.h"

#include "platform/qt/HtmlBrowser.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/bindings/Conversions.h"
#include "platform/qt/bindings/InputBindings.h"

#include <QColorDialog>
#include <QPixmap>

namespace tv::qt {

LabelBinding::LabelBinding(ui::Label& model, QWidget* parent) : Binding(model, new QLabel(parent)) {
    view_ = static_cast<QLabel*>(widget());
    // Without this, Qt would guess the format and could render a caption with markup in it as rich
    // text.
    view_->setTextFormat(Qt::PlainText);
}

void LabelBinding::applyCaption() {
    QString text = labelText(model().caption());
    if (view_->text() != text) view_->setText(text);
    const auto& label = static_cast<const ui::Label&>(model());
    if (view_->font().strikeOut() != label.strikeOut() || view_->font().underline() != label.underline()) {
        // Changes a copy of the current font, so family and size stay as they are.
        QFont font = view_->font();
        font.setStrikeOut(label.strikeOut());
        font.setUnderline(label.underline());
        view_->setFont(font);
    }
    if (label.hasTextColor()) {
        QPalette palette = view_->palette();
        palette.setColor(QPalette::WindowText, toQColor(label.textColor()));
        view_->setPalette(palette);
    }
}

StatusBarBinding::StatusBarBinding(ui::StatusBar& model, QWidget* parent)
    : Binding(model, new QStatusBar(parent)), status_(model) {
    view_ = static_cast<QStatusBar*>(widget());
    // The labels are created once, from the panel count at this moment; the model must keep at
    // least that many panels, as later refreshes ask for each by index. The last one gets the
    // spare width.
    for (int i = 0; i < model.panelCount(); ++i) {
        auto* label = new QLabel(view_);
        label->setObjectName(model.name() + QStringLiteral("Panel") + QString::number(i));
        label->setTextFormat(Qt::PlainText);
        bool last = i == model.panelCount() - 1;
        view_->addWidget(label, last ? 1 : 0);
        panels_.push_back(label);
    }
}

void StatusBarBinding::refreshSpecific() {
    for (int i = 0; i < int(panels_.size()); ++i) {
        const auto& panel = status_.panel(i);
        if (panels_[std::size_t(i)]->text() != panel.text) panels_[std::size_t(i)]->setText(panel.text);
        // A panel takes the width its text needs, its own width when there is more room. A panel
        // without text (the progress panel, which the program sizes from the bar) only shrinks, so
        // that sizing it never widens the window; a panel with text does not shrink below it (up to
        // twice its own width: a very long status text is cut rather than widen the window).
        if (i + 1 < int(panels_.size())) {
            QLabel* label = panels_[std::size_t(i)];
            const int own = std::max(0, panel.width);
            const int needed = panel.text.isEmpty() ? 0
                                                    : label->fontMetrics().horizontalAdvance(panel.text) +
                                                          2 * label->margin() + 8;
            // A panel 50 wide whose text needs 130 gets a minimum of 100 and a maximum of 130.
            // Without text the same panel gets 0 and 50.
            label->setMinimumWidth(std::min(needed, 2 * own));
            label->setMaximumWidth(std::max(own, needed));
        }
    }
}

GaugeBinding::GaugeBinding(ui::Gauge& model, QWidget* parent)
    : Binding(model, new QProgressBar(parent)), gauge_(model) {
    view_ = static_cast<QProgressBar*>(widget());
    view_->setTextVisible(true);
}

void GaugeBinding::refreshSpecific() {
    int min = gauge_.minValue();
    // Raised to min if it is lower, since std::clamp below requires ordered bounds.
    int max = std::max(min, gauge_.maxValue());
    if (view_->minimum() != min || view_->maximum() != max) view_->setRange(min, max);
    int progress = std::clamp(gauge_.progress(), min, max);
    if (view_->value() != progress) view_->setValue(progress);
    // A positive width of the model is only an upper limit, so the bar can still shrink with its
    // window.
    if (gauge_.width() > 0) {
        view_->setMinimumWidth(0);
        view_->setMaximumWidth(gauge_.width());
    }
}

ImageViewBinding::ImageViewBinding(ui::ImageView& model, QWidget* parent)
    : Binding(model, new ImageViewWidget(model, parent)) {}

HtmlViewBinding::HtmlViewBinding(ui::HtmlView& model, QWidget* parent)
    : Binding(model, new HtmlBrowser(parent)), html_(model) {
    view_ = static_cast<HtmlBrowser*>(widget());
}

void HtmlViewBinding::refreshSpecific() {
    // Skips reloading a page that is already shown. The flag lets the first refresh through even
    // when the model's page equals the initial value of shown_, which would otherwise count as
    // shown.
    if (shownOnce_ && shown_ == html_.html()) return;
    shownOnce_ = true;
    shown_ = html_.html();
    view_->setHtml(shown_);
}

ColorBoxBinding::ColorBoxBinding(ui::ColorBox& model, QWidget* parent, ui::DialogHost* dialogs)
    : Binding(model, new QPushButton(parent)), box_(model), dialogs_(dialogs) {
    view_ = static_cast<QPushButton*>(widget());
    // Keeps the Enter key in a dialog from pressing this button.
    view_->setAutoDefault(false);
    view_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onUser(view_, &QPushButton::clicked, [this] {
        if (box_.OnMouseDown) { // the program's own handler chooses the colour
            // The handler gets an empty mouse event, and no refresh follows here; the swatch
            // changes once the model reports a change.
            box_.OnMouseDown(box_, ui::MouseEvent{});
            return;
        }
        // Stays empty when the user cancels, and the model is then left alone. Qt's own dialog,
        // used when there is no dialog host, signals that with an invalid colour.
        std::optional<Color> chosen;
        if (dialogs_) {
            chosen = dialogs_->chooseColor(box_.selected());
        } else {
            QColor c = QColorDialog::getColor(toQColor(box_.selected()), view_);
            if (c.isValid()) chosen = fromQColor(c);
        }
        if (chosen) fromUser([&] { box_.setSelected(*chosen); });
    });
}

// Draws the swatch and writes the colour as upper-case hex: red 255, green 128 and blue 0 show as
// "#FF8000".
void ColorBoxBinding::refreshSpecific() {
    QPixmap swatch(24, 14);
    swatch.fill(toQColor(box_.selected()));
    view_->setIcon(QIcon(swatch));
    QColor c = toQColor(box_.selected());
    view_->setText(c.name(QColor::HexRgb).toUpper());
}

} // namespace tv::qt
