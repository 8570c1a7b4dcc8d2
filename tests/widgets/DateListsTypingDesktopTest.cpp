// On a desktop, where the X server tells the program of every window the
// keyboard and a drop-down go to as they go: every move of the keyboard ends
// a date's typing, the drop-down of the list open or closed, and what the
// keys after it do goes on from the lists as they show.

#include "support/XDesktop.h"
#include "widgets/DateListsKit.h"

#include <gtest/gtest.h>

namespace
{

class DateListsOnADesktop : public GenerousTypeAhead
{
};

TEST_F(DateListsOnADesktop, EveryMoveOfTheKeyboardEndsTheDatesTyping)
{
    const QString reason = XDesktop::unavailable();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QString skipped = typeEveryKeyboardMove();
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

} // namespace
