/*
 * Builds a progress whose abort flag is read live, while quiet is fixed at creation.
 */
#include "engine/render/WorkProgress.h"

#include "core/App.h"

namespace tv {

WorkProgress WorkProgressOf(App& app, int pumpStride) {
    return WorkProgress(app.service, app.flags.AbortRequested,
                        app.flags.EncodingScript || app.flags.Simulating, pumpStride);
}

} // namespace tv
