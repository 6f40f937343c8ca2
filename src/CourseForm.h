#pragma once

#include "platform/core/Text.h"
#include "platform/qt/Computation.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"
#include "ui_CourseForm.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QEvent;
class QKeyEvent;

// The "Ablauf" window: the course of the last computation in the column of its way, "Rekursiv"
// or "Iterativ", with its result. "Vergleichen" computes the other way with the same inputs, on
// the platform's computation thread as a click does, fills the other column and tells a screen
// reader both results and the verdict; "Kopieren" puts what the window shows on the clipboard
// and says so. Each column is a panel of its own; a hidden one holds nothing. The window blocks
// no other, lies whole within its screen, frame included, and first opens beside its owner.
// Its layout is CourseForm.ui; the application binds its buttons' handlers, so an error of
// "Vergleichen" reaches the error display and the window keeps what it showed.
class TCourseForm : public platform::TForm, public Ui::TCourseForm {
    Q_OBJECT

public:
    // What one way of computing gave: the result as the result field shows it (a Text, whose
    // characters the field need not count again) and, shortened, as this window shows it, and
    // what it cost, its course included.
    struct Outcome {
        platform::Text result;
        std::string shown;
        platform::Effort effort;
    };
    // Computes the last computation's routine again with the inputs it had, one way or the other.
    using Rerun = std::function<Outcome(bool recursive)>;
    // The last computation that ended with a result: the way it went, what it gave and how to
    // compute it the other way, or no rerun where there is no twin.
    struct Computation {
        bool recursive = true;
        Outcome outcome;
        Rerun rerun;
    };

    explicit TCourseForm(QWidget* parent = nullptr);

    // Shows the computation's course in its way's column alone, in place of what was shown.
    void ShowCourse(const Computation& computation);
    // The same, then the window shown and active. The first time it goes beside `owner`, on the
    // side with room, narrowed if need be; where the screen has no room beside it, clear of
    // the owner's fields if it can be.
    void Open(const Computation& computation, const QWidget& owner);
    // Every text the window shows, in reading order: a column's heading, its lines and its
    // result, then the other column's, then the verdict.
    QStringList ShownLines() const;

    Q_INVOKABLE void CompareClick(QObject* Sender);
    Q_INVOKABLE void CopyClick(QObject* Sender);
    Q_INVOKABLE void CloseClick(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceBeside(const QWidget& owner);
    void KeepWhole();
    void ShowColumn(bool recursive, const Outcome& outcome);
    void ClearColumn(bool recursive);

    Computation computation_;
    bool placed_ = false;
    bool keepingWhole_ = false;
};
