#pragma once

#include "GUI.h"
#include "platform/qt/TApplication.h"

#include <QString>

// What the result field and the cost line hold before each test, so that a test sees whether
// an action wrote them.
inline const QString Untouched = QStringLiteral("unverändert");

// The question's line as ScriptedUser::BoxLines gives it.
inline const QString Question = QStringLiteral("Nachfrage: Rekursiv berechnen?");

// An error box's line as ScriptedUser::BoxLines gives it.
inline QString ErrorBox(const QString& text) {
    return QString::fromStdString(platform::Application->Title()) + ": " + text;
}

// Empties A, B and C and marks the result field and the cost line Untouched.
inline void ResetForm(TForm1& form) {
    for (platform::TEdit* field : {form.Edit1, form.Edit2, form.Edit3})
        field->SetText("");
    form.Edit4->SetText(Untouched.toStdString());
    form.Label6->SetCaption(Untouched.toStdString());
}
