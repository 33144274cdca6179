#pragma once
#include <QByteArray>
#include <QString>

namespace tv::io {

// Windows-1252 bytes to text. 0xA0..0xFF equal Latin-1; the five bytes that code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number,
// as Windows itself converts them.
QString fromWindows1252(const QByteArray& bytes);

} // namespace tv::io
