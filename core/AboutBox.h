#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The about box.
struct AboutBox : ui::Form {
    AboutBox() : ui::Form(QStringLiteral("Form5"), QStringLiteral("")) {}
};

} // namespace tv
