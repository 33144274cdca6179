#pragma once
#include <QString>

namespace tv {

class App;

// The estimated output size as status panel 4 shows it: "%3.1f MB" below 10, "%3.0f MB" below
// 1000, else the size in thousands as "%3.2f GB".
QString EstimatedSizeText(double estimatedMB);

// Writes the estimated size into status panel 4 (not while key frames are encoded) and the size
// line "Size: w x h  >  w x h" (source, then grid output) into Label13.
void ShowSizeInfo(App& app);

} // namespace tv
