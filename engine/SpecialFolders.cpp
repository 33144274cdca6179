/*
 * Maps each folder kind to the platform's path lookup; a value outside the three cases gives an
 * empty QString.
 */
#include "engine/SpecialFolders.h"

#include "platform/io/StandardFolders.h"

namespace tv {

QString GetSpecialFolder(SpecialFolder folder) {
    switch (folder) {
    case SpecialFolder::Documents: return io::StandardFolders::documents();
    case SpecialFolder::Pictures: return io::StandardFolders::pictures();
    case SpecialFolder::Desktop: return io::StandardFolders::desktop();
    }
    return {};
}

} // namespace tv
