#include "generators/goo/GooPanel.h"

#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/goo/GooTool.h"
#include "generators/goo/GooView.h"

namespace tv {

void WireGooPanel(App& app) {
    MainWindow& f = app.form1;
    auto instanceOf = [&app](const ui::Control& sender) { return GooInstanceOfControl(app, &sender); };

    for (ui::TrackBar* bar : {&f.GooBrushSizeBar, &f.GooBrushSizeBar2})
        bar->OnChange = [&app, instanceOf](ui::Control& sender) {
            GooBrushSizeChange(app, instanceOf(sender));
        };
    for (ui::TrackBar* bar : {&f.GooPinchBar, &f.GooPressureBar, &f.GooFeatherBar, &f.GooParamBar,
                              &f.GooPinchBar2, &f.GooPressureBar2, &f.GooFeatherBar2, &f.GooParamBar2})
        bar->OnChange = [&app, instanceOf](ui::Control& sender) { GooParamChange(app, instanceOf(sender)); };
    // Releasing a bar rebuilds the brush: the size takes effect here.
    for (ui::TrackBar* bar : {&f.GooBrushSizeBar, &f.GooPinchBar, &f.GooPressureBar, &f.GooFeatherBar,
                              &f.GooParamBar, &f.GooBrushSizeBar2, &f.GooPinchBar2, &f.GooPressureBar2,
                              &f.GooFeatherBar2, &f.GooParamBar2, &f.GooPatSizeBar, &f.GooPatRandBar})
        bar->OnLastChange = [&app, instanceOf](ui::Control& sender) {
            UpdateGooBrush(app, instanceOf(sender));
        };
    for (ui::RadioButton* radio :
         {&f.RBWarp, &f.RBTwirl, &f.RBZoom, &f.RBFlower, &f.RBGooLeft, &f.RBGooRight, &f.RBWarp2, &f.RBTwirl2,
          &f.RBZoom2, &f.RBFlower2, &f.RBGooLeft2, &f.RBGooRight2})
        radio->OnClick = [&app, instanceOf](ui::Control& sender) {
            SelectGooWarpMode(app, instanceOf(sender));
        };
    for (ui::Button* button : {&f.GooResetBtn, &f.GooResetBtn2})
        button->OnClick = [&app, instanceOf](ui::Control& sender) { ResetGoo(app, instanceOf(sender)); };
    for (ui::Button* button : {&f.ReverseBtn, &f.ReverseBtn2})
        button->OnClick = [&app, instanceOf](ui::Control& sender) { ReverseGoo(app, instanceOf(sender)); };
    for (ui::ImageView* view : {&f.GooImg, &f.GooImg2}) {
        view->OnMouseDown = [&app, instanceOf](ui::Control& sender, const ui::MouseEvent& mouse) {
            GooStrokeStart(app, instanceOf(sender), mouse);
        };
        view->OnMouseMove = [&app, instanceOf](ui::Control& sender, const ui::MouseEvent& mouse) {
            GooStrokeStep(app, instanceOf(sender), mouse);
        };
        view->OnMouseUp = [&app, instanceOf](ui::Control& sender, const ui::MouseEvent&) {
            GooStrokeEnd(app, instanceOf(sender));
        };
    }
    for (ui::ScrollBar* bar : {&f.HorGooBar, &f.VerGooBar})
        bar->OnChange = [&app](ui::Control&) { GooScrollBarChange(app); };
    for (ui::Button* button : {&f.Goo1xBtn, &f.GooFitBtn})
        button->OnClick = [&app](ui::Control& sender) { SetGooZoom(app, &sender); };
    f.GooZoomBar.OnChange = [&app](ui::Control& sender) { SetGooZoom(app, &sender); };
    f.GooImg.OnResize = [&app](ui::Control&) { GooViewResized(app); };
    for (ui::TrackBar* bar : {&f.GooPatSizeBar, &f.GooPatRandBar})
        bar->OnChange = [&app](ui::Control&) {
            app.form1.Label87.setCaption(QString::number(app.form1.GooPatSizeBar.position()));
            app.form1.Label88.setCaption(QString::number(app.form1.GooPatRandBar.position()));
        };

    app.hooks.resetGooPicture = [&app] { ResetGooPicture(app); };
    app.hooks.layoutGooPanel = [&app] { LayoutGooPanel(app); };
    PatternGenerators& gen = app.creation.generators;
    gen.selectKind[std::size_t(KindIndex(Kind::Goo))] = [&app] { GooParamChange(app, 1); };
    gen.selectKind[std::size_t(KindIndex(Kind::GooPattern))] = [&app] {
        PrepareGooMesh(app);
        GooParamChange(app, 2);
    };
    // The panel can also be opened from its tool bar button with another kind chosen.
    f.GooPanel2.changed.connect([&app] {
        if (app.form1.GooPanel2.visible()) PrepareGooMesh(app);
    });
}

} // namespace tv
