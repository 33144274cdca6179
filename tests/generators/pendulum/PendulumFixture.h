/*
 * Supplies the shared base of the pendulum tests: a program state that is ready to draw, and a pen
 * that records pieces where a real one would paint. Tests change controls through f, call a
 * drawing function with app, and then look at the viewer, the state or the recorded pieces.
 */
#pragma once
#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/pendulum/CurveStrokes.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace tv::test {

// A program state ready to draw pendulum curves: built-in texts, a laid-out result view, the
// window created and activated, the pictures folder in a private folder.
class PendulumTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBuiltinLanguage(app);
        app.folders.SaveDir = t.dir.filePath(QStringLiteral("Pictures"));
        app.folders.SettingsDir = t.dir.path();
        f.Viewer.setSize(kViewWidth, kViewHeight);
        app.flags.FormCreated = true;
        app.flags.FormActivated = true;
        setKind(Kind::Harmonograph);
    }
    // Sets the stored kind and the list box together, so that code reading either one sees the
    // same kind.
    void setKind(Kind kind) {
        app.shell.PatternKind = KindIndex(kind);
        f.PatternBox.setItemIndex(KindIndex(kind));
    }

    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 300;
    // Must stay above the two references, which are bound into it in order of declaration.
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
};

// Records what the stroke routines draw.
struct RecordingPen : CurvePen {
    enum class What { Move, PenLine, Plain, Smooth };
    struct Piece {
        What what;
        QPoint from, to;
        Color colour;
    };
    std::vector<Piece> pieces;
    QPoint pos;
    // Stored as a piece without length. The position kept here is where the next lineTo starts.
    void moveTo(QPoint p) override {
        pieces.push_back({What::Move, p, p, {}});
        pos = p;
    }
    void lineTo(QPoint p, Color c) override {
        pieces.push_back({What::PenLine, pos, p, c});
        pos = p;
    }
    // Gets both ends from the caller and leaves pos alone.
    void plainLine(QPoint a, QPoint b, Color c) override { pieces.push_back({What::Plain, a, b, c}); }
    void smoothLine(QPoint a, QPoint b, Color c) override { pieces.push_back({What::Smooth, a, b, c}); }
    int count(What w) const {
        int n = 0;
        for (const Piece& p : pieces)
            n += p.what == w;
        return n;
    }
};

} // namespace tv::test
