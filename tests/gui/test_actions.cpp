#include "GUI.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"

#include "RunWithApplication.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

const QString Untouched = QStringLiteral("unverändert");

// Answers every box the application shows while a click runs: the question with the row's
// answer, any other box with OK. Optionally cancels the progress window once it is up. Only
// records: the assertions come after the click, when no box is open any more.
class Operator {
public:
    enum Answer { Yes, No };

    explicit Operator(Answer answer, bool cancelProgress = false) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this, answer, cancelProgress] { Serve(answer, cancelProgress); });
        timer_.start();
    }

    QStringList boxes; // "title: text" of each box, in order
    bool progressShown = false;
    bool formDisabledMeanwhile = false;

private:
    void Serve(Answer answer, bool cancelProgress) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && box->isVisible()) {
            boxes << box->windowTitle() + ": " + box->text();
            QAbstractButton* button = box->button(QMessageBox::Ok);
            if (button == nullptr)
                button = box->button(answer == Yes ? QMessageBox::Yes : QMessageBox::No);
            button->click();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != "ProgressWindow" || !window->isVisible())
                continue;
            progressShown = true;
            formDisabledMeanwhile = !Form1->isEnabled();
            if (cancelProgress)
                window->findChild<QPushButton*>()->click();
        }
    }

    QTimer timer_;
};

const QString Question = QStringLiteral("Nachfrage: Rekursiv berechnen?");

QString ErrorBox(const QString& text) {
    return QString::fromStdString(platform::Application->Title()) + ": " + text;
}

} // namespace

// The four buttons from field text to result, as a user meets them.
class ActionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void clicks_data();
    void clicks();
    void costLine_data();
    void costLine();
    void fieldsReadBeforeAnErrorAreStored();
    void longComputationShowsProgressAndCancels();
    void shortComputationShowsNoProgress();
};

void ActionsTest::initTestCase() {
    platform::Application->CreateForm(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void ActionsTest::init() {
    for (platform::TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3})
        field->SetText("");
    Form1->Edit4->SetText(Untouched.toStdString());
    Form1->Label6->setCaption(Untouched);
}

void ActionsTest::clicks_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("separator"); // the regional separator the row needs, or empty
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("boxes");

    const int yes = Operator::Yes;
    const int no = Operator::No;
    auto integerError = [](const QString& text) {
        return QStringList{ErrorBox("'" + text + "' is not a valid integer value.")};
    };
    auto realError = [](const QString& text) {
        return QStringList{ErrorBox("'" + text + "' is not a valid floating point value.")};
    };

    QTest::newRow("Hofstadter 10") << 1 << "10"
                                   << ""
                                   << "" << yes << ""
                                   << "6" << QStringList();
    QTest::newRow("Hofstadter leading blank") << 1 << " 12"
                                              << ""
                                              << "" << yes << ""
                                              << "8" << QStringList();
    QTest::newRow("Hofstadter hexadecimal") << 1 << "$1F"
                                            << ""
                                            << "" << yes << ""
                                            << "20" << QStringList();
    QTest::newRow("Hofstadter negative") << 1 << "-7"
                                         << ""
                                         << "" << yes << ""
                                         << "1" << QStringList();
    QTest::newRow("Hofstadter empty") << 1 << ""
                                      << ""
                                      << "" << yes << "" << Untouched << integerError("");
    QTest::newRow("Hofstadter trailing blank")
        << 1 << "12 "
        << ""
        << "" << yes << "" << Untouched << integerError("12 ");
    QTest::newRow("Hofstadter beyond its bound")
        << 1 << "100000001"
        << ""
        << "" << yes << "" << Untouched
        << QStringList{ErrorBox("Hofstadter Q ist nur für n bis 100000000 berechenbar.")};

    QTest::newRow("Kapital recursive") << 2 << "1000"
                                       << "5"
                                       << "2" << yes << "."
                                       << "1102.5" << QStringList{Question};
    QTest::newRow("Kapital iterative") << 2 << "1000"
                                       << "5"
                                       << "2" << no << "."
                                       << "1102.5" << QStringList{Question};
    QTest::newRow("Kapital blanks around reals") << 2 << " 100 "
                                                 << "10 "
                                                 << "3" << no << "."
                                                 << "133.1" << QStringList{Question};
    QTest::newRow("Kapital German recursive") << 2 << "1000"
                                              << "5"
                                              << "2" << yes << ","
                                              << "1102,5" << QStringList{Question};
    QTest::newRow("Kapital German iterative") << 2 << "1000"
                                              << "5"
                                              << "2" << no << ","
                                              << "1102,5" << QStringList{Question};
    QTest::newRow("Kapital German decimal comma") << 2 << "1000,5"
                                                  << "0"
                                                  << "1" << no << ","
                                                  << "1000,5" << QStringList{Question};
    QTest::newRow("Kapital German thousands separator")
        << 2 << "1.000,5"
        << "5"
        << "2" << yes << "," << Untouched << realError("1.000,5");
    QTest::newRow("Kapital point where the comma belongs")
        << 2 << "1000.5"
        << "5"
        << "2" << yes << "," << Untouched << realError("1000.5");
    QTest::newRow("Kapital comma where the point belongs")
        << 2 << "1000,5"
        << "5"
        << "2" << yes << "." << Untouched << realError("1000,5");
    QTest::newRow("Kapital letters in C asks nothing")
        << 2 << "1000"
        << "5"
        << "abc" << yes << "" << Untouched << integerError("abc");
    QTest::newRow("Kapital empty B") << 2 << "1000"
                                     << ""
                                     << "2" << yes << "" << Untouched << realError("");
    QTest::newRow("Kapital overflow recursive")
        << 2 << "1E300"
        << "100"
        << "30" << yes << "" << Untouched
        << QStringList{Question, ErrorBox("Floating point overflow.")};
    QTest::newRow("Kapital overflow iterative")
        << 2 << "1E300"
        << "100"
        << "30" << no << "" << Untouched
        << QStringList{Question, ErrorBox("Floating point overflow.")};
    QTest::newRow("Kapital too many years for the recursion")
        << 2 << "1"
        << "1"
        << "2147483647" << yes << "" << Untouched
        << QStringList{Question, ErrorBox("Stack overflow.")};
    QTest::newRow("Kapital many years settle at once iterative") << 2 << "1"
                                                                 << "0"
                                                                 << "2147483647" << no << ""
                                                                 << "1" << QStringList{Question};

    QTest::newRow("ggT recursive") << 3 << "12"
                                   << "18"
                                   << "" << yes << ""
                                   << "6" << QStringList{Question};
    QTest::newRow("ggT zero first recursive") << 3 << "0"
                                              << "18"
                                              << "" << yes << ""
                                              << "18" << QStringList{Question};
    QTest::newRow("ggT zero first iterative") << 3 << "0"
                                              << "18"
                                              << "" << no << ""
                                              << "0" << QStringList{Question};
    QTest::newRow("ggT negative recursive") << 3 << "4"
                                            << "-6"
                                            << "" << yes << ""
                                            << "-2" << QStringList{Question};
    QTest::newRow("ggT negative iterative") << 3 << "4"
                                            << "-6"
                                            << "" << no << ""
                                            << "4" << QStringList{Question};
    QTest::newRow("ggT smallest integer by -1") << 3 << "-2147483648"
                                                << "-1"
                                                << "" << yes << ""
                                                << "-1" << QStringList{Question};
    QTest::newRow("ggT letters in B") << 3 << "12"
                                      << "x"
                                      << "" << yes << "" << Untouched << integerError("x");

    QTest::newRow("Palindrom recursive") << 4 << "abc"
                                         << ""
                                         << "" << yes << ""
                                         << "abccba" << QStringList{Question};
    QTest::newRow("Palindrom iterative") << 4 << "abc"
                                         << ""
                                         << "" << no << ""
                                         << "abccba" << QStringList{Question};
    QTest::newRow("Palindrom empty") << 4 << ""
                                     << ""
                                     << "" << yes << ""
                                     << "" << QStringList{Question};
    QTest::newRow("Palindrom digits and blanks") << 4 << "12 3 "
                                                 << ""
                                                 << "" << no << ""
                                                 << "12 3  3 21" << QStringList{Question};
    QTest::newRow("Palindrom whole characters")
        << 4 << "Zoë👍🏽"
        << ""
        << "" << yes << ""
        << "Zoë👍🏽👍🏽ëoZ" << QStringList{Question};
}

void ActionsTest::clicks() {
    QFETCH(int, button);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(int, answer);
    QFETCH(QString, separator);
    QFETCH(QString, result);
    QFETCH(QStringList, boxes);
    if (!separator.isEmpty() && QString(QChar(platform::DecimalSeparator())) != separator)
        QSKIP("needs other regional settings");

    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    Form1->Edit3->SetText(c.toStdString());
    Operator user(static_cast<Operator::Answer>(answer));
    platform::TButton* buttons[] = {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button4};
    buttons[button - 1]->click();

    QCOMPARE(user.boxes, boxes);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), result);
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), a);
    if (result == Untouched)
        QCOMPARE(Form1->Label6->Caption(), Untouched);
    else
        QVERIFY(Form1->Label6->Caption() != Untouched);
}

// The line under the result, one row per button and answer. "%T" stands for the time, which
// has two significant digits in the regional format.
void ActionsTest::costLine_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("separator"); // the regional separator the row needs, or empty
    QTest::addColumn<QString>("line");

    const int yes = Operator::Yes;
    const int no = Operator::No;
    QTest::newRow("Hofstadter 30") << 1 << "30"
                                   << ""
                                   << "" << yes << ""
                                   << "Rekursiv: 2 Ebenen, 141 Aufrufe, %T; ohne Tabelle: "
                                      "9229053 Aufrufe";
    QTest::newRow("Hofstadter 60") << 1 << "60"
                                   << ""
                                   << "" << yes << ""
                                   << "Rekursiv: 2 Ebenen, 291 Aufrufe, %T; ohne Tabelle: "
                                      "17209718842057 Aufrufe";
    QTest::newRow("Hofstadter initial term") << 1 << "1"
                                             << ""
                                             << "" << yes << ""
                                             << "Rekursiv: 1 Ebene, 1 Aufruf, %T; ohne "
                                                "Tabelle: 1 Aufruf";
    QTest::newRow("Hofstadter beyond 64 bits") << 1 << "88"
                                               << ""
                                               << "" << yes << "."
                                               << "Rekursiv: 2 Ebenen, 431 Aufrufe, %T; ohne "
                                                  "Tabelle: mehr als 9.2·10^18 Aufrufe";
    QTest::newRow("Hofstadter German beyond 64 bits")
        << 1 << "88"
        << ""
        << "" << yes << ","
        << "Rekursiv: 2 Ebenen, 431 Aufrufe, %T; ohne Tabelle: mehr als 9,2·10^18 Aufrufe";
    QTest::newRow("Kapital recursive") << 2 << "1000"
                                       << "5"
                                       << "2" << yes << ""
                                       << "Rekursiv: 3 Ebenen, 3 Aufrufe, %T";
    QTest::newRow("Kapital iterative") << 2 << "1000"
                                       << "5"
                                       << "2" << no << ""
                                       << "Iterativ: 2 Schritte, %T";
    QTest::newRow("Kapital iterative settles at once") << 2 << "1"
                                                       << "0"
                                                       << "2147483647" << no << ""
                                                       << "Iterativ: 1 Schritt, %T";
    QTest::newRow("ggT recursive") << 3 << "12"
                                   << "18"
                                   << "" << yes << ""
                                   << "Rekursiv: 4 Ebenen, 4 Aufrufe, %T";
    QTest::newRow("ggT iterative") << 3 << "12"
                                   << "18"
                                   << "" << no << ""
                                   << "Iterativ: 2 Schritte, %T";
    QTest::newRow("ggT zero first iterative") << 3 << "0"
                                              << "18"
                                              << "" << no << ""
                                              << "Iterativ: 0 Schritte, %T";
    QTest::newRow("Palindrom recursive") << 4 << "abc"
                                         << ""
                                         << "" << yes << ""
                                         << "Rekursiv: 4 Ebenen, 4 Aufrufe, %T";
    QTest::newRow("Palindrom iterative") << 4 << "abc"
                                         << ""
                                         << "" << no << ""
                                         << "Iterativ: 3 Schritte, %T";
}

void ActionsTest::costLine() {
    QFETCH(int, button);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(int, answer);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    const QString regional(QChar(platform::DecimalSeparator()));
    if (!separator.isEmpty() && regional != separator)
        QSKIP("needs other regional settings");

    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    Form1->Edit3->SetText(c.toStdString());
    Operator user(static_cast<Operator::Answer>(answer));
    platform::TButton* buttons[] = {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button4};
    buttons[button - 1]->click();

    const QString point = QRegularExpression::escape(regional);
    const QString time =
        "(0|[1-9]\\d?0*|0" + point + "0*[1-9][1-9]?|[1-9]" + point + "[1-9]) (µs|ms|s)";
    const QStringList parts = line.split("%T");
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(parts[0]) + time + QRegularExpression::escape(parts[1])));
    const QString shown = Form1->Label6->Caption();
    QVERIFY2(pattern.match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Label6)->text(QAccessible::Name), shown);
}

void ActionsTest::fieldsReadBeforeAnErrorAreStored() {
    Form1->Edit1->SetText("250");
    Form1->Edit2->SetText("4");
    Form1->Edit3->SetText("abc");
    Operator user(Operator::Yes);
    Form1->Button2->click();
    QCOMPARE(Real1, 250.0);
    QCOMPARE(Real2, 4.0);
    QCOMPARE(user.boxes.size(), 1);
}

void ActionsTest::longComputationShowsProgressAndCancels() {
    // The capital grows every year, so all two billion years would be computed.
    Form1->Edit1->SetText("1");
    Form1->Edit2->SetText(
        QString("0%10000001").arg(QChar(platform::DecimalSeparator())).toStdString());
    Form1->Edit3->SetText("2147483647");
    Operator user(Operator::No, true);
    Form1->Button2->click();
    QVERIFY(user.progressShown);
    QVERIFY(user.formDisabledMeanwhile);
    QCOMPARE(user.boxes, QStringList{Question});
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), Untouched);
    QCOMPARE(Form1->Label6->Caption(), Untouched);
    QVERIFY(Form1->isEnabled());

    Form1->Edit1->SetText("10");
    Operator next(Operator::Yes);
    Form1->Button1->click();
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("6"));
}

void ActionsTest::shortComputationShowsNoProgress() {
    Form1->Edit1->SetText("100000");
    Operator user(Operator::Yes);
    Form1->Button1->click();
    QVERIFY(!user.progressShown);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("48157"));
}

int main(int argc, char** argv) {
    return RunWithApplication<ActionsTest>(argc, argv);
}

#include "test_actions.moc"
