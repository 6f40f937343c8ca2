#include "windows/GrowthForm.h"

#include "pictures/PictureExport.h"

#include "course/Observers.h"
#include "course/Tally.h"
#include "funktionen/growth/Words.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/Progress.h"
#include "platform/core/convert.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/Zoom.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <array>
#include <utility>

using funktionen::GrowthPoint;
using funktionen::GrowthQuantity;
using funktionen::GrowthSeries;

namespace {

constexpr const char* Copied = "In die Zwischenablage kopiert";

// The quantities in the order the selector lists them.
constexpr std::array<GrowthQuantity, 3> Quantities = {GrowthQuantity::Time, GrowthQuantity::Work,
                                                      GrowthQuantity::Stack};

std::string TableHeader(const TGrowthForm::Request& request) {
    std::string header =
        "Reihe\t" + request.sizeName + "\tZeit in s\tEbenen\tAufrufe\tSchritte\tStapel in Bytes";
    if (request.extra.Counted()) {
        header += '\t';
        header += request.extra.column;
    }
    return header + "\tFehler";
}

// GCC 12 at -O3 warns, falsely, that copying a text in front of a temporary string may
// overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// A point's line: plain digits, which a spreadsheet reads as numbers, and the time in seconds.
std::string TableLine(const TGrowthForm::Request& request, const GrowthSeries& series,
                      const GrowthPoint& point) {
    using platform::IntToStr;
    std::string line = series.twin + "\t" + IntToStr(point.size);
    if (point.failed) {
        line += std::string(request.extra.Counted() ? 6 : 5, '\t');
        return line + "\t" + series.error;
    }
    line += "\t" + platform::FloatToStr(point.seconds, platform::DecimalSeparator()) + "\t" +
            IntToStr(point.levels) + "\t" + IntToStr(point.calls) + "\t" + IntToStr(point.steps) +
            "\t" + IntToStr(point.stackBytes);
    if (request.extra.Counted())
        line +=
            "\t" + (point.extra == course::Tally::CountLimit ? "mehr als " + IntToStr(point.extra)
                                                             : IntToStr(point.extra));
    return line + "\t";
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

TGrowthForm::TGrowthForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    SetKeptWhole(true);
    platform::Zoom::Attach(*this);
    // Closing the main window quits, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(QuantityBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < Quantities.size())
            Chart->SetQuantity(Quantities[static_cast<std::size_t>(index)]);
        SlopeLabel->SetCaption(SlopeLine());
    });
    // Shown, the confirmation takes no room from the buttons.
    QSizePolicy confirmation = CopyConfirmation->sizePolicy();
    confirmation.setRetainSizeWhenHidden(true);
    CopyConfirmation->setSizePolicy(confirmation);
    CopyConfirmation->SetCaption(Copied);
    CopyConfirmation->hide();
    GuessPanel->hide();
    GuessResult->hide();
}

// The first time beside its owner, its frame no larger than the owner's screen and wholly on it.
void TGrowthForm::Open(const QWidget& owner) {
    if (!placed_) {
        placed_ = true;
        const QScreen* screen = owner.screen();
        QRect bounds(owner.frameGeometry().topRight() + QPoint(1, 0), frameGeometry().size());
        if (screen != nullptr) {
            const QRect area = screen->availableGeometry();
            bounds.setSize(bounds.size().boundedTo(area.size()));
            bounds.moveTopLeft(platform::PlaceWithin(bounds, area));
        }
        setBounds(bounds);
    }
    show();
    raise();
    activateWindow();
}

void TGrowthForm::Start(const Request& request) {
    request_ = request;
    series_.clear();
    for (const std::string& twin : request_.twins)
        series_.push_back({.twin = twin, .points = {}, .error = {}, .clockSeconds = 0});
    ++measurement_;
    stoppedAt_.reset();
    current_ = request_.computation;
    CopyConfirmation->hide();
    questions_.clear();
    AskGuesses();
    Chart->SetSizes(request_.sizes.front(), request_.sizes.back(), request_.sizeName,
                    request_.lastSize, request_.unfittedSize);
    ShowTitle();
    Refresh();
}

// "Kapital bis C = 10", and once cancelled where; the computation the series belongs to, stale
// once the main window has computed another; why the series is what it is.
void TGrowthForm::ShowTitle() {
    std::string title = request_.exercise + " bis " +
                        funktionen::SizeWords(request_.sizeName, request_.sizes.back());
    if (stoppedAt_)
        title += ", abgebrochen bei " + funktionen::SizeWords(request_.sizeName, *stoppedAt_);
    if (!request_.computation.empty())
        title += current_ == request_.computation
                     ? "\nZur Rechnung " + request_.computation
                     : "\nVeraltet: zur Rechnung " + request_.computation +
                           "; im Hauptfenster ist seither " + current_ + " gerechnet";
    if (!request_.note.empty())
        title += "\n" + request_.note;
    TitleLabel->SetCaption(title);
}

void TGrowthForm::Computed(const std::string& computation) {
    if (computation == current_)
        return;
    current_ = computation;
    ShowTitle();
    if (isVisible() && !request_.computation.empty() && current_ != request_.computation)
        platform::Announce(*this,
                           "Wachstum veraltet: es gehört zur Rechnung " + request_.computation);
}

std::string TGrowthForm::SlopeLine() const {
    if (!stoppedAt_)
        return Chart->Sentence();
    return "Abgebrochen bei " + funktionen::SizeWords(request_.sizeName, *stoppedAt_) +
           "; bis dahin gemessen: " + Chart->Sentence();
}

// The job hands each point to this window through its event queue, with its series so far; the
// queue runs while the computation is awaited, so the chart fills in.
void TGrowthForm::Measure(Request request, const QWidget& owner) {
    Open(owner);
    Start(request);
    Run();
}

void TGrowthForm::GuessFirst(Request request, std::vector<funktionen::GrowthQuestion> questions,
                             const QWidget& owner) {
    Open(owner);
    Start(request);
    questions_ = std::move(questions);
    AskGuesses();
}

// A group box per question, named by it, its choices one radio button each: the arrow keys move
// among them, and "Messen" waits until each question has its choice.
void TGrowthForm::AskGuesses() {
    for (QButtonGroup* group : choices_)
        delete group;
    choices_.clear();
    for (QGroupBox* box : GuessQuestions->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        delete box;
    GuessResult->hide();
    guessed_ = false;
    // Asking, the window shows the questions in the chart's place: nothing is drawn yet, and
    // both would not fit a small screen.
    GuessPanel->setVisible(!questions_.empty());
    Chart->setVisible(questions_.empty());
    QWidget* previous = nullptr;
    for (const funktionen::GrowthQuestion& question : questions_) {
        auto* box = new QGroupBox(QString::fromStdString(question.text), GuessQuestions);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (const funktionen::GrowthGuess guess : funktionen::GrowthGuesses) {
            auto* choice = new QRadioButton(QString::fromUtf8(funktionen::GuessWords(guess)), box);
            group->addButton(choice, static_cast<int>(guess));
            row->addWidget(choice);
            if (previous != nullptr)
                QWidget::setTabOrder(previous, choice);
            previous = choice;
        }
        row->addStretch(1);
        GuessQuestions->layout()->addWidget(box);
        box->show();
        connect(group, &QButtonGroup::idClicked, this, [this] {
            MeasureButton->setEnabled(
                std::all_of(choices_.begin(), choices_.end(),
                            [](const QButtonGroup* choices) { return choices->checkedId() >= 0; }));
        });
        choices_.push_back(group);
    }
    if (previous != nullptr)
        QWidget::setTabOrder(previous, MeasureButton);
    MeasureButton->setEnabled(false);
    // Laid out at once: the arrow keys find the next choice by where it lies.
    layout()->activate();
    if (!choices_.empty())
        choices_.front()->buttons().front()->setFocus();
}

// "Messen": the chart in the questions' place, the focus on the quantity it draws.
void TGrowthForm::MeasureClick([[maybe_unused]] QObject* Sender) {
    if (questions_.empty() || measuring_ || guessed_)
        return;
    guessed_ = true;
    Chart->show();
    QuantityBox->setFocus();
    GuessPanel->hide();
    Run();
}

// Each guess against the fitted law of its question's curve, a line each, prefixed by what it
// asked where there are more questions than one; the end of the measurement tells it.
void TGrowthForm::ShowGuessed() {
    std::string said;
    for (std::size_t at = 0; at < questions_.size(); ++at) {
        const funktionen::GrowthQuestion& question = questions_[at];
        funktionen::GrowthFit fit;
        for (const funktionen::GrowthCurve& curve :
             funktionen::GrowthCurves(series_, question.quantity, request_.extra))
            if (curve.series == 0 && curve.extra == question.extra)
                fit = curve.fit;
        const auto guess = static_cast<funktionen::GrowthGuess>(choices_[at]->checkedId());
        if (!said.empty())
            said += "\n";
        if (questions_.size() > 1)
            said += std::string(question.told) + ": ";
        said += funktionen::GuessLine(guess, fit, question.reason, platform::DecimalSeparator());
    }
    GuessResult->SetCaption(said);
    GuessResult->show();
}

void TGrowthForm::Run() {
    const std::vector<std::string> twins = request_.twins;
    const std::vector<std::int64_t> sizes = request_.sizes;
    const funktionen::GrowthRun run = request_.run;
    const int measurement = measurement_;
    std::vector<GrowthSeries> measured = series_;
    measuring_ = true;
    const auto ended = qScopeGuard([this] {
        measuring_ = false;
        ++measurement_;
    });
    const auto arrived = [this, measurement](const GrowthSeries& series, const GrowthPoint&) {
        QMetaObject::invokeMethod(
            this, [this, measurement, series] { ShowArrived(measurement, series); },
            Qt::QueuedConnection);
    };
    // The runs report their own steps: the progress window shows that it is busy.
    platform::RunComputation(0, [&](platform::Progress& progress) {
        const course::ThreadObservers observers({.progress = &progress});
        measured = funktionen::MeasureSeries(twins, sizes, run, arrived);
    });
    series_ = std::move(measured);
    Ended();
}

// A measurement's end: where it stopped, if it was cancelled, and the law said to a screen
// reader.
void TGrowthForm::Ended() {
    stoppedAt_ = funktionen::StoppedAt(series_, request_.sizes);
    Chart->SetStoppedAt(stoppedAt_);
    ShowTitle();
    Refresh();
    std::string told =
        std::string(stoppedAt_ ? "Wachstum abgebrochen. " : "Wachstum gemessen. ") + SlopeLine();
    if (guessed_) {
        ShowGuessed();
        told += ". " + GuessResult->Caption().toStdString();
    }
    platform::Announce(*this, told);
}

void TGrowthForm::ShowSeries(const Request& request, std::vector<GrowthSeries> series) {
    Start(request);
    series_ = std::move(series);
    Ended();
}

void TGrowthForm::ShowArrived(int measurement, const GrowthSeries& series) {
    if (measurement != measurement_ || !measuring_)
        return;
    for (GrowthSeries& shown : series_)
        if (shown.twin == series.twin && series.points.size() > shown.points.size())
            shown = series;
    Refresh();
}

void TGrowthForm::Refresh() {
    Chart->SetSeries(series_, request_.extra);
    SlopeLabel->SetCaption(SlopeLine());
}

QString TGrowthForm::TableText() const {
    std::string text = TableHeader(request_) + "\n";
    for (const GrowthSeries& series : series_)
        for (const GrowthPoint& point : series.points)
            text += TableLine(request_, series, point) + "\n";
    if (stoppedAt_)
        text +=
            "abgebrochen bei " + request_.sizeName + " = " + platform::IntToStr(*stoppedAt_) + "\n";
    return QString::fromStdString(text);
}

// "Kopieren": the table of points.
void TGrowthForm::CopyClick([[maybe_unused]] QObject* Sender) {
    QGuiApplication::clipboard()->setText(TableText());
    Confirm();
}

void TGrowthForm::Confirm() {
    CopyConfirmation->show();
    platform::Announce(*this, Copied);
}

pictures::PictureContext TGrowthForm::PictureContext() const {
    pictures::PictureContext context;
    context.print = PrintCheck->isChecked();
    const QString quantity = QuantityBox->currentText();
    context.heading << TitleLabel->Caption() << "Messgröße: " + quantity;
    if (!SlopeLabel->Caption().isEmpty())
        context.heading << SlopeLabel->Caption();
    context.title = "Wachstum " + TitleLabel->Caption() + ", " + quantity;
    return context;
}

// "Bild kopieren".
void TGrowthForm::CopyPictureClick([[maybe_unused]] QObject* Sender) {
    pictures::CopyImage({Chart}, PictureContext());
    Confirm();
}

// "Bild speichern …".
void TGrowthForm::SavePictureClick([[maybe_unused]] QObject* Sender) {
    pictures::SaveImage(this, {Chart}, QStringLiteral("Wachstum.png"), PictureContext());
}

// "Schließen".
void TGrowthForm::CloseClick([[maybe_unused]] QObject* Sender) {
    close();
}

void TGrowthForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    platform::TForm::keyPressEvent(event);
}

// The measurement ends as "Abbrechen" ends it; the points stay for the next opening.
void TGrowthForm::closeEvent(QCloseEvent* event) {
    if (measuring_)
        platform::CancelComputation();
    platform::TForm::closeEvent(event);
}
