// A minimal Qt window with the program's controls, shown at once: the baseline of
// startup_to_map.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Übungen Rekursion");
    window.setGeometry(776, 226, 279, 194);
    for (const char* caption : {"A", "B", "C", "Ergebnis: "})
        new QLabel(caption, &window);
    for (int i = 0; i < 4; ++i)
        new QLineEdit(&window);
    for (const char* caption : {"Hofstadter Q", "Kapital", "ggT (A,B)", "Palindrom"})
        new QPushButton(caption, &window);
    window.show();
    return QApplication::exec();
}
