#pragma once
#include <QImage>

#include <cstddef>

namespace tv {

// A new QImage whose pixels are not set (callers write every one). A large one (8 MB and more)
// keeps its pixels in a mapping of its own, aligned to 2 MB and marked for transparent huge pages
// (madvise MADV_HUGEPAGE), so that where the system offers them a fresh picture costs one page
// fault per 2 MB instead of one per 4 kB. The mapping is released when the last image sharing it
// goes; an image detached from it by a write to a shared copy is an ordinary one. Where no mapping
// can be made, a plain QImage.
QImage NewPictureImage(int width, int height, QImage::Format format);

// The same, with the mapping made by `map` (length bytes at a 2 MB boundary, or null), so that a
// failing mapping can be shown.
QImage NewPictureImage(int width, int height, QImage::Format format, void* (*map)(std::size_t length));

// Pictures of at least this many bytes get a mapping of their own.
inline constexpr std::size_t kPictureMappingFrom = std::size_t(8) << 20;

} // namespace tv
