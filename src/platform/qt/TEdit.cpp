#include "platform/qt/TEdit.h"

#include <limits>

namespace platform {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

} // namespace platform
