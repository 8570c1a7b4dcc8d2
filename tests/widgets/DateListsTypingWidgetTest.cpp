// A date typed into the day list of three joined lists, as into one box:
// a separator, or a digit typed on past a day's or a month's two digits,
// moves the keyboard on to the next list of the date; the drop-down open or
// closed, the keys read the same.

#include "support/ControlWheel.h"
#include "support/ShortSequences.h"
#include "support/TypedKeys.h"
#include "widgets/DateListsKit.h"
#include "widgets/DateTypingTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The lists of a date of birth showing 15/06/1950, and a list after them.
struct BirthDateLists : DateLists {
    BirthDateLists()
        : DateLists(QStringLiteral("15/06/1950"))
    {
    }
};

class DateListsTyping : public GenerousTypeAhead
{
};

const struct {
    const char* keys; // typed into the day list
    const char* shown;
    int keyboard; // the list that has it after: 0 day, 1 month, 2 year
} kTyped[] = {
    { "14071985", "14/07/1985", 2 }, // digits typed on
    { "1407/1985", "14/07/1985", 2 }, // typed on, then a separator
    { "14/0785", "14/07/1985", 2 }, // a separator, then typed on
    { "14/7/85", "14/07/1985", 2 }, // a year of two digits
    { "3/4/05", "03/04/2005", 2 }, // of this century
    { "14|07|1985", "14/07/1985", 2 }, // two digits then Tab skip no list
    { "1|7|85", "01/07/1985", 2 }, // one digit then Tab
    // A refused digit ends the date: the lists show the date they held, and
    // every key after it is refused.
    { "14/13/1985", "15/06/1950", 1 }, // no month 13
    { "14131985", "15/06/1950", 1 }, // the same, typed on
    { "32/07/1985", "15/06/1950", 0 }, // no day 32
    { "14/07/2020", "15/06/1950", 2 }, // a year the list lacks
    // Backspace right after it takes back the refused digit: the lists show
    // again what the keys before it showed.
    { "15/13<", "15/01/1950", 1 }, { "15/13<2/1985", "15/12/1985", 2 }, { "14/07/2020<19", "14/07/2019", 2 },
    { "14/07/2020<", "14/07/1920", 2 }, // "202" refused: "20" again, the list's latest year ending in 20
    // A pause past the type-ahead time (a blank) ends the date's typing, and
    // with it the refused digit's run: Backspace then brings none of it back.
    { "14/13 <", "15/06/1950", 1 }, { "14/07/202 <", "15/06/1950", 2 }, { "32 <", "15/06/1950", 0 },
    { "14/13 <08", "15/08/1950", 1 },
    // Backspace takes back one key; the digits before it still count, though
    // a list shows what it held while they stand for none of its numbers: a
    // year "1" then "85" is no year, a day "0" then "0" is "00".
    { "14/07/19<985", "14/07/1985", 2 }, { "03<8", "08/06/1950", 0 }, { "14/07/19<85", "15/06/1950", 2 },
    { "03<08", "00/08/1950", 1 }, { "14/07/1985<<<85", "15/06/1950", 2 },
    // Within the date's typing it takes back the date's keys across its
    // lists, back into the month and the day, the keyboard going back too.
    { "14/07/1985<<<<<<8/1985", "14/08/1985", 2 }, { "14/07/1985<<<<<<<<<<", "15/06/1950", 0 },
    { "14/07/1985<<<<<<<<<<2/3/85", "02/03/1985", 2 }, { "14071985<<<<<<<<", "15/06/1950", 0 },
    { "14071985<<<<<81985", "14/08/1985", 2 }, { "14/07/198", "14/07/1950", 2 }, // three digits are no year
    { "14/07/19855", "14/07/1985", 2 }, // past the year: nothing
    { "00/00/0000", "00/00/0000", 2 }, // zeros typed whole
    { "0/0/0", "15/06/1950", 2 }, // a lone zero is no "00"
    { "15<4/07/1985", "14/07/1985", 2 }, // Backspace takes back the 5
    { "14/07/1985<<", "14/07/2019", 2 }, // back to the year "19"
    { "14//07", "14/07/1950", 1 }, // a doubled separator moves once
};

TEST_F(DateListsTyping, ADateTypedIntoTheDayListIsTheDateTypedOrTheListStays)
{
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.keys);
        BirthDateLists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus(Qt::TabFocusReason);
        typeIntoListsAsTheKeyboardMoves(c.keys);
        EXPECT_EQ(w.shown().toStdString(), c.shown);
        EXPECT_EQ(w.keyboard(), c.keyboard);
        EXPECT_EQ(w.after->currentIndex(), 0);
    }
}

// A refusal lasts as long as the date's typing: once the keyboard leaves
// the list by Tab, or the user pauses past the type-ahead time, what is
// typed is typed into one list alone, over the date held.
TEST_F(DateListsTyping, TabOrAPauseEndsTheDateARefusedDigitEnded)
{
    const struct {
        const char* name;
        const char* keys; // typed after "14/13" into the day list; a blank is a pause
        const char* shown;
        int keyboard;
    } cases[] = {
        { "no pause", "08", "15/06/1950", 1 },
        { "a pause", " 08", "15/08/1950", 1 },
        { "Tab", "|1985", "15/06/1985", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BirthDateLists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus(Qt::TabFocusReason);
        typeIntoListsAsTheKeyboardMoves("14/13");
        EXPECT_EQ(w.shown().toStdString(), "15/06/1950");
        typeIntoListsAsTheKeyboardMoves(c.keys);
        EXPECT_EQ(w.shown().toStdString(), c.shown);
        EXPECT_EQ(w.keyboard(), c.keyboard);
    }
}

// Every sequence of seven keys from "1", "3", "/" and Backspace typed into
// the day list over 15/06/1950 (none begins with "/", which leaves the day
// as it was). None of those keys can spell a part of the date held, so a
// part on view is told held or typed by its value. After every key:
// - until a Backspace, no part typed stands after a part held: a refused
//   digit never leaves a date of typed and held parts (a Backspace may
//   empty a part the keyboard then leaves, which shows what it held);
// - a digit that brings the date held back from a date typed was refused:
//   every key after it but Backspace leaves the date held on view, and the
//   Backspace right after it shows again what the lists showed before it.
TEST_F(DateListsTyping, EverySequenceOfKeysShowsTheDateTypedOrTheDateHeld)
{
    const QStringList held = QStringLiteral("15/06/1950").split(u'/');
    BirthDateLists w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    const std::string alphabet = "13/<";
    constexpr int kLength = 7; // the shorter sequences are their beginnings
    int refusals = 0;
    ForEachShortSequence(int(alphabet.size()), kLength, [&](const std::vector<int>& picks) {
        if (picks.size() < size_t(kLength) || alphabet[picks.front()] == '/' || HasFatalFailure())
            return;
        std::string keys;
        for (const int pick : picks)
            keys += alphabet[pick];
        w.after->setFocus(Qt::TabFocusReason);
        w.day->setCurrentText(held[0]);
        w.month->setCurrentText(held[1]);
        w.year->setCurrentText(held[2]);
        w.day->setFocus(Qt::TabFocusReason);
        bool before = true; // the date held on view before the key
        QString shownBefore = w.shown();
        QString shownBeforeRefusal;
        bool refusing = false;
        bool backspaced = false;
        for (size_t i = 0; i < keys.size(); ++i) {
            typeIntoListsAsTheKeyboardMoves(keys.substr(i, 1));
            const QStringList parts = w.shown().split(u'/');
            const std::string typed = keys.substr(0, i + 1);
            backspaced = backspaced || keys[i] == '<';
            bool heldSeen = false;
            for (int p = 0; p < 3 && !backspaced; ++p) {
                const bool isHeld = parts.value(p) == held[p];
                ASSERT_FALSE(heldSeen && !isHeld)
                    << "a typed part after a held one: " << typed << " shows " << w.shown().toStdString();
                heldSeen = heldSeen || isHeld;
            }
            const bool now = parts == held;
            if (refusing && keys[i] == '<') {
                ASSERT_EQ(w.shown().toStdString(), shownBeforeRefusal.toStdString())
                    << "Backspace after a refused digit: " << typed;
            } else if (refusing) {
                ASSERT_TRUE(now) << "a key after a refused digit changed the date on view: " << typed << " shows "
                                 << w.shown().toStdString();
            }
            if (keys[i] == '<') {
                refusing = false;
            } else if (keys[i] != '/' && !before && now) {
                refusing = true;
                shownBeforeRefusal = shownBefore;
                ++refusals;
            }
            before = now;
            shownBefore = w.shown();
        }
    });
    EXPECT_GT(refusals, 0) << "no sequence had a digit refused";
}

// Each correction of dateCorrections() typed into the day list, over lists
// holding three dates and none, their years to 2030: Backspace takes back
// the date's keys across its lists, back into the month and the day, the
// keys before still counting, so the lists show the date meant. Noticed at
// the end, a correction is tried where the lists took every key on the way
// (they show the date with the wrong digit).
TEST_F(DateListsTyping, AWrongDigitCorrectedShowsTheDateMeant)
{
    int tried = 0;
    int wrong = 0;
    std::string first;
    for (const char* held : { "15/06/1950", "05/08/1980", "29/02/2024", "" }) {
        DateLists w(QString::fromLatin1(held), 2030);
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        const QStringList parts = QString::fromLatin1(held).split(u'/');
        QComboBox* const lists[] = { w.day, w.month, w.year };
        for (const DateCorrection& c : dateCorrections()) {
            w.after->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                lists[i]->setCurrentIndex(*held ? lists[i]->findText(parts.at(i)) : -1);
            w.day->setFocus(Qt::TabFocusReason);
            typeIntoListsAsTheKeyboardMoves(c.wrong);
            if (!c.atOnce && w.shown().toStdString() != c.wrongDate())
                continue;
            ++tried;
            typeIntoListsAsTheKeyboardMoves(std::string(size_t(c.backspaces), '<') + c.rest);
            const std::string meant = c.meant.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
            if (w.shown().toStdString() != meant && wrong++ == 0)
                first = c.keys() + " over " + (*held ? held : "none") + " shows " + w.shown().toStdString();
        }
    }
    EXPECT_GT(tried, 4000);
    EXPECT_EQ(wrong, 0) << "of " << tried << ", the first: " << first;
}

// Every sequence of up to five keys from "0", "1", "3" and "/" typed into
// the day list, over lists showing 15/06/1950 and none, then as many
// Backspace keys: the lists show again what they showed, the keyboard back
// in the day list, and a date typed after goes on from there, however far
// the keys went across the lists or were refused (the keys a refused digit
// held up were never taken).
TEST_F(DateListsTyping, BackspaceTakesBackEveryKeyOfTheDateAcrossItsLists)
{
    const std::string alphabet = "013/";
    int tried = 0;
    std::string broken;
    for (const char* held : { "15/06/1950", "" }) {
        DateLists w(QString::fromLatin1(held));
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        const QStringList parts = QString::fromLatin1(held).split(u'/');
        QComboBox* const lists[] = { w.day, w.month, w.year };
        const auto startOver = [&] {
            w.after->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                lists[i]->setCurrentIndex(*held ? lists[i]->findText(parts.at(i)) : -1);
            w.day->setFocus(Qt::TabFocusReason);
        };
        startOver();
        const QString shownHeld = w.shown();
        ForEachShortSequence(int(alphabet.size()), 5, [&](const std::vector<int>& picks) {
            std::string keys;
            for (const int pick : picks)
                keys += alphabet[size_t(pick)];
            keys += std::string(keys.size(), '<');
            startOver();
            typeIntoListsAsTheKeyboardMoves(keys);
            ++tried;
            if ((w.shown() != shownHeld || w.keyboard() != 0) && broken.empty())
                broken = keys + " over " + (*held ? held : "none") + " shows " + w.shown().toStdString()
                    + ", the keyboard in list " + std::to_string(w.keyboard());
            typeIntoListsAsTheKeyboardMoves("14/07/1985");
            if (w.shown() != QStringLiteral("14/07/1985") && broken.empty())
                broken = keys + "14/07/1985 over " + (*held ? held : "none") + " shows " + w.shown().toStdString();
        });
    }
    EXPECT_GT(tried, 1000);
    EXPECT_EQ(broken, "");
}

// The same keys into the day list with its drop-down open: moving on
// chooses the day typed and closes it.
TEST_F(DateListsTyping, TheDropDownOpenReadsTheKeysTheSameWay)
{
    for (const auto& c : kTyped) {
        if (std::string(c.keys).find('|') != std::string::npos)
            continue; // Tab in an open drop-down is the toolkit's
        SCOPED_TRACE(c.keys);
        BirthDateLists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus(Qt::TabFocusReason);
        w.day->showPopup();
        if (!QTest::qWaitForWindowExposed(w.day->view()->window()))
            GTEST_SKIP() << "the platform shows no popup";
        typeIntoListsAsTheKeyboardMoves(c.keys);
        if (w.day->view()->isVisible())
            QTest::keyClick(w.day->view(), Qt::Key_Return); // the keys never left the day
        EXPECT_FALSE(w.day->view()->isVisible());
        EXPECT_EQ(w.shown().toStdString(), c.shown);
    }
}

// Every move of the keyboard ends a date's typing, the drop-down of the
// list open or closed (see typeEveryKeyboardMove).
TEST_F(DateListsTyping, EveryMoveOfTheKeyboardEndsTheDatesTyping)
{
    const QString skipped = typeEveryKeyboardMove();
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// Leaving the window for another program's ends the date's typing too: the
// keyboard back in the list it left, a digit starts afresh, over what the
// lists show. (An open drop-down holds the keyboard and the mouse: the click
// or Escape that closes it ends the typing first.)
TEST_F(DateListsTyping, LeavingTheWindowEndsTheDatesTyping)
{
    BirthDateLists w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.day->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(typeAndClick("1", w.day, w.month, w.year));
    // A window of no widget of this program's, as another program's is.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    if (!QTest::qWaitForWindowActive(&other) || !showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    ASSERT_EQ(QApplication::focusWidget(), w.day);
    ASSERT_TRUE(typeAndClick("6", w.day, w.month, w.year));
    EXPECT_EQ(w.shown().toStdString(), "06/06/1950");
}

} // namespace
