#pragma once
#include "core/App.h"
#include "tests/support/ScriptedDialogHost.h"

#include <QTemporaryDir>
#include <functional>

namespace tv::test {

// A fresh program state for one test: scripted dialogs, a fixed random seed, a pump hook the
// test can set (called wherever the program lets pending messages run) and a private folder.
struct TestApp {
    ScriptedDialogHost dialogs;
    QTemporaryDir dir;
    App app{dialogs};
    std::function<void()> onPump;

    TestApp() {
        app.random.seed(12345);
        app.service.setPump([this] {
            if (onPump) onPump();
        });
    }
};

} // namespace tv::test
