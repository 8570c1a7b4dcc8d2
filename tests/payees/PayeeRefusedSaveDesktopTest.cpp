// On a desktop, a refused Save's message is a real window of its own: once
// the user has closed it, the keyboard is back in the form, in the first
// entry the Save marked, and the form shows that entry.

#include "payees/StoredPayeeKit.h"
#include "payees/dialogs/CPayeeINB.h"
#include "platform/dialogs/QtUserInterface.h"
#include "report/AppContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ShownWindow.h"
#include "support/TestProfile.h"
#include "support/XDesktop.h"
#include "widgets/DialogKit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

constexpr qint32 kId = 8;

TEST(PayeeRefusedSaveOnADesktop, AfterTheMessageTheFirstMarkedEntryHasTheKeyboardAndIsInView)
{
    const QString reason = XDesktop::unavailable();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    TestProfile profile;
    QtUserInterface ui;
    FaultyFileSystem files;
    AppContext context(ui, files);
    context.report().reportYear = QStringLiteral("2019");
    context.report().reportYearNumber = 2019;
    const CCards payee = storedPayee(kId, "INB");
    context.report().payees[kId] = payee;
    context.report().payeeMode = 0;
    context.currentPayee = payee;
    context.currentPayeeKey = kId;

    CPayeeINB form(context);
    fitWidthToTitle(&form);
    form.show();
    ASSERT_TRUE(settled(form)) << "the window manager did not frame the form";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The end date, low in the form, and Workplace Giving below it.
    auto* endYear = form.findChild<QComboBox*>(QStringLiteral("endYearList"));
    auto* endDay = form.findChild<QComboBox*>(QStringLiteral("endDayList"));
    auto* giving = form.findChild<QLineEdit*>(QStringLiteral("givingEdit"));
    ASSERT_TRUE(endYear && endDay && giving);
    endYear->setCurrentIndex(-1);
    giving->setText(QStringLiteral("123456789"));

    // The user reads the message and closes it with Enter.
    QString shown;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        closer.stop();
        shown = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    closer.start();
    form.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();

    EXPECT_EQ(shown.toStdString(), "Please correct all highlighted entries and press Save again.");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << "the form did not get the keyboard back";
    // The window manager hands the keyboard back in its own time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == endDay; }, 30000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "(nothing)");
    QWidget* viewport = form.findChild<QScrollArea*>(QStringLiteral("formScrollArea"))->viewport();
    EXPECT_TRUE(viewport->rect().contains(QRect(endDay->mapTo(viewport, QPoint(0, 0)), endDay->size())));
    // A key typed now goes to that list.
    QTest::keyClick(form.windowHandle(), Qt::Key_3);
    EXPECT_EQ(endDay->currentText().toStdString(), "03");
}

} // namespace
