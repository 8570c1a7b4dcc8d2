#pragma once

// The payee forms as the widget tests open, fill and save them.

#include "payees/PayeeFrameTestKit.h"
#include "payees/dialogs/CPayeeBus1.h"
#include "payees/dialogs/CPayeeDAS.h"
#include "payees/dialogs/CPayeeETP.h"
#include "payees/dialogs/CPayeeFEI.h"
#include "payees/dialogs/CPayeeINB.h"
#include "payees/dialogs/CPayeePEN.h"
#include "payees/dialogs/CPayeeSLS.h"
#include "support/TypeAheadTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

struct PayeeForm {
    const char* type;
    std::function<std::unique_ptr<QDialog>(AppContext&)> open;
};

inline const PayeeForm kPayeeForms[] = {
    { "INB", [](AppContext& c) { return std::make_unique<CPayeeINB>(c); } },
    { "FEI", [](AppContext& c) { return std::make_unique<CPayeeFEI>(c); } },
    { "PEN", [](AppContext& c) { return std::make_unique<CPayeePEN>(c); } },
    { "BUS", [](AppContext& c) { return std::make_unique<CPayeeBus1>(c); } },
    { "ETP", [](AppContext& c) { return std::make_unique<CPayeeETP>(c); } },
    { "SLS", [](AppContext& c) { return std::make_unique<CPayeeSLS>(c, nullptr); } },
    { "DAS", [](AppContext& c) { return std::make_unique<CPayeeDAS>(c, nullptr); } },
};

inline void PrintTo(const PayeeForm& form, std::ostream* out)
{
    *out << form.type;
}

template <class T> T* child(QWidget& parent, const QString& name)
{
    T* widget = parent.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// The payee kept in the report and chosen, as the edit dispatcher leaves it
// for the form it opens.
inline void storeForEditing(PayeeWorld& w, const CCards& payee)
{
    w.report().payees[payee.payeeId] = payee;
    w.report().payeeMode = 0;
    w.context.currentPayee = payee;
    w.context.currentPayeeKey = payee.payeeId;
}

inline bool isDateList(const QString& name)
{
    return name.endsWith(QLatin1String("DayList")) || name.endsWith(QLatin1String("MonthList"))
        || name.endsWith(QLatin1String("YearList"));
}

// Fills the form of a new payee as `from`, the same form of a stored payee
// shows it, but for the lists of its dates and the Payee ID: the lists
// first, as chosen by the user, since a BUS payment type decides which boxes
// show.
inline void copyAllButDates(QDialog& from, QDialog& to)
{
    for (QComboBox* source : from.findChildren<QComboBox*>()) {
        if (source->objectName().isEmpty() || isDateList(source->objectName()))
            continue;
        QComboBox* target = child<QComboBox>(to, source->objectName());
        if (source->isEditable()) {
            target->setEditText(source->currentText());
        } else if (source->currentIndex() >= 0) {
            target->setCurrentIndex(source->currentIndex());
            emit target->activated(target->currentIndex());
        }
    }
    for (QLineEdit* source : from.findChildren<QLineEdit*>()) {
        const QString name = source->objectName();
        if (!name.endsWith(QLatin1String("Edit")) || name == QLatin1String("payeeIdEdit") || source->isReadOnly())
            continue;
        child<QLineEdit>(to, name)->setText(source->text());
    }
}

// Save, and Save again with "Ignore Warnings" ticked if a warning stops it;
// true once the form is closed as saved.
inline bool saveIgnoringWarnings(QDialog& dialog)
{
    child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    auto* ignore = child<QCheckBox>(dialog, QStringLiteral("ignoreWarningsBox"));
    if (dialog.isVisible() && ignore->isVisible() && !ignore->isChecked()) {
        ignore->click();
        child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
    }
    return dialog.result() == QDialog::Accepted;
}

// Over every payee form, with a type-ahead time generous enough that keys
// meant to come within it always do.
template <class Form = PayeeForm> class PayeeFormTyping : public ::testing::TestWithParam<Form>
{
private:
    GenerousTypeAheadTime m_time;
};
