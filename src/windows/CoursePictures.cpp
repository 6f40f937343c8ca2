#include "windows/CoursePictures.h"

#include "pictures/CallTreePicture.h"
#include "pictures/ProgramPicture.h"
#include "pictures/StackPicture.h"
#include "pictures/StruktogrammPicture.h"
#include "pictures/TablePicture.h"
#include "platform/qt/ProgramSettings.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <initializer_list>

namespace {

// The choices of "Darstellung", as they are kept.
const QString Listing = QStringLiteral("Programm");
const QString Struktogramm = QStringLiteral("Struktogramm");

QFont Scaled(QFont font, qreal scale) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    return font;
}

} // namespace

CoursePictures::CoursePictures(const QString& heading, QWidget* parent) : QWidget(parent) {
    program_ = new pictures::ProgramPicture(this);
    program_->setAccessibleName(QStringLiteral("Programm ") + heading);
    struktogramm_ = new pictures::StruktogrammPicture(this);
    struktogramm_->setAccessibleName(QStringLiteral("Struktogramm ") + heading);
    // "Darstellung: (•) Programm ( ) Struktogramm"
    display_ = new QWidget(this);
    auto* display = new QHBoxLayout(display_);
    display->setContentsMargins(0, 0, 0, 0);
    display->addWidget(new QLabel(QStringLiteral("Darstellung:"), display_));
    listingChoice_ = new QRadioButton(Listing, display_);
    drawnChoice_ = new QRadioButton(Struktogramm, display_);
    for (QRadioButton* choice : {listingChoice_, drawnChoice_}) {
        choice->setAccessibleName(choice->text());
        choice->setAccessibleDescription(QStringLiteral("Darstellung ") + heading);
        display->addWidget(choice);
    }
    display->addStretch(1);
    const QString key = QStringLiteral("Darstellung/") + heading;
    (platform::ProgramSettings().value(key, Listing).toString() == Struktogramm ? drawnChoice_
                                                                                : listingChoice_)
        ->setChecked(true);
    connect(drawnChoice_, &QRadioButton::toggled, this, [this, key](bool drawn) {
        platform::ProgramSettings().setValue(key, drawn ? Struktogramm : Listing);
        ShowRoutine();
        full_ = Needed();
        updateGeometry();
        Refit();
    });
    stack_ = new pictures::StackPicture;
    stack_->setAccessibleName(QStringLiteral("Stapel ") + heading);
    table_ = new pictures::TablePicture;
    table_->setAccessibleName(QStringLiteral("Tabelle"));
    treeProgram_ = new pictures::ProgramPicture(this);
    treeProgram_->setAccessibleName(QStringLiteral("Programm ohne Tabelle"));
    tree_ = new pictures::CallTreePicture;
    tree_->setAccessibleName(QStringLiteral("Aufrufbaum"));
    tree_->setCursor(Qt::OpenHandCursor);
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    for (QWidget* picture : std::initializer_list<QWidget*>{stack_, table_, tree_})
        contentLayout_->addWidget(picture);
    contentLayout_->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setAccessibleName(QStringLiteral("Bilder ") + heading);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(display_);
    layout->addWidget(program_);
    layout->addWidget(struktogramm_);
    layout->addWidget(treeProgram_);
    layout->addWidget(scroll_, 1);
    tree_->installEventFilter(this);
}

void CoursePictures::Show(const funktionen::CourseSteps& steps) {
    steps_ = &steps;
    largestStack_.clear();
    const auto any = [&steps](auto shows) {
        return std::any_of(steps.events.begin(), steps.events.end(), shows);
    };
    stack_->setVisible(!steps.stackNote.empty() ||
                       any([](const auto& event) { return !event.stack.empty(); }));
    program_->SetProgram(steps.routine);
    struktogramm_->SetRoutine(steps.routine);
    ShowRoutine();
    table_->setVisible(any([](const auto& event) { return !event.table.empty(); }));
    treeProgram_->SetProgram(steps.treeRoutine);
    treeProgram_->setVisible(!steps.treeRoutine.parts.empty());
    tree_->Show(steps.callTree, steps.treeCalls, steps.tableCalls);
    tree_->setVisible(!steps.callTree.empty());
    SetEvent(steps.events.empty() ? funktionen::CourseEvent{} : steps.events.front());
    SetScale(1);
    full_ = Needed();
    updateGeometry();
    Refit();
}

void CoursePictures::SetEvent(const funktionen::CourseEvent& shown) {
    stack_->Show(shown.stack, steps_ != nullptr ? steps_->stackNote : std::string(),
                 shown.description);
    MarkPart(shown.part);
    table_->Show(shown.table, shown.tableSize);
    treeProgram_->SetPart(shown.treeNode ? shown.part : funktionen::Tag::None);
    tree_->SetCurrent(shown.treeNode);
    KeepTreeNodeInView();
}

void CoursePictures::MarkPart(funktionen::Tag tag) {
    program_->SetPart(tag);
    struktogramm_->SetPart(tag);
}

void CoursePictures::ShowRoutine() {
    const bool routine = steps_ != nullptr && !steps_->routine.parts.empty();
    const bool drawn = drawnChoice_->isChecked();
    display_->setVisible(routine);
    program_->setVisible(routine && !drawn);
    struktogramm_->setVisible(routine && drawn);
}

void CoursePictures::SetFitting(bool fitting) {
    if (fitting == fitting_)
        return;
    fitting_ = fitting;
    Refit();
}

std::vector<const QWidget*> CoursePictures::Pictures() const {
    std::vector<const QWidget*> shown;
    for (const QWidget* picture : std::initializer_list<const QWidget*>{
             stack_, program_, struktogramm_, table_, treeProgram_, tree_})
        if (!picture->isHidden())
            shown.push_back(picture);
    return shown;
}

std::vector<QWidget*> CoursePictures::ReadingOrder() const {
    return {listingChoice_, drawnChoice_, program_,     struktogramm_,
            stack_,         table_,       treeProgram_, tree_};
}

QSize CoursePictures::sizeHint() const {
    return full_.isValid() ? full_ : QWidget::sizeHint();
}

// As small as "Einpassen" may draw the pictures, and never less than a few lines of text.
QSize CoursePictures::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return QSize(8 * line, 6 * line).expandedTo(sizeHint() * SmallestScale).boundedTo(sizeHint());
}

QSize CoursePictures::Needed() const {
    if (steps_ == nullptr)
        return {};
    const int spacing = contentLayout_->spacing();
    const QMargins margins = contentLayout_->contentsMargins();
    const QSize stack = stack_->isHidden() ? QSize(0, 0) : LargestStack();
    int width = stack.width();
    // The call tree's width does not count: a wide tree is panned, its current call or root in
    // view, rather than drawn too small to read.
    if (!table_->isHidden())
        width = std::max(width, table_->sizeHint().width());
    int height = 0;
    int shown = 0;
    const auto add = [&](int part) {
        height += part;
        ++shown;
    };
    if (!stack_->isHidden())
        add(stack.height());
    if (!table_->isHidden())
        add(table_->heightForWidth(width));
    if (!tree_->isHidden())
        add(tree_->sizeHint().height());
    height += spacing * std::max(0, shown - 1) + margins.top() + margins.bottom();
    width += margins.left() + margins.right();
    const int frame = 2 * scroll_->frameWidth();
    QSize needed(width + frame, height + frame);
    const int gap = layout()->spacing() >= 0 ? layout()->spacing() : spacing;
    for (const QWidget* pinned :
         std::initializer_list<const QWidget*>{display_, program_, struktogramm_, treeProgram_}) {
        if (pinned->isHidden())
            continue;
        // The choice's row of controls may be narrowed.
        const QSize part = pinned->sizeHint();
        needed = QSize(pinned == display_ ? needed.width() : std::max(needed.width(), part.width()),
                       needed.height() + gap + part.height());
    }
    return needed;
}

QSize CoursePictures::LargestStack() const {
    const auto kept = largestStack_.find(scale_);
    if (kept != largestStack_.end())
        return kept->second;
    QSize stack(0, 0);
    for (const funktionen::CourseEvent& event : steps_->events)
        stack = stack.expandedTo(stack_->SizeFor(event.stack));
    largestStack_.emplace(scale_, stack);
    return stack;
}

// The largest scale at which the pictures fit, found by halving: a picture's size is not quite
// proportional to its font, and the choice of the routine's picture is not drawn smaller.
// Where they do not fit even at the smallest, they scroll.
void CoursePictures::Refit() {
    if (refitting_)
        return;
    const QScopedValueRollback guard(refitting_, true);
    SetScale(1);
    if (!fitting_ || steps_ == nullptr)
        return;
    const QSize room = size();
    const auto fits = [this, room](qreal scale) {
        SetScale(scale);
        const QSize needed = Needed();
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    if (fits(1))
        return;
    qreal low = SmallestScale;
    qreal high = 1;
    for (int halving = 0; halving < 8; ++halving) {
        const qreal middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    SetScale(low);
}

void CoursePictures::SetScale(qreal scale) {
    scale_ = scale;
    const QFont scaled = Scaled(font(), scale);
    program_->setFont(scaled);
    struktogramm_->setFont(scaled);
    treeProgram_->setFont(scaled);
    content_->setFont(scaled);
}

// The current call in view, or before the first call the root, where the tree is wider than its
// room.
void CoursePictures::KeepTreeNodeInView() {
    if (tree_->isHidden())
        return;
    const QRect node = tree_->NodeRect(tree_->Current().value_or(0));
    QScrollBar* bar = scroll_->horizontalScrollBar();
    const int margin = node.width() / 2;
    const int left = tree_->x() + node.left() - margin;
    const int right = tree_->x() + node.right() + margin;
    const int visible = scroll_->viewport()->width();
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + visible)
        bar->setValue(right - visible);
}

// Dragging the call tree with the mouse pans the pictures, as a map is moved.
bool CoursePictures::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tree_)
        return QWidget::eventFilter(watched, event);
    QScrollBar* across = scroll_->horizontalScrollBar();
    QScrollBar* down = scroll_->verticalScrollBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragFrom_ = mouse->globalPosition().toPoint();
            dragScroll_ = QPoint(across->value(), down->value());
            tree_->setCursor(Qt::ClosedHandCursor);
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragFrom_ && (mouse->buttons() & Qt::LeftButton) != 0) {
            const QPoint moved = mouse->globalPosition().toPoint() - *dragFrom_;
            across->setValue(dragScroll_.x() - moved.x());
            down->setValue(dragScroll_.y() - moved.y());
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        dragFrom_.reset();
        tree_->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CoursePictures::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

// A new font, the window's zoom, changes the size the pictures need.
void CoursePictures::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        largestStack_.clear();
        const bool fitting = fitting_;
        fitting_ = false;
        SetScale(1);
        full_ = Needed();
        fitting_ = fitting;
        updateGeometry();
        Refit();
    }
}
