#include "FormDescription.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <QXmlStreamReader>

namespace {

// Each widget of the description with its class, and the tab stops, in the file's order.
struct Description {
    QList<std::pair<QString, QString>> widgets; // name, class
    QStringList tabOrder;
};

Description ReadDescription() {
    Description description;
    QFile file(QStringLiteral(REKURSION_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", REKURSION_FORM_FILE);
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"widget")
            description.widgets.append({xml.attributes().value("name").toString(),
                                        xml.attributes().value("class").toString()});
        else if (xml.name() == u"tabstop")
            description.tabOrder << xml.readElementText();
    }
    if (xml.hasError())
        qFatal("%s: %s", REKURSION_FORM_FILE, qPrintable(xml.errorString()));
    return description;
}

const Description& TheDescription() {
    static const Description description = ReadDescription();
    return description;
}

// Every widget's "geometry" (the form's "Bounds") from the .ui file, by object name.
QHash<QString, QRect> ReadGeometries() {
    QHash<QString, QRect> geometries;
    QFile file(QStringLiteral(REKURSION_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", REKURSION_FORM_FILE);
    QXmlStreamReader xml(&file);
    QStringList widgets;
    QString property;
    QRect rect;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"widget")
                widgets << xml.attributes().value("name").toString();
            else if (name == u"rect")
                rect = QRect();
            else if (name == u"property")
                property = xml.attributes().value("name").toString();
            else if (name == u"x")
                rect.moveLeft(xml.readElementText().toInt());
            else if (name == u"y")
                rect.moveTop(xml.readElementText().toInt());
            else if (name == u"width")
                rect.setWidth(xml.readElementText().toInt());
            else if (name == u"height")
                rect.setHeight(xml.readElementText().toInt());
        } else if (xml.isEndElement()) {
            if (name == u"widget")
                widgets.removeLast();
            else if (name == u"rect" && (property == "geometry" || property == "Bounds"))
                geometries.insert(widgets.last(), rect);
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", REKURSION_FORM_FILE, qPrintable(xml.errorString()));
    return geometries;
}

} // namespace

QRect DesignGeometry(const QString& name) {
    static const QHash<QString, QRect> geometries = ReadGeometries();
    if (!geometries.contains(name))
        qFatal("%s has no geometry for %s", REKURSION_FORM_FILE, qPrintable(name));
    return geometries.value(name);
}

QStringList DesignControls(const QString& className) {
    QStringList names;
    for (const auto& [name, widgetClass] : TheDescription().widgets)
        if (widgetClass == className)
            names << name;
    return names;
}

QStringList DesignPlacedControls() {
    QStringList names;
    for (const auto& [name, widgetClass] : TheDescription().widgets)
        if (name != "Form1")
            names << name;
    return names;
}

QStringList DesignTabOrder() {
    return TheDescription().tabOrder;
}

QString FormFile(const QString& path) {
    return QStringLiteral(REKURSION_SOURCE_DIR "/src/") + path;
}

QStringList FormFiles() {
    const QDir source(FormFile(""));
    QStringList paths;
    QDirIterator files(source.path(), {"*.ui"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << source.relativeFilePath(files.next());
    paths.sort();
    return paths;
}

namespace {

QStringList DescribedWidgets(const QString& form) {
    QFile file(FormFile(form));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QStringList names;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"widget")
            names << xml.attributes().value("name").toString();
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(xml.errorString()));
    return names;
}

} // namespace

QStringList ControlsAtOdds(const QWidget& window, const QString& form) {
    QList<const QWidget*> controls;
    QStringList odds;
    for (const QString& name : DescribedWidgets(form)) {
        const auto* control = window.findChild<const QWidget*>(name);
        if (control == nullptr && name != window.objectName())
            odds << name + " is not in the window";
        else if (control != nullptr && control->isVisible())
            controls << control;
    }
    const auto within = [&window](const QWidget* control) {
        return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    };
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect rect = within(controls[i]);
        if (!window.rect().contains(rect))
            odds << controls[i]->objectName() + " reaches beyond the window";
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (!controls[i]->isAncestorOf(controls[j]) &&
                !controls[j]->isAncestorOf(controls[i]) && rect.intersects(within(controls[j])))
                odds << controls[i]->objectName() + " overlaps " + controls[j]->objectName();
    }
    return odds;
}
