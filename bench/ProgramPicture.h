#pragma once
// The photo as a person uses it: the real photo (bench/RealPhoto.h) at the size of an A4 page at
// 300 dpi, written as a PNG and read by the program's own picture loading, which adds the white
// rim and sets the grid from the start paper ("A3", 2480 x 3508 pixels) and the cell size (20).
// Update/<kind> clicks on the same file, so an engine benchmark on this state times the same
// picture and grid.
#include "bench/RealPhoto.h"
#include "core/App.h"
#include "shell/patterns/PaperSize.h"
#include "shell/pictures/SourcePicture.h"

#include <QString>
#include <QTemporaryDir>

namespace bench {

// The photo's size, as the Update benchmarks write it.
inline constexpr int kPhotoWidth = 2480;
inline constexpr int kPhotoHeight = 3508;

// Loads the photo into the program state as "New source picture" does before the first
// activation; false when it could not be written or read.
inline bool loadPhotoAsProgram(tv::App& app) {
    const QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/photo.png");
    if (!dir.isValid() || !realPhoto(kPhotoWidth, kPhotoHeight).save(file)) return false;
    app.hooks.setBasicSize = [&app] { tv::SetBasicSize(app, nullptr); };
    app.shell.SourceFileName = file;
    return tv::LoadPicture(app);
}

} // namespace bench
