/*
 * Answers dialog requests without a window: each call appends a record to shown, then takes the
 * oldest reply from its queue or falls back to a default. Tests fill the queues before the code
 * under test runs and read shown afterwards, directly or through messages() and count(). Nothing
 * here clears shown, so the counts add up over a whole test.
 */
#include "tests/support/ScriptedDialogHost.h"

namespace tv::test {

namespace {
// The fallback is written over in place rather than a front copied out: GCC's optimiser takes
// the copy of an optional QString for a read of its unset bytes (-Wmaybe-uninitialized).
template <typename T> T takeOr(std::deque<T>& queue, T fallback) {
    // A reply is used once, in the order queued. A queued std::nullopt counts as a reply too: it
    // cancels that one dialog and leaves the next entry for the next call.
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}
} // namespace

ui::DialogResult ScriptedDialogHost::message(ui::MessageKind kind, const QString& text,
                                             ui::MessageButtons buttons) {
    shown.push_back({Shown::What::Message, kind, buttons, text, {}});
    ui::DialogResult first = (buttons == ui::MessageButtons::Ok || buttons == ui::MessageButtons::OkCancel)
                                 ? ui::DialogResult::Ok
                                 : ui::DialogResult::Yes;
    // The default button is No here, so the Yes chosen above is replaced before it becomes the
    // fallback.
    if (buttons == ui::MessageButtons::YesNoDefaultNo) first = ui::DialogResult::No;
    return takeOr(messageReplies, first);
}

std::optional<QString> ScriptedDialogHost::openFile(const ui::FileDialogRequest& request) {
    shown.push_back({Shown::What::OpenFile, {}, {}, request.title, request});
    return takeOr<std::optional<QString>>(fileReplies, std::nullopt);
}

std::optional<QString> ScriptedDialogHost::saveFile(const ui::FileDialogRequest& request) {
    shown.push_back({Shown::What::SaveFile, {}, {}, request.title, request});
    // Shares its queue with openFile, so a test that meets both dialogs queues the replies in the
    // order they appear.
    return takeOr<std::optional<QString>>(fileReplies, std::nullopt);
}

std::optional<Color> ScriptedDialogHost::chooseColor(Color) {
    shown.push_back({Shown::What::Color, {}, {}, {}, {}});
    return takeOr<std::optional<Color>>(colorReplies, std::nullopt);
}

std::optional<ui::FontChoice> ScriptedDialogHost::chooseFont(const ui::FontChoice&) {
    shown.push_back({Shown::What::Font, {}, {}, {}, {}});
    return takeOr<std::optional<ui::FontChoice>>(fontReplies, std::nullopt);
}

std::optional<QString> ScriptedDialogHost::inputText(const QString& title, const QString& prompt,
                                                     const QString&) {
    // Title and prompt share one field, split by a line break; the initial text is not recorded.
    shown.push_back({Shown::What::Input, {}, {}, title + QLatin1Char('\n') + prompt, {}});
    return takeOr<std::optional<QString>>(inputReplies, std::nullopt);
}

std::vector<QString> ScriptedDialogHost::messages() const {
    std::vector<QString> texts;
    for (const Shown& s : shown)
        if (s.what == Shown::What::Message) texts.push_back(s.text);
    return texts;
}

int ScriptedDialogHost::count(Shown::What what) const {
    int n = 0;
    for (const Shown& s : shown)
        n += s.what == what;
    return n;
}

} // namespace tv::test
