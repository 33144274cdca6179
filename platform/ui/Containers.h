#pragma once
#include "platform/ui/Control.h"

#include <QRect>

namespace tv::ui {

class GroupBox : public Container {
public:
    GroupBox(QString name, Container* parent, QString caption = {})
        : Container(ControlKind::GroupBox, std::move(name), parent) {
        setCaption(caption);
    }
    // A help spot before the caption: the help marker drawn over x 10 to 30, y 0 to 20 of the box,
    // the caption after it.
    bool helpSpot() const { return helpSpot_; }
    void setHelpSpot(bool on) { assign(helpSpot_, on); }

private:
    bool helpSpot_ = false;
};

// A plain panel; also the docked control panels of the tool window.
class Panel : public Container {
public:
    Panel(QString name, Container* parent, QString caption = {})
        : Container(ControlKind::Panel, std::move(name), parent) {
        setCaption(caption);
    }
};

class ScrollBox : public Container {
public:
    ScrollBox(QString name, Container* parent) : Container(ControlKind::ScrollBox, std::move(name), parent) {}
};

class TabSheet : public Container {
public:
    TabSheet(QString name, Container* parent, QString caption = {})
        : Container(ControlKind::TabSheet, std::move(name), parent) {
        setCaption(caption);
    }
    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool visible) { assign(tabVisible_, visible); }
    // Picture of the tab from the window's image list; -1 for none.
    int imageIndex() const { return imageIndex_; }
    void setImageIndex(int index) { assign(imageIndex_, index); }

private:
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

// Tabbed pages; its children are tab sheets. Setting the page in code runs no handler, as on the
// original platform; a tab chosen by the user runs OnChanging, then OnChange.
class PageControl : public Container {
public:
    PageControl(QString name, Container* parent)
        : Container(ControlKind::PageControl, std::move(name), parent) {}

    int pageCount() const { return int(children().size()); }
    TabSheet* page(int index) const {
        return index >= 0 && index < pageCount() ? static_cast<TabSheet*>(children()[index]) : nullptr;
    }
    int activePageIndex() const { return active_; }
    TabSheet* activePage() const { return page(active_); }
    void setActivePageIndex(int index) { assign(active_, page(index) ? index : -1); }
    void setActivePage(const TabSheet& sheet) {
        for (int i = 0; i < pageCount(); ++i)
            if (page(i) == &sheet) setActivePageIndex(i);
    }
    // The user clicked a tab.
    void selectByUser(int index) {
        if (!page(index) || index == active_) return;
        bool allow = true;
        if (OnChanging) OnChanging(*this, allow);
        if (!allow) return;
        setActivePageIndex(index);
        fire(OnChange, *this);
    }

    // Rectangle of a tab in the control's coordinates, as the skin lays the tabs out; empty
    // before that (tests install their own).
    QRect tabRect(int index) const { return tabRectQuery ? tabRectQuery(index) : QRect(); }
    std::function<QRect(int index)> tabRectQuery;

    std::function<void(Control&, bool& allowChange)> OnChanging;
    Event OnChange;

private:
    int active_ = 0;
};

} // namespace tv::ui
