#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/KeptPicture.h"

namespace tv {

// The halftone's controls, read by the adapter below.
struct LineHalftoneParams {
    int blockLength = 10;       // TrackBarP1
    int offset = 10;            // TrackBarP2: brightness offset
    int angle = 0;              // TrackBarP3, degrees
    bool wireFrameOnly = false; // CBMeshOnly: leave the picture black and white
};

struct LineHalftoneSizes {
    int blockLength = 1; // bl
    int offset = 0;      // off: subtracted from each segment length
    int blocks = 1;      // n, blocks down the picture
    int width = 0;       // the grey picture's size before the turn: Wg x (bl x n)
    int height = 0;
};

LineHalftoneSizes lineHalftoneSizes(int sourceWidth, int sourceHeight, int gridWidth,
                                    const LineHalftoneParams& params);

// White segments along each row of a grey picture on black, one per block of bl + 1 pixels,
// as long as the block is bright; segment pixels outside the row are left out.
Bitmap32 halftoneSegments(const Bitmap32& grey, int blockLength, int offset);
// The segments of the straight angle: those of halftoneSegments on the grey picture turned a
// quarter clockwise, turned back, made without either turn (along each column, bottom up).
Bitmap32 halftoneColumns(const Bitmap32& grey, int blockLength, int offset);

// The whole effect: (gridWidth - 2) x (bl x n - 2), black coloured from the source unless wire
// frame only.
Bitmap32 createLineHalftone(const Bitmap32& source, int gridWidth, const LineHalftoneParams& params);
// The same, keeping the grey source and the colour source fitted to the halftone for the next run.
Bitmap32 createLineHalftone(const Bitmap32& source, int gridWidth, const LineHalftoneParams& params,
                            KeptPicture& grey, KeptPicture& colours);

} // namespace tv
