/*
 * Expands percent templates into text. Format copies plain characters and, at each percent sign,
 * has readSpec take the flag, width and precision, then hands the next argument to the field
 * function for its type letter. The integer and real fields convert between the number kinds and
 * use formatInteger or formatReal, which relies on fixedDigits for rounding. Padding comes last,
 * in Format, so it works alike for the three types.
 */
#include "core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tv {

namespace {

constexpr int kMaxField = 255;

// Fixed-point text of |v| with the given decimals, rounded half up on the first 18 significant
// digits as the old float-to-text conversion does (so 0.125 gives "0.13", 2.675 gives "2.67").
std::string fixedDigits(double v, int decimals) {
    v = std::fabs(v);
    // From here on the whole part has more than 18 digits, so the digit string below would lose
    // some. The buffer has room for the 309 whole digits of the largest double plus the decimals.
    if (v >= 1e18) {
        std::vector<char> buf(400 + std::size_t(decimals));
        std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
        return buf.data();
    }
    std::string s;
    int point = 1; // digits before the decimal point
    if (v == 0) {
        s = "0";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17e", v);
        std::string text(buf);
        std::size_t e = text.find('e');
        s = text.substr(0, 1) + text.substr(2, e - 2);
        // The exponent places the point: 1234.5 prints as 1.2345...e+03, so s starts "12345" and
        // point is 4.
        point = std::atoi(text.c_str() + e + 1) + 1;
        // Leading zeros give small values a whole digit: 0.05 has exponent -2, so point is -1, two
        // zeros go in front and s starts "005".
        if (point <= 0) {
            s.insert(0, std::size_t(1 - point), '0');
            point = 1;
        }
    }
    std::size_t keep = std::size_t(point + decimals);
    if (keep < s.size()) {
        bool up = s[keep] >= '5';
        s.resize(keep);
        // Carries through trailing nines until a digit can take the one.
        for (std::size_t i = keep; up && i-- > 0;) {
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                up = false;
            }
        }
        // The carry ran past the first digit: 9.996 with 2 decimals goes from "999" to "000", then
        // "1000" with point 2, giving "10.00".
        if (up) {
            s.insert(s.begin(), '1');
            ++point;
        }
    } else {
        s.append(keep - s.size(), '0');
    }
    std::string out = s.substr(0, std::size_t(point));
    if (decimals > 0) {
        out += '.';
        out.append(s, std::size_t(point)); // appended in place: GCC 12 warns falsely on "." + substr
    }
    return out;
}

QString formatReal(double v, int precision) {
    // Answered first, since fixedDigits needs digits to work on and these values have none.
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    std::string digits = fixedDigits(v, precision < 0 ? 2 : precision);
    // A value that rounds to zero loses its minus sign: -0.001 with 2 decimals is "0.00".
    bool zero = digits.find_first_not_of("0.") == std::string::npos;
    QString text = QString::fromLatin1(digits);
    return std::signbit(v) && !zero ? QLatin1Char('-') + text : text;
}

QString formatInteger(std::int64_t v, int precision) {
    bool negative = v < 0;
    // Magnitude without overflow for the most negative value.
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    QString digits = QString::number(magnitude);
    // The sign is not counted in the precision: -5 with precision 3 gives "-005".
    if (precision > digits.size()) digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
    return negative ? QLatin1Char('-') + digits : digits;
}

using Value = std::variant<std::int64_t, double, QString>;

QString integerField(const Value& v, int precision) {
    if (auto* iv = std::get_if<std::int64_t>(&v)) return formatInteger(*iv, precision);
    // The limit lies just below the largest 64-bit integer, about 9.22e18, so the cast cannot
    // overflow; larger and non-finite values are written as reals without decimals.
    if (auto* dv = std::get_if<double>(&v))
        return std::isfinite(*dv) && std::fabs(*dv) < 9.2e18 ? formatInteger(std::int64_t(std::trunc(*dv)), precision)
                                                             : formatReal(*dv, 0);
    return std::get<QString>(v);
}

QString realField(const Value& v, int precision) {
    if (auto* dv = std::get_if<double>(&v)) return formatReal(*dv, precision);
    if (auto* iv = std::get_if<std::int64_t>(&v)) return formatReal(double(*iv), precision);
    return std::get<QString>(v);
}

QString textField(const Value& v, int precision) {
    QString field;
    if (auto* sv = std::get_if<QString>(&v))
        field = *sv;
    else if (auto* iv = std::get_if<std::int64_t>(&v))
        field = QString::number(*iv);
    else
        field = QString::number(std::get<double>(v), 'g', 15);
    // Numbers are cut as well: 12345 with precision 3 gives "123".
    if (precision >= 0 && field.size() > precision) field.truncate(precision);
    return field;
}

// One "%[-][width][.precision]" read from templ at i (just past the '%'); i ends on the type.
struct FieldSpec {
    bool left = false;
    int width = 0;
    // -1 means no precision was given; a dot without digits gives 0.
    int precision = -1;
};

FieldSpec readSpec(const QString& templ, qsizetype& i) {
    const qsizetype n = templ.size();
    auto number = [&](int& value) {
        value = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value, hence the limit to ASCII.
        while (i < n && templ[i].isDigit() && templ[i].unicode() < 128) {
            // Capping at each digit keeps a long number from overflowing: "999" goes 9, 99, 255.
            value = std::min(kMaxField, value * 10 + (templ[i].unicode() - '0'));
            ++i;
        }
    };
    FieldSpec layout;
    if (i < n && templ[i] == QLatin1Char('-')) {
        layout.left = true;
        ++i;
    }
    number(layout.width);
    if (i < n && templ[i] == QLatin1Char('.')) {
        ++i;
        number(layout.precision);
    }
    return layout;
}

} // namespace

QString Format(const QString& templ, std::initializer_list<FormatArg> args) {
    QString out;
    out.reserve(templ.size() + 16);
    auto next = args.begin();
    const qsizetype n = templ.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = templ[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && templ[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        const FieldSpec layout = readSpec(templ, i);
        // The template ended inside a field, so its text is copied from the percent sign on.
        if (i >= n) {
            out += templ.mid(start);
            break;
        }
        const char16_t type = templ[i].toLower().unicode();
        ++i;
        // An unknown type uses up no argument; the next valid field gets it.
        if (type != 'd' && type != 'f' && type != 's') {
            out += templ.mid(start, i - start);
            continue;
        }
        QString field;
        if (next != args.end()) {
            const Value& v = next->value();
            ++next;
            field = type == 'd'   ? integerField(v, layout.precision)
                    : type == 'f' ? realField(v, layout.precision)
                                  : textField(v, layout.precision);
        }
        // Width only widens, it does not cut. A missing argument is padded too, so "%5d" without
        // one gives five blanks.
        if (field.size() < layout.width) {
            const QString pad(layout.width - field.size(), QLatin1Char(' '));
            field = layout.left ? field + pad : pad + field;
        }
        out += field;
    }
    return out;
}

} // namespace tv
