// The typing into a date box, handed its keys as the control gestures'
// filter hands them: the box shows at every moment the date it keeps once
// the user leaves it.

#include "widgets/DateBoxTyping.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace
{

const QString kShown = QStringLiteral("dd/MM/yyyy");

QDate dmy(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), kShown);
}

QKeyEvent keyOf(QChar c)
{
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

QKeyEvent keyOf(Qt::Key key)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier);
}

// A box of the program's dates, its day selected as Tab leaves it, not shown:
// the unit is handed the keys directly.
struct DateBox {
    QDateEdit box;
    DateBoxTyping typing;

    explicit DateBox(const char* shown)
        : box(dmy(shown))
    {
        box.setDisplayFormat(kShown);
        box.setCurrentSection(QDateTimeEdit::DaySection);
    }

    QLineEdit* text() const { return box.findChild<QLineEdit*>(); }

    void type(const char* keys)
    {
        for (const QChar c : QString::fromLatin1(keys)) {
            const QKeyEvent key = keyOf(c);
            EXPECT_TRUE(typing.keyPressed(box, key)) << "the key " << c.toLatin1() << " went to the toolkit";
        }
    }
};

// However the typing ends, the box keeps the date it showed just before.
TEST(DateBoxTyping, TheDateOnViewIsTheDateKeptHoweverTheTypingEnds)
{
    const struct {
        const char* name;
        std::function<void(DateBox&)> end;
    } endings[] = {
        { "keyboard gone", [](DateBox& b) { b.typing.focusLeft(&b.box); } },
        { "click in its text", [](DateBox& b) { b.typing.endIn(b.text()); } },
        { "Enter", [](DateBox& b) {
             const QKeyEvent enter = keyOf(Qt::Key_Return);
             EXPECT_FALSE(b.typing.keyPressed(b.box, enter));
         } },
    };
    const struct {
        const char* shown;
        const char* keys;
        const char* kept;
    } cases[] = {
        { "12/12/2026", "30/06/20266", "30/06/2026" },
        { "12/12/2026", "30/06/202", "30/06/2026" },
        { "12/12/2026", "31/06/2026", "12/12/2026" },
        { "11/02/2026", "31/06/2026", "11/02/2026" },
        { "12/12/2026", "13/13/2025", "12/12/2026" },
        { "11/06/2026", "29/02/2025", "11/06/2026" },
        { "11/06/2026", "14/07/2025", "14/07/2025" },
    };
    for (const auto& ending : endings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " over " + c.shown + ", " + ending.name);
            DateBox b(c.shown);
            b.type(c.keys);
            EXPECT_EQ(b.text()->text().toStdString(), c.kept);
            ending.end(b);
            EXPECT_EQ(b.box.date().toString(kShown).toStdString(), c.kept);
            EXPECT_EQ(b.text()->text().toStdString(), c.kept);
        }
    }
}

// Keys typed after a click on the month or the year go to that part, unless
// they hold a whole date.
TEST(DateBoxTyping, TypingStartsInThePartSelectedAndAWholeDateIsThatDate)
{
    const struct {
        QDateTimeEdit::Section part;
        const char* keys;
        const char* kept;
    } cases[] = {
        { QDateTimeEdit::MonthSection, "7", "11/07/2026" },
        { QDateTimeEdit::YearSection, "25", "11/02/2025" },
        { QDateTimeEdit::MonthSection, "30/06/2025", "30/06/2025" },
        { QDateTimeEdit::YearSection, "1/7/2025", "01/07/2025" },
        { QDateTimeEdit::MonthSection, "14-07-25", "14/07/2025" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        DateBox b("11/02/2026");
        b.box.setCurrentSection(c.part);
        b.type(c.keys);
        b.typing.focusLeft(&b.box);
        EXPECT_EQ(b.box.date().toString(kShown).toStdString(), c.kept);
    }
}

// Backspace takes back the last key; past the first, the box shows the date
// it held with the part typing began in selected, and Backspace is the
// toolkit's again.
TEST(DateBoxTyping, BackspaceTakesBackKeysUpToTheDateHeld)
{
    DateBox b("12/12/2026");
    b.type("30/06/2");
    const QKeyEvent backspace = keyOf(Qt::Key_Backspace);
    EXPECT_TRUE(b.typing.keyPressed(b.box, backspace));
    EXPECT_EQ(b.text()->text(), QStringLiteral("30/06/2026"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(b.typing.keyPressed(b.box, backspace));
    EXPECT_EQ(b.text()->text(), QStringLiteral("12/12/2026"));
    EXPECT_EQ(b.box.currentSection(), QDateTimeEdit::DaySection);
    EXPECT_FALSE(b.typing.keyPressed(b.box, backspace));
}

// A separator typed before any digit moves on to the next part; in the year
// it stays.
TEST(DateBoxTyping, ASeparatorBeforeAnyDigitMovesToTheNextPart)
{
    DateBox b("12/12/2026");
    const QKeyEvent slash = keyOf(QChar(u'/'));
    EXPECT_TRUE(b.typing.keyPressed(b.box, slash));
    EXPECT_EQ(b.box.currentSection(), QDateTimeEdit::MonthSection);
    EXPECT_TRUE(b.typing.keyPressed(b.box, slash));
    EXPECT_TRUE(b.typing.keyPressed(b.box, slash));
    EXPECT_EQ(b.box.currentSection(), QDateTimeEdit::YearSection);
    EXPECT_EQ(b.box.date(), dmy("12/12/2026"));
}

// A box of another order of parts, or one the user may not change, keeps the
// toolkit's own typing.
TEST(DateBoxTyping, OtherBoxesKeepTheToolkitsTyping)
{
    QDateEdit monthFirst(dmy("12/12/2026"));
    monthFirst.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DateBox readOnly("12/12/2026");
    readOnly.box.setReadOnly(true);
    DateBoxTyping typing;
    const QKeyEvent digit = keyOf(QChar(u'3'));
    EXPECT_FALSE(typing.keyPressed(monthFirst, digit));
    EXPECT_FALSE(typing.keyPressed(readOnly.box, digit));
    EXPECT_EQ(readOnly.box.date(), dmy("12/12/2026"));
}

} // namespace
