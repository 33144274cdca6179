#pragma once

namespace tv {

class App;

// Connects the goo panels, the goo board's zoom and scroll bars and the two goo views to their
// handlers, and installs the goo hooks and the kind set-up of kinds 19 and 20. Every handler
// that exists for both instances serves the instance whose control sent the event.
void WireGooPanel(App& app);

} // namespace tv
