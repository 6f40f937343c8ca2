#pragma once

#include "platform/qt/TLabel.h"
#include "windows/CourseColumn.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

// A panel laid out as a column of the "Ablauf" window is, heading, list and result under each
// other, with its column.
struct ColumnPanel {
    QWidget* panel;
    CourseColumn* column;

    ColumnPanel(const QString& heading, QWidget* parent) : panel(new QWidget(parent)) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new platform::TLabel(panel);
        label->setCaption(heading);
        auto* list = new QListWidget(panel);
        list->setAccessibleName(heading);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        label->setBuddy(list);
        auto* caption = new platform::TLabel(panel);
        caption->setCaption(QStringLiteral("Ergebnis:"));
        auto* result = new QLineEdit(panel);
        result->setReadOnly(true);
        result->setAccessibleName(QStringLiteral("Ergebnis"));
        caption->setBuddy(result);
        auto* row = new QHBoxLayout;
        row->addWidget(caption);
        row->addWidget(result);
        layout->addWidget(label);
        layout->addWidget(list);
        layout->addLayout(row);
        column = new CourseColumn({*panel, *label, *list, *caption, *result});
    }
};
