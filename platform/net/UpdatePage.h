#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace tv::net {

// What an update page announces. The page is HTML; each value stands between an opening and a
// closing tag of its name, e.g. <mxVersion>4.1.1.7</mxVersion> (see docs/update-check.md).
struct UpdatePage {
    QString author;         // mxAuthor
    QString email;          // mxEmail
    QString changes[3];     // mxChanges, mxChanges2, mxChanges3
    QString clientFileName; // mxClientSideName: the name to save the download under
    QString download;       // mxDownload: the file's address, absolute or relative to the page
    QString product;        // mxProduct
    QString redirection;    // mxRedirection: the page moved to this address
    QString runParameters;  // mxRunParameters: read, never used (nothing downloaded is run)
    QString version;        // mxVersion
};

// Reads the tags of a page; nothing when the page carries neither a version nor a redirection.
std::optional<UpdatePage> ParseUpdatePage(const QByteArray& html);

// The name a download from this page is saved under: the page's file name or, without one, the
// download address, reduced to a plain, visible file name (FileHelpers::plainFileName); empty
// when neither gives a usable name.
QString DownloadFileName(const UpdatePage& page);

// Compares dotted version numbers part by part as numbers ("4.1.1.10" > "4.1.1.6"; missing parts
// are 0). Negative, zero or positive; nothing when either is not a dotted row of numbers.
std::optional<int> CompareVersions(const QString& a, const QString& b);

} // namespace tv::net
