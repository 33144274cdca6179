#pragma once
#include "platform/io/IniFile.h"
#include "video/replay/ScriptStepper.h"
#include "video/scripts/ScriptKinds.h"

#include <memory>

namespace tv {

class App;

// The replay's stepper over the program: key frames from the script file (the replay's own
// reading of it while one runs), values into the kind's controls.
class ScriptFileSource : public KeyFrameSource {
public:
    ScriptFileSource(App& app, ScriptFamily family);
    int readKeyFrame(int n) override;

private:
    App& app_;
    const ScriptKind& kind_;
    std::shared_ptr<const io::IniFile> ini_;
};

// Sets the parameter controls of a key frame. The controls' own handlers do not start a drawing
// for each value; the caller draws the frame once all are set.
class ControlSink : public ParameterSink {
public:
    ControlSink(App& app, ScriptFamily family);
    void setParameter(int row, int value) override;
    void done() override;

private:
    App& app_;
    ScriptFamily family_;
    const ScriptKind& kind_;
};

// The current script file of a family and the cursor of a replay over it.
const QString& ScriptFileOf(App& app, ScriptFamily family);
ReplayCursor ReplayCursorOf(App& app, ScriptFamily family);

// The value labels of the kind's sliders after code set them.
void UpdateParameterLabels(App& app, ScriptFamily family);

} // namespace tv
