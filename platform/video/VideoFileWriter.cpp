#include "platform/video/VideoFileWriter.h"
#include "platform/io/ModuleLoader.h"
#include "platform/io/SafeFiles.h"

#include <QFile>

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
    return video_ ? video_->bytesWritten() : finalBytes_;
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
    return true;
}

bool VideoFileWriter::writeFrame(const uchar* bgr, qsizetype stride) {
    if (!isOpen()) return fail(QStringLiteral("no file is open"));
    const bool ok = video_->writeFrame(bgr, stride, &error_);
    frames_ = video_->framesWritten();
    return ok;
}

bool VideoFileWriter::finish() {
    if (!isOpen()) return error_.isEmpty();
    bool ok = video_->finish(&error_);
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
    video_.reset(); // closes the file before its removal
    if (!temporary_.isEmpty()) QFile::remove(temporary_); // an unfinished video
    temporary_.clear();
}

} // namespace tv::media
