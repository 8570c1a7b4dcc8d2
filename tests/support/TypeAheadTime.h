#pragma once

#include "widgets/DateListsTyping.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

// The keyboard's type-ahead time as the tests of typing set it, so that no
// verdict hangs on how fast a loaded machine delivers the keys: while a test
// types, a time longer than any test runs, so keys meant to come within it
// always do; for the one key meant to come after a pause, a time so short
// that the wait before that key is always past it.

constexpr int kGenerousTypeAheadMs = 60 * 60 * 1000;

// Both type-ahead times: the desktop's, of every list, and the longer one of
// the lists of a date.
inline void setTypeAheadTimes(int desktopMs, int dateListsMs)
{
    QApplication::setKeyboardInputInterval(desktopMs);
    SetDateListsTypeAheadMs(dateListsMs);
}

// The generous time while it lives, the times before it once it ends.
class GenerousTypeAheadTime
{
public:
    GenerousTypeAheadTime() { setTypeAheadTimes(kGenerousTypeAheadMs, kGenerousTypeAheadMs); }
    ~GenerousTypeAheadTime() { setTypeAheadTimes(m_desktop, m_dateLists); }
    GenerousTypeAheadTime(const GenerousTypeAheadTime&) = delete;
    GenerousTypeAheadTime& operator=(const GenerousTypeAheadTime&) = delete;

private:
    int m_desktop = QApplication::keyboardInputInterval();
    int m_dateLists = DateListsTypeAheadMs();
};

// `key` comes after a pause past the type-ahead times; the keys after it
// come within the times as they were.
inline void afterTypeAheadPause(const std::function<void()>& key)
{
    constexpr int kShortMs = 1;
    const int desktop = QApplication::keyboardInputInterval();
    const int dateLists = DateListsTypeAheadMs();
    setTypeAheadTimes(kShortMs, kShortMs);
    QTest::qWait(20 * kShortMs);
    key();
    setTypeAheadTimes(desktop, dateLists);
}

// Keys, each handed to `type`, a blank among them no key but a pause past
// the type-ahead time before the next; a fatal failure ends them.
inline void typeWithPauses(const std::string& keys, const std::function<void(char)>& type)
{
    bool paused = false;
    for (const char key : keys) {
        if (key == ' ') {
            paused = true;
            continue;
        }
        if (std::exchange(paused, false))
            afterTypeAheadPause([&] { type(key); });
        else
            type(key);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
