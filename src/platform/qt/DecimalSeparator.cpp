#include "platform/qt/DecimalSeparator.h"

#include <QLocale>
#include <QString>

namespace platform {

namespace {

char32_t separator = 0;

} // namespace

void ReadDecimalSeparator() {
    const QList<uint> symbol = QLocale::system().decimalPoint().toUcs4();
    separator = symbol.isEmpty() ? U'.' : static_cast<char32_t>(symbol.front());
}

char32_t DecimalSeparator() {
    if (separator == 0)
        ReadDecimalSeparator();
    return separator;
}

} // namespace platform
