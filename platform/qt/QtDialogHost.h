#pragma once
#include "platform/ui/DialogHost.h"

#include <QMessageBox>
#include <QPointer>

class QWidget;

namespace tv::qt {

// The real dialogs: message boxes, file, colour, font and text input dialogs. Each is modal over
// the window it belongs to: the dialog it was opened from, else the program's active window (the
// main window, the tool window, a help pop-up), else the main window once one is set and visible,
// else whichever window of the program is up.
class QtDialogHost : public ui::DialogHost {
public:
    void setParentWindow(QWidget* window) { parent_ = window; }

    ui::DialogResult message(ui::MessageKind kind, const QString& text, ui::MessageButtons buttons) override;
    std::optional<QString> openFile(const ui::FileDialogRequest& request) override;
    std::optional<QString> saveFile(const ui::FileDialogRequest& request) override;
    std::optional<Color> chooseColor(Color initial) override;
    // Qt's font dialog has no colour: the colour dialog follows it.
    std::optional<ui::FontChoice> chooseFont(const ui::FontChoice& initial) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial) override;

    // The pieces of a message box, by the program's kind and buttons.
    static QMessageBox::Icon iconOf(ui::MessageKind kind);
    static QString titleOf(ui::MessageKind kind);
    static QMessageBox::StandardButtons buttonsOf(ui::MessageButtons buttons);
    // The button that Escape and the close button stand for.
    static QMessageBox::StandardButton escapeOf(ui::MessageButtons buttons);
    static ui::DialogResult resultOf(QMessageBox::StandardButton button);
    // "*.png", ".png" or "png" as Qt's default suffix "png".
    static QString suffixOf(const QString& defaultExt);
    // A message's line breaks (CR LF, CR or LF) as Qt shows them.
    static QString messageText(const QString& text);

private:
    QWidget* parent() const;
    QPointer<QWidget> parent_;
};

} // namespace tv::qt
