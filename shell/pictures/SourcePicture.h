#pragma once
#include "engine/pictures/PictureReading.h"

#include <QString>
#include <cstdint>

namespace tv {

class App;
namespace ui {
class Control;
}

inline const QString kProgramCaption = QStringLiteral("Tiravox 4.1");
// The half-transparent layer over the source preview for kinds that do not use the picture.
inline const QString kPictureUnusedLayer = QStringLiteral("PictureUnused");

// (Re)loads the source picture from SourceFileName, or takes the rendered text while the text
// source is on, and rebuilds everything that depends on it. A file that cannot be read is
// reported and leaves the previous picture in place; returns whether the picture was taken.
bool LoadPicture(App& app);
// Copies the work source into the source preview with its "picture not used" layer. A load
// before the first activation leaves this to FormActivate (PreviewPending).
void ShowSourcePreview(App& app);
// File menu "New source picture".
void LoadNewPicture(App& app);
// "Use text pattern", typing in the text and a new font: renders the text as the source.
void UseTextPattern(App& app, const ui::Control* sender);
void SelectFont(App& app);

// True when a text picture of this size can be held: within the drawing limits and, when the
// available memory is known, within it for the copies the program keeps.
bool TextPictureFits(qint64 width, qint64 height, std::uint64_t availableBytes);

} // namespace tv
