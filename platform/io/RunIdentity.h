#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace tv::io {

// Which run of a program made something: its process id and the moment the process started (in
// clock ticks after boot, from /proc), so that a process id taken again by a later process is not
// mistaken for the run that made it.
struct RunIdentity {
    qint64 pid = 0;
    quint64 startTicks = 0;

    // "<pid>-<start>", for names of temporaries.
    QString tag() const;
    static std::optional<RunIdentity> fromTag(QStringView tag);

    bool operator==(const RunIdentity&) const = default;
};

// This process.
RunIdentity CurrentRun();
// The start of a process as /proc gives it; nothing when there is no such process.
std::optional<quint64> ProcessStartTicks(qint64 pid);
// False only when the run has certainly ended: its process is gone, or its id now belongs to a
// process started at another moment. Without /proc nothing can be told, and it counts as running.
bool RunMayBeAlive(const RunIdentity& run);

} // namespace tv::io
