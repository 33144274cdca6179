#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

namespace tv::qt {

class Binding;

// Hands the mouse events and the laid-out size of the bound widgets to their control models.
// Qt passes a mouse event that a child ignores on to its parent; a control model, as on the
// original platform, only hears about the mouse over itself (and, while a button is held, the
// control that took the press hears the rest of the drag).
class MouseRouter : public QObject {
public:
    void add(Binding& binding);
    void remove(Binding& binding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Binding* ownerAt(QWidget* source, QPoint position) const;
    QHash<QObject*, Binding*> sources_;
    Binding* pressOwner_ = nullptr;
    const QEvent* lastRelease_ = nullptr; // compared only, never used
};

} // namespace tv::qt
