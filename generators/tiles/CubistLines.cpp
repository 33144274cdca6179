#include "generators/tiles/CubistLines.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace tv {

CubistLengths CubistLengthsOf(const CubistParams& p) {
    CubistLengths l;
    l.S = std::max(1, Round(std::max(p.width, p.height) / double(std::max(1, p.density) * 20)));
    l.a = Round(p.boost * l.S * p.randomness / 8.0);
    l.b = Round(p.gridDistance * l.S * p.randomness / 8.0);
    l.c = Round(p.randomness * l.S / 6.0);
    return l;
}

namespace {

Canvas prepareBoard(Bitmap32& board, const CubistParams& p) {
    board.setSize(std::max(0, p.width), std::max(0, p.height));
    Canvas c = board.canvas();
    c.setPen(kBlack, 1);
    return c;
}

} // namespace

void DrawCubistRect(Bitmap32& board, const CubistParams& p, Random& R) {
    Canvas c = prepareBoard(board, p);
    const CubistLengths l = CubistLengthsOf(p);
    const int W = p.width, H = p.height;
    for (int x0 = 0; x0 < W; x0 += l.S) {
        int x = x0 + R(l.c), y = 0;
        c.moveTo(x, y);
        while (y < H) {
            y += l.S + R(l.b);
            c.lineTo(x, y);
            x += l.S + R(l.a);
            c.lineTo(x, y);
            y += l.S + R(l.b);
            c.lineTo(x, y);
            x -= l.S + R(l.a);
            c.lineTo(x, y);
        }
    }
    for (int y0 = 0; y0 < H; y0 += l.S) {
        int x = 0, y = y0 + R(l.c);
        c.moveTo(x, y);
        while (x < W) {
            x += l.S + R(l.a);
            c.lineTo(x, y);
            y += l.S + R(l.b);
            c.lineTo(x, y);
            x += l.S + R(l.a);
            c.lineTo(x, y);
            y -= l.S + R(l.b);
            c.lineTo(x, y);
        }
    }
}

void DrawCubistTriangle(Bitmap32& board, const CubistParams& p, Random& R) {
    Canvas c = prepareBoard(board, p);
    const CubistLengths l = CubistLengthsOf(p);
    const int W = p.width, H = p.height;
    for (int x0 = 0; x0 < W; x0 += l.S) {
        int x = x0 + R(l.c), y = 0;
        c.moveTo(x, y);
        while (y < H) {
            for (int k = 0; k < 2; ++k) {
                x += l.S + R(l.a);
                y += l.S + R(l.b);
                c.lineTo(x, y);
                x -= l.S + R(l.a);
                y += l.S + R(l.b);
                c.lineTo(x, y);
            }
        }
    }
    for (int y0 = 0; y0 < H; y0 += l.S) {
        int x = 0, y = y0 + R(l.c);
        c.moveTo(x, y);
        while (x < W) {
            for (int k = 0; k < 2; ++k) {
                x += l.S + R(l.a);
                y -= l.S + R(l.b);
                c.lineTo(x, y);
                x += l.S + R(l.a);
                y += l.S + R(l.b);
                c.lineTo(x, y);
            }
        }
    }
}

CubistParams ReadCubistParams(App& app) {
    const MainWindow& f = app.form1;
    CubistParams p;
    p.width = app.mesh.GridCols * app.mesh.GridCellSize;
    const Bitmap32& src = app.bitmaps.SourceBmp;
    p.height = src.width() > 0 ? Round(double(p.width) * src.height() / src.width()) : 0;
    p.randomness = f.CubeRandBar.position();
    p.density = f.CubeDensBar.position();
    p.boost = f.CubeBoostBar.position();
    p.gridDistance = f.CubeSizeBar.position();
    return p;
}

} // namespace tv
