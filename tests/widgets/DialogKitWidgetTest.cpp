#include "widgets/DialogKit.h"

#include "support/ContextMenu.h"
#include "support/TypedKeys.h"
#include "widgets/DigitsEntry.h"
#include "widgets/AmountKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QKeySequence>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QRect placeIn(const QWidget* top, const QWidget* w)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

// A form laid out both ways the kit offers: markers in a grid column of their
// own, and fields wrapped with their marker.
TEST(ErrorMarkers, ShowingThemMovesNoField)
{
    QDialog form;
    auto* grid = new QGridLayout(&form);
    QList<QLineEdit*> edits;
    QList<ErrorMarker*> markers;
    for (int row = 0; row < 3; ++row) {
        auto* edit = new QLineEdit(&form);
        auto* marker = new ErrorMarker(&form);
        grid->addWidget(new QLabel(QStringLiteral("Field %1:").arg(row), &form), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(marker, row, 2);
        edits << edit;
        markers << marker;
    }
    for (int row = 3; row < 5; ++row) {
        auto* edit = new QLineEdit(&form);
        ErrorMarker* marker = row == 3 ? new ErrorMarker(&form) : nullptr;
        grid->addWidget(fieldWithMarker(edit, marker), row, 1, 1, 2);
        edits << edit;
        if (marker)
            markers << marker;
    }
    form.show();
    settle();

    QList<QRect> before;
    for (QLineEdit* edit : edits)
        before << placeIn(&form, edit);
    // Wrapped fields with and without a marker end at the same place.
    EXPECT_EQ(before[3].right(), before[4].right());

    for (ErrorMarker* marker : markers)
        marker->show();
    settle();
    for (int i = 0; i < edits.size(); ++i)
        EXPECT_EQ(placeIn(&form, edits[i]), before[i]) << "field " << i;

    markers[1]->hide();
    settle();
    for (int i = 0; i < edits.size(); ++i)
        EXPECT_EQ(placeIn(&form, edits[i]), before[i]) << "field " << i;
}

// A window narrower than its caption is widened for it; a wider one keeps
// its size.
TEST(WindowCaption, FitsTheTitleBar)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);

    QDialog narrow;
    narrow.setWindowTitle(QStringLiteral("Quillastrand - Generate Files"));
    (new QVBoxLayout(&narrow))->addWidget(new QLabel(QStringLiteral("PS Date:"), &narrow));
    fitWidthToTitle(&narrow);
    EXPECT_GE(narrow.width(), metrics.horizontalAdvance(narrow.windowTitle()) + 100);
    EXPECT_GE(narrow.height(), narrow.sizeHint().height());

    QDialog wide;
    wide.setWindowTitle(QStringLiteral("Quillastrand"));
    wide.resize(900, 300);
    fitWidthToTitle(&wide);
    EXPECT_EQ(wide.size(), QSize(900, 300));
}

// An amount edit with the limit of eight digits and a postcode edit, in a shown dialog.
struct DigitsOnlyEdit : ::testing::Test {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QLineEdit* postcode = new QLineEdit(&dialog);

    DigitsOnlyEdit()
    {
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(edit);
        column->addWidget(postcode);
        makeWholeDollars(edit, 8);
        makeDigitsOnly(postcode, kDigitsOnlyTip, 4);
        dialog.show();
        edit->setFocus();
        settle();
    }

    QLabel* tip(QLineEdit* target = nullptr) const
    {
        return (target ? target : edit)->findChild<QLabel*>(QStringLiteral("refusedKeyTip"));
    }
    bool tipShown(QLineEdit* target = nullptr) const { return tip(target) && tip(target)->isVisible(); }
    QString tipText(QLineEdit* target = nullptr) const { return tip(target) ? tip(target)->text() : QString(); }
    // Any key but a character ends a refusal; the arrow moves nothing here.
    void acknowledge(QLineEdit* target = nullptr) { sendKey(target ? target : edit, Qt::Key_End); }
    void paste(const QString& text, QLineEdit* target = nullptr)
    {
        QGuiApplication::clipboard()->setText(text);
        pasteKey(target ? target : edit);
    }
    void drop(const QString& text, QLineEdit* target = nullptr)
    {
        target = target ? target : edit;
        QMimeData data;
        data.setText(text);
        // A drop reaches the widget that took the drag in.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
};

TEST_F(DigitsOnlyEdit, EachRefusedCharacterShowsItsTipAtTheField)
{
    const struct {
        const char* key;
        QString tip; // empty: left out without a word
    } cases[] = {
        {"-", kWholeDollarsTip}, {"+", kWholeDollarsTip}, {"a", kWholeDollarsTip},
        {"$", {}}, {" ", {}}, {".", kCentsLeftOutTip},
    };
    for (const auto& c : cases) {
        edit->setText(QStringLiteral("12"));
        typeKeys(edit, QString::fromLatin1(c.key));
        EXPECT_EQ(edit->text(), QStringLiteral("12")) << c.key;
        EXPECT_EQ(tipShown(), !c.tip.isEmpty()) << c.key;
        if (!c.tip.isEmpty()) {
            EXPECT_EQ(tipText(), c.tip) << c.key;
        }
        acknowledge();
        EXPECT_FALSE(tipShown()) << c.key;
    }
    typeKeys(edit, QStringLiteral("34"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_FALSE(tipShown());
    // Just below the field, from its left edge.
    typeKeys(edit, QStringLiteral("x"));
    const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
    EXPECT_EQ(tip()->x(), below.x());
    EXPECT_GE(tip()->y(), below.y());
    EXPECT_LT(tip()->y(), below.y() + 10);
}

// An amount typed as an Australian writes it, at the speed a user types:
// real key events with their modifiers, real waits between them.
TEST_F(DigitsOnlyEdit, AmountsTypedAsPeopleWriteThemGiveTheirWholeDollars)
{
    struct Step {
        const char* keys; // typed one key at a time; empty for `key`
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        int pauseMs = 0; // after the step
        int keyDelayMs = -1; // between its keys
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* text;
        QString tip; // shown at the end; empty: none
    } cases[] = {
        {"dollars and commas", {{"$55,000"}}, "55,000", {}}, // the comma on view until the user leaves
        {"one key a second", {{"$55000", Qt::Key_unknown, Qt::NoModifier, 0, 1000}}, "55000", {}},
        {"cents in one go", {{"1,200.50"}}, "1200", kCentsLeftOutTip},
        {"cents after a pause", {{"1200.", Qt::Key_unknown, Qt::NoModifier, 3500}, {"5"}}, "1200", kCentsLeftOutTip},
        {"Alt+A between digits", {{"12"}, {"", Qt::Key_A, Qt::AltModifier}, {"00"}}, "1200", kWholeDollarsTip},
        {"Alt+Shift+A", {{"12"}, {"", Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier}, {"00"}}, "1200",
            kWholeDollarsTip},
        {"Meta+A", {{"12"}, {"", Qt::Key_A, Qt::MetaModifier}, {"00"}}, "1200", kWholeDollarsTip},
        {"the tip goes by itself",
            {{"12"}, {"", Qt::Key_A, Qt::AltModifier, 3500}, {"00"}}, "1200", {}},
        {"a minus sign", {{"-5"}}, "", kWholeDollarsTip},
        {"a minus sign after digits", {{"12-5"}}, "12", kWholeDollarsTip},
        {"digits again after Backspace", {{"12-5"}, {"", Qt::Key_Backspace}, {"5"}}, "15", {}},
        {"the cursor moved after the point", {{"1200."}, {"", Qt::Key_End}, {"5"}}, "12005", {}},
        {"a digit deleted after the point", {{"1200."}, {"", Qt::Key_Backspace}, {"5"}}, "1205", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->clear();
        acknowledge();
        for (const Step& step : c.steps) {
            if (step.key != Qt::Key_unknown)
                QTest::keyClick(edit, step.key, step.modifiers);
            else
                QTest::keyClicks(edit, QString::fromLatin1(step.keys), step.modifiers, step.keyDelayMs);
            if (step.pauseMs > 0)
                QTest::qWait(step.pauseMs);
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(tipShown(), !c.tip.isEmpty());
        if (!c.tip.isEmpty()) {
            EXPECT_EQ(tipText(), c.tip);
        }
    }
}

TEST_F(DigitsOnlyEdit, APasteTakesAnAmountWholeOrNotAtAll)
{
    const struct {
        const char* clipboard;
        const char* text;
        QString tip;
    } cases[] = {
        {"1200", "71200", {}},
        {"1200\n", "71200", {}}, // a spreadsheet cell
        {" $1,200.50\r\n", "71200", kCentsLeftOutTip},
        {"-500", "7", kWholeDollarsTip},
        {"12a", "7", kWholeDollarsTip},
        {"1.200,50", "7", kWholeDollarsTip},
        {"123456789", "7", QStringLiteral("No more than 8 digits fit in this field.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        edit->setText(QStringLiteral("7"));
        acknowledge();
        paste(QString::fromLatin1(c.clipboard));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(tipShown(), !c.tip.isEmpty());
        if (!c.tip.isEmpty()) {
            EXPECT_EQ(tipText(), c.tip);
        }
    }

    edit->setText(QStringLiteral("71200"));
    drop(QStringLiteral("5a"));
    EXPECT_EQ(edit->text(), QStringLiteral("71200"));
    EXPECT_TRUE(tipShown());
    acknowledge();
    drop(QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("571200"));
    EXPECT_FALSE(tipShown());
    edit->clear();
    drop(QStringLiteral("$3,000.99"));
    EXPECT_EQ(edit->text(), QStringLiteral("3000"));
    EXPECT_EQ(tipText(), kCentsLeftOutTip);
}

// The cells of a spreadsheet's row or column, pasted with the paste key or
// dropped, never run together into one number; one cell goes in without
// the blanks and line breaks around it.
TEST_F(DigitsOnlyEdit, APasteOrDropOfTwoCellsIsRefusedWhole)
{
    const struct {
        const char* cells;
        const char* text; // in an edit that was empty
        bool refused;
    } cases[] = {
        {"1200\t300", "", true},
        {"1200\n300\n", "", true},
        {"1200\r\n300", "", true},
        {"1200\r\n300\r\n", "", true},
        {"1200 \t 300", "", true},
        {"\t1200\t", "1200", false},
        {"1200\n", "1200", false},
        {"1200\r\n", "1200", false},
    };
    const struct {
        QLineEdit* target;
        QString tip;
    } edits[] = {{edit, kOneAmountTip}, {postcode, kOneNumberTip}};
    for (const auto& e : edits) {
        for (const auto& c : cases) {
            for (const bool dropped : {false, true}) {
                SCOPED_TRACE(std::string(c.cells) + (dropped ? " dropped" : " pasted")
                    + (e.target == edit ? " into the amount" : " into the postcode"));
                e.target->clear();
                acknowledge(e.target);
                if (dropped)
                    drop(QString::fromLatin1(c.cells), e.target);
                else
                    paste(QString::fromLatin1(c.cells), e.target);
                EXPECT_EQ(e.target->text(), QString::fromLatin1(c.text));
                EXPECT_EQ(tipShown(e.target), c.refused);
                if (c.refused) {
                    EXPECT_EQ(tipText(e.target), e.tip);
                }
            }
        }
    }
}

// An input method commits a character that the edit refuses, in place of
// what it would replace: nothing is replaced, as with a refused key.
TEST_F(DigitsOnlyEdit, ARefusedInputMethodCommitChangesNothing)
{
    const struct {
        const char* name;
        QLineEdit* target;
        const char* text;
        int from; // the cursor, or where a selection starts from
        int selected; // to the left when negative
        const char* preedit; // a composition before the commit; empty: none
        const char* commit;
        int start;
        int length;
        QString tip;
    } cases[] = {
        {"é over the last digit", edit, "1234", 4, 0, "", "é", -1, 1, kWholeDollarsTip},
        {"é over the first digit", edit, "1234", 0, 0, "", "é", 0, 1, kWholeDollarsTip},
        {"é over a selection", edit, "1234", 2, 2, "", "é", 0, 0, kWholeDollarsTip},
        {"é over a selection made leftwards", edit, "1234", 4, -2, "", "é", 0, 0, kWholeDollarsTip},
        {"é over a selection and the digit before it", edit, "1234", 2, 2, "", "é", -1, 1, kWholeDollarsTip},
        {"a composition, then é", edit, "1234", 2, 0, "e", "é", 0, 0, kWholeDollarsTip},
        {"a composition, then é over the last digit", edit, "1234", 4, 0, "´", "é", -1, 1, kWholeDollarsTip},
        {"a composition over a selection, then é", edit, "1234", 2, 2, "e", "é", 0, 0, kWholeDollarsTip},
        {"a composition over a selection made leftwards, then é", edit, "1234", 4, -2, "´", "é", 0, 0, kWholeDollarsTip},
        {"a composition over a selection, then é over the digit before", edit, "1234", 2, 2, "´", "é", -1, 1,
         kWholeDollarsTip},
        {"a composition over a selection, given up", edit, "1234", 2, 2, "e", "", 0, 0, {}},
        {"a composition over a postcode's selection, then é", postcode, "123", 1, 2, "´", "é", 0, 0, kDigitsOnlyTip},
        {"a composition over a postcode's selection, given up", postcode, "123", 3, -2, "e", "", 0, 0, {}},
        {"a dollar sign over the last digit", edit, "1234", 4, 0, "", "$", -1, 1, {}},
        {"a point over the last digit", edit, "1234", 4, 0, "", ".", -1, 1, kCentsLeftOutTip},
        {"é over a stored text that is no number", edit, "-5", 2, 0, "", "é", -1, 1, kWholeDollarsTip},
        {"é over a postcode's last digit", postcode, "123", 3, 0, "", "é", -1, 1, kDigitsOnlyTip},
        {"é over a postcode's selection", postcode, "123", 1, 2, "", "é", 0, 0, kDigitsOnlyTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* target = c.target;
        acknowledge(target);
        target->setText(QString::fromUtf8(c.text));
        if (c.selected != 0)
            target->setSelection(c.from, c.selected);
        else
            target->setCursorPosition(c.from);
        const int cursor = target->cursorPosition();
        const int selectionStart = target->selectionStart();
        const QString selected = target->selectedText();
        if (*c.preedit) {
            composeInput(target, QString::fromUtf8(c.preedit));
            EXPECT_EQ(target->text(), QString::fromUtf8(c.text)) << "while composing";
        }

        commitInput(target, QString::fromUtf8(c.commit), c.start, c.length);
        EXPECT_EQ(target->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(target->cursorPosition(), cursor);
        EXPECT_EQ(target->selectionStart(), selectionStart);
        EXPECT_EQ(target->selectedText(), selected);
        EXPECT_EQ(tipShown(target), !c.tip.isEmpty());
        if (!c.tip.isEmpty()) {
            EXPECT_EQ(tipText(target), c.tip);
        }
        // The composition is over: the next digit goes in at the cursor.
        acknowledge(target);
        target->deselect();
        target->setCursorPosition(cursor);
        commitInput(target, QStringLiteral("9"));
        EXPECT_EQ(target->text(), QString::fromUtf8(c.text).insert(cursor, u'9'));
    }
}

// A commit of digits goes in as it would in an edit without the guard,
// whatever it replaces, even in a full field.
TEST_F(DigitsOnlyEdit, AnAcceptedInputMethodCommitGoesInAsInAPlainEdit)
{
    auto* plain = new QLineEdit(&dialog);
    const struct {
        const char* text;
        int from;
        int selected;
        const char* preedit;
        const char* commit;
        int start;
        int length;
        const char* after;
    } cases[] = {
        {"1234", 4, 0, "", "5", -1, 1, "1235"},
        {"1234", 2, 0, "", "5", 0, 1, "1254"},
        {"1234", 4, 0, "", "56", -2, 1, "12564"},
        {"1234", 2, 2, "", "5", 0, 0, "125"},
        {"1234", 4, -2, "", "5", 0, 0, "125"},
        {"1234", 2, 2, "", "5", -1, 1, "15"},
        {"12345678", 8, 0, "", "5", -1, 1, "12345675"}, // the field holds 8 digits
        {"1234", 4, 0, "5", "5", 0, 0, "12345"},
        {"1234", 4, 0, "5", "6", -1, 1, "1236"},
        {"1234", 2, 2, "5", "5", 0, 0, "125"}, // a composition over a selection
        {"1234", 4, -2, "5", "56", 0, 0, "1256"},
        {"1234", 2, 2, "5", "5", -1, 1, "15"},
        {"12345678", 6, 2, "9", "9", 0, 0, "1234569"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commit) + " into " + c.text);
        for (QLineEdit* target : {edit, plain}) {
            target->setText(QString::fromLatin1(c.text));
            if (c.selected != 0)
                target->setSelection(c.from, c.selected);
            else
                target->setCursorPosition(c.from);
            if (*c.preedit)
                composeInput(target, QString::fromLatin1(c.preedit));
            commitInput(target, QString::fromLatin1(c.commit), c.start, c.length);
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(plain->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(edit->cursorPosition(), plain->cursorPosition());
        EXPECT_EQ(edit->selectedText(), plain->selectedText());
        EXPECT_FALSE(tipShown());
    }

    // A composition over a selection of a full postcode, and of a full
    // amount, is judged on what it replaces: its digit goes in.
    for (QLineEdit* full : {postcode, edit}) {
        full->setText(full == postcode ? QStringLiteral("1234") : QStringLiteral("12345678"));
        full->setSelection(full->text().size() - 1, 1);
        composeInput(full, QStringLiteral("9"));
        commitInput(full, QStringLiteral("9"));
        EXPECT_EQ(full->text(), full == postcode ? QStringLiteral("1239") : QStringLiteral("12345679"));
        EXPECT_EQ(full->cursorPosition(), full->text().size());
        EXPECT_FALSE(tipShown(full));
    }

    // What is refused of a commit is left out, and the rest goes in its place.
    edit->setText(QStringLiteral("1234"));
    commitInput(edit, QStringLiteral("5é"), -1, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("1235"));
    EXPECT_EQ(edit->cursorPosition(), 4);
    EXPECT_EQ(tipText(), kWholeDollarsTip);
}

// Whatever brings a character the guard does not take, the edit never
// holds it: keys of any modifiers and text, an input method, the edit's own
// insert that its paste and drop use.
TEST_F(DigitsOnlyEdit, NoWayInLeavesANonDigit)
{
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } keys[] = {
        {"Alt+A", Qt::Key_A, Qt::AltModifier, QStringLiteral("a")},
        {"Ctrl+Alt+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@")},
        {"Meta+Z", Qt::Key_Z, Qt::MetaModifier, QStringLiteral("z")},
        {"zero-width non-joiner", 0, Qt::NoModifier, QStringLiteral("\u200c")},
        {"zero-width non-joiner with Ctrl+Shift", 0, Qt::ControlModifier | Qt::ShiftModifier,
            QStringLiteral("\u200c")},
        {"private use", 0, Qt::NoModifier, QStringLiteral("\ue000")},
        {"emoji", 0, Qt::NoModifier, QStringLiteral("\U0001F600")},
        {"Arabic-Indic digit", 0, Qt::NoModifier, QStringLiteral("\u0661")},
    };
    const auto digitsOnly = [](const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    for (QLineEdit* target : {edit, postcode}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(k.name);
            target->setText(QStringLiteral("12"));
            QTest::keyClick(target, Qt::Key_End);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(k.key), k.text, k.modifiers);
            QTest::keyClicks(target, QStringLiteral("00"));
            EXPECT_EQ(target->text(), QStringLiteral("1200"));
        }

        // An input method commits a whole string at once.
        target->setText(QStringLiteral("12"));
        target->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("3a\u200c4\U0001F600"));
        QCoreApplication::sendEvent(target, &commit);
        EXPECT_EQ(target->text(), QStringLiteral("1234"));

        target->insert(QStringLiteral("5x"));
        EXPECT_TRUE(digitsOnly(target->text())) << target->text().toStdString();
        target->undo();
        target->undo();
        EXPECT_TRUE(digitsOnly(target->text())) << target->text().toStdString();
    }
}

// The guard takes characters only: the edit's and the dialog's shortcuts
// work as before.
TEST_F(DigitsOnlyEdit, ShortcutsKeepWorking)
{
    // Alt+S presses a button of the window, as its mnemonic does on a desktop.
    auto* button = new QPushButton(QStringLiteral("Save"), &dialog);
    dialog.layout()->addWidget(button);
    auto* altS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), &dialog);
    QObject::connect(altS, &QShortcut::activated, button, &QPushButton::click);
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });
    settle();
    // A mnemonic answers in the active window only.
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        GTEST_SKIP() << "the platform makes no window active";
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234"));
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_FALSE(tipShown());
}

// A postcode or an ID takes digits only: no cents, no dollar signs; a
// refused character holds up none of the keys after it.
TEST_F(DigitsOnlyEdit, APostcodeTakesDigitsOnly)
{
    const auto tip = [this] { return postcode->findChild<QLabel*>(QStringLiteral("refusedKeyTip")); };
    for (const char* typed : {"2a000", "2.000", "$2000", "2,000", "2 000"}) {
        postcode->clear();
        QTest::keyClicks(postcode, QString::fromLatin1(typed));
        EXPECT_EQ(postcode->text(), QStringLiteral("2000")) << typed;
        EXPECT_TRUE(tip()->isVisible()) << typed;
        EXPECT_EQ(tip()->text(), kDigitsOnlyTip) << typed;
    }
    postcode->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("$2000"));
    pasteKey(postcode);
    EXPECT_EQ(postcode->text(), QString());
    QTest::keyClicks(postcode, QStringLiteral("20005"));
    EXPECT_EQ(postcode->text(), QStringLiteral("2000"));
    EXPECT_EQ(tip()->text(), QStringLiteral("No more than 4 digits fit in this field."));
}

TEST_F(DigitsOnlyEdit, TheContextMenuPasteIsJudgedToo)
{
    edit->setText(QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(QStringLiteral("-500"));
    QMenu* menu = openContextMenu(edit);
    ASSERT_NE(menu, nullptr);
    QAction* paste = menuAction(menu, QLineEdit::tr("&Paste"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_TRUE(tipShown());
}

TEST_F(DigitsOnlyEdit, TypingStopsAtTheLimitWhileALongerStoredValueShowsWhole)
{
    edit->setText(QStringLiteral("123456789"));
    EXPECT_EQ(edit->text(), QStringLiteral("123456789"));
    typeKeys(edit, QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("123456789"));
    EXPECT_EQ(tipText(), QStringLiteral("No more than 8 digits fit in this field."));

    sendKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12345678"));
    typeKeys(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("12345678"));
    acknowledge();
    edit->selectAll();
    typeKeys(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
}

// A stored value that is no whole number shows as it is, and the user can
// mend it key by key: the gate that keeps non-digits out never keeps the
// user from deleting one.
TEST_F(DigitsOnlyEdit, AStoredNonDigitCanBeMendedKeyByKey)
{
    edit->setText(QStringLiteral("-5"));
    sendKey(edit, Qt::Key_End);
    sendKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("-"));
    sendKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    typeKeys(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));

    edit->setText(QStringLiteral("12a00"));
    edit->setCursorPosition(3);
    sendKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1200"));
    // Once whole dollars, it stays digits only.
    typeKeys(edit, QStringLiteral("b"));
    EXPECT_EQ(edit->text(), QStringLiteral("1200"));
}

// The edit and the postcode below it, in an active window, so that the
// keyboard can leave the amount as it does on a desktop.
struct AmountLeft : DigitsOnlyEdit {
    void SetUp() override
    {
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            GTEST_SKIP() << "the platform makes no window active";
    }
    // The user reaches the amount with Tab, which selects what it holds.
    void enter(const QString& held)
    {
        postcode->setFocus(Qt::TabFocusReason);
        edit->setText(held);
        edit->setFocus(Qt::TabFocusReason);
    }
    void type(const std::string& keys) { typeAmountKeys(edit, keys); }
    void leave() { postcode->setFocus(Qt::TabFocusReason); }
};

// A comma stays on view while its digits are typed; leaving shows what the
// field keeps, with the cents tip where cents were left out.
TEST_F(AmountLeft, ACommaIsReadWhenTheUserLeaves)
{
    const struct {
        const char* keys;
        const char* shown; // before leaving
        const char* kept;
        QString tip; // after leaving
    } cases[] = {
        {"1234,", "1234,", "1234", kCentsLeftOutTip},
        {"1234,56", "1234,56", "1234", kCentsLeftOutTip},
        {"12,34", "12,34", "12", kCentsLeftOutTip},
        {"1,234", "1,234", "1234", {}},
        {"1,234,567", "1,234,567", "1234567", {}},
        {"1,2345", "12345", "12345", {}}, // the fourth digit shows the comma separated nothing
        {"1234K56", "1234", "1234", {}},
        {"-5", "52000", "52000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        enter(QStringLiteral("52000"));
        type(c.keys);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        leave();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(tipShown(), !c.tip.isEmpty());
        if (!c.tip.isEmpty()) {
            EXPECT_EQ(tipText(), c.tip);
        }
    }

    // Backspace takes back a digit after the comma, which stays on view.
    enter(QStringLiteral("52000"));
    type("12,34");
    sendKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12,3"));
    type("45");
    EXPECT_EQ(edit->text(), QStringLiteral("12,345"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));

    // Enter, which may press the dialog's button, reads the comma first.
    enter(QStringLiteral("52000"));
    type("1234,5");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_EQ(tipText(), kCentsLeftOutTip);

    // A comma the program sets is Save's to judge: leaving leaves it.
    enter(QStringLiteral("52000"));
    edit->setText(QStringLiteral("1,200"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("1,200"));
}

// Every sequence of up to five keys from "1", "2", ",", ".", "-", "$" and a
// blank, typed into the edit over 52000 selected: what it shows once left
// is the held amount or the whole dollars typed before the first key that
// ends them.
TEST_F(AmountLeft, EverySequenceOfFiveKeysShowsOnLeavingWhatTheFieldKeeps)
{
    const QString held = QStringLiteral("52000");
    for (const std::string& keys : everyKeySequence("12,.-$ ", 5)) {
        enter(held);
        type(keys);
        leave();
        ASSERT_EQ(edit->text(), dollarsBeforeTheirEnd(keys, held))
            << "the first sequence that breaks it: \"" << keys << "\"";
    }
}

// A click that reaches the tip lying over the postcode goes on to the
// postcode, which takes the keyboard and the digits typed next.
TEST_F(AmountLeft, AClickOnTheTipReachesTheFieldUnderIt)
{
    enter(QString());
    type("12.5");
    ASSERT_TRUE(tipShown());
    const QRect tipArea(tip()->mapToGlobal(QPoint(0, 0)), tip()->size());
    const QRect postcodeArea(postcode->mapToGlobal(QPoint(0, 0)), postcode->size());
    const QRect both = tipArea.intersected(postcodeArea);
    ASSERT_FALSE(both.isEmpty()) << "the tip lies over no part of the postcode";
    QTest::mouseClick(tip(), Qt::LeftButton, Qt::NoModifier, tip()->mapFromGlobal(both.center()));
    EXPECT_EQ(QApplication::focusWidget(), postcode);
    EXPECT_FALSE(tipShown());
    typeKeys(QApplication::focusWidget(), QStringLiteral("2000"));
    EXPECT_EQ(postcode->text(), QStringLiteral("2000"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// The context menu opened over an amount takes the keyboard while it is
// open, but the user is still in the field: the text stays as typed, and
// the menu's Undo brings back the text before the last key ("55,000",
// Backspace, Undo is 55,000 again, which leaving keeps as 55000).
TEST_F(AmountLeft, OpeningTheContextMenuRewritesNothingAndItsUndoTakesBackTheLastKey)
{
    enter(QStringLiteral("52000"));
    type("55,000");
    sendKey(edit, Qt::Key_Backspace);
    ASSERT_EQ(edit->text(), QStringLiteral("55,00"));
    QMenu* menu = openContextMenu(edit);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("55,00"));
    EXPECT_TRUE(chooseFromMenu(menu, QLineEdit::tr("&Undo")));
    EXPECT_EQ(edit->text(), QStringLiteral("55,000"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("55000"));

    // It brings back the text as it was read: "260,00" left by a Backspace
    // still keeps every digit.
    enter(QStringLiteral("52000"));
    type("260,000");
    sendKey(edit, Qt::Key_Backspace);
    sendKey(edit, Qt::Key_Backspace);
    menu = openContextMenu(edit);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(chooseFromMenu(menu, QLineEdit::tr("&Undo")));
    EXPECT_EQ(edit->text(), QStringLiteral("260,00"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("26000"));

    // A comma still awaiting its digits stays on view, with no tip of cents.
    enter(QStringLiteral("52000"));
    type("1,2");
    menu = openContextMenu(edit);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("1,2"));
    EXPECT_FALSE(tipShown()) << tipText().toStdString();
    EXPECT_TRUE(chooseFromMenu(menu, QLineEdit::tr("&Undo")));
    EXPECT_EQ(edit->text(), QStringLiteral("1,"));
    type("234");
    EXPECT_EQ(edit->text(), QStringLiteral("1,234"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
}

// Ctrl+Y and Ctrl+Shift+Z both redo in an amount, whichever of them the
// platform names; a shortcut of the window on either leaves them to it.
TEST_F(AmountLeft, CtrlYAndCtrlShiftZBothRedo)
{
    int fired = 0;
    for (const QKeySequence& keys : { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) }) {
        auto* shortcut = new QShortcut(keys, &dialog);
        QObject::connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });
    }
    enter(QStringLiteral("52000"));
    type("12");
    for (const Qt::KeyboardModifiers modifiers : { Qt::KeyboardModifiers(Qt::ControlModifier),
             Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) }) {
        SCOPED_TRACE(modifiers == Qt::ControlModifier ? "Ctrl+Y" : "Ctrl+Shift+Z");
        sendKey(edit, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        ASSERT_EQ(edit->text(), QStringLiteral("1"));
        sendKey(edit, modifiers == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, {}, modifiers);
        EXPECT_EQ(edit->text(), QStringLiteral("12"));
        EXPECT_EQ(edit->cursorPosition(), 2);
    }
    EXPECT_EQ(fired, 0);
}

// Every sequence of up to six keys from "1", "2", ",", ".", Backspace ("<"),
// Delete (">"), Home ("H"), End ("E"), Ctrl+Z ("Z") and Ctrl+Y ("Y"), typed
// into an amount over 52000 selected, as Tab leaves it, then left: whatever
// the editing keys and undo put on view, the field shows what its rules give
// without a window, and leaving shows the whole dollars the one rule reads
// from it and the thousands commas a change left short there, digits alone,
// which the rule reads as themselves. One instance for each first key.
class AmountEditingKeys : public ::testing::TestWithParam<char>
{
};

TEST_P(AmountEditingKeys, LeavingShowsTheAmountTheOneRuleReadsFromTheTextOnView)
{
    const std::string alphabet = "12,.<>HEZY";
    QLineEdit edit;
    makeWholeDollars(&edit, 8);
    // A platform without window stacking says so at every tip raised: a
    // hundred thousand lines that tell nothing here.
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::string broken;
    int commasLeft = 0; // sequences that left the field with a comma on view
    for (const std::string& rest : everyKeySequence(alphabet, 5)) {
        const std::string keys = GetParam() + rest;
        // Set anew through another text, so nothing of the keys before
        // comes back, as in the rules' box.
        edit.setText(QString());
        edit.setText(QStringLiteral("52000"));
        edit.selectAll();
        typeAmountEditingKeys(&edit, keys);
        AmountBox box;
        box.edit = { QStringLiteral("52000"), 0, 5 };
        box.press(keys);
        const QString onView = edit.text();
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&edit, &left);
        const QString kept = edit.text();
        const bool digits = std::all_of(kept.begin(), kept.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        commasLeft += onView.contains(u',') ? 1 : 0;
        if (!digits || ReadAmount(kept).dollars != kept || onView != box.edit.text
            || kept != ReadAmount(onView, AmountTyped::Ended, box.edit.thousands).dollars) {
            broken = "\"" + keys + "\" shows " + onView.toStdString() + ", leaving keeps " + kept.toStdString();
            break;
        }
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(broken, "") << "the first sequence that breaks it";
    if (GetParam() == ',') {
        EXPECT_GT(commasLeft, 0) << "no sequence left a comma on view";
    }
}

std::string nameOfFirstKey(const ::testing::TestParamInfo<char>& info)
{
    const char* const names[]
        = { "One", "Two", "Comma", "Point", "Backspace", "Delete", "Home", "End", "Undo", "Redo" };
    return names[std::string("12,.<>HEZY").find(info.param)];
}

INSTANTIATE_TEST_SUITE_P(FirstKeys, AmountEditingKeys, ::testing::ValuesIn(std::string("12,.<>HEZY")), nameOfFirstKey);

// Ctrl+Z and Ctrl+Y as a user presses them.
void undoKey(QWidget* target)
{
    typeAmountEditingKeys(target, "Z");
}
void redoKey(QWidget* target)
{
    typeAmountEditingKeys(target, "Y");
}

// A digit typed, pasted, dropped or committed by an input method inside the
// thousands of an amount: every digit stays on view, the comma that
// separates no thousands goes, no tip tells of cents and the next digit goes
// in; Ctrl+Z shows again the text before the key, Ctrl+Y the text after it,
// and leaving keeps the amount on view.
TEST_F(DigitsOnlyEdit, ADigitInsideTheThousandsKeepsEveryDigitAndUndoBringsBackTheTextBeforeIt)
{
    enum class Way { Typed, Pasted, Dropped, Committed };
    const struct {
        const char* name;
        const char* held;
        int cursor;
        Way way;
        const char* entered;
        const char* shown;
        const char* next; // the text once a "7" is typed next
    } cases[] = {
        {"a 0 right after the comma of 10,000", "10,000", 3, Way::Typed, "0", "100000", "1007000"},
        {"a 0 at the end of 10,000", "10,000", 6, Way::Typed, "0", "100000", "1000007"},
        {"a 5 right after the comma of 1,234", "1,234", 2, Way::Typed, "5", "15234", "157234"},
        {"a 9 inside the thousands of 12,345", "12,345", 4, Way::Typed, "9", "123945", "1239745"},
        {"a 0 pasted after the comma", "10,000", 3, Way::Pasted, "0", "100000", "1007000"},
        {"a 0 dropped after the comma", "10,000", 3, Way::Dropped, "0", "100000", "1007000"},
        {"a 0 an input method commits after the comma", "10,000", 3, Way::Committed, "0", "100000", "1007000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString held = QString::fromLatin1(c.held);
        const QString entered = QString::fromLatin1(c.entered);
        edit->setText(held);
        edit->setCursorPosition(c.cursor);
        acknowledge();
        edit->setCursorPosition(c.cursor);
        switch (c.way) {
        case Way::Typed:
            typeKeys(edit, entered);
            break;
        case Way::Pasted:
            paste(entered);
            break;
        case Way::Dropped: {
            QMimeData data;
            data.setText(entered);
            const QPointF at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
            break;
        }
        case Way::Committed:
            commitInput(edit, entered);
            break;
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(tipShown()) << tipText().toStdString();
        undoKey(edit);
        EXPECT_EQ(edit->text(), held);
        redoKey(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        typeKeys(edit, QStringLiteral("7"));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.next));
        EXPECT_FALSE(tipShown()) << tipText().toStdString();
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &left);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.next));
    }
}

// Every key that changes an amount's text is one step: Ctrl+Z brings back
// the text and the selection before each, Ctrl+Y the text after it, and the
// edit's own keys and its context menu walk the same steps. A text the
// program sets has nothing before it, and once every step is taken back the
// text is the program's again, which leaving leaves as it is.
TEST_F(DigitsOnlyEdit, EachKeyThatChangesAnAmountIsOneStepOfUndo)
{
    edit->setText(QStringLiteral("52000"));
    edit->selectAll();
    typeAmountEditingKeys(edit, "12,3<<4");
    EXPECT_EQ(edit->text(), QStringLiteral("124"));
    const char* const undone[] = { "12", "12,", "12,3", "12,", "12", "1", "52000" };
    for (const char* text : undone) {
        undoKey(edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(text));
    }
    EXPECT_EQ(edit->selectedText(), QStringLiteral("52000"));
    EXPECT_FALSE(edit->isModified());
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("52000"));
    redoKey(edit);
    redoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_TRUE(edit->isModified());
    EXPECT_EQ(edit->cursorPosition(), 2);

    // A key after a step taken back: nothing is left to redo.
    typeKeys(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("125"));
    redoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("125"));

    // The edit's own Cut is a step too.
    edit->setSelection(1, 2);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("125"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("25"));

    // The context menu's Undo and Redo walk the same steps, enabled as they can.
    const auto editMenuAction = [this](const QString& name) -> QAction* {
        QMenu* menu = openContextMenu(edit);
        if (!menu)
            return nullptr;
        QAction* action = menuAction(menu, name);
        menu->close();
        return action;
    };
    QAction* undo = editMenuAction(QLineEdit::tr("&Undo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    QAction* redo = editMenuAction(QLineEdit::tr("&Redo"));
    ASSERT_NE(redo, nullptr);
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("125"));
    redoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    redo = editMenuAction(QLineEdit::tr("&Redo"));
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->isEnabled());

    // The program sets a text: Ctrl+Z brings back nothing before it, and
    // leaving leaves it to Save as it is.
    edit->setText(QStringLiteral("1,200"));
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1,200"));
    EXPECT_FALSE(editMenuAction(QLineEdit::tr("&Undo"))->isEnabled());
    edit->setCursorPosition(5);
    typeKeys(edit, QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("12000"));
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1,200"));
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &left);
    EXPECT_EQ(edit->text(), QStringLiteral("1,200"));
    // Set again as it stands, as a form shows its values anew.
    typeKeys(edit, QStringLiteral("5"));
    ASSERT_EQ(edit->text(), QStringLiteral("12005"));
    edit->setText(QStringLiteral("12005"));
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("12005"));

    // What leaving shows is a step of its own.
    edit->setText(QStringLiteral("7"));
    typeKeys(edit, QStringLiteral(",5"));
    QCoreApplication::sendEvent(edit, &left);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    undoKey(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("7,5"));
}

// Backspace, Delete, Cut by its key or from the context menu, the menu's
// Delete and an input method's deletion, in the thousands of an amount: the
// deletion takes what it deleted alone, a comma too; a comma it leaves
// separating no thousands stays on view as the thousands comma it was, and
// every other digit stays ("55,000" less a zero is "55,00", 5500), as one
// step that Ctrl+Z takes back and Ctrl+Y takes again; leaving keeps every
// digit shown, and the next digit goes on from it (a wrong digit,
// Backspace, the right one).
TEST_F(DigitsOnlyEdit, ADeletionInTheThousandsKeepsTheDigitsOnViewForLeavingToKeep)
{
    enum class Way { Backspace, Delete, CutKey, MenuCut, MenuDelete, InputMethod };
    const struct {
        const char* name;
        const char* held;
        int start;
        int selected; // from start
        Way way;
        const char* shown;
        int cursor; // afterwards
        const char* next; // once a "0" is typed next
    } cases[] = {
        {"Backspace before the last zero", "55,000", 5, 0, Way::Backspace, "55,00", 4, "55,000"},
        {"Backspace at the end", "55,000", 6, 0, Way::Backspace, "55,00", 5, "55,000"},
        {"Delete of the middle zero", "55,000", 4, 0, Way::Delete, "55,00", 4, "55,000"},
        {"Ctrl+X of a zero", "55,000", 4, 1, Way::CutKey, "55,00", 4, "55,000"},
        {"the menu's Cut of a zero", "55,000", 4, 1, Way::MenuCut, "55,00", 4, "55,000"},
        {"the menu's Delete of a zero", "55,000", 4, 1, Way::MenuDelete, "55,00", 4, "55,000"},
        {"an input method's deletion of a zero", "55,000", 5, 0, Way::InputMethod, "55,00", 4, "55,000"},
        {"Backspace of a wrong digit", "55,100", 4, 0, Way::Backspace, "55,00", 3, "55,000"},
        {"Delete of the digit before the comma", "1,234", 0, 0, Way::Delete, ",234", 0, "0,234"},
        {"Backspace in the first of two groups", "1,234,567", 5, 0, Way::Backspace, "1,23,567", 4, "1,230,567"},
    };
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString held = QString::fromLatin1(c.held);
        const QString shown = QString::fromLatin1(c.shown);
        edit->setText(held);
        edit->setSelection(c.start, c.selected);
        switch (c.way) {
        case Way::Backspace:
            sendKey(edit, Qt::Key_Backspace);
            break;
        case Way::Delete:
            sendKey(edit, Qt::Key_Delete);
            break;
        case Way::CutKey:
            sendKey(edit, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
            break;
        case Way::MenuCut:
        case Way::MenuDelete: {
            QMenu* menu = openContextMenu(edit);
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(chooseFromMenu(menu, c.way == Way::MenuCut ? QLineEdit::tr("Cu&t") : QLineEdit::tr("Delete")));
            break;
        }
        case Way::InputMethod:
            commitInput(edit, QString(), -1, 1);
            break;
        }
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(edit->cursorPosition(), c.cursor);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_FALSE(tipShown()) << tipText().toStdString();
        undoKey(edit);
        EXPECT_EQ(edit->text(), held);
        redoKey(edit);
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(edit->cursorPosition(), c.cursor);
        QCoreApplication::sendEvent(edit, &left);
        EXPECT_EQ(edit->text(), QString(shown).remove(u','));
        // The next digit goes on from the text the deletion showed.
        if (shown.contains(u','))
            undoKey(edit);
        ASSERT_EQ(edit->text(), shown);
        edit->setCursorPosition(c.cursor);
        typeKeys(edit, QStringLiteral("0"));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.next));
        QCoreApplication::sendEvent(edit, &left);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.next).remove(u','));
    }
}

// A payroll officer types 260,000 and takes one character back: "260,00"
// shows, and leaving keeps 26000. Ctrl+Z and Ctrl+Y bring back each text
// read as it was, so the comma a Backspace left short still counts the
// digits after it once undone and redone. Counting the characters on view
// back to a wrong one, a Backspace for each, then typing the rest again
// keeps the amount meant; a comma typed as a decimal comma is read as one.
TEST_F(DigitsOnlyEdit, EachBackspaceTakesOneCharacterOnViewAndLeavingKeepsEveryDigit)
{
    const struct {
        const char* keys; // into an empty amount, as for typeAmountEditingKeys
        const char* shown;
        const char* kept; // once left
    } cases[] = {
        {"260,000<", "260,00", "26000"},
        {"260,000<<Z", "260,00", "26000"},
        {"260,000<ZY", "260,00", "26000"},
        {"260,000<<<", "260,", "260"},
        {"260,000<<<<<<50,000", "250,000", "250000"},
        {"56,000<<<<<5,000", "55,000", "55000"},
        {"$1,334,567<<<<<<<234,567", "1,234,567", "1234567"},
        {"1234,56", "1234,56", "1234"},
    };
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        edit->setText(QString());
        typeAmountEditingKeys(edit, c.keys);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(tipShown()) << tipText().toStdString();
        QCoreApplication::sendEvent(edit, &left);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept));
    }

    // A drop goes in by the same rule: the comma a Backspace left short
    // still counts every digit after it.
    edit->setText(QString());
    typeAmountEditingKeys(edit, "260,000<<");
    drop(QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("1260,0"));
    QCoreApplication::sendEvent(edit, &left);
    EXPECT_EQ(edit->text(), QStringLiteral("12600"));
}

// Every sequence of up to five keys from "0", "1", ",", ".", Home ("H"),
// End ("E"), Left ("L"), Right ("R"), Backspace ("<"), Delete (">"), Ctrl+Z
// ("Z") and Ctrl+Y ("Y") pressed into an amount holding 10,000 with the
// cursor at its end and into an empty one: after every key the edit shows
// the text and the cursor the field's rules give without a window (the same
// keys over six run there), no key but Backspace, Delete, undo and redo
// takes a digit off the view, Ctrl+Z after a key that changed the text shows
// again the text before it and Ctrl+Y the text after it. Each sequence of
// five is typed anew, its shorter ones checked on the way. One instance for
// each field and first key.
class AmountKeysPressed : public ::testing::TestWithParam<std::tuple<const char*, char>>
{
};

TEST_P(AmountKeysPressed, TheEditDoesWhatTheRulesSayAndNoKeyButThoseThatDeleteTakesADigitOffTheView)
{
    const auto [held, first] = GetParam();
    QLineEdit edit;
    makeWholeDollars(&edit, 8);
    // A platform without window stacking says so at every tip raised.
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::string broken;
    for (const std::string& rest : everyKeySequence(kEveryAmountKey, 4)) {
        if (rest.size() < 4)
            continue;
        const std::string keys = first + rest;
        // The program sets the held text anew, through another one whatever
        // the keys before left: nothing before it comes back.
        edit.setText(edit.text() == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0"));
        edit.setText(QString::fromLatin1(held));
        AmountBox box;
        box.edit = { edit.text(), edit.text().size(), 0 };
        char last = 0;
        QString beforeLast;
        for (size_t i = 0; i < keys.size() && broken.empty(); ++i) {
            const DigitsEntryEdit shown = box.edit;
            typeAmountEditingKeys(&edit, keys.substr(i, 1));
            box.press(keys[i]);
            const std::string typed = "over \"" + std::string(held) + "\": \"" + keys.substr(0, i + 1) + "\" shows "
                + edit.text().toStdString();
            const qsizetype cursor = box.edit.selectionStart + box.edit.selected;
            if (edit.text() != box.edit.text || edit.cursorPosition() != cursor || edit.hasSelectedText())
                broken = typed + " at " + std::to_string(edit.cursorPosition()) + ", the rules "
                    + box.edit.text.toStdString() + " at " + std::to_string(cursor);
            else if (const std::string why = whatAKeyBroke(last, beforeLast, shown, keys[i], edit.text()); !why.empty())
                broken = typed + ": " + why;
            last = keys[i];
            beforeLast = shown.text;
        }
        if (!broken.empty())
            break;
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(broken, "") << "the first sequence that breaks it";
}

std::string nameOfFieldAndFirstKey(const ::testing::TestParamInfo<std::tuple<const char*, char>>& info)
{
    return std::string(*std::get<0>(info.param) ? "Thousands" : "Empty") + nameOfAmountKey(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(FieldsAndFirstKeys, AmountKeysPressed,
    ::testing::Combine(::testing::Values("10,000", ""), ::testing::ValuesIn(std::string(kEveryAmountKey))),
    nameOfFieldAndFirstKey);

} // namespace
