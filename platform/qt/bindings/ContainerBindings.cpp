#include "platform/qt/bindings/ContainerBindings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace tv::qt {

namespace {

bool isInput(ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::TrackBar:
    case ui::ControlKind::SpinEdit:
    case ui::ControlKind::FloatSpinEdit:
    case ui::ControlKind::ComboBox:
    case ui::ControlKind::Edit:
    case ui::ControlKind::ColorBox:
        return true;
    default:
        return false;
    }
}

} // namespace

void LayoutBinding::finish() {
    auto* grid = new QGridLayout(host_);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setColumnStretch(1, 1);
    int row = 0;
    bool anyExpands = false;
    const auto& list = children_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Binding* child = list[i];
        ui::ControlKind kind = child->model().kind();
        if (kind == ui::ControlKind::Label && i + 1 < list.size() && isInput(list[i + 1]->model().kind())) {
            grid->addWidget(child->outer(), row, 0);
            grid->addWidget(list[i + 1]->outer(), row, 1);
            ++i;
        } else if (kind == ui::ControlKind::Button) {
            auto* buttons = new QHBoxLayout;
            for (; i < list.size() && list[i]->model().kind() == ui::ControlKind::Button; ++i)
                buttons->addWidget(list[i]->outer());
            --i;
            buttons->addStretch(1);
            grid->addLayout(buttons, row, 0, 1, 2);
        } else {
            grid->addWidget(child->outer(), row, 0, 1, 2);
            if (child->expands()) {
                grid->setRowStretch(row, 1);
                anyExpands = true;
            }
        }
        ++row;
    }
    if (!anyExpands) grid->setRowStretch(row, 1);
    expands_ = anyExpands;
}

GroupBoxBinding::GroupBoxBinding(ui::GroupBox& model, QWidget* parent)
    : LayoutBinding(model, new QGroupBox(parent), nullptr) {
    box_ = static_cast<QGroupBox*>(widget());
}

void GroupBoxBinding::applyCaption() {
    if (box_->title() != model().caption()) box_->setTitle(model().caption());
}

PanelBinding::PanelBinding(ui::Container& model, QWidget* parent)
    : LayoutBinding(model, new QFrame(parent), nullptr) {}

namespace {
QScrollArea* makeScrollArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setWidget(new QWidget);
    return area;
}
} // namespace

ScrollBoxBinding::ScrollBoxBinding(ui::ScrollBox& model, QWidget* parent)
    : ScrollBoxBinding(model, makeScrollArea(parent)) {}

ScrollBoxBinding::ScrollBoxBinding(ui::ScrollBox& model, QScrollArea* area)
    : LayoutBinding(model, area, area->widget()) {}

void ScrollBoxBinding::finish() {
    LayoutBinding::finish();
    expands_ = true;
}

TabSheetBinding::TabSheetBinding(ui::TabSheet& model, QTabWidget* tabs)
    : LayoutBinding(model, new QWidget(tabs), nullptr), sheet_(model), tabs_(tabs) {}

void TabSheetBinding::refreshSpecific() {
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
    if (marked != !tabs_->tabIcon(index).isNull())
        tabs_->setTabIcon(index,
                          marked ? tabs_->style()->standardIcon(QStyle::SP_MessageBoxQuestion) : QIcon());
}

PageControlBinding::PageControlBinding(ui::PageControl& model, QWidget* parent)
    : LayoutBinding(model, new QTabWidget(parent), nullptr), pages_(model) {
    tabs_ = static_cast<QTabWidget*>(widget());
    onUser(tabs_, &QTabWidget::currentChanged,
           [this](int index) { fromUser([&] { pages_.selectByUser(index); }); });
    pages_.tabRectQuery = [this](int index) {
        QTabBar* bar = tabs_->tabBar();
        QRect r = bar->tabRect(index);
        return r.isValid() ? r.translated(bar->mapTo(tabs_, QPoint(0, 0))) : QRect();
    };
}

PageControlBinding::~PageControlBinding() {
    pages_.tabRectQuery = nullptr;
}

void PageControlBinding::place(Binding& child) {
    LayoutBinding::place(child);
    QSignalBlocker block(tabs_);
    tabs_->addTab(child.outer(), child.model().caption());
}

std::vector<QWidget*> PageControlBinding::extraMouseSources() const {
    return {tabs_->tabBar()};
}

void PageControlBinding::refreshSpecific() {
    int index = pages_.activePageIndex();
    if (index >= 0 && index < tabs_->count() && tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
}

} // namespace tv::qt
