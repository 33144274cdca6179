// The sliders of the goo and Truchet panels as the skin lines them up: a word captions each
// slider and its value stands after it. A slider without a caption label of its own would take
// the value of the slider before it as its caption.
#include "core/App.h"
#include "core/panels/GooPanels.h"
#include "platform/qt/bindings/FormLines.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(SliderCaptionLines, EverySliderOfTheGooAndTruchetPanelsHasAWordAsCaptionAndItsValueAfterIt) {
    test::TestApp t;
    App& app = t.app;
    ASSERT_TRUE(LoadLanguage(app, QStringLiteral(TIRAVOX_SOURCE_DIR "/resources/Languages/English.lan")));
    MainWindow& w = app.form1;
    const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    int sliders = 0;
    for (ui::Container* box :
         {static_cast<ui::Container*>(&w.goo().GooBox), static_cast<ui::Container*>(&w.goo().GooDistortBox),
          static_cast<ui::Container*>(&w.goo().GooBox2), static_cast<ui::Container*>(&w.goo().GooSetBox),
          static_cast<ui::Container*>(&w.TruchetGroup)}) {
        const std::vector<ui::Control*>& children = box->children();
        std::vector<ui::ControlKind> kinds;
        for (const ui::Control* c : children)
            kinds.push_back(c->kind());
        for (const qt::FormLine& line : qt::PlanFormLines(kinds)) {
            if (line.kind != qt::FormLine::Kind::Fields || line.children.size() < 2) continue;
            const ui::Control& slider = *children[line.children[1]];
            if (slider.kind() != ui::ControlKind::TrackBar) continue;
            ++sliders;
            ASSERT_EQ(line.columns[0], 0) << slider.name().toStdString() << " has no caption";
            const ui::Control& caption = *children[line.children[0]];
            EXPECT_FALSE(caption.caption().trimmed().isEmpty()) << slider.name().toStdString();
            EXPECT_FALSE(number.match(caption.caption()).hasMatch())
                << slider.name().toStdString() << " is captioned by " << caption.name().toStdString() << " \""
                << caption.caption().toStdString() << "\"";
            ASSERT_EQ(line.children.size(), 3u) << slider.name().toStdString() << " shows no value";
            EXPECT_TRUE(number.match(children[line.children[2]]->caption()).hasMatch())
                << slider.name().toStdString();
        }
    }
    EXPECT_EQ(sliders, 4 + 1 + 5 + 2 + 2);
}

} // namespace
} // namespace tv
