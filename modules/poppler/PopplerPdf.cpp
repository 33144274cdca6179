// The poppler module: PDF documents' first pages, loaded when the first PDF document is opened.
#include "platform/io/PdfModule.h"

#include <QPainter>
#include <poppler-qt6.h>

namespace tv::io {

namespace {

// Owns an opened document together with its first page; open() checks that both exist before
// making one, so the methods use page_ without a null check.
class PopplerDocument final : public PdfDocument {
public:
    PopplerDocument(std::unique_ptr<Poppler::Document> doc, std::unique_ptr<Poppler::Page> page)
        : doc_(std::move(doc)), page_(std::move(page)) {}

    QSizeF firstPageSize() const override { return page_->pageSizeF(); }

    QImage drawFirstPage(double dpi) const override {
        // The same resolution goes to both axes. A page size is in points of 1/72 inch, so a page
        // 595 points wide gives about 1190 pixels at 144 dpi.
        QImage image = page_->renderToImage(dpi, dpi);
        if (image.isNull()) return {};
        if (image.hasAlphaChannel()) {
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            // White goes behind what is already drawn; without it the transparent parts would turn
            // black once the alpha is dropped.
            p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            p.fillRect(image.rect(), Qt::white);
        }
        image.convertTo(QImage::Format_RGB32);
        return image;
    }

private:
    std::unique_ptr<Poppler::Document> doc_; // the page refers to it
    // Declared after doc_, so it is destroyed first, while the document still exists.
    std::unique_ptr<Poppler::Page> page_;
};

class PopplerModule final : public PdfModule {
public:
    // Writes *failure on each path, success included, so the pointer must not be null.
    std::unique_ptr<PdfDocument> open(const QString& path, PdfOpenFailure* failure) const override {
        const auto fail = [failure](PdfOpenFailure why) {
            *failure = why;
            return nullptr;
        };
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
        if (!doc) return fail(PdfOpenFailure::NotReadable);
        if (doc->isLocked()) return fail(PdfOpenFailure::Locked);
        if (doc->numPages() < 1) return fail(PdfOpenFailure::NoPages);
        std::unique_ptr<Poppler::Page> page = doc->page(0);
        if (!page) return fail(PdfOpenFailure::FirstPageNotReadable);
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        *failure = PdfOpenFailure::None;
        return std::make_unique<PopplerDocument>(std::move(doc), std::move(page));
    }
};

} // namespace

} // namespace tv::io

extern "C" __attribute__((visibility("default"))) void* TiravoxPdfModule(int interfaceVersion) {
    static tv::io::PopplerModule module;
    if (interfaceVersion != tv::io::kPdfModuleVersion) return nullptr;
    // Cast to the base before it becomes a void*: the receiver can only turn it back into the very
    // pointer type it was made from.
    return static_cast<tv::io::PdfModule*>(&module);
}
