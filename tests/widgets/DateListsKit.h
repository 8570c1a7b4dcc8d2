#pragma once

// For the tests that type into lists: the lists of numbers the forms offer,
// the three joined lists of one date with a list after them, and a
// type-ahead time generous enough that keys meant to come within it always do.

#include "support/TypeAheadTime.h"
#include "support/TypedKeys.h"
#include "widgets/DateListsTyping.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <string>

#include <gtest/gtest.h>

inline QStringList numbers(int from, int to, int width)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

// Lists of a date of birth, whose "00" and "0000" are a part not given, or
// of a period's or a payment's date, which have none.
enum class DateListsOf { Birth, Period };

// The day, month and year lists of a date showing the date given as
// "dd/mm/yyyy", or with none chosen, as on the form of a new payee; the
// list after them then holds none either. The years run from 1900 (of a
// period, 2011) to `lastYear`.
struct DateLists {
    QDialog dialog;
    QComboBox* day = new QComboBox(&dialog);
    QComboBox* month = new QComboBox(&dialog);
    QComboBox* year = new QComboBox(&dialog);
    QComboBox* after = new QComboBox(&dialog);

    explicit DateLists(const QString& date = {}, int lastYear = 2019, DateListsOf of = DateListsOf::Birth)
    {
        auto* layout = new QHBoxLayout(&dialog);
        for (QComboBox* list : { day, month, year, after })
            layout->addWidget(list);
        const bool birth = of == DateListsOf::Birth;
        day->addItems(numbers(birth ? 0 : 1, 31, 2));
        month->addItems(numbers(birth ? 0 : 1, 12, 2));
        year->addItems(
            birth ? QStringList { QStringLiteral("0000") } + numbers(1900, lastYear, 4) : numbers(2011, lastYear, 4));
        after->addItems(numbers(1, 12, 2));
        if (date.isEmpty()) {
            for (QComboBox* list : { day, month, year, after })
                list->setCurrentIndex(-1);
        } else {
            const QStringList parts = date.split(u'/');
            day->setCurrentText(parts.value(0));
            month->setCurrentText(parts.value(1));
            year->setCurrentText(parts.value(2));
            after->setCurrentIndex(0);
        }
        joinDateLists(day, month, year);
    }
    // What the lists hold, which the typing's end keeps.
    QString shown() const { return day->currentText() + u'/' + month->currentText() + u'/' + year->currentText(); }
    // What the lists show: typed digits that make no item yet, or what the
    // keys before a refused one showed, in place of what they hold.
    QString onView() const
    {
        return ListTextOnView(*day) + u'/' + ListTextOnView(*month) + u'/' + ListTextOnView(*year);
    }
    // A refused key's tip shows.
    bool refusalTold() const
    {
        const auto* tip = dialog.findChild<QLabel*>(QStringLiteral("refusedKeyTip"));
        return tip && tip->isVisible();
    }
    // 0 to 3 for the list that has the keyboard, -1 for none of them.
    int keyboard() const
    {
        const QWidget* lists[] = { day, month, year, after };
        for (int i = 0; i < 4; ++i)
            if (QApplication::focusWidget() == lists[i])
                return i;
        return -1;
    }
};

class GenerousTypeAhead : public ::testing::Test
{
private:
    GenerousTypeAheadTime m_time;
};

// Whether a window lost the keyboard while none of its drop-downs was
// open, which no key or click of the tests does: on a loaded desktop the
// window system may tell of a move of the keyboard long after it was made (a
// drop-down's word of having the keyboard coming after it closed), and so
// take the keyboard from the window the keys go to. A test that sees it
// starts its case over.
class KeyboardTakenWatch : public QObject
{
public:
    explicit KeyboardTakenWatch(QWidget& window)
        : m_window(window)
    {
        window.installEventFilter(this);
    }
    bool taken() const { return m_taken; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowDeactivate && !QApplication::activePopupWidget())
            m_taken = true;
        return false;
    }

private:
    QWidget& m_window;
    bool m_taken = false;
};

// Waits for a drop-down just opened to have the keyboard, as long as a test
// may run: on a desktop the window system tells of it in its own time, and
// were the keys typed before, its word would come after them and take the
// keyboard from the window they went to. False when it never comes, or the
// watch sees the keyboard taken meanwhile.
inline bool dropDownHasTheKeyboard(QWidget* dropDown, const KeyboardTakenWatch* watch = nullptr)
{
    const auto taken = [watch] { return watch && watch->taken(); };
    const bool came = QTest::qWaitFor([&] { return dropDown->windowHandle()->isActive() || taken(); }, 240 * 1000);
    return came && !taken();
}

// Keys and clicks, each to where the keyboard or the pointer is as it comes:
// "<" is Backspace, "|" Tab, "^" Shift+Tab, "!" Return, "~" Escape, and
// "D", "M" and "Y" a click on the day, month or year list, as the window
// system clicks (a click on a closed list opens its drop-down, one while a
// drop-down is open closes it); any other character is typed. False when a
// key finds nothing with the keyboard, a drop-down opened never has it, or
// the watch sees the keyboard taken: the keys after are not typed.
inline bool typeAndClick(const std::string& keys, QComboBox* day, QComboBox* month, QComboBox* year,
    const KeyboardTakenWatch* watch = nullptr)
{
    const auto taken = [watch] { return watch && watch->taken(); };
    for (const char key : keys) {
        QComboBox* clicked = key == 'D' ? day : key == 'M' ? month : key == 'Y' ? year : nullptr;
        if (clicked) {
            QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, clicked->rect().center());
            QApplication::processEvents();
            if (QWidget* dropDown = QApplication::activePopupWidget();
                dropDown && !dropDownHasTheKeyboard(dropDown, watch))
                return false;
            continue;
        }
        QWidget* target = keyboardTarget(taken);
        if (!target || taken())
            return false;
        switch (key) {
        case '<':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case '|':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case '^':
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case '!':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case '~':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(target, key);
            break;
        }
        QApplication::processEvents();
    }
    return !taken();
}

// Every move of the keyboard ends a date's typing, the drop-down of the list
// open or closed: Tab, Shift+Tab, Return, Escape, a click on any list (the
// one the last key went to included), which opens or closes its drop-down.
// What is typed after it goes on from the lists as they show, list by list:
// the day list of a date over 15/06/1950 reached by a click, which opens its
// drop-down, keeps what the same keys keep after it is reached by Tab. A case
// whose window loses the keyboard to the desktop is tried again in a new
// window. The failures are the caller's; the answer is why it could not be
// tried, or empty.
inline QString typeEveryKeyboardMove()
{
    const struct {
        const char* keys; // into the day list; see typeAndClick
        const char* shown;
        bool byTabToo; // the same keys into the day list reached by Tab
    } cases[] = {
        { "2|3", "02/03/1950", true }, // the 3 goes to the month
        { "20//9", "20/09/1950", true }, // the second separator moves nowhere
        { "0|2", "15/02/1950", true }, // a lone zero is no day: the day held
        { "14/07M12!", "14/12/1950", true }, // a click on the list of the last key
        { "14/07/M13!", "14/07/1950", true }, // a month refused: the date on view at the click
        { "14/0Y85!", "14/06/1985", true }, // a click on another list
        { "1DD6!", "06/06/1950", true }, // the drop-down opened and closed by the mouse
        { "1!6!", "06/06/1950", false }, // Return in the open drop-down
        { "1~6!", "06/06/1950", false }, // Escape
        { "2^3", "02/06/1950", true }, // Shift+Tab: the "3" goes to the list before the day
        { "/5", "15/05/1950", true }, // a separator before any digit moves on
        { "//5", "15/05/1950", true }, // ... once: the second moves nowhere
    };
    constexpr int kTries = 5;
    for (const bool byClick : { true, false }) {
        for (const auto& c : cases) {
            if (!byClick && !c.byTabToo)
                continue;
            SCOPED_TRACE(std::string(byClick ? "a click on the day, then " : "Tab to the day, then ") + c.keys);
            bool tried = false;
            for (int attempt = 0; attempt < kTries && !tried; ++attempt) {
                DateLists w(QStringLiteral("15/06/1950"));
                w.dialog.show();
                w.dialog.activateWindow();
                // As long as a test may run: a loaded desktop answers in its own time.
                if (!QTest::qWaitForWindowActive(&w.dialog, 240 * 1000))
                    return QStringLiteral("the platform makes no window active");
                const KeyboardTakenWatch watch(w.dialog);
                if (byClick) {
                    w.day->setFocus(Qt::MouseFocusReason);
                    QTest::mouseClick(w.day, Qt::LeftButton, Qt::NoModifier, w.day->rect().center());
                    if (!QTest::qWaitForWindowExposed(w.day->view()->window()))
                        return QStringLiteral("the platform shows no popup");
                    if (!dropDownHasTheKeyboard(w.day->view()->window(), &watch) && !watch.taken())
                        return QStringLiteral("the platform gives a popup no keyboard");
                } else {
                    w.day->setFocus(Qt::TabFocusReason);
                }
                const bool typed = !watch.taken() && typeAndClick(c.keys, w.day, w.month, w.year, &watch);
                if (watch.taken())
                    continue;
                tried = true;
                EXPECT_TRUE(typed) << "a key found nothing with the keyboard";
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a drop-down stays open";
                EXPECT_EQ(w.shown().toStdString(), c.shown);
            }
            if (!tried)
                return QStringLiteral("the desktop took the keyboard from every window the keys went to");
        }
    }
    return {};
}
