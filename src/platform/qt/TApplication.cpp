#include "platform/qt/TApplication.h"

#include "platform/core/Exceptions.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/ApplicationIcon.h"
#include "platform/qt/BlockedWindows.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/FocusWindowRelease.h"
#include "platform/qt/ForeignDestroyWatch.h"
#include "platform/qt/OwnedMessageBox.h"
#include "platform/qt/SavedFocus.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TForm.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

namespace platform {

TApplication* Application = nullptr;

namespace {

// Qt keeps a reference to argc; the command line it sees is the program's name alone.
int qtArgc = 1;

const char* const UnknownErrorMessage = "Unbekannter Fehler";

} // namespace

TApplication::TApplication(char** argv) {
    // Kept until Qt is connected, so that the X server never runs without a client meanwhile.
    const DisplayCheck display;
    if (const std::optional<std::string>& missing = display.Missing()) {
        std::fprintf(stderr, "%s: keine grafische Anzeige gefunden (%s)\n",
                     TitleFromPath(argv[0]).c_str(), missing->c_str());
        std::exit(EXIT_FAILURE);
    }
    // GTK's platform theme (QT_QPA_PLATFORMTHEME=gtk3) would start GTK's own accessibility
    // bridge, which puts a second, empty application of this process on the accessibility
    // bus, the one a screen reader finds first. A value the user set stands.
    setenv("NO_AT_BRIDGE", "1", 0);
    Application = this;
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qt_ = std::make_unique<QApplication>(qtArgc, argv);
    // Owned by the application, which it watches.
    qt_->installEventFilter(new FocusWindowRelease(qt_.get()));
    QAccessible::installFactory(&TForm::AccessibleFactory);
    QAccessible::installFactory(&AnnouncementFactory);
    title_ = TitleFromPath(QCoreApplication::applicationFilePath().toStdString());
    // The name becomes the X11 WM_CLASS. No display name: Qt would append it to every caption.
    QCoreApplication::setApplicationName(QString::fromStdString(title_));
    QGuiApplication::setDesktopFileName(QStringLiteral(REKURSION_APPSTREAM_ID));
    icon_ = std::make_unique<ApplicationIcon>();
}

TApplication::~TApplication() {
    box_.reset();
    forms_.clear();
    qt_.reset();
    Application = nullptr;
}

void TApplication::Initialize() {
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
    ReadDecimalSeparator();
    qt_->installEventFilter(this);
    connect(qt_.get(), &QGuiApplication::lastWindowClosed, this, &TApplication::DropHeldBackClicks);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qt_.get() && event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    return QObject::eventFilter(watched, event);
}

void TApplication::AdoptForm(TForm* form) {
    forms_.emplace_back(form);
    BindClickHandlers(*form);
}

// The handler is called through the form's own qt_metacall from inside the try below, so
// no frame of Qt's signal machinery lies between it and the catch: an error never unwinds
// through Qt's event loop. A uic connection would let Qt call the handler directly.
void TApplication::BindClickHandlers(TForm& form) {
    for (TButton* button : form.findChildren<TButton*>()) {
        if (button->OnClick().isEmpty())
            continue;
        const QByteArray signature = button->OnClick().toUtf8() + "(QObject*)";
        const int index = form.metaObject()->indexOfMethod(signature.constData());
        if (index < 0)
            qFatal("%s: no handler %s", qPrintable(form.objectName()), signature.constData());
        button->SetClickAction([this, target = &form, index, button = QPointer<TButton>(button)] {
            // A box or the progress window blocks the window: a click that was on its way (a
            // shortcut's or accessibility action's delayed one) ends here.
            if (BlockedWindows::Blocks(*button))
                return;
            DispatchClick([this, target, index, button] {
                // A held-back click outlives its button when the form goes first.
                if (!button)
                    return;
                try {
                    QObject* sender = button.data();
                    void* arguments[] = {nullptr, &sender};
                    target->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
                } catch (...) {
                    HandleException(std::current_exception());
                }
            });
        });
    }
}

void TApplication::DispatchClick(std::function<void()> handler) {
    heldBackClicks_.push_back(std::move(handler));
    if (handlerRunning_)
        return;
    handlerRunning_ = true;
    while (!heldBackClicks_.empty()) {
        const std::function<void()> next = std::move(heldBackClicks_.front());
        heldBackClicks_.pop_front();
        next();
    }
    handlerRunning_ = false;
}

void TApplication::DropHeldBackClicks() {
    heldBackClicks_.clear();
}

QWidget* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::Run() {
    if (QWidget* main = MainForm())
        main->show();
    const ForeignDestroyWatch watch(MainForm());
    QApplication::exec();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    QWidget* owner = MainForm();
    // A box shown over the one kept (an error while the question is up) is built for once.
    std::unique_ptr<OwnedMessageBox> once;
    OwnedMessageBox* box = box_.get();
    if (box == nullptr || !box->Reusable(owner, text, caption, flags)) {
        auto built = std::make_unique<OwnedMessageBox>(owner, text, caption, flags);
        box = built.get();
        if (box_ != nullptr && box_->Running())
            once = std::move(built);
        else
            box_ = std::move(built);
    }
    // Given back once the other windows are enabled again.
    const SavedFocus focus(SavedFocus::ActivateAgain);
    return box->Run();
}

void TApplication::HandleException(std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        message = EOutOfMemory().Message();
    } catch (...) {
        message = UnknownErrorMessage;
    }
    MessageBox(ErrorBoxText(message), title_, MB_OK | MB_ICONSTOP);
}

} // namespace platform
