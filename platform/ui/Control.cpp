/*
 * Keeps the control tree linked both ways: each control enters itself in its parent's child list
 * and takes itself out on destruction or a move. The lists hold plain pointers and own nothing.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace tv::ui {

Control::Control(ControlKind kind, QString name, Container* parent)
    : kind_(kind), name_(std::move(name)), parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
    if (parent_) std::erase(parent_->children_, this);
}

void Control::setParent(Container* parent) {
    if (parent == parent_) return;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    // Appended at the end, so a moved control becomes the last child.
    if (parent_) parent_->children_.push_back(this);
}

Container::~Container() {
    // Children are members declared after their container and so are gone already; this only
    // guards against a child outliving its parent.
    for (Control* child : children_)
        child->parent_ = nullptr;
}

// Depth first: a match deep inside an earlier child wins over a later direct child. The container
// itself is not tested.
Control* Container::find(const QString& name) const {
    for (Control* child : children_) {
        if (child->name() == name) return child;
        if (auto* box = dynamic_cast<Container*>(child))
            if (Control* hit = box->find(name)) return hit;
    }
    return nullptr;
}

void Container::forEachDescendant(const std::function<void(Control&)>& visit) const {
    for (Control* child : children_) {
        visit(*child);
        if (auto* box = dynamic_cast<Container*>(child)) box->forEachDescendant(visit);
    }
}

} // namespace tv::ui
