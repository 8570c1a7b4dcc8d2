/*
 * Tests how lodgement records cut text that is longer than its field, and how those cuts are
 * reported. A hand-written table checks CutAt on chosen fields. An exhaustive sweep over every
 * layout, field and value length then compares CutAt with the bytes buildRecord actually writes.
 * Further tests check three things: RecordPlan::write notes each cut payee field as the record
 * holds it; BuildLodgement and CheckLodgement list cuts in file order and drop them on refusal;
 * LodgedCutsMessage lists the noted cuts and counts the rest from the total.
 */
#include "lodgement/LodgementLayouts.h"
#include "lodgement/LodgementTestData.h"
#include "lodgement/LodgementWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every record layout the file can hold, with its name for messages.
struct NamedLayout {
    // Label used in failure messages, so a failing sweep names the record and, for payee layouts,
    // its year.
    std::string name;
    RecordLayout layout;
    // Year passed to headerOnlyReport in writtenField, so the report around the field matches the
    // layout's year.
    int year;
};

// Returns the six header and trailer layouts plus one payee layout per payee type for both 2017
// and 2018, so fields that exist only in one year's layout are swept too.
std::vector<NamedLayout> everyLayout()
{
    std::vector<NamedLayout> all = {
        {"IDENTREGISTER1", kIdentRegister1Layout, 2018}, {"IDENTREGISTER2", kIdentRegister2Layout, 2018},
        {"IDENTREGISTER3", kIdentRegister3Layout, 2018}, {"IDENTITY", kIdentityLayout, 2018},
        {"SOFTWARE", kSoftwareLayout, 2018},             {"FILE-TOTAL", kFileTotalLayout, 2018},
    };
    // Payee layouts are labelled with their record identifier and the year, since the same
    // identifier appears once per year.
    for (int year : {2017, 2018}) {
        for (PayeeType type : kPayeeTypes)
            all.push_back({recordIdentifier(type).toStdString() + " " + std::to_string(year),
                           payeeRecordLayout(type, year), year});
    }
    return all;
}

// A text of n characters drawn from letters, a blank and punctuation, so a
// cut may end on any of them.
QString textOf(qsizetype n)
{
    // The six characters repeat in turn by i % 6, so n = 8 gives the whole alphabet and then its
    // first two characters. The blank inside means some cuts land just before or on a blank, which
    // the sweep must treat as padding.
    static const QString kAlphabet = QStringLiteral("Ab -'9");
    QString text;
    for (qsizetype i = 0; i < n; ++i)
        text += kAlphabet[i % kAlphabet.size()];
    return text;
}

// Drops trailing blanks only; leading and inner blanks stay, so a field padded with blanks
// compares equal to a value that fits.
QByteArray rightTrimmed(QByteArray bytes)
{
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

// The field's bytes when its source holds value; the rest of the record
// comes from a plain report and payee.
QByteArray writtenField(const NamedLayout& named, const FieldLayout& field, const QString& value)
{
    // A header-only report and one plain payee fill every other field, so only the field under
    // test varies between calls.
    Report report = headerOnlyReport(named.year);
    CCards payee = plainPayee(1, QStringLiteral("INB"));
    // A field reads either a Report member or a CCards member through a pointer to member; a set
    // reportText means the report is its source, otherwise text is.
    if (field.reportText)
        report.*field.reportText = value;
    else
        payee.*field.text = value;
    const QByteArray record = buildRecord(named.layout, RecordSource{report, &payee});
    // Positions are 1-based, so a field at position 1 with width 3 is mid(0, 3).
    return record.mid(field.position - 1, field.width);
}

TEST(LodgedCuts, TheFieldsTheIssueNamesAndThoseThatAreNeverCut)
{
    struct Row {
        const char* what;
        RecordLayout layout;
        std::string_view field;
        QString value;
        // Empty means the value is written whole; a number is how many leading characters the file
        // keeps.
        std::optional<qsizetype> cutAt;
    };
    // A cut lands at the field width when anything but blanks lies past it. A 43-character address
    // line gives 38, while exactly 38 characters gives none. Thirty S's plus two blanks names no
    // cut, but thirty plus " x" names 30.
    const Row rows[] = {
        {"address line of 43", kDinbLayout, "address line 1",
         QStringLiteral("Level 12, 345 O'Connor-Smythe Boulevard XYZ"), 38},
        {"address line of 38", kDinbLayout, "address line 1", QString(38, u'x'), std::nullopt},
        {"first given name of 16", kDfeiLayout, "first given name", QStringLiteral("Alexandra-Louise"), 15},
        {"first given name of 15", kDfeiLayout, "first given name", QStringLiteral("Alexandra-Loui"), std::nullopt},
        {"surname of 31", kDempLayout, "surname", QString(31, u'S'), 30},
        {"payer phone of 14", kIdentityLayout, "payer contact telephone", QStringLiteral("(02) 9999 1234"), 12},
        {"payer phone of 12", kIdentityLayout, "payer contact telephone", QStringLiteral("(02) 9999 12"),
         std::nullopt},
        {"supplier fax of 13", kIdentRegister2Layout, "supplier facsimile", QString(13, u'1'), 12},
        {"supplier file reference of 17", kIdentRegister2Layout, "supplier file reference", QString(17, u'R'), 16},
        {"supplier e-mail of 77", kIdentRegister3Layout, "supplier e-mail address", QString(77, u'e'), 76},
        {"payer name of 201", kIdentityLayout, "payer name", QString(201, u'P'), 200},
        {"empty", kDinbLayout, "suburb, town or city", QString(), std::nullopt},
        {"only blanks past the width", kDinbLayout, "surname", QString(30, u'S') + QStringLiteral("  "), std::nullopt},
        {"a letter after blanks past the width", kDinbLayout, "surname", QString(30, u'S') + QStringLiteral(" x"),
         30},
        // Written whole or refused, never cut: a code, an indicator, an ABN, a postcode.
        {"income type", kDinbLayout, "income type", QStringLiteral("Working Holiday Maker"), std::nullopt},
        {"indicator", kDinbLayout, "lump sum A type", QStringLiteral("RT"), std::nullopt},
        {"payee ABN", kDlvpLayout, "payee ABN", QString(12, u'5'), std::nullopt},
        {"supplier postcode", kIdentRegister3Layout, "street postcode", QStringLiteral("20000"), std::nullopt},
        {"product name", kSoftwareLayout, "type of software and product name", QString(90, u'x'), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const FieldLayout* field = findField(row.layout, row.field);
        // ASSERT_NE ends this test on an unknown field name, so CutAt is never called through a
        // null pointer.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(CutAt(*field, row.value), row.cutAt);
    }
}

// For every field of every record and every length of value up to a few
// past the field: CutAt names a cut exactly when the file holds less of the
// value than is stored, and the file then holds the value's first CutAt
// characters. A field that takes no text of the user's never names one.
TEST(LodgedCuts, CutAtSaysWhatEveryFieldHoldsOfEveryValue)
{
    for (const NamedLayout& named : everyLayout()) {
        for (const FieldLayout& field : named.layout) {
            // Only free text or telephone fields with no rule and a report or payee source count
            // as user text. Every other field must report no cut at any length.
            const bool userText = (field.kind == FieldKind::Text || field.kind == FieldKind::Telephone)
                && field.rule == FieldRule::None && (field.reportText || field.text);
            // Lengths run to width + 3, so values that fall short, fit exactly and overflow by a
            // few are all covered.
            for (qsizetype n = 0; n <= field.width + 3; ++n) {
                const QString value = textOf(n);
                const std::optional<qsizetype> at = CutAt(field, value);
                if (!userText) {
                    ASSERT_EQ(at, std::nullopt) << named.name << " " << field.name << " of " << n;
                    continue;
                }
                const QByteArray bytes = writtenField(named, field, value);
                const QByteArray whole = value.toLatin1();
                // The field is padded with blanks, so blanks at a value's end are no loss.
                const bool fileHoldsAll = rightTrimmed(bytes) == rightTrimmed(whole);
                // A cut is named exactly when the written field and the value still differ after
                // trailing blanks are dropped on both.
                ASSERT_EQ(at.has_value(), !fileHoldsAll) << named.name << " " << field.name << " of " << n;
                if (at) {
                    // The cut must keep fewer characters than the value has, and the field holds
                    // the value's first at characters followed only by blanks.
                    ASSERT_LT(*at, n);
                    EXPECT_EQ(bytes.left(*at), whole.left(*at)) << named.name << " " << field.name;
                    EXPECT_TRUE(bytes.mid(*at).trimmed().isEmpty()) << named.name << " " << field.name;
                }
            }
        }
    }
}

// The pass that makes a payee's record notes each of its cut values, as the
// record holds it, and nothing else; values that fit note nothing.
TEST(LodgedCuts, ARecordNotesEachCutValueAsTheRecordHoldsIt)
{
    const Report report = headerOnlyReport(2018);
    for (PayeeType type : kPayeeTypes) {
        SCOPED_TRACE(payeeTypeCode(type).toStdString());
        const RecordLayout layout = payeeRecordLayout(type, 2018);
        // plain stays untouched so it can serve as the payee with nothing cut at the end of each
        // pass.
        const CCards plain = [type] {
            CCards p = plainPayee(42, payeeTypeCode(type));
            p.abn = QStringLiteral("53004085616");
            return p;
        }();
        CCards payee = plain;
        std::vector<const FieldLayout*> cutFields;
        for (const FieldLayout& field : layout) {
            // Each plain text field fed from the payee gets width + 5 characters, so every one of
            // them must be cut. Telephone and report-fed fields are left as they are.
            if (field.kind == FieldKind::Text && field.rule == FieldRule::None && field.text) {
                payee.*field.text = textOf(field.width + 5);
                cutFields.push_back(&field);
            }
        }
        // The record starts filled with '#', so the comparison below sees only what write put into
        // each field.
        QByteArray record(kRecordLength, '#');
        LodgedCuts cuts;
        ASSERT_FALSE(RecordPlan(layout, report).write(payee, record.data(), &cuts));
        // One note per overlong field, and the index check requires them in layout order.
        EXPECT_EQ(cuts.count, qint64(cutFields.size()));
        ASSERT_EQ(cuts.listed.size(), cutFields.size());
        for (size_t i = 0; i < cutFields.size(); ++i) {
            const FieldLayout& field = *cutFields[i];
            // Owner text is the payee id with the trimmed first name and surname in brackets.
            EXPECT_EQ(cuts.listed[i].owner,
                      QStringLiteral("Payee 42 (%1 %2)").arg(payee.firstName.trimmed(), payee.surname.trimmed()));
            EXPECT_EQ(cuts.listed[i].lodged.toLatin1(), record.mid(field.position - 1, field.width));
        }

        LodgedCuts none;
        ASSERT_FALSE(RecordPlan(layout, report).write(plain, record.data(), &none));
        EXPECT_EQ(none.count, 0);
        EXPECT_TRUE(none.listed.empty());
    }
}

TEST(LodgedCuts, TheBuildNotesSupplierAndPayerFirstThenPayeesInFileOrder)
{
    Report report = everyTypeReport(2018);
    report.supplierAddress1 = QString(40, u'A');
    report.payerContact = QString(39, u'C');
    report.payees[9].addLine1 = QStringLiteral("Level 12, 345 O'Connor-Smythe Boulevard XYZ");
    report.payees[2].firstName = QStringLiteral("Alexandra-Louise");
    // Two of these cuts come from everyTypeReport itself, the supplier telephone and payee 3's
    // surname; the four values set above make six. Payees follow file order, which groups by type,
    // so id 9 comes before 3 and 3 before 2.
    const std::vector<LodgedCut> expected = {
        {QStringLiteral("Supplier Details"), QStringLiteral("Contact Telephone"), QStringLiteral("02 9999 1234")},
        {QStringLiteral("Supplier Street Address"), QStringLiteral("Address Line 1"), QString(38, u'A')},
        {QStringLiteral("Payer Details"), QStringLiteral("Contact Name"), QString(38, u'C')},
        {QStringLiteral("Payee 9 (John Smith)"), QStringLiteral("Address Line 1"),
         QStringLiteral("Level 12, 345 O'Connor-Smythe Boulevar")},
        {QStringLiteral("Payee 3 (Mary Abcdefghijklmnopqrstuvwxyzabcde)"), QStringLiteral("Surname"),
         QStringLiteral("Abcdefghijklmnopqrstuvwxyzabcd")},
        {QStringLiteral("Payee 2 (Alexandra-Louise Overseas)"), QStringLiteral("First Given Name"),
         QStringLiteral("Alexandra-Louis")},
    };
    const LodgementBuild whole = BuildLodgement(report);
    ASSERT_EQ(whole.outcome, LodgementBuild::Outcome::Built);
    EXPECT_EQ(whole.cuts.listed, expected);
    EXPECT_EQ(whole.cuts.count, 6);
    // The check pass must note exactly the same cuts as the full build.
    const LodgementBuild checked = CheckLodgement(report);
    EXPECT_EQ(checked.cuts.listed, expected);
    EXPECT_EQ(checked.cuts.count, 6);

    // A refused build names no cut.
    report.payees[9].surname = QStringLiteral("Caf\u00e9");
    // The six overlong values are still in the report, so the empty list shows that a refusal
    // discards cuts rather than finding none.
    const LodgementBuild refused = CheckLodgement(report);
    ASSERT_EQ(refused.outcome, LodgementBuild::Outcome::Refused);
    EXPECT_EQ(refused.cuts.count, 0);
    EXPECT_TRUE(refused.cuts.listed.empty());
}

TEST(LodgedCuts, TheMessageListsTheFirstCutsAndCountsTheRest)
{
    const QString opening = QStringLiteral("Some values are longer than their fields, and the VESK.A01 file holds "
                                           "them cut:\n");
    const QString closing =
        QStringLiteral("\n\nShorten these values as they should read and press VESK.A01 File again.");
    // Builds n numbered entries and sets count to n; callers raise count above the list size to
    // stand for cuts that were counted but not listed.
    auto listed = [](int n) {
        LodgedCuts cuts;
        for (int i = 1; i <= n; ++i)
            cuts.listed.push_back({QStringLiteral("Payee %1 (Ann Lee)").arg(i), QStringLiteral("Surname"),
                                   QStringLiteral("Lee%1").arg(i)});
        cuts.count = n;
        return cuts;
    };
    LodgedCuts one = listed(1);
    EXPECT_EQ(LodgedCutsMessage(one), opening + "\nPayee 1 (Ann Lee): the Surname reads \"Lee1\"" + closing);

    // Ten listed and a count of eleven: the one unlisted cut is reported in the singular.
    LodgedCuts eleven = listed(10);
    eleven.count = 11;
    QString lines;
    for (int i = 1; i <= 10; ++i)
        lines += QStringLiteral("\nPayee %1 (Ann Lee): the Surname reads \"Lee%1\"").arg(i);
    EXPECT_EQ(LodgedCutsMessage(eleven), opening + lines + "\n... and 1 more value." + closing);

    // A count of 100000 with ten listed gives 99990 in the plural, while the listing itself stays
    // at ten lines.
    LodgedCuts many = listed(10);
    many.count = 100000;
    EXPECT_EQ(LodgedCutsMessage(many), opening + lines + "\n... and 99990 more values." + closing);
}

} // namespace
