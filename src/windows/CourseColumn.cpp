#include "windows/CourseColumn.h"

#include "platform/core/convert.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TLabel.h"
#include "windows/CoursePictures.h"
#include "windows/PredictionPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

#include <algorithm>

namespace {

const QString MarkedLine = QStringLiteral("Entspricht dem Schritt der anderen Spalte");

constexpr int MostStepsASecond = 10;

} // namespace

CourseColumn::CourseColumn(const Panel& panel)
    : QWidget(&panel.panel), panel_(panel.panel), headingLabel_(panel.heading),
      resultCaption_(panel.resultCaption), result_(panel.result), heading_(panel.heading.Caption()),
      list_(&panel.list) {
    auto* body = new QWidget(&panel_);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* layout = static_cast<QBoxLayout*>(panel_.layout());
    const int at = layout->indexOf(list_);
    delete layout->replaceWidget(list_, body);
    // Where the window is narrower than the column wants, the list and the pictures give up
    // the same room, the list down to a width that still shows the start of its lines.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
    row->addWidget(list_);
    row->addWidget(this);

    auto* pictures = new QVBoxLayout(this);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures_ = new CoursePictures(heading_, this);
    pictures->addWidget(pictures_, 1);
    stepping_ = new QWidget(&panel_);
    QLayout* stepping = BuildStepping();
    stepping->setContentsMargins(0, 0, 0, 0);
    stepping_->setLayout(stepping);
    layout->insertWidget(at + 1, stepping_);
    prediction_ = new PredictionPanel(heading_, &panel_);
    layout->insertWidget(at + 2, prediction_);
    connect(prediction_, &PredictionPanel::Released, this,
            [this](std::size_t event, const std::string& heard) {
                Arrive(event, heard);
                // The answer field has gone: the next step is a key away.
                if (!heard.empty())
                    (forward_->isEnabled() ? static_cast<QWidget*>(forward_) : slider_)->setFocus();
            });
    // Reading order: the lines, the pictures beside them, the stepping under both, the result.
    std::vector<QWidget*> order = pictures_->ReadingOrder();
    order.insert(order.end(), {back_, slider_, forward_, play_, tempo_, prediction_->PredictCheck,
                               prediction_->Answer, prediction_->CheckButton,
                               prediction_->ShowButton, &result_});
    QWidget* previous = list_;
    for (QWidget* next : order) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    connect(list_, &QListWidget::currentRowChanged, this, &CourseColumn::LineChosen);
    list_->installEventFilter(this);
    for (QAbstractButton* button : panel_.findChildren<QAbstractButton*>())
        button->installEventFilter(this);
    BindKeys(panel_);
    Show({}, QString());
}

// "◀ Zurück", the slider and "Weiter ▶"; under them the step's line, then the playing:
// "Abspielen" and its "Tempo".
QLayout* CourseColumn::BuildStepping() {
    back_ = new QPushButton(QStringLiteral("◀ Zurück"), this);
    back_->setAccessibleName(QStringLiteral("Zurück: Schritt zurück"));
    forward_ = new QPushButton(QStringLiteral("Weiter ▶"), this);
    forward_->setAccessibleName(QStringLiteral("Weiter: Schritt vor"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setAccessibleName(QStringLiteral("Schritt"));
    slider_->setPageStep(5);
    stepLine_ = new platform::TLabel(this);
    stepLine_->setTextFormat(Qt::PlainText);
    play_ = new QPushButton(this);
    tempo_ = new QSlider(Qt::Horizontal, this);
    tempo_->setAccessibleName(QStringLiteral("Tempo"));
    tempo_->setRange(1, 2 * MostStepsASecond);
    tempo_->setValue(4);
    tempoLine_ = new platform::TLabel(this);
    tempoLine_->setTextFormat(Qt::PlainText);
    tempoLine_->setBuddy(tempo_);
    auto* stepping = new QHBoxLayout;
    stepping->addWidget(back_);
    stepping->addWidget(slider_, 1);
    stepping->addWidget(forward_);
    auto* playing = new QHBoxLayout;
    playing->addWidget(play_);
    playing->addWidget(tempoLine_);
    playing->addWidget(tempo_, 1);
    auto* rows = new QVBoxLayout;
    rows->addLayout(stepping);
    rows->addWidget(stepLine_);
    rows->addLayout(playing);
    connect(back_, &QPushButton::clicked, this, [this] {
        if (event_ > 0)
            StepTo(event_ - 1);
    });
    connect(forward_, &QPushButton::clicked, this, [this] { StepTo(event_ + 1, true); });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (!updating_)
            StepTo(static_cast<std::size_t>(std::max(value, 1) - 1));
    });
    connect(play_, &QPushButton::clicked, this, [this] { SetPlaying(!Playing()); });
    connect(tempo_, &QSlider::valueChanged, this, [this] { ShowTempo(); });
    connect(&playTimer_, &QTimer::timeout, this, &CourseColumn::PlayStep);
    ShowTempo();
    SetPlaying(false);
    return rows;
}

bool CourseColumn::Playing() const {
    return playTimer_.isActive();
}

// Playing starts from the course's start where it stands at its end.
void CourseColumn::SetPlaying(bool playing) {
    const std::size_t count = steps_.events.size();
    if (playing && (count < 2 || prediction_->Asking()))
        playing = false;
    if (playing) {
        if (event_ + 1 >= count)
            StepTo(0);
        playTimer_.start();
    } else {
        playTimer_.stop();
    }
    const QString caption = playing ? QStringLiteral("Anhalten") : QStringLiteral("Abspielen");
    play_->setText(caption);
    play_->setAccessibleName(caption);
}

void CourseColumn::PlayStep() {
    if (event_ + 1 < steps_.events.size())
        StepTo(event_ + 1, true);
    // It stops at the course's end and where a question of "Vorhersagen" waits for its answer.
    if (event_ + 1 >= steps_.events.size() || prediction_->Asking())
        SetPlaying(false);
}

// Half steps a second: "0,5 Schritte/s" to "10 Schritte/s".
void CourseColumn::ShowTempo() {
    const int halves = tempo_->value();
    std::string speed = platform::IntToStr(static_cast<std::int64_t>(halves / 2));
    if (halves % 2 != 0) {
        const char32_t separator = platform::DecimalSeparator();
        speed += QString::fromUcs4(&separator, 1).toStdString() + "5";
    }
    speed += halves == 2 ? " Schritt/s" : " Schritte/s";
    tempoLine_->SetCaption("Tempo: " + speed);
    tempo_->setAccessibleDescription(QString::fromStdString(speed));
    playTimer_.setInterval(2000 / halves);
}

void CourseColumn::BindKeys(QWidget& keys) {
    const auto bind = [this, &keys](Qt::Key key, auto step) {
        auto* shortcut =
            new QShortcut(QKeySequence(key), &keys, step, Qt::WidgetWithChildrenShortcut);
        connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);
    };
    bind(Qt::Key_Left, [this] {
        if (event_ > 0)
            StepTo(event_ - 1);
    });
    bind(Qt::Key_Right, [this] { StepTo(event_ + 1, true); });
    bind(Qt::Key_Home, [this] { StepTo(0); });
    bind(Qt::Key_End, [this] { StepTo(steps_.events.empty() ? 0 : steps_.events.size() - 1); });
    bind(Qt::Key_Space, [this] { SetPlaying(!Playing()); });
}

void CourseColumn::Show(const funktionen::CourseSteps& steps, const QString& result) {
    steps_ = steps;
    marked_ = nullptr;
    current_ = nullptr;
    updating_ = true;
    list_->clear();
    for (const std::string& line : steps_.lines)
        list_->addItem(QString::fromStdString(line));
    result_.setText(result);
    result_.setCursorPosition(0);
    SetPlaying(false);
    // The slider counts the steps from 1, as the step's line says them.
    const int last = static_cast<int>(std::max<std::size_t>(steps_.events.size(), 1));
    slider_->setRange(1, last);
    slider_->setEnabled(last > 1);
    updating_ = false;

    pictures_->Show(steps_);
    const auto any = [this](auto shows) {
        return std::any_of(steps_.events.begin(), steps_.events.end(), shows);
    };
    prediction_->Restart(steps_.events.size());
    prediction_->setVisible(any([](const auto& event) { return event.question.has_value(); }));
    event_ = 0;
    ShowPictures();
}

void CourseColumn::SetEvent(std::size_t event) {
    if (steps_.events.empty())
        return;
    prediction_->Cancel();
    event_ = std::min(event, steps_.events.size() - 1);
    ShowPictures();
}

void CourseColumn::StepTo(std::size_t event, bool asks) {
    if (steps_.events.empty())
        return;
    event = std::min(event, steps_.events.size() - 1);
    if (asks && prediction_->Asking()) {
        prediction_->Answer->setFocus();
        return;
    }
    if (event == event_)
        return;
    const funktionen::CourseEvent& next = steps_.events[event];
    if (asks && event == event_ + 1 && prediction_->Asks(event, next)) {
        prediction_->Ask(event, *next.question);
        pictures_->MarkPart(next.question->part);
        return;
    }
    Arrive(event, std::string());
}

void CourseColumn::Arrive(std::size_t event, const std::string& heard) {
    SetEvent(event);
    std::string told = heard.empty() ? std::string() : heard + " ";
    told += steps_.events[event_].description;
    if (event_ + 1 == steps_.events.size()) {
        const std::string summary = prediction_->ReachedEnd();
        if (!summary.empty())
            told += ". " + summary;
    }
    platform::Announce(*window(), told);
    emit EventChanged(event_);
}

void CourseColumn::ShowPictures() {
    const std::size_t count = steps_.events.size();
    const bool none = count == 0;
    static const funktionen::CourseEvent nothing;
    const funktionen::CourseEvent& shown = none ? nothing : steps_.events[event_];
    updating_ = true;
    if (!none && shown.line < static_cast<std::size_t>(list_->count()))
        ShowLine(static_cast<int>(shown.line));
    else if (none && list_->count() > 0 && Selects())
        list_->setCurrentRow(0);
    slider_->setValue(static_cast<int>(event_) + 1);
    stepLine_->SetCaption(
        none ? std::string()
             : "Schritt " + platform::IntToStr(static_cast<std::int64_t>(event_ + 1)) + " von " +
                   platform::IntToStr(static_cast<std::int64_t>(count)));
    updating_ = false;
    const QString description = QString::fromStdString(shown.description);
    slider_->setAccessibleDescription(description);
    // A button about to be disabled under the focus hands it to the slider, which stays in the
    // column, so that the keys still step.
    for (auto [button, enabled] : {std::pair{back_, !none && event_ > 0},
                                   std::pair{forward_, !none && event_ + 1 < count}}) {
        if (!enabled && button->hasFocus())
            slider_->setFocus();
        button->setEnabled(enabled);
    }
    pictures_->SetEvent(shown);
}

// A line the user picks shows the first event of that line; a line of no event changes
// nothing.
void CourseColumn::LineChosen(int row) {
    if (updating_ || row < 0)
        return;
    const auto found =
        std::find_if(steps_.events.begin(), steps_.events.end(), [row](const auto& event) {
            return event.line == static_cast<std::size_t>(row);
        });
    if (found != steps_.events.end())
        StepTo(static_cast<std::size_t>(found - steps_.events.begin()));
}

void CourseColumn::MarkLine(std::optional<std::size_t> line) {
    if (marked_ != nullptr) {
        marked_->setData(Qt::FontRole, QVariant());
        marked_->setData(Qt::AccessibleDescriptionRole, QVariant());
    }
    marked_ = line && *line < static_cast<std::size_t>(list_->count())
                  ? list_->item(static_cast<int>(*line))
                  : nullptr;
    if (marked_ == nullptr)
        return;
    QFont bold = list_->font();
    bold.setBold(true);
    marked_->setFont(bold);
    marked_->setData(Qt::AccessibleDescriptionRole, MarkedLine);
}

std::vector<const QWidget*> CourseColumn::Pictures() const {
    return pictures_->Pictures();
}

void CourseColumn::SetFitting(bool fitting) {
    pictures_->SetFitting(fitting);
}

bool CourseColumn::HasFocus() const {
    return panel_.isAncestorOf(QApplication::focusWidget());
}

qreal CourseColumn::PictureScale() const {
    return pictures_->Scale();
}

QStringList CourseColumn::ShownLines() const {
    QStringList shown{headingLabel_.Caption()};
    for (int row = 0; row < list_->count(); ++row)
        shown << list_->item(row)->text();
    shown << resultCaption_.Caption() + ' ' + result_.text();
    if (!prediction_->isHidden())
        shown << prediction_->ShownLines();
    return shown;
}

bool CourseColumn::Selects() const {
    return list_->hasFocus();
}

// The event's line selected where the list may have a current line, marked otherwise, and
// scrolled into view either way. A marked line is the only one highlighted: a line selected
// before, with the focus, is no longer the event's.
void CourseColumn::ShowLine(int row) {
    if (current_ != nullptr) {
        current_->setData(Qt::BackgroundRole, QVariant());
        current_->setData(Qt::ForegroundRole, QVariant());
    }
    current_ = list_->item(row);
    if (Selects()) {
        list_->setCurrentRow(row);
    } else {
        if (list_->selectionModel()->hasSelection())
            list_->clearSelection();
        current_->setBackground(list_->palette().brush(QPalette::Highlight));
        current_->setForeground(list_->palette().brush(QPalette::HighlightedText));
    }
    list_->scrollToItem(current_);
}

// The list taking the focus makes the line it marked its current, selected one, so that the keys
// and a screen reader start from the event's line.
bool CourseColumn::eventFilter(QObject* watched, QEvent* event) {
    // Space presses a button or ticks a box of the column, as anywhere, rather than playing.
    if (event->type() == QEvent::ShortcutOverride && watched != list_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        event->accept();
        return false;
    }
    if (watched == list_ && event->type() == QEvent::FocusIn && current_ != nullptr &&
        !current_->isSelected()) {
        updating_ = true;
        ShowLine(list_->row(current_));
        updating_ = false;
    }
    return QWidget::eventFilter(watched, event);
}
