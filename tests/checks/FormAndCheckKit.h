#pragma once

// What Check All and a payee's own form each make of one payee of a report:
// the form opened by the edit dispatcher, as the Payee List's Edit opens it,
// and saved with nothing changed.

#include "checks/CheckAll.h"
#include "payees/EditPayee.h"
#include "payees/PayeeBusForm.h"
#include "payees/PayeeEtpForm.h"
#include "payees/PayeeFEI.h"
#include "payees/PayeeInbForm.h"
#include "payees/PayeePEN.h"
#include "payees/PayeeTypeDas.h"
#include "payees/PayeeTypeSls.h"
#include "report/AppContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedUi.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The logic of the form a type text opens; none for any other text.
inline std::unique_ptr<PayeeFormFrame> payeeFormOf(const QString& type, AppContext& context)
{
    if (type == u"INB")
        return std::make_unique<PayeeInbForm>(context);
    if (type == u"FEI")
        return std::make_unique<PayeeFeiForm>(context);
    if (type == u"BUS")
        return std::make_unique<PayeeBusForm>(context);
    if (type == u"ETP")
        return std::make_unique<PayeeEtpForm>(context);
    if (type == u"PEN")
        return std::make_unique<PayeePenForm>(context);
    if (type == u"SLS")
        return std::make_unique<PayeeSlsForm>(context);
    if (type == u"DAS")
        return std::make_unique<PayeeDasForm>(context);
    return nullptr;
}

struct Verdict {
    bool whole = false; // Check All marked it "Yes"; the form's Save stored it
    CCards record; // the payee as the report holds it afterwards
    QStringList messages;

    std::string said() const { return messages.join(u'|').toStdString(); }
};

// Check All over a report holding that payee alone, so its end message is
// the payee's own.
inline Verdict checkAllVerdict(const Report& report, qint32 id)
{
    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context(ui, files);
    context.report() = report;
    context.report().payees = { { id, report.payees.at(id) } };
    CheckAllPayees(context);
    Verdict v;
    v.record = context.report().payees.at(id);
    v.whole = v.record.checked == u"Yes";
    v.messages = ui.texts();
    return v;
}

// The payee's form opened for editing and saved once, nothing changed.
inline Verdict formVerdict(const Report& report, qint32 id)
{
    ScriptedUi ui;
    FaultyFileSystem files;
    AppContext context(ui, files);
    context.report() = report;
    context.report().payeeMode = 0;
    Verdict v;
    ui.onDialog(PayeeFormClass(report.payees.at(id).payeeType), [&] {
        const std::unique_ptr<PayeeFormFrame> form = payeeFormOf(context.currentPayee.payeeType, context);
        form->OnInitDialog();
        v.whole = form->OnBnClickedSave() == PayeeSaveOutcome::Stored;
        return v.whole ? 1 : 0;
    });
    EditPayee(context, id);
    v.record = context.report().payees.at(id);
    v.messages = ui.texts();
    return v;
}

// Where two payees differ, each member numbered from 1 in record order;
// empty when they are alike.
inline std::string payeeDifferences(const CCards& expected, const CCards& actual)
{
    QStringList one;
    QStringList two;
    visitCardMembers(expected, [&one](const auto& m) { one << QVariant::fromValue(m).toString(); });
    visitCardMembers(actual, [&two](const auto& m) { two << QVariant::fromValue(m).toString(); });
    QStringList differences;
    for (qsizetype i = 0; i < one.size(); ++i) {
        if (one[i] != two[i])
            differences << QStringLiteral("member %1 is '%2', expected '%3'").arg(i + 1).arg(two[i], one[i]);
    }
    return differences.join(QStringLiteral("; ")).toStdString();
}

inline const QString kCorrectAndSaveAgain
    = QStringLiteral("Please correct all highlighted entries and press Save again.");

// Check All and the form saved unchanged both pass payee `id` as `whole`
// says and, where they pass it, keep it as the report holds it (marked
// checked); where they refuse it, each says so and the form stores nothing.
inline void expectOneVerdict(const Report& report, qint32 id, bool whole)
{
    const CCards& held = report.payees.at(id);
    const Verdict check = checkAllVerdict(report, id);
    const Verdict form = formVerdict(report, id);
    EXPECT_EQ(check.whole, whole);
    EXPECT_EQ(form.whole, whole);
    if (whole) {
        CCards kept = held;
        kept.checked = QStringLiteral("Yes");
        EXPECT_EQ(payeeDifferences(kept, check.record), "");
        EXPECT_EQ(payeeDifferences(kept, form.record), "");
        EXPECT_EQ(check.said(), kCheckNoErrorsMessage.toStdString());
        EXPECT_EQ(form.said(), "");
    } else {
        EXPECT_EQ(check.record.checked, QStringLiteral("Error"));
        EXPECT_EQ(check.said(), kCheckErrorsMessage.toStdString());
        EXPECT_EQ(payeeDifferences(held, form.record), "");
        EXPECT_TRUE(form.messages.contains(kCorrectAndSaveAgain)) << form.said();
    }
}
