#pragma once
#include "platform/graphics/Bitmap32.h"

#include <opencv2/core.hpp>

namespace tv {

// A small compositor for pieces laid on a board: a picture with its own alpha at a position,
// turned about its centre, given a soft drop shadow, merged "over" the board. Pixels are held
// premultiplied (blue, green, red, alpha) so that filtering the edges does not darken them.
struct Layer {
    cv::Mat pixels; // CV_8UC4, premultiplied
    int x = 0;      // top-left corner on the board
    int y = 0;
    int width() const { return pixels.cols; }
    int height() const { return pixels.rows; }
};

// An opaque layer of the picture at (x, y); with an alpha picture (the same size; its grey level
// is the alpha: black transparent, white opaque), its alpha comes from there.
Layer makeLayer(const Bitmap32& picture, int x, int y, const Bitmap32* alpha = nullptr);
// Turns the layer by degrees (positive counter-clockwise on screen) about its centre, smoothed;
// the layer grows to hold the turned picture and keeps its centre on the board.
void rotateLayer(Layer& layer, double degrees);
// A black shadow under the layer: the shape of its pixels with alpha >= alphaThreshold, blurred
// by radius and moved by (offsetX, offsetY). The layer grows to hold it.
void addSoftShadow(Layer& layer, double radius, int offsetX, int offsetY, int alphaThreshold = 128);
// Composites the layer over the board, touching only the layer's own rectangle.
void mergeLayer(Bitmap32& board, const Layer& layer);

} // namespace tv
