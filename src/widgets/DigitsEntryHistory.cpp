/*
 * Keeps each text change of an amount as a before-and-after pair; m_done counts the steps in
 * force, and undo and redo only move that count.
 */
#include "widgets/DigitsEntryHistory.h"

namespace
{

DigitsEntryEdit shown(DigitsEntryEdit edit)
{
    edit.cents = false;
    edit.minus = false;
    return edit;
}

} // namespace

void DigitsEntryHistory::clear()
{
    m_steps.clear();
    m_done = 0;
}

void DigitsEntryHistory::record(const DigitsEntryEdit& before, const DigitsEntryEdit& after)
{
    if (before.text == after.text)
        return;
    // Steps undone are dropped here, so a new change after an undo leaves nothing to redo.
    m_steps.resize(m_done);
    m_steps.push_back({ shown(before), shown(after) });
    m_done = m_steps.size();
}

std::optional<DigitsEntryEdit> DigitsEntryHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    return m_steps[--m_done].before;
}

std::optional<DigitsEntryEdit> DigitsEntryHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    return m_steps[m_done++].after;
}
