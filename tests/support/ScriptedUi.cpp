/*
 * Plays the user for tests: what the program shows, from messages and file or folder dialogs to
 * URLs, clipboard text and waits, is recorded in public fields, and questions are answered in
 * order from scripted queues. Running out of answers fails the test through ADD_FAILURE but still
 * returns a refusal, so the code under test goes on.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

QStringList ScriptedUi::texts() const
{
    QStringList result;
    for (const Message& m : messages)
        result << m.text;
    return result;
}

void ScriptedUi::onDialog(const QString& dialogClass, std::function<int()> run)
{
    m_dialogs.emplace_back(dialogClass, std::move(run));
}

Answer ScriptedUi::message(const QString& text, MessageButtons buttons, MessageIcon icon)
{
    messages.push_back({text, buttons, resolvedIcon(icon, buttons)});
    // A message with only OK is recorded but takes no scripted answer.
    if (buttons == MessageButtons::Ok)
        return Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return buttons == MessageButtons::OkCancel ? Answer::Cancel : Answer::No;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

namespace {

// Takes the next scripted choice; an unscripted dialog fails the test.
std::optional<QString> takeNext(std::deque<std::optional<QString>>& script, const QString& what)
{
    if (script.empty()) {
        ADD_FAILURE() << "unscripted dialog: " << what.toStdString();
        return std::nullopt;
    }
    // A nullopt entry scripts a cancelled dialog; the entry is used up either way.
    const bool chosen = script.front().has_value();
    const QString value = chosen ? *script.front() : QString();
    script.pop_front();
    if (!chosen)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QString> ScriptedUi::nextFile(const FileDialogRequest& request)
{
    // Recorded before the answer is taken, so even an unscripted dialog shows up in fileRequests.
    fileRequests.push_back(request);
    return takeNext(m_files, request.title);
}

std::optional<QString> ScriptedUi::openFileName(const FileDialogRequest& request)
{
    return nextFile(request);
}

std::optional<QString> ScriptedUi::saveFileName(const FileDialogRequest& request)
{
    return nextFile(request);
}

std::optional<QString> ScriptedUi::chooseFolder(const QString& title, const QString& initialFolder)
{
    folderTitles << title;
    folderStarts << initialFolder;
    return takeNext(m_folders, title);
}

bool ScriptedUi::setClipboardText(const QString& text)
{
    if (clipboardUnavailable)
        return false;
    clipboard = text;
    return true;
}

bool ScriptedUi::openUrl(const QString& url)
{
    urlsOpened << url;
    return true;
}

int ScriptedUi::runDialog(const QString& dialogClass)
{
    dialogsRun << dialogClass;
    // onDialog appends, so the first handler given for a class answers; a class with none gets 0.
    for (auto& [name, run] : m_dialogs) {
        if (name == dialogClass)
            return run();
    }
    return 0;
}

void ScriptedUi::beginWaitCursor()
{
    ++waitDepth;
    ++waitCursorsShown;
}

void ScriptedUi::endWaitCursor()
{
    --waitDepth;
}

void ScriptedUi::showWait(const QString& text)
{
    // Only the first showWait of an open wait counts a window and restarts the pause count; later
    // ones only add their text.
    if (!waitOpen) {
        waitOpen = true;
        ++waitWindowsShown;
        m_waitPauses = 0;
    }
    waitTexts << text;
}

bool ScriptedUi::waitAWhile(std::chrono::milliseconds time)
{
    // With cancelWaitAfter 2, the first two pauses of an open wait go ahead and the third returns
    // false; a negative value never cancels this way.
    if (waitCancelled() || (waitOpen && cancelWaitAfter >= 0 && m_waitPauses >= cancelWaitAfter))
        return false;
    ++m_waitPauses;
    return UserInterface::waitAWhile(time);
}

bool ScriptedUi::waitCancelled()
{
    return waitOpen && waitCancelPressed;
}

void ScriptedUi::endWait()
{
    waitOpen = false;
    waitCancelPressed = false;
}
