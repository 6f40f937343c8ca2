#pragma once

#include "platform/core/ApplicationText.h"
#include "platform/core/MessageBoxCodes.h"

#include <QObject>
#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QTranslator;
class QWidget;

namespace platform {

class ApplicationIcon;
class OwnedMessageBox;
class TForm;

// The one application object: owns Qt's application, the forms, the title and the icon.
// Constructing it sets the global Application; no window may exist before.
class TApplication : public QObject {
    Q_OBJECT

public:
    // Qt sees only argv[0]: the program takes no command line. Without a display the process
    // ends here with one line on standard error and exit code 1, as on a screen Qt cannot paint.
    explicit TApplication(char** argv);
    ~TApplication() override;

    // Loads Qt's translations for the system language and reads the regional settings.
    void Initialize();

    // Creates a form from its description and binds its buttons' click handlers by name.
    // The first form created becomes the main window.
    template <class F> void CreateForm(F*& form) {
        form = new F();
        AdoptForm(form);
    }

    // Shows the main window and processes messages until it is closed, or destroyed from
    // outside (ForeignDestroyWatch).
    void Run();

    const std::string& Title() const { return title_; }
    QWidget* MainForm() const;

    // A box owned by the main window and modal for the application; answers IDOK, IDYES,
    // IDNO, or IDCANCEL when closed without a button. The other windows keep their look and
    // refuse input rather than being blocked by Qt's modality, so that closing the main
    // window still quits: the box then answers No.
    // A click that comes as the box appears presses none of its buttons (ClickGuard).
    int MessageBox(const std::string& text, const std::string& caption, int flags);

    // Runs a click's handler now or, while another handler runs, once that one has ended, so
    // handlers never nest whatever sends the click: mouse, keys, a shortcut, an accessibility
    // action or a call to click().
    void DispatchClick(std::function<void()> handler);
    // Forgets the clicks held back so far, as a long computation or a quit drops held-back input.
    void DropHeldBackClicks();

    // The error display: shows the error's message under the title with a stop icon and OK.
    // Silent for EAbort; std::bad_alloc is "Out of memory" (EOutOfMemory), any other type of
    // error gets a generic message.
    void HandleException(std::exception_ptr error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AdoptForm(TForm* form);
    void BindClickHandlers(TForm& form);

    std::string title_;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<ApplicationIcon> icon_;
    std::unique_ptr<QTranslator> translator_;
    std::vector<std::unique_ptr<TForm>> forms_;
    // The box shown last, shown again for the same message: building one costs more than
    // showing it (its window, the window's icon, the buttons' icons).
    std::unique_ptr<OwnedMessageBox> box_;
    bool handlerRunning_ = false;
    std::deque<std::function<void()>> heldBackClicks_;
};

extern TApplication* Application;

} // namespace platform
