#pragma once
#include "platform/ui/MenuItem.h"

#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace tv::qt {

// Builds Qt menus from a menu item tree and keeps them in step: a changed item updates its
// action, and a changed list of sub-items rebuilds that menu. Radio items of one group index
// form an exclusive group. Menu items must outlive the binder; items removed from the tree may
// be gone at any time and are never touched again.
class MenuBinder {
public:
    // The root's sub-items become the bar's menus (an item without sub-items is a bar action).
    MenuBinder(ui::MenuItem& root, QMenuBar* bar);
    ~MenuBinder();
    MenuBinder(const MenuBinder&) = delete;
    MenuBinder& operator=(const MenuBinder&) = delete;

    // The action that stands for an item now in the tree, or null.
    QAction* action(const ui::MenuItem& item) const;
    // The sub-menu of an item that has sub-items, or null.
    QMenu* menu(const ui::MenuItem& item) const;

private:
    struct Node;
    void build(Node& parent);
    void clearChildren(Node& parent, bool itemAlive);
    void onChanged(Node& node);
    void sync(Node& node);
    std::shared_ptr<Node> makeNode(ui::MenuItem& item, Node* parent);
    Node* findNode(const ui::MenuItem& item) const;

    std::shared_ptr<Node> root_;
};

} // namespace tv::qt
