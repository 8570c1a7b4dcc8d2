#include "widgets/DialogKit.h"

#include "report/AppContext.h"
#include "widgets/DigitsEntry.h"
#include "widgets/DigitsEntryHistory.h"
#include "widgets/HelpActions.h"
#include "widgets/RefusalTip.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <optional>

MyGroupBox::MyGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
}

void MyGroupBox::setCaptionColor(const QColor& color)
{
    // A style sheet holds under every style, as the caption colour must.
    setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(color.name()));
}

void CToolTipCtrlExt::AddToolForControl(const QString& text, QWidget* control)
{
    if (control)
        control->setToolTip(text);
}

namespace
{

QPixmap errorMarkerPixmap()
{
    QPixmap pixmap(ErrorMarker::kSize, ErrorMarker::kSize);
    pixmap.fill(QColor(255, 0, 0));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("E"));
    return pixmap;
}

} // namespace

ErrorMarker::ErrorMarker(QWidget* parent)
    : QLabel(parent)
{
    setPixmap(errorMarkerPixmap());
    setFixedSize(kSize, kSize);
    setToolTip(QStringLiteral("Please correct this field"));
    // Its place is kept while it is hidden, so the fields beside it do not
    // move or shrink when it shows.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

QWidget* fieldWithMarker(QWidget* field, ErrorMarker* marker)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(field, 1);
    if (marker)
        row->addWidget(marker);
    else
        row->addSpacing(row->spacing() + ErrorMarker::kSize);
    return box;
}

namespace
{

// How long a refused-key tip stays.
constexpr int kRefusedTipMs = 3000;

// The last gate: whatever brings text in that the guard does not see (a
// key of some platform's own, an undo), the edit holds 0-9 only, and an
// amount commas besides, which leaving reads.
// Text the program sets passes, so Save's rules judge a stored value as it is.
class DigitsValidator : public QValidator
{
public:
    DigitsValidator(QObject* parent, DigitsEntryKind kind)
        : QValidator(parent)
        , m_commas(kind == DigitsEntryKind::Amount)
    {
    }
    State validate(QString& input, int&) const override
    {
        const bool digits = std::all_of(input.begin(), input.end(),
            [this](QChar c) { return (c >= u'0' && c <= u'9') || (m_commas && c == u','); });
        return digits ? Acceptable : Invalid;
    }

private:
    bool m_commas;
};

// Watches one digits-only edit: every way text gets in passes through here,
// and the core decides what goes in.
class DigitsOnlyGuard : public QObject
{
public:
    DigitsOnlyGuard(QLineEdit* edit, const QString& tip, int maxDigits, DigitsEntryKind kind)
        : QObject(edit)
        , m_edit(edit)
        , m_tipText(tip)
        , m_maxDigits(maxDigits)
        , m_kind(kind)
    {
        m_tip = new RefusalTip(edit);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, m_tip, &QWidget::hide);
        edit->setValidator(new DigitsValidator(edit, kind));
        edit->installEventFilter(this);
        if (kind == DigitsEntryKind::Amount)
            keepHistory();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit)
            return false;
        // A text the program set again as it was changes nothing on view,
        // but leaves the edit unmodified.
        if (m_history && !m_changing && !m_edit->isModified() && !m_history->atStart())
            programSetText();
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Undo and redo are the amount's own, whatever shortcut the window has.
            if (m_history && !m_edit->isReadOnly() && walks(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        case QEvent::ContextMenu:
            contextMenu(static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonPress:
            endTyping();
            return false;
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the selection where the desktop has one.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
                && !m_edit->isReadOnly())
                return pasteAt(QGuiApplication::clipboard()->text(QClipboard::Selection), mouse->position().toPoint());
            return false;
        }
        case QEvent::FocusOut:
            // A popup over the field (its context menu) takes the keyboard
            // for a while; the user is still in the field, so its Undo goes
            // on from the text on view.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                leave(Tell::Yes);
            return false;
        case QEvent::Hide:
            leave(Tell::No);
            return false;
        default:
            return false;
        }
    }

private:
    // True for a key whose text the edit would type: the test QLineEdit
    // itself makes, so Alt+letter, format characters, private-use
    // characters and emoji are judged too, while Ctrl+A or Ctrl+Z stay
    // commands.
    static bool typesText(const QKeyEvent* key)
    {
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        const QChar c = text.front();
        if (c.category() == QChar::Other_Format)
            return true;
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isSurrogate();
    }

    // Undo answers the platform's keys (Ctrl+Z); redo answers its keys and
    // both Ctrl+Y and Ctrl+Shift+Z, since people press either whichever
    // one their desktop names.
    static bool undoes(const QKeyEvent* key) { return key->matches(QKeySequence::Undo); }
    static bool redoes(const QKeyEvent* key)
    {
        const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
        return key->matches(QKeySequence::Redo) || pressed == (Qt::CTRL | Qt::Key_Y)
            || pressed == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    }
    static bool walks(const QKeyEvent* key) { return undoes(key) || redoes(key); }

    bool keyPress(QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste)) {
            paste(QGuiApplication::clipboard()->text());
            return true;
        }
        if (m_history && walks(key)) {
            step(undoes(key) ? Walk::Back : Walk::Forth);
            return true;
        }
        if (!m_edit->isReadOnly() && typesText(key)) {
            const bool keypadDecimal = key->modifiers().testFlag(Qt::KeypadModifier)
                && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
            apply(DigitsEntryTyped(
                state(), DigitsEntryKeyText(key->text(), keypadDecimal, m_kind), m_kind, m_maxDigits, m_tipText));
            return true;
        }
        // Enter may press the dialog's button that reads the field.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            leave(Tell::Yes);
        } else if (key->key() < Qt::Key_Shift || key->key() > Qt::Key_ScrollLock) {
            // Any other key but a bare modifier moves, deletes or commands;
            // what an amount's own keys delete is settled once they are through.
            endTyping();
            if (m_history) {
                byTheEdit([this, key] { static_cast<QObject*>(m_edit)->event(key); });
                // A key the edit ignored goes on to the window, as it would have.
                return true;
            }
        }
        return false;
    }

    bool inputMethod(QInputMethodEvent* event)
    {
        if (m_forwarding || m_edit->isReadOnly())
            return false;
        // A text changed meanwhile by other means is no longer the one the held selection was made in.
        if (m_heldSelection && m_edit->text() != m_heldSelection->text)
            m_heldSelection.reset();
        const QString commit = event->commitString();
        const bool composing = !event->preeditString().isEmpty();
        QList<QInputMethodEvent::Attribute> attributes = event->attributes();
        DigitsEntryOutcome out;
        if (!commit.isEmpty()) {
            const DigitsEntryEdit replaced
                = DigitsEntryReplacing(edited(), event->replacementStart(), event->replacementLength());
            out = DigitsEntryTyped(replaced, commit, m_kind, m_maxDigits, m_tipText);
            // Where the input method puts the cursor after its commit is no place after ours.
            if (out.inserted != commit)
                attributes.removeIf(
                    [](const QInputMethodEvent::Attribute& a) { return a.type == QInputMethodEvent::Selection; });
        }
        // A commit refused whole replaces nothing, as a refused key; a deletion
        // by the input method replaces its range. A text written anew is set
        // once the event is through.
        const bool replaces
            = !out.rewritten && (!out.inserted.isEmpty() || (commit.isEmpty() && event->replacementLength() > 0));
        if (replaces) {
            // What goes in takes the selection's place, as in any edit.
            selectAgain();
            if (!commit.isEmpty())
                holdThousands(out.text, out.thousands);
        } else if (composing && !m_composing && m_edit->hasSelectedText()) {
            // The edit drops its selection as a composition starts over it:
            // the text stays whole until a commit goes in.
            holdSelection();
        }
        QInputMethodEvent judged(event->preeditString(), attributes);
        if (replaces)
            judged.setCommitString(out.inserted, event->replacementStart(), event->replacementLength());
        // What the input method deletes is the edit's own deletion.
        if (m_history && replaces && commit.isEmpty())
            byTheEdit([this, &judged] { forward(judged); });
        else
            forward(judged);
        // A composition refused or given up leaves the selection as it was.
        if (!composing)
            selectAgain();
        if (out.rewritten)
            rewrite(out);
        if (!commit.isEmpty())
            finish(out);
        return true;
    }

    void forward(QInputMethodEvent& event)
    {
        m_forwarding = true;
        QCoreApplication::sendEvent(m_edit, &event);
        m_forwarding = false;
        m_composing = !event.preeditString().isEmpty();
    }

    // The composition shows where the selection it may replace starts.
    void holdSelection()
    {
        const int start = m_edit->selectionStart();
        const int end = start + int(m_edit->selectedText().size());
        const int cursor = m_edit->cursorPosition();
        m_heldSelection = HeldSelection { m_edit->text(), cursor == start ? end : start, cursor };
        m_edit->setCursorPosition(start);
    }

    void selectAgain()
    {
        if (!m_heldSelection)
            return;
        // A selection made while composing would have the input method commit
        // what it composes: the edit's composition ends first, the input
        // method's own goes on.
        if (m_composing) {
            QInputMethodEvent ended;
            forward(ended);
        }
        if (m_edit->text() == m_heldSelection->text)
            m_edit->setSelection(m_heldSelection->anchor, m_heldSelection->cursor - m_heldSelection->anchor);
        m_heldSelection.reset();
    }

    // The edit as the user left it, with a selection held aside.
    DigitsEntryEdit edited() const
    {
        if (!m_heldSelection)
            return state();
        const auto [from, to] = std::minmax(m_heldSelection->anchor, m_heldSelection->cursor);
        return { m_heldSelection->text, from, to - from, m_cents, m_minus, thousandsOf(m_heldSelection->text) };
    }

    DigitsEntryEdit state() const
    {
        const bool selection = m_edit->hasSelectedText();
        const QString text = m_edit->text();
        return { text, selection ? m_edit->selectionStart() : m_edit->cursorPosition(),
            selection ? m_edit->selectedText().size() : 0, m_cents, m_minus, thousandsOf(text) };
    }

    // The thousands commas held for `text`: none for a text they were not
    // made for, which is read from its characters alone.
    std::vector<qsizetype> thousandsOf(const QString& text) const
    {
        return text == m_thousands.text ? m_thousands.at : std::vector<qsizetype> {};
    }

    void holdThousands(const QString& text, const std::vector<qsizetype>& thousands)
    {
        m_thousands = { text, thousands };
    }

    void apply(const DigitsEntryOutcome& out)
    {
        if (out.rewritten)
            rewrite(out);
        else if (!out.inserted.isEmpty())
            change([&] {
                m_edit->insert(out.inserted);
                holdThousands(out.text, out.thousands);
            });
        finish(out);
    }

    void rewrite(const DigitsEntryOutcome& out)
    {
        change([&] {
            showEdit(out.after());
            // The user's keys wrote it, as much as any they typed.
            m_edit->setModified(true);
        });
    }

    void showEdit(const DigitsEntryEdit& edit)
    {
        holdThousands(edit.text, edit.thousands);
        m_edit->setText(edit.text);
        if (edit.selected > 0)
            m_edit->setSelection(int(edit.selectionStart), int(edit.selected));
        else
            m_edit->setCursorPosition(int(edit.selectionStart));
    }

    // The text as the guard changes it: one step of an amount's history.
    template <class Change> void change(const Change& changeText)
    {
        const DigitsEntryEdit before = state();
        m_changing = true;
        changeText();
        m_changing = false;
        changed(before);
    }

    // `before` is a copy: it may be the edit last shown, which this updates.
    void changed(const DigitsEntryEdit before)
    {
        m_shown = state();
        if (m_history)
            m_history->record(before, m_shown);
    }

    // The edit changes an amount's text itself (a key of its own, a cut, an
    // input method's deletion): once it is through, the commas it left
    // follow the one rule, and the change is one step. The edit's own text
    // is never written while it changes it, so it goes on from what it made
    // and tells what it made.
    template <class Act> void byTheEdit(const Act& act)
    {
        const DigitsEntryEdit before = state();
        m_byTheEdit = true;
        m_editedByIt = false;
        act();
        m_byTheEdit = false;
        if (!m_editedByIt)
            return;
        const DigitsEntryOutcome out = DigitsEntryEdited(before, state());
        if (out.text != m_edit->text()) {
            m_changing = true;
            showEdit(out.after());
            m_edit->setModified(true);
            m_changing = false;
        }
        holdThousands(out.text, out.thousands);
        changed(before);
    }

    // An amount writes its own text, which the edit's own history forgets:
    // the amount keeps the history of every change of its text, whatever
    // made it, and Ctrl+Z and Ctrl+Y walk that.
    void keepHistory()
    {
        m_history.emplace();
        m_shown = state();
        // The edit's own changes: those it makes through byTheEdit are one
        // step once it is through; others (a move of text within it, an
        // input method's commit) one step each, from the edit last shown.
        connect(m_edit, &QLineEdit::textEdited, this, [this] {
            m_edited = true;
            if (m_byTheEdit) {
                m_editedByIt = true;
            } else if (!m_changing) {
                if (m_edit->text() != m_thousands.text) {
                    const DigitsEntryEdit carried = DigitsEntryCarried(m_shown, state());
                    holdThousands(carried.text, carried.thousands);
                }
                changed(m_shown);
            }
        });
        connect(m_edit, &QLineEdit::textChanged, this, [this] {
            // Only the program sets a text that no one edited.
            if (!m_changing && !m_edited)
                programSetText();
            m_edited = false;
            if (!m_changing)
                m_shown = state();
        });
        const auto moved = [this] {
            if (!m_changing)
                m_shown = state();
        };
        connect(m_edit, &QLineEdit::cursorPositionChanged, this, moved);
        connect(m_edit, &QLineEdit::selectionChanged, this, moved);
    }

    // Nothing before a text the program sets comes back, and typing starts anew.
    void programSetText()
    {
        holdThousands({}, {});
        m_history->clear();
        endTyping();
    }

    // Ctrl+Z or Ctrl+Y: the edit before or after a step.
    enum class Walk { Back, Forth };
    void step(Walk walk)
    {
        endTyping();
        if (m_edit->isReadOnly())
            return;
        const std::optional<DigitsEntryEdit> edit = walk == Walk::Back ? m_history->undo() : m_history->redo();
        if (!edit)
            return;
        m_changing = true;
        showEdit(*edit);
        // Every step taken back, the text is the program's again, Save's to judge as it is.
        m_edit->setModified(!m_history->atStart());
        m_changing = false;
        m_shown = state();
    }

    void finish(const DigitsEntryOutcome& out)
    {
        m_cents = out.cents;
        m_minus = out.minus;
        if (!out.tip.isEmpty())
            refuse(out.tip);
    }

    void paste(const QString& text)
    {
        if (!m_edit->isReadOnly())
            apply(DigitsEntryPasted(state(), text, m_kind, m_maxDigits, m_tipText));
    }

    // A drop or a middle-button paste at a point of the edit. Text that goes
    // in as it came is left to the edit; otherwise the edit gets what the
    // core makes of it. True when the event is dealt with here.
    bool pasteAt(const QString& text, QPoint point)
    {
        const int at = m_edit->cursorPositionAt(point);
        DigitsEntryEdit edit = state();
        edit.selectionStart = at;
        edit.selected = 0;
        const DigitsEntryOutcome out = DigitsEntryPasted(edit, text, m_kind, m_maxDigits, m_tipText);
        if (out.tip.isEmpty() && !out.rewritten && out.inserted == text) {
            // The text the edit makes of it reads its commas as the rule does.
            holdThousands(out.text, out.thousands);
            finish(out);
            return false;
        }
        if (!out.inserted.isEmpty())
            m_edit->setCursorPosition(at);
        apply(out);
        return true;
    }

    bool drop(QDropEvent* drop)
    {
        // Moving text within the field adds nothing.
        if (drop->source() == m_edit || !drop->mimeData()->hasText() || m_edit->isReadOnly())
            return false;
        const qsizetype before = m_edit->text().size();
        if (!pasteAt(drop->mimeData()->text(), drop->position().toPoint()))
            return false;
        if (m_edit->text().size() != before) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
        }
        // The edit's drop cursor goes, as after a drop it took itself.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_edit, &leave);
        return true;
    }

    void contextMenu(QContextMenuEvent* event)
    {
        QMenu* menu = m_edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's Paste, Undo and Redo are known by the edit's own words
        // for them, translated or not.
        for (QAction* action : menu->actions()) {
            const QString name = action->text().section(u'\t', 0, 0);
            if (name == QLineEdit::tr("&Paste")) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
            } else if (m_history && (name == QLineEdit::tr("Cu&t") || name == QLineEdit::tr("Delete"))) {
                const bool cut = name == QLineEdit::tr("Cu&t");
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, [this, cut] {
                    endTyping();
                    byTheEdit([this, cut] { cut ? m_edit->cut() : m_edit->del(); });
                });
            } else if (m_history && (name == QLineEdit::tr("&Undo") || name == QLineEdit::tr("&Redo"))) {
                const bool undo = name == QLineEdit::tr("&Undo");
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                action->setEnabled(!m_edit->isReadOnly() && (undo ? m_history->canUndo() : m_history->canRedo()));
                connect(action, &QAction::triggered, this, [this, undo] { step(undo ? Walk::Back : Walk::Forth); });
            }
        }
        menu->popup(event->globalPos());
    }

    void refuse(const QString& why)
    {
        QApplication::beep();
        m_tip->showUnder(*m_edit, why);
        m_timer.start(kRefusedTipMs);
    }

    // The user moved the cursor, deleted or clicked: the tip goes, and so
    // do the cents of a typed "." and the refusal of a minus. A comma on
    // view stays, for the text around it to decide.
    void endTyping()
    {
        m_cents = false;
        m_minus = false;
        m_timer.stop();
        m_tip->hide();
    }

    enum class Tell { No, Yes };
    // The user left the field: it shows what it keeps, its commas read by
    // the one rule. A text the user has not changed since the program set
    // it (undo may bring it back) is Save's to judge, as it is.
    void leave(Tell tell)
    {
        endTyping();
        if (m_kind != DigitsEntryKind::Amount || !m_edit->isModified())
            return;
        const DigitsEntryOutcome out = DigitsEntryLeft(state());
        if (out.text != m_edit->text())
            rewrite(out);
        if (tell == Tell::Yes && !out.tip.isEmpty())
            refuse(out.tip);
    }

    QLineEdit* m_edit;
    QString m_tipText;
    int m_maxDigits;
    DigitsEntryKind m_kind;
    bool m_cents = false;
    bool m_minus = false;
    bool m_forwarding = false;
    bool m_composing = false; // the edit shows a composition
    // An amount's history; the edit as last shown, the guard changing the
    // text, and the edit's own edit of it that the text's change follows.
    std::optional<DigitsEntryHistory> m_history;
    DigitsEntryEdit m_shown;
    // An amount's thousands commas (DigitsEntryEdit::thousands), and the
    // text they were made for.
    struct HeldThousands {
        QString text;
        std::vector<qsizetype> at;
    };
    HeldThousands m_thousands;
    bool m_changing = false;
    bool m_edited = false;
    // The edit changes the text itself through byTheEdit, and has changed it.
    bool m_byTheEdit = false;
    bool m_editedByIt = false;
    // The selection a composition started over, in the text it was made in.
    struct HeldSelection {
        QString text;
        int anchor = 0;
        int cursor = 0;
    };
    std::optional<HeldSelection> m_heldSelection;
    RefusalTip* m_tip = nullptr;
    QTimer m_timer;
};

} // namespace

void makeDigitsOnly(QLineEdit* edit, const QString& tip, int maxDigits)
{
    new DigitsOnlyGuard(edit, tip, maxDigits, DigitsEntryKind::Digits);
}

void makeWholeDollars(QLineEdit* edit, int maxDigits)
{
    new DigitsOnlyGuard(edit, kWholeDollarsTip, maxDigits, DigitsEntryKind::Amount);
}

void setBlue(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCaptionBlue);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

void installHelp(QDialog* dialog, QAbstractButton* helpButton, AppContext& context)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, dialog, [&context] { OpenHelp(context); });
    if (helpButton)
        QObject::connect(helpButton, &QAbstractButton::clicked, dialog, [&context] { OpenHelp(context); });
}

void fitWidthToTitle(QWidget* window)
{
    // The window icon and the title bar's buttons, with room to spare.
    constexpr int kTitleBarAllowance = 160;
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QFont font = QApplication::font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarAllowance;
    if (window->width() < needed)
        window->resize(needed, window->height());
}

void setApplicationIcon(QWidget* window)
{
    window->setWindowIcon(QApplication::windowIcon());
}

HelpCancelOkRow makeHelpCancelOkRow(QDialog* dialog, const QString& okTip, WithCancel withCancel)
{
    HelpCancelOkRow made;
    made.row = new QHBoxLayout;
    made.help = new QPushButton(QStringLiteral("Help"), dialog);
    made.help->setObjectName(QStringLiteral("helpButton"));
    made.help->setAutoDefault(false);
    CToolTipCtrlExt::AddToolForControl(QStringLiteral("Click to open online help in browser window"), made.help);
    made.row->addWidget(made.help);
    made.row->addStretch();
    if (withCancel == WithCancel::Yes) {
        made.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        made.cancel->setObjectName(QStringLiteral("cancelButton"));
        made.cancel->setAutoDefault(false);
        CToolTipCtrlExt::AddToolForControl(
            QStringLiteral("Click to close this dialog without saving any changes"), made.cancel);
        QObject::connect(made.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        made.row->addWidget(made.cancel);
    }
    made.ok = new QPushButton(QStringLiteral("OK"), dialog);
    made.ok->setObjectName(QStringLiteral("okButton"));
    made.ok->setDefault(true);
    CToolTipCtrlExt::AddToolForControl(okTip, made.ok);
    made.row->addWidget(made.ok);
    return made;
}
