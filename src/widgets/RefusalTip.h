#pragma once

#include <QLabel>
#include <QPointer>

class QMouseEvent;

// The tip that tells why a field refused a key, just under the field, drawn
// as a tooltip and named "refusedKeyTip". It may lie over the next field, so
// it takes no click: the window system lets clicks through where it can, and
// one that reaches the tip still goes on to whatever lies under it, which
// takes the keyboard as a click gives it.
class RefusalTip : public QLabel
{
public:
    explicit RefusalTip(QWidget* field);

    // Shows `text` under `field`, the tip's own or another, over the windows.
    void showUnder(const QWidget& field, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override { passOn(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { passOn(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { passOn(event); }

private:
    void passOn(QMouseEvent* event);
};

// A refusal that stands until it is taken back: its tip shows under the
// field the keys go to for as long as it stands, made for the first field
// and made again for a field of another window.
class StandingRefusal
{
public:
    void show(QWidget& field, const QString& text);
    void hide();

private:
    QPointer<RefusalTip> m_tip;
};
