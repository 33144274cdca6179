#pragma once
#include "platform/ui/Control.h"

#include <QStringList>

namespace tv::ui {

// Static text; its text is the caption.
class Label : public Control {
public:
    Label(QString name, Container* parent, QString caption = {})
        : Control(ControlKind::Label, std::move(name), parent) {
        setCaption(caption);
    }
    // The caption is shown struck through.
    bool strikeOut() const { return strikeOut_; }
    void setStrikeOut(bool on) { assign(strikeOut_, on); }
    // The caption is underlined, as a link.
    bool underline() const { return underline_; }
    void setUnderline(bool on) { assign(underline_, on); }
    // Text colour given in code (the style's text colour otherwise).
    bool hasTextColor() const { return hasTextColor_; }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) {
        if (hasTextColor_ && textColor_ == color) return;
        hasTextColor_ = true;
        textColor_ = color;
        changed.emit();
    }

private:
    bool strikeOut_ = false;
    bool underline_ = false;
    bool hasTextColor_ = false;
    Color textColor_;
};

// One-line edit. A changed text, in code or typed, runs OnChange.
class Edit : public Control {
public:
    Edit(QString name, Container* parent, QString text = {})
        : Control(ControlKind::Edit, std::move(name), parent), text_(std::move(text)) {}
    const QString& text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        changed.emit();
        fire(OnChange, *this);
    }
    Event OnChange;

private:
    QString text_;
};

// Multi-line text. Lines are kept as a list; text() joins them with CR LF.
class Memo : public Control {
public:
    Memo(QString name, Container* parent) : Control(ControlKind::Memo, std::move(name), parent) {}
    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(QStringLiteral("\r\n")); }
    void setLines(const QStringList& lines) {
        if (lines == lines_) return;
        lines_ = lines;
        changed.emit();
        fire(OnChange, *this);
    }
    void setText(const QString& text) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        setLines(t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')));
    }
    void append(const QString& line) {
        lines_.append(line);
        changed.emit();
        fire(OnChange, *this);
    }
    void clear() { setLines({}); }
    Event OnChange;

private:
    QStringList lines_;
};

} // namespace tv::ui
