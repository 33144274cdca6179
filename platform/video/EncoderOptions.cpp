/*
 * Writes encoder settings as option texts and reads such texts back into structs. Both parsers go
 * through forEachOption(), which splits the text into words, pairs each name with its value and
 * turns the handler's answer into an error message. The handlers store values and note which
 * required options were seen, and the parsers check those notes after the walk. A parser returns
 * either a complete struct or nullopt.
 */
#include "platform/video/EncoderOptions.h"

namespace tv::media {

namespace {

// Largest width or height accepted, inclusive.
constexpr int kMaxSide = 16384;

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Accepts "25" as 25/1 as well as a fraction such as "30000/1001". The caller's rate is written
// only on success.
bool parseRate(const QString& text, Rate& rate) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() > 2) return false;
    bool okNum = false, okDen = true;
    const int num = parts[0].toInt(&okNum);
    const int den = parts.size() == 2 ? parts[1].toInt(&okDen) : 1;
    // Caps the rate at 1000 frames per second without dividing: 1000/1 passes, 1001/1 does not.
    if (!okNum || !okDen || num <= 0 || den <= 0 || num > 1000 * den) return false;
    rate = {num, den};
    return true;
}

// Both sides must pass before either is stored, so "640x0" leaves width and height as they were.
bool parseSize(const QString& text, int& width, int& height) {
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2) return false;
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

// "500k" is 500 kbit/s; a plain number is bits per second.
bool parseBitrate(const QString& text, int& kbps) {
    bool ok = false;
    if (text.endsWith(QLatin1Char('k'), Qt::CaseInsensitive)) {
        const int v = text.chopped(1).toInt(&ok);
        if (!ok || v < 0) return false;
        kbps = v;
        return true;
    }
    const qint64 bits = text.toLongLong(&ok);
    // The bound is 1000 times the largest int, so the quotient below still fits an int.
    if (!ok || bits < 0 || bits > qint64(1000) * 0x7fffffff) return false;
    // Rounds down: 1999 gives 1, and 999 gives 0, which means the encoder's own quality mode.
    kbps = int(bits / 1000);
    return true;
}

// Walks "-name value" pairs; the handler answers false for a value it refuses.
template <typename Handler> bool forEachOption(const QString& text, QString* error, Handler handle) {
    const auto words = SplitOptionWords(text, error);
    if (!words) return false;
    // Words are taken strictly in pairs, so a value may itself begin with a dash, as in "-vsync
    // -1".
    for (qsizetype i = 0; i < words->size(); i += 2) {
        const QString& name = (*words)[i];
        if (!name.startsWith(QLatin1Char('-')) || name.size() < 2) {
            setError(error, QStringLiteral("unexpected word \"%1\" in the options").arg(name));
            return false;
        }
        if (i + 1 >= words->size()) {
            setError(error, QStringLiteral("option %1 has no value").arg(name));
            return false;
        }
        const QString& value = (*words)[i + 1];
        // The answer has three cases: positive for accepted, 0 for an unknown name, negative for a
        // refused value.
        int known = handle(name, value);
        if (known == 0) {
            setError(error, QStringLiteral("unknown option %1").arg(name));
            return false;
        }
        if (known < 0) {
            setError(error, QStringLiteral("invalid value \"%1\" for option %2").arg(value, name));
            return false;
        }
    }
    return true;
}

} // namespace

// For 25, 640 and 480 this ends in "-r 25/1 -s 640x480", a form ParseInputOptions() accepts.
QString InputOptionsText(int fps, int width, int height) {
    return QStringLiteral("-f %1 -input_type canvas -pix_fmt bgr24 -r %2/1 -s %3x%4")
        .arg(kFrameInputFormat)
        .arg(fps)
        .arg(width)
        .arg(height);
}

// The quotes keep a title with blanks in one word: title="My film" is split off as title=My film.
// The k suffix makes parseBitrate() take the number as kbit/s, so 0 is read back as 0.
QString OutputOptionsText(const QString& codec, int fps, int width, int height, const QString& title,
                          int bitrateKbps) {
    return QStringLiteral("-c:v %1 -r %2/1 -s %3x%4 -metadata title=\"%5\" -b:v %6k -vsync -1")
        .arg(codec)
        .arg(fps)
        .arg(width)
        .arg(height)
        .arg(title)
        .arg(bitrateKbps);
}

// Quotes switch the treatment of blanks and may stand inside a word. On success error is left
// untouched, so a caller must test the result, not the message.
std::optional<QStringList> SplitOptionWords(const QString& text, QString* error) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // A quote alone starts a word, so "" yields an empty word instead of vanishing.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        setError(error, QStringLiteral("unclosed quote in the options"));
        return std::nullopt;
    }
    // The last word has no blank after it to push it out.
    if (inWord) words << word;
    return words;
}

std::optional<InputOptions> ParseInputOptions(const QString& text, QString* error) {
    InputOptions o;
    // One flag for each required option, since the defaults in the struct, such as width 0, could
    // not tell a missing option from a given one.
    bool format = false, type = false, pixels = false, rate = false, size = false;
    const bool ok = forEachOption(text, error, [&](const QString& name, const QString& value) {
        // The assignment inside the condition sets the flag and picks the answer in one step. If
        // an option is repeated, the last value counts.
        if (name == QLatin1String("-f")) return (format = value == kFrameInputFormat) ? 1 : -1;
        if (name == QLatin1String("-input_type")) return (type = value == QLatin1String("canvas")) ? 1 : -1;
        if (name == QLatin1String("-pix_fmt")) return (pixels = value == QLatin1String("bgr24")) ? 1 : -1;
        if (name == QLatin1String("-r")) return (rate = parseRate(value, o.rate)) ? 1 : -1;
        if (name == QLatin1String("-s")) return (size = parseSize(value, o.width, o.height)) ? 1 : -1;
        return 0;
    });
    if (!ok) return std::nullopt;
    if (!format || !type || !pixels || !rate || !size) {
        setError(error, QStringLiteral("the input options need -f %1, -input_type, -pix_fmt, -r and -s")
                            .arg(kFrameInputFormat));
        return std::nullopt;
    }
    return o;
}

std::optional<OutputOptions> ParseOutputOptions(const QString& text, QString* error) {
    OutputOptions o;
    // Only these three are required; without -b:v the bitrate stays 0, and without a title tag the
    // title stays empty.
    bool codec = false, rate = false, size = false;
    const bool ok = forEachOption(text, error, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("-c:v")) {
            o.codec = value;
            return (codec = !value.isEmpty()) ? 1 : -1;
        }
        if (name == QLatin1String("-r")) return (rate = parseRate(value, o.rate)) ? 1 : -1;
        if (name == QLatin1String("-s")) return (size = parseSize(value, o.width, o.height)) ? 1 : -1;
        if (name == QLatin1String("-b:v")) return parseBitrate(value, o.bitrateKbps) ? 1 : -1;
        if (name == QLatin1String("-metadata")) {
            const qsizetype eq = value.indexOf(QLatin1Char('='));
            // Refuses a tag without "=" or with nothing before it. Only the first "=" separates,
            // so "title=a=b" gives the title "a=b".
            if (eq <= 0) return -1;
            // Only the title is written; other tags are accepted and left out.
            if (value.left(eq) == QLatin1String("title")) o.title = value.mid(eq + 1);
            return 1;
        }
        if (name == QLatin1String("-vsync")) {
            // Frames carry their own numbers as time stamps, so every mode writes them as they come.
            bool isNumber = false;
            value.toInt(&isNumber);
            return isNumber || value == QLatin1String("auto") ? 1 : -1;
        }
        return 0;
    });
    if (!ok) return std::nullopt;
    if (!codec || !rate || !size) {
        setError(error, QStringLiteral("the output options need -c:v, -r and -s"));
        return std::nullopt;
    }
    return o;
}

} // namespace tv::media
