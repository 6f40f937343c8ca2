#include "GUI.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/TEdit.h"

#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <utility>

namespace {

const QString Before = QStringLiteral("ab");

const QString Letter = QStringLiteral("x");
const QString ThumbWithSkinTone = QStringLiteral("\U0001F44D\U0001F3FD");
const QString LetterWithAccent = QStringLiteral("e\u0301");
const QString Accent = QStringLiteral("\u0301");

QString TooLong() {
    return ErrorBox("Der Text ist zu lang: höchstens 5000 Zeichen.");
}

constexpr int Limit = static_cast<int>(platform::TEdit::CharacterLimit);

QString Field(platform::TEdit* field) {
    return QString::fromStdString(field->Text());
}

// Puts `before` into the field with the cursor at its end.
void Prepare(platform::TEdit* field, const QString& before) {
    field->SetText(before.toStdString());
    field->setFocus();
    field->end(false);
}

// Opens the field's context menu and chooses its Paste; false if the menu has none.
bool PasteFromTheContextMenu(platform::TEdit* field) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&Paste"))
            paste = action;
    if (paste != nullptr)
        paste->trigger();
    menu->close();
    return paste != nullptr;
}

} // namespace

// Long texts in the fields: each is held whole or refused with the error box, and a refused
// one leaves the field exactly as it was.
class FieldsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pastedTexts_data();
    void pastedTexts();
    void typingAtTheLimit();
    void screenReaderEdits_data();
    void screenReaderEdits();
    void palindromeResults_data();
    void palindromeResults();
};

void FieldsTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void FieldsTest::init() {
    ResetForm(*Form1);
}

// Every way to paste meets the same check: the key and the context menu's Paste, found as the
// user finds it, by its text, whatever Qt connects it to.
void FieldsTest::pastedTexts_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("byMenu");
    const struct {
        const char* name;
        QString pasted;
        bool held;
    } texts[] = {
        // Field A holds "ab" before each paste, so 4998 more characters reach the limit.
        {"ASCII up to the limit", Letter.repeated(Limit - 2), true},
        {"ASCII one beyond", Letter.repeated(Limit - 1), false},
        {"100000 ASCII characters", Letter.repeated(100'000), false},
        {"1000000 ASCII characters", Letter.repeated(1'000'000), false},
        {"emoji up to the limit", ThumbWithSkinTone.repeated(Limit - 2), true},
        {"200000 emoji", ThumbWithSkinTone.repeated(200'000), false},
        // 9996 UTF-16 units, but the characters count.
        {"accented letters up to the limit", LetterWithAccent.repeated(Limit - 2), true},
        // One character each, but Qt lays out every mark.
        {"letter with 30 accents", "b" + Accent.repeated(30), true},
        {"letter with 31 accents", "b" + Accent.repeated(31), false},
        {"letter with 50000 accents", "b" + Accent.repeated(50'000), false},
        {"letter with a million accents", "b" + Accent.repeated(1'000'000), false},
    };
    for (const auto& text : texts) {
        QTest::addRow("%s by the key", text.name) << text.pasted << text.held << false;
        QTest::addRow("%s by the context menu", text.name) << text.pasted << text.held << true;
    }
}

void FieldsTest::pastedTexts() {
    QFETCH(QString, pasted);
    QFETCH(bool, held);
    QFETCH(bool, byMenu);
    QGuiApplication::clipboard()->setText(pasted);
    for (platform::TEdit* field : {Form1->Edit1, Form1->Edit4}) {
        Prepare(field, Before);
        ScriptedUser user(Answer::Yes);
        if (byMenu)
            QVERIFY(PasteFromTheContextMenu(field));
        else
            QTest::keySequence(field, QKeySequence::Paste);
        // Refused before Qt inserts anything: the box comes during the paste, not afterwards
        // from the validator that guards typing.
        const QStringList duringThePaste = user.BoxLines();
        QCoreApplication::processEvents();
        const QStringList expected = held ? QStringList() : QStringList{TooLong()};
        QCOMPARE(duringThePaste, expected);
        QCOMPARE(user.BoxLines(), expected);
        QCOMPARE(Field(field), held ? Before + pasted : Before);
    }
}

void FieldsTest::typingAtTheLimit() {
    const QString full = ThumbWithSkinTone.repeated(Limit - 1);
    Prepare(Form1->Edit1, full);
    QTest::keyClick(Form1->Edit1, Qt::Key_Z);
    QCOMPARE(Field(Form1->Edit1), full + "z");
    ScriptedUser user(Answer::Yes);
    QTest::keyClick(Form1->Edit1, Qt::Key_Z);
    // The box comes once Qt has finished with the key.
    QTRY_COMPARE(user.BoxLines(), QStringList{TooLong()});
    QCOMPARE(Field(Form1->Edit1), full + "z");
    // A key that adds no character is still welcome.
    QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
    QCOMPARE(Field(Form1->Edit1), full);
}

// What an assistive technology asks of a field over AT-SPI, through Qt's accessible
// interfaces: SetTextContents replaces the whole text, InsertText inserts at an offset.
enum class ScreenReaderEdit { SetValue, ReplaceAll, InsertAtEnd, InsertAtStart, ReplaceTwice };
Q_DECLARE_METATYPE(ScreenReaderEdit)

void FieldsTest::screenReaderEdits_data() {
    QTest::addColumn<ScreenReaderEdit>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("held");
    using enum ScreenReaderEdit;
    // Field A holds "ab" before each edit.
    QTest::newRow("value up to the limit") << SetValue << Letter.repeated(Limit) << true;
    QTest::newRow("value one beyond") << SetValue << Letter.repeated(Limit + 1) << false;
    QTest::newRow("contents up to the limit") << ReplaceAll << Letter.repeated(Limit) << true;
    QTest::newRow("contents one beyond") << ReplaceAll << Letter.repeated(Limit + 1) << false;
    QTest::newRow("contents of a letter with 31 accents")
        << ReplaceAll << "b" + Accent.repeated(31) << false;
    QTest::newRow("insert up to the limit") << InsertAtEnd << Letter.repeated(Limit - 2) << true;
    QTest::newRow("insert one beyond") << InsertAtEnd << Letter.repeated(Limit - 1) << false;
    QTest::newRow("insert at the start one beyond")
        << InsertAtStart << Letter.repeated(Limit - 1) << false;
    QTest::newRow("contents refused again while the box is up")
        << ReplaceTwice << Letter.repeated(Limit + 1) << false;
}

void FieldsTest::screenReaderEdits() {
    QFETCH(ScreenReaderEdit, edit);
    QFETCH(QString, text);
    QFETCH(bool, held);
    for (platform::TEdit* field : {Form1->Edit1, Form1->Edit4}) {
        Prepare(field, Before);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        const auto replaceAll = [&] {
            editable->replaceText(0, accessible->textInterface()->characterCount(), text);
        };
        // The second edit comes while the first one's box is up, as screen readers do not wait.
        bool again = edit == ScreenReaderEdit::ReplaceTwice;
        ScriptedUser user([&](QMessageBox& box) {
            if (std::exchange(again, false))
                replaceAll();
            box.button(QMessageBox::Ok)->click();
        });
        switch (edit) {
        case ScreenReaderEdit::SetValue:
            accessible->setText(QAccessible::Value, text);
            break;
        case ScreenReaderEdit::ReplaceAll:
        case ScreenReaderEdit::ReplaceTwice:
            replaceAll();
            break;
        case ScreenReaderEdit::InsertAtEnd:
            editable->insertText(static_cast<int>(Before.size()), text);
            break;
        case ScreenReaderEdit::InsertAtStart:
            editable->insertText(0, text);
            break;
        }
        QCOMPARE(Field(field),
                 held ? (edit == ScreenReaderEdit::InsertAtEnd ? Before + text : text) : Before);
        // The box follows once the edit has returned.
        if (!held)
            QTRY_COMPARE(user.BoxLines(), QStringList{TooLong()});
        QCoreApplication::processEvents();
        QCOMPARE(user.BoxLines(), held ? QStringList() : QStringList{TooLong()});
    }
}

void FieldsTest::palindromeResults_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("result"); // empty: refused
    QTest::newRow("ASCII to exactly the limit")
        << Letter.repeated(Limit / 2) << Letter.repeated(Limit);
    QTest::newRow("ASCII one beyond") << Letter.repeated(Limit / 2) + "y" << QString();
    QTest::newRow("emoji to exactly the limit")
        << ThumbWithSkinTone.repeated(Limit / 2) << ThumbWithSkinTone.repeated(Limit);
    QTest::newRow("the longest field A") << ThumbWithSkinTone.repeated(Limit) << QString();
    // 5002 characters as the routine builds them, 5000 as the field holds them: the flag's
    // halves meet in the middle, and the lone accent joins the last letter.
    const QString accent = QStringLiteral("\u0301");
    const QString flagHalf = QStringLiteral("\U0001F1E9");
    const QString letters = Letter.repeated(Limit / 2 - 1);
    QTest::newRow("characters that join in the field, to exactly the limit")
        << accent + letters + flagHalf << accent + letters + flagHalf + flagHalf + letters + accent;
}

void FieldsTest::palindromeResults() {
    QFETCH(QString, a);
    QFETCH(QString, result);
    Form1->Edit1->SetText(a.toStdString());
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        ScriptedUser user(answer);
        Form1->Button4->click();
        QStringList boxes{Question};
        if (result.isEmpty())
            boxes << TooLong();
        QCOMPARE(user.BoxLines(), boxes);
        // Never blank: the palindrome or what the field held before.
        QCOMPARE(Field(Form1->Edit4), result.isEmpty() ? Untouched : result);
        QCOMPARE(Field(Form1->Edit1), a);
    }
}

int main(int argc, char** argv) {
    return RunWithApplication<FieldsTest>(argc, argv);
}

#include "test_fields.moc"
