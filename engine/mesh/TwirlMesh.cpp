/*
 * Draws a spiral net of arms crossed by rings and records a cell centre for each mesh it encloses.
 * TwirlSteps decides how far the arms run, then CreateTwirlMesh fills the grid arm by arm while
 * drawing, and the rings reuse the stored points. The background is filled last, since the flood
 * needs the finished lines as its border.
 */
#include "engine/mesh/TwirlMesh.h"
#include "core/Numbers.h"
#include "core/state/ShellState.h"
#include "core/state/WorkBitmaps.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

// Steps needed to reach the corners, as step number divisor lies half a board from the centre. For
// m = 600, no shift and divisor 40 the result is 57, or a radius of about 427 against a corner
// distance of 424.
int TwirlSteps(int m, int shiftX, int shiftY, int divisor) {
    if (m <= 0) return 0;
    const float half = float(m) / 2.0f + float(std::abs(shiftX)) + float(std::abs(shiftY));
    return Round(half * 2.0f * std::numbers::sqrt2_v<float> / float(m) * float(divisor));
}

void CreateTwirlMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                     MeshGrids& grids) {
    Progress& work = StartMeshWork(display, 13, 8);

    MeshTables& mesh = parts.mesh;
    const int p2 = settings.p[1], p5 = settings.p[4], p6 = settings.p[5];
    const float g = float(settings.p[0]) / 10.0f;
    mesh.MeshCols = p5;
    const int bw = mesh.BoardWidth, bh = mesh.BoardHeight;
    const int shiftX = parts.shell.CentreShiftX, shiftY = parts.shell.CentreShiftY;
    // The step count follows the board being built, so equal builds give equal patterns.
    const int steps = p5 > 0 ? TwirlSteps(std::max(bw, bh), shiftX, shiftY, p5) : 0;
    const int period = Round(float(p2) * float(p6) / 80.0f);
    const int arms = p2;

    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    PrepareSquareBoard(parts.render, bmp, bw, bh); // its fills and extraction see the whole board
    Canvas canvas(bmp);
    canvas.setPenWidth(settings.lineWidth);

    mesh.CellColorCounter = 0;
    mesh.clearCells();
    mesh.setCentre(Round(float(bw) / 2.0f + float(shiftX)), Round(float(bw) / 2.0f - float(shiftY)));
    // The arm angle step divides by A / 2 - 1: fewer than three arms make no spiral.
    if (steps < 1 || arms < 3) {
        display.showReadout(mesh.CellCount);
        return;
    }

    TxyArr& mx = grids.MeshX;
    TxyArr& my = grids.MeshY;
    mx.resize(steps, arms - 1);
    my.resize(steps, arms - 1);
    mesh.reserveCells((steps - 1) * (arms - 2));
    const float half = float(bw) / 2.0f;
    // Equals a full turn over arms - 2, so the last two arms repeat the angles of arms 0 and 1 and
    // the net closes. With 40 arms the step is 1/38 of a turn.
    const float armStep = std::numbers::pi_v<float> / (float(arms) / 2.0f - 1.0f);
    for (int a = 0; a < arms; ++a) {
        int countdown = period;
        for (int j = 1; j <= steps; ++j) {
            const float theta = float(j) * g / 100.0f + float(a) * armStep;
            const float rho = half * float(j) / float(p5);
            mx(j, a) = half + rho * std::sin(theta) + float(shiftX);
            my(j, a) = half + rho * std::cos(theta) - float(shiftY);
            // With a period of 10, step 1 draws arms 0, 10, 20 and so on in black; by step 10 the
            // countdown is 1 and all arms are black. Testing for zero first also keeps the modulo
            // from dividing by zero.
            canvas.setPenColor(countdown <= 0 || a % countdown == 0 ? kBlack : kWhite);
            if (j == 1)
                canvas.moveTo(Round(mx(j, a)), Round(my(j, a)));
            else
                canvas.lineTo(Round(mx(j, a)), Round(my(j, a)));
            // The centre comes from opposite corners, so it needs the previous step and the
            // previous arm. Starting at arm 2 yields arms - 2 cells per ring.
            if (j > 1 && a > 1)
                mesh.addCell(Round((mx(j, a) + mx(j - 1, a - 1)) / 2.0f),
                             Round((my(j - 1, a) + my(j, a - 1)) / 2.0f));
            if (work.cancelled()) return;
            --countdown;
        }
    }
    display.showReadout(mesh.CellCount);

    // Each ring runs from arm 1 to the last arm, which has the same angle, so it closes. The pen
    // colour is the one the last arm ended with.
    for (int j = 1; j <= steps; ++j) {
        canvas.moveTo(Round(mx(j, 1)), Round(my(j, 1)));
        for (int a = 2; a < arms; ++a)
            canvas.lineTo(Round(mx(j, a)), Round(my(j, a)));
    }
    canvas.setBrush(CellMarkerColor(mesh.CellColorCounter, parts.random, settings.colorMode));
    canvas.floodFill(0, 0, kBlack, FillStyle::Border);
}

} // namespace tv
