#pragma once
#include <QString>

namespace tv {

// The program's folders, found at start-up.
struct Folders {};

} // namespace tv
