/*
 * Identifies a run by process id and start time, turns the pair into text and back, and checks it
 * against /proc. CurrentRun and RunMayBeAlive both take the start time from ProcessStartTicks, so
 * the two values compare exactly.
 */
#include "platform/io/RunIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <unistd.h>

namespace tv::io {

QString RunIdentity::tag() const {
    return QStringLiteral("%1-%2").arg(pid).arg(startTicks);
}

std::optional<RunIdentity> RunIdentity::fromTag(QStringView tag) {
    const qsizetype dash = tag.indexOf(QLatin1Char('-'));
    if (dash <= 0) return std::nullopt;
    const QStringView pid = tag.left(dash), start = tag.mid(dash + 1);
    // The number conversions alone would also accept signs and blanks; 20 digits are enough for
    // the largest 64-bit value, and overflow is caught by the conversion flags.
    auto digitsOnly = [](QStringView s) {
        if (s.isEmpty() || s.size() > 20) return false;
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return true;
    };
    if (!digitsOnly(pid) || !digitsOnly(start)) return std::nullopt;
    bool pidOk = false, startOk = false;
    RunIdentity run{pid.toLongLong(&pidOk), start.toULongLong(&startOk)};
    if (!pidOk || !startOk || run.pid <= 0) return std::nullopt;
    return run;
}

std::optional<quint64> ProcessStartTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = stat.read(4096);
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the fields are
    // counted from the last ")"; the start time is field 22, the 20th after the name.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    // simplified() drops the blank after the parenthesis, so index 0 is the state and index 19 the
    // start time.
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    if (fields.size() < 20) return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[19].toULongLong(&ok);
    if (!ok) return std::nullopt;
    return ticks;
}

RunIdentity CurrentRun() {
    const qint64 pid = qint64(::getpid());
    // A start of 0 stands in when /proc cannot be read.
    return {pid, ProcessStartTicks(pid).value_or(0)};
}

bool RunMayBeAlive(const RunIdentity& run) {
    if (!QFileInfo::exists(QStringLiteral("/proc/self/stat"))) return true;
    const std::optional<quint64> start = ProcessStartTicks(run.pid);
    return start && *start == run.startTicks;
}

} // namespace tv::io
