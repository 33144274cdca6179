#pragma once
#include "platform/ui/DialogHost.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace tv::test {

// Records every dialog the program asks for and answers from queued replies. With nothing
// queued, a message box answers its default button (Ok or Yes; No for YesNoDefaultNo) and a
// file, colour, font or text dialog is cancelled.
class ScriptedDialogHost : public ui::DialogHost {
public:
    struct Shown {
        enum class What { Message, OpenFile, SaveFile, Color, Font, Input } what;
        ui::MessageKind kind = ui::MessageKind::Information;
        ui::MessageButtons buttons = ui::MessageButtons::Ok;
        QString text; // message text, dialog title or prompt
        ui::FileDialogRequest file;
    };

    std::vector<Shown> shown;
    std::deque<ui::DialogResult> messageReplies;
    std::deque<std::optional<QString>> fileReplies;
    std::deque<std::optional<Color>> colorReplies;
    std::deque<std::optional<ui::FontChoice>> fontReplies;
    std::deque<std::optional<QString>> inputReplies;

    ui::DialogResult message(ui::MessageKind kind, const QString& text, ui::MessageButtons buttons) override;
    std::optional<QString> openFile(const ui::FileDialogRequest& request) override;
    std::optional<QString> saveFile(const ui::FileDialogRequest& request) override;
    std::optional<Color> chooseColor(Color initial) override;
    std::optional<ui::FontChoice> chooseFont(const ui::FontChoice& initial) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial) override;

    // Messages only, in order.
    std::vector<QString> messages() const;
    int count(Shown::What what) const;
};

} // namespace tv::test
