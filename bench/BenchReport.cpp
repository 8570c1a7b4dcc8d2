/*
 * Builds a synthetic report for the benchmarks in which every payee field is worked out from the
 * payee id by modular arithmetic over fixed tables, so the same id always yields the same payee.
 * benchTfn makes a nine-digit number whose weighted digit sum is a multiple of 11. payee uses it
 * for each payee, and benchReport adds fixed supplier and payer details, then inserts payees 1 to
 * n in ascending order. The remaining functions read the process's resident and peak memory from
 * /proc and reset the peak.
 */
#include "BenchReport.h"

#include "payees/PayeePEN.h"

#include <QFile>

#include <array>

namespace
{

// Each field indexes these tables by id, or by id divided by a different number, modulo the table
// size. Neighbouring payees therefore differ in name, street and place.
const std::array kSurnames { "Nguyen", "Smith", "O'Brien", "Papadopoulos", "Williams", "Kowalski-Brown", "Chen",
    "MacDonald", "Singh", "Fitzgerald", "Tran", "Anderson" };
const std::array kGivenNames { "Olivia", "Jack", "Charlotte", "William", "Ava", "Noah", "Amelia", "Thomas", "Isla",
    "Lachlan", "Mia", "Harrison" };
const std::array kStreets { "George Street", "Smith Street", "Flinders Lane", "Hay Street", "Brunswick Road",
    "Mitchell Highway" };
// A suburb with its state and a numeric postcode. Darwin's 800 is held as an int, so it has no
// leading zero.
struct Place {
    const char* suburb;
    const char* state;
    int postcode;
};
const std::array kPlaces { Place { "Sydney", "NSW", 2000 }, Place { "Darwin", "NT", 800 },
    Place { "Fitzroy", "VIC", 3065 }, Place { "Fremantle", "WA", 6160 }, Place { "Hobart", "TAS", 7000 },
    Place { "Toowoomba", "QLD", 4350 } };

// Zero-pads to at least two digits, so 7 gives "07"; a value of two or more digits passes through
// unchanged.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Payee id 7 traced: type kTypes[7] is PEN, surname kSurnames[7], first name kGivenNames[1] (7 /
// 7), and no second name because 7 is not a multiple of 3. The address is "8 Smith Street" in
// Darwin (7 / 5 = 1), and the birth date is 08/08/1957.
CCards payee(int id)
{
    // Indexed by id % 10, so four in every ten consecutive ids are INB and one each is ETP, BUS,
    // FEI, PEN, SLS and DAS.
    static const char* const kTypes[] = { "INB", "ETP", "INB", "BUS", "INB", "FEI", "INB", "PEN", "SLS", "DAS" };
    CCards p;
    p.payeeId = id;
    p.payeeType = QString::fromLatin1(kTypes[id % 10]);
    p.payrollNo = QStringLiteral("E%1").arg(id, 6, 10, QLatin1Char('0'));
    p.dataSource = QStringLiteral("Manual");
    p.tfn = benchTfn(id);
    p.surname = QString::fromLatin1(kSurnames[size_t(id) % kSurnames.size()]);
    p.firstName = QString::fromLatin1(kGivenNames[size_t(id / 7) % kGivenNames.size()]);
    p.secName = id % 3 == 0 ? QString::fromLatin1(kGivenNames[size_t(id / 3) % kGivenNames.size()]) : QString();
    p.addLine1
        = QStringLiteral("%1 %2").arg(1 + id % 250).arg(QString::fromLatin1(kStreets[size_t(id) % kStreets.size()]));
    if (id % 4 == 0)
        p.addLine2 = QStringLiteral("Unit %1").arg(1 + id % 40);
    const Place& place = kPlaces[size_t(id / 5) % kPlaces.size()];
    p.suburb = QString::fromLatin1(place.suburb);
    p.state = QString::fromLatin1(place.state);
    p.pCode = place.postcode;
    // Days stop at 28, so the day is valid in every month.
    p.dobDay = twoDigits(1 + id % 28);
    p.dobMonth = twoDigits(1 + id % 12);
    p.dobYear = QString::number(1950 + id % 50);
    p.startDay = QStringLiteral("01");
    p.startMonth = QStringLiteral("07");
    p.startYear = QStringLiteral("2017");
    p.endDay = QStringLiteral("30");
    p.endMonth = QStringLiteral("06");
    p.endYear = QStringLiteral("2018");
    p.paymentDay = twoDigits(1 + id % 28);
    p.paymentMonth = twoDigits(1 + id % 12);
    // When id % 12 is below 6 the month is 1 to 6 and takes 2018; otherwise it is 7 to 12 and
    // takes 2017. Every payment date therefore falls between the start 01/07/2017 and the end
    // 30/06/2018.
    p.paymentYear = id % 12 < 6 ? QStringLiteral("2018") : QStringLiteral("2017");
    p.origAmended = QStringLiteral("O");
    p.checked = QStringLiteral("Yes");
    p.taxWithheld = 8000 + id % 20000;
    p.gross = 45000 + id % 60000;
    // Never less than the tax withheld from it, at any payee number.
    p.taxable = p.taxWithheld + 4000 + id % 30000;
    p.taxFree = id % 5000;
    p.other1 = id % 700;

    // Only the branch for the payee's own type fills the type-specific fields. DAS has no branch,
    // so it keeps only the fields set above.
    const QString& type = p.payeeType;
    if (type == QLatin1String("INB")) {
        p.incomeType = QStringLiteral("Salary or Wages");
        p.totalAllow = id % 3000;
        // The allowance name is set only when the amount is non-zero; ids that are multiples of
        // 3000 get a zero amount and an empty name.
        p.allow1Name = p.totalAllow > 0 ? QStringLiteral("Car") : QString();
        p.allow1 = p.totalAllow;
        p.lumpA = id % 9 == 0 ? 1200 : 0;
        p.lumpAType = id % 9 == 0 ? QStringLiteral("R") : QString();
        p.rfbt = id % 11 == 0 ? 4300 : 0;
        p.resc = id % 6 == 0 ? 2500 : 0;
        p.giving = id % 13 == 0 ? 100 : 0;
        p.unionFees = id % 5 == 0 ? 480 : 0;
        p.unionName = id % 5 == 0 ? QStringLiteral("Workers Union") : QString();
        // The s57A answer belongs to a reportable fringe benefit; without one it is blank.
        p.fbtExempt = id % 11 == 0 ? QStringLiteral("N") : QStringLiteral(" ");
    } else if (type == QLatin1String("ETP")) {
        p.etpPaymentType = QStringLiteral("R");
    } else if (type == QLatin1String("BUS")) {
        p.busPaymentType = id % 20 == 3 ? QStringLiteral("Voluntary Agreement") : QStringLiteral("Labour Hire");
        p.abn = QStringLiteral("53004085616");
        p.resc = 1000;
    } else if (type == QLatin1String("FEI")) {
        p.incomeType = QStringLiteral("Foreign Income");
        p.cdep = 900; // foreign tax paid
        p.fbtExempt = QStringLiteral(" ");
    } else if (type == QLatin1String("PEN")) {
        p.incomeType = QStringLiteral("Superannuation Income Stream");
        p.cdep = 300;
        p.allow1 = 200;
        // The tax offset goes to payees under 60 only.
        p.allow2 = PenPayeeOlderThan59(p) ? 0 : 150;
        p.lumpAType = QStringLiteral("N");
    } else if (type == QLatin1String("SLS")) {
        // SLS ids end in 8. Id 18 is a multiple of 3, so it gets "Y", the estate text and zero
        // tax; id 8 gets "N".
        p.etpPaymentType = id % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N");
        p.spare1 = id % 3 == 0 ? QStringLiteral("Trustee of Deceased Estate") : QString();
        // Nothing is withheld from a payment to a deceased estate.
        if (id % 3 == 0)
            p.taxWithheld = 0;
    }
    return p;
}

} // namespace

// The product is taken in 64 bits: a payee number up to a report's million
// times 7919 does not fit in an int.
QString benchTfn(int payeeId)
{
    // Weights for the first eight digits, then weight 1 for the check digit. Whatever digit is
    // appended, the weighted sum of all nine digits is a multiple of 11.
    static const int weights[9] = { 10, 7, 8, 4, 6, 3, 5, 2, 1 };
    for (int attempt = 0;; ++attempt) {
        // spread lies between 0 and 89999998, so adding 10000000 always gives exactly eight
        // digits; each retry moves the number on by one.
        const qint64 spread = (qint64(payeeId) * 7919 + attempt) % 89999999;
        const QString digits = QString::number(10000000 + spread);
        int sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += digits[i].digitValue() * weights[i];
        // For payee 1 the digits are 10007919, with weighted sum 10+42+27+5+18 = 102. Since 102 %
        // 11 = 3, last = 8, giving 100079198 (102 + 8 = 110). A remainder of 1 would call for a
        // check digit of 10, so the loop tries the next number.
        const int last = (11 - sum % 11) % 11;
        if (last < 10)
            return digits + QString::number(last);
    }
}

Report benchReport(int payees)
{
    Report r;
    r.reportYear = QStringLiteral("2018");
    r.priorYear = QStringLiteral("2017");
    r.reportYearNumber = 2018;
    r.supplierAbn = QStringLiteral("53004085616");
    r.supplierName = QStringLiteral("Harbourside Payroll Services Pty Ltd");
    r.supplierContact = QStringLiteral("Jane Citizen");
    r.supplierPhone = QStringLiteral("02 9999 1234");
    r.supplierFax = QStringLiteral("02 9999 1235");
    r.fileReference = QStringLiteral("HPS-2018-01");
    r.supplierAddress1 = QStringLiteral("Level 12");
    r.supplierAddress2 = QStringLiteral("100 George Street");
    r.supplierSuburb = QStringLiteral("Sydney");
    r.supplierState = QStringLiteral("NSW");
    r.supplierPostcode = QStringLiteral("2000");
    r.supplierCountry = QString();
    r.supplierPostalAddress1 = QStringLiteral("GPO Box 1234");
    r.supplierPostalSuburb = QStringLiteral("Sydney");
    r.supplierPostalState = QStringLiteral("NSW");
    r.supplierPostalPostcode = QStringLiteral("2001");
    r.supplierEmail = QStringLiteral("payroll@harbourside.com.au");
    r.payerAbn = QStringLiteral("53004085616");
    r.payerBranch = QStringLiteral("1");
    r.payerName = QStringLiteral("Southern Cross Manufacturing Pty Ltd");
    r.payerTradingName = QStringLiteral("Southern Cross Fabrication");
    r.payerAddress1 = QStringLiteral("45 Industrial Drive");
    r.payerSuburb = QStringLiteral("Wetherill Park");
    r.payerState = QStringLiteral("NSW");
    r.payerPostcode = QStringLiteral("2164");
    r.payerContact = QStringLiteral("John Smith");
    r.payerPhone = QStringLiteral("02 9725 0000");
    r.payerFax = QStringLiteral("02 9725 0001");
    // Ids run from 1 to payees with no gaps, so the highest id equals the count. Passing 0 leaves
    // the payee map empty and every count 0.
    r.highestPayeeId = payees;
    // The counts as the Payee List leaves them in a saved report; every payee is checked.
    r.payeeCount = payees;
    r.payeeCountText = QString::number(payees);
    r.payeesChecked = payees;
    // Ids ascend, so each new key belongs after every existing one, which is the place the end()
    // hint names.
    for (int id = 1; id <= payees; ++id)
        r.payees.emplace_hint(r.payees.end(), id, payee(id));
    return r;
}

namespace
{

// Returns the first number after key on its /proc/self/status line, so "VmRSS:   12345 kB" gives
// 12345. It returns -1 if the file cannot be opened or no line starts with key, and 0 if the value
// does not parse.
qint64 statusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix(key);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

qint64 residentBytes()
{
    // VmRSS is the current resident set, given in kB, hence the factor of 1024.
    return statusKilobytes("VmRSS:") * 1024;
}

qint64 peakResidentBytes()
{
    // VmHWM is the resident high-water mark since the process started or the peak was last reset.
    return statusKilobytes("VmHWM:") * 1024;
}

bool resetPeakResident()
{
    // Writing 5 to clear_refs sets the peak back to the current resident size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // True only when the file opens for writing and its single byte is written in full.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
