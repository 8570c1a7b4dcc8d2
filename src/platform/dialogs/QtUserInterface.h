#pragma once

#include "platform/UserInterface.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QDialog;
class QLabel;

// The user interface of the running program: message boxes, file dialogs,
// the clipboard, the browser and the program's own dialogs.
class QtUserInterface : public UserInterface {
public:
    using DialogRunner = std::function<int(QWidget* parent)>;

    QtUserInterface();
    ~QtUserInterface() override;

    void setParentWindow(QWidget* parent) { m_parent = parent; }
    QWidget* parentWindow() const { return m_parent; }
    // Each subsystem's dialogs are registered by the application.
    void registerDialog(const QString& dialogClass, DialogRunner runner);

    Answer message(const QString& text, MessageButtons buttons, MessageIcon icon) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder) override;
    bool setClipboardText(const QString& text) override;
    bool openUrl(const QString& url) override;
    int runDialog(const QString& dialogClass) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void keepWindowsDrawn() override;
    void showWait(const QString& text) override;
    bool waitAWhile(std::chrono::milliseconds time) override;
    bool waitCancelled() override;
    void endWait() override;

private:
    QPointer<QWidget> m_parent;
    // The wait window while the core waits, its text, and whether the user
    // cancelled the wait.
    QPointer<QDialog> m_wait;
    QLabel* m_waitText = nullptr;
    bool m_waitCancelled = false;
    bool m_waitArrow = false;
    std::map<QString, DialogRunner> m_dialogs;
};
