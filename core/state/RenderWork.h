#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/ImagePool.h"
#include "platform/graphics/regions/RegionRuns.h"

#include <cstdint>
#include <vector>

namespace tv {

// What the mosaic renderer keeps from one render to the next, so that a re-render of the same
// picture and board (a slider move) neither resamples the picture again nor touches new pages.
struct RenderWork {
    // The work source fitted to the result, with what it was made from: the work source's
    // QImage::cacheKey (it changes with every new picture and every write), the result's size and
    // the fit.
    Bitmap32 fittedSource;
    qint64 fittedFrom = 0;
    int fittedWidth = 0;
    int fittedHeight = 0;
    bool fittedKeepAspect = false;
    // One byte a pixel of the board: which pixels a cell's fill reached, after the line removal.
    std::vector<std::uint8_t> meshInfo;
    // The mesh of the first two rows of every band of the line removal, kept before the bands run.
    std::vector<std::uint32_t> bandResultRows;
    // Where the pattern does not reach (the sphere kinds, the mask and the blend), rewritten by
    // every render that reads it.
    Bitmap32 outsideMap;
    // The other board of a mesh drawn on the whole square board and cropped by a copy: after the
    // crop it holds the square board, so that the next build of the same size draws into the same
    // pages (and the crop copies into those of the previous result). Released when a build draws
    // at its cropped size.
    Bitmap32 spareBoard;
    // The boards of the frames before while a video is encoded (the view shows the frame, not the
    // board): a frame's board is drawn into their pages instead of fresh ones. Two take turns, one
    // drawn while the encoder's thread makes the frame of the other; both come back between two
    // frames when the thread is quicker than the next frame request.
    ImagePool keptBoards{2};
    // The cells of the mesh picture as labelled regions, each region's repaint colour (0 while
    // none) and the first cell of the current batch in it.
    RegionRuns regions;
    std::vector<std::uint32_t> regionColour;
    std::vector<int> regionFirstInBatch;

    void releaseFitted() {
        fittedSource = Bitmap32();
        fittedFrom = 0;
        fittedWidth = fittedHeight = 0;
    }

    // The bytes of the whole-size pictures and maps kept for the next render.
    std::uint64_t keptBytes() const {
        const auto bytes = [](const Bitmap32& b) { return std::uint64_t(b.image().sizeInBytes()); };
        return bytes(fittedSource) + bytes(outsideMap) + bytes(spareBoard) + meshInfo.capacity() +
               bandResultRows.capacity() * sizeof(std::uint32_t);
    }
    // Lets them go; the next render makes them again.
    void releaseKept() {
        releaseFitted();
        outsideMap = Bitmap32();
        spareBoard = Bitmap32();
        std::vector<std::uint8_t>().swap(meshInfo);
        std::vector<std::uint32_t>().swap(bandResultRows);
    }
    // Lets go of everything kept, the boards and the regions too.
    void releaseAll() {
        releaseKept();
        keptBoards.clear();
        regions = RegionRuns();
        std::vector<std::uint32_t>().swap(regionColour);
        std::vector<int>().swap(regionFirstInBatch);
    }
};

} // namespace tv
