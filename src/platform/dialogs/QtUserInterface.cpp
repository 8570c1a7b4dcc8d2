#include "platform/dialogs/QtUserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface()
{
    endWait();
}

void QtUserInterface::registerDialog(const QString& dialogClass, DialogRunner runner)
{
    m_dialogs[dialogClass] = std::move(runner);
}

Answer QtUserInterface::message(const QString& text, MessageButtons buttons, MessageIcon icon)
{
    // Centred on the window the user is working in, a payee form over the
    // main window among them, not on the main window wherever that stands.
    QWidget* active = QApplication::activeWindow();
    QMessageBox box(active ? active : m_parent.data());
    box.setWindowTitle(QStringLiteral("Quillastrand"));
    // Texts may quote what the user typed or a server sent; a "<" in them is
    // shown, never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (resolvedIcon(icon, buttons)) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Waiting is over while the user reads.
    const bool waiting = QGuiApplication::overrideCursor() != nullptr;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (waiting)
        QGuiApplication::restoreOverrideCursor();
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == MessageButtons::YesNoCancel ? Answer::Cancel : Answer::Ok;
    }
}

namespace {

QFileDialog* makeFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto* dialog = new QFileDialog(parent, request.title);
    dialog->setNameFilters(fileDialogNameFilters(request.filter));
    if (!request.initialFolder.isEmpty())
        dialog->setDirectory(request.initialFolder);
    if (!request.defaultName.isEmpty())
        dialog->selectFile(request.defaultName);
    QString suffix = request.defaultExtension;
    suffix.remove(QStringLiteral("*."));
    suffix.remove(QLatin1Char('.'));
    if (!suffix.isEmpty())
        dialog->setDefaultSuffix(suffix);
    return dialog;
}

} // namespace

std::optional<QString> QtUserInterface::openFileName(const FileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(m_parent, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtUserInterface::saveFileName(const FileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(m_parent, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtUserInterface::chooseFolder(const QString& title, const QString& initialFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, title, initialFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(folder);
}

bool QtUserInterface::setClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // The platform reports no failure of its own: reading the text back is
    // the proof that the clipboard holds it.
    return clipboard->text() == text;
}

bool QtUserInterface::openUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

int QtUserInterface::runDialog(const QString& dialogClass)
{
    auto it = m_dialogs.find(dialogClass);
    if (it == m_dialogs.end())
        return 0;
    return it->second(m_parent);
}

void QtUserInterface::beginWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::endWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void QtUserInterface::keepWindowsDrawn()
{
    // Painted straight away, with no event handled: a queued reply or a
    // timer could otherwise open a dialog or change a setting in the middle
    // of a change to a shared file, under its lock, and keys and clicks wait
    // for the end of the wait.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

void QtUserInterface::showWait(const QString& text)
{
    if (!m_wait) {
        // Over the window the user is working in, as a message is.
        QWidget* active = QApplication::activeWindow();
        m_wait = new QDialog(active ? active : m_parent.data());
        m_wait->setObjectName(QStringLiteral("waitWindow"));
        m_wait->setWindowTitle(QStringLiteral("Quillastrand"));
        // Its own window keeps every other from input, the one under it too.
        m_wait->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(m_wait.data());
        m_waitText = new QLabel(m_wait.data());
        m_waitText->setObjectName(QStringLiteral("waitText"));
        m_waitText->setTextFormat(Qt::PlainText);
        layout->addWidget(m_waitText);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, m_wait.data());
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(buttons);
        // Cancel, Escape and the close box all end the wait.
        QObject::connect(buttons, &QDialogButtonBox::rejected, m_wait.data(), &QDialog::reject);
        QObject::connect(m_wait.data(), &QDialog::rejected, m_wait.data(), [this] { m_waitCancelled = true; });
        m_waitCancelled = false;
        // The window's Cancel is there to be pressed, under no wait cursor.
        m_waitArrow = QGuiApplication::overrideCursor() != nullptr;
        if (m_waitArrow)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        m_waitText->setText(text);
        m_wait->show();
        return;
    }
    m_waitText->setText(text);
}

bool QtUserInterface::waitAWhile(std::chrono::milliseconds time)
{
    // Without its window no input may be taken meanwhile.
    if (!m_wait)
        return UserInterface::waitAWhile(time);
    if (m_waitCancelled)
        return false;
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    QObject::connect(m_wait.data(), &QDialog::rejected, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_waitCancelled;
}

bool QtUserInterface::waitCancelled()
{
    if (!m_wait)
        return false;
    // A click on Cancel while the core looked waits in the queue.
    QCoreApplication::processEvents();
    return m_waitCancelled;
}

void QtUserInterface::endWait()
{
    delete m_wait.data();
    m_waitText = nullptr;
    if (m_waitArrow)
        QGuiApplication::restoreOverrideCursor();
    m_waitArrow = false;
}
