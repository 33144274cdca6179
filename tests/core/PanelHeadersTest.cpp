// The program state leaves out the headers of the panels that few files use, so that a change to
// one rebuilds only the files that include it. This file includes App.h alone: if App.h took one
// of those headers in again, the panel's controls would be a complete type here and the build
// would stop.
#include <type_traits>

#include "core/App.h"

namespace tv {
namespace {

template <class T, class = void>
constexpr bool kComplete = false;
template <class T>
constexpr bool kComplete<T, std::void_t<decltype(sizeof(T))>> = true;

static_assert(kComplete<MainWindow>);
static_assert(!kComplete<panels::HarmPanelControls>, "App.h includes core/panels/HarmPanel.h");
static_assert(!kComplete<panels::GooPanelControls>, "App.h includes core/panels/GooPanels.h");
static_assert(!kComplete<panels::ExtractPanelControls>, "App.h includes core/panels/ExtractPanel.h");

} // namespace
} // namespace tv
