#pragma once

#include "widgets/TypedDate.h"

#include <QKeyEvent>

// The key checks the control gestures share: a key counts as typed text
// only without Ctrl, Alt or Meta, whose combinations are shortcuts.

inline bool plainKey(const QKeyEvent& key)
{
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

inline bool isDateSeparator(const QKeyEvent& key)
{
    return plainKey(key) && key.text().size() == 1 && IsDateSeparator(key.text().front());
}

inline bool isDigitKey(const QKeyEvent& key)
{
    return plainKey(key) && key.text().size() == 1 && key.text().front() >= u'0' && key.text().front() <= u'9';
}
