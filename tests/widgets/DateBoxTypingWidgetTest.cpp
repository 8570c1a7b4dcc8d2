// The typing into a date box, handed its keys as the control gestures'
// filter hands them: the box shows at every moment the date it keeps once
// the user leaves it.

#include "widgets/DateBoxTyping.h"

#include "support/ShortSequences.h"
#include "widgets/DateTypingTable.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <map>
#include <string>
#include <vector>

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

DatePart partOf(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::DaySection  ? DatePart::Day
        : section == QDateTimeEdit::MonthSection ? DatePart::Month
                                                 : DatePart::Year;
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
    // A refused key's tip shows.
    bool refusalTold() const
    {
        const auto* tip = box.findChild<QLabel*>(QStringLiteral("refusedKeyTip"));
        return tip && tip->isVisible();
    }

    void type(const char* keys)
    {
        for (const QChar c : QString::fromLatin1(keys)) {
            const int editing = editingKeyOf(c);
            const QKeyEvent key = editing ? keyOf(Qt::Key(editing)) : keyOf(c);
            EXPECT_TRUE(typing.keyPressed(box, key)) << "the key " << c.toLatin1() << " went to the toolkit";
        }
    }

    // The date kept: leaving shows it.
    std::string leave()
    {
        typing.focusLeft(&box);
        EXPECT_EQ(text()->text(), box.date().toString(kShown));
        return box.date().toString(kShown).toStdString();
    }
};

// However the typing ends, the box keeps the date it showed just before, a
// part that showed digits making no whole value yet as it was held.
TEST(DateBoxTyping, TheDateOnViewIsTheDateKeptHoweverTheTypingEnds)
{
    const struct {
        const char* name;
        std::function<void(DateBox&)> end;
    } endings[] = {
        { "keyboard gone", [](DateBox& b) { b.typing.focusLeft(&b.box); } },
        { "click in its text", [](DateBox& b) { b.typing.endIn(b.text()); } },
        { "Enter",
            [](DateBox& b) {
                const QKeyEvent enter = keyOf(Qt::Key_Return);
                EXPECT_FALSE(b.typing.keyPressed(b.box, enter));
            } },
    };
    const struct {
        const char* shown;
        const char* keys;
        const char* kept;
        const char* typed = nullptr; // shown before the typing ends, where it is not `kept`
    } cases[] = {
        { "12/12/2026", "30/06/20266", "30/06/2026" },
        { "12/12/2026", "30/06/202", "30/06/2026", "30/06/202" },
        // Refused keys: what the keys before them showed, until leaving.
        { "12/12/2026", "31/06/2026", "12/12/2026", "31/0/2026" },
        { "11/02/2026", "31/06/2026", "11/02/2026", "31/0/2026" },
        { "12/12/2026", "13/13/2025", "12/12/2026", "13/01/2026" },
        { "11/06/2026", "29/02/2025", "11/06/2026", "29/02/202" },
        { "11/06/2026", "14/07/2025", "14/07/2025" },
        { "11/06/2026", "0", "11/06/2026", "0/06/2026" },
        { "11/06/2026", "14/0", "14/06/2026", "14/0/2026" },
    };
    for (const auto& ending : endings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + " over " + c.shown + ", " + ending.name);
            DateBox b(c.shown);
            b.type(c.keys);
            EXPECT_EQ(b.text()->text().toStdString(), c.typed ? c.typed : c.kept);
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
// it held with the part typing began in selected, and Backspace changes
// nothing more: the toolkit's own would empty the part.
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
    EXPECT_TRUE(b.typing.keyPressed(b.box, backspace));
    EXPECT_EQ(b.text()->text(), QStringLiteral("12/12/2026"));
}

// Delete, Backspace, Left and Right, in any order with typed keys, never
// leave a part empty on view, nor a date completed with digits the user
// removed: the box shows at every step what DateTyping shows, the date it
// keeps, or in a part the digits typed that make no whole value yet, and
// leaving keeps the date.
TEST(DateBoxTyping, EditingKeysLeaveTheDigitsThatCountOnViewAndKeepADate)
{
    const struct {
        const char* shown;
        QDateTimeEdit::Section part;
        const char* keys; // "<" Backspace, ">" Delete, "{" Left, "}" Right
        const char* kept;
    } cases[] = {
        { "10/07/2026", QDateTimeEdit::YearSection, "{/00>", "10/07/2026" },
        { "10/07/2026", QDateTimeEdit::YearSection, "093<}{/>", "10/07/2009" },
        { "10/07/2026", QDateTimeEdit::MonthSection, "{10}<}9>>", "10/07/2026" },
        { "10/07/2026", QDateTimeEdit::DaySection, ">>><<<", "10/07/2026" },
        { "10/07/2026", QDateTimeEdit::DaySection, "}}{{{15", "15/07/2026" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " over " + c.shown);
        DateBox b(c.shown);
        b.box.setCurrentSection(c.part);
        DateTyping told(dmy(c.shown), partOf(c.part), b.box.minimumDate(), b.box.maximumDate());
        for (const char key : std::string(c.keys)) {
            const std::string typed(1, key);
            switch (key) {
            case '<':
                told.takeBack();
                break;
            case '>':
                told.clearPart();
                break;
            case '{':
            case '}':
                told.movePart(key == '{' ? -1 : +1);
                break;
            default:
                told.type(QChar::fromLatin1(key));
            }
            b.type(typed.c_str());
            EXPECT_EQ(b.text()->text().toStdString(), shownText(told)) << "after " << key;
            EXPECT_EQ(b.box.date(), told.date()) << "after " << key;
        }
        EXPECT_EQ(b.leave(), c.kept);
    }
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

// Keys are the characters they type: "/" typed as Shift+7 or with AltGr, the
// keypad's keys, a key that types several characters and a paste are the
// keys an English keyboard sends for them. Shift held on the way to a
// character ends nothing; a shortcut types nothing.
TEST(DateBoxTyping, KeysAreTheCharactersTheyType)
{
    struct Key {
        int code;
        const char* text;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const Key shift { Qt::Key_Shift, "", Qt::ShiftModifier };
    const Key germanSlash { Qt::Key_7, "/", Qt::ShiftModifier };
    const Key altGrSlash { Qt::Key_Q, "/", Qt::ControlModifier | Qt::AltModifier };
    const auto digits = [](const char* typed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        std::vector<Key> keys;
        for (const char* c = typed; *c; ++c)
            keys.push_back({ *c, nullptr, modifiers });
        return keys;
    };
    const auto join = [](std::initializer_list<std::vector<Key>> parts) {
        std::vector<Key> keys;
        for (const std::vector<Key>& part : parts)
            keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    const struct {
        const char* name;
        std::vector<Key> keys;
        const char* kept;
    } cases[] = {
        { "German keyboard",
            join({ digits("14"), { shift, germanSlash }, digits("07"), { shift, germanSlash }, digits("2025") }),
            "14/07/2025" },
        { "AltGr", join({ digits("29"), { altGrSlash }, digits("02"), { altGrSlash }, digits("2024") }), "29/02/2024" },
        { "numeric keypad", digits("30-06.2025", Qt::KeypadModifier), "30/06/2025" },
        { "one key, many characters", { { Qt::Key_unknown, "30/06/2025" } }, "30/06/2025" },
        { "Ctrl+7 is a shortcut", join({ digits("14"), { { Qt::Key_7, "7", Qt::ControlModifier } } }), "14/02/2026" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DateBox b("11/02/2026");
        for (const Key& k : c.keys) {
            const QString text = k.text ? QString::fromLatin1(k.text) : QString(QChar(k.code));
            const QKeyEvent key(QEvent::KeyPress, k.code, k.modifiers, text);
            b.typing.keyPressed(b.box, key);
        }
        EXPECT_EQ(b.text()->text().toStdString(), c.kept);
        b.typing.focusLeft(&b.box);
        EXPECT_EQ(b.box.date().toString(kShown).toStdString(), c.kept);
    }
}

// Cut copies the part selected and takes it away as Delete does: the box
// still shows a whole date, never a part left empty.
TEST(DateBoxTyping, CutCopiesThePartAndLeavesAWholeDate)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("none"));
    const bool keepsClipboard = QGuiApplication::clipboard()->text() == QStringLiteral("none");
    DateBox b("10/07/2026");
    b.box.setCurrentSection(QDateTimeEdit::YearSection);
    b.type("20");
    EXPECT_EQ(b.text()->text(), QStringLiteral("10/07/2020"));
    const QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_TRUE(b.typing.keyPressed(b.box, cut));
    EXPECT_EQ(b.text()->text(), QStringLiteral("10/07/2026"));
    b.typing.focusLeft(&b.box);
    EXPECT_EQ(b.box.date(), dmy("10/07/2026"));
    if (keepsClipboard) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2020"));
    }
}

// A date pasted into the box is typed, as its keys would be.
TEST(DateBoxTyping, APastedDateIsTyped)
{
    QGuiApplication::clipboard()->setText(QStringLiteral(" 30/06/2025\n"));
    if (QGuiApplication::clipboard()->text() != QStringLiteral(" 30/06/2025\n"))
        GTEST_SKIP() << "the platform keeps no clipboard";
    DateBox b("11/02/2026");
    b.box.setCurrentSection(QDateTimeEdit::MonthSection);
    const QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_TRUE(b.typing.keyPressed(b.box, paste));
    EXPECT_EQ(b.text()->text(), QStringLiteral("30/06/2025"));
    b.typing.focusLeft(&b.box);
    EXPECT_EQ(b.box.date(), dmy("30/06/2025"));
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

// Every sequence of up to four keys from "0", "1", "3", "5", "/" and
// Backspace ("<"), typed into a box holding 12/12/2026 from each part ("5"
// after a "3" in the day, "05" or "13" in the month, is refused): every
// Backspace shows again what the box showed before the key it takes back,
// the part selected included, the box shows what DateTyping shows, and
// leaving keeps the date it keeps, which the box then shows. The key a
// Backspace takes back is the last key typed, whatever it did: as many
// Backspace keys as keys typed take them all back, refused ones too.
TEST(DateBoxTyping, EveryBackspaceShowsWhatTheBoxShowedBeforeTheKeyItTakesBack)
{
    const std::string alphabet = "0135/<";
    const QDate held = dmy("12/12/2026");
    struct View {
        QString text;
        QDateTimeEdit::Section selected;
        bool refusal; // its tip shows
        bool operator==(const View&) const = default;
        std::string told() const
        {
            const char* part = selected == QDateTimeEdit::DaySection ? "day"
                : selected == QDateTimeEdit::MonthSection            ? "month"
                                                                     : "year";
            return text.toStdString() + " (" + part + " selected" + (refusal ? ", refused" : "") + ")";
        }
    };
    std::string backspaceBroken;
    std::string leavingBroken;
    int refusals = 0;
    for (const QDateTimeEdit::Section part :
        { QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection }) {
        ForEachShortSequence(int(alphabet.size()), 4, [&](const std::vector<int>& picks) {
            DateBox b("12/12/2026");
            b.box.setCurrentSection(part);
            const DatePart from = partOf(part);
            // Tells which keys are taken and which refused.
            DateTyping told(held, from, b.box.minimumDate(), b.box.maximumDate());
            std::vector<View> before; // before each key a Backspace may take back
            std::string keys = "from part " + std::to_string(int(from)) + ": ";
            for (const int pick : picks) {
                const char key = alphabet[size_t(pick)];
                keys += key;
                const View now { b.text()->text(), b.box.currentSection(), b.refusalTold() };
                if (key == '<') {
                    const View expected = before.empty() ? now : before.back();
                    if (!before.empty())
                        before.pop_back();
                    told.takeBack();
                    const QKeyEvent backspace = keyOf(Qt::Key_Backspace);
                    b.typing.keyPressed(b.box, backspace);
                    const View shown { b.text()->text(), b.box.currentSection(), b.refusalTold() };
                    if (!(shown == expected) && backspaceBroken.empty())
                        backspaceBroken = keys + " shows " + shown.told() + ", before the key " + expected.told();
                    continue;
                }
                const bool taken = told.type(QChar::fromLatin1(key));
                before.push_back(now);
                refusals += taken ? 0 : 1;
                b.type(std::string(1, key).c_str());
            }
            const std::string shown = b.text()->text().toStdString();
            const std::string kept = b.leave();
            if ((shown != shownText(told) || kept != told.date().toString(kShown).toStdString())
                && leavingBroken.empty())
                leavingBroken = keys + " shows " + shown + ", leaving keeps " + kept;
        });
    }
    EXPECT_GT(refusals, 0) << "no sequence had a key refused";
    EXPECT_EQ(backspaceBroken, "");
    EXPECT_EQ(leavingBroken, "");
}

// A refused key, and every key typed after it, stands until Backspace takes
// it back, one Backspace a key: meanwhile the box shows what the keys before
// it showed, the part they go on in selected, and a tip under it says the
// key is refused; leaving keeps the date held, shows it and ends the tip.
TEST(DateBoxTyping, ARefusedKeySaysSoUntilItIsTakenBack)
{
    const struct {
        const char* held;
        QDateTimeEdit::Section from;
        const char* keys;
        const char* shown;
        QDateTimeEdit::Section selected;
        bool refused;
        const char* kept;
    } cases[] = {
        { "13/12/2026", QDateTimeEdit::DaySection, "14/17/1", "14/01/2026", QDateTimeEdit::MonthSection, true,
            "13/12/2026" },
        { "13/12/2026", QDateTimeEdit::DaySection, "14/17/1<<", "14/01/2026", QDateTimeEdit::MonthSection, true,
            "13/12/2026" },
        { "13/12/2026", QDateTimeEdit::DaySection, "14/17/1<<<", "14/01/2026", QDateTimeEdit::MonthSection, false,
            "14/01/2026" },
        { "13/12/2026", QDateTimeEdit::DaySection, "14/17/1<<<<", "14/12/2026", QDateTimeEdit::MonthSection, false,
            "14/12/2026" },
        { "13/12/2026", QDateTimeEdit::DaySection, "14/17/1<<<<07/2025", "14/07/2025", QDateTimeEdit::YearSection,
            false, "14/07/2025" },
        { "13/12/2026", QDateTimeEdit::DaySection, "35", "03/12/2026", QDateTimeEdit::DaySection, true, "13/12/2026" },
        { "29/07/2026", QDateTimeEdit::MonthSection, "130<2027", "29/13/2", QDateTimeEdit::YearSection, true,
            "29/07/2026" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " over " + c.held);
        DateBox b(c.held);
        b.box.setCurrentSection(c.from);
        b.type(c.keys);
        EXPECT_EQ(b.text()->text().toStdString(), c.shown);
        EXPECT_EQ(b.box.currentSection(), c.selected);
        EXPECT_EQ(b.refusalTold(), c.refused);
        if (c.refused) {
            EXPECT_EQ(b.box.findChild<QLabel*>(QStringLiteral("refusedKeyTip"))->text(), kDateKeyRefusedTip);
        }
        EXPECT_EQ(b.leave(), c.kept);
        EXPECT_FALSE(b.refusalTold());
    }
}

// While a part holds typed digits that make no whole value yet, the box
// shows them there, the part the next digit goes to selected (none once the
// year has all its digits: the cursor stands after it), and keeps the date
// with that part as held; the next digit goes on from them, and leaving
// (Tab) shows and keeps the part held.
TEST(DateBoxTyping, TheDigitsThatCountAreOnViewAndTheNextDigitGoesOnFromThem)
{
    struct Step {
        const char* keys; // "<" is Backspace
        const char* shown;
        QDateTimeEdit::Section selected;
        const char* kept; // on leaving now
        const char* selectedText = nullptr; // where it is not the part selected
    };
    constexpr auto Day = QDateTimeEdit::DaySection;
    constexpr auto Month = QDateTimeEdit::MonthSection;
    constexpr auto Year = QDateTimeEdit::YearSection;
    const struct {
        const char* held;
        QDateTimeEdit::Section from;
        std::vector<Step> steps;
    } cases[] = {
        { "29/07/2026", Day,
            { { "0", "0/07/2026", Day, "29/07/2026" }, { "3", "03/07/2026", Month, "03/07/2026" },
                { "<", "0/07/2026", Day, "29/07/2026" }, { "8", "08/07/2026", Month, "08/07/2026" } } },
        { "13/12/2026", Day,
            { { "30/06/2024", "30/06/2024", Year, "30/06/2024", "" }, { "<", "30/06/202", Year, "30/06/2026" },
                { "5", "30/06/2025", Year, "30/06/2025", "" } } },
        { "13/12/2026", Day,
            { { "30/06/21", "30/06/2021", Year, "30/06/2021" }, { "<", "30/06/2", Year, "30/06/2026" },
                { "0", "30/06/2020", Year, "30/06/2020" }, { "2", "30/06/202", Year, "30/06/2026" },
                { "5", "30/06/2025", Year, "30/06/2025", "" } } },
        // "00" is no month: the second "0" leaves the first.
        { "15/03/2026", Day,
            { { "3000", "30/0/2026", Month, "30/03/2026" }, { "<", "30/0/2026", Month, "30/03/2026" },
                { "62024", "30/06/2024", Year, "30/06/2024", "" } } },

        { "13/12/2026", Year, { { "2", "13/12/2", Year, "13/12/2026" } } },
        { "13/12/2026", Month, { { "0", "13/0/2026", Month, "13/12/2026" } } },
    };
    for (const auto& c : cases) {
        std::string keys;
        for (const Step& step : c.steps) {
            keys += step.keys;
            SCOPED_TRACE(keys + " over " + c.held);
            // The same keys typed afresh, then left.
            for (const bool leaving : { false, true }) {
                DateBox b(c.held);
                b.box.setCurrentSection(c.from);
                b.type(keys.c_str());
                if (!leaving) {
                    EXPECT_EQ(b.text()->text().toStdString(), step.shown);
                    EXPECT_EQ(b.box.currentSection(), step.selected);
                    EXPECT_EQ(b.text()->selectedText().toStdString(),
                        step.selectedText ? std::string(step.selectedText)
                                          : b.text()->text().split(u'/').at(int(partOf(step.selected))).toStdString());
                    EXPECT_EQ(b.box.date().toString(kShown).toStdString(), step.kept);
                    continue;
                }
                const QKeyEvent tab = keyOf(Qt::Key_Tab);
                EXPECT_FALSE(b.typing.keyPressed(b.box, tab));
                EXPECT_EQ(b.text()->text().toStdString(), step.kept);
                EXPECT_EQ(b.box.date().toString(kShown).toStdString(), step.kept);
            }
        }
    }
}

// Each correction of everyDateCorrection() typed into a box from the day
// over three dates held: the box shows the date meant, and leaving keeps it.
// Noticed at the end, a correction is tried where no key on the way was
// refused.
TEST(DateBoxTyping, AWrongDigitCorrectedShowsAndKeepsTheDateMeant)
{
    std::map<std::string, std::pair<int, int>> triedAndWrong;
    std::string first;
    for (const char* held : { "13/12/2026", "15/03/2026", "11/02/2026" }) {
        for (const auto& [kind, c] : everyDateCorrection()) {
            DateBox b(held);
            DateTyping told(dmy(held), DatePart::Day, b.box.minimumDate(), b.box.maximumDate());
            if (!typeUpToTheCorrection(told, c))
                continue;
            ++triedAndWrong[kind].first;
            b.type(c.keys().c_str());
            const std::string meant = c.meant.toString(kShown).toStdString();
            const std::string shown = b.text()->text().toStdString();
            const std::string kept = b.leave();
            if ((shown != meant || kept != meant) && triedAndWrong[kind].second++ == 0 && first.empty())
                first = std::string(kind) + ": " + c.keys() + " over " + held + " shows " + shown + ", keeps " + kept;
        }
    }
    for (const auto& [kind, counts] : triedAndWrong) {
        EXPECT_GT(counts.first, 250) << kind;
        EXPECT_EQ(counts.second, 0) << kind << ": of " << counts.first << ", the first: " << first;
    }
    EXPECT_EQ(triedAndWrong.size(), 4u);
}

} // namespace
