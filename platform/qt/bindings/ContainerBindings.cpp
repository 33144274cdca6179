/*
 * Lays out the children of container controls with Qt layouts. place() collects the child bindings
 * in order, and finish() then sorts them by alignment and arranges the undocked ones as a form, a
 * row or a column. The planning functions decide which children share a line, and the routines
 * here turn each planned line into layout items. finish() installs the host's layout, so it has to
 * run once, after the last place(). Small event filters keep the result right when children are
 * shown or hidden later; a page control adds tabs instead of a layout.
 */
#include "platform/qt/bindings/ContainerBindings.h"

#include "platform/qt/bindings/FormLines.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace tv::qt {

namespace {

constexpr int kGroupGap = 18;  // between the groups of a row
constexpr int kCaptionGap = 6; // between a caption and its control

// Scroll boxes and page controls are missing here because their bindings report expands(), and
// addWhole handles expanding children before it asks this.
bool isContainer(ui::ControlKind kind) {
    return kind == ui::ControlKind::GroupBox || kind == ui::ControlKind::Panel ||
           kind == ui::ControlKind::TabSheet;
}

// A caption column wide enough that a caption growing by a few characters (a coverage figure
// written into it) does not move the controls beside it.
int captionColumnWidth(const QWidget* host) {
    // With an average character width of 7 pixels this gives 126. It is used as a minimum, so a
    // longer caption still widens the column.
    return host->fontMetrics().averageCharWidth() * 18;
}

// A widget that never grows wider than it asks to be.
bool keepsItsWidth(const Binding* b) {
    // The policies Fixed and Maximum lack the grow flag. A label is answered with false whatever
    // its policy, so a value label among the fields keeps a line from being packed.
    return b->model().kind() != ui::ControlKind::Label &&
           !(b->outer()->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
}

// Does nothing when the binding's widget is not a QLabel.
void prepareCaption(Binding* b) {
    if (auto* label = qobject_cast<QLabel*>(b->widget()))
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Reserves room for seven characters, so a figure that changes from "9.5" to "-120.5" does not
// push its neighbours about.
void prepareValue(Binding* b) {
    if (auto* label = qobject_cast<QLabel*>(b->widget())) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0")));
    }
}

// Keeps a grid row's stretch on only while its widget is shown: a hidden view must not keep a
// share of the spare height (the drawing page holds three views, one shown at a time).
class RowStretchFollower : public QObject {
public:
    // The watched widget owns the follower, so both end together. The grid may go earlier, which
    // is why it is held by a QPointer and tested on each event.
    RowStretchFollower(QGridLayout* grid, int row, QWidget* watched)
        : QObject(watched), grid_(grid), row_(row) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (!grid_) return false;
        // The ToParent events tell of the widget's own show or hide. Plain show and hide events
        // would also arrive when a whole page or window appears or disappears.
        if (event->type() == QEvent::ShowToParent) grid_->setRowStretch(row_, 1);
        if (event->type() == QEvent::HideToParent) grid_->setRowStretch(row_, 0);
        return false;
    }

private:
    QPointer<QGridLayout> grid_;
    int row_;
};

// The widgets of one caption/control/value group, side by side.
QHBoxLayout* groupRow(const std::vector<Binding*>& list, const FormLine& group) {
    // The row is created without a parent, so the caller must add it to a layout, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(group.kind == FormLine::Kind::Pair ? 0 : kCaptionGap);
    for (std::size_t n = 0; n < group.children.size(); ++n) {
        Binding* b = list[group.children[n]];
        // A label that ends a group of several children is its value; a label standing alone is
        // treated as a caption.
        if (group.kind == FormLine::Kind::Fields && n + 1 == group.children.size() && n > 0 &&
            b->model().kind() == ui::ControlKind::Label)
            prepareValue(b);
        else if (b->model().kind() == ui::ControlKind::Label)
            prepareCaption(b);
        row->addWidget(b->outer(), b->expands() ? 1 : 0);
    }
    return row;
}

// Two columns of check boxes and radio buttons, filled down the first column and then the
// second, laid out again whenever one of them is shown or hidden so that no gap stays open.
class ToggleColumns : public QObject {
public:
    // The owner deletes this object. The first placement happens here at once, since the filter
    // only learns of later changes.
    ToggleColumns(QGridLayout* grid, std::vector<QWidget*> items, QObject* owner)
        : QObject(owner), grid_(grid), items_(std::move(items)) {
        for (QWidget* w : items_)
            w->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Several toggles switched in one go lead to a single new layout: the first event queues
        // it and pending_ holds the others back. Queuing also keeps the grid from being rebuilt in
        // the middle of a show or hide event, and the call is dropped if this object is gone by
        // then.
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { place(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        // Cleared before anything else, so a show or hide from here on queues another placement.
        pending_ = false;
        if (!grid_) return;
        std::vector<QWidget*> shown, hidden;
        // isHidden() stays false for a child that merely waits for its parent to appear. A test of
        // isVisible() would count every toggle as hidden while the window is still being built.
        for (QWidget* w : items_) {
            grid_->removeWidget(w);
            (w->isHidden() ? hidden : shown).push_back(w);
        }
        // Rounded up, so the first column gets the odd one. Five shown toggles give half = 3:
        // numbers 0 to 2 fill rows 0 to 2 of column 0, and numbers 3 and 4 go to rows 0 and 1 of
        // column 1.
        const std::size_t half = std::max<std::size_t>(1, (shown.size() + 1) / 2);
        for (std::size_t n = 0; n < shown.size(); ++n)
            grid_->addWidget(shown[n], int(n % half), int(n / half));
        // Hidden ones stay in the layout below the others, taking no room.
        for (std::size_t n = 0; n < hidden.size(); ++n)
            grid_->addWidget(hidden[n], int(half + n), 0);
    }
    QPointer<QGridLayout> grid_;
    std::vector<QWidget*> items_;
    bool pending_ = false;
};

// Keeps the order of the list, so an index in a planned line's children also finds the binding in
// the list.
std::vector<ui::ControlKind> kindsOf(const std::vector<Binding*>& list) {
    std::vector<ui::ControlKind> kinds;
    kinds.reserve(list.size());
    for (Binding* b : list)
        kinds.push_back(b->model().kind());
    return kinds;
}

// One form container's grid while its lines are laid out, one routine per kind of line.
struct FormGrid {
    // Holds references to the caller's list and flag, so it must not outlive the call that builds
    // the grid. The const methods still report through anyExpands.
    QGridLayout* grid;
    QWidget* host;
    const std::vector<Binding*>& list;
    int columns;
    bool& anyExpands;

    void addFields(const FormLine& line, int row) const {
        // Fields after the caption that all keep their own width (combo boxes, colour boxes, spin
        // edits) sit side by side from the first field column on, so that a stretching column
        // never pulls them apart.
        bool packed = line.kind == FormLine::Kind::Fields;
        // Starts one past the last column and stays there when the line has nothing but a caption,
        // which switches packing off below.
        int firstField = columns;
        for (std::size_t n = 0; n < line.children.size(); ++n) {
            // The caption column has no say in whether the fields can be packed.
            if (line.columns[n] == 0) continue;
            firstField = std::min(firstField, line.columns[n]);
            packed = packed && keepsItsWidth(list[line.children[n]]);
        }
        packed = packed && firstField < columns;
        QHBoxLayout* fields = nullptr;
        if (packed) {
            // With three columns, a caption in column 0 and fields from column 1 on, this row
            // starts at column 1 and spans two columns.
            fields = new QHBoxLayout;
            fields->setSpacing(8);
            grid->addLayout(fields, row, firstField, 1, columns - firstField);
        }
        for (std::size_t n = 0; n < line.children.size(); ++n) {
            Binding* b = list[line.children[n]];
            const int column = line.columns[n];
            const bool label = b->model().kind() == ui::ControlKind::Label;
            // Beyond column 1 a label shows the value of the field before it. In a line of headers
            // the labels stay captions in any column.
            if (label && line.kind == FormLine::Kind::Fields && column > 1)
                prepareValue(b);
            else if (label)
                prepareCaption(b);
            // Even in a packed line the caption goes into the grid itself, so it lines up with the
            // captions of the other lines.
            if (fields && column > 0)
                fields->addWidget(b->outer());
            else if (!label && keepsItsWidth(b))
                // Unaligned, a field of fixed width would cap its whole column at that width and
                // squeeze a wider one above or below it.
                grid->addWidget(b->outer(), row, column, Qt::AlignLeft);
            else
                grid->addWidget(b->outer(), row, column);
        }
        // Takes the spare width, so the packed fields stay together at the left.
        if (fields) fields->addStretch(1);
    }

    // The two parts touch, as groupRow gives a pair no spacing, and the stretch keeps them at the
    // left.
    void addPair(const FormLine& line, int row) const {
        auto* pair = groupRow(list, line);
        pair->addStretch(1);
        grid->addLayout(pair, row, 0, 1, columns);
    }

    // Spans every column and ends in a stretch, so the buttons keep their own width instead of
    // following the columns.
    void addButtons(const FormLine& line, int row) const {
        auto* buttons = new QHBoxLayout;
        for (std::size_t i : line.children)
            buttons->addWidget(list[i]->outer());
        buttons->addStretch(1);
        grid->addLayout(buttons, row, 0, 1, columns);
    }

    void addToggles(const FormLine& line, int row) const {
        // Filled down the first column, then the second, so the reading order stays.
        auto* toggles = new QGridLayout;
        toggles->setContentsMargins(0, 0, 0, 0);
        toggles->setHorizontalSpacing(kGroupGap);
        toggles->setVerticalSpacing(4);
        std::vector<QWidget*> items;
        for (std::size_t i : line.children)
            items.push_back(list[i]->outer());
        // The third column stays empty and takes the spare width, which keeps the two columns of
        // toggles close together.
        toggles->setColumnStretch(2, 1);
        grid->addLayout(toggles, row, 0, 1, columns);
        // Not leaked: the host becomes its QObject parent and deletes it.
        new ToggleColumns(toggles, std::move(items), host);
    }

    void addWhole(const FormLine& line, int row) const {
        Binding* b = list[line.children.front()];
        if (b->expands()) {
            grid->addWidget(b->outer(), row, 0, 1, columns);
            // The starting value comes from the model, because the follower sees only later
            // changes of visibility.
            grid->setRowStretch(row, b->model().visible() ? 1 : 0);
            new RowStretchFollower(grid, row, b->outer());
            // Tells formLayout to leave out its stretch below the last line, which would compete
            // with this row for the spare height.
            anyExpands = true;
        } else if (isContainer(b->model().kind())) {
            // A group keeps the width of its content.
            grid->addWidget(b->outer(), row, 0, 1, columns, Qt::AlignLeft);
        } else {
            grid->addWidget(b->outer(), row, 0, 1, columns);
        }
    }

    void add(const FormLine& line, int row) const {
        switch (line.kind) {
        case FormLine::Kind::Fields:
        case FormLine::Kind::Headers:
            addFields(line, row);
            break;
        case FormLine::Kind::Pair:
            addPair(line, row);
            break;
        case FormLine::Kind::Buttons:
            addButtons(line, row);
            break;
        case FormLine::Kind::Toggles:
            addToggles(line, row);
            break;
        case FormLine::Kind::Whole:
            addWhole(line, row);
            break;
        }
    }
};

// Builds the grid in two passes: the first finds the number of columns, which the second needs
// because many lines span the full width. There are at least three; a line that uses column 4
// raises that to five. The flag anyExpands must come in as false.
QLayout* formLayout(QWidget* host, const std::vector<Binding*>& list, bool& anyExpands) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    const std::vector<FormLine> lines = PlanFormLines(kindsOf(list));
    int columns = 3;
    bool captions = false;
    for (const FormLine& line : lines) {
        for (int c : line.columns)
            columns = std::max(columns, c + 1);
        if (line.kind == FormLine::Kind::Fields && !line.columns.empty() && line.columns[0] == 0)
            captions = true;
    }
    // Only a form that has a captioned line reserves the caption column; others would get an empty
    // margin at the left.
    if (captions) grid->setColumnMinimumWidth(0, captionColumnWidth(host));
    grid->setColumnStretch(1, 1);
    const FormGrid form{grid, host, list, columns, anyExpands};
    int row = 0;
    for (const FormLine& line : lines)
        form.add(line, row++);
    // The row after the last line. Its stretch pushes the content to the top when no child takes
    // the spare height.
    if (!anyExpands) grid->setRowStretch(row, 1);
    return grid;
}

// Fills horizontal lines with groups. For groups A, B and C, where C starts a line, the first line
// holds A, the gap and B, and the second holds C; each line ends in a stretch that keeps it at the
// left.
QLayout* rowLayout(const std::vector<Binding*>& list, bool& anyExpands) {
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(6, 4, 6, 4);
    lines->setSpacing(4);
    std::vector<bool> starts;
    for (Binding* b : list)
        starts.push_back(b->model().startsLine());
    QHBoxLayout* current = nullptr;
    bool currentEmpty = true;
    // Does nothing before the first line exists, so it can be called at each line start.
    auto endLine = [&] {
        if (current) current->addStretch(1);
    };
    for (const FormLine& group : PlanRowGroups(kindsOf(list), starts)) {
        if (!current || group.startsLine) {
            endLine();
            current = new QHBoxLayout;
            current->setSpacing(0);
            lines->addLayout(current);
            currentEmpty = true;
        }
        // The gap goes between groups only, so that each line begins at the same left edge.
        if (!currentEmpty) current->addSpacing(kGroupGap);
        current->addLayout(groupRow(list, group), 0);
        for (std::size_t i : group.children)
            anyExpands = anyExpands || list[i]->expands();
        currentEmpty = false;
    }
    endLine();
    return lines;
}

// Each group has a line of its own, so the children's startsLine() plays no part here. A group
// takes a share of the spare height as soon as one of its children expands.
QLayout* columnLayout(const std::vector<Binding*>& list, bool& anyExpands) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    for (const FormLine& group : PlanRowGroups(kindsOf(list), {})) {
        bool expands = false;
        for (std::size_t i : group.children) {
            expands = expands || list[i]->expands();
            // A bar down the side stays narrow.
            if (list[i]->model().kind() == ui::ControlKind::TrackBar) list[i]->widget()->setMinimumWidth(100);
        }
        column->addLayout(groupRow(list, group), expands ? 1 : 0);
        anyExpands = anyExpands || expands;
    }
    // Without an expanding group the stretch holds the content at the top.
    if (!anyExpands) column->addStretch(1);
    return column;
}

} // namespace

// Without docked children the flow becomes the host's own layout, and the container expands only
// if a child does. With docked children the flow is nested in the centre, between the edges. The
// host must not have a layout yet, as Qt refuses a second one.
void LayoutBinding::finish() {
    std::vector<Binding*> flowing, tops, bottoms, lefts, rights;
    Binding* client = nullptr;
    for (Binding* child : children_) {
        switch (child->model().align()) {
        case ui::Align::None:
            flowing.push_back(child);
            break;
        case ui::Align::Top:
            tops.push_back(child);
            break;
        case ui::Align::Bottom:
            bottoms.push_back(child);
            break;
        case ui::Align::Left:
            lefts.push_back(child);
            break;
        case ui::Align::Right:
            rights.push_back(child);
            break;
        case ui::Align::Client:
            // Only the first client child can fill the centre; later ones join the flow in their
            // order.
            if (!client)
                client = child;
            else
                flowing.push_back(child);
            break;
        }
    }
    bool anyExpands = false;
    QLayout* flow = nullptr;
    // An empty container gets a flow too, so its host still has a layout. When all children are
    // docked, flow stays null and is tested before use below.
    if (!flowing.empty() || (tops.empty() && bottoms.empty() && lefts.empty() && rights.empty() && !client)) {
        auto* container = dynamic_cast<ui::Container*>(&model());
        // A model that is no ui::Container has no arrangement to ask for and is laid out as a
        // form.
        const ui::Arrangement arrangement = container ? container->arrangement() : ui::Arrangement::Form;
        if (arrangement == ui::Arrangement::Row)
            flow = rowLayout(flowing, anyExpands);
        else if (arrangement == ui::Arrangement::Column)
            flow = columnLayout(flowing, anyExpands);
        else
            flow = formLayout(host_, flowing, anyExpands);
    }
    if (tops.empty() && bottoms.empty() && lefts.empty() && rights.empty() && !client) {
        host_->setLayout(flow);
        expands_ = anyExpands;
        return;
    }
    // Docked children: the edges in their order, the client over the rest.
    auto* outer = new QVBoxLayout(host_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    for (Binding* b : tops)
        outer->addWidget(b->outer());
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    for (Binding* b : lefts)
        middle->addWidget(b->outer());
    auto* centre = new QVBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    // With a client present the flow keeps to the height it needs and the client gets the rest;
    // alone, the flow takes it all.
    if (flow) centre->addLayout(flow, client ? 0 : 1);
    if (client) centre->addWidget(client->outer(), 1);
    middle->addLayout(centre, 1);
    // Added in reverse, so the first child docked to an edge is the outermost: with rights R1 and
    // R2, R2 is added first and R1 ends at the right border. The bottoms below follow the same
    // rule.
    for (auto it = rights.rbegin(); it != rights.rend(); ++it)
        middle->addWidget((*it)->outer());
    outer->addLayout(middle, 1);
    for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it)
        outer->addWidget((*it)->outer());
    expands_ = true;
}

// A group box that draws the help spot before its title: the marker the tabs show.
class GroupBoxBinding::SpotBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    static constexpr QRect kSpot{12, 2, 16, 16}; // inside the spot the mouse finds (x 10 to 30)

    // Runs on each refresh, so it touches the widget only on a difference. The comparison uses the
    // padded title, because that is what the box holds while the spot shows.
    void present(const QString& caption, bool spot) {
        if (spot != spot_) {
            spot_ = spot;
            update();
        }
        const QString title = spot ? clearOfSpot(caption) : caption;
        if (this->title() != title) setTitle(title);
    }

protected:
    // The icon is drawn after the base class, or the frame and title would be painted over it.
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        if (!spot_) return;
        QPainter painter(this);
        style()->standardIcon(QStyle::SP_MessageBoxQuestion).paint(&painter, kSpot);
    }

private:
    // The caption with blanks before it, so its text begins after the spot.
    QString clearOfSpot(const QString& caption) {
        // The text is emptied so that the title now shown does not enter the measurement.
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        option.text = QString();
        const int left =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this).left();
        const int blank = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char(' ')));
        // Blanks needed to reach 5 pixels past the spot, rounded up. With left = 9 and a blank of
        // 4 pixels, the text has to start at 27 + 5 = 32, which makes 6 blanks and a start at 33.
        // A style whose label begins further right gets none.
        const int blanks = std::max(0, (kSpot.right() + 5 - left + blank - 1) / blank);
        return QString(blanks, QLatin1Char(' ')) + caption;
    }

    bool spot_ = false;
};

// The cast holds because the base was handed a SpotBox just before. With a null host the children
// are created in the box itself.
GroupBoxBinding::GroupBoxBinding(ui::GroupBox& model, QWidget* parent)
    : LayoutBinding(model, new SpotBox(parent), nullptr) {
    box_ = static_cast<SpotBox*>(widget());
}

void GroupBoxBinding::applyCaption() {
    box_->present(model().caption(), static_cast<const ui::GroupBox&>(model()).helpSpot());
}

PanelBinding::PanelBinding(ui::Container& model, QWidget* parent)
    : LayoutBinding(model, new QFrame(parent), nullptr) {}

namespace {
// The area owns the inner widget, which becomes the host of the children. Being resizable, it
// follows the size of the viewport and scrolls only when its layout needs more room.
QScrollArea* makeScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(new QWidget);
    return area;
}
} // namespace

// Delegates because the base needs both the area and its inner widget, so the area must exist
// before the base is constructed.
ScrollBoxBinding::ScrollBoxBinding(ui::ScrollBox& model, QWidget* parent)
    : ScrollBoxBinding(model, makeScrollArea(parent)) {}

ScrollBoxBinding::ScrollBoxBinding(ui::ScrollBox& model, QScrollArea* area)
    : LayoutBinding(model, area, area->widget()) {}

void ScrollBoxBinding::finish() {
    LayoutBinding::finish();
    // The base may have set this to false; restoring it keeps the field in line with expands().
    expands_ = true;
}

// The page is a child of the tab widget but no tab yet; it becomes one when
// PageControlBinding::place() adds it.
TabSheetBinding::TabSheetBinding(ui::TabSheet& model, QTabWidget* tabs)
    : LayoutBinding(model, new QWidget(tabs), nullptr), sheet_(model), tabs_(tabs) {}

void TabSheetBinding::refreshSpecific() {
    // Looked up on each refresh; it is -1 until the page has been added, and then there is no tab
    // to update.
    int index = tabs_->indexOf(widget());
    if (index < 0) return;
    // Hiding the current tab moves the current page: that is no choice of the user.
    QSignalBlocker block(tabs_);
    if (tabs_->tabText(index) != sheet_.caption()) tabs_->setTabText(index, sheet_.caption());
    if (tabs_->isTabVisible(index) != sheet_.tabVisible()) tabs_->setTabVisible(index, sheet_.tabVisible());
    if (tabs_->isTabEnabled(index) != sheet_.enabled()) tabs_->setTabEnabled(index, sheet_.enabled());
    if (tabs_->tabToolTip(index) != sheet_.hint()) tabs_->setTabToolTip(index, sheet_.hint());
    // The window's image list holds one picture the tabs use: the help marker.
    const bool marked = sheet_.imageIndex() >= 0;
    // The icon changes only when the marker appears or goes. Every image index from 0 up shows the
    // same picture.
    if (marked != !tabs_->tabIcon(index).isNull())
        tabs_->setTabIcon(index,
                          marked ? tabs_->style()->standardIcon(QStyle::SP_MessageBoxQuestion) : QIcon());
}

PageControlBinding::PageControlBinding(ui::PageControl& model, QWidget* parent)
    : LayoutBinding(model, new QTabWidget(parent), nullptr), pages_(model) {
    tabs_ = static_cast<QTabWidget*>(widget());
    // Code that moves the current page for the model blocks the tab widget's signals, so what
    // arrives here counts as the user's choice.
    onUser(tabs_, &QTabWidget::currentChanged,
           [this](int index) { fromUser([&] { pages_.selectByUser(index); }); });
    // The tab bar reports rectangles in its own coordinates; they are shifted into those of the
    // tab widget. An index without a tab gives a null rectangle.
    pages_.tabRectQuery = [this](int index) {
        QTabBar* bar = tabs_->tabBar();
        QRect r = bar->tabRect(index);
        return r.isValid() ? r.translated(bar->mapTo(tabs_, QPoint(0, 0))) : QRect();
    };
}

// The query captures this, so a model that outlives the binding must not keep it.
PageControlBinding::~PageControlBinding() {
    pages_.tabRectQuery = nullptr;
}

void PageControlBinding::place(Binding& child) {
    LayoutBinding::place(child);
    // The first tab added becomes the current one and emits currentChanged, which would reach the
    // model as a choice of the user.
    QSignalBlocker block(tabs_);
    tabs_->addTab(child.outer(), child.model().caption());
}

std::vector<QWidget*> PageControlBinding::extraMouseSources() const {
    return {tabs_->tabBar()};
}

// Page indices of the model serve as tab indices, so sheets must be placed in the model's page
// order. An index outside the tabs, such as -1, leaves the current tab as it is.
void PageControlBinding::refreshSpecific() {
    int index = pages_.activePageIndex();
    if (index >= 0 && index < tabs_->count() && tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
}

} // namespace tv::qt
