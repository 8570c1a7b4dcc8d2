// Every payee form shows the values in its boxes as they are: a Save whose
// warnings bring up the "Amount Validation" line squeezes no short value
// out of view, and a value longer than its box opens showing its start.

#include "payees/PayeeFormsKit.h"
#include "payees/StoredPayeeKit.h"
#include "support/TestProfile.h"
#include "widgets/ClippedText.h"
#include "widgets/DialogKit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace
{

// A Payee ID of nine digits, as long as one can be.
constexpr qint32 kId = 123456789;

enum class Mode { New, Edited };

using FormCase = std::tuple<PayeeForm, Mode>;

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << std::get<0>(c).type << (std::get<1>(c) == Mode::New ? " new" : " edited");
}

// Opened as the program opens it, on the 800 x 800 screen.
std::unique_ptr<QDialog> openShown(const PayeeForm& form, AppContext& context)
{
    std::unique_ptr<QDialog> dialog = form.open(context);
    fitWidthToTitle(dialog.get());
    dialog->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    return dialog;
}

struct ValuesAfterAWarning : ::testing::TestWithParam<FormCase> {
    TestProfile profile;
    PayeeWorld w;
};

// More tax withheld than was paid: the amounts' warning, and on a new
// payee the errors of every field left empty besides.
TEST_P(ValuesAfterAWarning, EveryShortValueStaysWholeInItsBox)
{
    const PayeeForm& form = std::get<0>(GetParam());
    const bool edited = std::get<1>(GetParam()) == Mode::Edited;
    if (edited) {
        CCards payee = storedPayee(kId, form.type);
        payee.payrollNo = QStringLiteral("EMP00123");
        payee.taxWithheld = 9999999;
        storeForEditing(w, payee);
    } else {
        w.report().payeeMode = 4;
        w.report().newPayeeDataSource = QStringLiteral("Manually Added");
    }
    const std::unique_ptr<QDialog> dialog = openShown(form, w.context);
    if (!edited) {
        dialog->findChild<QLineEdit*>(QStringLiteral("payeeIdEdit"))->setText(QString::number(kId));
        dialog->findChild<QLineEdit*>(QStringLiteral("payrollNoEdit"))->setText(QStringLiteral("EMP00123"));
        dialog->findChild<QLineEdit*>(QStringLiteral("taxWithheldEdit"))->setText(QStringLiteral("9999999"));
    }

    dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("amountValidationLabel"))->isVisible())
        << "the Save showed no amount warning";

    int values = 0;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        const QString text = edit->text();
        if (!edit->isVisible() || text.isEmpty() || text.size() > 12)
            continue;
        ++values;
        EXPECT_TRUE(showsWholeText(edit)) << edit->objectName().toStdString() << " \"" << text.toStdString() << "\" in "
                                          << edit->width() << " pixels";
    }
    EXPECT_GE(values, 3); // at least the Payee ID, the Payroll No and the tax withheld
    for (const char* name : { "payeeIdEdit", "payrollNoEdit", "taxWithheldEdit" }) {
        EXPECT_TRUE(showsWholeText(dialog->findChild<QLineEdit*>(QLatin1String(name)))) << name;
    }
    // Dates and the other lists: each as wide as its longest item needs.
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        if (list->isVisible() && !list->isEditable()) {
            EXPECT_GE(list->width(), list->minimumSizeHint().width()) << list->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, ValuesAfterAWarning,
    ::testing::Combine(::testing::ValuesIn(kPayeeForms), ::testing::Values(Mode::New, Mode::Edited)),
    [](const ::testing::TestParamInfo<FormCase>& info) {
        return std::string(std::get<0>(info.param).type) + (std::get<1>(info.param) == Mode::New ? "_New" : "_Edited");
    });

struct LongValues : ::testing::TestWithParam<PayeeForm> {
    TestProfile profile;
    PayeeWorld w;
};

// The first line as long as many a rural address; the second longer than
// the box of every form, wide as some are.
TEST_P(LongValues, AStoredAddressLongerThanItsBoxOpensShowingItsStart)
{
    CCards payee = storedPayee(kId, GetParam().type);
    payee.addLine1 = QStringLiteral("Lot 7, 1183 Toowoomba-Cecil Plains Road");
    payee.addLine2 = QStringLiteral("Unit 12, Building C, 1400 Flinders Street Extension, Docklands Waterfront "
                                    "Business Park, Attention: Accounts Payable");
    storeForEditing(w, payee);
    const std::unique_ptr<QDialog> dialog = openShown(GetParam(), w.context);

    int cut = 0;
    for (const char* name : { "addLine1Edit", "addLine2Edit" }) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(showsTextFromStart(edit)) << name << " in " << edit->width() << " pixels";
        if (!showsWholeText(edit))
            ++cut;
    }
    EXPECT_GE(cut, 1) << "every address line fits its box: the test means nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryPayeeForm, LongValues, ::testing::ValuesIn(kPayeeForms),
    [](const ::testing::TestParamInfo<PayeeForm>& info) { return std::string(info.param.type); });

} // namespace
