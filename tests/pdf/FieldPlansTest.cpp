/*
 * Checks the field plans that fill the payment summary PDFs, one plan function per payee type,
 * each taking prepared values, a report and the Print Zero text and giving a list of named fields.
 * Each test builds a payee from a sample of its type, often changes a few amounts or names, and
 * turns the plan into a map so that single fields can be looked up. A field that is left out of a
 * plan reads as std::nullopt, which is not the same as a field planned with an empty text. Most
 * tests walk a table of rows and print which row failed with SCOPED_TRACE or a streamed message.
 */
#include "pdf/FieldPlans.h"
#include "pdf/PaymentSummary.h"
#include "pdf/PdfTestKit.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

namespace {

using Fields = std::map<QString, QString>;

// Turns a plan into a name-to-value map. A name planned twice fails the test, and the later value
// is the one kept, so later lookups still work.
Fields asMap(const FieldPlan& plan)
{
    Fields fields;
    for (const PlannedField& f : plan) {
        EXPECT_EQ(fields.count(f.name), 0u) << "planned twice: " << f.name.toStdString();
        fields[f.name] = f.value;
    }
    return fields;
}

// Gives std::nullopt when the plan has no field of that name, so a test can tell a field that is
// absent from one that was planned with an empty text.
std::optional<QString> get(const Fields& fields, const char* name)
{
    auto found = fields.find(QString::fromLatin1(name));
    if (found == fields.end())
        return std::nullopt;
    return found->second;
}

// A report whose payer fields are fixed and whose year is set both as text and as a number. The
// plans read the year to decide which markers and codes they print, as the year rows of the tables
// below show.
Report reportOf(int year)
{
    Report r;
    r.reportYear = QString::number(year);
    r.reportYearNumber = year;
    r.payerName = QStringLiteral("Acme");
    r.payerAbn = QStringLiteral("53004085616");
    r.payerBranch = QStringLiteral("002");
    r.payerContact = QStringLiteral("J Smith");
    r.declarationDate = QStringLiteral("14/07/2018");
    return r;
}

// The sample payee of the given type, built by samplePayee.
CCards payeeOf(const char* type)
{
    return samplePayee(QString::fromLatin1(type));
}

// Only a string of exactly eleven characters is grouped as 2-3-3-3. Ten digits, an already spaced
// string of twelve characters and an empty string all come back as they went in.
TEST(FieldPlans, PayerAbnInGroupsOnlyWhenElevenCharacters)
{
    EXPECT_EQ(AbnInGroups(QStringLiteral("53004085616")), QStringLiteral("53 004 085 616"));
    EXPECT_EQ(AbnInGroups(QStringLiteral("5300408561")), QStringLiteral("5300408561"));
    EXPECT_EQ(AbnInGroups(QStringLiteral("53 004 085 6")), QStringLiteral("53 004 085 6"));
    EXPECT_EQ(AbnInGroups(QString()), QString());
}

// Every plan shares this signature, so one loop can check the fields that all seven types print:
// payer, year, branch, contact, declaration date, payee name and address, TFN, and tax.
TEST(FieldPlans, CommonFieldsOfEveryType)
{
    using PlanFn = FieldPlan (*)(const PdfValues&, const Report&, const QString&);
    const std::pair<const char*, PlanFn> types[] = { { "INB", &PlanINB }, { "FEI", &PlanFEI }, { "BUS", &PlanBUS },
        { "ETP", &PlanETP }, { "PEN", &PlanPEN }, { "SLS", &PlanSLS }, { "DAS", &PlanDAS } };
    for (const auto& [type, plan] : types) {
        SCOPED_TRACE(type);
        const Fields f = asMap(plan(plainValues(payeeOf(type)), reportOf(2018), QStringLiteral("Yes")));
        EXPECT_EQ(get(f, "PayerName1"), QStringLiteral("Acme"));
        EXPECT_EQ(get(f, "PayerABN1"), QStringLiteral("53 004 085 616"));
        EXPECT_EQ(get(f, "Year1"), QStringLiteral("2018"));
        EXPECT_EQ(get(f, "Branch1"), QStringLiteral("002"));
        EXPECT_EQ(get(f, "Authorised1"), QStringLiteral("J Smith"));
        EXPECT_EQ(get(f, "Date1"), QStringLiteral("14/07/2018"));
        EXPECT_EQ(get(f, "Name1"), QStringLiteral("Ann Lee"));
        EXPECT_EQ(get(f, "Name2"), QStringLiteral("1 Main St"));
        EXPECT_EQ(get(f, "TFN1"), QStringLiteral("123 456 782"));
        EXPECT_EQ(get(f, "Tax1"), QStringLiteral("0"));

        // A payer ABN of "00..." gives the branch "000" on INB only.
        Report zero = reportOf(2018);
        zero.payerAbn = QStringLiteral("00000000000");
        const Fields z = asMap(plan(plainValues(payeeOf(type)), zero, QStringLiteral("Yes")));
        EXPECT_EQ(get(z, "PayerABN1"), QStringLiteral("00 000 000 000"));
        EXPECT_EQ(
            get(z, "Branch1"), QString::fromLatin1(type) == "INB" ? QStringLiteral("000") : QStringLiteral("002"));

        // Ten characters that start with "00" still give INB the "000" branch, although the ABN is
        // printed ungrouped. So this branch rule does not depend on the ABN's length.
        Report tenChars = reportOf(2018);
        tenChars.payerAbn = QStringLiteral("0012345678");
        const Fields t = asMap(plan(plainValues(payeeOf(type)), tenChars, QStringLiteral("Yes")));
        EXPECT_EQ(get(t, "PayerABN1"), QStringLiteral("0012345678"));
        EXPECT_EQ(
            get(t, "Branch1"), QString::fromLatin1(type) == "INB" ? QStringLiteral("000") : QStringLiteral("002"));
    }
}

// With the second address line empty, the lines after it move up one field and Name5 is left out.
// Once a second line is set, each line keeps its own field, Name3 to Name5.
TEST(FieldPlans, AddressLinesMoveUpWhenTheSecondLineIsEmpty)
{
    CCards c = payeeOf("INB");
    Fields f = asMap(PlanINB(plainValues(c), reportOf(2018), QStringLiteral("Yes")));
    EXPECT_EQ(get(f, "Name3"), QStringLiteral("Hobart TAS 7000"));
    EXPECT_EQ(get(f, "Name4"), QStringLiteral("Australia"));
    EXPECT_EQ(get(f, "Name5"), std::nullopt);

    c.addLine2 = QStringLiteral("Unit 4");
    f = asMap(PlanINB(plainValues(c), reportOf(2018), QStringLiteral("Yes")));
    EXPECT_EQ(get(f, "Name3"), QStringLiteral("Unit 4"));
    EXPECT_EQ(get(f, "Name4"), QStringLiteral("Hobart TAS 7000"));
    EXPECT_EQ(get(f, "Name5"), QStringLiteral("Australia"));
}

// Print Zero "Yes" prints every amount, "No" only those above 0, anything else none.
TEST(FieldPlans, PrintZeroDecidesWhichAmountsShow)
{
    // The amounts cover every case the Print Zero rule has: a positive gross and tax, a zero CDEP
    // and a negative RFBT.
    CCards c = payeeOf("INB");
    c.gross = 50000;
    c.cdep = 0;
    c.rfbt = -5;
    c.taxWithheld = 100;
    struct Row {
        const char* printZero;
        std::optional<QString> gross, cdep, rfbt, tax, lumpB;
    };
    // Each row gives the value expected in each field, or nullopt where the field must not be
    // planned. The "yes" row shows that the match is case-sensitive, so lowercase counts as
    // "anything else". Under "No" the -5 RFBT is dropped along with the zeros.
    const Row rows[] = {
        { "Yes", "50000", "0", "-5", "100", "0" },
        { "No", "50000", std::nullopt, std::nullopt, "100", std::nullopt },
        { "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { "yes", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.printZero);
        const Fields f = asMap(PlanINB(plainValues(c), reportOf(2018), QString::fromLatin1(row.printZero)));
        EXPECT_EQ(get(f, "Gross1"), row.gross);
        EXPECT_EQ(get(f, "CDEP1"), row.cdep);
        EXPECT_EQ(get(f, "RFBT1"), row.rfbt);
        EXPECT_EQ(get(f, "Tax1"), row.tax);
        EXPECT_EQ(get(f, "LumpB1"), row.lumpB);
        // Texts that are not amounts show whatever Print Zero holds.
        EXPECT_EQ(get(f, "Name1"), QStringLiteral("Ann Lee"));
        EXPECT_EQ(get(f, "IncomeType"), QStringLiteral("S"));
    }
}

// Each row sets the year, the FBT exempt flag, Print Zero and the RFBT amount, and gives the
// expected RFBTYes and RFBTNo markers. The rows show the rules: nothing before 2017; "Y" marks Yes
// and "N" marks No; under "Yes" a zero RFBT still gets a marker, while under "No" only an RFBT
// above 0 does; any other Print Zero text, or an empty flag, gives no marker.
TEST(FieldPlans, FbtMarkersFollowYearFlagAndPrintZero)
{
    struct Row {
        int year;
        const char* flag;
        const char* printZero;
        qint32 rfbt;
        std::optional<QString> yes, no;
    };
    const QString x = QStringLiteral("X");
    const Row rows[] = {
        { 2016, "Y", "Yes", 100, std::nullopt, std::nullopt },
        { 2017, "Y", "Yes", 0, x, std::nullopt },
        { 2018, "N", "Yes", 0, std::nullopt, x },
        { 2018, "Y", "No", 0, std::nullopt, std::nullopt },
        { 2018, "Y", "No", 100, x, std::nullopt },
        { 2018, "N", "No", 100, std::nullopt, x },
        { 2018, "Y", "Maybe", 100, std::nullopt, std::nullopt },
        { 2018, "", "Yes", 100, std::nullopt, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.year << row.flag << row.printZero << row.rfbt);
        // INB and FEI must agree, so each row runs through both plans with the same INB sample.
        for (auto plan : { &PlanINB, &PlanFEI }) {
            CCards c = payeeOf("INB");
            c.fbtExempt = QString::fromLatin1(row.flag);
            c.rfbt = row.rfbt;
            const Fields f = asMap(plan(plainValues(c), reportOf(row.year), QString::fromLatin1(row.printZero)));
            EXPECT_EQ(get(f, "RFBTYes"), row.yes);
            EXPECT_EQ(get(f, "RFBTNo"), row.no);
        }
    }
}

// From 2017 the income type becomes a one-letter code: S, P or H, with S for any text the plan
// does not know, the empty one included. For 2016 no IncomeType field is planned at all.
TEST(FieldPlans, IncomeTypeFromTwentySeventeen)
{
    const std::pair<const char*, const char*> codes[]
        = { { "Salary or Wages", "S" }, { "Non-Super Pension or Annuity", "P" }, { "Working Holiday Maker", "H" },
              { "Something else", "S" }, { "", "S" } };
    for (const auto& [income, code] : codes) {
        CCards c = payeeOf("INB");
        c.incomeType = QString::fromLatin1(income);
        EXPECT_EQ(get(asMap(PlanINB(plainValues(c), reportOf(2017), QStringLiteral("Yes"))), "IncomeType"),
            QString::fromLatin1(code));
        EXPECT_EQ(
            get(asMap(PlanINB(plainValues(c), reportOf(2016), QStringLiteral("Yes"))), "IncomeType"), std::nullopt);
    }
}

// GType is J for "JPDA Income" and F for any other text. Under "No" it needs a gross above 0, and
// an empty Print Zero drops it. Gross1 appears exactly when GType does.
TEST(FieldPlans, FeiGrossTypeFollowsPrintZeroAndGross)
{
    struct Row {
        const char* income;
        const char* printZero;
        qint32 gross;
        std::optional<QString> gtype;
    };
    const Row rows[] = {
        { "Foreign Income", "Yes", 0, "F" },
        { "JPDA Income", "Yes", 0, "J" },
        { "Other", "Yes", 5, "F" },
        { "JPDA Income", "No", 0, std::nullopt },
        { "JPDA Income", "No", 10, "J" },
        { "JPDA Income", "", 10, std::nullopt },
    };
    for (const Row& row : rows) {
        CCards c = payeeOf("FEI");
        c.incomeType = QString::fromLatin1(row.income);
        c.gross = row.gross;
        c.cdep = 77;
        const Fields f = asMap(PlanFEI(plainValues(c), reportOf(2018), QString::fromLatin1(row.printZero)));
        EXPECT_EQ(get(f, "GType"), row.gtype) << row.income << row.printZero << row.gross;
        EXPECT_EQ(get(f, "Gross1").has_value(), row.gtype.has_value());
        // FTax2 carries the CDEP amount, which is 77 here, under both "Yes" and "No", even where a
        // zero gross drops GType.
        if (QString::fromLatin1(row.printZero) != QString()) {
            EXPECT_EQ(get(f, "FTax2"), QStringLiteral("77"));
        }
    }
}

// Sets the allowance, union, giving, exempt and annuity amounts on a payee, then puts fixed texts
// in the prepared values, so each line of the details box can be told by its text. Allowance 2's
// text is empty unless its amount is above 0, which lets the FEI rows show that FEI follows texts
// rather than amounts.
PdfValues withDetails(const char* type, qint32 total, std::array<qint32, 4> allow, qint32 unionFees, qint32 giving,
    qint32 exempt, qint32 annuity)
{
    CCards c = payeeOf(type);
    c.totalAllow = total;
    c.allow1 = allow[0];
    c.allow2 = allow[1];
    c.allow3 = allow[2];
    c.allow4 = allow[3];
    c.unionFees = unionFees;
    c.giving = giving;
    c.exemptForeign = exempt;
    c.annuity = annuity;
    PdfValues v = plainValues(c);
    v.texts.allow1 = QStringLiteral("A1");
    v.texts.allow2 = allow[1] > 0 ? QStringLiteral("A2") : QString();
    v.texts.allow3 = QStringLiteral("A3");
    v.texts.allow4 = QStringLiteral("A4");
    v.texts.unionFees = QStringLiteral("UNION");
    v.texts.giving = QStringLiteral("GIVING");
    v.texts.exemptForeign = QStringLiteral("EXEMPT");
    v.texts.annuity = QStringLiteral("ANNUITY");
    return v;
}

// Keeps only Title2 onward and Detail5 to Detail9, which make up the details box. Title1 and
// Detail1 to Detail3 hold the Lump Sum E lines and are checked on their own.
Fields detailsBox(const FieldPlan& plan)
{
    Fields box;
    for (const auto& [name, value] : asMap(plan)) {
        if ((name.startsWith(QLatin1String("Title")) && name != QLatin1String("Title1"))
            || QStringList { "Detail5", "Detail6", "Detail7", "Detail8", "Detail9" }.contains(name))
            box[name] = value;
    }
    return box;
}

// Titles are filled from Title2 and details from Detail5, each with its own cursor. With
// allowances present, Title2 is "Allowances:" and one detail follows for each allowance line, then
// "Deductions:" takes the next title and the union line goes to Detail9. Without allowances, the
// union line moves up to Detail5. Giving, exempt and annuity each take a title of their own. For
// example, the first row gives Title2, Detail5 and Detail6 for A1 and A3, then Title3 and Detail9.
TEST(FieldPlans, DetailsBoxFillsTitlesAndDetailsFromTwoCursors)
{
    struct Row {
        const char* what;
        const char* type;
        PdfValues values;
        Fields expected;
    };
    const Row rows[] = {
        { "allowances 1 and 3 and union", "INB", withDetails("INB", 300, { 100, 0, 200, 0 }, 50, 0, 0, 0),
            { { "Title2", "Allowances:" }, { "Detail5", "A1" }, { "Detail6", "A3" }, { "Title3", "Deductions:" },
                { "Detail9", "UNION" } } },
        { "union and giving only", "INB", withDetails("INB", 0, { 0, 0, 0, 0 }, 50, 20, 0, 0),
            { { "Title2", "Deductions:" }, { "Detail5", "UNION" }, { "Title3", "GIVING" } } },
        { "total allowances write line 1 even when allowance 1 is 0", "INB",
            withDetails("INB", 40, { 0, 10, 10, 20 }, 0, 0, 0, 0),
            { { "Title2", "Allowances:" }, { "Detail5", "A1" }, { "Detail6", "A2" }, { "Detail7", "A3" },
                { "Detail8", "A4" } } },
        { "allowance amounts without a total write nothing", "INB",
            withDetails("INB", 0, { 10, 10, 10, 10 }, 0, 0, 0, 0), {} },
        { "everything", "INB", withDetails("INB", 10, { 10, 10, 10, 10 }, 5, 5, 5, 5),
            { { "Title2", "Allowances:" }, { "Detail5", "A1" }, { "Detail6", "A2" }, { "Detail7", "A3" },
                { "Detail8", "A4" }, { "Title3", "Deductions:" }, { "Detail9", "UNION" }, { "Title4", "GIVING" },
                { "Title5", "EXEMPT" }, { "Title6", "ANNUITY" } } },
        { "exempt and annuity alone", "INB", withDetails("INB", 0, { 0, 0, 0, 0 }, 0, 0, 5, 5),
            { { "Title2", "EXEMPT" }, { "Title3", "ANNUITY" } } },
        // FEI: allowance lines 2-4 follow their names, not their amounts; no exempt or annuity lines.
        { "FEI allowances by name", "FEI", withDetails("FEI", 10, { 0, 0, 0, 0 }, 0, 5, 5, 5),
            { { "Title2", "Allowances:" }, { "Detail5", "A1" }, { "Detail6", "A3" }, { "Detail7", "A4" },
                { "Title3", "GIVING" } } },
        { "FEI union after allowances", "FEI", withDetails("FEI", 10, { 0, 3, 0, 0 }, 5, 0, 0, 0),
            { { "Title2", "Allowances:" }, { "Detail5", "A1" }, { "Detail6", "A2" }, { "Detail7", "A3" },
                { "Detail8", "A4" }, { "Title3", "Deductions:" }, { "Detail9", "UNION" } } },
    };
    // The details box must come out the same under every Print Zero text, so each row is checked
    // three times.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* printZero : { "Yes", "No", "" }) {
            const auto plan = QString::fromLatin1(row.type) == "FEI" ? &PlanFEI : &PlanINB;
            EXPECT_EQ(detailsBox(plan(row.values, reportOf(2018), QString::fromLatin1(printZero))), row.expected);
        }
    }
}

// An FEI payee names its allowances and never has their amounts: the names
// alone bring the allowance lines. INB still lists allowances only when they
// total above 0.
TEST(FieldPlans, FeiAllowanceNamesPrintWithoutAmounts)
{
    struct Row {
        const char* what;
        const char* type;
        std::array<const char*, 4> names;
        Fields expected;
    };
    const QString unionLine = QStringLiteral("AWU $52");
    const QString givingLine = QStringLiteral("Workplace Giving DGR(s) $25");
    const Row rows[] = {
        { "FEI one name", "FEI", { "Travel Allowance", "", "", "" },
            { { "Title2", "Allowances:" }, { "Detail5", "Travel Allowance" }, { "Title3", "Deductions:" },
                { "Detail9", unionLine }, { "Title4", givingLine } } },
        { "FEI four names", "FEI", { "Travel", "Meals", "Laundry", "Tools" },
            { { "Title2", "Allowances:" }, { "Detail5", "Travel" }, { "Detail6", "Meals" }, { "Detail7", "Laundry" },
                { "Detail8", "Tools" }, { "Title3", "Deductions:" }, { "Detail9", unionLine },
                { "Title4", givingLine } } },
        { "FEI first line is allowance 1's, the others only when named", "FEI", { "", "", "Laundry", "" },
            { { "Title2", "Allowances:" }, { "Detail5", "" }, { "Detail6", "Laundry" }, { "Title3", "Deductions:" },
                { "Detail9", unionLine }, { "Title4", givingLine } } },
        { "FEI without names", "FEI", { "", "", "", "" },
            { { "Title2", "Deductions:" }, { "Detail5", unionLine }, { "Title3", givingLine } } },
        { "INB names without a total", "INB", { "Travel", "Meals", "Laundry", "Tools" },
            { { "Title2", "Deductions:" }, { "Detail5", unionLine }, { "Title3", givingLine } } },
    };
    // Here the values come from PreparePaymentSummaryValues, so the union and giving lines are its
    // texts, built from the union name and the two amounts. With no allowance amounts, an FEI
    // payee gets allowance lines from the names alone; allowance 1's line is written, empty if
    // need be, as soon as any name is given.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CCards c = payeeOf(row.type);
        c.allow1Name = QString::fromUtf8(row.names[0]);
        c.allow2Name = QString::fromUtf8(row.names[1]);
        c.allow3Name = QString::fromUtf8(row.names[2]);
        c.allow4Name = QString::fromUtf8(row.names[3]);
        c.unionName = QStringLiteral("AWU");
        c.unionFees = 52;
        c.giving = 25;
        const Report report = reportOf(2018);
        const PdfValues values = PreparePaymentSummaryValues(c, report, PdfNamePattern());
        const auto plan = QString::fromLatin1(row.type) == "FEI" ? &PlanFEI : &PlanINB;
        for (const char* printZero : { "Yes", "No", "" })
            EXPECT_EQ(detailsBox(plan(values, report, QString::fromLatin1(printZero))), row.expected) << printZero;
    }
}

// Every choice of named allowances, with and without union fees and giving:
// the title and allowance 1's line come with any name, then the other names
// in order on the next lines; the deductions and giving follow them as for
// an INB payee whose allowances took as many lines.
TEST(FieldPlans, FeiAllowanceLinesFollowTheNamesGivenWhicheverTheyAre)
{
    const Report report = reportOf(2018);
    const QStringList names = { "Travel", "Meals", "Laundry", "Tools" };
    // Pointers to the four allowance-name members, so that bit i of the mask can set allowance
    // i+1's name.
    const std::array<QString CCards::*, 4> nameOf
        = { &CCards::allow1Name, &CCards::allow2Name, &CCards::allow3Name, &CCards::allow4Name };
    // named runs over all 16 choices of named allowances, bit i for allowance i+1. deductions uses
    // bit 0 for union fees and bit 1 for giving. For example, named 4 names only "Laundry", so the
    // expected lines are "" for allowance 1 and then "Laundry".
    for (int named = 0; named < 16; ++named) {
        for (int deductions = 0; deductions < 4; ++deductions) {
            CCards c = payeeOf("FEI");
            QStringList lines;
            for (int i = 0; i < 4; ++i) {
                const QString name = (named >> i & 1) ? names[i] : QString();
                c.*nameOf[size_t(i)] = name;
                // Allowance 1's line, empty or not, comes with any name at all. The others come
                // only when they are named.
                if (i == 0 ? named != 0 : !name.isEmpty())
                    lines.append(name);
            }
            c.unionName = QStringLiteral("AWU");
            c.unionFees = (deductions & 1) ? 52 : 0;
            c.giving = (deductions & 2) ? 25 : 0;
            const PdfValues values = PreparePaymentSummaryValues(c, report, PdfNamePattern());

            Fields expected;
            // The title cursor starts at Title2 and moves past "Allowances:" when there are
            // allowance lines, and past "Deductions:" when there are union fees. Giving takes
            // whatever title is left.
            int title = 2;
            if (!lines.isEmpty()) {
                expected[QStringLiteral("Title2")] = QStringLiteral("Allowances:");
                for (qsizetype i = 0; i < lines.size(); ++i)
                    expected[QStringLiteral("Detail%1").arg(5 + i)] = lines[i];
                title = 3;
            }
            if (c.unionFees > 0) {
                expected[QStringLiteral("Title%1").arg(title)] = QStringLiteral("Deductions:");
                // The union line goes to Detail5 when no allowance line took it, and otherwise to
                // Detail9, as for INB.
                expected[title == 2 ? QStringLiteral("Detail5") : QStringLiteral("Detail9")] = values.texts.unionFees;
                ++title;
            }
            if (c.giving > 0)
                expected[QStringLiteral("Title%1").arg(title)] = values.texts.giving;
            // Only "No" is used, since the earlier tests show the details box does not depend on
            // Print Zero.
            EXPECT_EQ(detailsBox(PlanFEI(values, report, QStringLiteral("No"))), expected)
                << "names " << named << ", deductions " << deductions;
        }
    }
}

// Title1 and Detail1 to Detail3 come straight from the prepared Lump Sum E texts, zero amounts
// included, but only while the card's lumpE is non-zero. Setting it to 0 drops all four, even
// under "Yes".
TEST(FieldPlans, LumpSumELinesOnlyWithALumpSumE)
{
    for (auto plan : { &PlanINB, &PlanFEI }) {
        CCards c = payeeOf("INB");
        c.lumpE = 300;
        c.lumpEYrMinus2 = 300;
        PdfValues v = plainValues(c);
        v.texts.lumpEYrMinus2 = QStringLiteral("Accrued in 2016 $300");
        v.texts.lumpEYrMinus3 = QStringLiteral("Accrued in 2015 $0");
        v.texts.lumpEPreYrMinus3 = QStringLiteral("Accrued prior to 2015 $0");
        Fields f = asMap(plan(v, reportOf(2018), QStringLiteral("No")));
        EXPECT_EQ(get(f, "Title1"), QStringLiteral("Details of Lump Sum E:"));
        EXPECT_EQ(get(f, "Detail1"), QStringLiteral("Accrued in 2016 $300"));
        EXPECT_EQ(get(f, "Detail2"), QStringLiteral("Accrued in 2015 $0"));
        EXPECT_EQ(get(f, "Detail3"), QStringLiteral("Accrued prior to 2015 $0"));

        v.card.lumpE = 0;
        f = asMap(plan(v, reportOf(2018), QStringLiteral("Yes")));
        for (const char* name : { "Title1", "Detail1", "Detail2", "Detail3" })
            EXPECT_EQ(get(f, name), std::nullopt) << name;
    }
}

// The payment type decides which number a business payee shows. "Voluntary Agreement" prints the
// ABN and no TFN, and "Labour Hire" prints the TFN and no ABN. A business payee keeps the "002"
// branch, because the "000" rule is INB's.
TEST(FieldPlans, BusinessPayeeShowsAbnOrTfnByPaymentType)
{
    CCards c = payeeOf("BUS");
    c.abn = QStringLiteral("53 004 085 616");
    c.busPaymentType = QStringLiteral("Voluntary Agreement");
    c.gross = 10;
    Fields f = asMap(PlanBUS(plainValues(c), reportOf(2018), QStringLiteral("No")));
    EXPECT_EQ(get(f, "ABN1"), QStringLiteral("53 004 085 616"));
    EXPECT_EQ(get(f, "TFN1"), std::nullopt);
    EXPECT_EQ(get(f, "PaymentType"), QStringLiteral("Voluntary Agreement"));
    EXPECT_EQ(get(f, "Gross1"), QStringLiteral("10"));
    EXPECT_EQ(get(f, "RESC1"), std::nullopt);
    EXPECT_EQ(get(f, "Branch1"), QStringLiteral("002"));

    c.busPaymentType = QStringLiteral("Labour Hire");
    f = asMap(PlanBUS(plainValues(c), reportOf(2018), QStringLiteral("No")));
    EXPECT_EQ(get(f, "ABN1"), std::nullopt);
    EXPECT_EQ(get(f, "TFN1"), QStringLiteral("123 456 782"));
}

// FromDate is built from the payment day, month and year as dd/MM/yyyy, not from the start day,
// and no ToDate is planned. Under "No" the zero tax-free amount is left out.
TEST(FieldPlans, EtpUsesThePaymentDate)
{
    CCards c = payeeOf("ETP");
    c.startDay = QStringLiteral("01");
    c.paymentDay = QStringLiteral("03");
    c.paymentMonth = QStringLiteral("04");
    c.paymentYear = QStringLiteral("2018");
    c.etpPaymentType = QStringLiteral("R");
    c.taxable = 900;
    const Fields f = asMap(PlanETP(plainValues(c), reportOf(2018), QStringLiteral("No")));
    EXPECT_EQ(get(f, "FromDate"), QStringLiteral("03/04/2018"));
    EXPECT_EQ(get(f, "ToDate"), std::nullopt);
    EXPECT_EQ(get(f, "Taxable1"), QStringLiteral("900"));
    EXPECT_EQ(get(f, "TaxFree1"), std::nullopt);
    EXPECT_EQ(get(f, "Code1"), QStringLiteral("R"));
}

// Pension amounts go to fields whose names contain spaces, such as "Tax Free" and "Tax Offset",
// and are written through the accessor members.
TEST(FieldPlans, PensionAmountsAndReversionaryMarkers)
{
    CCards c = payeeOf("PEN");
    c.taxedElement() = 1;
    c.untaxedElement() = 2;
    c.taxFreeComponent() = 3;
    c.taxOffset() = 4;
    c.arrearsTaxedElement() = 5;
    c.arrearsUntaxedElement() = 6;
    c.arrearsTaxFree() = 7;
    c.reversionaryIndicator() = QStringLiteral("Y");
    Fields f = asMap(PlanPEN(plainValues(c), reportOf(2018), QStringLiteral("No")));
    const std::pair<const char*, const char*> amounts[] = { { "TCTaxed", "1" }, { "TCUntaxed", "2" },
        { "Tax Free", "3" }, { "Tax Offset", "4" }, { "LSTaxed", "5" }, { "LSUntaxed", "6" }, { "LSTaxFree", "7" } };
    for (const auto& [name, value] : amounts)
        EXPECT_EQ(get(f, name), QString::fromLatin1(value)) << name;

    struct Row {
        int year;
        const char* flag;
        const char* printZero;
        std::optional<QString> yes, no;
    };
    const QString x = QStringLiteral("X");
    // The rows show the marker rules. Nothing is planned for 2017. For 2018, "Y" marks DBRISYes,
    // even with an empty Print Zero, and "N" marks DBRISNo. A 2019 row with a lowercase "y" gives
    // neither marker.
    const Row rows[] = { { 2017, "Y", "Yes", std::nullopt, std::nullopt }, { 2018, "Y", "", x, std::nullopt },
        { 2018, "N", "No", std::nullopt, x }, { 2019, "y", "Yes", std::nullopt, std::nullopt } };
    for (const Row& row : rows) {
        c.reversionaryIndicator() = QString::fromLatin1(row.flag);
        f = asMap(PlanPEN(plainValues(c), reportOf(row.year), QString::fromLatin1(row.printZero)));
        EXPECT_EQ(get(f, "DBRISYes"), row.yes) << row.year << row.flag;
        EXPECT_EQ(get(f, "DBRISNo"), row.no) << row.year << row.flag;
    }
}

// The payment date is joined as it is typed, with no padding, so "1", "2" and "2018" give
// "1/2/2018". A zero tax-free amount is left out under "No". other1 fills TCUntaxed, and the death
// benefit recipient goes in the "Tax Offset" field.
TEST(FieldPlans, SuperLumpSumsShareOnePlan)
{
    CCards c = payeeOf("SLS");
    c.taxable = 10;
    c.taxFree = 0;
    c.other1 = 30;
    c.deathBenefit() = QStringLiteral("D");
    c.deathBenefitRecipient() = QStringLiteral("Dependant");
    c.paymentDay = QStringLiteral("1");
    c.paymentMonth = QStringLiteral("2");
    c.paymentYear = QStringLiteral("2018");
    const Fields f = asMap(PlanSLS(plainValues(c), reportOf(2018), QStringLiteral("No")));
    EXPECT_EQ(get(f, "Date"), QStringLiteral("1/2/2018"));
    EXPECT_EQ(get(f, "TCTaxed"), QStringLiteral("10"));
    EXPECT_EQ(get(f, "Tax Free"), std::nullopt);
    EXPECT_EQ(get(f, "TCUntaxed"), QStringLiteral("30"));
    EXPECT_EQ(get(f, "Code1"), QStringLiteral("D"));
    EXPECT_EQ(get(f, "Tax Offset"), QStringLiteral("Dependant"));
    // For the same payee, the DAS plan must equal the SLS plan field for field and in the same
    // order.
    EXPECT_EQ(PlanDAS(plainValues(c), reportOf(2018), QStringLiteral("No")),
        PlanSLS(plainValues(c), reportOf(2018), QStringLiteral("No")));
}

} // namespace
