#pragma once
#include "platform/ui/Controls.h"

namespace tv {

// The about box (`Form5`): a picture that closes it, the web link and the version.
struct AboutBox : ui::Form {
    AboutBox() : ui::Form(QStringLiteral("Form5"), QStringLiteral("About Tiravox")) {
        setStayOnTop(true);
        setBorder(ui::FormBorder::Dialog);
        setColor(kWhite);
        setSize(480, 160);
        Label2.setTextColor(kBlack);
        Label3.setTextColor(kBlack);
        // The picture stands square at the box's left, the labels beside it.
        GPImage1.setAlign(ui::Align::Left);
        GPImage1.setStretch(true);
        GPImage1.setSize(kPictureSide, kPictureSide);
        GPImage1.setCursor(ui::Cursor::HandPoint);
        Label2.setCursor(ui::Cursor::HandPoint);
        Label2.setUnderline(true);
    }

    static constexpr int kPictureSide = 120; // within the client height the frame leaves of 160

    ui::ImageView GPImage1{"GPImage1", this};
    ui::Label Label2{"Label2", this};
    ui::Label Label3{"Label3", this};
};

} // namespace tv
