#pragma once

namespace tv {

class App;
namespace io {
class IniFile;
}

// The pendulum sections of the settings file and of project files: [Pendulum1] to [Pendulum4],
// [Harmonics], [Angles], [Panto], [Position] and [Professional]. Reading sets every pendulum
// control (a missing or unreadable key gives its default, a value out of range is limited by the
// control) under the redraw lock, then redraws once.
void ReadPendulumSections(App& app, const io::IniFile& ini);
// Writes the same keys; the caller saves the file.
void WritePendulumSections(const App& app, io::IniFile& ini);

} // namespace tv
