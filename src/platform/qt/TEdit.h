#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

namespace platform {

// An edit field: no length limit (Qt's default would cut text at 32767 characters) and
// never read-only. Its text is exchanged as UTF-8.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(std::string_view text);
};

} // namespace platform
