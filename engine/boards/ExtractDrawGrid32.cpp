#include "engine/boards/ExtractDrawGrid32.h"

#include "core/App.h"
#include "engine/mesh/MeshControls.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/MessagePump.h"
#include "platform/graphics/Canvas.h"

namespace tv {

void ExtractDrawGrid32(App& app, Bitmap32& bitmap, float colorMode, const MeshDisplay& display) {
    const bool quiet = app.flags.EncodingScript;
    Bitmap32 work = bitmap;
    if (!quiet) display.showGauge(bitmap.height());
    display.append(QStringLiteral("ExtractDrawGrid32"));

    MeshTables& mesh = app.mesh;
    mesh.clearCells();
    Canvas workCanvas(work);
    Canvas boardCanvas(bitmap);
    const bool markBoard = !app.flags.PictureLoaded;
    MessagePump pump(app.service, 1);
    for (int y = 0; y < work.height(); ++y) {
        const std::uint32_t* row = work.scanLine(y);
        for (int x = 0; x < work.width(); ++x) {
            if ((row[x] & 0x00FFFFFFu) != 0x00FFFFFFu) continue;
            mesh.addCell(x, y);
            // Marker colours are never white or black, so a filled region is never seeded again.
            const Color colour = CellMarkerColor(app, colorMode);
            workCanvas.setBrush(colour);
            workCanvas.floodFill(x, y, kBlack, FillStyle::Border);
            if (markBoard) {
                boardCanvas.setBrush(colour);
                boardCanvas.floodFill(x, y, kBlack, FillStyle::Border);
            }
        }
        if (app.flags.AbortRequested) return;
        if (!quiet) display.setGauge(y);
        pump();
    }
    if (!quiet) display.hideGauge();
}

void ExtractDrawGrid32(App& app, Bitmap32& bitmap) {
    ExtractDrawGrid32(app, bitmap, float(app.form1.ColorSpin.value()), MainWindowDisplay(app));
}

} // namespace tv
