#pragma once
#include <QStringView>
#include <span>

namespace tv {

// Which Interface text a main-window control or menu item shows as its caption.
struct CaptionKey {
    int key;
    const char* name;
};

std::span<const CaptionKey> MainWindowCaptionKeys();
// Tab sheets (and the free-drawing group) show their text with two blanks on each side, group
// boxes and three check boxes with one leading blank.
bool UsesTabPadding(QStringView name);
bool UsesGroupPadding(QStringView name);

} // namespace tv
