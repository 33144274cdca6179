/*
 * Connects the input controls of the window model to Qt widgets, in both directions. A person's
 * action arrives as a Qt signal or slider callback and is passed to the model inside fromUser;
 * refreshSpecific and applyCaption carry the model's state back to the widget. Those writes mostly
 * compare first, because setting an equal text again would disturb the cursor and some Qt setters
 * emit the same signals as the person's input. Where a widget has limits, they are set before the
 * value, since Qt clamps a value to the range in force.
 */
#include "platform/qt/bindings/InputBindings.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <climits>

namespace tv::qt {

// Works left to right: "R&&D &Mode" becomes "R&D Mode". A single ampersand at the end is dropped
// too.
QString labelText(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                text += QLatin1Char('&');
                // Skips the second of the pair, which would otherwise be read as the start of
                // another marker.
                ++i;
            }
            continue;
        }
        text += caption[i];
    }
    return text;
}

// Track bar

TrackBarBinding::Parts TrackBarBinding::makeParts(QWidget* parent) {
    // Static, because the parts must exist before the Binding base is constructed. The labels and
    // the slider are children of the row, so they are destroyed with it.
    Parts p;
    p.row = new QWidget(parent);
    auto* layout = new QHBoxLayout(p.row);
    layout->setContentsMargins(0, 0, 0, 0);
    p.caption = new QLabel(p.row);
    p.caption->setTextFormat(Qt::PlainText);
    p.slider = new TrackBarSlider(p.row);
    // Long enough to set a value of a wide range, short enough that a form stays readable.
    p.slider->setMinimumWidth(180);
    p.slider->setMaximumWidth(360);
    p.value = new QLabel(p.row);
    p.value->setTextFormat(Qt::PlainText);
    // Room for six characters, so the slider does not change its length as the number gains digits
    // or a sign.
    p.value->setMinimumWidth(p.value->fontMetrics().horizontalAdvance(QStringLiteral("-00000")));
    p.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(p.caption);
    layout->addWidget(p.slider, 1);
    layout->addWidget(p.value);
    return p;
}

// Builds the parts first and delegates, since the base needs both the slider and the row around
// it.
TrackBarBinding::TrackBarBinding(ui::TrackBar& model, QWidget* parent)
    : TrackBarBinding(model, makeParts(parent)) {}

TrackBarBinding::TrackBarBinding(ui::TrackBar& model, Parts parts)
    : Binding(model, parts.slider, parts.row), bar_(model), parts_(parts), sliderAlive_(parts.slider) {
    parts_.row->setObjectName(model.name() + QStringLiteral("Row"));
    parts_.caption->setObjectName(model.name() + QStringLiteral("Caption"));
    parts_.value->setObjectName(model.name() + QStringLiteral("Value"));
    parts_.slider->onStep = [this](int value) { fromUser([&] { bar_.setPosition(value); }); };
    parts_.slider->onEnd = [this] { bar_.release(); };
    // The slider's own interface (assistive technology, code) moves it without the person's
    // events: a move while held down is a step of a drag, any other action a whole change.
    QSlider* slider = parts_.slider;
    onUser(slider, &QSlider::valueChanged, [this](int value) { fromUser([&] { bar_.setPosition(value); }); });
    onUser(slider, &QSlider::sliderReleased, [this] { bar_.release(); });
    // Qt announces an action with the slider position already moved and the value not yet.
    onUser(slider, &QSlider::actionTriggered, [this](int action) {
        // While the slider is held down, valueChanged and sliderReleased already report the drag
        // and its end.
        if (action == QAbstractSlider::SliderNoAction || parts_.slider->isSliderDown()) return;
        actionStep();
    });
}

// Reads sliderPosition because value() is still the old one at this moment. The model is asked
// again afterwards, so a step that leaves it where it was, such as a page step at the maximum,
// does not count as a finished change.
void TrackBarBinding::actionStep() {
    int before = bar_.position();
    int wanted = parts_.slider->sliderPosition();
    fromUser([&] { bar_.setPosition(wanted); });
    if (bar_.position() != before) bar_.release();
}

// Both callbacks capture this, so they are cleared before the binding goes. If the slider was
// destroyed first, the QPointer is null and nothing is left to clear.
TrackBarBinding::~TrackBarBinding() {
    // The slider may outlive its binding while the skin takes its widgets down.
    if (!sliderAlive_) return;
    sliderAlive_->onStep = nullptr;
    sliderAlive_->onEnd = nullptr;
}

void TrackBarBinding::refreshSpecific() {
    QSlider* slider = parts_.slider;
    if (slider->minimum() != bar_.min() || slider->maximum() != bar_.max()) {
        slider->setRange(bar_.min(), bar_.max());
        // A page step is a tenth of the range: 25 for 0 to 255. For 0 to 5 the division gives 0,
        // so the lower limit of 1 keeps the page keys working.
        slider->setPageStep(std::max(1, (bar_.max() - bar_.min()) / 10));
    }
    if (slider->value() != bar_.position()) slider->setValue(bar_.position());
    bool labelled = !bar_.caption().isEmpty();
    parts_.caption->setText(labelText(bar_.caption()));
    parts_.caption->setVisible(labelled);
    parts_.value->setText(QString::number(bar_.position()));
    parts_.value->setVisible(labelled);
}

// Check box and radio button

CheckBoxBinding::CheckBoxBinding(ui::CheckBox& model, QWidget* parent)
    : Binding(model, new QCheckBox(parent)), box_(model) {
    view_ = static_cast<QCheckBox*>(widget());
    // Qt emits clicked for a click but not for setChecked, so a refresh does not come back as a
    // person's action.
    onUser(view_, &QCheckBox::clicked, [this](bool checked) { fromUser([&] { box_.setChecked(checked); }); });
}

void CheckBoxBinding::applyCaption() {
    // The caption goes in unchanged, because Qt itself reads an ampersand in a button's text as a
    // mnemonic; labelText is for the plain-text labels.
    if (view_->text() != box_.caption()) view_->setText(box_.caption());
}

void CheckBoxBinding::refreshSpecific() {
    if (view_->isChecked() != box_.checked()) view_->setChecked(box_.checked());
}

RadioButtonBinding::RadioButtonBinding(ui::RadioButton& model, QWidget* parent)
    : Binding(model, new QRadioButton(parent)), radio_(model) {
    view_ = static_cast<QRadioButton*>(widget());
    // With auto-exclusion Qt refuses to uncheck the checked button among its siblings, and a
    // refresh could not show a group with none checked.
    view_->setAutoExclusive(false);
    // The new state is not passed on: the model decides what a click means, and refreshSpecific
    // brings the button in line with it.
    onUser(view_, &QRadioButton::clicked, [this] { fromUser([&] { radio_.click(); }); });
}

void RadioButtonBinding::applyCaption() {
    if (view_->text() != radio_.caption()) view_->setText(radio_.caption());
}

void RadioButtonBinding::refreshSpecific() {
    if (view_->isChecked() != radio_.checked()) view_->setChecked(radio_.checked());
}

// Spin edits

SpinEditBinding::SpinEditBinding(ui::SpinEdit& model, QWidget* parent)
    : Binding(model, new QSpinBox(parent)), spin_(model) {
    view_ = static_cast<QSpinBox*>(widget());
    // Numbers take the width of their range, not the width of the window.
    view_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onUser(view_, &QSpinBox::valueChanged, [this](int value) { fromUser([&] { spin_.setValue(value); }); });
}

void SpinEditBinding::refreshSpecific() {
    // Both limits at 0 mean no limits. A value of 500 then gets the full int range; taken
    // literally, 0 to 0 would clamp it to 0.
    bool unbounded = spin_.min() == 0 && spin_.max() == 0;
    int min = unbounded ? INT_MIN : spin_.min();
    int max = unbounded ? INT_MAX : spin_.max();
    if (view_->minimum() != min || view_->maximum() != max) view_->setRange(min, max);
    view_->setSingleStep(spin_.increment());
    if (view_->value() != spin_.value()) view_->setValue(spin_.value());
}

FloatSpinEditBinding::FloatSpinEditBinding(ui::FloatSpinEdit& model, QWidget* parent)
    : Binding(model, new QDoubleSpinBox(parent)), spin_(model) {
    view_ = static_cast<QDoubleSpinBox*>(widget());
    view_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onUser(view_, &QDoubleSpinBox::valueChanged,
           [this](double value) { fromUser([&] { spin_.setValue(value); }); });
}

void FloatSpinEditBinding::refreshSpecific() {
    // An unbounded edit still needs limits in Qt; these stay far beyond any value in use.
    constexpr double kFar = 1e9;
    bool unbounded = spin_.min() == 0 && spin_.max() == 0;
    // Decimals come first because Qt rounds the limits and the value to them: 0.125 set while the
    // view still has two decimals would lose its last digit.
    if (view_->decimals() != spin_.decimals()) view_->setDecimals(spin_.decimals());
    view_->setRange(unbounded ? -kFar : spin_.min(), unbounded ? kFar : spin_.max());
    view_->setSingleStep(spin_.increment());
    if (view_->value() != spin_.value()) view_->setValue(spin_.value());
}

// Texts

EditBinding::EditBinding(ui::Edit& model, QWidget* parent)
    : Binding(model, new QLineEdit(parent)), edit_(model) {
    view_ = static_cast<QLineEdit*>(widget());
    view_->setMinimumWidth(view_->fontMetrics().averageCharWidth() * 24);
    // textEdited reports typing only, not setText, so a refresh does not write back to the model.
    onUser(view_, &QLineEdit::textEdited,
           [this](const QString& text) { fromUser([&] { edit_.setText(text); }); });
}

void EditBinding::refreshSpecific() {
    // Setting the text moves the cursor to the end, so while the model holds what was typed the
    // field is left alone.
    if (view_->text() != edit_.text()) view_->setText(edit_.text());
}

MemoBinding::MemoBinding(ui::Memo& model, QWidget* parent)
    : Binding(model, new QPlainTextEdit(parent)), memo_(model) {
    view_ = static_cast<QPlainTextEdit*>(widget());
    onUser(view_, &QPlainTextEdit::textChanged, [this] {
        // textChanged also fires for setPlainText and carries no text, so the content is read from
        // the view.
        QString text = view_->toPlainText();
        fromUser([&] { memo_.setText(text); });
    });
}

void MemoBinding::refreshSpecific() {
    QString text = memo_.lines().join(QLatin1Char('\n'));
    // Replacing the text resets the cursor and the undo history, so it is done only when the two
    // differ.
    if (view_->toPlainText() != text) view_->setPlainText(text);
}

// Button

ButtonBinding::ButtonBinding(ui::Button& model, QWidget* parent)
    : Binding(model, new QPushButton(parent)), button_(model) {
    view_ = static_cast<QPushButton*>(widget());
    // In a dialog, Enter would press an auto-default button while the person types in another
    // field.
    view_->setAutoDefault(false);
    onUser(view_, &QPushButton::clicked, [this] { fromUser([&] { button_.click(); }); });
}

void ButtonBinding::applyCaption() {
    if (view_->text() != button_.caption()) view_->setText(button_.caption());
}

void ButtonBinding::refreshSpecific() {
    // Qt ignores setChecked on a button that is not checkable, so this comes first. A button
    // becomes checkable when its model is first down and stays so; its own flip on a click is then
    // corrected by the next line.
    if (button_.down() && !view_->isCheckable()) view_->setCheckable(true);
    if (view_->isCheckable() && view_->isChecked() != button_.down()) view_->setChecked(button_.down());
}

} // namespace tv::qt
