#include "widgets/DateListsKeys.h"

#include "widgets/NumberListTypeAhead.h"
#include "widgets/TypedDate.h"

#include <algorithm>

namespace
{

QString itemText(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

} // namespace

DateListsShown DateListsTyped(const std::array<QStringList, 3>& items, const std::array<int, 3>& held, int from,
    const std::vector<DateListsKey>& keys)
{
    DateListsShown out;
    std::array<int, 3> shown = held;
    std::array<QString, 3> digits; // a run's digits that make no item yet
    std::array<bool, 3> typed {}; // an item typed into the list in this typing
    int at = from;
    QString run;
    int runHeld = shown[size_t(at)]; // what the list of the run showed when it began
    int reached = -1; // the list the keyboard last moved on to, while no digit is typed into it
    bool pastTheYear = false;
    const auto exists = [&](int list) { return list < 3 && !items[size_t(list)].isEmpty(); };
    const auto startRunIn = [&](int list) {
        digits[size_t(at)].clear();
        run.clear();
        at = list;
        runHeld = shown[size_t(at)];
    };
    for (size_t i = 0; i < keys.size() && out.refused < 0; ++i) {
        const DateListsKey& key = keys[i];
        out.movedOnByItself = false;
        if (IsDateSeparator(key.key)) {
            if (reached == at && run.isEmpty())
                continue;
            if (exists(at + 1)) {
                startRunIn(at + 1);
                reached = at;
            }
            continue;
        }
        if (key.afterPause)
            startRunIn(at);
        const NumberListTypeAhead typedIn = NumberListTyped(items[size_t(at)], run, key.key);
        if (typedIn.key != NumberListKey::Taken) {
            pastTheYear = typedIn.key == NumberListKey::Full;
            out.refused = int(i);
            break;
        }
        run = typedIn.typed;
        shown[size_t(at)] = typedIn.index >= 0 ? typedIn.index : runHeld;
        digits[size_t(at)] = typedIn.index >= 0 ? QString() : run;
        typed[size_t(at)] = typedIn.index >= 0 || typed[size_t(at)];
        // A run with all its digits: the next digit goes to the next list,
        // which the keyboard moves on to.
        if (NumberListTyped(items[size_t(at)], run, u'0').key == NumberListKey::Full && exists(at + 1)) {
            startRunIn(at + 1);
            reached = at;
            out.movedOnByItself = true;
        }
    }
    out.at = at;
    // A digit past the year of a date typed whole leaves that date.
    const bool whole = from == 0 && typed == std::array<bool, 3> { true, true, true }
        && std::all_of(digits.begin(), digits.end(), [](const QString& d) { return d.isEmpty(); });
    for (size_t list = 0; list < 3; ++list) {
        out.marked[list] = shown[list];
        out.kept[list] = out.refused >= 0 && !(pastTheYear && whole) ? held[list] : shown[list];
        const QString text = digits[list].isEmpty() ? itemText(items[list], shown[list]) : digits[list];
        if (text != itemText(items[list], out.kept[list]))
            out.onView[list] = text;
    }
    return out;
}
