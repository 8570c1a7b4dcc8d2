/*
 * Backs the Add Payer dialog: it holds the typed fields and markers and can fill them from the
 * report's original payer. On Save it validates the fields, refuses a key the in-memory Payer List
 * already holds, and hands the built entry to AddPayerEntry. AddPayerEntry inserts the entry into
 * the live Payer List file and, once the file is written, records its key as the report's
 * payerJustAddedKey.
 */
#include "payers/AddPayerForm.h"

#include "payers/PayerListStore.h"
#include "platform/UserInterface.h"
#include "report/AppContext.h"
#include "report/FieldRules.h"

#include <QDateTime>

#include <exception>

// A new payer starts with branch 001, and createdAt is kept as the entry's date.
AddPayerForm::AddPayerForm(AppContext& context, qint64 createdAt)
    : m_context(context)
    , m_date(createdAt)
{
    fields.branch = QStringLiteral("001");
}

AddPayerForm::AddPayerForm(AppContext& context)
    : AddPayerForm(context, QDateTime::currentSecsSinceEpoch())
{
}

bool AddPayerForm::offersLoadFromOriginal() const
{
    return m_context.report().fromLodgementFile == QLatin1String("Yes");
}

void AddPayerForm::loadFromOriginal()
{
    const Report& r = m_context.report();
    fields.name = r.origPayerName;
    fields.abn = AbnDisplayForm(r.origPayerAbn);
    fields.tradingName = r.origPayerTradingName;
    fields.branch = r.origPayerBranch;
    fields.address1 = r.origPayerAddress1;
    fields.address2 = r.origPayerAddress2;
    fields.suburb = r.origPayerSuburb;
    // A state outside the list's choices is not copied, so fields.state keeps what it held.
    if (IsStateChoice(r.origPayerState))
        fields.state = r.origPayerState;
    fields.postcode = r.origPayerPostcode;
    fields.country = r.origPayerCountry;
    fields.contact = r.origPayerContact;
    fields.phone = r.origPayerPhone;
    fields.fax = r.origPayerFax;
}

bool AddPayerForm::save()
{
    UserInterface& ui = m_context.ui;
    // typed is what the user entered; it is restored whenever validation throws.
    const PayerFields typed = fields;
    QString key;
    CPayers entry;
    try {
        markers.clear();
        ValidatePayerFields check(fields);
        check.stage1(ui);
        key = check.key();
        // The duplicate check needs only stage1's key, so it runs before stage2, and the fields
        // and markers shown are stage1's.
        if (m_context.payers.contains(key)) {
            fields = check.shown();
            markers = check.markers();
            ui.message(kDuplicatePayer, MessageButtons::Ok, MessageIcon::None);
            return false;
        }
        check.stage2();
        fields = check.shown();
        markers = check.markers();
        if (check.failed()) {
            ui.message(kCorrectMarkedFields, MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
        // The entry is dated with the form's m_date, not the time of Save.
        entry = PayerEntryFrom(check.cleaned(), m_date);
    } catch (const std::exception&) {
        // Nothing half-done reaches the Payer List or its file; the user's
        // entries stay to be saved again.
        fields = typed;
        ui.message(QStringLiteral("An unknown error has occurred - Ref #1007."));
        return false;
    } catch (...) {
        fields = typed;
        ui.message(QStringLiteral("An unknown error has occurred - Ref #1008."));
        return false;
    }
    return AddPayerEntry(m_context, key, entry);
}

bool AddPayerEntry(AppContext& context, const QString& key, const CPayers& entry)
{
    // Another copy of the program may have added the key since this copy
    // read the list.
    const auto add = [&](PayerMap& entries) { return entries.emplace(key, entry).second; };
    PayerListChange outcome = ChangeLivePayerList(context, add);
    if (outcome == PayerListChange::Gone) {
        // No keeps the dialog open with the user's entries.
        if (!AskToStartNewPayerList(context, kThisPayer))
            return false;
        // Only after the user agrees to start a new list is the change tried again, with true as
        // its third argument.
        outcome = ChangeLivePayerList(context, add, true);
    }
    switch (outcome) {
    case PayerListChange::Refused:
        context.ui.message(kDuplicatePayer, MessageButtons::Ok, MessageIcon::None);
        return false;
    case PayerListChange::Busy:
    case PayerListChange::NotWritten:
    case PayerListChange::Gone:
    case PayerListChange::Cancelled:
        // The dialog stays open with the user's entries, to be saved again.
        return false;
    case PayerListChange::Written:
        break;
    }
    // This is set only after the write succeeds, so a refused or failed add leaves
    // payerJustAddedKey as it was.
    context.report().payerJustAddedKey = key;
    return true;
}
