/*
 * Puts requests for messages, files, colours, fonts and text to the person as modal Qt dialogs and
 * hands the answers back in the program's own types. Each request blocks until its dialog closes
 * and looks up the owning window afresh through parent(). A message passes through small mapping
 * functions that turn its kind and buttons into Qt's and the pressed button back into a result.
 * The other requests return an empty optional when their first dialog is cancelled.
 */
#include "platform/qt/QtDialogHost.h"

#include "platform/qt/bindings/Conversions.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

namespace tv::qt {

QWidget* QtDialogHost::parent() const {
    // A dialog opened from a dialog belongs to that dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // Otherwise to the window the person works in (the tool window, a help pop-up), so that it
    // stacks above that window; the main window when none of ours is active.
    QWidget* active = QApplication::activeWindow();
    // The active window can be hidden, and a hidden window gives a dialog nothing to stack above,
    // so the search goes on.
    if (active && active->isVisible()) return active;
    if (parent_ && parent_->isVisible()) return parent_;
    // Start-up, before the main window shows: the window that is up (the splash).
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isWindow() && !top->inherits("QMenu")) return top;
    // Qt accepts a null parent: the dialog is then a top-level window without an owner.
    return nullptr;
}

QMessageBox::Icon QtDialogHost::iconOf(ui::MessageKind kind) {
    switch (kind) {
    case ui::MessageKind::Warning:
        return QMessageBox::Warning;
    case ui::MessageKind::Error:
        return QMessageBox::Critical;
    case ui::MessageKind::Information:
        return QMessageBox::Information;
    case ui::MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString QtDialogHost::titleOf(ui::MessageKind kind) {
    switch (kind) {
    case ui::MessageKind::Warning:
        return QStringLiteral("Warning");
    case ui::MessageKind::Error:
        return QStringLiteral("Error");
    case ui::MessageKind::Information:
        return QStringLiteral("Information");
    case ui::MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

// YesNoDefaultNo shows the same buttons as YesNo; the two differ only in the default button that
// message() sets.
QMessageBox::StandardButtons QtDialogHost::buttonsOf(ui::MessageButtons buttons) {
    switch (buttons) {
    case ui::MessageButtons::Ok:
        return QMessageBox::Ok;
    case ui::MessageButtons::YesNo:
    case ui::MessageButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case ui::MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case ui::MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The answer that the Escape key or closing the box stands for: the button that declines where
// there is one, otherwise Ok. It has to be among those buttonsOf() gives for the same value.
QMessageBox::StandardButton QtDialogHost::escapeOf(ui::MessageButtons buttons) {
    switch (buttons) {
    case ui::MessageButtons::Ok:
        return QMessageBox::Ok;
    case ui::MessageButtons::YesNo:
    case ui::MessageButtons::YesNoDefaultNo:
        return QMessageBox::No;
    case ui::MessageButtons::YesNoCancel:
    case ui::MessageButtons::OkCancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Whatever is not Ok, Yes or No counts as Cancel, so an unexpected value never reads as consent.
ui::DialogResult QtDialogHost::resultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return ui::DialogResult::Ok;
    case QMessageBox::Yes:
        return ui::DialogResult::Yes;
    case QMessageBox::No:
        return ui::DialogResult::No;
    default:
        return ui::DialogResult::Cancel;
    }
}

// Turns an extension written as a pattern into the bare suffix: "*.bmp" loses the star, then the
// dot, and gives "bmp". Only leading characters go, so ".tar.gz" gives "tar.gz"; "*.*" ends up
// empty.
QString QtDialogHost::suffixOf(const QString& defaultExt) {
    QString suffix = defaultExt.trimmed();
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

QString QtDialogHost::messageText(const QString& text) {
    QString t = text;
    // The pairs go first: if single carriage returns were replaced before them, each "\r\n" would
    // become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

ui::DialogResult QtDialogHost::message(ui::MessageKind kind, const QString& text,
                                       ui::MessageButtons buttons) {
    QMessageBox box(iconOf(kind), titleOf(kind), messageText(text), buttonsOf(buttons), parent());
    // Message texts come from language files: never markup.
    box.setTextFormat(Qt::PlainText);
    // Over a window that stays on top (the splash during start-up) the box would be hidden.
    if (box.parentWidget() && box.parentWidget()->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The affirmative button of the set, which the Enter key presses unless the request prefers
    // No. YesNoCancel therefore starts on Yes, OkCancel on Ok.
    QMessageBox::StandardButton first =
        buttons == ui::MessageButtons::Ok || buttons == ui::MessageButtons::OkCancel ? QMessageBox::Ok
                                                                                     : QMessageBox::Yes;
    box.setDefaultButton(buttons == ui::MessageButtons::YesNoDefaultNo ? QMessageBox::No : first);
    box.setEscapeButton(escapeOf(buttons));
    // For a box with standard buttons, exec() returns the value of the pressed one, which makes
    // the cast below valid.
    int answer = box.exec();
    return resultOf(QMessageBox::StandardButton(answer));
}

std::optional<QString> QtDialogHost::openFile(const ui::FileDialogRequest& request) {
    QFileDialog dialog(parent(), request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Checks the list as well as the result, because first() must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogHost::saveFile(const ui::FileDialogRequest& request) {
    QFileDialog dialog(parent(), request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt appends this to a typed name that has no suffix, so "plan" with "*.bmp" comes back as
    // "plan.bmp".
    dialog.setDefaultSuffix(suffixOf(request.defaultExt));
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<Color> QtDialogHost::chooseColor(Color initial) {
    QColor chosen = QColorDialog::getColor(toQColor(initial), parent());
    // Qt reports a cancelled colour dialog as an invalid colour, which must not be converted as if
    // it had been picked.
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
}

// Asks in two steps, font and then colour, starting from a copy of the initial choice. Cancelling
// the first step drops the whole request; cancelling the second still returns the new font.
std::optional<ui::FontChoice> QtDialogHost::chooseFont(const ui::FontChoice& initial) {
    bool ok = false;
    ui::FontChoice chosen = initial;
    chosen.font = QFontDialog::getFont(&ok, initial.font, parent());
    if (!ok) return std::nullopt;
    // Cancelling the colour keeps the colour the text had.
    const QColor colour = QColorDialog::getColor(toQColor(initial.color), parent(), QObject::tr("Font colour"));
    if (colour.isValid()) chosen.color = fromQColor(colour);
    return chosen;
}

std::optional<QString> QtDialogHost::inputText(const QString& title, const QString& prompt,
                                               const QString& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent(), title, prompt, QLineEdit::Normal, initial, &ok);
    // The flag decides, not the text: an empty text confirmed with OK is a valid answer, while
    // cancelling also yields an empty string.
    if (!ok) return std::nullopt;
    return text;
}

} // namespace tv::qt
