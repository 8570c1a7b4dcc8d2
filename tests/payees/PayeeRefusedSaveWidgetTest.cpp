// A refused Save hands the keyboard to the first entry it marks, in the
// form's reading order, and a tall form scrolls to it: on a small screen the
// marked entry may lie well below what the form shows.

#include "payees/PayeeFrameTestKit.h"
#include "payees/StoredPayeeKit.h"
#include "payees/dialogs/CPayeeBus1.h"
#include "payees/dialogs/CPayeeDAS.h"
#include "payees/dialogs/CPayeeETP.h"
#include "payees/dialogs/CPayeeFEI.h"
#include "payees/dialogs/CPayeeINB.h"
#include "payees/dialogs/CPayeePEN.h"
#include "payees/dialogs/CPayeeSLS.h"
#include "support/TestProfile.h"
#include "support/TestScreens.h"
#include "widgets/DialogKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// An entry Save refuses: an edit holding `text`, or a list with no item chosen.
struct Spoiled {
    const char* name;
    const char* text = "";
};

struct RefusedForm {
    const char* type;
    std::function<std::unique_ptr<QDialog>(AppContext&)> make;
    bool tall;
    std::vector<Spoiled> spoiled;
    // The first of them as the form reads: for a date, its day list.
    const char* firstMarked;
};

void PrintTo(const RefusedForm& form, std::ostream* out)
{
    *out << form.type;
}

// Nine digits: one more than an amount may hold.
constexpr const char* kTooLong = "123456789";
// A character no payee text may hold.
constexpr const char* kBadText = "A\"B";

// On the 1024 x 700 screen the first marked entry of a tall form lies below
// what it shows; in DAS an entry marked after it stands in view.
const RefusedForm kForms[] = {
    { "INB", [](AppContext& c) { return std::make_unique<CPayeeINB>(c); }, true,
        { { "givingEdit", kTooLong }, { "endYearList" } }, "endDayList" },
    { "FEI", [](AppContext& c) { return std::make_unique<CPayeeFEI>(c); }, true,
        { { "givingEdit", kTooLong }, { "rfbtEdit", kTooLong } }, "rfbtEdit" },
    { "PEN", [](AppContext& c) { return std::make_unique<CPayeePEN>(c); }, true,
        { { "arrearsTaxFreeEdit", kTooLong }, { "taxedElementEdit", kTooLong } }, "taxedElementEdit" },
    { "SLS", [](AppContext& c) { return std::make_unique<CPayeeSLS>(c, nullptr); }, true,
        { { "origAmendedList" }, { "payrollNoEdit", kBadText } }, "payrollNoEdit" },
    { "DAS", [](AppContext& c) { return std::make_unique<CPayeeDAS>(c, nullptr); }, true,
        { { "origAmendedList" }, { "payrollNoEdit", kBadText } }, "payrollNoEdit" },
    { "ETP", [](AppContext& c) { return std::make_unique<CPayeeETP>(c); }, false,
        { { "paymentTypeList" }, { "paymentYearList" } }, "paymentDayList" },
    { "BUS", [](AppContext& c) { return std::make_unique<CPayeeBus1>(c); }, false,
        { { "rescEdit", kTooLong }, { "endYearList" } }, "endDayList" },
};

QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("(nothing)");
}

struct RefusedSave : ::testing::Test {
    TestProfile profile;
    PayeeWorld world;
    std::unique_ptr<QDialog> dialog;

    // The stored payee of the type, opened for editing; a tall form on the
    // 1024 x 700 screen, where it scrolls.
    void open(const RefusedForm& form, const CCards& stored)
    {
        world.report().payees[stored.payeeId] = stored;
        world.context.currentPayee = stored;
        world.context.currentPayeeKey = stored.payeeId;
        world.report().payeeMode = 0;
        dialog = form.make(world.context);
        if (form.tall) {
            QScreen* screen = testScreen(QSize(1024, 700));
            if (!screen)
                GTEST_SKIP() << "the offscreen platform has no 1024 x 700 test screen";
            dialog->setScreen(screen);
            dialog->move(screen->availableGeometry().topLeft());
        }
        fitWidthToTitle(dialog.get());
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    template <class T = QWidget> T* child(const char* name) const
    {
        T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QScrollArea* scroll() const { return dialog->findChild<QScrollArea*>(QStringLiteral("formScrollArea")); }

    // The whole widget lies inside what the scroll area shows.
    bool inView(const QWidget* widget) const
    {
        QWidget* viewport = scroll()->viewport();
        return viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
    }

    void save()
    {
        child<QPushButton>("saveButton")->click();
        QApplication::processEvents();
    }

    QString lastMessage() const { return world.ui.messages.empty() ? QString() : world.ui.messages.back().text; }
};

struct PayeeRefusedSave : RefusedSave, ::testing::WithParamInterface<RefusedForm> {
};

TEST_P(PayeeRefusedSave, TheFirstMarkedEntryComesIntoViewWithTheKeyboard)
{
    const RefusedForm& form = GetParam();
    open(form, storedPayee(7, form.type));
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const Spoiled& spoiled : form.spoiled) {
        QWidget* entry = child(spoiled.name);
        ASSERT_NE(entry, nullptr);
        if (auto* list = qobject_cast<QComboBox*>(entry))
            list->setCurrentIndex(-1);
        else if (auto* edit = qobject_cast<QLineEdit*>(entry))
            edit->setText(QString::fromLatin1(spoiled.text));
    }
    QWidget* first = child(form.firstMarked);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(QApplication::focusWidget(), first);
    if (form.tall) {
        ASSERT_FALSE(inView(first)) << form.firstMarked << " must start below what the form shows";
    }

    save();

    EXPECT_EQ(lastMessage().toStdString(), "Please correct all highlighted entries and press Save again.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(nameOf(QApplication::focusWidget()).toStdString(), form.firstMarked);
    if (form.tall) {
        EXPECT_TRUE(inView(first)) << form.firstMarked;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, PayeeRefusedSave, ::testing::ValuesIn(kForms),
    [](const ::testing::TestParamInfo<RefusedForm>& info) { return std::string(info.param.type); });

// A warning of the amounts stands in the corner, beside no entry: the corner
// comes into view and the keyboard goes to "Ignore Warnings", the entry the
// warning's other marker stands beside.
TEST_F(RefusedSave, AnAmountWarningAloneShowsItsCornerAndHandsTheKeyboardToIgnoreWarnings)
{
    const RefusedForm& inb = kForms[0];
    CCards stored = storedPayee(7, inb.type);
    stored.gross = 0;
    stored.taxWithheld = 0;
    open(inb, stored);
    if (IsSkipped() || HasFatalFailure())
        return;
    QWidget* corner = child("amountValidationLabel");
    ASSERT_NE(corner, nullptr);
    ASSERT_FALSE(inView(child("amountCorner"))) << "the corner must start below what the form shows";

    save();

    EXPECT_EQ(lastMessage().toStdString(), "Please correct all highlighted entries and press Save again.");
    EXPECT_TRUE(corner->isVisible());
    EXPECT_TRUE(inView(corner));
    EXPECT_TRUE(child("ignoreWarningsMarker")->isVisible());
    EXPECT_EQ(nameOf(QApplication::focusWidget()).toStdString(), "ignoreWarningsBox");

    // Ticked with the keyboard, the next Save stores the payee.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(child<QCheckBox>("ignoreWarningsBox")->isChecked());
    save();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(world.report().payees.at(7).ignoreWarnings, QStringLiteral("Yes"));
}

} // namespace
