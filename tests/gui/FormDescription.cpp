#include "FormDescription.h"

#include <QFile>
#include <QHash>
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
