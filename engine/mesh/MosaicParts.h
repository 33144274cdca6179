#pragma once
#include "engine/pictures/PictureReading.h"

#include <functional>

namespace tv {

struct MeshTables;
struct WorkBitmaps;
struct RenderWork;
class Random;
struct ProgramFlags;
struct ShellState;
struct VideoFrameState;
struct PictureState;
struct LanguageTables;
namespace ui {
class DialogHost;
}

// What the mesh stage, the mesh kinds and the renderer use of the program besides their settings
// and progress. MosaicPartsOf (MeshControls) makes it of the program's own state.
struct MosaicParts {
    MeshTables& mesh;
    WorkBitmaps& bitmaps; // ResultBmp drawn and rendered; the source pictures and the mask read
    RenderWork& render;   // the renderer's kept pictures and the square board kept between builds
    Random& random;
    ProgramFlags& flags;          // read; a build refused for want of memory sets AbortRequested
    ShellState& shell;            // the centre shift, set by the mesh stage
    VideoFrameState& video;       // the frame size, set by the crop
    const PictureState& pictures; // the white rim
    const LanguageTables& texts;  // the coverage caption
    ui::DialogHost& dialogs;      // the warning of a build refused for want of memory
    std::function<PictureFileRead(const QString& path)> readPicture; // the glass picture
};

} // namespace tv
