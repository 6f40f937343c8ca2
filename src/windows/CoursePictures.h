#pragma once

#include "funktionen/CourseSteps.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QEvent;
class QRadioButton;
class QResizeEvent;
class QScrollArea;
class QVBoxLayout;

namespace pictures {
class CallTreePicture;
class ProgramPicture;
class StackPicture;
class StruktogrammPicture;
class TablePicture;
} // namespace pictures

// The pictures of a column's event: the routine pinned at the top, in view whatever the stack's
// height, as the choice "Darstellung" shows it ("Programm", the listing, or "Struktogramm";
// remembered across runs for each column), and under it the stack and, for Hofstadter Q, the
// table and the call tree, which scroll together, with the plain recursion's program pinned
// above them, the statement of the current call highlighted; dragging the call tree pans them, and
// the tree's current call, or before the first the root, is kept in view. Its size hint holds the
// pictures of the course's largest event whole. "Einpassen" draws them smaller instead, text and
// drawing together, where the room they are given is less than that, so that nothing is cut off and
// nothing scrolls, down to a quarter of their size; only a call tree wider than the room is
// panned instead.
class CoursePictures : public QWidget {
    Q_OBJECT

public:
    // `heading` ("Rekursiv", "Iterativ") follows the names of the stack and the routine's
    // pictures.
    explicit CoursePictures(const QString& heading, QWidget* parent = nullptr);

    // Shows the pictures `steps` needs, at none of its events; `steps` is read until the next
    // Show, and must live as long.
    void Show(const funktionen::CourseSteps& steps);
    // The pictures of `shown`, an event of the course.
    void SetEvent(const funktionen::CourseEvent& shown);
    // Marks the routine's statement of `tag`, as a question about to be asked does.
    void MarkPart(funktionen::Tag tag);

    void SetFitting(bool fitting);
    bool Fitting() const { return fitting_; }
    // The scale "Einpassen" draws the pictures at: 1 without it, or where they fit; never
    // below SmallestScale, where the text could no longer be read at all, and where they would
    // not fit even so they scroll.
    qreal Scale() const { return scale_; }
    static constexpr qreal SmallestScale = 0.25;

    // The pictures shown, top to bottom, for export and the tab order.
    std::vector<const QWidget*> Pictures() const;
    // Every control and picture, shown or not, as they read: the choice of the routine's
    // picture first.
    std::vector<QWidget*> ReadingOrder() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the course's largest event needs at the pictures' font, the scroll area's
    // frame included.
    QSize Needed() const;
    // The stack picture's size at the course's largest event at the present scale. Measuring
    // every event's boxes is the costly part of Needed, which Refit asks at each resize for the
    // same few scales: kept per scale until the course or the font changes.
    QSize LargestStack() const;
    void Refit();
    void SetScale(qreal scale);
    void KeepTreeNodeInView();
    // The routine's picture the choice "Darstellung" asks for, shown where there is a routine.
    void ShowRoutine();

    const funktionen::CourseSteps* steps_ = nullptr;
    bool fitting_ = false;
    qreal scale_ = 1;
    bool refitting_ = false;
    QSize full_;
    mutable std::map<qreal, QSize> largestStack_;
    // Where a drag of the call tree began, on the screen, and the scroll then.
    std::optional<QPoint> dragFrom_;
    QPoint dragScroll_;

    QWidget* display_ = nullptr;
    QRadioButton* listingChoice_ = nullptr;
    QRadioButton* drawnChoice_ = nullptr;
    pictures::ProgramPicture* program_ = nullptr;
    pictures::StruktogrammPicture* struktogramm_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    pictures::StackPicture* stack_ = nullptr;
    pictures::TablePicture* table_ = nullptr;
    pictures::ProgramPicture* treeProgram_ = nullptr;
    pictures::CallTreePicture* tree_ = nullptr;
};
