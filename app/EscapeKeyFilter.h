#pragma once
#include "core/App.h"
#include "generators/pendulum/CurveAnimation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace tv {

// Esc in any of the program's windows cancels a picture being read or stops the pendulum
// animation (the main window's key preview); the key goes on to the window unless it stopped
// something.
class EscapeKeyFilter : public QObject {
public:
    explicit EscapeKeyFilter(App& app) : app_(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // A picture being read is cancelled, as its Cancel button does.
            if (app_.pictures.Loading) {
                app_.pictures.CancelLoad = true;
                return true;
            }
            return FormKeyDown(app_.flags, 27);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    App& app_;
};

} // namespace tv
