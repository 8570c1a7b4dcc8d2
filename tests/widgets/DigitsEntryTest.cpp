#include "widgets/DigitsEntry.h"

#include "widgets/AmountKeys.h"
#include "widgets/DigitsEntryHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kTip = QStringLiteral("Digits please");
const QString kFull = QStringLiteral("No more than 8 digits fit in this field.");
const QString kCents = QStringLiteral("Whole dollars only: the cents are left out.");
const QString kOneAmount = QStringLiteral("One amount at a time: paste a single cell.");
const QString kOneNumber = QStringLiteral("One number at a time: paste a single cell.");

constexpr auto Amount = DigitsEntryKind::Amount;
constexpr auto Digits = DigitsEntryKind::Digits;

// An edit holding `text` with the cursor at its end, or `selected`
// characters before the end selected.
DigitsEntryEdit at(const char* text, qsizetype selected = 0, bool cents = false)
{
    const QString t = QString::fromUtf8(text);
    return {t, t.size() - selected, selected, cents};
}

struct Case {
    DigitsEntryKind kind;
    DigitsEntryEdit edit;
    const char* entered;
    const char* text; // the edit's text afterwards
    QString tip;
    bool cents = false;
};

void expect(const Case& c, const DigitsEntryOutcome& out)
{
    EXPECT_EQ(out.text, QString::fromUtf8(c.text));
    EXPECT_EQ(out.tip, c.tip);
    EXPECT_EQ(out.cents, c.cents);
}

// Each key's text, or an input method's commit, as it is typed; the cases
// run key by key where the typing has several keys.
TEST(DigitsEntry, TypingGivesWholeDollarsAndNeverHoldsUpTheKeysAfterARefusal)
{
    const Case cases[] = {
        {Amount, at(""), "7", "7", {}},
        {Amount, at("55"), "$", "55", {}},            // dropped without a word
        {Amount, at("55"), ",", "55,", {}},          // on view while its digits decide
        {Amount, at("55"), " ", "55", {}},
        {Amount, at("55"), "\u00a0", "55", {}},       // a no-break blank too
        {Amount, at("1200"), ".", "1200", kCents, true},
        {Amount, at("1200", 0, true), "5", "1200", kCents, true}, // cents go nowhere
        {Amount, at("1200", 0, true), ",", "1200", {}, true},
        {Amount, at("12"), "a", "12", kTip},          // the keys after it go in
        {Amount, at("12"), "-", "12", kTip},
        {Amount, at("12"), "\u200c", "12", kTip},     // a format character
        {Amount, at("12"), "\ue000", "12", kTip},     // private use
        {Amount, at("12"), "\U0001F600", "12", kTip}, // an emoji
        {Amount, at("12"), "\u0661", "12", kTip},     // a digit of another script
        {Amount, at("12345678"), "9", "12345678", kFull},
        {Amount, at("12345678", 1), "9", "12345679", {}}, // replacing a selected digit
        {Amount, at("123456789", 2), "5", "12345675", {}}, // a longer stored value may shrink
        {Amount, at("123456789", 1), "55", "123456785", kFull}, // but never grow
        {Amount, at("9", 1), "$", "9", {}},           // a dropped key leaves the selection
        // One commit of an input method is judged as its keys would be; a
        // comma that separates thousands stays on view until the dollars end.
        {Amount, at(""), "$55,000", "55,000", {}},
        {Amount, at(""), "1,200.50", "1200", kCents, true},
        {Amount, at(""), "12a00", "1200", kTip},
        {Amount, at(""), "-5", "", kTip},             // no amount loses its sign
        // Postcodes and IDs take digits only.
        {Digits, at("20"), "0", "200", {}},
        {Digits, at("20"), "$", "20", kTip},
        {Digits, at("20"), ".", "20", kTip},
        {Digits, at("20"), " ", "20", kTip},
        {Digits, at(""), "2a00", "200", kTip},
        {Digits, at("20", 0, true), "5", "205", {}},  // no cents in a postcode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " after " + c.edit.text.toStdString());
        expect(c, DigitsEntryTyped(c.edit, QString::fromUtf8(c.entered), c.kind, 8, kTip));
    }
}

TEST(DigitsEntry, TheTableOfTypedAmountsKeyByKey)
{
    const struct {
        const char* keys;
        const char* text;
        QString lastTip;
    } cases[] = {
        {"$55,000", "55,000", {}},
        {"1,200.50", "1200", kCents},
        {"1200.5", "1200", kCents},
        {"12a00", "1200", {}},
        {"-5", "", kTip},
    };
    for (const auto& c : cases) {
        DigitsEntryEdit edit;
        DigitsEntryOutcome out;
        for (const QChar key : QString::fromUtf8(c.keys)) {
            out = DigitsEntryTyped(edit, QString(key), Amount, 8, kTip);
            edit = out.after();
        }
        EXPECT_EQ(edit.text, QString::fromUtf8(c.text)) << c.keys;
        EXPECT_EQ(out.tip, c.lastTip) << c.keys;
    }
}

TEST(DigitsEntry, APasteIsTakenWholeOrRefusedWhole)
{
    const Case cases[] = {
        {Amount, at("7"), "1200", "71200", {}},
        {Amount, at(""), "1200\n", "1200", {}},       // a spreadsheet cell
        {Amount, at(""), " \t1200\r\n", "1200", {}},
        {Amount, at(""), "$1,200.50", "1200", kCents},
        {Amount, at(""), "$55,000", "55000", {}},
        {Amount, at(""), "1 200", "1200", {}},
        {Amount, at(""), "1200.", "1200", kCents},
        {Amount, at("7"), "-500", "7", kTip},
        {Amount, at("7"), "12a", "7", kTip},
        {Amount, at("7"), "1.200,50", "7", kTip},     // not an Australian amount
        {Amount, at("7"), "1.2.3", "7", kTip},
        {Amount, at("7"), "1200\u200c", "7", kTip},
        {Amount, at("7", 0, true), "1.5x", "7", kTip, true}, // a refusal keeps the cents of typing
        {Amount, at("7", 0, true), "5", "75", {}},    // a paste goes in after a "."
        {Amount, at("7", 1), "123456789", "7", kFull},
        {Amount, at("1234"), "56789", "1234", kFull},
        {Amount, at("1234"), "5678", "12345678", {}},
        // A comma separates thousands only before three digits; any other is a decimal one.
        {Amount, at(""), "1,234", "1234", {}},
        {Amount, at(""), "1,234,567", "1234567", {}},
        {Amount, at(""), "1,234.50", "1234", kCents},
        {Amount, at(""), "$1,234", "1234", {}},
        {Amount, at(""), "1 234", "1234", {}},
        {Amount, at(""), "1234,56", "1234", kCents},
        {Amount, at(""), "12,34", "12", kCents},
        {Amount, at(""), "1,23", "1", kCents},
        {Amount, at(""), "1,2345", "1", kCents},
        {Amount, at(""), "1234,", "1234", kCents},
        {Amount, at(""), "1 234,56", "1234", kCents},
        {Amount, at("52000", 5), "1234,56", "1234", kCents},
        {Amount, at("52000", 5), ",56", "52000", kCents},  // no dollars: what the field held
        {Amount, at("52000", 5), "-5", "52000", kTip},     // a negative amount, refused whole
        {Amount, at("52000", 5), "\u2212" "5", "52000", kTip},
        {Amount, at("7"), "1,2,3", "7", kTip},             // after the cents, digits only
        {Digits, at(""), "2000\n", "2000", {}},
        {Digits, at("7"), "1,200", "7", kTip},
        {Digits, at("7"), "$5", "7", kTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " after " + c.edit.text.toStdString());
        expect(c, DigitsEntryPasted(c.edit, QString::fromUtf8(c.entered), c.kind, 8, kTip));
    }
}

// The one rule of commas, read from the text alone: a comma separates
// thousands where a digit stands before it and three digits follow it;
// while typing goes on, a comma at the end still awaits its digits; any
// other is a decimal comma, which ends the dollars.
TEST(DigitsEntry, TheOneCommaRuleReadsTheText)
{
    constexpr auto Ended = AmountTyped::Ended;
    constexpr auto GoesOn = AmountTyped::GoesOn;
    const struct {
        const char* text;
        AmountTyped typed;
        const char* dollars;
        bool cents;
        qsizetype open = -1; // where the comma awaiting its digits stands
    } cases[] = {
        {"1234", Ended, "1234", false},
        {"1,234", Ended, "1234", false},
        {"1,234,567", Ended, "1234567", false},
        {"$1 234", Ended, "1234", false},
        {"1,234.5", Ended, "1234", true},
        {"1,", Ended, "1", true},
        {"1,23", Ended, "1", true},
        {"1,2345", Ended, "1", true},
        {"12,34,567", Ended, "12", true},
        {"1,,234", Ended, "1", true},
        {",234", Ended, "", true}, // no digit before it: a decimal comma
        {",,1", Ended, "", true},
        {"1,", GoesOn, "1", false, 1},
        {"1,23", GoesOn, "123", false, 1},
        {"1,234", GoesOn, "1234", false},
        {"1,234,5", GoesOn, "12345", false, 5},
        {"1,23,4", GoesOn, "1", true},
        {",23", GoesOn, "", true},
        {"1,2345", GoesOn, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.typed == GoesOn ? ", typing going on" : ""));
        const AmountRead read = ReadAmount(QString::fromLatin1(c.text), c.typed);
        EXPECT_EQ(read.dollars, QString::fromLatin1(c.dollars));
        EXPECT_EQ(read.cents, c.cents);
        EXPECT_EQ(read.open, c.open);
        EXPECT_TRUE(read.amount);
    }
    EXPECT_FALSE(ReadAmount(u"12a00").amount);
    EXPECT_FALSE(ReadAmount(u"-5").amount);
    EXPECT_FALSE(ReadAmount(u"1.2,3").centsDigits);
}

// Editing keys and undo may leave any text of digits and commas on view: the
// next key and leaving read it by the same rule as a paste or keys typed in
// turn. Leaving reads only digits and commas; anything else is Save's.
TEST(DigitsEntry, TheNextKeyAndLeavingReadTheCommasOnViewWhateverPutThemThere)
{
    const struct {
        DigitsEntryEdit edit;
        const char* typed;
        const char* text;
        QString tip;
    } typedCases[] = {
        // "1,23", Home, Delete, End, then "4": a comma with no digit before it.
        // The comma with no digit before it goes from view, the digits stay.
        {{",23", 3, 0}, "4", "234", {}},
        {{",23", 0, 0}, "4", "4,23", {}},
        {{"1,", 2, 0}, "2", "1,2", {}},
        {{"1,234", 2, 0}, "5", "15234", {}}, // four digits after the comma
        {{"1,234", 0, 0}, "5", "51,234", {}},
        {{"1,23", 4, 0}, ".", "1,23", kCents}, // the cents stay on view for leaving to read
        {{"1,234", 5, 0}, ".", "1234", kCents},
    };
    for (const auto& c : typedCases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + c.edit.text.toStdString());
        const DigitsEntryOutcome out = DigitsEntryTyped(c.edit, QString::fromLatin1(c.typed), Amount, 8, kTip);
        EXPECT_EQ(out.text, QString::fromLatin1(c.text));
        EXPECT_EQ(out.tip, c.tip);
    }
    const struct {
        const char* text;
        const char* kept;
        QString tip;
    } leftCases[] = {
        {"1,", "1", kCents}, // brought back by undo
        {"1,234", "1234", {}},
        {"1,234,5", "1234", kCents},
        {",23", "", kCents},
        {"12,,3", "12", kCents},
        {"1,23,456", "1", kCents},
        {"52000", "52000", {}},
        {"", "", {}},
        {"12a00", "12a00", {}}, // no amount: Save's to judge
    };
    for (const auto& c : leftCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const DigitsEntryOutcome out = DigitsEntryLeft({text, text.size(), 0});
        EXPECT_EQ(out.text, QString::fromLatin1(c.kept));
        EXPECT_EQ(out.tip, c.tip);
    }
}

// A spreadsheet copies a row of cells with tabs between them and a column
// with line breaks: read as one number, two cells would be a wrong amount.
TEST(DigitsEntry, APasteOfTwoCellsIsRefusedWholeWhileBlanksAroundOneCellAreDropped)
{
    const Case cases[] = {
        {Amount, at("7"), "1200\t300", "7", kOneAmount},
        {Amount, at("7"), "1200\n300\n", "7", kOneAmount},
        {Amount, at("7"), "1200\r\n300", "7", kOneAmount},
        {Amount, at("7"), "1200\r\n300\r\n", "7", kOneAmount},
        {Amount, at("7"), "1200 \t 300", "7", kOneAmount},
        {Amount, at("7"), "1200\r300", "7", kOneAmount},
        {Amount, at("7"), "1200\v300", "7", kOneAmount},
        {Amount, at("7"), "1200\f300", "7", kOneAmount},
        {Amount, at("7"), "1200\u0085" "300", "7", kOneAmount}, // next line
        {Amount, at("7"), "1200\u2028" "300", "7", kOneAmount}, // line separator
        {Amount, at("7"), "1200\u2029" "300", "7", kOneAmount}, // paragraph separator
        {Amount, at("7"), "$1,200\t$300", "7", kOneAmount},
        {Amount, at("7"), "1200\t.50", "7", kOneAmount},
        {Amount, at("7"), "12a\t300", "7", kOneAmount},   // the cells are told first
        {Amount, at("7"), "123456789\t1", "7", kOneAmount},
        {Amount, at("7", 1), "1200\t300", "7", kOneAmount}, // a selection stays
        {Amount, at("7", 0, true), "1\t2", "7", kOneAmount, true}, // and so do the cents of typing
        // One cell with what surrounds it.
        {Amount, at("7"), "\t1200\t", "71200", {}},
        {Amount, at("7"), "1200\r\n", "71200", {}},
        {Amount, at("7"), "\r\n\r\n1200\n\n", "71200", {}},
        {Amount, at("7"), " \t$1,200.50\t ", "71200", kCents},
        {Amount, at("7"), "1 200", "71200", {}},          // a blank is how people write amounts
        {Amount, at("7"), "1\u00a0" "200", "71200", {}},
        {Digits, at(""), "2000\t3000", "", kOneNumber},
        {Digits, at(""), "2000\n3000\n", "", kOneNumber},
        {Digits, at(""), "2000\r\n3000", "", kOneNumber},
        {Digits, at(""), "\t2000\t", "2000", {}},
        {Digits, at(""), "2000\r\n", "2000", {}},
        {Digits, at(""), "2 000", "", kTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + " after " + c.edit.text.toStdString());
        expect(c, DigitsEntryPasted(c.edit, QString::fromUtf8(c.entered), c.kind, 8, kTip));
    }
}

// An input method's commit replaces the selection and then a range around
// the cursor; the edit it is judged on covers what goes.
TEST(DigitsEntry, ACommitReplacesTheSelectionAndThenItsRange)
{
    const struct {
        const char* name;
        DigitsEntryEdit edit;
        int start;
        int length;
        DigitsEntryEdit replaced;
    } cases[] = {
        {"no range", {"1234", 4, 0}, 0, 0, {"1234", 4, 0}},
        {"the last character", {"1234", 4, 0}, -1, 1, {"1234", 3, 1}},
        {"the one after the cursor", {"1234", 2, 0}, 0, 1, {"1234", 2, 1}},
        {"an insertion away from the cursor", {"1234", 4, 0}, -2, 0, {"1234", 2, 0}},
        {"from before the start", {"1234", 1, 0}, -3, 2, {"1234", 0, 2}},
        {"past the end: nothing", {"1234", 4, 0}, 0, 1, {"1234", 4, 0}},
        {"the selection alone", {"1234", 2, 2}, 0, 0, {"1234", 2, 2}},
        {"the selection and the digit before it", {"1234", 2, 2}, -1, 1, {"1234", 1, 3}},
        {"the selection and a range past the end", {"1234", 2, 2}, 0, 1, {"1234", 2, 2}},
        {"a range apart from the selection", {"1234", 0, 2}, 1, 1, {"34", 1, 1}},
        {"the cents stay", {"1234", 4, 0, true}, -1, 1, {"1234", 3, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DigitsEntryEdit replaced = DigitsEntryReplacing(c.edit, c.start, c.length);
        EXPECT_EQ(replaced.text, c.replaced.text);
        EXPECT_EQ(replaced.selectionStart, c.replaced.selectionStart);
        EXPECT_EQ(replaced.selected, c.replaced.selected);
        EXPECT_EQ(replaced.cents, c.replaced.cents);
    }

    // A full field takes a digit in place of its last one, and never one more.
    const DigitsEntryEdit full {QStringLiteral("12345678"), 8, 0};
    const QString five = QStringLiteral("5");
    expect({Amount, full, "5", "12345675", {}}, DigitsEntryTyped(DigitsEntryReplacing(full, -1, 1), five, Amount, 8, kTip));
    expect({Amount, full, "5", "12345678", kFull}, DigitsEntryTyped(DigitsEntryReplacing(full, 0, 1), five, Amount, 8, kTip));
}

// The German keypad's decimal key, which types ",", written as 'K' in a
// row of keys.
constexpr char kKeypadDecimal = 'K';

struct Typed {
    QString text; // on view after the last key
    QString left; // on view once the user has left the field
    QString tip; // the last tip shown, leaving included; empty: none
};

// Keys typed one at a time into `edit`, as the guard hands them on, then
// the field left.
Typed typeThenLeave(DigitsEntryEdit edit, const std::string& keys)
{
    Typed typed;
    for (const char key : keys) {
        const bool keypad = key == kKeypadDecimal;
        const QString text = DigitsEntryKeyText(QString(QChar::fromLatin1(keypad ? ',' : key)), keypad, Amount);
        const DigitsEntryOutcome out = DigitsEntryTyped(edit, text, Amount, 8, kTip);
        // What goes in place of the selection is the text afterwards, unless written anew.
        if (!out.rewritten) {
            QString applied = edit.text;
            applied.replace(edit.selectionStart, out.inserted.isEmpty() ? 0 : edit.selected, out.inserted);
            EXPECT_EQ(applied, out.text) << keys;
        }
        if (!out.tip.isEmpty())
            typed.tip = out.tip;
        edit = out.after();
    }
    typed.text = edit.text;
    const DigitsEntryOutcome left = DigitsEntryLeft(edit);
    if (!left.tip.isEmpty())
        typed.tip = left.tip;
    typed.left = left.text;
    return typed;
}

// A comma separates thousands only where exactly three digits follow it
// before the end, a point or another comma; any other comma is a decimal
// one and the cents after it are left out with the tip, as after a point.
// A minus keeps what the field held. Typed into an empty field and over
// 52000 selected, as Tab into a field leaves it, then left.
TEST(DigitsEntry, TheTableOfAmountsTypedWithCommasPointsAndMinus)
{
    const struct {
        const char* keys;
        const char* kept; // in an empty field; the same over 52000 where a digit goes in
        QString tip;
        const char* overHeld = nullptr; // over 52000, where it differs
    } cases[] = {
        {"1,234", "1234", {}},
        {"1,234,567", "1234567", {}},
        {"12,345,678", "12345678", {}},
        {"1,234.50", "1234", kCents},
        {"$1,234", "1234", {}},
        {"1 234", "1234", {}},
        {"$55,000", "55000", {}},
        {"1234,56", "1234", kCents},
        {"12,34", "12", kCents},
        {"1,23", "1", kCents},
        {"1,2345", "12345", {}}, // a fourth digit after the comma: it separated no thousands
        {"10,0000", "100000", {}},
        {"1,234,5678", "12345678", {}},
        {"1234,", "1234", kCents},
        {"1,234,5", "1234", kCents},
        {"1,,234", "1", kCents},
        {"1234K56", "1234", kCents},           // the German keypad's decimal key
        {"1K234", "1", kCents},                // is a decimal point, whatever follows it
        {",5", "", kCents, "52000"},
        {"-5", "", kTip, "52000"},
        {"12-5", "12", kTip},
        {"1,234-5", "1234", kTip},
        {"12,3-4", "12", kCents}, // the minus leaves the "3" on view: leaving tells it is cents
        {"-", "", kTip, "52000"},
        {".", "", kCents, "52000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Typed empty = typeThenLeave(at(""), c.keys);
        EXPECT_EQ(empty.left, QString::fromLatin1(c.kept));
        EXPECT_EQ(empty.tip, c.tip);
        const Typed held = typeThenLeave(at("52000", 5), c.keys);
        EXPECT_EQ(held.left, QString::fromLatin1(c.overHeld ? c.overHeld : c.kept));
        EXPECT_EQ(held.tip, c.tip);
    }
}

// A comma stays on view while it separates thousands or its digits are
// still to come, so the next digit goes on from the text on view. A fourth
// digit after it shows it separated nothing: it goes, and the digits stay. A
// comma typed too few digits after the last one, or a point after a comma
// still awaiting its digits, ends the dollars and leaves the text as it is,
// for leaving to read; a point after whole thousands shows the dollars.
TEST(DigitsEntry, ACommaStaysOnViewWhileItSeparatesThousandsOrAwaitsItsDigits)
{
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"1,", "1,"},
        {"1,2", "1,2"},
        {"1,23", "1,23"},
        {"1,234", "1,234"},
        {"1,2345", "12345"},
        {"1,234,", "1,234,"},
        {"1,234,56", "1,234,56"},
        {"1,234,567", "1,234,567"},
        {"1,234,5678", "12345678"},
        {"1,23,", "1,23"},
        {"1,23,4", "1,23"},
        {"1234,5", "1234,5"},
        {"1234,56.", "1234,56"},
        {"1,234.", "1234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typeThenLeave(at(""), c.keys).text, QString::fromLatin1(c.shown)) << c.keys;
    }
}

// Every sequence of up to six keys from "1", "2", ",", ".", "-", "$" and a
// blank, typed over 52000 selected and then left: the field keeps what it
// held or the whole dollars typed before the first key that ends them, and
// shows at every key digits and commas, each comma one that separates
// thousands or awaits its digits, and every digit it showed before the key.
TEST(DigitsEntry, EverySequenceOfSixKeysKeepsTheHeldAmountOrTheWholeDollarsTyped)
{
    const QString held = QStringLiteral("52000");
    const std::vector<std::string> sequences = everyKeySequence("12,.-$ ", 6);
    ASSERT_EQ(sequences.size(), size_t(1 + 7 + 49 + 343 + 2401 + 16807 + 117649));
    for (const std::string& keys : sequences) {
        DigitsEntryEdit edit = at("52000", 5);
        for (const char key : keys) {
            const DigitsEntryEdit before = edit;
            edit = DigitsEntryTyped(edit, QString(QChar::fromLatin1(key)), Amount, 8, kTip).after();
            ASSERT_TRUE(everyDigitStays(before, edit.text)) << "\"" << keys << "\" shows " << edit.text.toStdString();
            const bool shape
                = std::all_of(edit.text.begin(), edit.text.end(), [](QChar c) { return c.isDigit() || c == u','; })
                && !ReadAmount(edit.text, AmountTyped::GoesOn).cents;
            ASSERT_TRUE(shape) << "\"" << keys << "\" shows " << edit.text.toStdString();
        }
        const QString left = DigitsEntryLeft(edit).text;
        ASSERT_EQ(left, dollarsBeforeTheirEnd(keys, held)) << "the first sequence that breaks it: \"" << keys << "\"";
    }
}

// A key inside the dollars of an amount on view, typed, pasted or dropped
// (a drop is a paste at its point): it never takes a digit off the view. A
// digit that leaves a comma with more than three digits after it takes the
// comma from view; one typed over a selection that leaves a thousands comma
// short takes nothing but the selection, and leaving reads the comma as the
// thousands comma it was; a point or a comma that would make the digits
// after it cents goes in no more than a point does, with the tip, and the
// digits stay.
TEST(DigitsEntry, AKeyInsideTheDollarsKeepsEveryDigitOnView)
{
    const struct {
        const char* name;
        DigitsEntryEdit edit;
        bool pasted;
        const char* entered;
        const char* text;
        qsizetype cursor; // afterwards
        QString tip;
        bool cents = false;
        const char* kept = nullptr; // once left, where it is not the text without its commas
    } cases[] = {
        {"a 0 right after the thousands comma", {"10,000", 3, 0}, false, "0", "100000", 3, {}},
        {"a 0 at the end of the thousands", {"10,000", 6, 0}, false, "0", "100000", 6, {}},
        {"a 5 right after the comma", {"1,234", 2, 0}, false, "5", "15234", 2, {}},
        {"a 9 inside the group", {"12,345", 4, 0}, false, "9", "123945", 4, {}},
        {"a digit inside the first of two groups", {"1,234,567", 3, 0}, false, "8", "12834,567", 3, {}},
        {"a digit in the last of two groups", {"1,234,567", 7, 0}, false, "8", "12345867", 6, {}},
        {"a digit after a comma with no digit before it", {",23", 3, 0}, false, "4", "234", 3, {}},
        {"a digit before the thousands", {"10,000", 0, 0}, false, "5", "510,000", 1, {}},
        {"a 0 pasted after the comma", {"10,000", 3, 0}, true, "0", "100000", 3, {}},
        {"two digits pasted after the comma", {"10,000", 3, 0}, true, "12", "1012000", 4, {}},
        {"a pasted amount with its own cents", {"10,000", 3, 0}, true, "$5.50", "105000", 3, kCents},
        {"a digit over the last two zeros of 55,000", {"55,000", 4, 2}, false, "5", "55,05", 5, {}},
        {"a digit pasted over them", {"55,000", 4, 2}, true, "5", "55,05", 5, {}},
        {"two digits pasted over the thousands of 1,234", {"1,234", 2, 3}, true, "56", "1,56", 4, {}},
        {"a digit over a digit awaited", {"12,3", 3, 1}, false, "4", "12,4", 4, {}, false, "12"},
        {"a point before digits", {"12345", 2, 0}, false, ".", "12345", 2, kCents, true},
        {"a point inside the thousands", {"1,234", 3, 0}, false, ".", "1234", 2, kCents, true},
        {"a point after a comma awaiting its digits", {"1,23", 4, 0}, false, ".", "1,23", 4, kCents, true, "1"},
        {"a decimal comma before four digits", {"12345", 1, 0}, false, ",", "12345", 1, kCents, true},
        {"a comma splitting the thousands", {"1,234", 4, 0}, false, ",", "1234", 3, kCents, true},
        {"a comma too soon after the last", {"1,23", 4, 0}, false, ",", "1,23", 4, kCents, true, "1"},
        {"a comma that separates thousands", {"12345", 2, 0}, false, ",", "12,345", 3, {}},
        {"a minus before digits", {"12345", 2, 0}, false, "-", "12345", 2, kTip},
        {"a minus after a comma awaiting its digits", {"12,3", 4, 0}, false, "-", "12,3", 4, kTip, false, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString entered = QString::fromLatin1(c.entered);
        const DigitsEntryOutcome out = c.pasted ? DigitsEntryPasted(c.edit, entered, Amount, 8, kTip)
                                                : DigitsEntryTyped(c.edit, entered, Amount, 8, kTip);
        EXPECT_EQ(out.text, QString::fromLatin1(c.text));
        EXPECT_EQ(out.selectionStart, c.cursor);
        EXPECT_EQ(out.selected, 0);
        EXPECT_EQ(out.tip, c.tip);
        EXPECT_EQ(out.cents, c.cents);
        const QString kept = c.kept ? QString::fromLatin1(c.kept) : QString::fromLatin1(c.text).remove(u',');
        EXPECT_EQ(DigitsEntryLeft(out.after()).text, kept);
    }
}

// Backspace, Delete or Cut in an amount, as the edit does them, then read
// by DigitsEntryEdited: the deletion takes exactly what it deleted, a comma
// too, and a comma it leaves separating no thousands stays on view as the
// thousands comma it was, so leaving keeps every digit on view and never
// reads it as a decimal comma; a comma at the end that awaited its digits
// before and still does is read as typed.
TEST(DigitsEntry, ADeletionNeverTurnsAThousandsCommaIntoADecimalComma)
{
    const struct {
        const char* name;
        DigitsEntryEdit edit;
        char key; // '<' Backspace, '>' Delete, 'X' Cut of the selection
        const char* text;
        qsizetype cursor; // afterwards
        const char* kept; // once the user leaves
    } cases[] = {
        {"Backspace of the middle zero of 55,000", {"55,000", 5, 0}, '<', "55,00", 4, "5500"},
        {"Delete of the middle zero of 55,000", {"55,000", 4, 0}, '>', "55,00", 4, "5500"},
        {"Backspace of the last zero of 55,000", {"55,000", 6, 0}, '<', "55,00", 5, "5500"},
        {"Cut of two zeros of 55,000", {"55,000", 3, 2}, 'X', "55,0", 3, "550"},
        {"Backspace of the comma", {"55,000", 3, 0}, '<', "55000", 2, "55000"},
        {"Backspace of a digit before the comma", {"55,000", 1, 0}, '<', "5,000", 0, "5000"},
        {"Delete of the only digit before the comma", {"1,234", 0, 0}, '>', ",234", 0, "234"},
        {"Backspace in the first of two groups", {"1,234,567", 5, 0}, '<', "1,23,567", 4, "123567"},
        {"Backspace of the comma between two groups", {"1,234,567", 6, 0}, '<', "1,234567", 5, "1234567"},
        {"Backspace in thousands before a typed comma", {"1,234,", 5, 0}, '<', "1,23,", 4, "123"},
        {"Delete of the only digit before a comma awaiting its digits", {"1,23", 0, 0}, '>', ",23", 0, "23"},
        {"Backspace after a comma awaiting its digits", {"12,34", 5, 0}, '<', "12,3", 4, "12"},
        {"Backspace of the only digit after it", {"12,3", 4, 0}, '<', "12,", 3, "12"},
        {"Delete of a zero at the start", {"10,000", 0, 0}, '>', "0,000", 0, "0000"},
        {"Cut of all", {"1,234", 0, 5}, 'X', "", 0, ""},
        {"Backspace in a text that is no amount", {"12a,000", 7, 0}, '<', "12a,00", 6, "12a,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DigitsEntryEdit deleted = c.edit;
        if (c.key == '<' && deleted.selected == 0) {
            --deleted.selectionStart;
            deleted.selected = 1;
        } else if (c.key == '>' && deleted.selected == 0) {
            deleted.selected = 1;
        }
        deleted.text.remove(deleted.selectionStart, deleted.selected);
        deleted.selected = 0;
        const DigitsEntryOutcome out = DigitsEntryEdited(c.edit, deleted);
        EXPECT_EQ(out.text, QString::fromLatin1(c.text));
        EXPECT_EQ(out.selectionStart, c.cursor);
        EXPECT_EQ(out.selected, 0);
        EXPECT_TRUE(out.tip.isEmpty());
        EXPECT_EQ(DigitsEntryLeft(out.after()).text, QString::fromLatin1(c.kept));
    }
}

// A payroll officer who sees a wrong character in an amount counts the
// characters on view back to it, presses Backspace once for each, and types
// the rest again: the amount meant, whichever character was wrong, however
// late it was seen. The issue's own corrections first: each Backspace takes
// one character on view, a comma too.
TEST(DigitsEntry, ATailTypedAgainAfterABackspaceForEachCharacterOnViewKeepsTheAmountMeant)
{
    const struct {
        const char* typed;
        int backspaces;
        const char* shown; // after the Backspaces
        const char* typedAgain;
        const char* kept;
    } corrections[] = {
        {"260,000", 6, "2", "50,000", "250000"},
        {"56,000", 5, "5", "5,000", "55000"},
        {"$1,334,567", 7, "1,", "234,567", "1234567"},
        {"72,600", 3, "72,", "500", "72500"},
        {"1,334.50", 3, "1", "234.50", "1234"},
    };
    for (const auto& c : corrections) {
        SCOPED_TRACE(std::string(c.typed) + ", " + std::to_string(c.backspaces) + " Backspaces, " + c.typedAgain);
        AmountBox box;
        box.press(std::string(c.typed) + std::string(size_t(c.backspaces), '<'));
        EXPECT_EQ(box.edit.text, QString::fromLatin1(c.shown));
        box.press(c.typedAgain);
        EXPECT_EQ(DigitsEntryLeft(box.edit).text, QString::fromLatin1(c.kept));
    }

    // Every character on view taken back one Backspace at a time, from the
    // last to the first, the one counted back to typed wrong (any other
    // digit, or the same: a tail typed again as it was), then the keys from
    // it on typed again. What then shows is what typing it right shows.
    for (const char* meant : { "260,000", "56,000", "$1,334,567", "72,500", "1,234.50" }) {
        const std::string keys = meant;
        AmountBox right;
        right.press(keys);
        const QString onView = right.edit.text;
        const QString kept = DigitsEntryLeft(right.edit).text;
        ASSERT_EQ(kept, ReadAmount(QString::fromLatin1(meant)).dollars) << meant;
        for (qsizetype from = 0; from < onView.size(); ++from) {
            // The key that put the character there: as many digits, or as
            // many commas, along the keys as on view up to it.
            const bool comma = onView.at(from) == u',';
            const auto ofItsKind = [comma](char key) { return comma ? key == ',' : key >= '0' && key <= '9'; };
            qsizetype nth = 0;
            for (qsizetype i = 0; i <= from; ++i)
                nth += (onView.at(i) == u',') == comma ? 1 : 0;
            size_t wrongAt = 0;
            for (qsizetype seen = 0; wrongAt < keys.size(); ++wrongAt) {
                if (ofItsKind(keys[wrongAt]) && ++seen == nth)
                    break;
            }
            ASSERT_LT(wrongAt, keys.size()) << meant << " at " << from;
            const std::string wrongKeys = comma ? std::string(1, ',') : std::string("0123456789");
            for (const char wrong : wrongKeys) {
                std::string typed = keys;
                typed[wrongAt] = wrong;
                AmountBox box;
                box.press(typed + std::string(size_t(onView.size() - from), '<'));
                const std::string name = std::string(meant) + " typed as " + typed + ", "
                    + std::to_string(onView.size() - from) + " Backspaces, " + keys.substr(wrongAt);
                ASSERT_EQ(box.edit.text, onView.left(from)) << name;
                box.press(keys.substr(wrongAt));
                ASSERT_EQ(box.edit.text, onView) << name;
                ASSERT_EQ(DigitsEntryLeft(box.edit).text, kept) << name;
            }
        }
    }
}

// Text moved within an amount by the edit itself, which the rules do not
// see: the thousands commas outside the stretch it changed stay, where
// they now stand; one the text reads as a thousands comma needs none.
TEST(DigitsEntry, TextMovedWithinTheEditKeepsTheThousandsCommasOutsideWhatItChanged)
{
    const struct {
        DigitsEntryEdit before;
        const char* after;
        std::vector<qsizetype> thousands;
    } cases[] = {
        {{"1,23,567", 0, 0, false, false, {1}}, "1,23,5679", {1}},
        {{"1,23,567", 0, 0, false, false, {1}}, "91,23,567", {2}},
        {{"1,23,567", 0, 0, false, false, {1}}, "1,2,567", {1}},
        {{"1,23,567", 0, 0, false, false, {1}}, "123,567", {}},
        {{"55,00", 0, 0, false, false, {2}}, "55,000", {}},
        {{"55,00", 0, 0, false, false, {2}}, "55a,00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const QString after = QString::fromLatin1(c.after);
        const DigitsEntryEdit carried = DigitsEntryCarried(c.before, {after, after.size(), 0});
        EXPECT_EQ(carried.text, after);
        EXPECT_EQ(carried.thousands, c.thousands);
    }
}

// Every selection of an amount holding thousands commas, replaced by digits
// typed one by one or pasted, or cut: every digit outside the selection
// stays on view, and what is on view holds no comma for leaving to read as
// a decimal comma (no key typed one): leaving keeps every digit on view.
TEST(DigitsEntry, NoChangeOverASelectionTurnsAThousandsCommaIntoADecimalComma)
{
    enum class Way { Typed, Pasted, Cut };
    const struct {
        Way way;
        const char* entered;
        const char* name;
    } changes[] = { { Way::Typed, "5", " typed over by 5" }, { Way::Typed, "56", " typed over by 56" },
        { Way::Pasted, "5", " pasted over by 5" }, { Way::Pasted, "56", " pasted over by 56" }, { Way::Cut, "", " cut" } };
    for (const char* held : { "55,000", "1,234", "1,234,567" }) {
        const QString text = QString::fromLatin1(held);
        for (qsizetype start = 0; start <= text.size(); ++start) {
            for (qsizetype selected = 0; start + selected <= text.size(); ++selected) {
                const DigitsEntryEdit edit { text, start, selected };
                for (const auto& change : changes) {
                    DigitsEntryEdit after = edit;
                    if (change.way == Way::Typed) {
                        for (const char key : std::string(change.entered))
                            after = DigitsEntryTyped(after, QString(QChar::fromLatin1(key)), Amount, 8, kTip).after();
                    } else if (change.way == Way::Pasted) {
                        after = DigitsEntryPasted(edit, QString::fromLatin1(change.entered), Amount, 8, kTip).after();
                    } else {
                        after.text.remove(start, selected);
                        after.selected = 0;
                        after = DigitsEntryEdited(edit, after).after();
                    }
                    const std::string name = std::string(held) + " with " + std::to_string(selected)
                        + " selected from " + std::to_string(start) + change.name + " shows " + after.text.toStdString();
                    ASSERT_TRUE(everyDigitStays(edit, after.text)) << name;
                    ASSERT_FALSE(ReadAmount(after.text, AmountTyped::Ended, after.thousands).cents) << name;
                    ASSERT_EQ(DigitsEntryLeft(after).text, QString(after.text).remove(u',')) << name;
                }
            }
        }
    }
}

// Ctrl+Z and Ctrl+Y walk the steps of an amount's text: each change is one
// step, brought back with the selection before it and taken again with the
// one after it.
TEST(DigitsEntryHistory, EachChangeIsOneStepBroughtBackWithItsSelection)
{
    const auto edit = [](const char* text, qsizetype start, qsizetype selected = 0) {
        return DigitsEntryEdit { QString::fromLatin1(text), start, selected };
    };
    const auto expectEdit = [](const std::optional<DigitsEntryEdit>& got, const DigitsEntryEdit& expected) {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->text, expected.text);
        EXPECT_EQ(got->selectionStart, expected.selectionStart);
        EXPECT_EQ(got->selected, expected.selected);
        EXPECT_FALSE(got->cents);
        EXPECT_FALSE(got->minus);
    };

    DigitsEntryHistory history;
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.redo());
    EXPECT_TRUE(history.atStart());
    // Tab selected 52000; "1" replaced it; "," and "2" went in one at a time.
    history.record(edit("52000", 0, 5), edit("1", 1));
    history.record(edit("1", 1), edit("1,", 2));
    DigitsEntryEdit refused = edit("1,", 2);
    refused.cents = true;
    history.record(refused, refused); // a refused key is no step
    history.record(edit("1,", 2), edit("1,2", 3));
    EXPECT_FALSE(history.atStart());
    expectEdit(history.undo(), edit("1,", 2));
    expectEdit(history.undo(), edit("1", 1));
    expectEdit(history.redo(), edit("1,", 2));
    expectEdit(history.undo(), edit("1", 1));
    expectEdit(history.undo(), edit("52000", 0, 5));
    EXPECT_TRUE(history.atStart());
    EXPECT_FALSE(history.undo());
    expectEdit(history.redo(), edit("1", 1));

    // A change after a step taken back drops the steps after it.
    history.record(edit("1", 1), edit("17", 2));
    EXPECT_FALSE(history.canRedo());
    expectEdit(history.undo(), edit("1", 1));
    expectEdit(history.redo(), edit("17", 2));

    // The program sets the text: nothing before it comes back.
    history.clear();
    EXPECT_TRUE(history.atStart());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

// What each character on view is, in a box on the way through every
// sequence of keys: a digit, the comma the box held at the start, a comma a
// key typed that has stood at the end awaiting its digits ever since (a
// comma typed as a decimal comma, "1234,5"), or any other comma.
constexpr char kDigit = 'd';
constexpr char kHeldComma = 'h';
constexpr char kCommaAsTyped = 't';
constexpr char kOtherComma = 'c';

// The marks of `from` as they stand in `to`, which is `from` with commas
// taken out; false where `to` is no such text.
bool marksIn(const QString& from, const std::string& marks, const QString& to, std::string& stands)
{
    stands.clear();
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (qsizetype(stands.size()) < to.size() && from.at(i) == to.at(qsizetype(stands.size())))
            stands.push_back(marks[size_t(i)]);
        else if (from.at(i) != u',')
            return false;
    }
    return qsizetype(stands.size()) == to.size();
}

// The comma at `at` stands at the end awaiting its digits: a digit before
// it, fewer than three after it.
bool awaitsItsDigits(const QString& text, qsizetype at)
{
    const QStringView after = QStringView(text).mid(at + 1);
    const bool digits = std::all_of(after.begin(), after.end(), [](QChar c) { return c.isDigit(); });
    const QStringView before = QStringView(text).left(at);
    return digits && after.size() < 3 && std::any_of(before.begin(), before.end(), [](QChar c) { return c.isDigit(); });
}

// What leaving must keep of `text`, marked as above: every digit on view
// but those after a comma typed as a decimal comma.
QString keptOnLeaving(const QString& text, const std::string& marks)
{
    QString kept;
    for (qsizetype i = 0; i < text.size() && marks[size_t(i)] != kCommaAsTyped; ++i) {
        if (marks[size_t(i)] == kDigit)
            kept += text.at(i);
    }
    return kept;
}

// A box on the way through every sequence of keys: the key last pressed
// and the text before it; what each character on view is, with the marks
// before and after each step of the box's history; and the run of keys
// just pressed that each put one character on view, as the edit before
// each.
struct PressedBox {
    AmountBox box;
    char last = 0;
    QString beforeLast;
    std::string marks;
    std::vector<std::pair<std::string, std::string>> markSteps;
    size_t marksDone = 0;
    std::vector<DigitsEntryEdit> run;

    // `key` pressed; empty when the box shows what the key and the rule of
    // commas give, else what it shows.
    std::string press(char key)
    {
        const DigitsEntryEdit before = box.edit;
        last = key;
        beforeLast = before.text;
        box.press(key);
        const QString& after = box.edit.text;
        if (key == 'Z' || key == 'Y') {
            if (key == 'Z' && marksDone > 0)
                marks = markSteps[--marksDone].first;
            else if (key == 'Y' && marksDone < markSteps.size())
                marks = markSteps[marksDone++].second;
            run.clear();
            return {};
        }
        // What the key did before any comma went from view: a character
        // typed in place of the selection (or none, refused), or what it
        // deleted.
        QString text = before.text;
        std::string was = marks;
        const auto remove = [&](qsizetype at, qsizetype count) {
            text.remove(at, count);
            was.erase(size_t(at), size_t(count));
        };
        const qsizetype cursor = before.selectionStart;
        const bool types = std::string("HELR<>").find(key) == std::string::npos;
        if (!types && (key == '<' || key == '>') && before.selected > 0) {
            remove(cursor, before.selected);
        } else if (key == '<' && cursor > 0) {
            remove(cursor - 1, 1);
        } else if (key == '>' && cursor < text.size()) {
            remove(cursor, 1);
        } else if (types) {
            QString typed = text;
            std::string typedMarks = was;
            typed.replace(cursor, before.selected, QChar::fromLatin1(key));
            typedMarks.replace(size_t(cursor), size_t(before.selected), 1, key == ',' ? kCommaAsTyped : kDigit);
            std::string stands;
            if (marksIn(typed, typedMarks, after, stands)) {
                text = typed;
                was = typedMarks;
            }
        }
        std::string now;
        if (!marksIn(text, was, after, now))
            return "a text no key gives";
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (now[size_t(i)] == kCommaAsTyped && !awaitsItsDigits(after, i))
                now[size_t(i)] = kOtherComma;
        }
        if (before.text != after) {
            markSteps.resize(marksDone);
            markSteps.emplace_back(marks, now);
            marksDone = markSteps.size();
        }
        marks = now;
        const bool oneCharacter = types && before.selected == 0 && box.edit.selectionStart == cursor + 1
            && after == QString(before.text).insert(cursor, QChar::fromLatin1(key));
        if (oneCharacter)
            run.push_back(before);
        else
            run.clear();
        return {};
    }

    // Empty when as many Backspaces as the keys of the run take them back
    // one at a time, each showing again what the box showed before the
    // key; else what broke.
    std::string backspacesTakeBackTheRun() const
    {
        AmountBox back = box;
        for (auto shown = run.rbegin(); shown != run.rend(); ++shown) {
            back.press('<');
            if (back.edit.text != shown->text || back.edit.selectionStart != shown->selectionStart)
                return std::to_string(run.rend() - shown) + " Backspaces show " + back.edit.text.toStdString()
                    + ", not " + shown->text.toStdString();
        }
        return {};
    }
};

// Presses each key of `these` into a copy of `node` and goes on from there
// with the keys of `alphabet`, `depth` keys deep in all: every sequence's
// boxes are its prefix's boxes and one key more, so each box is made once.
// `broken` gets the first sequence after which a key broke what it must
// keep; or Backspace took back other than one key of the run of keys just
// typed; or leaving would keep other than the digits on view (those after a
// comma typed as a decimal comma aside), or read the comma the box held at
// the start as a decimal comma.
void pressEverySequence(const PressedBox& node, const std::string& these, const std::string& alphabet, size_t depth,
    std::string& keys, std::string& broken)
{
    for (const char key : these) {
        PressedBox next = node;
        std::string why = next.press(key);
        keys.push_back(key);
        if (why.empty())
            why = whatAKeyBroke(node.last, node.beforeLast, node.box.edit, key, next.box.edit.text);
        if (why.empty())
            why = next.backspacesTakeBackTheRun();
        const DigitsEntryEdit& edit = next.box.edit;
        const AmountRead left = ReadAmount(edit.text, AmountTyped::Ended, edit.thousands);
        if (why.empty() && left.cents && left.end < edit.text.size() && next.marks[size_t(left.end)] == kHeldComma)
            why = "leaving reads the comma no key typed as a decimal comma";
        if (const QString kept = keptOnLeaving(edit.text, next.marks); why.empty() && DigitsEntryLeft(edit).text != kept)
            why = "leaving keeps " + DigitsEntryLeft(edit).text.toStdString() + ", not " + kept.toStdString();
        if (!why.empty())
            broken = "\"" + keys + "\" shows " + edit.text.toStdString() + ": " + why;
        else if (depth > 1)
            pressEverySequence(next, alphabet, alphabet, depth - 1, keys, broken);
        keys.pop_back();
        if (!broken.empty())
            return;
    }
}

// Every sequence of up to six keys from "0", "1", ",", ".", Home ("H"), End
// ("E"), Left ("L"), Right ("R"), Backspace ("<"), Delete (">"), Ctrl+Z
// ("Z") and Ctrl+Y ("Y"), into an amount holding 10,000 with the cursor at
// its end and into an empty one, as the guard keeps the field: no key but
// Backspace, Delete, undo and redo takes a digit off the view (and those one
// at most), Ctrl+Z after a key that changed the text shows again the text
// before it, Ctrl+Y after it the text after it, as many Backspaces as keys
// just typed take them back one at a time, and leaving keeps the digits on
// view, never reading the comma of 10,000 as a decimal comma. One instance
// for each field and first key.
class AmountKeysInTurn : public ::testing::TestWithParam<std::tuple<const char*, char>>
{
};

// The first sequence of up to six keys from `alphabet`, `first` first, into
// an amount holding `held` with the cursor at its end, after which a key
// broke what it must keep; empty for none.
std::string firstSequenceThatBreaks(const char* held, const std::string& alphabet, char first)
{
    PressedBox start;
    const QString text = QString::fromLatin1(held);
    start.box.edit = { text, text.size(), 0 };
    for (const QChar c : text)
        start.marks.push_back(c == u',' ? kHeldComma : kDigit);
    std::string keys;
    std::string broken;
    pressEverySequence(start, std::string(1, first), alphabet, 6, keys, broken);
    return broken;
}

TEST_P(AmountKeysInTurn, NoKeyButThoseThatDeleteTakesADigitOffTheViewAndUndoBringsBackTheTextBeforeEach)
{
    EXPECT_EQ(firstSequenceThatBreaks(std::get<0>(GetParam()), kEveryAmountKey, std::get<1>(GetParam())), "")
        << "the first sequence that breaks it";
}

std::string nameOfFieldAndFirstKey(const ::testing::TestParamInfo<std::tuple<const char*, char>>& info)
{
    return std::string(*std::get<0>(info.param) ? "Thousands" : "Empty") + nameOfAmountKey(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(FieldsAndFirstKeys, AmountKeysInTurn,
    ::testing::Combine(::testing::Values("10,000", ""), ::testing::ValuesIn(std::string(kEveryAmountKey))),
    nameOfFieldAndFirstKey);

// The keys of a correction in an amount: "0", "5", ",", Left ("L"), Right
// ("R"), Home ("H"), End ("E"), Backspace ("<"), Delete (">"), Ctrl+Z ("Z")
// and Ctrl+Y ("Y").
constexpr char kCorrectionKeys[] = "05,LRHE<>ZY";

// Every sequence of up to six correction keys into an amount holding
// 55,000 or 1,234 with the cursor at its end, and into an empty one: a
// deleting key never turns the comma the amount held into a decimal comma
// for leaving to read (55,000 less a zero is 5500), Backspace and Delete
// take one digit at most and no other key any, Ctrl+Z after any key that
// changed the text shows again the text before it, the number of
// Backspaces that take back a run of keys typed is the number of keys, and
// after every key leaving keeps what is on view: every digit, but those
// after a comma typed as a decimal comma. One instance for each field and
// first key.
class AmountCorrections : public ::testing::TestWithParam<std::tuple<const char*, char>>
{
};

TEST_P(AmountCorrections, LeavingNeverReadsACommaNoKeyTypedAsADecimalCommaAndUndoBringsBackTheTextBeforeEachKey)
{
    EXPECT_EQ(firstSequenceThatBreaks(std::get<0>(GetParam()), kCorrectionKeys, std::get<1>(GetParam())), "")
        << "the first sequence that breaks it";
}

std::string nameOfCorrection(const ::testing::TestParamInfo<std::tuple<const char*, char>>& info)
{
    const std::string field = std::get<0>(info.param);
    const char* const keys[] = { "Zero", "Five", "Comma", "Left", "Right", "Home", "End", "Backspace", "Delete",
        "Undo", "Redo" };
    return (field.empty() ? std::string("Empty") : field == "55,000" ? std::string("FiftyFiveThousand") : "OneThousand")
        + keys[std::string(kCorrectionKeys).find(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(FieldsAndFirstKeys, AmountCorrections,
    ::testing::Combine(::testing::Values("55,000", "1,234", ""), ::testing::ValuesIn(std::string(kCorrectionKeys))),
    nameOfCorrection);

} // namespace
