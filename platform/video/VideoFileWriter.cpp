#include "platform/video/VideoFileWriter.h"
#include "platform/io/ModuleLoader.h"
#include "platform/io/SafeFiles.h"

#include <QFile>

#include <cstring>

namespace tv::media {

namespace {

const VideoModule* loadedModule(QString* error) {
    static io::Module module(kVideoModuleFile, kVideoModuleFactory, kVideoModuleVersion);
    QString why;
    auto* loaded = static_cast<const VideoModule*>(module.instance(&why));
    if (!loaded && error) *error = QStringLiteral("video encoding is not available: ") + why;
    return loaded;
}

} // namespace

VideoFileWriter::~VideoFileWriter() {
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

qint64 VideoFileWriter::bytesWritten() const {
    return video_ ? bytes_.load() : finalBytes_;
}

bool VideoFileWriter::open(const VideoFileSettings& s) {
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
    rowBytes_ = s.width * 3;
    rows_ = s.height;
    closing_ = failed_ = false;
    threadError_.clear();
    bytes_ = video_->bytesWritten();
    worker_ = std::thread([this] { encodeQueued(); });
    return true;
}

bool VideoFileWriter::writeFrame(const uchar* bgr, qsizetype stride) {
    if (!isOpen()) return fail(QStringLiteral("no file is open"));
    std::vector<uchar> frame;
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return failed_ || queued_.size() < kQueuedFrames; });
        if (failed_) return fail(threadError_);
        if (!spare_.empty()) {
            frame = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    const std::size_t rowBytes = std::size_t(rowBytes_);
    frame.resize(rowBytes * std::size_t(rows_));
    for (int y = 0; y < rows_; ++y)
        std::memcpy(frame.data() + std::size_t(y) * rowBytes, bgr + qsizetype(y) * stride, rowBytes);
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queued_.push_back(std::move(frame));
    }
    changed_.notify_all();
    ++frames_;
    return true;
}

void VideoFileWriter::encodeQueued() {
    for (;;) {
        std::vector<uchar> frame;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return closing_ || !queued_.empty(); });
            if (queued_.empty()) return;
            frame = std::move(queued_.front());
            queued_.pop_front();
        }
        QString error;
        const bool encoded = video_->writeFrame(frame.data(), rowBytes_, &error);
        bytes_ = video_->bytesWritten();
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (!encoded) {
                failed_ = true;
                threadError_ = error;
                queued_.clear();
            }
            spare_.push_back(std::move(frame));
        }
        changed_.notify_all();
        if (!encoded) return;
    }
}

void VideoFileWriter::stopWorker() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    worker_.join();
    queued_.clear();
    spare_.clear();
}

bool VideoFileWriter::finish() {
    if (!isOpen()) return error_.isEmpty();
    stopWorker();
    // The first failure is the one told; a failed frame fails the file.
    QString finishError;
    bool ok = video_->finish(&finishError);
    if (failed_) {
        ok = fail(threadError_);
    } else if (!ok) {
        error_ = finishError;
    }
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

void VideoFileWriter::release() {
    stopWorker();
    video_.reset();                                       // closes the file before its removal
    if (!temporary_.isEmpty()) QFile::remove(temporary_); // an unfinished video
    temporary_.clear();
}

} // namespace tv::media
