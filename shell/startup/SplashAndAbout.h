#pragma once
#include <QImage>
#include <QString>

namespace tv {
class App;
namespace ui {
class MenuItem;
}

// The program's icon, also its desktop icon: the application's window icon once it is set, so
// that it is decoded once.
QImage ProgramIcon();
// "v" + the four parts of the program version.
QString GetVersion();
// The splash window's texts: the three step texts in the language of the settings file.
void CreateSplash(App& app);
// Shows step 1..3 of the splash texts and lets the splash paint.
void SplashStep(App& app, int step);
void ShowAbout(App& app);
void ORVHyperLink(App& app);
void ShowHelp(App& app);
void ShowFolders(App& app, const ui::MenuItem& sender);
// The addresses the program opens for its home page and help (a help page beside the program).
QString HomePageAddress(const App& app);
QString HelpPageAddress(const App& app);

} // namespace tv
