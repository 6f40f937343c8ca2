// Saves what an X11 window shows as a PNG file. Usage: grab_window <window id> <file.png>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <window id> <file.png>\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(nullptr, 0);
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: could not save window %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
