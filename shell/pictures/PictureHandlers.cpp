/*
 * Binds picture controls and menu entries to the functions that do the work, with no logic of its
 * own beyond a mouse button test. Every handler holds the App by reference, so it must outlive the
 * controls and the hook.
 */
#include "shell/pictures/PictureHandlers.h"

#include "core/App.h"
#include "shell/pictures/MaskAndGlass.h"
#include "shell/pictures/ResultFiles.h"
#include "shell/pictures/SourcePicture.h"
#include "shell/pictures/Texture.h"

namespace tv {

void ConnectPictureHandlers(App& app) {
    auto& f = app.form1;
    app.hooks.loadPicture = [&app] { return LoadPicture(app); };
    f.NewSourceMenu.OnClick = [&app](ui::MenuItem&) { LoadNewPicture(app); };
    // The sender lets UseTextPattern tell typing from a click: an edit while the box is unchecked
    // draws nothing, whereas unchecking the box loads the file picture again.
    f.UseText.OnClick = [&app](ui::Control& sender) { UseTextPattern(app, &sender); };
    f.Edit1.OnChange = [&app](ui::Control& sender) { UseTextPattern(app, &sender); };
    f.FontBtn.OnClick = [&app](ui::Control&) { SelectFont(app); };

    f.LoadmaskBtn.OnClick = [&app](ui::Control&) { LoadMask(app); };
    f.LoadmaskMenu.OnClick = [&app](ui::MenuItem&) { LoadMask(app); };
    f.MaskImg.OnMouseDown = [&app](ui::Control&, const ui::MouseEvent& e) {
        if (e.button == ui::MouseButton::Left) InvertMask(app);
    };
    f.LoadFXBtn.OnClick = [&app](ui::Control&) { LoadglassFX(app); };
    f.LoadglassMenu.OnClick = [&app](ui::MenuItem&) { LoadglassFX(app); };

    f.MultiText.OnClick = [&app](ui::Control&) {
        MultiTextImageSelect(app, app.form1.MultiText.itemIndex());
    };
    f.TextureBar.OnChange = [&app](ui::Control&) { TextureBarChange(app); };
    f.CBApplyTexture.OnClick = [&app](ui::Control&) { ApplyTexture(app); };

    // Both entries can share one handler because PictureToSave picks the picture by the current
    // pattern kind.
    f.SavePictureMenu.OnClick = [&app](ui::MenuItem&) { SaveResult(app); };
    f.SaveGooMenu.OnClick = [&app](ui::MenuItem&) { SaveResult(app); };
}

} // namespace tv
