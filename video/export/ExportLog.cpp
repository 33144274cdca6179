/*
 * Sends each log line to the Dump memo and, locally encoded, to stderr.
 */
#include "video/export/ExportLog.h"

#include "core/App.h"

#include <cstdio>

namespace tv {

void LogExport(App& app, const QString& line) {
    app.form1.Dump.append(line);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace tv
