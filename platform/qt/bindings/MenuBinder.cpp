/*
 * Mirrors a tree of menu items as a tree of nodes, each tying one item to its Qt action and, where
 * it has sub-items, its QMenu. Building goes down the tree and makes a node per sub-item; a change
 * signal then either rebuilds a level or copies the item's state onto its action. A click travels
 * the other way, from the action to the item. Either handler may cause a rebuild, so both hold
 * their node weakly and check its detached flag first.
 */
#include "platform/qt/bindings/MenuBinder.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <map>

namespace tv::qt {

// Owned through its parent's children list. The raw parent pointer may be followed only while the
// node is not detached.
struct MenuBinder::Node {
    ui::MenuItem* item = nullptr;
    Node* parent = nullptr;
    QPointer<QWidget> container; // where the sub-items' actions are: the bar or the sub-menu
    QPointer<QAction> action;    // this item's entry in its parent's container
    QPointer<QMenu> subMenu;     // made for an item with sub-items
    std::vector<std::shared_ptr<Node>> children;
    // Compared with the current list by address and order, never dereferenced, since these items
    // may be gone by then.
    std::vector<ui::MenuItem*> builtItems;
    std::vector<QPointer<QActionGroup>> groups;
    int connection = 0;
    bool detached = false;
};

namespace {
std::vector<ui::MenuItem*> subItems(const ui::MenuItem& item) {
    std::vector<ui::MenuItem*> list;
    for (int i = 0; i < item.count(); ++i)
        list.push_back(&item.item(i));
    return list;
}
} // namespace

MenuBinder::MenuBinder(ui::MenuItem& root, QMenuBar* bar) {
    root_ = makeNode(root, nullptr);
    root_->container = bar;
    build(*root_);
}

MenuBinder::~MenuBinder() {
    clearChildren(*root_, true);
    root_->item->changed.disconnect(root_->connection);
    root_->detached = true;
}

std::shared_ptr<MenuBinder::Node> MenuBinder::makeNode(ui::MenuItem& item, Node* parent) {
    auto node = std::make_shared<Node>();
    node->item = &item;
    node->parent = parent;
    // Locking the weak pointer keeps the node alive through onChanged, even when a rebuild drops
    // it from its parent's children.
    std::weak_ptr<Node> weak = node;
    node->connection = item.changed.connect([this, weak] {
        if (auto n = weak.lock(); n && !n->detached) onChanged(*n);
    });
    return node;
}

void MenuBinder::build(Node& parent) {
    QWidget* container = parent.container;
    if (!container) return;
    // Groups are per menu: radio items with group indexes 1, 1 and 2 get two groups, and index 1
    // in another menu gets a group of its own.
    std::map<int, QActionGroup*> groups;
    for (ui::MenuItem* item : subItems(*parent.item)) {
        auto node = makeNode(*item, &parent);
        if (item->count() > 0) {
            auto* sub = new QMenu(container);
            sub->setObjectName(item->name());
            node->subMenu = sub;
            node->container = sub;
            node->action = sub->menuAction();
        } else {
            auto* action = new QAction(container);
            action->setSeparator(item->isSeparator());
            node->action = action;
            std::weak_ptr<Node> weak = node;
            QObject::connect(action, &QAction::triggered, action, [this, weak] {
                auto n = weak.lock();
                if (!n || n->detached) return;
                // The lock on n lasts over the click, so its detached flag can still be read after
                // a rebuild.
                n->item->click();
                // The click may have rebuilt this menu; otherwise show the model's check marks,
                // which Qt toggled on its own.
                if (!n->detached && n->parent && !n->parent->detached)
                    for (auto& sibling : n->parent->children)
                        sync(*sibling);
            });
        }
        node->action->setObjectName(item->name());
        if (item->radioItem() && !item->isSeparator()) {
            QActionGroup*& group = groups[item->groupIndex()];
            if (!group) {
                group = new QActionGroup(container);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                parent.groups.emplace_back(group);
            }
            group->addAction(node->action);
        }
        container->addAction(node->action);
        parent.children.push_back(node);
        if (node->subMenu) build(*node);
        sync(*node);
    }
    parent.builtItems = subItems(*parent.item);
}

// Takes the built sub-items out of the menu. Items that left the tree may already be destroyed,
// so only those still in it are disconnected from.
void MenuBinder::clearChildren(Node& parent, bool itemAlive) {
    // When the parent item has left the tree the list stays empty, so the whole branch below
    // counts as gone and none of its items is read.
    std::vector<ui::MenuItem*> current = itemAlive ? subItems(*parent.item) : std::vector<ui::MenuItem*>{};
    for (auto& child : parent.children) {
        bool alive = itemAlive && std::find(current.begin(), current.end(), child->item) != current.end();
        clearChildren(*child, alive);
        if (alive) child->item->changed.disconnect(child->connection);
        child->detached = true;
        // Removed at once, because deleteLater acts only back in the event loop and the old entry
        // would stand beside the rebuilt one until then. The deletion itself must wait, as this
        // can run inside the action's own triggered signal.
        if (parent.container && child->action) parent.container->removeAction(child->action);
        if (child->subMenu)
            child->subMenu->deleteLater();
        else if (child->action)
            child->action->deleteLater();
    }
    // The groups are children of the container, which stays through a rebuild of its entries, so
    // they would pile up if not deleted here.
    for (auto& group : parent.groups)
        if (group) group->deleteLater();
    parent.groups.clear();
    parent.children.clear();
    parent.builtItems.clear();
}

void MenuBinder::onChanged(Node& node) {
    if (!node.parent) {
        if (subItems(*node.item) != node.builtItems) {
            clearChildren(node, true);
            build(node);
        }
        return;
    }
    // A sub-menu stays one while it is emptied and filled again (a list of recent files);
    // an action that gains sub-items becomes a sub-menu, which its parent builds anew.
    bool wantsMenu = node.subMenu || node.item->count() > 0;
    if (wantsMenu && !node.subMenu) {
        Node& parent = *node.parent;
        // This detaches the node itself and build makes its successor, already synced, so the node
        // must not be synced below.
        clearChildren(parent, true);
        build(parent);
        return;
    }
    if (wantsMenu && subItems(*node.item) != node.builtItems) {
        clearChildren(node, true);
        build(node);
    }
    sync(node);
}

void MenuBinder::sync(Node& node) {
    if (node.detached || !node.action) return;
    const ui::MenuItem& item = *node.item;
    QAction* action = node.action;
    // A separator shows no text: some styles draw a separator's text beside its line.
    const QString text = item.isSeparator() ? QString() : item.caption();
    if (action->isSeparator() != item.isSeparator()) action->setSeparator(item.isSeparator());
    if (action->text() != text) action->setText(text);
    if (node.subMenu && node.subMenu->title() != item.caption()) node.subMenu->setTitle(item.caption());
    action->setEnabled(item.enabled());
    action->setVisible(item.visible());
    if (!node.subMenu && !item.isSeparator()) {
        // A plain unchecked item is not checkable, so Qt does not tick it on a click; it becomes
        // checkable once the model checks it.
        action->setCheckable(item.radioItem() || item.checked());
        if (action->isChecked() != item.checked()) action->setChecked(item.checked());
    }
}

// Searches depth first with its own stack. The root is passed over, as it has no action or
// sub-menu of its own.
MenuBinder::Node* MenuBinder::findNode(const ui::MenuItem& item) const {
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->item == &item && n != root_.get()) return n;
        for (auto& c : n->children)
            stack.push_back(c.get());
    }
    return nullptr;
}

QAction* MenuBinder::action(const ui::MenuItem& item) const {
    Node* n = findNode(item);
    return n ? n->action.data() : nullptr;
}

QMenu* MenuBinder::menu(const ui::MenuItem& item) const {
    Node* n = findNode(item);
    return n ? n->subMenu.data() : nullptr;
}

} // namespace tv::qt
