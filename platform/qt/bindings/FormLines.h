#pragma once
#include "platform/ui/Control.h"

#include <cstddef>
#include <vector>

namespace tv::qt {

// One line of a laid-out container, planned from the kinds of its children alone, so that any
// control of a window design is placed by the same rules.
struct FormLine {
    enum class Kind {
        Fields,  // caption | control | value read-out (or a lead and several controls)
        Headers, // column captions over the controls of the next Fields line
        Pair,    // a check box and the label that is its caption, side by side
        Buttons, // consecutive buttons side by side
        Toggles, // a run of check boxes and radio buttons, in two columns
        Whole    // one control across the line
    };
    Kind kind = Kind::Whole;
    std::vector<std::size_t> children; // indexes into the container's children, in order
    std::vector<int> columns;          // for Fields and Headers: the column of each child
    bool startsLine = false;           // a Row arrangement begins a new row here
};

bool IsInputKind(ui::ControlKind kind);

// Form arrangement: a caption (a label, or a check box that switches the control) with its
// control on one line, and after a slider the label that shows its value; a lead with several
// controls fills one column each, and a run of labels over such a line heads its columns;
// consecutive buttons share a line; four or more check boxes and radio buttons in a row are laid
// out in two columns; everything else takes a line of its own.
std::vector<FormLine> PlanFormLines(const std::vector<ui::ControlKind>& kinds);

// Row and Column arrangements: the same caption, control and value groups, kept together;
// starts[i] marks a child that begins a new row.
std::vector<FormLine> PlanRowGroups(const std::vector<ui::ControlKind>& kinds,
                                    const std::vector<bool>& starts);

} // namespace tv::qt
