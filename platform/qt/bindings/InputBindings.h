#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/qt/bindings/TrackBarSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/TrackBar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace tv::qt {

// A slider with its caption on the left and its value on the right; both labels show only while
// the track bar has a caption. Every new position the person gives it runs OnChange once, and
// letting go of the mouse or key runs OnLastChange once (TrackBarSlider).
class TrackBarBinding : public Binding {
public:
    TrackBarBinding(ui::TrackBar& model, QWidget* parent);
    ~TrackBarBinding() override;

protected:
    void refreshSpecific() override;

private:
    struct Parts {
        QWidget* row;
        QLabel* caption;
        TrackBarSlider* slider;
        QLabel* value;
    };
    static Parts makeParts(QWidget* parent);
    TrackBarBinding(ui::TrackBar& model, Parts parts);
    void actionStep();
    ui::TrackBar& bar_;
    Parts parts_;
    QPointer<TrackBarSlider> sliderAlive_;
};

class CheckBoxBinding : public Binding {
public:
    CheckBoxBinding(ui::CheckBox& model, QWidget* parent);

protected:
    void applyCaption() override;
    void refreshSpecific() override;

private:
    ui::CheckBox& box_;
    QCheckBox* view_;
};

// Exclusion is the model's work (groups by name, none checked allowed), so Qt's own is off.
class RadioButtonBinding : public Binding {
public:
    RadioButtonBinding(ui::RadioButton& model, QWidget* parent);

protected:
    void applyCaption() override;
    void refreshSpecific() override;

private:
    ui::RadioButton& radio_;
    QRadioButton* view_;
};

class SpinEditBinding : public Binding {
public:
    SpinEditBinding(ui::SpinEdit& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::SpinEdit& spin_;
    QSpinBox* view_;
};

class FloatSpinEditBinding : public Binding {
public:
    FloatSpinEditBinding(ui::FloatSpinEdit& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::FloatSpinEdit& spin_;
    QDoubleSpinBox* view_;
};

class EditBinding : public Binding {
public:
    EditBinding(ui::Edit& model, QWidget* parent);

protected:
    void refreshSpecific() override;

private:
    ui::Edit& edit_;
    QLineEdit* view_;
};

class MemoBinding : public Binding {
public:
    MemoBinding(ui::Memo& model, QWidget* parent);
    bool expands() const override { return true; }

protected:
    void refreshSpecific() override;

private:
    ui::Memo& memo_;
    QPlainTextEdit* view_;
};

// Also the latched speed buttons: Down shows as a checked button.
class ButtonBinding : public Binding {
public:
    ButtonBinding(ui::Button& model, QWidget* parent);

protected:
    void applyCaption() override;
    void refreshSpecific() override;

private:
    ui::Button& button_;
    QPushButton* view_;
};

// A caption as a label shows it: "&&" is one ampersand, a single one marks a mnemonic and is not
// shown.
QString labelText(const QString& caption);

} // namespace tv::qt
