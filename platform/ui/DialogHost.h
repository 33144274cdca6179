#pragma once
#include "platform/graphics/Color.h"

#include <QFont>
#include <QString>
#include <optional>

namespace tv::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
// YesNoDefaultNo: Return answers No, for a question whose Yes would destroy something.
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel, YesNoDefaultNo };
enum class DialogResult { Ok, Cancel, Yes, No };

// A font with the colour to write in: the font dialog of the platform the program comes from
// returns both.
struct FontChoice {
    QFont font;
    Color color = kBlack;
};

struct FileDialogRequest {
    QString title;
    QString filter;     // Qt filter text: "Pictures (*.png *.jpg);;All files (*)"
    QString folder;     // start folder
    QString fileName;   // proposed name (save dialogs)
    QString defaultExt; // added to a typed name without extension (save dialogs)
};

// Every dialog and message box goes through this host: the Qt host shows real dialogs, the test
// host records what was asked and answers from a script.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual DialogResult message(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
    // Chosen file name, or nothing when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<Color> chooseColor(Color initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             const QString& initial) = 0;

    void warning(const QString& text) { message(MessageKind::Warning, text, MessageButtons::Ok); }
    void error(const QString& text) { message(MessageKind::Error, text, MessageButtons::Ok); }
    void information(const QString& text) { message(MessageKind::Information, text, MessageButtons::Ok); }
    bool confirm(const QString& text) {
        return message(MessageKind::Confirmation, text, MessageButtons::YesNo) == DialogResult::Yes;
    }
    bool confirmDefaultNo(const QString& text) {
        return message(MessageKind::Confirmation, text, MessageButtons::YesNoDefaultNo) == DialogResult::Yes;
    }
};

} // namespace tv::ui
