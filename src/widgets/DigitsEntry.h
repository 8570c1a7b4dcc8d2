#pragma once

#include <QString>

#include <span>
#include <vector>

// What text reaches a digits-only edit, decided without a window: the Qt
// guard of the edit only hands each key, input-method commit, paste or drop
// to these functions and applies what they answer.

enum class DigitsEntryKind {
    Digits, // a postcode or an ID: any character but 0-9 is refused
    Amount, // whole dollars, typed as people write amounts
};

// The tip of a "." in an amount, or of a comma that separates no thousands:
// what follows it are cents, which the lodgement file and the payment
// summaries do not carry.
inline const QString kCentsLeftOutTip = QStringLiteral("Whole dollars only: the cents are left out.");

// The tip of a paste or a drop of several spreadsheet cells (a tab or a line
// break inside it), in an amount and in any other digits-only edit.
inline const QString kOneAmountTip = QStringLiteral("One amount at a time: paste a single cell.");
inline const QString kOneNumberTip = QStringLiteral("One number at a time: paste a single cell.");

// The tip of a digit that would grow the text past maxDigits.
QString DigitsEntryLimitTip(int maxDigits);

// How an amount written as people write it reads: the one rule of its
// commas, which every way text reaches an amount follows (typing, editing
// in the middle, a paste, a drop, an input method, undo and redo, leaving
// the field). A comma separates thousands where a digit stands before it
// and exactly three digits follow it before the end, a point, another comma
// or any other sign, and so does every comma at one of `thousands` (a
// thousands comma a change left short: see DigitsEntryEdit); any other
// comma is a decimal comma, which ends the dollars as a point does: what
// follows it are cents. "$" and blanks are no part of an amount.
struct AmountRead {
    QString dollars; // the digits of the whole dollars
    // Where the dollars end in the text: at the point or decimal comma that
    // ends them, else at the text's end.
    qsizetype end = 0;
    bool cents = false; // a point or a decimal comma ends the dollars
    bool amount = true; // false: the text holds a sign no amount has (a letter, a minus)
    bool centsDigits = true; // nothing but digits follows the point or decimal comma
    // While typing goes on: the comma at the end with fewer than three
    // digits after it, which the digits typed next decide (the digits after
    // it are counted among the dollars meanwhile); -1 for none.
    qsizetype open = -1;
};

enum class AmountTyped {
    Ended, // the user left the field, or what is read is whole (a paste)
    GoesOn, // the user is typing: a comma at the end awaits its digits
};

AmountRead ReadAmount(
    QStringView text, AmountTyped typed = AmountTyped::Ended, std::span<const qsizetype> thousands = {});

// The edit as the user left it.
struct DigitsEntryEdit {
    QString text;
    qsizetype selectionStart = 0; // the cursor when nothing is selected
    qsizetype selected = 0; // characters that what goes in replaces
    // A "." or a decimal comma was typed in an amount: the digits after it
    // are cents, refused until the user moves the cursor, deletes, clicks or
    // leaves the field.
    bool cents = false;
    // A minus was typed in an amount: every digit after it is refused, so
    // that no amount loses its sign, until the same.
    bool minus = false;
    // Where the commas stand, in ascending order, that separated thousands
    // before a change (a deletion, or digits typed over a selection) left
    // fewer or more than three digits after them, or none before them: they
    // stay on view, and ReadAmount reads each as the thousands comma it was,
    // so every digit counts ("55,000" less a zero is "55,00", 5500). The
    // text alone cannot tell them from a comma typed as a decimal one
    // ("1234,56"). A comma the text reads as a thousands comma is none of them.
    std::vector<qsizetype> thousands {};
};

struct DigitsEntryOutcome {
    QString inserted; // the digits that go in, in place of the selection
    QString text; // the edit's text afterwards
    bool cents = false;
    QString tip; // empty: nothing to tell the user
    bool minus = false;
    // True when the text afterwards is more than `inserted` put in place of
    // the selection: a comma taken from view.
    bool rewritten = false;
    qsizetype selectionStart = 0; // afterwards; the cursor when nothing is selected
    qsizetype selected = 0;
    std::vector<qsizetype> thousands {}; // as in DigitsEntryEdit, afterwards

    // The edit as this leaves it, for the next key.
    DigitsEntryEdit after() const { return { text, selectionStart, selected, cents, minus, thousands }; }
};

// Characters typed (one key's text, or an input method's commit) judged one
// by one. In an amount "$" and blanks are dropped silently; the commas on
// view and a comma typed are read by ReadAmount from the text as it would
// stand. No key but those that delete takes a digit off the view, and a key
// takes no character but the selection it types over: a comma stays on view
// while it may still separate thousands (the digits after it still to
// come, or three of them there), and so does one that separated thousands
// before the key, read as the thousands comma it was ("55,000" with "5"
// typed over its last "00" is "55,05", 5505); only a comma that digits
// going in leave with more than three digits after it goes from view, and
// so does a decimal comma on view, the digits staying ("10,000" with a "0"
// typed anywhere after its comma is 100000). A "." ends the dollars, and so
// does a comma that would be a decimal one or leave one on view: it goes
// in no more than the "." does, the tip tells that cents are left out, and
// the text shows what leaving keeps where that is every digit on view,
// else stays as it is. A minus is refused and so is every digit after it.
// Any other character but 0-9 is refused with notDigitsTip, and the
// characters after it still go in. With maxDigits above 0 a digit may not
// grow the digits past it; a longer stored text may still be mended, never
// lengthened.
DigitsEntryOutcome DigitsEntryTyped(const DigitsEntryEdit& edit, const QString& typed, DigitsEntryKind kind,
    int maxDigits, const QString& notDigitsTip);

// The edit changed an amount's text itself, from `before` as it showed it
// to `after`: a deleting key (Backspace, Delete, their word forms), a cut,
// an input method's deletion. It takes exactly what it deleted, a comma
// too, and never turns a comma the dollars counted into a decimal one: a
// comma that separated thousands, or awaited its digits, and that the
// change leaves separating no thousands stays on view, read as a thousands
// comma ("260,000" less a zero is "260,00", 26000; "1,234" less its "1" is
// ",234", 234), but for the comma at the end that awaited its digits before
// the change and still does ("12,34" less its 4 is "12,3", 12 with the cents
// tip once left). What is no amount is left as it is; the refusals of
// typing are over.
DigitsEntryOutcome DigitsEntryEdited(const DigitsEntryEdit& before, const DigitsEntryEdit& after);

// `after`, a text the edit made out of `before` by means the rules above do
// not see (text moved within the edit by a drag), with the thousands commas
// of `before` that stand outside the one stretch it changed.
DigitsEntryEdit DigitsEntryCarried(const DigitsEntryEdit& before, const DigitsEntryEdit& after);

// The user leaves the amount (or ends its typing by Enter): its text of
// digits and commas is read by ReadAmount, its thousands commas with it,
// and shows what the field keeps: "1,234" is 1234, "1234,5", "1234," and
// "1,23,4" are 1234, 1234 and 1 with the cents tip, ",5" is no dollars,
// "260,00" left by a deletion 26000. Any other text is left as it is.
DigitsEntryOutcome DigitsEntryLeft(const DigitsEntryEdit& edit);

// What the decimal key of the numeric keypad types into an edit of the
// kind: a "." in an amount, whatever the keyboard layout gives it (a German
// one types ","); `text` for any other key.
QString DigitsEntryKeyText(const QString& text, bool keypadDecimalKey, DigitsEntryKind kind);

// What an input method's commit replaces, as the edit applies it: the
// selection goes first, then `length` characters from `start` around the
// cursor (a range that runs past the text replaces nothing). Where the two
// meet, the edit covers both; apart, its text is the text without the
// selection.
DigitsEntryEdit DigitsEntryReplacing(const DigitsEntryEdit& edit, int start, int length);

// A paste or a drop, judged whole: blanks and line breaks around it are
// dropped; an amount may be written as in "$1,200.50", which gives 1200
// with the cents tip, or with a decimal comma ("1234,56" gives 1234 with
// the tip). A tab or a line break inside it runs cells of a spreadsheet
// together and refuses it whole with kOneAmountTip or kOneNumberTip.
// Anything else that is not a digit (a minus among them), or a text that
// would grow past maxDigits, refuses the whole paste with its tip.
DigitsEntryOutcome DigitsEntryPasted(const DigitsEntryEdit& edit, const QString& pasted, DigitsEntryKind kind,
    int maxDigits, const QString& notDigitsTip);
