/*
 * Copies slider positions into the captions beside them, all of them at every call whichever
 * slider moved. The sender matters only at the end, where the rim slider also starts a reload of
 * the picture through LoadPicture.
 */
#include "shell/patterns/SliderCaptions.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/panels/ExtractPanel.h"
#include "shell/pictures/SourcePicture.h"

namespace tv {

namespace {

void showValue(ui::Label& label, int value) {
    label.setCaption(Format("%d", {value}));
}

} // namespace

void UpdateTrackBarLabels(App& app, const ui::Control* sender) {
    MainWindow& f = app.form1;
    showValue(f.ValueP1, f.TrackBarP1.position());
    // The slider's maximum picks the scale: at 200 the middle counts as zero, so position 130
    // shows 30 and position 70 shows -30. Any other maximum shows the position unchanged.
    showValue(f.ValueP2, f.TrackBarP2.max() == 200 ? f.TrackBarP2.position() - 100 : f.TrackBarP2.position());
    showValue(f.ValueP3, f.TrackBarP3.position());
    showValue(f.ValueP4, f.TrackBarP4.position());
    showValue(f.ValueP5, f.TrackBarP5.position());
    showValue(f.ValueP6, f.TrackBarP6.position());
    showValue(f.BlendLbl, f.BlendBar.position());
    showValue(f.ClipLbl, f.ClipBar.position());
    showValue(f.SmartLbl5, f.CellSizeBar.position());
    showValue(f.SmartLbl6, f.NestBar.position());
    showValue(f.SmartLbl7, f.AmountBar.position());
    showValue(f.SmartLbl8, f.AccuBar.position());
    showValue(f.CubeLbl1, f.CubeRandBar.position());
    showValue(f.CubeLbl2, f.CubeDensBar.position());
    showValue(f.CubeLbl3, f.CubeBoostBar.position());
    showValue(f.CubeLbl4, f.CubeSizeBar.position());
    showValue(f.TsuroLbl1, f.TsuroSizeBar.position());
    showValue(f.TsuroLbl2, f.TsuroAmountBar.position());
    showValue(f.extract().ExtractLbl1, f.extract().AccBar.position());
    f.extract().ExtractLbl3.setCaption(Format("%d", {f.extract().ScopeBar.position()}) + QLatin1Char('%'));
    showValue(f.extract().ExtractLbl7, f.extract().ExtractAmountBar.position());
    f.NoRim.setCaption(Format(" %s: %d", {app.texts.interface(keys::WhiteRim), f.RimBar.position()}));
    // LoadPicture works out the rim from this slider, position 15 on a picture 1000 wide giving
    // 100 pixels. It refuses while another load runs, and the new width then waits for the next
    // load.
    if (sender == &f.RimBar && app.flags.PictureLoaded) LoadPicture(app);
    app.service.processMessages();
}

} // namespace tv
