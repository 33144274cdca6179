#pragma once
#include <QString>

namespace tv {
class App;
namespace ui {
class ListBox;
}

// The program's life: start-up in its fixed order, first activation, the one-second status timer,
// the minimum size and the two ways out.

// Program entry up to the message loop: splash, main window creation, visual style, the other
// windows. The caller runs the message loop.
void StartProgram(App& app);
void FormCreate(App& app);
void FormActivate(App& app);
void GetDateAndTime(App& app);
void FormResize(App& app);
// The program is ending: every long loop (pattern creation with its effects and brick plans, the
// simulation, the animation) stops at its next step; a pattern run asked to close stops its curve
// drawing too.
void EndLongWork(App& app);
// False when closing must be refused now.
bool FormCloseQuery(App& app);
void ExitApplication(App& app);
// Sizes status panels 3 and 5 and the gauge to the status bar.
void SizeStatusPanels(App& app);
// A picture gallery: the picture files of a folder, by name, without captions; the first one
// selected when asked.
void FillGallery(ui::ListBox& gallery, const QString& folder, bool selectFirst);

inline constexpr int kMinClientWidth = 820;
inline constexpr int kMinClientHeight = 540;

} // namespace tv

namespace tv {
// Connects the handlers of this file and of the splash, about box, links and styles to their
// controls.
void WireProgramLife(App& app);
} // namespace tv
