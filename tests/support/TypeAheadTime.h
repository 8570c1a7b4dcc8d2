#pragma once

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

// The generous time while it lives, the time before it once it ends.
class GenerousTypeAheadTime
{
public:
    GenerousTypeAheadTime() { QApplication::setKeyboardInputInterval(kGenerousTypeAheadMs); }
    ~GenerousTypeAheadTime() { QApplication::setKeyboardInputInterval(m_before); }
    GenerousTypeAheadTime(const GenerousTypeAheadTime&) = delete;
    GenerousTypeAheadTime& operator=(const GenerousTypeAheadTime&) = delete;

private:
    int m_before = QApplication::keyboardInputInterval();
};

// `key` comes after a pause past the type-ahead time; the keys after it
// come within the time as it was.
inline void afterTypeAheadPause(const std::function<void()>& key)
{
    constexpr int kShortMs = 1;
    const int time = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(kShortMs);
    QTest::qWait(20 * kShortMs);
    key();
    QApplication::setKeyboardInputInterval(time);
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
