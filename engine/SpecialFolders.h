#pragma once
#include <QString>

namespace tv {

// The shell folders the program asks for.
enum class SpecialFolder { Documents, Pictures, Desktop };

// The folder's path, without a trailing separator; an empty text when it cannot be found.
QString GetSpecialFolder(SpecialFolder folder);

} // namespace tv
