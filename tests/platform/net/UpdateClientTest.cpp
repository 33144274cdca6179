/*
 * Drives the update client against a small local HTTP server and checks what it reports and what
 * it leaves on disk. Page parsing, version comparison and the address rule are tested first as
 * plain functions. The client tests then go through Recorded, which turns the callbacks into an
 * ordered list of events: a check reads the update page, and a download relies on the page that
 * the check before it stored. Both run while waitFor keeps the event loop turning, so a test sees
 * their outcome in the last event.
 */
#include "platform/net/UpdateClient.h"
#include "platform/io/ModuleLoader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SmallFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv::net {
namespace {

using test::LocalHttpServer;

// Reads the sample from the source tree, so the tests do not depend on the current folder. EXPECT
// is used because ASSERT cannot stand in a function that returns a value.
QByteArray examplePage() {
    QFile f(QStringLiteral(TIRAVOX_SOURCE_DIR "/tests/platform/net/ExampleUpdatePage.htm"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The three values go in with a single arg() call, so a percent sign in one of them is not taken
// for another placeholder. They are not escaped.
QByteArray pageOf(const QString& version, const QString& file, const QString& download) {
    return QStringLiteral("<html><body><mxProduct>Tiravox</mxProduct><mxVersion>%1</mxVersion>"
                          "<mxClientSideName>%2</mxClientSideName><mxDownload>%3</mxDownload>"
                          "</body></html>")
        .arg(version, file, download)
        .toUtf8();
}

// Keeps handling events until done() holds or ms have passed; a plain sleep would leave queued
// events undelivered. The condition is asked once more at the end, so an event handled in the last
// round still counts.
bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A client whose events are written down in order.
struct Recorded {
    UpdateClient client;
    std::vector<QString> events;
    QString error;
    std::vector<std::pair<qint64, qint64>> progress;
    // Set by the callbacks that finish a check or a download. The "info" and "before" events leave
    // it alone, because another event is still to follow them.
    bool ended = false;

    Recorded() {
        client.setProductVersion(QStringLiteral("4.1.1.6"));
        client.OnAfterGetInfo = [this] { events.push_back("info"); };
        client.OnUpdateAvailable = [this] { events.push_back("available"), ended = true; };
        client.OnNoUpdateFound = [this] { events.push_back("none"), ended = true; };
        client.OnBeforeDownload = [this](const QString& f) { events.push_back("before " + f); };
        client.OnDownload = [this](qint64 total, qint64 done) { progress.emplace_back(total, done); };
        client.OnAfterDownload = [this](const QString& f) { events.push_back("after " + f), ended = true; };
        client.OnError = [this](const QString& m) { events.push_back("error"), error = m, ended = true; };
    }
    // True means that the check started and ended within waitFor's ten seconds, also when it ended
    // with an error; the tests tell these apart by the last event. The flag is cleared before the
    // start, or the end of an earlier run would satisfy the wait at once.
    bool check(const QString& address) {
        ended = false;
        client.setProductInfoAddress(address);
        return client.checkForAnUpdate() && waitFor([this] { return ended; });
    }
    // Needs a successful check first, which supplies the file name and the address to fetch.
    bool download(const QString& folder) {
        ended = false;
        return client.downloadTheUpdate(folder) && waitFor([this] { return ended; });
    }
};

TEST(UpdatePage, ExamplePageCarriesEveryTag) {
    const auto page = ParseUpdatePage(examplePage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->product, "Tiravox");
    EXPECT_EQ(page->version, "4.1.1.10");
    EXPECT_EQ(page->clientFileName, "Tiravox-4.1.1.10-x86_64.AppImage");
    EXPECT_EQ(page->download, "Tiravox-4.1.1.10-x86_64.AppImage");
    EXPECT_EQ(page->author, "ORV");
    EXPECT_EQ(page->email, "info@example.org");
    EXPECT_EQ(page->changes[0], "Project files keep the drawn kaleidoscope points.");
    EXPECT_EQ(page->changes[1], "Faster brick plans.");
    EXPECT_EQ(page->changes[2], "Smaller & clearer update window.");
    EXPECT_TRUE(page->redirection.isEmpty());
}

TEST(UpdatePage, PageWithoutVersionOrRedirectionIsNoUpdatePage) {
    EXPECT_FALSE(ParseUpdatePage("<html><body>Not found</body></html>"));
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once. The tag at the end is cut off before its closing bracket.
    EXPECT_FALSE(ParseUpdatePage(QByteArray("\0\xff\xfe<mxVersion", 14)));
    // A version alone makes an update page. The tag's letter case may differ between opening and
    // closing, and blanks around the value do no harm.
    EXPECT_TRUE(ParseUpdatePage("<MXVERSION> 5.0 </mxversion>"));
}

TEST(UpdatePage, VersionsCompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"4.1.1.10", "4.1.1.6", 1}, {"4.1.1.6", "4.1.1.6", 0}, {"4.1.1.6", "4.1.2", -1},
        {"4.1", "4.1.0.0", 0},      {"10.0", "9.99", 1},       {"4.01.1.6", "4.1.1.6", 0},
    };
    for (const Case& c : cases) {
        const auto r = CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        ASSERT_TRUE(r) << c.a << " " << c.b;
        EXPECT_EQ((*r > 0) - (*r < 0), c.sign) << c.a << " " << c.b;
    }
    // Text that is not a plain dotted number gives no result at all, so it can be taken neither
    // for newer nor for equal. The last entry is one part of thirteen digits, beyond a 32-bit
    // integer.
    for (const char* bad : {"", "4.1.x", "4..1", "-4.1", "4.1.1.6 beta", "1234567890123"})
        EXPECT_FALSE(CompareVersions(QString::fromLatin1(bad), QStringLiteral("4.1"))) << bad;
}

TEST(UpdateAddress, HttpsAnywhereHttpOnlyToLoopback) {
    // The loopback test must look at the whole host: the entire 127 block passes, while a host
    // name that merely begins with a loopback address is refused. A loopback host does not excuse
    // another scheme such as ftp.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://www.example.org/Updates/TiravoxUpdate64.htm", true},
        {"http://127.0.0.1:8080/page.htm", true},
        {"http://127.12.0.1/page.htm", true},
        {"http://localhost/page.htm", true},
        {"http://[::1]:81/page.htm", true},
        {"http://www.example.org/page.htm", false},
        {"http://128.0.0.1/page.htm", false},
        {"http://127.0.0.1.example.org/page.htm", false},
        {"ftp://127.0.0.1/page.htm", false},
        {"file:///etc/passwd", false},
        {"page.htm", false},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_EQ(UpdateAddressAllowed(QUrl(QString::fromLatin1(c.url)), &why), c.allowed) << c.url;
        EXPECT_EQ(why.isEmpty(), c.allowed) << c.url;
    }
}

TEST(UpdateClient, SameVersionReportsNoUpdateAfterTheInformation) {
    LocalHttpServer server;
    ASSERT_TRUE(server.listening());
    server.set("/u.htm", {200, pageOf("4.1.1.6", "Tiravox.AppImage", "Tiravox.AppImage")});
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    EXPECT_EQ(r.events, (std::vector<QString>{"info", "none"}));
    EXPECT_EQ(r.client.page().product, "Tiravox");
    EXPECT_FALSE(r.client.busy());
}

TEST(UpdateClient, NewerVersionIsAvailable) {
    LocalHttpServer server;
    server.set("/u.htm", {200, examplePage()});
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    EXPECT_EQ(r.events, (std::vector<QString>{"info", "available"}));
    EXPECT_EQ(r.client.page().version, "4.1.1.10");
}

TEST(UpdateClient, RedirectionTagIsFollowedOnce) {
    LocalHttpServer server;
    // The target is given without a host, so it has to be resolved against the address of the page
    // that names it.
    server.set("/old.htm", {200, "<html><mxRedirection>/new.htm</mxRedirection></html>"});
    server.set("/new.htm", {200, pageOf("5.0", "a.bin", "a.bin")});
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/old.htm")));
    EXPECT_EQ(r.events, (std::vector<QString>{"info", "available"}));
    // Now the two pages point at each other. The second redirection is not followed, so the loop
    // ends in an error instead of running on.
    server.set("/new.htm", {200, "<html><mxRedirection>/old.htm</mxRedirection></html>"});
    ASSERT_TRUE(r.check(server.url("/old.htm")));
    // Only the last event is looked at, because the events of the first check are still in the
    // list.
    EXPECT_EQ(r.events.back(), "error");
}

TEST(UpdateClient, FailuresEndTheCheckWithAnError) {
    LocalHttpServer server;
    server.set("/plain.htm", {200, "<html>hello</html>"});
    server.set("/badversion.htm", {200, pageOf("four", "a.bin", "a.bin")});
    // The target is a good page on the same loopback server, which a direct check may fetch; here
    // it is refused because an HTTP redirect leads to it.
    server.set("/moved.htm", {302, "", "Location: " + server.url("/u.htm").toUtf8() + "\r\n"});
    server.set("/u.htm", {200, pageOf("5.0", "a.bin", "a.bin")});
    for (const char* path : {"/missing.htm", "/plain.htm", "/badversion.htm", "/moved.htm"}) {
        Recorded r;
        ASSERT_TRUE(r.check(server.url(QString::fromLatin1(path)))) << path;
        EXPECT_EQ(r.events.back(), "error") << path;
        EXPECT_FALSE(r.error.isEmpty());
    }
    // The plain-HTTP redirect was refused before its target was asked for.
    const auto asked = server.requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), QStringLiteral("/u.htm")), 0);
}

// Each failure is told in the program's words and names what to look at; libcurl's own texts
// ("Protocol ... not supported or disabled in libcurl", "Couldn't connect") never reach the person.
TEST(UpdateClient, TransferFailuresAreToldInTheProgramsWords) {
    LocalHttpServer server;
    // A single header line of 10 MB, while the next page reaches about the same total with 20000
    // lines of some 515 bytes. Together they show that both one huge line and the sum of many
    // short ones are refused.
    server.set("/bigheader.htm", {200, pageOf("5.0", "a.bin", "a.bin"), "X-Filler: " + QByteArray(10 << 20, 'h') + "\r\n"});
    QByteArray manyHeaders;
    for (int i = 0; i < 20000; ++i)
        manyHeaders += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(500, 'h') + "\r\n";
    server.set("/manyheaders.htm", {200, pageOf("5.0", "a.bin", "a.bin"), manyHeaders});
    // The invalid domain never resolves, so the expected HTTPS text can come only from the address
    // rule and not from a failed connection.
    server.set("/toplain.htm", {302, "", "Location: http://example.invalid/u.htm\r\n"});
    server.set("/forbidden.htm", {403, "no"});
    // The server breaks off after 100 of the 5000 bytes.
    server.set("/cut.htm", {200, QByteArray(5000, 'x'), {}, 100});
    const QString closedPort = QStringLiteral("http://127.0.0.1:1/u.htm"); // nothing listens there
    const struct {
        QString address;
        const char* says;
    } cases[] = {
        {server.url("/missing.htm"), "has no such file (error 404)"},
        {server.url("/forbidden.htm"), "refused the request (error 403)"},
        {server.url("/toplain.htm"), "HTTPS only"},
        {server.url("/cut.htm"), "broke off before the transfer was complete"},
        {closedPort, "could not be reached"},
        {server.url("/bigheader.htm"), "answer was refused as too large"},
        {server.url("/manyheaders.htm"), "answer was refused as too large"},
    };
    for (const auto& c : cases) {
        Recorded r;
        ASSERT_TRUE(r.check(c.address)) << c.says;
        ASSERT_EQ(r.events.back(), "error") << c.says;
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.says))) << r.error.toStdString();
        // Fragments of the transfer library's own messages. "memory" is among them so that an
        // oversized answer is not reported as a lack of memory.
        for (const char* raw : {"libcurl", "Couldn't", "HTTP response code said error", "Protocol \"", "memory"})
            EXPECT_FALSE(r.error.contains(QString::fromLatin1(raw))) << r.error.toStdString();
    }
}

// A server that trickles a few bytes a second is given up once the stall time passes, and the
// person is told why (30 s in the program; shortened here).
TEST(UpdateClient, APageThatTricklesIsGivenUpAndSaysSo) {
    LocalHttpServer server;
    // Two bytes a second would need more than a minute for this page of about 150 bytes, so data
    // keeps arriving and only the low rate can end the check.
    server.set("/slow.htm", {200, pageOf("5.0", "a.bin", "a.bin"), {}, -1, 2, 1000});
    Recorded r;
    r.client.setStallSeconds(2);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(r.check(server.url("/slow.htm")));
    // Below the ten seconds of waitFor, so the client itself must have given up.
    EXPECT_LT(clock.elapsed(), 8000);
    ASSERT_EQ(r.events.back(), "error");
    EXPECT_TRUE(r.error.contains("stopped sending")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("2 seconds")) << r.error.toStdString();
}

// A download that finds no room says why and leaves the old file whole: a disk full from the
// start (a small file fills the write buffer only; a large one streams through it) and one that
// fills part-way through the file.
TEST(UpdateClient, DownloadOnAFullDiskNamesTheCauseAndKeepsTheOldFile) {
    const struct {
        int size;
        int room; // bytes left free
    } cases[] = {{3000, 0}, {300 * 1024, 0}, {300 * 1024, 40 * 1024}, {300 * 1024, 4096 + 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes into " + std::to_string(c.room) + " free");
        // The whole file system is smaller than the 300 kB file, so that download cannot fit
        // whatever room is left free.
        tv::test::SmallFileSystem fs(128 * 1024);
        if (!fs.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
        LocalHttpServer server;
        server.set("/u.htm", {200, pageOf("5.0", "t.bin", "t.bin")});
        server.set("/t.bin", {200, QByteArray(c.size, 'n'), {}, -1, 16 * 1024, 5});
        {
            QFile old(fs.file("t.bin"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old version");
            // Holds back the space that is to stay free: it is written first, the rest of the disk
            // is filled, and then it is deleted. The block closes both files before that, so their
            // bytes have reached the disk and the deletion really frees the space.
            QFile room(fs.file("room"));
            ASSERT_TRUE(room.open(QIODevice::WriteOnly));
            room.write(QByteArray(c.room, 'r'));
        }
        ASSERT_TRUE(fs.fillUp());
        QFile::remove(fs.file("room"));
        Recorded r;
        ASSERT_TRUE(r.check(server.url("/u.htm")));
        ASSERT_TRUE(r.download(fs.root()));
        ASSERT_EQ(r.events.back(), "error");
        EXPECT_TRUE(r.error.contains("No space left on device")) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains("Unknown error")) << r.error.toStdString();
        QFile old(fs.file("t.bin"));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old version");
        // The listing must show no partial or temporary file beside the old one.
        EXPECT_EQ(fs.files(), QStringList{"t.bin"});
    }
}

TEST(UpdateClient, PlainHttpToAnotherHostIsRefusedWithoutConnecting) {
    Recorded r;
    // The address comes from a block reserved for documentation, so no real host is involved.
    ASSERT_TRUE(r.check(QStringLiteral("http://192.0.2.1/Updates/TiravoxUpdate64.htm")));
    // Neither "info" nor a second event: the refusal comes before there is a page to report.
    EXPECT_EQ(r.events, (std::vector<QString>{"error"}));
    EXPECT_TRUE(r.error.contains("HTTPS"));
}

// Without its network module the check ends with the reason instead of a transfer.
TEST(UpdateClient, AMissingNetworkModuleIsAnError) {
    QTemporaryDir noModules;
    ASSERT_TRUE(noModules.isValid());
    io::SetModuleFolders({noModules.path()});
    Recorded r;
    const bool ended = r.check(QStringLiteral("http://127.0.0.1:9/Updates/TiravoxUpdate64.htm"));
    // Set back before the asserts, because a failed ASSERT leaves the test at once and later tests
    // in this process would then look for modules in the empty folder.
    io::SetModuleFolders({});
    ASSERT_TRUE(ended);
    EXPECT_EQ(r.events, (std::vector<QString>{"error"}));
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("checking for updates is not available: libtiravox_curl.so")))
        << r.error.toStdString();
}

TEST(UpdateClient, DownloadSavesTheWholeFileWithProgress) {
    LocalHttpServer server;
    QByteArray file(600 * 1024, '\0');
    // Since 7 is odd, the bytes run through all 256 values, zero included, so a transfer that
    // treated the data as text or stopped at a zero byte would show.
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7);
    // The two names differ on purpose: the file is fetched from files/t.bin, relative to the page,
    // and saved under the client-side name.
    server.set("/u.htm", {200, pageOf("5.0", "Tiravox-5.0.AppImage", "files/t.bin")});
    // Sent in ten pieces of at most 64 kB with a pause between them, so that progress can be
    // reported before the end.
    server.set("/files/t.bin", {200, file, {}, -1, 64 * 1024, 30});
    QTemporaryDir dir;
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    ASSERT_TRUE(r.download(dir.path()));
    ASSERT_EQ(r.events.back(), "after Tiravox-5.0.AppImage") << r.error.toStdString();
    EXPECT_EQ(r.events[r.events.size() - 2], "before Tiravox-5.0.AppImage");
    QFile saved(dir.filePath("Tiravox-5.0.AppImage"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), file);
    ASSERT_GE(r.progress.size(), 2u); // at least one report on the way and the final one
    EXPECT_EQ(r.progress.back(), std::make_pair(qint64(file.size()), qint64(file.size())));
    // The second number of each pair is the bytes done, which may stand still but never fall.
    for (std::size_t i = 1; i < r.progress.size(); ++i)
        EXPECT_LE(r.progress[i - 1].second, r.progress[i].second);
    EXPECT_FALSE(saved.permissions() & QFileDevice::ExeUser); // saved, never made runnable
}

TEST(UpdateClient, FileNameFromThePageCannotLeaveTheFolder) {
    // Seen from a/b, this name would lead up to the outer folder, which is where the last check
    // looks. Only the final part, evil.sh, may be used.
    LocalHttpServer server;
    server.set("/u.htm", {200, pageOf("5.0", "../../evil.sh", "/evil")});
    server.set("/evil", {200, "#!/bin/sh\necho hi\n"});
    QTemporaryDir outer;
    const QString inner = outer.filePath("a/b");
    ASSERT_TRUE(QDir().mkpath(inner));
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    EXPECT_EQ(r.client.targetFileName(), "evil.sh");
    ASSERT_TRUE(r.download(inner));
    EXPECT_EQ(r.events.back(), "after evil.sh");
    EXPECT_TRUE(QFile::exists(inner + "/evil.sh"));
    EXPECT_FALSE(QFile::exists(outer.filePath("evil.sh")));
}

TEST(UpdateClient, DownloadCutShortIsReportedAndLeavesNoFile) {
    LocalHttpServer server;
    server.set("/u.htm", {200, pageOf("5.0", "t.bin", "t.bin")});
    // The server stops after 40000 of 100000 bytes.
    server.set("/t.bin", {200, QByteArray(100000, 'x'), {}, 40000});
    QTemporaryDir dir;
    QFile old(dir.filePath("t.bin"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old version");
    old.close();
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    ASSERT_TRUE(r.download(dir.path()));
    EXPECT_EQ(r.events.back(), "error");
    // Hidden files are listed too, since a temporary beside the target may have a name that starts
    // with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.bin"});
    // Opened again by its path, so this reads whatever file now has that name.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old version"); // what was there stays whole
}

TEST(UpdateClient, SecondRequestWhileRunningIsIgnoredAndCancelStopsCleanly) {
    LocalHttpServer server;
    server.set("/u.htm", {200, pageOf("5.0", "t.bin", "t.bin")});
    // About 122 pieces with a pause of 50 ms each take some six seconds, so the transfer is still
    // running during the refused calls and the cancel.
    server.set("/t.bin", {200, QByteArray(2000000, 'x'), {}, -1, 16 * 1024, 50});
    QTemporaryDir dir;
    Recorded r;
    ASSERT_TRUE(r.check(server.url("/u.htm")));
    r.events.clear();
    ASSERT_TRUE(r.client.downloadTheUpdate(dir.path()));
    EXPECT_TRUE(r.client.busy());
    EXPECT_FALSE(r.client.checkForAnUpdate());
    EXPECT_FALSE(r.client.downloadTheUpdate(dir.path()));
    // Waits for the first progress report so that the cancel falls in the middle of the transfer.
    // The result is not checked; after three seconds the test goes on regardless.
    waitFor([&] { return !r.progress.empty(); }, 3000);
    r.client.cancel();
    EXPECT_FALSE(r.client.busy());
    const auto seen = r.events;
    // The condition never holds, so this just handles events for 200 ms and gives a late callback
    // the chance to appear.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(r.events, seen); // nothing of the stopped transfer arrives afterwards
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace tv::net
