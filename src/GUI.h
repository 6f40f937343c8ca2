#pragma once

#include "platform/core/Text.h"
#include "platform/core/Types.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"

#include <memory>

namespace Ui {
class TForm1;
}

// The exercise window. Its layout is the form description GUI.ui; the application binds
// each button's OnClick there to the handler of that name below. A handler reads and converts
// the fields through the platform layer, asks whether to compute recursively, runs one routine
// of funktionen on the platform's computation thread and writes the result into Edit4 and what
// it cost into Label6. Any error ends the handler at once and reaches the application's error
// display; Edit4 and Label6 then keep their text.
class TForm1 : public platform::TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    platform::TEdit* Edit1;
    platform::TLabel* Label1;
    platform::TLabel* Label3;
    platform::TEdit* Edit3;
    platform::TLabel* Label4;
    platform::TEdit* Edit2;
    platform::TEdit* Edit4;
    platform::TLabel* Label5;
    // How the last result came about: levels and calls of a recursion, steps of a loop, time.
    platform::TLabel* Label6;
    platform::TButton* Button1;
    platform::TButton* Button2;
    platform::TButton* Button3;
    platform::TButton* Button4;

    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Button2Click(QObject* Sender);
    Q_INVOKABLE void Button3Click(QObject* Sender);
    Q_INVOKABLE void Button4Click(QObject* Sender);

private:
    std::unique_ptr<Ui::TForm1> ui_;
};

extern TForm1* Form1;

// The handlers' converted inputs; each handler writes the ones it uses before it reads them.
extern platform::Real Real1;
extern platform::Real Real2;
extern platform::Integer Int1;
extern platform::Integer Int2;
extern platform::Text Text1;
