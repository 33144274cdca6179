#pragma once
#include "core/App.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PatternWiring.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv::test {

// A program state wired for pattern creation whose generators are recorders: each step notes its
// name, and a mesh step leaves a small wire frame in ResultBmp. `during` runs inside the step of
// the current kind, so a test can look at (or click) the window in the middle of a run.
class CreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBuiltinLanguage(app);
        app.folders.SaveDir = t.dir.path();
        WirePatternCreation(app);
        app.creation.generators = PatternGenerators{};
        PatternGenerators& g = app.creation.generators;
        for (int kind = 0; kind < PatternGenerators::kKinds; ++kind) {
            g.createMesh[std::size_t(kind)] = [this, kind] {
                note("mesh" + std::to_string(kind));
                app.bitmaps.ResultBmp = Bitmap32(8, 6);
                return true;
            };
            g.generate[std::size_t(kind)] = [this, kind] {
                note("gen" + std::to_string(kind));
                app.bitmaps.ResultBmp = Bitmap32(8, 6);
            };
        }
        g.renderMosaic = [this] { note("render"); };
        g.submitBoard = [this] {
            note("board");
            app.bitmaps.ResultBmp = Bitmap32(8, 6);
        };
        g.renderEnlargedCurve = [this] { note("curve"); };
        g.selectKind[19] = [] {}; // the goo warp works in its own panel
        g.updatePendulumGraph = [this] { note("graph"); };
        app.flags.FormCreated = true;
    }

    void note(const std::string& step) {
        calls.push_back(step);
        wireFrameDuringRun = f.CBMeshOnly.checked();
        captionDuringRun = f.UpdateBtn.caption();
        if (during) during();
    }
    void givePicture(int w = 40, int h = 30) {
        app.bitmaps.SourceBmp = Bitmap32(w, h);
        app.bitmaps.SourceBmp.fill(Pixel32::fromRgb(200, 120, 40));
        app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
        app.flags.PictureLoaded = true;
    }
    void setKind(int kind) {
        f.PatternBox.setItemIndex(kind);
        app.shell.PatternKind = kind;
    }
    QString resultFile() const { return t.dir.filePath(QStringLiteral("Result.jpg")); }

    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    std::vector<std::string> calls;
    std::function<void()> during;
    bool wireFrameDuringRun = false;
    QString captionDuringRun;
};

} // namespace tv::test
