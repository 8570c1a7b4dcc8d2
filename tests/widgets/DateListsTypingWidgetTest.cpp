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
#include <QImage>
#include <QSignalBlocker>
#include <QTest>
#include <QWindow>

#include <map>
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
    const char* onView;
    const char* held; // what the lists hold, which the typing's end keeps; null: what they show
    int keyboard; // the list that has it after: 0 day, 1 month, 2 year
    bool refused = false; // a refused key stands, and its tip shows
} kTyped[] = {
    { "14071985", "14/07/1985", nullptr, 2 }, // digits typed on
    { "1407/1985", "14/07/1985", nullptr, 2 }, // typed on, then a separator
    { "14/0785", "14/07/1985", nullptr, 2 }, // a separator, then typed on
    { "14/7/85", "14/07/1985", nullptr, 2 }, // a year of two digits
    { "3/4/05", "03/04/2005", nullptr, 2 }, // of this century
    { "14|07|1985", "14/07/1985", nullptr, 2 }, // Tab after two digits skips no list
    { "1|7|85", "01/07/1985", nullptr, 2 }, // one digit then Tab
    { "14//07", "14/07/1950", nullptr, 2 }, // a doubled separator moves once
    // A refused digit, and every key after it, stand until Backspace takes
    // them back, one Backspace a key: the lists show what the keys before it
    // showed, and hold the date they held.
    { "14/13/1985", "14/01/1950", "15/06/1950", 1, true }, // no month 13
    { "14131985", "14/01/1950", "15/06/1950", 1, true }, // the same, typed on
    { "32/07/1985", "03/06/1950", "15/06/1950", 0, true }, // no day 32
    { "14/07/2020", "14/07/1920", "15/06/1950", 2, true }, // a year the list lacks
    { "15/13<", "15/01/1950", nullptr, 1 }, { "15/13<2/1985", "15/12/1985", nullptr, 2 },
    { "14/07/2020<", "14/07/1920", "15/06/1950", 2, true }, // the last "0" taken back, the "2" stands
    { "14/07/2020<19", "14/07/1920", "15/06/1950", 2, true }, { "14/07/2020<<19", "14/07/2019", nullptr, 2 },
    // A pause changes none of that.
    { "14/13 <", "14/01/1950", nullptr, 1 }, { "14/07/202 <", "14/07/1920", nullptr, 2 },
    { "32 <", "03/06/1950", nullptr, 0 }, { "14/13 <08", "14/10/8", "14/10/1950", 2 },
    // Backspace takes back one key; the digits before it still count, and
    // show where they make no item yet: a year "1" then "85" is no year, a
    // day "0" then "0" is "00".
    { "14/07/19<985", "14/07/1985", nullptr, 2 }, { "03<8", "08/06/1950", nullptr, 1 },
    { "14/07/19<85", "14/07/2018", "15/06/1950", 2, true }, { "03<08", "00/08/1950", nullptr, 1 },
    { "14/07/1985<<<85", "14/07/2018", "15/06/1950", 2, true },
    // Within the date's typing it takes back the date's keys across its
    // lists, back into the month and the day, the keyboard going back too.
    { "14/07/1985<<<<<<8/1985", "14/08/1985", nullptr, 2 }, { "14/07/1985<<<<<<<<<<", "15/06/1950", nullptr, 0 },
    { "14/07/1985<<<<<<<<<<2/3/85", "02/03/1985", nullptr, 2 }, { "14071985<<<<<<<<", "15/06/1950", nullptr, 0 },
    { "14071985<<<<<81985", "14/08/1985", nullptr, 2 },
    { "14/07/198", "14/07/198", "14/07/1950", 2 }, // three digits are no year
    { "14/07/19855", "14/07/1985", nullptr, 2, true }, // past the year of a whole date: that date
    { "00/00/0000", "00/00/0000", nullptr, 2 }, // zeros typed whole
    { "0/0/0", "15/06/0", "15/06/1950", 2 }, // a lone zero is no "00"
    { "15<4/07/1985", "14/07/1985", nullptr, 2 }, // Backspace takes back the 5
    { "14/07/1985<<", "14/07/2019", nullptr, 2 }, // back to the year "19"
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
        EXPECT_EQ(w.onView().toStdString(), c.onView);
        EXPECT_EQ(w.shown().toStdString(), c.held ? c.held : c.onView);
        EXPECT_EQ(w.keyboard(), c.keyboard);
        EXPECT_EQ(w.refusalTold(), c.refused);
        EXPECT_EQ(w.after->currentIndex(), 0);
        // Leaving keeps what the lists hold, and shows it.
        w.after->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.onView().toStdString(), c.held ? c.held : c.onView);
        EXPECT_FALSE(w.refusalTold());
    }
}

// A refused key stands until Backspace takes it back, one Backspace a key,
// a pause past the type-ahead time and all: its tip says so meanwhile. Once
// the keyboard leaves the list by Tab, the lists hold the date they held,
// and what is typed after is typed over it.
TEST_F(DateListsTyping, ARefusalStandsUntilItIsTakenBackOrTheTypingEnds)
{
    const struct {
        const char* name;
        const char* keys; // typed after "14/13" into the day list; a blank is a pause
        const char* onView;
        const char* held;
        int keyboard;
        bool refused;
    } cases[] = {
        { "no pause", "08", "14/01/1950", "15/06/1950", 1, true },
        { "a pause", " 08", "14/01/1950", "15/06/1950", 1, true },
        { "one Backspace a key", "<<08", "14/08/1950", "14/08/1950", 2, false },
        { "one Backspace for two keys", "08<", "14/01/1950", "15/06/1950", 1, true },
        { "Tab", "|1985", "15/06/1985", "15/06/1985", 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BirthDateLists w;
        if (!showActive(w.dialog))
            GTEST_SKIP() << "the platform makes no window active";
        w.day->setFocus(Qt::TabFocusReason);
        typeIntoListsAsTheKeyboardMoves("14/13");
        EXPECT_EQ(w.onView().toStdString(), "14/01/1950");
        EXPECT_EQ(w.shown().toStdString(), "15/06/1950");
        EXPECT_TRUE(w.refusalTold());
        typeIntoListsAsTheKeyboardMoves(c.keys);
        EXPECT_EQ(w.onView().toStdString(), c.onView);
        EXPECT_EQ(w.shown().toStdString(), c.held);
        EXPECT_EQ(w.keyboard(), c.keyboard);
        EXPECT_EQ(w.refusalTold(), c.refused);
    }
}

// Every sequence of seven keys from "1", "3", "/" and Backspace typed into
// the day list over 15/06/1950 (none begins with "/", which leaves the day
// as it was). None of those keys can spell a part of the date held, so a
// part on view is told held or typed by its value. After every key:
// - until a Backspace, no part typed stands after a part held;
// - Backspace shows again all the lists showed before the key it takes
//   back: what each shows, which has the keyboard, whether a refusal's tip
//   shows. One Backspace takes back one key, a refused one too;
// - while a refusal's tip shows, the lists hold the date held, and no key
//   but Backspace changes what they show.
TEST_F(DateListsTyping, EveryKeyIsOneStepAndARefusalStandsUntilTakenBack)
{
    const QStringList held = QStringLiteral("15/06/1950").split(u'/');
    BirthDateLists w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    const std::string alphabet = "13/<";
    constexpr int kLength = 7; // the shorter sequences are their beginnings
    struct View {
        QString onView;
        int keyboard;
        bool refused;
        bool operator==(const View&) const = default;
        std::string told() const
        {
            return onView.toStdString() + " (list " + std::to_string(keyboard) + (refused ? ", refused)" : ")");
        }
    };
    int refusals = 0;
    std::string broken;
    ForEachShortSequence(int(alphabet.size()), kLength, [&](const std::vector<int>& picks) {
        if (picks.size() < size_t(kLength) || alphabet[picks.front()] == '/' || !broken.empty())
            return;
        std::string keys;
        for (const int pick : picks)
            keys += alphabet[pick];
        w.after->setFocus(Qt::TabFocusReason);
        w.day->setCurrentText(held[0]);
        w.month->setCurrentText(held[1]);
        w.year->setCurrentText(held[2]);
        w.day->setFocus(Qt::TabFocusReason);
        std::vector<View> before; // before each key Backspace may take back
        bool backspaced = false;
        for (size_t i = 0; i < keys.size() && broken.empty(); ++i) {
            const View now { w.onView(), w.keyboard(), w.refusalTold() };
            typeIntoListsAsTheKeyboardMoves(keys.substr(i, 1));
            const View after { w.onView(), w.keyboard(), w.refusalTold() };
            const std::string typed = keys.substr(0, i + 1);
            if (keys[i] == '<') {
                backspaced = true;
                const View expected = before.empty() ? now : before.back();
                if (!before.empty())
                    before.pop_back();
                if (!(after == expected))
                    broken = typed + " shows " + after.told() + ", before the key taken back " + expected.told();
                continue;
            }
            before.push_back(now);
            const QStringList parts = after.onView.split(u'/');
            bool heldSeen = false;
            for (int p = 0; p < 3 && !backspaced; ++p) {
                const bool isHeld = parts.value(p) == held[p];
                if (heldSeen && !isHeld)
                    broken = typed + ": a typed part after a held one: " + after.told();
                heldSeen = heldSeen || isHeld;
            }
            if (now.refused && !(after == now))
                broken = typed + ": a key after a refused one changed " + now.told() + " to " + after.told();
            if (after.refused && w.shown() != held.join(u'/'))
                broken = typed + " holds " + w.shown().toStdString() + " while a refusal stands";
            refusals += after.refused && !now.refused ? 1 : 0;
        }
    });
    EXPECT_GT(refusals, 0) << "no sequence had a digit refused";
    EXPECT_EQ(broken, "");
}

// Each correction of everyDateCorrection() typed into the day list, over
// lists of a date of birth holding three dates and none, their years to
// 2030, and over those of a period holding the same where they can: the
// lists show the date meant. Backspace takes back the date's keys across
// its lists, a refused one too, back into the month and the day, the keys
// before still counting. Noticed at the end, a correction is tried where
// the lists took every key on the way (they show the date with the wrong
// digit). A day or a month "0" typed again after one Backspace is "0" again
// where "00" is no item: in a date of birth's lists "0", "0" is "00", a
// part not given.
TEST_F(DateListsTyping, AWrongDigitCorrectedShowsTheDateMeant)
{
    std::map<std::string, std::pair<int, int>> triedAndWrong;
    std::string first;
    for (const DateListsOf of : { DateListsOf::Birth, DateListsOf::Period }) {
        for (const char* held : { "15/06/1950", "05/08/1980", "29/02/2024", "" }) {
            if (of == DateListsOf::Period && QString::fromLatin1(held).endsWith(u'0'))
                continue;
            DateLists w(QString::fromLatin1(held), 2030, of);
            if (!showActive(w.dialog))
                GTEST_SKIP() << "the platform makes no window active";
            const QStringList parts = QString::fromLatin1(held).split(u'/');
            QComboBox* const lists[] = { w.day, w.month, w.year };
            for (const auto& [kind, c] : everyDateCorrection()) {
                const bool retyped = std::string(kind) == "a part typed again";
                if ((of == DateListsOf::Birth && retyped) || (of == DateListsOf::Period && c.meant.year() < 2011))
                    continue;
                w.after->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < 3; ++i)
                    lists[i]->setCurrentIndex(*held ? lists[i]->findText(parts.at(i)) : -1);
                w.day->setFocus(Qt::TabFocusReason);
                typeIntoListsAsTheKeyboardMoves(c.wrong);
                if (!c.alwaysTried && w.shown().toStdString() != c.wrongDate())
                    continue;
                ++triedAndWrong[kind].first;
                typeIntoListsAsTheKeyboardMoves(std::string(size_t(c.backspaces), '<') + c.rest);
                const std::string meant = c.meant.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
                if (w.shown().toStdString() != meant && triedAndWrong[kind].second++ == 0 && first.empty())
                    first = std::string(kind) + ": " + c.keys() + " over " + (*held ? held : "none") + " shows "
                        + w.shown().toStdString();
            }
        }
    }
    for (const auto& [kind, counts] : triedAndWrong) {
        EXPECT_GT(counts.first, 100) << kind;
        EXPECT_EQ(counts.second, 0) << kind << ": of " << counts.first << ", the first: " << first;
    }
    EXPECT_EQ(triedAndWrong.size(), 4u);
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

// Digits that make no item yet are drawn in the list as the list draws an
// item of that text, the list holding what it held; leaving draws its item.
TEST_F(DateListsTyping, DigitsThatMakeNoItemYetAreDrawnAsAnItem)
{
    BirthDateLists w;
    if (!showActive(w.dialog))
        GTEST_SKIP() << "the platform makes no window active";
    w.day->setFocus(Qt::TabFocusReason);
    typeIntoListsAsTheKeyboardMoves("0");
    ASSERT_EQ(ListTextOnView(*w.day).toStdString(), "0");
    ASSERT_EQ(w.day->currentText().toStdString(), "15");
    const QImage drawn = w.day->grab().toImage();
    QImage asItem;
    {
        // The same list, its focus and all, showing an item "0".
        const QSignalBlocker quiet(w.day);
        const int held = w.day->currentIndex();
        w.day->insertItem(0, QStringLiteral("0"));
        w.day->setCurrentIndex(0);
        SetListTextOnView(*w.day, QString());
        asItem = w.day->grab().toImage();
        SetListTextOnView(*w.day, QStringLiteral("0"));
        w.day->setCurrentIndex(held + 1);
        w.day->removeItem(0);
    }
    EXPECT_TRUE(drawn == asItem) << "the digits are drawn otherwise than an item";
    const QImage held = [&] {
        const QSignalBlocker quiet(w.day);
        SetListTextOnView(*w.day, QString());
        const QImage image = w.day->grab().toImage();
        SetListTextOnView(*w.day, QStringLiteral("0"));
        return image;
    }();
    EXPECT_FALSE(drawn == held) << "the digits are not drawn";
    w.after->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ListTextOnView(*w.day).toStdString(), "15");
}

// The same keys into the day list with its drop-down open: moving on
// chooses the day typed and closes it, and the lists hold the same.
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
        EXPECT_EQ(w.shown().toStdString(), c.held ? c.held : c.onView);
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
