#pragma once

#include "platform/core/FieldLimit.h"

#include <QLineEdit>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LengthValidator;
class Text;

// An edit field, never read-only, whose text is exchanged as UTF-8. It holds what FieldLimit
// allows: at most CharacterLimit characters (user-perceived, as Text counts them), and bounded
// code points and combining marks, so that Qt's layout of it stays quick. A text beyond the
// limit, typed, pasted, dropped or set, is refused with ERangeError "Der Text ist zu lang:
// höchstens 5000 Zeichen" and the field keeps what it held. Qt's own maxLength would cut a
// paste short without a word.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr std::size_t CharacterLimit = FieldLimit::Characters;

    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    // Throws ERangeError, leaving the field unchanged, when `text` is beyond the limit.
    void SetText(std::string_view text);
    // The same for a Text, whose characters are known: it is not segmented again.
    void SetText(const platform::Text& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Sets a text already checked against the limit, which the validator then lets pass.
    void SetCheckedText(std::string_view text);
    // Pastes as Qt would, in place of the selection, once the whole result is within the limit;
    // otherwise shows the error and changes nothing.
    void Paste(const QString& text);

    LengthValidator* validator_;
};

} // namespace platform
