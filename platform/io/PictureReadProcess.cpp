/*
 * Decodes a picture in a second process of the same executable and brings the pixels back through
 * a pipe. ReadPictureInChild spawns that process, whose ReadPictureIfAsked hands over to
 * readForParent; this writes tagged records to standard output. In the parent a ReplyReader turns
 * the bytes into a percentage, a reason or an image, while a poll loop pumps and checks for a
 * cancel and the time limit. Numbers cross the pipe in the machine's own byte order, so the
 * writing and the parsing of a record must change together.
 */
#include "platform/io/PictureReadProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tv::io {

namespace {

constexpr const char* kReadPictureArgument = "--read-picture";

// What the reading process writes: records of a tag byte and its payload.
constexpr char kProgressTag = 'P'; // one byte: the share of the file read, in percent
constexpr char kErrorTag = 'E';    // a 32-bit length and that many bytes of UTF-8: why it failed
constexpr char kPictureTag = 'I';  // 32-bit width, height and alpha flag, then the rows (RGB32/ARGB32)
// The child cuts its text to this length and the parent refuses a longer one, so a bad length
// cannot make pending_ grow without bound.
constexpr std::int32_t kMaxErrorBytes = 64 * 1024;

// A pipe may take fewer bytes than offered, so the rest is offered again until nothing is left; a
// signal arriving in between is no failure.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// The reading process's whole work.
int readForParent(const char* path, const char* availableText) {
    // Nothing to read for once the program has gone, however it ended.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    char* end = nullptr;
    const unsigned long long available = std::strtoull(availableText, &end, 10);
    // Trailing text refuses the whole argument: "12x" stops at the x and ends the process with 2.
    if (!end || *end != '\0') return 2;
    int shown = -1;
    PictureReadObserver observer;
    observer.progress = [&shown](qint64 read, qint64 total) {
        // 50 of 200 bytes gives 25. An unknown total counts as 0, and the cap of 100 keeps the
        // value within the one byte it travels in.
        const int percent = total > 0 ? int(std::min<qint64>(100, read * 100 / total)) : 0;
        // A decoder may report very often; a record goes out only when the whole percentage
        // changes.
        if (percent == shown) return;
        shown = percent;
        const char record[2] = {kProgressTag, char(percent)};
        writeAll(STDOUT_FILENO, record, sizeof record);
    };
    QString error;
    QImage image = readPicture(QFile::decodeName(path), &error, available, &observer);
    if (image.isNull()) {
        const QByteArray text = error.toUtf8().left(kMaxErrorBytes);
        const std::int32_t length = std::int32_t(text.size());
        const bool ok = writeAll(STDOUT_FILENO, &kErrorTag, 1) && writeAll(STDOUT_FILENO, &length, sizeof length) &&
                        writeAll(STDOUT_FILENO, text.constData(), text.size());
        // A delivered reason is a complete reply, so it ends with 0 just as a picture does.
        return ok ? 0 : 1;
    }
    const bool alpha = image.hasAlphaChannel();
    // Both formats take four bytes a pixel, which is the row length the parent counts on. The
    // alpha flag is read beforehand because the move empties the image.
    image = std::move(image).convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const std::int32_t header[3] = {image.width(), image.height(), alpha ? 1 : 0};
    // The conversion can run out of memory and give a null image; then no picture tag is written.
    bool ok = !image.isNull() && writeAll(STDOUT_FILENO, &kPictureTag, 1) &&
              writeAll(STDOUT_FILENO, header, sizeof header);
    for (int y = 0; ok && y < image.height(); ++y)
        ok = writeAll(STDOUT_FILENO, image.constScanLine(y), std::size_t(image.width()) * 4);
    return ok ? 0 : 1;
}

// The parent's side of the pipe: collects the records until the picture or the reason is whole.
class ReplyReader {
public:
    ReplyReader(std::uint64_t availableBytes, QString* error) : available_(availableBytes), error_(error) {}

    enum class State { Reading, Done, Failed };

    // Takes bytes from the pipe; the state after them.
    State take(int fd) {
        // Once the header is known, bytes go straight into the image without passing through
        // pending_. Asking only for what is missing keeps the read inside the image's buffer.
        if (bodyBytes_ > 0) {
            const ssize_t n = ::read(fd, reinterpret_cast<char*>(image_.bits()) + bodyRead_,
                                     std::size_t(bodyBytes_ - bodyRead_));
            if (n < 0) return errno == EINTR || errno == EAGAIN ? State::Reading : fail(QString());
            // The pipe ended before the last row. The empty reason leaves *error_ as it was, and
            // the caller words the failure from the exit status.
            if (n == 0) return fail(QString());
            bodyRead_ += n;
            return bodyRead_ == bodyBytes_ ? State::Done : State::Reading;
        }
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) return errno == EINTR || errno == EAGAIN ? State::Reading : fail(QString());
        if (n == 0) return fail(QString());
        // A chunk can hold several records, part of one, or a header followed by the first pixels,
        // so it is collected before it is parsed.
        pending_.append(chunk, n);
        return parse();
    }

    int percent() const { return percent_; }
    QImage takeImage() { return std::move(image_); }

private:
    State fail(const QString& why) {
        if (error_ && !why.isEmpty()) *error_ = why;
        failed_ = !why.isEmpty() || failed_;
        return State::Failed;
    }

    // Consumes whole records and leaves an unfinished one for the next take(). With 'P', 40, 'P'
    // pending, percent_ becomes 40 and the last 'P' waits for its value.
    State parse() {
        while (!pending_.isEmpty()) {
            const char tag = pending_[0];
            if (tag == kProgressTag) {
                if (pending_.size() < 2) return State::Reading;
                percent_ = std::clamp(int(pending_[1]), 0, 100);
                pending_.remove(0, 2);
            } else if (tag == kErrorTag) {
                std::int32_t length = 0;
                if (pending_.size() < qsizetype(1 + sizeof length)) return State::Reading;
                std::memcpy(&length, pending_.constData() + 1, sizeof length);
                // The length is checked before it is used to wait for text or to read it.
                if (length < 0 || length > kMaxErrorBytes) return fail(QStringLiteral("the picture reader gave no reason"));
                if (pending_.size() < qsizetype(1 + sizeof length) + length) return State::Reading;
                const QString why = QString::fromUtf8(pending_.constData() + 1 + sizeof length, length);
                return fail(why.isEmpty() ? QStringLiteral("the picture could not be read") : why);
            } else if (tag == kPictureTag) {
                std::int32_t header[3] = {0, 0, 0};
                // Tag and header are 13 bytes together; what follows them is pixels, so parsing
                // ends here and startImage takes the remainder.
                if (pending_.size() < qsizetype(1 + sizeof header)) return State::Reading;
                std::memcpy(header, pending_.constData() + 1, sizeof header);
                pending_.remove(0, qsizetype(1 + sizeof header));
                return startImage(header[0], header[1], header[2] != 0);
            } else {
                return fail(QStringLiteral("the picture reader answered with something else than a picture"));
            }
        }
        return State::Reading;
    }

    State startImage(std::int32_t width, std::int32_t height, bool alpha) {
        if (width <= 0 || height <= 0)
            return fail(QStringLiteral("the picture reader answered with something else than a picture"));
        // The decoded size is what this process takes over, whatever the file declared.
        QString why;
        if (!PictureFitsMemory(QSize(width, height), available_, &why)) return fail(why);
        image_ = QImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // The rows arrive without gaps and are stored as one run of bytes, which is right only if
        // the image has no padding between its rows.
        if (image_.isNull() || image_.bytesPerLine() != qsizetype(width) * 4)
            return fail(QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height));
        bodyBytes_ = image_.sizeInBytes();
        // Pixels that came along with the header are moved over first. A 100 x 100 picture has
        // 40000 bytes; a chunk of 4096 that begins with its tag brings 4083 of them, and take()
        // goes on from there. A 10 x 10 picture, 400 bytes, can be complete at once.
        const qsizetype have = std::min<qsizetype>(pending_.size(), bodyBytes_);
        std::memcpy(image_.bits(), pending_.constData(), std::size_t(have));
        bodyRead_ = have;
        pending_.clear();
        return bodyRead_ == bodyBytes_ ? State::Done : State::Reading;
    }

    std::uint64_t available_;
    QString* error_;
    QByteArray pending_;
    QImage image_;
    qsizetype bodyBytes_ = 0, bodyRead_ = 0;
    int percent_ = -1; // nothing reported yet (a PDF page reports nothing while it is drawn)
    bool failed_ = false;
};

QString endedWithout(int status) {
    if (WIFSIGNALED(status))
        return QStringLiteral("the picture reader stopped on signal %1; the file may be damaged")
            .arg(WTERMSIG(status));
    return QStringLiteral("the picture reader ended without a picture");
}

} // namespace

int ReadPictureIfAsked(int argc, char** argv) {
    // The count covers the program name, the argument, the path and the byte limit, as
    // ReadPictureInChild passes them; any other command line goes on to the normal start.
    if (argc != 4 || std::strcmp(argv[1], kReadPictureArgument) != 0) return -1;
    // Ended without the exit handlers: a killed or finished read has nothing to tidy.
    std::_Exit(readForParent(argv[2], argv[3]));
}

QImage ReadPictureInChild(const QString& path, const PictureReadWait& wait, std::uint64_t availableBytes,
                          QString* error, bool* cancelled) {
    if (cancelled) *cancelled = false;
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on
    // standard output does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const QByteArray file = QFile::encodeName(path);
    const QByteArray available = QByteArray::number(qulonglong(availableBytes));
    char self[] = "/proc/self/exe";
    // posix_spawn wants pointers to writable characters, so the arguments live in local buffers
    // that last until the call has returned.
    std::string argument = kReadPictureArgument;
    char* args[] = {self, argument.data(), const_cast<char*>(file.constData()),
                    const_cast<char*>(available.constData()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    // The parent's writing end is closed next, whether or not the start succeeded: while it stayed
    // open, the end of the child's output would never show.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // posix_spawn returns its error code instead of setting errno.
        return fail(QString::fromLocal8Bit(std::strerror(spawned)));
    }
    QString why;
    ReplyReader reply(availableBytes, &why);
    ReplyReader::State state = ReplyReader::State::Reading;
    bool stopped = false;
    QElapsedTimer clock;
    clock.start();
    int shown = -1;
    // At least one millisecond: 0 would make the loop spin, and a negative value would let poll
    // wait without end.
    const int interval = std::max(1, wait.intervalMs);
    // The window answers from the start: the first pump comes before the first wait.
    while (state == ReplyReader::State::Reading) {
        // Both values start at -1, so nothing is reported before the first progress record.
        if (wait.progress && reply.percent() != shown) wait.progress(shown = reply.percent());
        if (wait.pump) wait.pump();
        if (wait.cancelRequested && wait.cancelRequested()) {
            stopped = true;
            if (cancelled) *cancelled = true;
            why = kPictureReadCancelled;
            break;
        }
        // A limit of 0 or less means none.
        if (wait.timeLimitMs > 0 && clock.elapsed() >= wait.timeLimitMs) {
            stopped = true;
            why = QStringLiteral("reading the picture took longer than %1 seconds and was stopped")
                      .arg(wait.timeLimitMs / 1000.0);
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, interval);
        // An interrupted wait simply leads to the next round. A closed pipe counts as ready, and
        // take() then finds the end.
        if (ready < 0 && errno != EINTR) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            state = ReplyReader::State::Failed;
        } else if (ready > 0) {
            // Everything that is there before the next pump.
            do
                state = reply.take(fds[0]);
            while (state == ReplyReader::State::Reading && ::poll(&p, 1, 0) > 0);
        }
    }
    ::close(fds[0]);
    // A process that was stopped, or that wrote something else, has nothing more to give.
    if (stopped || state == ReplyReader::State::Failed) ::kill(pid, SIGKILL);
    // The child must be waited for, or it would stay as a zombie. Killing it first, where it was
    // stopped or failed, keeps this wait from lasting as long as the decoder.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (state == ReplyReader::State::Done) return reply.takeImage();
    // A reason already set by the loop or the reader takes precedence over the exit status.
    if (why.isEmpty()) why = endedWithout(status);
    return fail(why);
}

} // namespace tv::io
