#pragma once

// The keys of the amount property tests and what an amount field must keep
// of them, whichever layer types them.

#include "widgets/DigitsEntry.h"
#include "widgets/DigitsEntryHistory.h"

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

// Every sequence of up to `longest` keys from `alphabet`, shortest first.
inline std::vector<std::string> everyKeySequence(const std::string& alphabet, size_t longest)
{
    std::vector<std::string> sequences { "" };
    for (size_t begin = 0; sequences.back().size() < longest;) {
        const size_t end = sequences.size();
        for (size_t i = begin; i < end; ++i)
            for (const char key : alphabet)
                sequences.push_back(sequences[i] + key);
        begin = end;
    }
    return sequences;
}

// The whole dollars of keys typed in turn at the end of an amount, as a
// person reads them: a point or a minus ends the dollars, and so does a
// comma with no digit before it or after a comma fewer than three digits
// back; a fourth digit after a comma shows that no comma typed so far
// separated thousands, and every digit counts; what stands when the
// dollars end is read by the one rule of commas ("$" and blanks are no keys
// of an amount). With no dollars typed, what the field held.
inline QString dollarsBeforeTheirEnd(const std::string& keys, const QString& held)
{
    QString typed;
    const auto digitsAfterLastComma = [&typed] {
        const qsizetype comma = typed.lastIndexOf(u',');
        return comma < 0 ? -1 : typed.size() - comma - 1;
    };
    for (const char key : keys) {
        if (key == '-' || key == '.')
            break;
        if (key == ',') {
            const qsizetype after = digitsAfterLastComma();
            if (typed.isEmpty() || (after >= 0 && after != 3))
                break;
            typed += u',';
        } else if (key >= '0' && key <= '9') {
            typed += QChar::fromLatin1(key);
            if (digitsAfterLastComma() > 3)
                typed.remove(u',');
        }
    }
    const QString dollars = ReadAmount(typed).dollars;
    return dollars.isEmpty() ? held : dollars;
}

// The digits of an edit's text that what goes in leaves alone: those
// outside the selection.
inline QString digitsOutsideSelection(const DigitsEntryEdit& edit)
{
    QString digits;
    for (qsizetype i = 0; i < edit.text.size(); ++i) {
        const QChar c = edit.text.at(i);
        const bool selected = i >= edit.selectionStart && i < edit.selectionStart + edit.selected;
        if (!selected && c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

// True when every character of `part` stands in `whole`, in the same order.
inline bool standsIn(const QString& part, const QString& whole)
{
    qsizetype next = 0;
    for (qsizetype i = 0; i < whole.size() && next < part.size(); ++i)
        next += whole.at(i) == part.at(next) ? 1 : 0;
    return next == part.size();
}

// True when every digit of `before` stands in `after`, in the same order.
inline bool everyDigitStays(const DigitsEntryEdit& before, const QString& after)
{
    return standsIn(digitsOutsideSelection(before), after);
}

// True when the digits of `after` are those of `before` but one at most.
inline bool everyDigitButOneStays(const QString& before, const QString& after)
{
    const QString kept = digitsOutsideSelection({ after, 0, 0 });
    return kept.size() + 1 >= digitsOutsideSelection({ before, 0, 0 }).size() && standsIn(kept, before);
}

// The keys of the property tests of every key of an amount: "0", "1", ",",
// ".", Home, End, Left, Right, Backspace, Delete, Ctrl+Z and Ctrl+Y, written
// as for typeAmountEditingKeys; and their names.
inline constexpr char kEveryAmountKey[] = "01,.HELR<>ZY";

inline std::string nameOfAmountKey(char key)
{
    const char* const names[] = { "Zero", "One", "Comma", "Point", "Home", "End", "Left", "Right", "Backspace",
        "Delete", "Undo", "Redo" };
    return names[std::string(kEveryAmountKey).find(key)];
}

// An amount field as its guard keeps it, without a window, keys written as
// for typeAmountEditingKeys ("L" and "R" the arrows Left and Right): a key
// that types goes to DigitsEntryTyped, Home, End, the arrows, Backspace and
// Delete do what a line edit does with them and end the refusals of typing,
// what Backspace and Delete leave goes to DigitsEntryEdited, every change of
// the text is a step of the history, and Ctrl+Z and Ctrl+Y walk it.
struct AmountBox {
    DigitsEntryEdit edit;
    DigitsEntryHistory history;

    void press(char key)
    {
        const DigitsEntryEdit before = edit;
        const qsizetype end = edit.selectionStart + edit.selected;
        switch (key) {
        case 'H':
            moveTo(0);
            break;
        case 'E':
            moveTo(edit.text.size());
            break;
        case 'L':
            moveTo(edit.selected > 0 ? edit.selectionStart : std::max<qsizetype>(edit.selectionStart - 1, 0));
            break;
        case 'R':
            moveTo(edit.selected > 0 ? end : std::min(edit.selectionStart + 1, edit.text.size()));
            break;
        case '<':
            if (edit.selected == 0 && edit.selectionStart > 0) {
                --edit.selectionStart;
                edit.selected = 1;
            }
            removeSelection();
            edit = DigitsEntryEdited(before, edit).after();
            break;
        case '>':
            if (edit.selected == 0 && edit.selectionStart < edit.text.size())
                edit.selected = 1;
            removeSelection();
            edit = DigitsEntryEdited(before, edit).after();
            break;
        case 'Z':
        case 'Y':
            if (const auto walked = key == 'Z' ? history.undo() : history.redo())
                edit = *walked;
            break;
        default:
            edit = DigitsEntryTyped(edit, QString(QChar::fromLatin1(key)), DigitsEntryKind::Amount, 8,
                QStringLiteral("Digits please"))
                       .after();
            history.record(before, edit);
            return;
        }
        edit.cents = false;
        edit.minus = false;
        if (key != 'Z' && key != 'Y')
            history.record(before, edit);
    }

    // Each key of `keys` pressed in turn.
    void press(const std::string& keys)
    {
        for (const char key : keys)
            press(key);
    }

private:
    void moveTo(qsizetype at)
    {
        edit.selectionStart = at;
        edit.selected = 0;
    }
    void removeSelection()
    {
        edit.text.remove(edit.selectionStart, edit.selected);
        edit.selected = 0;
    }
};

// What every key must keep, told of `key` pressed into a box
// that showed `before`, the key before it `last` (0 for none) pressed over
// `beforeLast`: every key but Backspace, Delete and undo or redo leaves
// every digit on view, and Backspace and Delete every digit but one;
// Ctrl+Z after a key that changed the text shows again the text before it,
// and Ctrl+Y after a Ctrl+Z that changed it the text before that. Empty
// when all holds, else what broke.
inline std::string whatAKeyBroke(char last, const QString& beforeLast, const DigitsEntryEdit& before, char key,
    const QString& after)
{
    const bool lastChanged = last != 0 && beforeLast != before.text;
    if (std::string("<>ZY").find(key) == std::string::npos && !everyDigitStays(before, after))
        return "a digit went from view";
    if ((key == '<' || key == '>') && !everyDigitButOneStays(before.text, after))
        return "more than one digit went from view";
    if (key == 'Z' && last != 'Z' && lastChanged && after != beforeLast)
        return "undo did not bring back " + beforeLast.toStdString();
    if (key == 'Y' && last == 'Z' && lastChanged && after != beforeLast)
        return "redo did not bring back " + beforeLast.toStdString();
    return {};
}
