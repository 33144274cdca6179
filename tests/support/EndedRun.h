#pragma once
#include "platform/io/RunIdentity.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

// The identity of a run that has ended, as a run killed with kill -9 leaves it: a child process
// that exits at once, its start read while it is still a zombie, then reaped.
inline io::RunIdentity EndedRun() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    siginfo_t info{};
    ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT);
    const io::RunIdentity run{qint64(child), io::ProcessStartTicks(child).value_or(0)};
    ::waitpid(child, nullptr, 0);
    return run;
}

} // namespace tv::test
