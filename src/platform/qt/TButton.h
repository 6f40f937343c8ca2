#pragma once

#include <QPushButton>
#include <QString>

#include <functional>

namespace platform {

// A push button that is never a default or auto-default button; Return and keypad Enter
// click it while it has the focus, as Space does. OnClick names the form's handler in the
// form description; the application binds it when it creates the form.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString OnClick READ OnClick WRITE setOnClick)

public:
    explicit TButton(QWidget* parent = nullptr);

    QString OnClick() const { return onClick_; }
    void setOnClick(const QString& handler) { onClick_ = handler; }

    // What a click runs; the binder supplies it, with the frame that catches the handler's
    // errors.
    void SetClickAction(std::function<void()> action);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString onClick_;
    std::function<void()> action_;
};

} // namespace platform
