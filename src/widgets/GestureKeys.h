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

// What a key types: its text, unless Ctrl, Alt or Meta make it a shortcut.
// Ctrl and Alt together are how Windows gives AltGr, which types.
inline QString typedText(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (modifiers.testFlag(Qt::MetaModifier) || control != alt)
        return {};
    return key.text();
}

// A key held on the way to a character (Shift, AltGr, a dead accent): by
// itself it types nothing.
inline bool typesNothingYet(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_Multi_key:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return key.key() >= Qt::Key_Dead_Grave && key.key() <= Qt::Key_Dead_Longsolidusoverlay;
    }
}
