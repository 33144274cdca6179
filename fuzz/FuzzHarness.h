#pragma once
// The shared set-up of the fuzz targets: a Qt application without a screen, a program state that
// answers every dialog with its default, and a private folder for the files a reader is handed.
#include "core/App.h"
#include "platform/ui/DialogHost.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tv::fuzz {

class SilentDialogs : public ui::DialogHost {
public:
    ui::DialogResult message(ui::MessageKind, const QString&, ui::MessageButtons buttons) override {
        return buttons == ui::MessageButtons::Ok ? ui::DialogResult::Ok : ui::DialogResult::No;
    }
    std::optional<QString> openFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<Color> chooseColor(Color) override { return std::nullopt; }
    std::optional<ui::FontChoice> chooseFont(const ui::FontChoice&) override { return std::nullopt; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// Starts the Qt application once (offscreen) and gives the program state every target shares;
// its folders point into a private temporary folder.
App& FuzzApp();
// The bytes as a file of the given name in the private folder; its path.
QString WriteInput(const QString& name, const std::uint8_t* data, std::size_t size);

} // namespace tv::fuzz
