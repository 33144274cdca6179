#pragma once

namespace tv {

class App;

// "Force image aspect ratio" turned off asks for confirmation; No turns it on again.
void ForceAspectRatio(App& app);

} // namespace tv
