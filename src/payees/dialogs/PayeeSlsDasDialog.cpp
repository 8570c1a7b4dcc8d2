/*
 * Builds the payee details dialog for two payee types on top of PayeeFormDialog. lookOf sets the
 * window's look from the type. The constructor then stacks the Payee Name, Postal Address and Pay
 * Details groups and a bottom row into bodyLayout, in that order, and calls load. Only the SLS
 * type gets a date-of-birth row and a Death Benefit group beside the pay details. Every field row
 * goes through addRow, which puts a right-aligned caption, the field and its markers into columns
 * 0, 1 and 2 of a group's grid.
 */
#include "payees/dialogs/PayeeSlsDasDialog.h"

#include "payees/PayeeTypeSls.h"
#include "widgets/DialogKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

// Only the window title depends on the type, through payeeTypeCode; every other setting is the
// same for both types.
PayeeFormLook lookOf(PayeeType type)
{
    PayeeFormLook look;
    look.windowTitle = QStringLiteral("Quillastrand - %1 Payee Details").arg(payeeTypeCode(type));
    look.payrollLabel = QStringLiteral("Payee/Payroll No:");
    look.closeText = QStringLiteral("Close");
    look.ignoreTipSaysFiled = true;
    look.check999999Text = QStringLiteral("Check $99999");
    // Taller than a laptop's screen: the body scrolls there.
    look.tall = true;
    return look;
}

// Captions are right-aligned so they end against the field in the next column.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Base classes are initialised before members, so *form is read while the pointer still holds the
// frame, and only then is it moved into m_owned. m_owned then owns the frame the base was given a
// reference to.
PayeeSlsDasDialog::PayeeSlsDasDialog(
    AppContext& context, std::unique_ptr<PayeeFormFrame> form, PayeeType type, QWidget* parent)
    : PayeeFormDialog(context, *form, lookOf(type), parent)
    , m_owned(std::move(form))
{
    // SLS takes a birth date in the name group and a death benefit beside the pay details; any
    // other type gets neither.
    const bool sls = type == PayeeType::SLS;
    buildNames(sls);
    buildAddress();
    buildPay(sls);

    // Arrangement Details holds only the payee id block, which is reparented into the group before
    // being laid out there; the group, the original/amended block and the amount corner then share
    // one row under the three groups.
    MyGroupBox* arrangement = groupBox(QStringLiteral("Arrangement Details"), QStringLiteral("arrangementGroup"));
    auto* arrangementRow = new QVBoxLayout(arrangement);
    payeeIdBlock()->setParent(arrangement);
    arrangementRow->addWidget(payeeIdBlock());

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(arrangement);
    bottom->addWidget(origAmendedBlock());
    bottom->addWidget(amountCorner());
    bodyLayout()->addLayout(bottom);
    // load runs only after every group has been built and placed in the body.
    load();
}

// Every field row has the same shape: caption in column 0, field in 1, markers in 2. The caption
// starts with the field's current parent, and the grid, being installed on its group, reparents
// both to that group as they are added.
void PayeeSlsDasDialog::addRow(
    QGridLayout* grid, int row, const QString& text, QWidget* field, PayeeField marker, const QString& markerName)
{
    grid->addWidget(caption(text, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(markers(marker, markerName), row, 2);
}

void PayeeSlsDasDialog::buildNames(bool withBirthDate)
{
    MyGroupBox* group = groupBox(QStringLiteral("Payee Name"), QStringLiteral("payeeNameGroup"));
    auto* grid = new QGridLayout(group);
    // The TFN is an editable combo: the user can type a number as XXX XXX XXX or pick one of the
    // listed values.
    QComboBox* tfn = comboEdit(QStringLiteral("tfn"), &CCards::tfn,
        { QStringLiteral(" "), QStringLiteral("000 000 000"), QStringLiteral("111 111 111"),
            QStringLiteral("333 333 333"), QStringLiteral("444 444 444") },
        QStringLiteral("Enter Payee's TFN as XXX XXX XXX or choose from dropdown list"));
    addRow(grid, 0, QStringLiteral("TFN:"), tfn, PayeeField::Tfn, QStringLiteral("tfn"));
    addRow(grid, 1, QStringLiteral("Surname:"),
        textEdit(QStringLiteral("surname"), &CCards::surname, QStringLiteral("Enter the Surname of the Payee")),
        PayeeField::Surname, QStringLiteral("surname"));
    addRow(grid, 2, QStringLiteral("First Given Name:"),
        textEdit(
            QStringLiteral("firstName"), &CCards::firstName, QStringLiteral("Enter the First Given Name of the Payee")),
        PayeeField::FirstName, QStringLiteral("firstName"));
    addRow(grid, 3, QStringLiteral("2nd Given Name:"),
        textEdit(QStringLiteral("secName"), &CCards::secName,
            QStringLiteral("Enter the Second Given Name of the Payee - if any")),
        PayeeField::SecName, QStringLiteral("secName"));
    // The birth date row, row 4, exists only for SLS. Its three lists sit in one zero-margin
    // container, so the row takes a single caption and a single DateOfBirth marker, and each list
    // is bound to that same field.
    if (withBirthDate) {
        auto* date = new QWidget(group);
        auto* row = new QHBoxLayout(date);
        row->setContentsMargins(0, 0, 0, 0);
        // The day and month lists here are built from 0, while the payment date's lists start from
        // 1.
        QStringList days = numberItems(0, 31, 2);
        QStringList months = numberItems(0, 12, 2);
        for (QWidget* list : std::initializer_list<QWidget*> {
                 listBox(QStringLiteral("dobDay"), PayeeField::DateOfBirth, &CCards::dobDay, days, ListMatch::Day,
                     QStringLiteral("For Date of Birth, choose Day number from dropdown list")),
                 listBox(QStringLiteral("dobMonth"), PayeeField::DateOfBirth, &CCards::dobMonth, months,
                     ListMatch::Month, QStringLiteral("For Date of Birth, choose Month number from dropdown list")),
                 listBox(QStringLiteral("dobYear"), PayeeField::DateOfBirth, &CCards::dobYear, birthYearItems(),
                     ListMatch::Year, QStringLiteral("For Date of Birth, choose Year number from dropdown list")) }) {
            // Each list is reparented into the date container before it joins the row, so the
            // container, not the group, holds it.
            list->setParent(date);
            row->addWidget(list);
        }
        addRow(
            grid, 4, QStringLiteral("Date of Birth: DD MM YYYY"), date, PayeeField::DateOfBirth, QStringLiteral("dob"));
    }
    // The name group goes into the body first, so it sits above the address group.
    bodyLayout()->addWidget(group);
}

void PayeeSlsDasDialog::buildAddress()
{
    // Six rows of postal address, each bound to its CCards member and paired with a marker of the
    // same field.
    MyGroupBox* group = groupBox(QStringLiteral("Postal Address"), QStringLiteral("postalAddressGroup"));
    auto* grid = new QGridLayout(group);
    addRow(grid, 0, QStringLiteral("Address Line 1:"),
        textEdit(QStringLiteral("addLine1"), &CCards::addLine1, QStringLiteral("Enter Payee's address Line 1")),
        PayeeField::AddLine1, QStringLiteral("addLine1"));
    addRow(grid, 1, QStringLiteral("Address Line 2:"),
        textEdit(QStringLiteral("addLine2"), &CCards::addLine2,
            QStringLiteral("Enter Payee's address Line 2 - leave empty if none")),
        PayeeField::AddLine2, QStringLiteral("addLine2"));
    addRow(grid, 2, QStringLiteral("Suburb:"),
        textEdit(
            QStringLiteral("suburb"), &CCards::suburb, QStringLiteral("Enter suburb, town or city of Payee's address")),
        PayeeField::Suburb, QStringLiteral("suburb"));
    addRow(grid, 3, QStringLiteral("PCode:"),
        numberEdit(QStringLiteral("pCode"), &CCards::pCode, 0,
            QStringLiteral("Enter 4 digit postcode for the address of the Payee")),
        PayeeField::PCode, QStringLiteral("pCode"));
    addRow(grid, 4, QStringLiteral("Country:"),
        textEdit(QStringLiteral("country"), &CCards::country,
            QStringLiteral("Enter Payee's Country - leave blank if Australia")),
        PayeeField::Country, QStringLiteral("country"));
    // State is a fixed list of the eight states and territories plus OTH, matched as text.
    addRow(grid, 5, QStringLiteral("State:"),
        listBox(QStringLiteral("state"), PayeeField::State, &CCards::state,
            { QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"), QStringLiteral("QLD"),
                QStringLiteral("SA"), QStringLiteral("TAS"), QStringLiteral("VIC"), QStringLiteral("WA"),
                QStringLiteral("OTH") },
            ListMatch::Text,
            QStringLiteral("Choose from dropdown list, the state or territory for the address of the Payee")),
        PayeeField::State, QStringLiteral("state"));
    bodyLayout()->addWidget(group);
}

void PayeeSlsDasDialog::buildPay(bool withDeathBenefit)
{
    // Four whole-dollar amounts fill rows 0 to 3 and the payment date fills row 4. With
    // withDeathBenefit, the Death Benefit group stands to the right of this group in a shared row;
    // otherwise this group is added alone.
    MyGroupBox* group = groupBox(QStringLiteral("Pay Details"), QStringLiteral("payDetailsGroup"));
    auto* grid = new QGridLayout(group);
    // The form limits no length: Save refuses a text of more than 8 digits.
    addRow(grid, 0, QStringLiteral("Taxable Component - Taxed:"),
        numberEdit(QStringLiteral("taxable"), &CCards::taxable, 0,
            QStringLiteral("Enter Taxable Component - Taxed Element (whole dollars only)")),
        PayeeField::Taxable, QStringLiteral("taxable"));
    addRow(grid, 1, QStringLiteral("Taxable Component - Untaxed:"),
        numberEdit(QStringLiteral("other1"), &CCards::other1, 0,
            QStringLiteral("Enter Taxable Component - Untaxed Element (whole dollars only)")),
        PayeeField::Other1, QStringLiteral("other1"));
    addRow(grid, 2, QStringLiteral("Tax Free Component:"),
        numberEdit(QStringLiteral("taxFree"), &CCards::taxFree, 0,
            QStringLiteral("Enter Tax Free Component (whole dollars only)")),
        PayeeField::TaxFree, QStringLiteral("taxFree"));
    addRow(grid, 3, QStringLiteral("Tax Withheld:"),
        numberEdit(QStringLiteral("taxWithheld"), &CCards::taxWithheld, 0,
            QStringLiteral("Enter Tax Withheld (whole dollars only)")),
        PayeeField::TaxWithheld, QStringLiteral("taxWithheld"));

    // As with the birth date, the three payment date lists share one zero-margin container, one
    // caption and one PaymentDate marker.
    auto* date = new QWidget(group);
    auto* row = new QHBoxLayout(date);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* list : std::initializer_list<QWidget*> {
             listBox(QStringLiteral("paymentDay"), PayeeField::PaymentDate, &CCards::paymentDay, numberItems(1, 31, 2),
                 ListMatch::Day, QStringLiteral("For Payment Date, choose Day number from dropdown list")),
             listBox(QStringLiteral("paymentMonth"), PayeeField::PaymentDate, &CCards::paymentMonth,
                 numberItems(1, 12, 2), ListMatch::Month,
                 QStringLiteral("For Payment Date, choose Month number from dropdown list")),
             listBox(QStringLiteral("paymentYear"), PayeeField::PaymentDate, &CCards::paymentYear,
                 numberItems(2011, 2028, 4), ListMatch::Year,
                 QStringLiteral("For Payment Date, choose Year number from dropdown list")) }) {
        list->setParent(date);
        row->addWidget(list);
    }
    addRow(grid, 4, QStringLiteral("Payment Date: DD MM YYYY"), date, PayeeField::PaymentDate,
        QStringLiteral("paymentDate"));

    // Without the death benefit, the group goes straight into the body and no side-by-side row is
    // built.
    if (!withDeathBenefit) {
        bodyLayout()->addWidget(group);
        return;
    }
    MyGroupBox* benefit = groupBox(QStringLiteral("Death Benefit?"), QStringLiteral("deathBenefitGroup"));
    auto* benefitGrid = new QGridLayout(benefit);
    // The answer is stored through etpPaymentType and the recipient through spare1, each with a
    // marker of its own field.
    QComboBox* answer = listBox(QStringLiteral("deathBenefit"), PayeeField::EtpPaymentType, &CCards::etpPaymentType,
        SlsDeathBenefitAnswers(), ListMatch::Text, QStringLiteral("If payment a Death Benefit, select Y or N"));
    answer->setParent(benefit);
    QComboBox* recipient
        = listBox(QStringLiteral("recipient"), PayeeField::Spare1, &CCards::spare1, SlsRecipients(), ListMatch::Text,
            QStringLiteral("If payment was a Death Benefit, select whether paid to Trustee of deceased estate or "
                           "directly to a Non-Dependent"));
    recipient->setParent(benefit);
    // The answer sits in column 1 with no caption, since the group title asks the question; its
    // marker goes in column 2, as addRow would place it.
    benefitGrid->addWidget(answer, 0, 1);
    benefitGrid->addWidget(markers(PayeeField::EtpPaymentType, QStringLiteral("deathBenefit")), 0, 2);
    addRow(
        benefitGrid, 1, QStringLiteral("If Yes, paid to:"), recipient, PayeeField::Spare1, QStringLiteral("recipient"));

    // The pay group and the death benefit group share one row of the body.
    auto* pair = new QHBoxLayout;
    pair->addWidget(group);
    pair->addWidget(benefit);
    bodyLayout()->addLayout(pair);
}
