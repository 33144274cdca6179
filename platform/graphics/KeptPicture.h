#pragma once
#include "platform/graphics/Bitmap32.h"

namespace tv {

// A picture made from another (a resampled copy, say), kept while the source picture, the size
// and the kind of picture made stay the same, so that a re-run makes it only once. The source is
// known by its QImage::cacheKey, which changes with every new picture and every write.
class KeptPicture {
public:
    // The kept picture, made first by make() (returning a Bitmap32) when the source, the size or
    // the kind changed; the old one is released before, so that two are never held at once.
    template <typename Make>
    const Bitmap32& get(const Bitmap32& source, int width, int height, int kind, Make&& make) {
        const qint64 key = source.image().cacheKey();
        if (picture_.isEmpty() || from_ != key || width_ != width || height_ != height || kind_ != kind) {
            release();
            picture_ = make();
            from_ = key;
            width_ = width;
            height_ = height;
            kind_ = kind;
        }
        return picture_;
    }
    // What is kept now (empty when nothing is).
    const Bitmap32& picture() const { return picture_; }
    void release() {
        picture_ = Bitmap32();
        from_ = 0;
    }

private:
    Bitmap32 picture_;
    qint64 from_ = 0;
    int width_ = 0;
    int height_ = 0;
    int kind_ = 0;
};

} // namespace tv
