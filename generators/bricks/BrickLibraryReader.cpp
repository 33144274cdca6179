/*
 * Turns library XML into a BrickLibrary and recipe text into code strings. ReadBrickLibrary parses
 * the document and hands its root to readLibrary, whose helpers throw ReadFailure at the first bad
 * element, attribute or number; the throw ends in ReadBrickLibrary, so a caller gets an empty
 * optional and a reason, not a half-filled library. Colours are read before bricks, because the
 * availability row of a brick type is sized and indexed by the colour list. The built-in texts
 * come from Qt resources as raw bytes for the same two readers.
 */
#include "generators/bricks/BrickLibraryReader.h"

#include "platform/io/IniFile.h"

#include <QFile>
#include <climits>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace tv {

namespace {

// Limits that keep a hostile text from sizing tables by the millions; the built-in libraries
// have 32 colours and 16 types.
constexpr int kMaxColours = 1024;
constexpr int kMaxTypes = 1024;
// Keeps width x height at 1,000,000 or less, well inside an int.
constexpr int kMaxBrickSide = 1000;

// Carries the reason for a refusal out of nested helpers; ReadBrickLibrary catches it, so it must
// not be thrown from code that runs outside that try block.
struct ReadFailure {
    QString what;
};

// Text and comment nodes are left out, so that white space between the elements does not shift the
// positions readLibrary relies on.
std::vector<pugi::xml_node> elementChildren(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(c);
    return out;
}

pugi::xml_node requiredChild(const pugi::xml_node& root, const char* name) {
    pugi::xml_node n = root.child(name);
    if (!n) throw ReadFailure{QStringLiteral("no element \"%1\"").arg(QLatin1String(name))};
    return n;
}

int integerOf(const QString& text, int min, int max, const char* what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < min || v > max)
        throw ReadFailure{QStringLiteral("bad %1 \"%2\"").arg(QLatin1String(what), text)};
    return v;
}

QString textOf(const pugi::xml_node& n) {
    return QString::fromUtf8(n.child_value());
}

// The attribute is taken by position, whatever its name, so a new attribute put in front of it
// would be read in its place.
QString firstAttribute(const pugi::xml_node& n, const char* what) {
    pugi::xml_attribute a = n.first_attribute();
    if (!a) throw ReadFailure{QStringLiteral("no %1 attribute").arg(QLatin1String(what))};
    return QString::fromUtf8(a.value());
}

BrickLibrary readLibrary(const pugi::xml_node& root) {
    const pugi::xml_node set = requiredChild(root, "set");
    const pugi::xml_node bricks = requiredChild(root, "bricks");
    const pugi::xml_node library = requiredChild(root, "library");

    BrickLibrary lib;
    lib.LibraryName = textOf(library);
    for (const pugi::xml_node& colour : elementChildren(set)) {
        if (std::string_view(colour.name()) != "color") continue;
        if (lib.ColourCount() >= kMaxColours) throw ReadFailure{QStringLiteral("too many colours")};
        const int number =
            integerOf(firstAttribute(colour, "colour number"), INT_MIN, INT_MAX, "colour number");
        const std::vector<pugi::xml_node> parts = elementChildren(colour);
        if (parts.size() < 4)
            throw ReadFailure{QStringLiteral("a colour lacks its name or red, green, blue")};
        const int r = integerOf(textOf(parts[1]), 0, 255, "red");
        const int g = integerOf(textOf(parts[2]), 0, 255, "green");
        const int b = integerOf(textOf(parts[3]), 0, 255, "blue");
        // Nothing is pushed until all the values have been checked, and the four lists grow
        // together, so one index stands for the same colour in each of them.
        lib.ColourNumbers.push_back(number);
        lib.ColourNames.append(textOf(parts[0]));
        lib.PaletteRGB.push_back(Color::fromRgb(r, g, b));
        lib.PaletteColor32.push_back(Pixel32::fromRgb(r, g, b));
    }

    for (const pugi::xml_node& stone : elementChildren(bricks)) {
        if (lib.BrickTypeCount() >= kMaxTypes) throw ReadFailure{QStringLiteral("too many brick types")};
        const int t = lib.BrickTypeCount();
        lib.BrickTypeNames.append(firstAttribute(stone, "brick identifier"));
        lib.BrickTypes.push_back({});
        // One entry per colour read above, starting at 0 for not available; this is why the set
        // has to be complete by now.
        lib.BrickAvailability.emplace_back(std::size_t(lib.ColourCount()), 0);
        for (const pugi::xml_node& colour : elementChildren(stone)) {
            const int number =
                integerOf(firstAttribute(colour, "colour number"), INT_MIN, INT_MAX, "colour number");
            const std::vector<pugi::xml_node> parts = elementChildren(colour);
            if (parts.size() < 3) throw ReadFailure{QStringLiteral("a brick colour lacks its sizes")};
            // Each colour entry writes the size of the whole type again, so the last entry decides
            // it. The first child is skipped, but it must be there to keep the positions.
            lib.BrickTypes[std::size_t(t)] = {integerOf(textOf(parts[1]), 0, kMaxBrickSide, "width"),
                                              integerOf(textOf(parts[2]), 0, kMaxBrickSide, "height")};
            int index = -1;
            // The search runs to the end, so of two colours with the same number the later one
            // gets the availability. A number that is not in the set leaves index at -1, and the
            // entry then only supplies the size.
            for (int k = 0; k < lib.ColourCount(); ++k)
                if (lib.ColourNumbers[std::size_t(k)] == number) index = k;
            if (index >= 0) lib.BrickAvailability[std::size_t(t)][std::size_t(index)] = 10;
        }
        if (lib.BrickTypeNames.back() == QStringLiteral("L-shape")) lib.LShapeTypeIndex = t;
    }
    return lib;
}

QByteArray resource(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The library is built in a local of readLibrary, so a failure halfway discards all of it. The
// reason is written only when error is not null, and it is left untouched on success.
std::optional<BrickLibrary> ReadBrickLibrary(const QByteArray& text, QString* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.constData(), std::size_t(text.size()));
    if (!parsed) {
        if (error) *error = QString::fromUtf8(parsed.description());
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        if (error) *error = QStringLiteral("no root element");
        return std::nullopt;
    }
    try {
        return readLibrary(root);
    } catch (const ReadFailure& failure) {
        if (error) *error = failure.what;
        return std::nullopt;
    }
}

BrickRecipeCodes ReadBrickRecipes(const QByteArray& text) {
    const io::IniFile ini = io::IniFile::fromBytes(text);
    BrickRecipeCodes codes;
    for (int i = 0; i < BricksState::kRecipes; ++i) {
        codes.ministeck[std::size_t(i)] = ini.readString(QStringLiteral("M_Codes"), QString::number(i));
        codes.lego[std::size_t(i)] = ini.readString(QStringLiteral("L_Codes"), QString::number(i));
    }
    return codes;
}

QByteArray BuiltinLegoLibrary() {
    return resource(QStringLiteral(":/builtin/LegoLibrary.xml"));
}
QByteArray BuiltinMinisteckLibrary() {
    return resource(QStringLiteral(":/builtin/MinisteckLibrary.xml"));
}
QByteArray BuiltinBrickRecipes() {
    return resource(QStringLiteral(":/builtin/BrickRecipes.ini"));
}

} // namespace tv
