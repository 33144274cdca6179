#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

namespace tv::io {

// The interface between the program and its poppler module (libtiravox_poppler.so, loaded when
// the first PDF document is opened). Raise kPdfModuleVersion on any change here.
inline constexpr int kPdfModuleVersion = 1;
inline constexpr char kPdfModuleFile[] = "libtiravox_poppler.so";
inline constexpr char kPdfModuleFactory[] = "TiravoxPdfModule";

enum class PdfOpenFailure { None, NotReadable, Locked, NoPages, FirstPageNotReadable };

// An open document with a readable first page.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    virtual QSizeF firstPageSize() const = 0; // in points
    // The first page at dpi drawn on white (transparent areas are paper, not a mask) as RGB32;
    // null when it cannot be drawn.
    virtual QImage drawFirstPage(double dpi) const = 0;
};

class PdfModule {
public:
    // Null with the reason in failure.
    virtual std::unique_ptr<PdfDocument> open(const QString& path, PdfOpenFailure* failure) const = 0;

protected:
    ~PdfModule() = default; // the module's own object, alive while the process is
};

// The module, or null with "reading PDF documents is not available: " and the reason in error.
const PdfModule* LoadPdfModule(QString* error);

} // namespace tv::io
