#pragma once
#include "core/App.h"
#include "core/PatternKinds.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/KindSelection.h"
#include "shell/patterns/PatternWiring.h"
#include "shell/projects/ProjectFiles.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace tv::test {

// A program wired as it runs (pattern creation, boards, pendulum, the Project menu) on a small
// loaded picture, with its projects folder in the test's own folder. Every pattern creation run
// is counted; a drawn board is counted, not turned into cells.
struct ProjectProgram {
    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    int creations = 0;
    QString statusAtCreation; // status panel 1 while the last run made its pattern

    explicit ProjectProgram(const QString& projectDir) {
        LoadBuiltinLanguage(app);
        app.folders.ProjectDir = projectDir;
        app.folders.SaveDir = t.dir.path();
        WirePatternCreation(app);
        WireProjectFiles(app);
        PatternGenerators& g = app.creation.generators;
        for (auto& step : g.createMesh)
            if (step) step = [this, inner = step] { return counted(), inner(); };
        for (auto& step : g.generate)
            if (step) step = [this, inner = step] { counted(), inner(); };
        // The board's cell extraction has tests of its own and takes seconds here: only counted.
        if (g.submitBoard) g.submitBoard = [this] { counted(); };
        Bitmap32& src = app.bitmaps.SourceBmp;
        src = Bitmap32(60, 40, Pixel32::fromRgb(200, 120, 40));
        app.bitmaps.WorkSourceBmp = src;
        app.flags.PictureLoaded = true;
        f.Viewer.setSize(400, 300);
        f.DrawImg.setSize(300, 300);
        // As a picture load does: the grid, the mesh and with it the board sizes.
        app.hooks.setBasicSize();
        if (app.hooks.createMesh) app.hooks.createMesh();
        creations = 0;
        app.flags.FormCreated = true;
        f.CBAutomatic.setChecked(false); // control changes in the tests start no runs of their own
    }
    void counted() {
        ++creations;
        statusAtCreation = f.StatusBar.panelText(1);
    }
    void selectKind(Kind kind) {
        f.PatternBox.setItemIndex(KindIndex(kind));
        SelectType(app, &f.PatternBox);
    }
};

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        projectDir = dir_.filePath(QStringLiteral("Projects"));
        ASSERT_TRUE(QDir().mkpath(projectDir));
        program = std::make_unique<ProjectProgram>(projectDir);
    }
    std::unique_ptr<ProjectProgram> fresh() const { return std::make_unique<ProjectProgram>(projectDir); }
    QString projectFile(const QString& name) const { return projectDir + QLatin1Char('/') + name; }
    void writeFile(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The project as the program would write it now: the state of every saved control.
    static QByteArray stateOf(const ProjectProgram& p) { return BuildProject(p.app).toBytes(); }

    QTemporaryDir dir_;
    QString projectDir;
    std::unique_ptr<ProjectProgram> program;
};

} // namespace tv::test
