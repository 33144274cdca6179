/*
 * Shows the estimated output size in the status bar and the source and grid pixel sizes in a
 * label.
 */
#include "shell/windows/ShowSizeInfo.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/Format.h"

namespace tv {

// The unit changes at 1000, not 1024, so 1500 reads as 1.50 GB.
QString EstimatedSizeText(double mb) {
    if (mb < 10) return Format(QStringLiteral("%3.1f MB"), {mb});
    if (mb < 1000) return Format(QStringLiteral("%3.0f MB"), {mb});
    return Format(QStringLiteral("%3.2f GB"), {mb / 1000});
}

void ShowSizeInfo(App& app) {
    MainWindow& f = app.form1;
    const MeshTables& m = app.mesh;
    if (!app.flags.EncodingScript) f.StatusBar.setPanelText(4, EstimatedSizeText(m.EstimatedMB));
    // Products in 64 bits: a grid read from a project must not overflow into a negative size.
    const long long outW = (long long)m.GridCols * m.GridCellSize;
    // Rows times cell size: 40 rows of 32 pixels give 1280.
    const long long outH = (long long)m.GridRows * m.GridCellSize;
    f.Label13.setCaption(Format(QStringLiteral("%s: %d x %d  >  %d x %d"),
                                {app.texts.variable(keys::SizeText), app.bitmaps.WorkSourceBmp.width(),
                                 app.bitmaps.WorkSourceBmp.height(), outW, outH}));
}

} // namespace tv
