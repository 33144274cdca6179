#pragma once
#include "platform/qt/bindings/Binding.h"
#include "platform/ui/Containers.h"

#include <QFrame>
#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>

namespace tv::qt {

// A container whose children the skin lays out in their order of construction: a label followed
// by an input shares a row with it (label left, input right), consecutive buttons share a row,
// everything else takes a full row. Controls that expand take the spare height.
class LayoutBinding : public Binding {
public:
    LayoutBinding(ui::Control& model, QWidget* widget, QWidget* host, QWidget* outer = nullptr)
        : Binding(model, widget, outer), host_(host ? host : widget) {}
    // Where the children's widgets are created.
    virtual QWidget* host() const { return host_; }
    virtual void place(Binding& child) { children_.push_back(&child); }
    virtual void finish();
    bool expands() const override { return expands_; }

protected:
    const std::vector<Binding*>& children() const { return children_; }
    bool expands_ = false;

private:
    QWidget* host_;
    std::vector<Binding*> children_;
};

class GroupBoxBinding : public LayoutBinding {
public:
    GroupBoxBinding(ui::GroupBox& model, QWidget* parent);

protected:
    void applyCaption() override;

private:
    class SpotBox;
    SpotBox* box_;
};

class PanelBinding : public LayoutBinding {
public:
    PanelBinding(ui::Container& model, QWidget* parent);
};

class ScrollBoxBinding : public LayoutBinding {
public:
    ScrollBoxBinding(ui::ScrollBox& model, QWidget* parent);
    void finish() override;
    bool expands() const override { return true; }

private:
    ScrollBoxBinding(ui::ScrollBox& model, QScrollArea* area);
};

// A page of a page control: its caption, visibility and enabled state belong to its tab.
class TabSheetBinding : public LayoutBinding {
public:
    TabSheetBinding(ui::TabSheet& model, QTabWidget* tabs);

protected:
    void refreshSpecific() override;
    void applyVisible() override {}
    void applyEnabled() override {}

private:
    ui::TabSheet& sheet_;
    QTabWidget* tabs_;
};

class PageControlBinding : public LayoutBinding {
public:
    PageControlBinding(ui::PageControl& model, QWidget* parent);
    ~PageControlBinding() override;
    void place(Binding& child) override;
    void finish() override {}
    bool expands() const override { return true; }
    std::vector<QWidget*> extraMouseSources() const override;

protected:
    void refreshSpecific() override;

private:
    ui::PageControl& pages_;
    QTabWidget* tabs_;
};

} // namespace tv::qt
