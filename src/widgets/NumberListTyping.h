#pragma once

#include <QPointer>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;

// The digits and Backspace typed into a drop-down list of numbers of no
// date, closed or open, one run of typing at a time, decided by
// NumberListTyped: the list shows the item the run's digits stand for, or
// what it held when the run began while they stand for none, so what it
// shows is what it keeps. Open, its drop-down marks that item, and Enter
// chooses it as ever. A number the list lacks beeps. The control gestures'
// filter hands it the keys; when a run ends (a pause, a move of the
// keyboard) is DateListsTyping's to say, which reads the lists of a date
// itself.
// `index` becomes the list's choice, which its owner hears of as a choice
// of the user's; -1 for none.
void chooseListItem(QComboBox& list, int index);

class NumberListTyping
{
public:
    enum class Key {
        NotHandled, // not for a run: the toolkit's own handling goes on
        Handled,
        Refused, // a digit that makes a number the list lacks: beeped, the list shows what it held
        Full, // a digit after the run's last: it belongs to the next list of a date
    };
    // `popup`: the open drop-down of `list` the key came to, or null. A
    // digit typed into another list than the run's starts a run there.
    Key typed(QComboBox& list, QAbstractItemView* popup, const QKeyEvent& key);
    // Whether the typing into `list` is read here: a list of numbers the
    // user cannot edit.
    static bool readsTypingOf(const QComboBox& list);
    // The item the digits typed into the open `list` mark becomes its choice,
    // as the keyboard leaves it.
    void chooseTyped(QComboBox& list);
    // The next digit starts a run of its own.
    void endRun();

private:
    // Whether digits typed into `list` stand in its run now.
    bool hasDigits(const QComboBox& list) const;
    void show(QComboBox& list, QAbstractItemView* popup, int index);

    QPointer<QComboBox> m_list; // the list of the run
    int m_held = -1; // the item it held when the run began
    QString m_typed; // the run's digits
};
