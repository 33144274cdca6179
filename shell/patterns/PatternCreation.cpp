/*
 * Runs one pattern from the present state of the controls to a result in the viewer. CreateMosaic
 * decides whether the sender calls for a run, raises Busy and Creating and hands over to
 * runGenerators; RunGuard lowers the flags on the way out. Requests arriving during a run are left
 * as flags: AbortRequested ends it early, while CloseRequested and SizeChangePending are served
 * once the guard is gone. The update button and the slider handlers pass their own control as
 * sender, because the skip rules depend on it.
 */
#include "shell/patterns/PatternCreation.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "engine/mesh/ParameterSnapshot.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"
#include "platform/io/PictureFiles.h"
#include "shell/patterns/EffectPanels.h"
#include "shell/patterns/PaperSize.h"
#include "shell/patterns/SliderCaptions.h"
#include "shell/windows/MemoryStatusText.h"
#include "video/VideoFrames.h"

#include <exception>
#include <utility>

namespace tv {

namespace {

// Senders whose whole effect on a mesh pattern the parameter snapshot records (the snapshot's
// own sliders), and the paper controls, which by design leave an unchanged mesh pattern alone.
// Any other sender changes something the snapshot cannot see, so its run is never skipped.
bool snapshotCovers(const App& app, const ui::Control* sender) {
    const MainWindow& f = app.form1;
    for (const ui::Control* c :
         {static_cast<const ui::Control*>(&f.TrackBarP1), static_cast<const ui::Control*>(&f.TrackBarP2),
          static_cast<const ui::Control*>(&f.TrackBarP3), static_cast<const ui::Control*>(&f.TrackBarP4),
          static_cast<const ui::Control*>(&f.TrackBarP5), static_cast<const ui::Control*>(&f.TrackBarP6),
          static_cast<const ui::Control*>(&f.BlendBar), static_cast<const ui::Control*>(&f.ClipBar),
          static_cast<const ui::Control*>(&f.CellSizeBar), static_cast<const ui::Control*>(&f.NestBar),
          static_cast<const ui::Control*>(&f.AmountBar), static_cast<const ui::Control*>(&f.AccuBar),
          static_cast<const ui::Control*>(&f.RimBar), static_cast<const ui::Control*>(&f.PaperBox),
          static_cast<const ui::Control*>(&f.SwitchSpin)})
        if (sender == c) return true;
    // A null sender, as it arrives through the setBasicSize hook, matches no entry and therefore
    // counts as not covered.
    return false;
}

// Caption and UpdateButtonAborts must change together: UpdateButtonClick goes by the flag, the
// user by the caption.
void showIdleButton(App& app) {
    MainWindow& f = app.form1;
    f.UpdateBtn.setCaption(app.texts.interface(keys::UpdateMosaic));
    app.creation.UpdateButtonAborts = false;
    f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
    f.StatusBar.setPanelText(0, QStringLiteral(" ") + MemoryStatusText());
}

// Every way out of a run, an error included, leaves the program idle again.
struct RunGuard {
    App& app;
    // The state of "Wire frame only" before CreateMosaic cleared it for the update button, put
    // back at the end.
    bool wireFrame;
    // True when this run switched the busy cursor on and so has to switch it off.
    bool normalCursor;
    // Busy is lowered after the box has been put back, so a handler reached from that change
    // cannot start another run. The button is reset here just for runs that left early; a run that
    // got to its end has already cleared UpdateButtonAborts.
    ~RunGuard() {
        SaveParameterSnapshot(app);
        if (normalCursor) app.service.setBusyCursor(false);
        if (app.creation.UpdateButtonAborts) showIdleButton(app);
        app.form1.CBMeshOnly.setChecked(wireFrame);
        app.flags.Creating = false;
        app.flags.Busy = false;
        app.flags.AbortRequested = false;
    }
};

void saveAutomatically(App& app) {
    const QString path = AutomaticSavePath(app);
    if (path.isEmpty()) {
        app.form1.Dump.append(QStringLiteral("Automatic save: the pictures folder is not known"));
        return;
    }
    QImage io;
    Bitmap32ToIO(app.bitmaps.ResultBmp, io);
    QString error;
    if (io::writePicture(io, path, 100, &error)) {
        // A success arms the warning again, so the next failure after it is shown in a dialog once
        // more.
        app.shell.AutoSaveFailureTold = false;
        return;
    }
    app.form1.Dump.append(QStringLiteral("Automatic save failed (") + error + QLatin1Char(')'));
    // Every run saves again: told once, not after every pattern.
    if (!app.shell.AutoSaveFailureTold)
        app.dialogs.warning(QStringLiteral("The automatic save could not write \"%1\" (%2). The file was left as "
                                           "it was.")
                                .arg(path, error));
    app.shell.AutoSaveFailureTold = true;
}

// The part of a run after the set-up: the kind's generator, then the finishing steps.
void runGenerators(App& app, const ui::Control* sender, bool newBoard) {
    MainWindow& f = app.form1;
    ProgramFlags& fl = app.flags;
    PatternGenerators& gen = app.creation.generators;
    const int kind = app.shell.PatternKind;
    // False while a script is encoded or a run is simulated. Such a run leaves the button, the
    // cursor and the idle text alone.
    const bool live = !fl.EncodingScript && !fl.Simulating;
    bool finishing = true;
    // Records whether a step ran in this call, so that the automatic save does not write a result
    // left over from an earlier run.
    bool produced = false;
    // An empty step is passed over and leaves produced as it was.
    auto run = [&produced](const std::function<void()>& step) {
        if (!step) return;
        step();
        produced = true;
    };

    if (fl.PictureLoaded) {
        switch (Kind(kind)) {
        case Kind::ManualPattern:
        case Kind::SmartMesh:
        case Kind::BrokenGlass:
        case Kind::GeometryGenerator:
        case Kind::LegoBricks:
        case Kind::Ministeck:
        case Kind::GooPattern:
        case Kind::LineHalftone:
        case Kind::PenStrokes:
            run(gen.generate[std::size_t(kind)]);
            // The smart grid shows its own result, which would otherwise keep the zoom of the
            // picture shown before it (a corner of the grid until "Fit").
            if (Kind(kind) == Kind::SmartMesh) ZoomToFit(app);
            break;
        case Kind::TruchetTiles:
        case Kind::CubistLines:
            // Without newBoard the tiles stay as they are, and the finishing steps below work on
            // the existing board.
            if (newBoard) run(gen.generate[std::size_t(kind)]);
            // A board that was refused leaves the previous board and result as they are.
            if (fl.AbortRequested) return;
            break;
        default:
            break;
        }
        // For these two kinds the user's drawing is the pattern, so the finishing steps wait for
        // the update button; a request from another control ends here.
        if ((Kind(kind) == Kind::Kaleidoscope || Kind(kind) == Kind::FreeDrawing) && sender != &f.UpdateBtn)
            finishing = false;
        if (!TraitsOf(kind).finishingSteps) finishing = false;
    } else if (!TraitsOf(kind).pendulum) {
        app.dialogs.information(app.texts.variable(keys::OpenAnImageFirst));
    }
    // Pendulum kinds draw their curve with or without a loaded picture, which is why they get no
    // request to open one above.
    if (TraitsOf(kind).pendulum) {
        run(gen.renderEnlargedCurve);
        finishing = false;
    }
    if (!finishing) return;

    // The messages are processed so that the new caption is painted before the long work begins.
    // From here on a click on the button goes to AbortCreate.
    if (live && TraitsOf(kind).cancellable) {
        f.UpdateBtn.setCaption(app.texts.variable(keys::CancelText));
        app.creation.UpdateButtonAborts = true;
        app.service.processMessages();
    }
    if (fl.PictureLoaded) {
        bool haveMesh = false; // ResultBmp holds a wire frame that the renderer can colour
        if (TraitsOf(kind).drawnBoard && gen.submitBoard) {
            gen.submitBoard();
            haveMesh = produced = true;
        }
        // The function tells whether there is a mesh to colour; after false the renderer is not
        // called.
        if (TraitsOf(kind).mesh && gen.createMesh[std::size_t(kind)]) {
            haveMesh = gen.createMesh[std::size_t(kind)]();
            produced = true;
        }
        if (haveMesh && gen.renderMosaic) {
            // With "Wire frame only" ticked the wire frame itself is the result. Kinds with the
            // tileBoard trait do not take this branch; the two named below are still rendered
            // unless SavedWireFrame is set.
            if (!f.CBMeshOnly.checked() && !TraitsOf(kind).tileBoard)
                gen.renderMosaic();
            else if ((Kind(kind) == Kind::TruchetTiles || Kind(kind) == Kind::CubistLines) &&
                     !fl.SavedWireFrame)
                gen.renderMosaic();
        }
        // While a script video is encoded the export shows its frames itself.
        if (!fl.EncodingScript) {
            if (f.ShowPreview.checked() && !app.bitmaps.ResultBmp.isEmpty())
                Bitmap32ToView(app.bitmaps.ResultBmp, f.Viewer);
            ZoomToFit(app);
        }
        // A cancelled run keeps the last good "Result.jpg".
        if (f.AutoSave.checked() && produced && !fl.AbortRequested && !app.bitmaps.ResultBmp.isEmpty())
            saveAutomatically(app);
    }
    // Clears UpdateButtonAborts in good time, so RunGuard does not repeat the work. A run that is
    // not live never changed the button and has nothing to put back.
    if (live) {
        showIdleButton(app);
    } else if (!app.bitmaps.ResultBmp.isEmpty()) {
        LeaveVideoFrame(app, TraitsOf(kind).mesh);
    }
    f.PageControl0.setActivePageIndex(0);
}

} // namespace

// SelectType compares the status panel with this text to find out whether the note is still
// showing, so both must take it from here, leading space included.
QString KindNotAvailableText() {
    return QStringLiteral(" This pattern kind is not available in this version yet");
}

void ShowKindNotAvailable(App& app) {
    app.form1.StatusBar.setPanelText(1, KindNotAvailableText());
}

QString AutomaticSavePath(const App& app) {
    const QString& folder = app.folders.SaveDir;
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/Result.jpg");
}

// The tests go from cheap to specific: a run already going, a kind without generator, the
// pendulum's line control, an unchanged mesh. Up to there no flag has been raised, so a plain
// return is enough; after that RunGuard has to do the clearing up.
void CreateMosaic(App& app, const ui::Control* sender) {
    ProgramFlags& fl = app.flags;
    MainWindow& f = app.form1;
    if (fl.Busy || !fl.FormCreated) return;
    // Read before the update button clears the box below, so that RunGuard can restore the user's
    // choice.
    const bool wireFrame = f.CBMeshOnly.checked();
    const int kind = app.shell.PatternKind;
    PatternGenerators& gen = app.creation.generators;
    if (!gen.installedFor(kind)) {
        // Nothing would be made: say so rather than leave the previous result looking current.
        if (!fl.EncodingScript && !fl.Simulating) ShowKindNotAvailable(app);
        return;
    }

    if (sender == &f.LineSpin && TraitsOf(kind).pendulum) {
        if (gen.updatePendulumGraph) gen.updatePendulumGraph();
        return;
    }
    // The button asks for the full render, so the wire frame setting is lifted for this run. It is
    // also absent from snapshotCovers, so pressing it makes a pattern even when no parameter has
    // changed.
    if (sender == &f.UpdateBtn && Kind(kind) != Kind::LineHalftone) {
        f.CBMeshOnly.setChecked(false);
    } else if (TraitsOf(kind).mesh && ParametersUnchanged(app) && snapshotCovers(app, sender)) {
        return;
    }
    if ((sender == &f.MeshSpin || sender == &f.LineSpin) && !TraitsOf(kind).mesh) return;

    const bool live = !fl.EncodingScript && !fl.Simulating;
    if (live) app.service.setBusyCursor(true);

    bool newBoard = false;
    // A tile kind gets a new board when there is none yet or when a random button asks for one. A
    // slider move with a board present gives false and renders the same tiles again. With
    // RBTruchet1 ticked, the Truchet kind never gets a new one here.
    if (Kind(kind) == Kind::TruchetTiles || Kind(kind) == Kind::CubistLines) {
        if (app.bitmaps.TileBmp.width() <= 0)
            newBoard = true;
        else
            newBoard = sender == &f.RandomTsBtn || sender == &f.RandomCubeBtn;
        if (Kind(kind) == Kind::TruchetTiles && f.RBTruchet1.checked()) newBoard = false;
    }

    fl.Busy = true;
    fl.Creating = true;
    fl.AbortRequested = false;
    {
        // The inner block ends the guard before the waiting requests are served. With Creating
        // still set, SetBasicSize would just postpone itself again, and with Busy set CreateMosaic
        // would refuse.
        RunGuard guard{app, wireFrame, live};
        // Exceptions are caught inside the guard's block, so Busy is still set while the error
        // dialog is open and no second run can start behind it.
        try {
            runGenerators(app, sender, newBoard);
        } catch (const std::exception& e) {
            app.dialogs.error(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            app.dialogs.error(QStringLiteral("An unexpected error stopped the pattern."));
        }
    }

    // Closing comes first and drops a waiting size change, which would otherwise start a new run
    // on a closing window.
    if (app.shell.CloseRequested) {
        app.shell.CloseRequested = false;
        app.creation.SizeChangePending = false;
        app.form1.close();
        return;
    }
    if (app.creation.SizeChangePending) {
        // Cleared before the call, because SetBasicSize starts a run of its own, during which a
        // further change may set the mark again.
        app.creation.SizeChangePending = false;
        SetBasicSize(app, app.creation.PendingSizeSender);
    }
}

void AbortCreate(App& app) {
    app.flags.AbortRequested = true;
    app.service.processMessages();
}

void UpdateButtonClick(App& app) {
    // Read and cleared in one step whichever branch follows, so an old mark cannot swallow a later
    // click.
    const bool pressedInRun = std::exchange(app.creation.UpdatePressInRun, false);
    if (app.creation.UpdateButtonAborts)
        AbortCreate(app);
    else if (!pressedInRun)
        CreateMosaic(app, &app.form1.UpdateBtn);
}

void UpdateButtonMouseDown(App& app) {
    app.creation.UpdatePressInRun = app.flags.Creating;
}

void UpdateButtonMouseUp(App& app, const ui::MouseEvent& mouse) {
    // Let go outside the button: no click follows to take the mark.
    const ui::Button& b = app.form1.UpdateBtn;
    // The far edges lie outside: on a button 80 wide, x = 79 is still a click and x = 80 is not.
    if (mouse.x < 0 || mouse.y < 0 || mouse.x >= b.width() || mouse.y >= b.height())
        app.creation.UpdatePressInRun = false;
}

void SetAutoPatternMode(App& app, const ui::Control* sender) {
    MainWindow& f = app.form1;
    // A click on the caption has to toggle the box by hand; the box reports its own clicks after
    // it has changed.
    if (sender == &f.Label93) f.CBAutomatic.setChecked(!f.CBAutomatic.checked());
    // False only with both boxes ticked, when a wire frame follows the moving slider. The other
    // three combinations give true, and ChangeControlLastValue then still asks for auto-update
    // before it renders.
    app.creation.UpdateOnRelease = !(f.CBAutomatic.checked() && f.CBMeshOnly.checked());
}

void ChangeControlValue(App& app, const ui::Control& sender) {
    MainWindow& f = app.form1;
    UpdateTrackBarLabels(app, &sender);
    // The counterpart of the test in ChangeControlLastValue: one wants "Wire frame only" ticked
    // and the other wants it clear, so a given setting starts a run on moving or on release, not
    // on both.
    if (!app.creation.UpdateOnRelease && f.CBAutomatic.checked() && f.CBMeshOnly.checked() &&
        !app.flags.EncodingScript)
        CreateMosaic(app, &sender);
}

void ChangeControlLastValue(App& app, const ui::Control& sender) {
    MainWindow& f = app.form1;
    if (app.creation.UpdateOnRelease && f.CBAutomatic.checked() && !f.CBMeshOnly.checked() &&
        !app.flags.EncodingScript)
        CreateMosaic(app, &sender);
}

void SetglassFX(App& app) {
    MainWindow& f = app.form1;
    const bool on = f.GlassFX.checked();
    f.RBSphereOption1.setVisible(on);
    f.RBSphereOption2.setVisible(on);
    f.CBSphereOutline.setEnabled(on);
    // The glass effect changes the render, which the slider snapshot cannot see: the box is the
    // sender, so the run is not skipped.
    if (f.CBAutomatic.checked() && app.flags.PictureLoaded && !app.flags.EncodingScript)
        CreateMosaic(app, &f.GlassFX);
}

void ActivateShade(App& app) {
    const int kind = app.shell.PatternKind;
    // TrackBarP3 is shared between kinds, so without this test the shade box could hide a slider
    // that another kind is using.
    if (Kind(kind) != Kind::HorizontalTube && Kind(kind) != Kind::VerticalTube) return;
    MainWindow& f = app.form1;
    const bool on = f.ApplyShade.checked();
    f.TrackBarP3.setVisible(on);
    f.LabelP3.setVisible(on);
    f.ValueP3.setVisible(on);
}

void GlassControlReleased(App& app) {
    if (Kind(app.shell.PatternKind) != Kind::BrokenGlass || !app.flags.PictureLoaded || app.flags.Busy)
        return;
    SizeBarLastChange(app);
}

} // namespace tv
