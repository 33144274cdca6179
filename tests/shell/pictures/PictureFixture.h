#pragma once
#include "core/App.h"
#include "tests/support/TestApp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdint>

namespace tv::test {

// A program state with its folders in a private directory and small picture files made on
// demand.
struct PictureFixture : TestApp {
    PictureFixture() {
        const QString root = dir.path();
        for (const char* sub : {"settings", "temp", "desktop", "masks", "textures", "pictures"})
            QDir(root).mkpath(QLatin1String(sub));
        app.folders.SettingsDir = root + QStringLiteral("/settings");
        app.folders.TempDir = root + QStringLiteral("/temp");
        app.folders.DesktopDir = root + QStringLiteral("/desktop");
        app.folders.MaskDir = root + QStringLiteral("/masks");
        app.folders.TextureDir = root + QStringLiteral("/textures");
        app.folders.SaveDir = root + QStringLiteral("/pictures");
        app.texts.VariableTexts[86] = QStringLiteral("could not be opened.");
    }

    // A picture file of one colour (with alpha when the colour has some).
    QString picture(const QString& name, int w, int h, QColor color = QColor(40, 90, 160)) {
        QImage image(w, h, color.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }
    // A PNG of noise, which does not compress: its decoding reads the file in many pieces and
    // takes long enough for a pump of the window to come in between.
    QString noisePicture(const QString& name, int w = 1500, int h = 1500) {
        QImage image(w, h, QImage::Format_RGB32);
        std::uint32_t state = 2024;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                row[x] = 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8);
        }
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }
    QString bytes(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    static QByteArray encoded(const QImage& image, const char* format) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return out;
    }
};

} // namespace tv::test
