/*
 * Draws a PDF's first page in a second run of the same executable and carries the pixels back over
 * a pipe. The parent spawns itself with a marker argument, the path and the dpi;
 * DrawPdfPageIfAsked recognises these in the new process, and drawPage writes two 32-bit integers
 * and then the rows to standard output. The parent's loop expects exactly that layout, so writer
 * and reader must change together. Meanwhile control carries the cancel flag in and the byte
 * counts out. Once spawned, the child is waited for on every path before the parent returns.
 */
#include "platform/io/PdfPageProcess.h"

#include "platform/io/PdfModule.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tv::io {

namespace {

constexpr const char* kDrawPdfPageArgument = "--draw-pdf-page";

// A pipe may take fewer bytes than offered, so the loop advances by what was taken and repeats a
// call that a signal interrupted.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The child's whole work: the first page of the file at dpi, as a size and rows of RGB32 pixels.
int drawPage(const char* path, const char* dpiText) {
    char* end = nullptr;
    const double dpi = std::strtod(dpiText, &end);
    // The whole text must be a number: "150x" stops at the x and is refused. The negated
    // comparison also refuses NaN.
    if (!end || *end != '\0' || !(dpi > 0)) return 2;
    const PdfModule* pdf = LoadPdfModule(nullptr);
    if (!pdf) return 1;
    PdfOpenFailure failure;
    const std::unique_ptr<PdfDocument> doc = pdf->open(QFile::decodeName(path), &failure);
    if (!doc) return 1;
    const QImage image = doc->drawFirstPage(dpi);
    const std::int32_t size[2] = {image.width(), image.height()};
    bool ok = !image.isNull() && writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; ok && y < image.height(); ++y)
        ok = writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(image.constScanLine(y)),
                      std::size_t(image.width()) * 4);
    return ok ? 0 : 1;
}

} // namespace

int DrawPdfPageIfAsked(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], kDrawPdfPageArgument) != 0) return -1;
    // Ended without the exit handlers: a killed or finished drawing has nothing to tidy.
    std::_Exit(drawPage(argv[2], argv[3]));
}

QImage DrawPdfPageInChild(const QString& path, double dpi, QSize pixels, PictureReadControl& control,
                          QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    int fds[2];
    // Close-on-exec keeps both original ends out of the child; only the copy made on its standard
    // output survives. The parent therefore sees end of file when the child exits.
    if (pipe2(fds, O_CLOEXEC) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const QByteArray file = QFile::encodeName(path);
    // 17 significant digits bring the same double back from the text.
    const QByteArray dpiText = QByteArray::number(dpi, 'g', 17);
    char self[] = "/proc/self/exe";
    std::string argument = kDrawPdfPageArgument;
    char* args[] = {self, argument.data(), const_cast<char*>(file.constData()), const_cast<char*>(dpiText.constData()),
                    nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // posix_spawn returns its error number, so errno is not consulted here.
        return fail(QString::fromLocal8Bit(std::strerror(spawned)));
    }
    QImage image;
    std::int32_t size[2] = {0, 0};
    qsizetype headerRead = 0, bodyRead = 0, bodyBytes = 0;
    bool failed = false;
    for (;;) {
        if (control.cancel.load()) {
            ::kill(pid, SIGKILL);
            if (error) *error = kPictureReadCancelled;
            failed = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // The 10 ms timeout lets the cancel flag be checked while the child is still drawing and
        // sends nothing.
        const int ready = ::poll(&p, 1, 10);
        if (ready < 0 && errno != EINTR) {
            failed = true;
            break;
        }
        if (ready <= 0) continue;
        char* target = headerRead < qsizetype(sizeof size)
                           ? reinterpret_cast<char*>(size) + headerRead
                           : reinterpret_cast<char*>(image.bits()) + bodyRead;
        // One read never spans header and pixels, as the image exists only after all 8 header
        // bytes. If 3 arrive first, the next read asks for 5 at offset 3.
        const qsizetype want = headerRead < qsizetype(sizeof size) ? qsizetype(sizeof size) - headerRead
                                                                   : bodyBytes - bodyRead;
        const ssize_t n = ::read(fds[0], target, std::size_t(want));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = true; // the child ended early: it could not draw the page
            break;
        }
        if (headerRead < qsizetype(sizeof size)) {
            headerRead += n;
            if (headerRead < qsizetype(sizeof size)) continue;
            // The child reports the size it drew: the one checked against the memory, or nothing.
            if (size[0] <= 0 || size[1] <= 0 || std::abs(size[0] - pixels.width()) > 1 ||
                std::abs(size[1] - pixels.height()) > 1) {
                // With 1000 pixels expected, 1001 passes and 1002 ends here.
                failed = true;
                break;
            }
            image = QImage(size[0], size[1], QImage::Format_RGB32);
            // The pixels are read as one unbroken run, which needs rows without padding.
            if (image.isNull() || image.bytesPerLine() != qsizetype(size[0]) * 4) {
                failed = true;
                break;
            }
            bodyBytes = image.sizeInBytes();
            control.totalBytes.store(bodyBytes);
        } else {
            bodyRead += n;
            control.bytesRead.store(bodyRead);
            if (bodyRead == bodyBytes) break;
        }
    }
    ::close(fds[0]);
    if (failed) ::kill(pid, SIGKILL); // a child that wrote something else has nothing more to give
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (failed) return {};
    return image;
}

} // namespace tv::io
