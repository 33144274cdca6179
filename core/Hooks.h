#pragma once
#include <functional>

namespace tv {

// Work of a higher layer that a lower one starts: the higher layer installs the hook at start-up
// (see docs/ARCHITECTURE.md). An empty hook does nothing.
struct Hooks {
    // Pattern creation after a control change; the argument names the control that asked.
    std::function<void(const class QString& sender)> createMosaic;
    // The update check; silent shows its window only when a newer version is found.
    std::function<void(bool silent)> showWebUpdate;
    // Ends the message loop.
    std::function<void()> quitApplication;
};

} // namespace tv
