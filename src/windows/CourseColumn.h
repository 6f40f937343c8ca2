#pragma once

#include "funktionen/CourseSteps.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QEvent;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class PredictionPanel;

namespace platform {
class TLabel;
}

class CoursePictures;

// One column of the "Ablauf" window, "Rekursiv" or "Iterativ": its heading, the course's lines,
// the result, and beside the lines the pictures of one event at a time: the stack, the routine
// with the statement it executes, as the choice "Darstellung" shows it ("Programm", the listing,
// or "Struktogramm"; remembered across runs for each column) and, for Hofstadter Q, the table
// and the call tree. "◀ Zurück", "Weiter ▶", the slider "Schritt" and, with the focus anywhere
// in the column's panel, Left, Right, Home and End step through the events; a step of the user
// is told to a screen reader. Under the slider the step's line says "Schritt 13 von 22";
// "Abspielen" (Space with the focus in the column's panel, but on a button, which it presses)
// steps on its own at the speed of
// "Tempo", 0,5 to 10 steps a second, until "Anhalten", the course's end or a question waits.
// With "Vorhersagen" on (PredictionPanel), a step forward to an event that asks shows it only
// once the question is settled, the statement that computes the asked value marked meanwhile,
// in the listing or the Struktogramm; a step back or a jump (the slider, a line, Home, End) asks
// nothing and drops an open question. The heading, the list and the result are the window's own,
// laid out in its panel.
class CourseColumn : public QWidget {
    Q_OBJECT

public:
    // The window's widgets of one column. The panel's layout is a vertical box that holds the
    // list; the heading's caption names the column and, after their own names, its stack and
    // program pictures.
    struct Panel {
        QWidget& panel;
        platform::TLabel& heading;
        QListWidget& list;
        platform::TLabel& resultCaption;
        QLineEdit& result;
    };

    // Takes the list's place in the panel's layout, the list and the pictures beside each other
    // and the stepping under both. A line of the list that shows an event without the list's
    // focus is marked, not made its current one: a screen reader would take that for the focus
    // moving there.
    explicit CourseColumn(const Panel& panel);

    // Shows the course `steps` and `result` in the result's field, at the first event.
    void Show(const funktionen::CourseSteps& steps, const QString& result);
    // The course shown.
    const funktionen::CourseSteps& Steps() const { return steps_; }
    // Whether the window shows the column's panel, and showing or hiding it.
    bool IsShown() const { return !panel_.isHidden(); }
    void SetShown(bool shown) { panel_.setVisible(shown); }
    // Whether the focus is in the column's panel.
    bool HasFocus() const;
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
    // "Einpassen": the pictures drawn smaller where the column has not the room they need.
    void SetFitting(bool fitting);
    // The scale the pictures are drawn at (CoursePictures::Scale).
    qreal PictureScale() const;
    // Whether it plays; playing a course of fewer than two events, or while a question waits,
    // does not start.
    bool Playing() const;
    void SetPlaying(bool playing);
    // The heading, the lines and the result's caption and value, as the column shows them.
    QStringList ShownLines() const;
    QListWidget* List() const { return list_; }
    PredictionPanel& Prediction() const { return *prediction_; }

signals:
    // The user stepped to event `event`.
    void EventChanged(std::size_t event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* BuildStepping();
    void PlayStep();
    void ShowTempo();
    void BindKeys(QWidget& keys);
    // The user's step: shown, announced and signalled when it changes the event. A step
    // forward by one that `asks` opens the event's question instead, where it has one to ask.
    void StepTo(std::size_t event, bool asks = false);
    // The event shown and told: `heard` first, the course's summary after its last event.
    void Arrive(std::size_t event, const std::string& heard);
    void ShowPictures();
    void LineChosen(int row);
    bool Selects() const;
    void ShowLine(int row);

    funktionen::CourseSteps steps_;
    std::size_t event_ = 0;
    bool updating_ = false;
    QListWidgetItem* marked_ = nullptr;
    QListWidgetItem* current_ = nullptr;

    QWidget& panel_;
    const platform::TLabel& headingLabel_;
    const platform::TLabel& resultCaption_;
    QLineEdit& result_;
    QString heading_;
    QListWidget* list_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QSlider* slider_ = nullptr;
    platform::TLabel* stepLine_ = nullptr;
    QPushButton* play_ = nullptr;
    QSlider* tempo_ = nullptr;
    platform::TLabel* tempoLine_ = nullptr;
    QTimer playTimer_;
    QWidget* stepping_ = nullptr;
    CoursePictures* pictures_ = nullptr;
    PredictionPanel* prediction_ = nullptr;
};
