#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tv::media {

// The encoder is set up from option texts in the command-line form of the FFmpeg tools: the
// program builds them, the encoder layer reads them back into these fields.

// Name of the input format whose frames the program draws itself.
inline const QString kFrameInputFormat = QStringLiteral("frameinput");

struct Rate {
    int num = 0;
    int den = 1;
};

struct InputOptions {
    Rate rate;
    int width = 0;
    int height = 0;
};

struct OutputOptions {
    QString codec;
    Rate rate;
    int width = 0;
    int height = 0;
    QString title;
    int bitrateKbps = 0; // 0: the encoder's own quality mode
};

// "-f frameinput -input_type canvas -pix_fmt bgr24 -r <fps>/1 -s <w>x<h>"
QString InputOptionsText(int fps, int width, int height);
// "-c:v <codec> -r <fps>/1 -s <w>x<h> -metadata title="<title>" -b:v <kbps>k -vsync -1"
QString OutputOptionsText(const QString& codec, int fps, int width, int height, const QString& title,
                          int bitrateKbps);

// The words of an option text; a part in double quotes keeps its blanks and loses its quotes.
// An unclosed quote is an error.
std::optional<QStringList> SplitOptionWords(const QString& text, QString* error = nullptr);

// Reads the texts above back. Unknown options, missing values, a size outside 1..16384 or a
// pixel format other than bgr24 are errors, with a message.
std::optional<InputOptions> ParseInputOptions(const QString& text, QString* error = nullptr);
std::optional<OutputOptions> ParseOutputOptions(const QString& text, QString* error = nullptr);

} // namespace tv::media
