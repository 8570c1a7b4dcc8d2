// On a desktop, where the window manager frames a window only after it is
// shown, every payee form opens with its whole window, frame and all, on the
// screen's free area, every button of its bottom line whole in view, and at
// its final place and size. What the X server shows is checked, not only
// what Qt believes.

#include "payees/PayeeFrameTestKit.h"
#include "payees/StoredPayeeKit.h"
#include "payees/dialogs/CPayeeBus1.h"
#include "payees/dialogs/CPayeeDAS.h"
#include "payees/dialogs/CPayeeETP.h"
#include "payees/dialogs/CPayeeFEI.h"
#include "payees/dialogs/CPayeeINB.h"
#include "payees/dialogs/CPayeePEN.h"
#include "payees/dialogs/CPayeeSLS.h"
#include "support/ShownWindow.h"
#include "support/TestProfile.h"
#include "support/XDesktop.h"
#include "widgets/DialogKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace
{

constexpr qint32 kId = 8;

struct PayeeForm {
    const char* type;
    std::function<std::unique_ptr<QDialog>(AppContext&, QWidget*)> open;
};

const PayeeForm kForms[] = {
    { "INB", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeINB>(c, p); } },
    { "FEI", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeFEI>(c, p); } },
    { "PEN", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeePEN>(c, p); } },
    { "ETP", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeETP>(c, p); } },
    { "BUS", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeBus1>(c, p); } },
    { "SLS", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeSLS>(c, p); } },
    { "DAS", [](AppContext& c, QWidget* p) { return std::make_unique<CPayeeDAS>(c, p); } },
};

const PayeeForm kScrollingForms[] = { kForms[0], kForms[1], kForms[2], kForms[5], kForms[6] };

// A new payee: "Ignore Warnings" hidden. A stored one with its warnings
// ignored: the box shown beside Help, Cancel or Close and Save.
enum class Mode { New, Edited };

using FormCase = std::tuple<PayeeForm, Mode>;

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << std::get<0>(c).type << (std::get<1>(c) == Mode::New ? " new" : " edited");
}

// A window the form opens from, framed already, as the Payee List or the
// main window is; maximised when asked.
struct Opener : QWidget {
    explicit Opener(bool maximised)
    {
        setWindowTitle(QStringLiteral("Payee List"));
        resize(500, 300);
        if (maximised)
            showMaximized();
        else
            show();
    }
};

struct PayeeFormOnADesktop : ::testing::TestWithParam<FormCase> {
    TestProfile profile;
    PayeeWorld w;

    void SetUp() override
    {
        const QString reason = XDesktop::unavailable();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }

    bool edited() const { return std::get<1>(GetParam()) == Mode::Edited; }

    // Opened as the program opens it: sized to its caption, then shown.
    std::unique_ptr<QDialog> open(QWidget* parent)
    {
        const PayeeForm& form = std::get<0>(GetParam());
        if (edited()) {
            CCards payee = storedPayee(kId, form.type);
            payee.ignoreWarnings = QStringLiteral("Yes");
            w.report().payees[kId] = payee;
            w.report().payeeMode = 0;
            w.context.currentPayee = payee;
            w.context.currentPayeeKey = kId;
        } else {
            w.report().payeeMode = 4;
            w.report().newPayeeDataSource = QStringLiteral("Manually Added");
        }
        std::unique_ptr<QDialog> dialog = form.open(w.context, parent);
        fitWidthToTitle(dialog.get());
        dialog->show();
        return dialog;
    }

    // A form that scrolls is placed by the program; the others where the
    // window manager puts them.
    static bool placedByTheProgram(const QDialog& dialog)
    {
        return dialog.findChild<QScrollArea*>(QStringLiteral("formScrollArea")) != nullptr;
    }

    // The whole window on the screen's free area and each button of the
    // bottom line whole in view on the screen.
    void expectWholeOnScreen(QDialog& dialog) const
    {
        const QRect available = dialog.screen()->availableGeometry();
        const QRect frame = shownFrame(dialog);
        EXPECT_TRUE(available.contains(frame)) << "frame " << rectText(frame) << " on " << rectText(available);
        const std::optional<QPoint> origin = shownOrigin(dialog);
        ASSERT_TRUE(origin);
        if (placedByTheProgram(dialog)) {
            // It knows where it put itself.
            EXPECT_EQ(frame, dialog.frameGeometry());
            EXPECT_EQ(*origin, dialog.mapToGlobal(QPoint(0, 0)));
            // Cut to the screen, it takes the whole free height, not less for
            // a frame it only guessed at.
            if (dialog.findChild<QScrollArea*>(QStringLiteral("formScrollArea"))->verticalScrollBar()->maximum() > 0) {
                EXPECT_EQ(frame.height(), available.height()) << rectText(frame);
            }
        }
        std::vector<const char*> buttons { "helpButton", "closeButton", "saveButton" };
        if (edited())
            buttons.push_back("ignoreWarningsBox");
        for (const char* name : buttons) {
            const auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(button->isVisible()) << name;
            const QRect shown(*origin + button->mapTo(&dialog, QPoint(0, 0)), button->size());
            EXPECT_TRUE(available.contains(shown))
                << name << " at " << rectText(shown) << " on " << rectText(available);
            EXPECT_EQ(button->visibleRegion(), QRegion(button->rect())) << name << " is partly hidden";
        }
    }

    // Every place and size the X server shows the window at from the moment
    // it shows it until it holds still.
    static std::vector<QRect> shownPlaces(const QDialog& dialog)
    {
        std::vector<QRect> places;
        QDeadlineTimer deadline(10000);
        int calm = 0;
        while (!deadline.hasExpired() && calm < 30) {
            QTest::qWait(10);
            const std::optional<QRect> now = shownWindow(dialog);
            if (!now) {
                calm = 0;
                continue;
            }
            calm = !places.empty() && places.back() == *now ? calm + 1 : 0;
            if (places.empty() || places.back() != *now)
                places.push_back(*now);
        }
        return places;
    }

    void expectShownOnceInPlace(QWidget* parent)
    {
        const std::unique_ptr<QDialog> dialog = open(parent);
        const std::vector<QRect> places = shownPlaces(*dialog);
        ASSERT_FALSE(places.empty()) << "the form was never shown";
        std::string seen;
        for (const QRect& place : places)
            seen += rectText(place) + "; ";
        EXPECT_EQ(places.size(), 1u) << "shown at " << seen;
        if (placedByTheProgram(*dialog)) {
            ASSERT_TRUE(settled(*dialog)) << "the window manager did not frame the form";
        }
        expectWholeOnScreen(*dialog);
    }
};

TEST_P(PayeeFormOnADesktop, OpenedAloneItOpensWholeOnTheScreenWhereItStays)
{
    expectShownOnceInPlace(nullptr);
}

// Opened from a window, as the program opens it, a stored payee's form,
// whose bottom line is the fullest.
using PayeeFormFromAWindow = PayeeFormOnADesktop;

TEST_P(PayeeFormFromAWindow, OpenedFromAWindowItOpensWholeOnTheScreenWhereItStays)
{
    Opener opener(false);
    ASSERT_TRUE(settled(opener)) << "the window manager did not frame the window it opens from";
    expectShownOnceInPlace(&opener);
}

TEST_P(PayeeFormFromAWindow, OpenedFromAMaximisedWindowItOpensWholeOnTheScreenWhereItStays)
{
    Opener opener(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.isMaximized(); }, 5000))
        << "the window manager did not maximise the window it opens from";
    ASSERT_TRUE(settled(opener)) << "the window manager did not frame the window it opens from";
    expectShownOnceInPlace(&opener);
}

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, PayeeFormOnADesktop,
    ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Values(Mode::New, Mode::Edited)),
    [](const ::testing::TestParamInfo<FormCase>& info) {
        return std::string(std::get<0>(info.param).type)
            + (std::get<1>(info.param) == Mode::New ? "_New" : "_Edited");
    });

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, PayeeFormFromAWindow,
    ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Values(Mode::Edited)),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(std::get<0>(info.param).type); });

// The forms the program places itself, a scroll bar showing what the screen
// cannot: once the user has moved or resized one, it is theirs.
using ScrollingFormOnADesktop = PayeeFormOnADesktop;

TEST_P(ScrollingFormOnADesktop, WhereTheUserPutsItItStays)
{
    const std::unique_ptr<QDialog> dialog = open(nullptr);
    ASSERT_TRUE(settled(*dialog)) << "the window manager did not frame the form";
    // Its frame 40 pixels right and 30 down, 100 pixels shorter.
    const QPoint to = dialog->frameGeometry().topLeft() + QPoint(40, 30);
    const QSize size = dialog->size() - QSize(0, 100);
    ASSERT_TRUE(moveAsTheUser(*dialog, QRect(to, size)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->size() == size; }, 5000))
        << "the window manager did not resize the form";
    ASSERT_TRUE(settled(*dialog));
    EXPECT_EQ(dialog->size(), size);
    // The window manager's own rounding of its frame aside.
    const QPoint off = dialog->frameGeometry().topLeft() - to;
    EXPECT_LE(off.manhattanLength(), 2) << rectText(dialog->frameGeometry()) << " put at " << to.x() << "," << to.y();
}

INSTANTIATE_TEST_SUITE_P(EveryScrollingForm, ScrollingFormOnADesktop,
    ::testing::Combine(::testing::ValuesIn(kScrollingForms), ::testing::Values(Mode::Edited)),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(std::get<0>(info.param).type); });

} // namespace
