#pragma once

#include "widgets/DigitsEntry.h"

#include <optional>
#include <vector>

// What Ctrl+Z and Ctrl+Y bring back in an amount, which writes its own text
// (a comma taken from view, what leaving keeps): every change of the text is
// one step, whatever made it (a key, a paste, a drop, an input method's
// commit, leaving), so undo shows again the text, its thousands commas and
// the selection before each, and redo those after it.
class DigitsEntryHistory
{
public:
    // The program set the text: nothing before it is brought back.
    void clear();
    // One change of the text; the steps taken back and not brought again
    // go. A change that leaves the text as it was is no step.
    void record(const DigitsEntryEdit& before, const DigitsEntryEdit& after);
    // The edit before the last step, which is taken back; none where every
    // step is. An edit brought back holds no refusal of typing.
    std::optional<DigitsEntryEdit> undo();
    // The edit after the step last taken back, which is taken again.
    std::optional<DigitsEntryEdit> redo();
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // True while the text is the one the program set: no step taken, or
    // every step taken back.
    bool atStart() const { return m_done == 0; }

private:
    struct Step {
        DigitsEntryEdit before;
        DigitsEntryEdit after;
    };
    std::vector<Step> m_steps;
    size_t m_done = 0;
};
