#include "engine/boards/ExtractDrawGrid32.h"

#include "core/MeshTables.h"
#include "core/state/ProgramFlags.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/regions/RegionRuns.h"

#include <utility>
#include <vector>

namespace tv {

void ExtractDrawGrid32(MeshTables& mesh, Random& random, const ProgramFlags& flags, Bitmap32& bitmap,
                       float colorMode, Progress& display) {
    const bool quiet = flags.EncodingScript;
    if (!quiet) display.showGauge(bitmap.height());
    display.append(QStringLiteral("ExtractDrawGrid32"));

    mesh.clearCells();
    // A border fill up to black from a white pixel colours the pixel's whole 4-connected region of
    // pixels that are not black, so no later pixel of it is white: each region is one cell, seeded
    // at its first white pixel in scan order. The regions are labelled at once instead of filled
    // one by one on a copy; marker colours are drawn in the same order as the fills would take
    // them (a region without a white pixel gets none).
    RegionRuns regions;
    regions.build(bitmap);
    std::vector<std::uint32_t> colour(std::size_t(regions.regionCount()), 0); // 0: no cell yet
    const bool markBoard = !flags.PictureLoaded;
    // Without a picture the board shows its regions coloured: those that have a cell.
    auto paintBoard = [&] {
        if (!markBoard) return;
        for (int y = 0; y < regions.height(); ++y) {
            std::uint32_t* row = bitmap.scanLine(y);
            for (int i = regions.rowBegin(y); i < regions.rowEnd(y); ++i) {
                const std::uint32_t c = colour[std::size_t(regions.regionOfRun(i))];
                if (c == 0) continue;
                for (int x = regions.run(i).x1; x <= regions.run(i).x2; ++x)
                    row[x] = c;
            }
        }
    };

    display.beginWork(1);
    for (int y = 0; y < regions.height(); ++y) {
        const std::uint32_t* row = std::as_const(bitmap).scanLine(y);
        for (int i = regions.rowBegin(y); i < regions.rowEnd(y); ++i) {
            std::uint32_t& c = colour[std::size_t(regions.regionOfRun(i))];
            if (c != 0) continue;
            for (int x = regions.run(i).x1; x <= regions.run(i).x2; ++x) {
                if ((row[x] & 0x00FFFFFFu) != 0x00FFFFFFu) continue;
                mesh.addCell(x, y);
                // Marker colours are opaque, never white or black.
                c = toPixel(CellMarkerColor(mesh.CellColorCounter, random, colorMode)).value;
                break;
            }
        }
        if (display.cancelled()) {
            paintBoard();
            return;
        }
        if (!quiet) display.setGauge(y);
        display.pump();
    }
    paintBoard();
    if (!quiet) display.hideGauge();
}

} // namespace tv
