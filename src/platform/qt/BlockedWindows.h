#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLineEdit;

namespace platform {

// While a box or the progress window is up, the other windows take no input yet keep their
// look: mouse, wheel, keys, shortcuts, context menus, drops and touch are refused, and a text
// that an accessibility client sets into one of their fields is given back. They can still be
// closed, which Qt's modality would not allow: closing the main window must quit. Disabling
// them would grey them out. A press on one of them brings the kept window to the front.
class BlockedWindows : public QObject {
public:
    explicit BlockedWindows(QWidget* keep);
    ~BlockedWindows() override;
    BlockedWindows(const BlockedWindows&) = delete;
    BlockedWindows& operator=(const BlockedWindows&) = delete;

    // Whether a widget's window takes no input now: for a click that was on its way, a
    // shortcut's or an accessibility action's delayed one.
    static bool Blocks(const QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Refuses(const QWidget& widget) const;
    void HoldText(QLineEdit* field);

    QPointer<QWidget> keep_;
    std::vector<QPointer<QWidget>> windows_;
    std::vector<std::pair<QPointer<QLineEdit>, QString>> fields_;
};

} // namespace platform
