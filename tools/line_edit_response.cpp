// Measures how long Qt's line edit takes to answer a key at the end of a long text, for the
// kinds of text below at growing numbers of code points: the figures behind the fields' limits
// (characters, code points, marks on one letter). Run it under the platform to judge, e.g.
// `scripts/with-xvfb.sh build/release/tools/line_edit_response`.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int Keys = 7;

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median time from a key press until the field has repainted.
double KeyMilliseconds(QLineEdit& field) {
    std::vector<double> times;
    for (int key = 0; key < Keys; ++key) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&field, Qt::Key_X);
        field.repaint();
        QApplication::processEvents();
        times.push_back(Milliseconds(timer));
    }
    std::sort(times.begin(), times.end());
    return times[Keys / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    const struct {
        const char* name;
        QString character;
    } kinds[] = {
        {"ASCII", QStringLiteral("x")},
        {"emoji with skin tone", QStringLiteral("\U0001F44D\U0001F3FD")},
        {"family emoji", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"e with combining accent", QStringLiteral("e\u0301")},
        {"x with enclosing circle", QStringLiteral("x\u20DD")},
        {"b with 30 accents", QStringLiteral("b") + QStringLiteral("\u0301").repeated(30)}};
    for (const auto& kind : kinds) {
        const auto codePoints = static_cast<int>(kind.character.toUcs4().size());
        for (const int total : {1'000, 5'000, 10'000, 20'000, 50'000, 100'000}) {
            const int length = total / codePoints;
            QLineEdit field;
            field.setMaxLength(std::numeric_limits<int>::max());
            field.resize(209, 21);
            field.show();
            if (!QTest::qWaitForWindowExposed(&field))
                return 1;
            QElapsedTimer timer;
            timer.start();
            field.setText(kind.character.repeated(length));
            field.repaint();
            QApplication::processEvents();
            const double set = Milliseconds(timer);
            std::printf("%-24s %7d code points, %6d characters: set %7.1f ms, key %7.1f ms\n",
                        kind.name, length * codePoints, length, set, KeyMilliseconds(field));
        }
    }
    return 0;
}
