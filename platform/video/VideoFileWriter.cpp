/*
 * Moves frames from the calling thread to a module-backed encoder on a worker thread and puts the
 * finished file in place. open() prepares the encoder and a temporary file before it starts the
 * worker; the write calls queue one entry at a time, and encodeQueued() turns each into BGR rows
 * in last_ and passes them on. One mutex and one condition variable serve both directions: new
 * work and closing one way, free room, returned pictures and failure the other. finish() joins the
 * worker before it touches the encoder, then renames the file; release() removes a file that was
 * not renamed.
 */
#include "platform/video/VideoFileWriter.h"
#include "platform/io/ModuleLoader.h"
#include "platform/io/SafeFiles.h"

#include <QFile>

#include <cstring>
#include <exception>
#include <utility>

namespace tv::media {

namespace {

const VideoModule* loadedModule(QString* error) {
    // A function-local static is set up on the first call and then shared by every writer, so
    // nothing is loaded before video is asked for.
    static io::Module module(kVideoModuleFile, kVideoModuleFactory, kVideoModuleVersion);
    QString why;
    auto* loaded = static_cast<const VideoModule*>(module.instance(&why));
    if (!loaded && error) *error = QStringLiteral("video encoding is not available: ") + why;
    return loaded;
}

} // namespace

VideoFileWriter::~VideoFileWriter() {
    // The worker must be joined before the members go: destroying a joinable std::thread ends the
    // program.
    if (isOpen()) finish();
}

bool VideoFileWriter::encoderAvailable(const QString& codec) {
    const VideoModule* module = loadedModule(nullptr);
    return module && module->encoderAvailable(codec);
}

QString VideoFileWriter::moduleError() {
    QString error;
    loadedModule(&error);
    return error;
}

bool VideoFileWriter::fail(const QString& what) {
    error_ = what;
    return false;
}

// While a file is open this is the count the worker stored last, so the encoder itself is not
// called from a second thread; afterwards it is the total kept by finish().
qint64 VideoFileWriter::bytesWritten() const {
    return video_ ? bytes_.load() : finalBytes_;
}

bool VideoFileWriter::open(const VideoFileSettings& s) {
    // A running worker uses video_ and the queue, so the file before is closed completely before
    // either is set up again.
    if (isOpen()) finish();
    error_.clear();
    frames_ = 0;
    finalBytes_ = 0;
    const VideoModule* module = loadedModule(&error_);
    if (!module) return false;
    video_ = module->newVideo();
    if (!video_->open(s, &error_)) {
        release();
        return false;
    }
    // Written beside the target under a temporary name and renamed once whole: a failed export
    // (a full disk) leaves no unplayable file, and a video of the same name stays as it was.
    QString why;
    temporary_ = io::CreateTemporaryBeside(s.path, &why);
    if (temporary_.isEmpty()) {
        release();
        return fail(QStringLiteral("cannot write %1 (%2)").arg(s.path, why));
    }
    target_ = s.path;
    if (!video_->begin(QFile::encodeName(temporary_), s.path, &error_)) {
        release();
        return false;
    }
    // Rows are packed at 3 bytes a pixel: a width of 101 gives 303 bytes. framePicture() divides
    // by 3 to get the width back.
    rowBytes_ = s.width * 3;
    rows_ = s.height;
    closing_ = failed_ = false;
    threadError_.clear();
    returned_.clear();
    lastPicturedFrame_ = QImage();
    bytes_ = video_->bytesWritten();
    // Started last, because the worker reads the sizes and video_ without the lock.
    worker_ = std::thread([this] { encodeQueued(); });
    return true;
}

// The caller has waited for room under an earlier hold of the lock. The room is still there
// because the worker only takes entries out, which holds as long as a single thread writes.
bool VideoFileWriter::enqueue(Queued frame) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queued_.push_back(std::move(frame));
    }
    changed_.notify_all();
    ++frames_;
    return true;
}

bool VideoFileWriter::writeFrame(const uchar* bgr, qsizetype stride) {
    if (!isOpen()) return fail(QStringLiteral("no file is open"));
    Queued frame;
    {
        std::unique_lock<std::mutex> hold(lock_);
        // With kQueuedFrames at 1 this waits for an empty queue; the frame in work no longer
        // counts. A failure ends the wait too.
        changed_.wait(hold, [this] { return failed_ || queued_.size() < kQueuedFrames; });
        if (failed_) return fail(threadError_);
        // Only the choice of a buffer needs the lock; the copy below runs without it, so the
        // worker is not held up.
        if (!spare_.empty()) {
            frame.bgr = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    const std::size_t rowBytes = std::size_t(rowBytes_);
    frame.bgr.resize(rowBytes * std::size_t(rows_));
    // Copied row by row since source rows may be padded: 101 pixels take 303 bytes, but a QImage
    // row takes 304.
    for (int y = 0; y < rows_; ++y)
        std::memcpy(frame.bgr.data() + std::size_t(y) * rowBytes, bgr + qsizetype(y) * stride, rowBytes);
    return enqueue(std::move(frame));
}

bool VideoFileWriter::writePicture(QImage picture, PictureToFrame toFrame) {
    if (!isOpen()) return fail(QStringLiteral("no file is open"));
    if (picture.isNull()) return fail(QStringLiteral("no frame was drawn"));
    {
        // One picture at a time: the caller's next one is drawn meanwhile, into a picture given
        // back before, so two are all there are.
        std::unique_lock<std::mutex> hold(lock_);
        // The queue is already empty while a picture is in work, so picturesHeld_ is tested as
        // well; it falls only when the worker has given the picture back.
        changed_.wait(hold, [this] { return failed_ || (queued_.size() < kQueuedFrames && picturesHeld_ == 0); });
        if (failed_) return fail(threadError_);
        ++picturesHeld_;
    }
    Queued frame;
    frame.picture = std::move(picture);
    frame.toFrame = std::move(toFrame);
    return enqueue(std::move(frame));
}

bool VideoFileWriter::repeatFrame() {
    if (!isOpen()) return fail(QStringLiteral("no file is open"));
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return failed_ || queued_.size() < kQueuedFrames; });
        if (failed_) return fail(threadError_);
    }
    Queued frame;
    // No pixels are queued; the worker encodes last_ again as the entry before left it.
    frame.repeat = true;
    return enqueue(std::move(frame));
}

std::vector<QImage> VideoFileWriter::takeReturnedPictures() {
    const std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(returned_, {});
}

QImage VideoFileWriter::lastPicturedFrame() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return lastPicturedFrame_;
}

// The frame of a picture into last_ as BGR24 rows.
bool VideoFileWriter::framePicture(Queued& frame, QString* error) {
    QImage made;
    // An exception that left the thread's function would end the program, so a std::exception
    // becomes the error of this frame.
    try {
        made = frame.toFrame ? frame.toFrame(frame.picture) : frame.picture;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    const int width = rowBytes_ / 3;
    // A null image measures 0 x 0 and is caught here as well.
    if (made.width() != width || made.height() != rows_) {
        *error = made.isNull() ? QStringLiteral("no frame was drawn")
                               : QStringLiteral("the frame is %1 x %2, the video %3 x %4")
                                     .arg(made.width())
                                     .arg(made.height())
                                     .arg(width)
                                     .arg(rows_);
        return false;
    }
    if (made.format() != QImage::Format_RGB32 && made.format() != QImage::Format_ARGB32)
        made = made.convertToFormat(QImage::Format_RGB32);
    if (made.isNull()) {
        *error = QStringLiteral("out of memory for a frame");
        return false;
    }
    last_.resize(std::size_t(rowBytes_) * std::size_t(rows_));
    for (int y = 0; y < rows_; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(made.constScanLine(y));
        uchar* to = last_.data() + std::size_t(y) * std::size_t(rowBytes_);
        for (int x = 0; x < width; ++x) {
            // Bytes go in the order blue, green, red: the pixel at x = 2 with red 10, green 20 and
            // blue 30 fills bytes 6 to 8 with 30, 20, 10.
            to[3 * x] = uchar(qBlue(from[x]));
            to[3 * x + 1] = uchar(qGreen(from[x]));
            to[3 * x + 2] = uchar(qRed(from[x]));
        }
    }
    const std::lock_guard<std::mutex> hold(lock_);
    lastPicturedFrame_ = std::move(made);
    return true;
}

void VideoFileWriter::encodeQueued() {
    for (;;) {
        Queued frame;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return closing_ || !queued_.empty(); });
            // An empty queue gets here only when closing, so a frame queued before the close is
            // still encoded.
            if (queued_.empty()) return;
            frame = std::move(queued_.front());
            queued_.pop_front();
        }
        QString error;
        bool encoded = true;
        if (!frame.picture.isNull())
            encoded = framePicture(frame, &error);
        else if (!frame.repeat)
            last_.swap(frame.bgr); // the rows before go back to the spare buffers
        else if (last_.empty())
            last_.assign(std::size_t(rowBytes_) * std::size_t(rows_), 0);
        if (encoded) encoded = video_->writeFrame(last_.data(), rowBytes_, &error);
        bytes_ = video_->bytesWritten();
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // After a failure the worker ends, so it empties the queue itself and hands waiting
            // pictures back; failed_ turns later writes away.
            if (!encoded) {
                failed_ = true;
                threadError_ = error;
                for (Queued& waiting : queued_)
                    if (!waiting.picture.isNull()) returned_.push_back(std::move(waiting.picture));
                queued_.clear();
                picturesHeld_ = 0;
            }
            // Pictures and repeats carry no buffer, and the first frame of a new writer swaps with
            // an empty last_, so there may be nothing to keep.
            if (frame.bgr.capacity() > 0) spare_.push_back(std::move(frame.bgr));
            if (!frame.picture.isNull()) {
                returned_.push_back(std::move(frame.picture));
                --picturesHeld_;
            }
        }
        changed_.notify_all();
        if (!encoded) return;
    }
}

void VideoFileWriter::stopWorker() {
    // finish() stops the worker and release() calls this again; the second call ends here.
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    // After the join no other thread uses the queue, so the rest needs no lock.
    worker_.join();
    // Pictures still queued go back too; the caller takes them or lets them go.
    for (Queued& frame : queued_)
        if (!frame.picture.isNull()) returned_.push_back(std::move(frame.picture));
    queued_.clear();
    picturesHeld_ = 0;
    spare_.clear();
    last_.clear();
}

bool VideoFileWriter::finish() {
    if (!isOpen()) return error_.isEmpty();
    stopWorker();
    // The first failure is the one told; a failed frame fails the file.
    QString finishError;
    // Called after a failed frame too, but then threadError_ is reported instead of its own error.
    bool ok = video_->finish(&finishError);
    if (failed_) {
        ok = fail(threadError_);
    } else if (!ok) {
        error_ = finishError;
    }
    // Both totals are read before release() drops the encoder. The frame count now comes from the
    // encoder and replaces the number of frames queued.
    frames_ = video_->framesWritten();
    finalBytes_ = video_->bytesWritten();
    if (ok && !temporary_.isEmpty()) {
        QString why;
        if (!io::SyncAndRename(temporary_, target_, &why))
            ok = fail(QStringLiteral("cannot write %1 (%2)").arg(target_, why));
        else
            temporary_.clear();
    }
    if (!ok && !temporary_.isEmpty())
        error_ += QStringLiteral(". The unfinished video was removed; %1 was left as it was").arg(target_);
    release();
    return ok;
}

// Usable at each stage of open(): without a worker or a temporary name the matching step does
// nothing.
void VideoFileWriter::release() {
    stopWorker();
    video_.reset();                                       // closes the file before its removal
    if (!temporary_.isEmpty()) QFile::remove(temporary_); // an unfinished video
    temporary_.clear();
}

} // namespace tv::media
