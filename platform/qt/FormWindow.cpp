#include "platform/qt/FormWindow.h"

#include "platform/qt/bindings/DisplayBindings.h"
#include "platform/qt/bindings/MenuBinder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWindow>

namespace tv::qt {

FormWindow::FormWindow(ui::Form& form) : form_(&form) {
    if (!form.toolWindow()) {
        setCentralWidget(new QWidget(this));
        centralWidget()->setObjectName(form.name() + QStringLiteral("Client"));
        host_ = centralWidget();
        return;
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(form.name() + QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    host_ = new QWidget;
    host_->setObjectName(form.name() + QStringLiteral("Client"));
    scroll_->setWidget(host_);
    setCentralWidget(scroll_);
    host_->installEventFilter(this);
}

FormWindow::~FormWindow() {
    // Windows owned through Qt's parent chain belong to their own bindings, not to this one.
    for (FormWindow* owned : findChildren<FormWindow*>(Qt::FindDirectChildrenOnly))
        owned->setParent(nullptr);
}

void FormWindow::setTransientFor(QWidget* owner) {
    // A splash window belongs to no window: it is up before the main window is.
    if (form_ && form_->border() == ui::FormBorder::None) return;
    owner_ = owner;
    if (!owner) return;
    // A window kept above its owner is not kept above every other program.
    const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Tool windows and dialogs are child windows of the owner: Qt makes them transient for it,
    // which the window system learns (WM_TRANSIENT_FOR) only for such window types.
    const bool child = form_ && (form_->toolWindow() || form_->border() == ui::FormBorder::Dialog);
    if (flags == windowFlags() && (!child || parentWidget() == owner)) return;
    const bool shown = isVisible();
    if (child)
        setParent(owner, flags); // hides the window
    else
        setWindowFlags(flags); // hides the window
    if (shown) show();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::LayoutRequest) {
        // Runs after the content's layout has taken the change in.
        QMetaObject::invokeMethod(this, &FormWindow::fitToScreen, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

QMargins FormWindow::frameMargins() const {
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins own(client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom());
    if (frameKnown_ || !own.isNull() || !owner_ || !form_ || form_->border() == ui::FormBorder::None)
        return own;
    // Until the window system has framed the window once (on X11 only after it is mapped), its
    // frame is taken to be the owner's, so that a placement before the first showing is right.
    const QRect ownerFrame = owner_->frameGeometry(), ownerClient = owner_->geometry();
    return {ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
            ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom()};
}

QSize FormWindow::frameExtra() const {
    const QMargins frame = frameMargins();
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

QRect FormWindow::outerBounds() const {
    return geometry().marginsAdded(frameMargins());
}

QSize FormWindow::contentLimit() const {
    QScreen* where = screen();
    if (!where) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QRect free = where->availableGeometry();
    const QSize frame = frameExtra();
    return {std::max(100, free.width() - frame.width()), std::max(100, free.height() - frame.height())};
}

QSize FormWindow::withinLimit(QSize need) const {
    const QSize limit = contentLimit();
    int width = need.width(), height = need.height();
    // What does not fit scrolls: the bar takes room beside or below the content.
    if (height > limit.height()) width += scroll_->verticalScrollBar()->sizeHint().width();
    if (width > limit.width()) height += scroll_->horizontalScrollBar()->sizeHint().height();
    return {std::min(width, limit.width()), std::min(height, limit.height())};
}

void FormWindow::applyContentLimits() {
    const QSize least = withinLimit(host_->minimumSizeHint().expandedTo(host_->minimumSize()));
    if (scroll_->minimumSize() != least) scroll_->setMinimumSize(least);
    // The client never grows past the screen, also when the form asks for more.
    const QSize limit = contentLimit();
    if (maximumSize() != limit) setMaximumSize(limit);
    // The window's own minimum follows the content's at once, so that a resize may go below the
    // content shown before.
    if (QLayout* own = layout()) own->activate();
}

void FormWindow::fitToScreen() {
    if (!scroll_ || fitting_) return;
    QScreen* where = screen();
    if (!where) return;
    fitting_ = true;
    const QRect free = where->availableGeometry();
    applyContentLimits();
    const QSize grown = size().expandedTo(minimumSizeHint()).boundedTo(maximumSize());
    if (grown != size()) resize(grown);
    if (isVisible()) {
        QRect frame = frameGeometry();
        QPoint to = frame.topLeft();
        if (frame.bottom() > free.bottom()) to.setY(std::max(free.top(), free.bottom() - frame.height() + 1));
        if (frame.right() > free.right()) to.setX(std::max(free.left(), free.right() - frame.width() + 1));
        if (to != frame.topLeft()) move(to);
    }
    fitting_ = false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides; when it closes, its model hides this window.
    event->ignore();
    if (form_) form_->close();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!applying_) report();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!applying_) report();
}

void FormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && form_) form_->activate();
}

void FormWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitToScreen();
    // Again once the window system has put its frame around the window.
    if (scroll_) QMetaObject::invokeMethod(this, &FormWindow::fitToScreen, Qt::QueuedConnection);
    report();
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    frameKnown_ = true; // the window system has it on the screen, framed as it frames it
}

int FormWindow::menuHeight() const {
    QWidget* bar = menuWidget();
    return bar && bar->isVisible() ? bar->height() : 0;
}

QRect FormWindow::availableArea(QPoint at) const {
    QScreen* where = QGuiApplication::screenAt(at);
    if (!where) where = screen();
    return where ? where->availableGeometry() : QRect();
}

void FormWindow::report() {
    if (!form_) return;
    applySizeLimits();
    const QRect frame = outerBounds();
    lastBounds_ = frame;
    // The client size first: a resize handler reads it and must not see the one before.
    form_->reportClientSize(width(), height() - menuHeight());
    form_->reportBounds(frame.x(), frame.y(), frame.width(), frame.height());
}

void FormWindow::applySizeLimits() {
    if (!form_ || scroll_) return;
    const int minWidth = form_->minClientWidth(), minHeight = form_->minClientHeight();
    if (minWidth <= 0 && minHeight <= 0) return;
    QSize least(std::max(0, minWidth), std::max(0, minHeight) + menuHeight());
    QSize most(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRect free = availableArea(frameGeometry().center());
    if (free.isValid()) {
        most = free.size() - frameExtra();
        least = least.boundedTo(most);
    }
    if (least != minimumSize()) setMinimumSize(least);
    if (most != maximumSize()) setMaximumSize(most);
}

void FormWindow::applyModelBounds() {
    if (!form_) return;
    QRect wanted(form_->left(), form_->top(), form_->width(), form_->height());
    if (wanted == lastBounds_ || wanted.width() <= 0 || wanted.height() <= 0) return;
    lastBounds_ = wanted;
    // The form's bounds include the frame; Qt sizes the client area.
    const QSize frame = frameExtra();
    // A tool window's content may have changed (another panel): its limits follow first, so that
    // the window can become smaller again than the last content made it.
    if (scroll_) applyContentLimits();
    // A dialog or a splash keeps the size the program gives it: the window system offers nothing to
    // resize or maximise it with.
    const bool fixed = !scroll_ && form_->border() != ui::FormBorder::Sizeable;
    if (fixed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    applying_ = true;
    move(wanted.topLeft());
    // A window with size limits (applySizeLimits) stays within them and its screen.
    resize(std::max(1, wanted.width() - frame.width()), std::max(1, wanted.height() - frame.height()));
    applying_ = false;
    if (fixed) setFixedSize(size());
    fitToScreen();
    // The window may not take every size (a minimum size, the screen): the form learns the result.
    report();
}

FormBinding::FormBinding(ui::Form& form) : FormBinding(form, new FormWindow(form)) {}

FormBinding::FormBinding(ui::Form& form, FormWindow* window)
    : LayoutBinding(form, window, window->clientHost()), form_(form), window_(window) {
    raisedConnection_ = form.raised.connect([this] {
        if (!window_ || !window_->isVisible()) return;
        window_->raise();
        window_->activateWindow();
    });
}

FormBinding::~FormBinding() {
    form_.raised.disconnect(raisedConnection_);
    menus_.reset();
    if (window_) window_->detach();
}

FormWindow* FormBinding::releaseWindow() {
    form_.raised.disconnect(raisedConnection_);
    menus_.reset();
    window_->detach();
    return window_.release();
}

void FormBinding::place(Binding& child) {
    ui::ControlKind kind = child.model().kind();
    if (kind == ui::ControlKind::StatusBar && !statusBar_) {
        statusBarName_ = child.model().name();
        statusBar_ = static_cast<StatusBarBinding&>(child).bar();
        statusBar_->setSizeGripEnabled(false);
        window_->setStatusBar(statusBar_);
        return;
    }
    if (kind == ui::ControlKind::Gauge) {
        gauges_.push_back(&child);
        return;
    }
    LayoutBinding::place(child);
}

namespace {
// Far above the last panel's stretch (1), so the gauge's panel takes the free room first.
constexpr int kGaugePanelStretch = 1000;
} // namespace

void FormBinding::finish() {
    auto panelLabel = [this](int i) {
        return statusBar_->findChild<QLabel*>(statusBarName_ + QStringLiteral("Panel") + QString::number(i));
    };
    for (Binding* gauge : gauges_) {
        if (!statusBar_) {
            LayoutBinding::place(*gauge);
            continue;
        }
        // Over its panel: the panel's label holds the gauge, which fills it less a small rim.
        const int over = static_cast<const ui::Gauge&>(gauge->model()).overPanel();
        QLabel* panel = over < 0 ? nullptr : panelLabel(over);
        if (!panel) {
            statusBar_->addPermanentWidget(gauge->outer());
            continue;
        }
        auto* lay = new QHBoxLayout(panel);
        lay->setContentsMargins(0, 2, 2, 0);
        lay->addWidget(gauge->outer());
        // The panel takes the room the others leave, up to the width the program gives it (it
        // sizes that panel from the bar); the last panel takes what is left then. A status bar
        // sets a widget's stretch only when it is added: the panels from this one on are added
        // again, in their order.
        std::vector<QLabel*> after;
        for (int i = over; QLabel* label = panelLabel(i); ++i)
            after.push_back(label);
        for (QLabel* label : after)
            statusBar_->removeWidget(label); // hides it
        for (QLabel* label : after) {
            statusBar_->addWidget(label, label == panel ? kGaugePanelStretch : label == after.back() ? 1 : 0);
            label->show();
        }
    }
    LayoutBinding::finish();
}

void FormBinding::applyCaption() {
    if (window_->windowTitle() != form_.caption()) window_->setWindowTitle(form_.caption());
}

void FormBinding::applyEnabled() {
    window_->setEnabled(form_.enabled());
}

void FormBinding::applyFlags() {
    constexpr Qt::WindowFlags kFrameHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                            Qt::WindowCloseButtonHint | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = window_->windowFlags();
    Qt::WindowFlags wanted = flags & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint | kFrameHints);
    if (form_.toolWindow()) {
        wanted |= Qt::Tool;
    } else {
        switch (form_.border()) {
        case ui::FormBorder::Sizeable:
            wanted |= Qt::Window;
            break;
        case ui::FormBorder::Dialog: // a title and a close button, nothing to minimise or maximise
            wanted |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        case ui::FormBorder::None: // the window system's splash type, without a frame
            wanted |= Qt::SplashScreen | Qt::FramelessWindowHint;
            break;
        }
    }
    // "On top" is above the owner for a window that has one (the window system keeps it there),
    // never above other programs or the program's own dialogs.
    if (form_.stayOnTop() && !window_->transientFor()) wanted |= Qt::WindowStaysOnTopHint;
    if (wanted != flags) window_->setWindowFlags(wanted); // hides the window; applyVisible shows it
}

void FormBinding::applyMenuBar() {
    if (form_.menuBar() == menuRoot_) return;
    menus_.reset();
    menuRoot_ = form_.menuBar();
    if (!menuRoot_) {
        if (QWidget* bar = window_->menuWidget()) bar->hide();
        return;
    }
    QMenuBar* bar = window_->menuBar();
    bar->clear();
    bar->show();
    menus_ = std::make_unique<MenuBinder>(*menuRoot_, bar);
}

void FormBinding::refreshSpecific() {
    applyFlags();
    applyMenuBar();
    window_->applySizeLimits();
    window_->applyModelBounds();
}

void FormBinding::applyVisible() {
    if (form_.visible() == window_->isVisible()) return;
    if (!form_.visible()) {
        window_->hide();
        return;
    }
    if (QWidget* owner = window_->transientFor()) {
        window_->winId();
        owner->winId();
        if (window_->windowHandle() && owner->windowHandle())
            window_->windowHandle()->setTransientParent(owner->windowHandle());
    }
    window_->show();
}

MenuBinder* FormBinding::menus() const {
    return menus_.get();
}

} // namespace tv::qt
