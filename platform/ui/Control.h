#pragma once
#include "platform/graphics/Color.h"
#include "platform/ui/Signal.h"

#include <QString>
#include <functional>
#include <vector>

namespace tv::ui {

class Control;
class Container;

// Program handlers receive the control that raised the event, as the original handlers did.
using Event = std::function<void(Control& sender)>;

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    RadioButton,
    TrackBar,
    SpinEdit,
    FloatSpinEdit,
    ComboBox,
    ListBox,
    Edit,
    Memo,
    GroupBox,
    Panel,
    PageControl,
    TabSheet,
    ScrollBox,
    StatusBar,
    Gauge,
    ImageView,
    ColorBox,
    ScrollBar,
    HsvColorPicker,
    Form,
    HtmlView
};

// Where a control sits in its container, as the window design docks it: along an edge (in the
// order of the children), or over the room the edges leave (Client). None flows in the
// container's arrangement.
enum class Align { None, Top, Bottom, Left, Right, Client };

// How a container lays out its flowing children: Form puts a caption, its control and the
// control's value read-out on one line, one line under the other; Row chains them left to right
// (a child that starts a line begins a new row); Column stacks them one under the other.
enum class Arrangement { Form, Row, Column };

enum class MouseButton { Left, Right, Middle };
enum class Cursor { Default, HandPoint, Cross, SizeAll, Wait, None };

struct MouseEvent {
    MouseButton button = MouseButton::Left;
    int x = 0; // in the control's own coordinates
    int y = 0;
    bool shift = false;
    bool ctrl = false;
    // The buttons held while the event happened (a press includes its own button).
    bool leftHeld = false;
    bool rightHeld = false;
    bool middleHeld = false;
};
using MouseHandler = std::function<void(Control& sender, const MouseEvent&)>;

// Base of every control model: a name, a caption and the properties every control shares.
// Models are plain members of a window's struct; a child registers with its parent container in
// construction order, which is the order the skin lays them out in.
class Control {
public:
    Control(ControlKind kind, QString name, Container* parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Container* parent() const { return parent_; }
    // Moves the control (with its children) to another container, at the end of its children;
    // the docked control panels move into the tool window this way before the skin is built.
    void setParent(Container* parent);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { assign(caption_, caption); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { assign(visible_, visible); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { assign(enabled_, enabled); }
    const QString& hint() const { return hint_; }
    void setHint(const QString& hint) { assign(hint_, hint); }
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor) { assign(cursor_, cursor); }
    // Background colour given in code (the style's colours otherwise).
    bool hasColor() const { return hasColor_; }
    Color color() const { return color_; }
    void setColor(Color color) {
        if (hasColor_ && color_ == color) return;
        hasColor_ = true;
        color_ = color;
        changed.emit();
    }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Layout hints of the window design (read once, when the skin builds the window).
    Align align() const { return align_; }
    void setAlign(Align align) { align_ = align; }
    bool startsLine() const { return startsLine_; }
    void setStartsLine(bool starts) { startsLine_ = starts; }

    // Size as the skin reports it (or as set in code); a layout hint for the skin otherwise.
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        if (width_ == width && height_ == height) return;
        width_ = width;
        height_ = height;
        changed.emit();
    }
    // The skin reports the laid-out size without raising a model change back to itself.
    void reportSize(int width, int height) { width_ = width, height_ = height; }

    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;
    Event OnMouseEnter;
    Event OnMouseLeave;

    Signal<> changed; // any property changed: the skin refreshes its widget

protected:
    template <typename T> void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed.emit();
    }
    static void fire(const Event& event, Control& sender) {
        if (event) event(sender);
    }

private:
    friend class Container;
    ControlKind kind_;
    QString name_;
    Container* parent_;
    QString caption_;
    QString hint_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::Default;
    int tag_ = 0;
    Align align_ = Align::None;
    bool startsLine_ = false;
    bool hasColor_ = false;
    Color color_;
    int width_ = 0;
    int height_ = 0;
};

// A control that holds others: form, panel, group box, tab sheet, page control, scroll box.
class Container : public Control {
public:
    using Control::Control;
    ~Container() override;
    const std::vector<Control*>& children() const { return children_; }
    Arrangement arrangement() const { return arrangement_; }
    void setArrangement(Arrangement arrangement) { arrangement_ = arrangement; }
    // Depth-first search by name among this container's descendants.
    Control* find(const QString& name) const;
    void forEachDescendant(const std::function<void(Control&)>& visit) const;

private:
    friend class Control;
    std::vector<Control*> children_;
    Arrangement arrangement_ = Arrangement::Form;
};

} // namespace tv::ui
