#pragma once
#include "core/PatternKinds.h"

namespace tv {

// The pattern kind of an item of the pattern list: item i is kind i. An index outside the list
// (-1 when nothing is selected) is held to 0..24 so that no kind table is read past its end.
int PatternKindOfIndex(int itemIndex);

// The VideoSizes row of an item of the video size list: item 0 ("Same as source") gives row 0,
// item m gives row m - 1; held to the 20 rows. Callers that treat "Same as source" apart test
// item 0 themselves.
int VideoSizeOfIndex(int itemIndex);

// The kinds with mesh key-frame scripts: 0 to 5 and 8.
bool IsScriptableKind(int kind);

} // namespace tv
