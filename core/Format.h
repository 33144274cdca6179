#pragma once
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace tv {

// One argument of Format: an integer, a real or a text.
class FormatArg {
public:
    FormatArg(int v) : value_(std::int64_t(v)) {}
    FormatArg(long v) : value_(std::int64_t(v)) {}
    FormatArg(long long v) : value_(std::int64_t(v)) {}
    FormatArg(unsigned v) : value_(std::int64_t(v)) {}
    FormatArg(unsigned long v) : value_(std::int64_t(v)) {}
    FormatArg(unsigned long long v) : value_(std::int64_t(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(double(v)) {}
    FormatArg(const QString& v) : value_(v) {}
    FormatArg(const char* v) : value_(QString::fromUtf8(v)) {}

    const std::variant<std::int64_t, double, QString>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, QString> value_;
};

// The program's number templates, by the old Format rules: "%[-][width][.precision]type" with
// type d (precision = minimum digits, zero-padded: "%2.2d" of 5 is "05"), f (precision decimals,
// default 2, "." as separator, a half rounded away from zero on the decimal digits) and s
// (precision = most characters); width pads with blanks on the left, or on the right after "-";
// "%%" is a percent sign. A real given to %d is truncated; an integer given to %f is a real;
// a number given to %s is its decimal text. A missing argument gives an empty field, an unknown
// type is copied as it stands; width and precision are capped at 255 (templates may come from
// language files).
QString Format(const QString& templ, std::initializer_list<FormatArg> args);

} // namespace tv
