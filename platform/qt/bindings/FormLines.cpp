/*
 * Turns the sequence of control kinds in a container into lines of child indexes, without touching
 * a widget. Both planners walk the list once from the left, ask Kinds what starts at the current
 * index and take that group whole. Each step consumes at least one child, so the walk ends and a
 * child lands in exactly one line, in its original order. The order of the tests matters: a check
 * box before an input must be taken as its lead before the toggle run can claim it.
 */
#include "platform/qt/bindings/FormLines.h"

namespace tv::qt {

using K = ui::ControlKind;

bool IsInputKind(K kind) {
    switch (kind) {
    case K::TrackBar:
    case K::SpinEdit:
    case K::FloatSpinEdit:
    case K::ComboBox:
    case K::Edit:
    case K::ColorBox:
        return true;
    default:
        return false;
    }
}

namespace {

// Lookups past the end answer false, so callers may ask about i + 1 without a bounds check. The
// list is held by reference and must outlive this object.
struct Kinds {
    const std::vector<K>& k;
    std::size_t n() const { return k.size(); }
    bool is(std::size_t i, K kind) const { return i < k.size() && k[i] == kind; }
    bool input(std::size_t i) const { return i < k.size() && IsInputKind(k[i]); }
    bool toggle(std::size_t i) const { return is(i, K::CheckBox) || is(i, K::RadioButton); }
    // A label that is not the caption of the control after it.
    bool looseLabel(std::size_t i) const { return is(i, K::Label) && !input(i + 1); }
    // A caption (label or check box) directly before a control.
    bool lead(std::size_t i) const { return (is(i, K::Label) || is(i, K::CheckBox)) && input(i + 1); }
    // A check box whose caption is the label beside it.
    bool pairedBox(std::size_t i) const { return is(i, K::CheckBox) && looseLabel(i + 1); }
    std::size_t inputsFrom(std::size_t i) const {
        std::size_t j = i;
        while (input(j))
            ++j;
        return j - i;
    }
};

// Caption (optional), the controls after it and a slider's value read-out; returns the index
// after the line.
std::size_t takeFields(const Kinds& k, std::size_t i, bool withLead, FormLine& line) {
    line.kind = FormLine::Kind::Fields;
    int column = 0;
    if (withLead) {
        line.children.push_back(i++);
        line.columns.push_back(column);
    }
    // Controls start in column 1 even without a caption, so they line up under captioned ones.
    // Label, TrackBar, Label gives columns 0, 1, 2; with an Edit after it, the second label is
    // left to caption that Edit.
    column = 1;
    std::size_t last = i;
    for (; k.input(i); ++i, ++column) {
        line.children.push_back(i);
        line.columns.push_back(column);
        last = i;
    }
    // The label after a slider shows its value, unless it is the caption of the next control.
    if (k.is(last, K::TrackBar) && k.looseLabel(i)) {
        line.children.push_back(i++);
        line.columns.push_back(line.columns.back() + 1);
    }
    return i;
}

FormLine whole(std::size_t i) {
    FormLine line;
    line.children.push_back(i);
    return line;
}

} // namespace

std::vector<FormLine> PlanFormLines(const std::vector<K>& kinds) {
    Kinds k{kinds};
    std::vector<FormLine> lines;
    std::size_t i = 0;
    while (i < k.n()) {
        FormLine line;
        if (k.lead(i)) {
            i = takeFields(k, i, true, line);
        } else if (k.input(i)) {
            i = takeFields(k, i, false, line);
        } else if (k.is(i, K::Label) && k.is(i + 1, K::Label)) {
            // Column captions: a run of labels over a lead with as many controls.
            std::size_t j = i;
            while (k.is(j, K::Label))
                ++j;
            std::size_t count = j - i;
            // Label, Label, CheckBox, Edit, Edit: the run ends at j = 2 and two inputs follow the
            // box, so the labels head columns 1 and 2. On a mismatch only one label is consumed
            // and the shorter run is tried again.
            if (k.lead(j) && k.inputsFrom(j + 1) == count) {
                line.kind = FormLine::Kind::Headers;
                for (std::size_t c = 0; c < count; ++c) {
                    line.children.push_back(i + c);
                    line.columns.push_back(int(c) + 1);
                }
                i = j;
            } else {
                line = whole(i++);
            }
        } else if (k.pairedBox(i)) {
            line.kind = FormLine::Kind::Pair;
            line.children = {i, i + 1};
            i += 2;
        } else if (k.is(i, K::Button)) {
            line.kind = FormLine::Kind::Buttons;
            while (k.is(i, K::Button))
                line.children.push_back(i++);
        } else if (k.toggle(i)) {
            std::size_t j = i;
            // The run stops before a box that leads a control or pairs with a label, so that box
            // stays with its partner.
            while (k.toggle(j) && !k.lead(j) && !k.pairedBox(j))
                ++j;
            if (j - i >= 4) {
                line.kind = FormLine::Kind::Toggles;
                for (; i < j; ++i)
                    line.children.push_back(i);
            } else {
                // Three toggles: two are pushed here and the third goes through the shared push
                // below.
                for (; i + 1 < j; ++i)
                    lines.push_back(whole(i));
                line = whole(i++);
            }
        } else {
            line = whole(i++);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<FormLine> PlanRowGroups(const std::vector<K>& kinds, const std::vector<bool>& starts) {
    Kinds k{kinds};
    std::vector<FormLine> groups;
    std::size_t i = 0;
    while (i < k.n()) {
        FormLine group;
        const std::size_t first = i;
        if (k.lead(i)) {
            i = takeFields(k, i, true, group);
        } else if (k.input(i)) {
            i = takeFields(k, i, false, group);
        } else if (k.pairedBox(i)) {
            group.kind = FormLine::Kind::Pair;
            group.children = {i, i + 1};
            i += 2;
        } else {
            group = whole(i++);
        }
        // Only the flag of the group's first child counts; a missing entry means no new row.
        group.startsLine = first < starts.size() && starts[first];
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace tv::qt
