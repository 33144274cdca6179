#pragma once
// What the tests of both sphere kinds start from: a program state, the kind's mesh settings and a
// display that keeps the coverage caption.
#include "core/App.h"
#include "engine/progress/ProgramProgress.h"
#include "core/PatternKinds.h"
#include "engine/mesh/MeshSetup.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv::test {

template <Kind K> struct SphereKindFixture : ::testing::Test {
    TestApp t;
    App& app = t.app;
    MeshSettings settings;
    Progress display = ProgramProgress(app);
    MeshGrids grids;
    QString caption;

    SphereKindFixture() {
        settings.kind = KindIndex(K);
        app.texts.VariableTexts[41] = QStringLiteral("Coverage");
        display.coverage = [this](const QString& c) { caption = c; };
    }
};

} // namespace tv::test
