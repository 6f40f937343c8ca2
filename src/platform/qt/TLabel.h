#pragma once

#include <QFont>
#include <QLabel>

#include <string_view>

namespace platform {

// A label that keeps its Left/Top and sizes itself to its text: the advance of the text by
// the height of its font; a word-wrapping one keeps its width and grows by lines. It paints nothing
// behind the text, so it shows its window's colour.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // The label's text; setting it sizes the label too. SetCaption takes UTF-8, as
    // TEdit::SetText does; setCaption is the property's setter, for uic.
    QString Caption() const { return text(); }
    void SetCaption(std::string_view caption);
    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
    // TextHeight of the label's font, measured once per font: reading the font's tables costs
    // many times what sizing the label does.
    int FontTextHeight();

    QFont measuredFont_;
    int measuredHeight_ = -1;
};

} // namespace platform
