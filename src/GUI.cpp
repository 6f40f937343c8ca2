#include "GUI.h"

#include "ui_GUI.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : platform::TForm(parent), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    Edit1 = ui_->Edit1;
    Label1 = ui_->Label1;
    Label3 = ui_->Label3;
    Edit3 = ui_->Edit3;
    Label4 = ui_->Label4;
    Edit2 = ui_->Edit2;
    Edit4 = ui_->Edit4;
    Label5 = ui_->Label5;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    Button3 = ui_->Button3;
    Button4 = ui_->Button4;
}

TForm1::~TForm1() = default;

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) {}

void TForm1::Button3Click([[maybe_unused]] QObject* Sender) {}

void TForm1::Button4Click([[maybe_unused]] QObject* Sender) {}
