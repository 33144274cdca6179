#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace tv {

// The texts of the current language, taken by number, and the slider captions built from them.
// Every load overwrites all three tables; a key the file lacks is the empty string.
struct LanguageTables {
    static constexpr int kInterfaceKeys = 400;
    static constexpr int kVariableKeys = 150;
    static constexpr int kInformationKeys = 50;
    static constexpr int kKinds = 25;
    static constexpr int kSliders = 6;
    static constexpr int kMaxLanguages = 255;

    // Index = key; index 0 is unused.
    std::array<QString, kInterfaceKeys + 1> InterfaceTexts;
    std::array<QString, kVariableKeys + 1> VariableTexts;
    std::array<QString, kInformationKeys + 1> InformationTexts; // HTML fragments

    // Captions of the sliders 1 to 6 (index 0 to 5) per pattern kind; empty hides the slider's labels.
    std::array<std::array<QString, kSliders>, kKinds> KindLabels;

    QString CurrentLanguage = QStringLiteral("English"); // the language file's name without extension
    QStringList LanguageNames; // the language menu's names in menu order (entry 1 is index 0)
    int LanguageCount() const { return int(LanguageNames.size()); }

    // A text by key; a key outside the table gives the empty string.
    QString interface(int key) const { return at(InterfaceTexts, key); }
    QString variable(int key) const { return at(VariableTexts, key); }
    QString information(int key) const { return at(InformationTexts, key); }
    QString kindLabel(int kind, int slider) const {
        return kind >= 0 && kind < kKinds && slider >= 0 && slider < kSliders ? KindLabels[kind][slider]
                                                                              : QString();
    }

private:
    template <std::size_t N> static QString at(const std::array<QString, N>& table, int key) {
        return key >= 1 && key < int(N) ? table[std::size_t(key)] : QString();
    }
};

} // namespace tv
