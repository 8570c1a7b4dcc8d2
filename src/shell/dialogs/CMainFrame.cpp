/*
 * Builds the main window: the form view in a scroll area, File, Edit, View, Tools and Help menus,
 * a toolbar that reuses menu actions, and a status bar. File and close commands go to the commands
 * object; the rest go to the view's commands. The constructor creates the view before the menus,
 * whose lambdas reach it, and the menus before the toolbar, which sets icons on their actions. The
 * recent-file entries are rebuilt each time the File menu opens, between an anchor separator and
 * the separator before Exit. The window is sized from the form plus its bars, never below a
 * dpi-based minimum, and centreOnScreen fits it to the screen's free area.
 */
#include "shell/dialogs/CMainFrame.h"

#include "report/AppContext.h"
#include "shell/MainFormModel.h"
#include "shell/ReportCommands.h"
#include "shell/dialogs/CSumbridge1View.h"
#include "widgets/DialogKit.h"
#include "widgets/WindowFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <stdexcept>

namespace {

// The desktop theme's icon of that name where the theme has one, else the
// program's own.
QIcon toolbarIcon(const char* name)
{
    // Both 16 and 32 pixel images go into the fallback, so a larger size can be drawn; for
    // "document-new" the paths are ":/toolbar/document-new-16.png" and "...-32.png".
    QIcon bundled;
    for (int size : {16, 32})
        bundled.addFile(QStringLiteral(":/toolbar/%1-%2.png").arg(QLatin1String(name)).arg(size), QSize(size, size));
    return QIcon::fromTheme(QString::fromLatin1(name), bundled);
}

QAction* disabledAction(QMenu* menu, const QString& text, const QKeySequence& keys = {})
{
    // The shortcut still shows in the menu, but a disabled action does not fire it; nothing in
    // this file enables these actions.
    QAction* action = menu->addAction(text);
    action->setShortcut(keys);
    action->setEnabled(false);
    return action;
}

} // namespace

CMainFrame::CMainFrame(AppContext& context, CSumbridge1App& commands, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_commands(commands)
{
    setObjectName(QStringLiteral("mainFrame"));
    // CustomizeWindowHint limits the title bar to the buttons listed; the maximise button is
    // masked out last.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint
                    | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
                   & ~Qt::WindowMaximizeButtonHint);
    setApplicationIcon(this);

    m_view = new CSumbridge1View(context, this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidget(m_view);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area shows nothing of its own: the tab key passes it by.
    scroll->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroll);

    buildMenus();
    buildToolBar();
    buildStatusBar();

    const QScreen* s = screen();
    const int dpi = s ? qRound(s->logicalDotsPerInchX()) : -1;
    setMinimumSize(MinimumFrameSize(dpi));
    // Refreshed before measuring, so the size hint below is the form's as filled from the report,
    // and the caption is set.
    RefreshView();
    // Shrunk to fit the form, as far as the minimum allows.
    int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("mainToolBar")))
        chrome += bar->sizeHint().height();
    const QSize form = m_view->sizeHint();
    // A 600x400 form with 70 pixels of bars gives 600x470, each side raised to the minimum where
    // that is larger.
    resize(QSize(form.width(), form.height() + chrome).expandedTo(minimumSize()));
}

void CMainFrame::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_newAction = m_fileMenu->addAction(QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                                        [this] { m_commands.OnFileNew(); });
    m_newAction->setStatusTip(QStringLiteral("Create a new Report"));
    m_openAction = m_fileMenu->addAction(QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                         [this] { m_commands.OnFileOpen(); });
    m_openAction->setStatusTip(QStringLiteral("Open an existing Report"));
    m_saveAction = m_fileMenu->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                         [this] { m_commands.OnFileSave(); });
    m_saveAction->setStatusTip(QStringLiteral("Save the active Report"));
    QAction* saveAs =
        m_fileMenu->addAction(QStringLiteral("Save &As..."), this, [this] { m_commands.OnFileSaveAs(); });
    saveAs->setStatusTip(QStringLiteral("Save the active Report with a new name"));
    m_fileMenu->addSeparator();
    QAction* prefs = m_fileMenu->addAction(QStringLiteral("&Preferences"), this,
                                           [this] { m_view->commands().OnSetUserPreferences(); });
    prefs->setStatusTip(QStringLiteral("Set User Preferences"));
    // Two separators in a row: the recent files go between this anchor and the next one.
    m_recentAnchor = m_fileMenu->addSeparator();
    m_fileMenu->addSeparator();
    QAction* exit = m_fileMenu->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
    exit->setObjectName(QStringLiteral("exitAction"));
    exit->setStatusTip(QStringLiteral("Quit the application; prompts to save documents"));
    // Rebuilt on every opening, so the menu shows the commands object's list as it stands then;
    // the call below fills it at startup as well.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::fillRecentFiles);
    fillRecentFiles();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    disabledAction(edit, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addSeparator();
    m_cutAction = disabledAction(edit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    m_copyAction = disabledAction(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_pasteAction = disabledAction(edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* toolbarToggle = viewMenu->addAction(QStringLiteral("&Toolbar"));
    toolbarToggle->setObjectName(QStringLiteral("toolbarToggle"));
    toolbarToggle->setStatusTip(QStringLiteral("Show or hide the toolbar"));
    toolbarToggle->setCheckable(true);
    toolbarToggle->setChecked(true);
    QAction* statusToggle = viewMenu->addAction(QStringLiteral("&Status Bar"));
    statusToggle->setStatusTip(QStringLiteral("Show or hide the status bar"));
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    connect(statusToggle, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    // The toolbar's own toggle is wired once the toolbar exists.
    connect(toolbarToggle, &QAction::toggled, this, [this](bool on) {
        // The toolbar is looked up by name on each toggle; when none is found, the toggle changes
        // nothing.
        if (auto* bar = findChild<QToolBar*>(QStringLiteral("mainToolBar")))
            bar->setVisible(on);
    });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    QAction* fix = tools->addAction(QStringLiteral("Remove CR's and LF's from an VESK.A01 file"), this,
                                    [this] { m_view->commands().OnFixA01LineBreaks(); });
    fix->setStatusTip(
        QStringLiteral("Choose existing VESK.A01 - a new file will be created with any CR's and LF's removed"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* helpPage = help->addAction(QStringLiteral("&Help"), this, [this] { m_view->commands().OnHelpFinder(); });
    helpPage->setStatusTip(QStringLiteral("On-Line Help"));
    help->addSeparator();
    QAction* check = help->addAction(QStringLiteral("&Check For Update"), this,
                                     [this] { m_view->commands().OnCheckForUpdate(); });
    check->setStatusTip(QStringLiteral("Check latest available version number"));
    QAction* download = help->addAction(QStringLiteral("&Download Update"), this,
                                        [this] { m_view->commands().OnDownloadUpdate(); });
    download->setStatusTip(QStringLiteral("Opens web update page in new browser window"));
    QAction* visit = help->addAction(QStringLiteral("&Visit Torvek Website"), this,
                                     [this] { m_view->commands().OnVisitWebsite(); });
    visit->setStatusTip(QStringLiteral("Opens web page in new browser window"));
    help->addSeparator();
    m_aboutAction = help->addAction(QStringLiteral("&About Quillastrand..."), this,
                                    [this] { m_view->commands().OnAppAbout(); });
    m_aboutAction->setStatusTip(QStringLiteral("Display program information, version number and copyright"));
}

void CMainFrame::fillRecentFiles()
{
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        // Each old action leaves the menu at once, and is deleted once control returns to the
        // event loop.
        action->deleteLater();
    }
    m_recentActions.clear();
    const QStringList recent = m_commands.recentFiles();
    QList<QAction*> actions;
    if (recent.isEmpty()) {
        // With no recent files, a single disabled "Recent File" entry holds the place.
        auto* none = new QAction(QStringLiteral("Recent File"), m_fileMenu);
        none->setEnabled(false);
        actions << none;
    }
    for (int i = 0; i < recent.size(); ++i) {
        // The first file becomes "&1 <path>", so its digit is the mnemonic; the index is captured
        // by value and names the file's place in the list when clicked.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(recent.at(i)), m_fileMenu);
        action->setStatusTip(QStringLiteral("Open this Report"));
        connect(action, &QAction::triggered, this, [this, i] {
            try {
                m_commands.OnOpenRecentFile(i);
            } catch (const std::invalid_argument&) {
                // The list changed under the menu: nothing to open.
            }
        });
        actions << action;
    }
    // Between the Preferences separator and the one before Exit.
    const QList<QAction*> all = m_fileMenu->actions();
    const int anchor = all.indexOf(m_recentAnchor);
    // With the anchor missing or last, before is null and the entries go at the menu's end.
    QAction* before = anchor >= 0 && anchor + 1 < all.size() ? all.at(anchor + 1) : nullptr;
    m_fileMenu->insertActions(before, actions);
    m_recentActions = actions;
}

void CMainFrame::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setIconSize(QSize(16, 16));
    m_newAction->setIcon(toolbarIcon("document-new"));
    m_openAction->setIcon(toolbarIcon("document-open"));
    m_saveAction->setIcon(toolbarIcon("document-save"));
    m_cutAction->setIcon(toolbarIcon("edit-cut"));
    m_copyAction->setIcon(toolbarIcon("edit-copy"));
    m_pasteAction->setIcon(toolbarIcon("edit-paste"));
    // Print exists only on the toolbar, created disabled and owned by the frame.
    m_printAction = new QAction(toolbarIcon("document-print"), QStringLiteral("Print"), this);
    m_printAction->setObjectName(QStringLiteral("printAction"));
    m_printAction->setEnabled(false);
    m_aboutAction->setIcon(toolbarIcon("help-about"));
    // Toolbar order: New, Open, Save; Cut, Copy, Paste; Print, About.
    bar->addAction(m_newAction);
    bar->addAction(m_openAction);
    bar->addAction(m_saveAction);
    bar->addSeparator();
    bar->addAction(m_cutAction);
    bar->addAction(m_copyAction);
    bar->addAction(m_pasteAction);
    bar->addSeparator();
    bar->addAction(m_printAction);
    bar->addAction(m_aboutAction);
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("mainStatusBar"));
    for (const char* pane : {"CAP", "NUM", "SCRL"}) {
        // Each pane's label is disabled on creation; nothing here ever enables it.
        auto* indicator = new QLabel(QString::fromLatin1(pane), bar);
        indicator->setEnabled(false);
        bar->addPermanentWidget(indicator);
    }
    // A menu or toolbar tip replaces "Ready" while it shows; once it has
    // gone, "Ready" comes back.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& message) {
        if (message.isEmpty())
            bar->showMessage(QStringLiteral("Ready"));
    });
    // Set once here, since messageChanged fires only on a later change.
    bar->showMessage(QStringLiteral("Ready"));
}

void CMainFrame::updateCaption()
{
    // The title comes from the document each time, so a refresh after a rename or a save picks it
    // up.
    setWindowTitle(m_context.document.title + QStringLiteral(" - Quillastrand"));
}

void CMainFrame::RefreshView()
{
    m_view->refreshView();
    updateCaption();
}

void CMainFrame::centreOnScreen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    // The window manager's frame goes on the screen too: the window is made
    // no taller than the free area leaves it room for, so far as its minimum
    // allows, and centred with its frame, its frame's top left kept in view.
    const QMargins frame = ExpectedWindowFrame(this);
    const QRect available = s->availableGeometry();
    // For a free area 1040 high and a frame 30 at top and 8 at bottom, room is 1002; a window 1100
    // tall is cut to 1002 or to its minimum height, whichever is larger.
    const int room = available.height() - frame.top() - frame.bottom();
    if (height() > room)
        resize(width(), std::max(room, minimumHeight()));
    // The outer rectangle, frame included, is what gets centred.
    QRect whole(QPoint(0, 0), size().grownBy(frame));
    whole.moveCenter(available.center());
    // The inner min keeps the right edge inside and the outer max keeps the left edge inside,
    // which wins: a 2000-wide window on a 0 to 1919 area gives min(-40, -80) = -80, raised to 0.
    const int x = std::max(std::min(whole.left(), available.right() + 1 - whole.width()), available.left());
    const int y = std::max(std::min(whole.top(), available.bottom() + 1 - whole.height()), available.top());
    if (testAttribute(Qt::WA_WState_Created)) {
        // Made already, to learn its frame: a move then goes by the frame the
        // platform knows of, none until the window is shown.
        const QPoint client(x + frame.left(), y + frame.top());
        // geometry().topLeft() - pos() is the frame the platform reports; the client area then
        // lands at (x + frame.left(), y + frame.top()).
        move(client - (geometry().topLeft() - pos()));
    } else {
        // Before the window is created, move sets the position of the frame's top left, so the
        // computed corner is used as it stands.
        move(x, y);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The commands object decides; an ignored event keeps the window open.
    if (m_commands.CanCloseFrame())
        event->accept();
    else
        event->ignore();
}
