#pragma once
#include "platform/ui/StyleRegistry.h"

namespace tv::qt {

// Makes the registry's style changes restyle the whole application: the system look restores
// Qt's own style and palette as they were at start; the other styles are our palettes over Fusion.
void InstallStyleHandler(ui::StyleRegistry& styles);

} // namespace tv::qt
