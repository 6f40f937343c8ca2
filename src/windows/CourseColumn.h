#pragma once

#include "funktionen/CourseSteps.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QEvent;
class QListWidget;
class QLayout;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSlider;

namespace platform {
class TLabel;
}

namespace pictures {
class CallTreePicture;
class ProgramPicture;
class StackPicture;
class TablePicture;
} // namespace pictures

// One column of the "Ablauf" window, "Rekursiv" or "Iterativ": its heading, the course's lines,
// the result, and beside the lines the pictures of one event at a time: the stack, the program
// with the line it executes and, for Hofstadter Q, the table and the call tree. "◀ Zurück",
// "Weiter ▶", the slider "Schritt" and, with the focus anywhere in the column, Left, Right,
// Home and End step through the events; a step of the user is told to a screen reader.
class CourseColumn : public QWidget {
    Q_OBJECT

public:
    // `heading` names the column and, after their own names, its stack and program pictures.
    explicit CourseColumn(const QString& heading, QWidget* parent = nullptr);
    // The stepping and the pictures for `list`, a list of the window's own with its heading and
    // result, which the window lays out beside this: the keys step with the focus anywhere in
    // `keys`. A line of the list that shows an event without the list's focus is marked, not
    // made its current one: a screen reader would take that for the focus moving there.
    CourseColumn(QListWidget& list, const QString& heading, QWidget& keys, QWidget* parent);

    // Shows the course `steps` and "Ergebnis: " followed by `result`, at the first event.
    void Show(const funktionen::CourseSteps& steps, const QString& result);
    // Shows event `event` (one beyond the last is the last): its line selected and scrolled to,
    // the pictures and their descriptions of that event. Tells no one: EventChanged is the
    // user's.
    void SetEvent(std::size_t event);
    std::size_t Event() const { return event_; }
    // Marks line `line` of the list as the one matching the other column's step, in place of
    // the line marked before; none marks nothing.
    void MarkLine(std::optional<std::size_t> line);

    // The pictures shown, top to bottom, for export.
    std::vector<const QWidget*> Pictures() const;
    // The heading, the lines and the result, as the column shows them.
    QStringList ShownLines() const;
    QListWidget* List() const { return list_; }
    // The buttons and the slider, which a window may lay out apart, under the list and the
    // pictures both; null for a column that lays out its own list.
    QWidget* Stepping() const { return stepping_; }

signals:
    // The user stepped to event `event`.
    void EventChanged(std::size_t event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QLayout* BuildStepping();
    QScrollArea* BuildPictures();
    void BindKeys(QWidget& keys);
    // The user's step: shown, announced and signalled when it changes the event.
    void StepTo(std::size_t event);
    void ShowPictures();
    void LineChosen(int row);
    bool Selects() const;
    void ShowLine(int row);
    void KeepTreeNodeInView();

    funktionen::CourseSteps steps_;
    std::size_t event_ = 0;
    bool updating_ = false;
    QListWidgetItem* marked_ = nullptr;
    QListWidgetItem* current_ = nullptr;

    QString heading_;
    platform::TLabel* headingLabel_ = nullptr;
    QListWidget* list_ = nullptr;
    platform::TLabel* resultLabel_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QSlider* slider_ = nullptr;
    QWidget* stepping_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    pictures::StackPicture* stack_ = nullptr;
    pictures::ProgramPicture* program_ = nullptr;
    pictures::TablePicture* table_ = nullptr;
    pictures::CallTreePicture* tree_ = nullptr;
};
