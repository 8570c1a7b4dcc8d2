// On a desktop, the tip of a refused key may lie over the field below: a
// click there, as the X server delivers it, reaches that field, which takes
// the keyboard and the digits typed next.

#include "support/ShownWindow.h"
#include "support/XDesktop.h"
#include "widgets/DialogKit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace
{

TEST(RefusalTipOnADesktop, AClickOnTheFieldUnderTheTipReachesThatField)
{
    const QString reason = XDesktop::unavailable();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* cdep = new QLineEdit(&dialog);
    auto* tax = new QLineEdit(&dialog);
    column->addWidget(cdep);
    column->addWidget(tax);
    makeWholeDollars(cdep, 8);
    makeWholeDollars(tax, 8);
    dialog.resize(300, 120);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    cdep->setFocus();

    // The cents tip, just below the first field, lies over the second.
    QTest::keyClicks(cdep, QStringLiteral("1,234.56"));
    auto* tip = cdep->findChild<QLabel*>(QStringLiteral("refusedKeyTip"));
    ASSERT_TRUE(tip && tip->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip->windowHandle())) << "the tip is not shown";
    const QRect tipShown = tip->windowHandle()->geometry();
    const QRect taxShown(tax->mapToGlobal(QPoint(0, 0)), tax->size());
    const QRect both = tipShown.intersected(taxShown);
    ASSERT_FALSE(both.isEmpty()) << "tip " << rectText(tipShown) << ", field " << rectText(taxShown);

    const QPoint click = both.center();
    QWindow* taking = windowTakingClickAt(click);
    ASSERT_NE(taking, nullptr) << "no window of ours at " << click.x() << "," << click.y();
    QTest::mouseClick(taking, Qt::LeftButton, Qt::NoModifier, taking->mapFromGlobal(click));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tax; }, 2000));
    QWidget* typedInto = QApplication::focusWidget();
    ASSERT_NE(typedInto, nullptr);
    QTest::keyClicks(typedInto, QStringLiteral("500"));
    EXPECT_EQ(tax->text().toStdString(), "500");
    EXPECT_EQ(cdep->text().toStdString(), "1234");
}

} // namespace
