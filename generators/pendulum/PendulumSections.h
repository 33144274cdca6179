#pragma once

namespace tv {

class App;
namespace io {
class IniFile;
}

// Which file the pendulum sections are read from.
enum class PendulumFile { Project, Settings };

// The pendulum sections of the settings file and of project files: [Pendulum1] to [Pendulum4],
// [Harmonics], [Angles], [Panto], [Position] and [Professional]. Reading sets every pendulum
// control (a missing or unreadable key gives its default, a value out of range is limited by the
// control) under the redraw lock, then redraws once. The settings file never holds these sections
// and keeps the pen width in its own [Settings] "Pen width": there a missing PenThickness keeps
// the pen width already set.
void ReadPendulumSections(App& app, const io::IniFile& ini, PendulumFile file = PendulumFile::Project);
// Writes the same keys; the caller saves the file.
void WritePendulumSections(const App& app, io::IniFile& ini);

} // namespace tv
