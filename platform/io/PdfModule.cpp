/*
 * Gets the PDF module through one function-local static loader that all callers share, and puts a
 * fixed prefix before its failure reason.
 */
#include "platform/io/PdfModule.h"
#include "platform/io/ModuleLoader.h"

namespace tv::io {

const PdfModule* LoadPdfModule(QString* error) {
    static Module module(kPdfModuleFile, kPdfModuleFactory, kPdfModuleVersion);
    QString why;
    auto* pdf = static_cast<const PdfModule*>(module.instance(&why));
    if (!pdf && error) *error = QStringLiteral("reading PDF documents is not available: ") + why;
    return pdf;
}

} // namespace tv::io
