// Reading a picture file as the program does: the window's gauge and status during the read,
// and as they were once it is over, however it ended.
#include "engine/pictures/PictureReading.h"
#include "core/App.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PictureReading, TheStatusShowsTheReadAndIsPutBackAfterIt) {
    test::TestApp t;
    App& app = t.app;
    const QString png = t.dir.filePath("good.png");
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(png));
    }
    const QString damaged = t.dir.filePath("damaged.png");
    {
        // The scope closes the file, so its bytes are on disk before the read.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 8-byte PNG signature is followed by 7 bytes that form no chunk, so the file looks
        // like a PNG but cannot be decoded.
        f.write(QByteArray("\x89PNG\r\n\x1a\nrubbish", 15));
    }
    const QString pdf = t.dir.filePath("page.pdf");
    {
        // The painter is destroyed before the writer, which ends the painting and completes the
        // PDF by the end of the scope.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A7));
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 50, 50), Qt::black);
    }
    const struct {
        const char* name;
        QString path;
        bool reads;
    } cases[] = {{"a picture", png, true}, {"a damaged file", damaged, false}, {"a PDF page", pdf, true}};
    for (const auto& c : cases) {
        app.form1.StatusBar.setPanelText(1, QStringLiteral(" Ready"));
        std::vector<QString> during;
        // Runs whenever the program handles window messages during the read, and so records what a
        // user would see at that moment.
        t.onPump = [&] { during.push_back(app.form1.StatusBar.panelText(1)); };
        const PictureFileRead read = ReadPictureFile(app, c.path);
        // The hook refers to `during`, which ends with this pass of the loop, so it must not
        // outlive it.
        t.onPump = nullptr;
        EXPECT_EQ(read.image.isNull(), !c.reads) << c.name << ": " << read.error.toStdString();
        // Stops here if nothing was recorded, because front() needs an element.
        ASSERT_FALSE(during.empty()) << c.name;
        EXPECT_EQ(during.front(), QStringLiteral(" Loading picture ...")) << c.name; // nothing read yet
        for (const QString& shown : during)
            EXPECT_TRUE(shown.startsWith(QLatin1String(" Loading picture ..."))) << c.name;
        // The old text must return after the failed read as well.
        EXPECT_EQ(app.form1.StatusBar.panelText(1), QStringLiteral(" Ready")) << c.name;
        EXPECT_FALSE(app.form1.GaugeBar.visible()) << c.name;
    }
}

} // namespace
} // namespace tv
