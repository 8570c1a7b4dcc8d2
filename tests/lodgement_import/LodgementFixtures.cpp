/*
 * Builds lodgement files by hand for the reader tests. Each record is 628 blanks with values
 * written over them at 0-based positions. file() puts together the five header records, the payee
 * records and a FILE-TOTAL record, whose count defaults to the payees plus six. payersFile and
 * withRecordAt splice records into files made this way and write a new FILE-TOTAL for the result.
 * reportDifferences turns the stored values that visitReportHead and visitReportTail visit into
 * text, so that a failed report comparison says where the reports differ.
 */
#include "lodgement_import/LodgementFixtures.h"

#include "report/Report.h"

#include <QStringList>

#include <type_traits>

namespace fixture {

QByteArray record(std::initializer_list<Placed> values)
{
    // Each value overwrites as many bytes as it holds at its position. Values given later win
    // where two overlap.
    QByteArray r(628, ' ');
    for (const auto& [position, value] : values)
        r.replace(position, value.size(), value);
    return r;
}

QByteArray payeeRecord(const QByteArray& identifier, std::initializer_list<Placed> values)
{
    QByteArray r = record(values);
    // The first seven bytes become "628" and the first four characters of the identifier,
    // overwriting any value placed there.
    r.replace(0, 7, "628" + identifier.left(4));
    return r;
}

QByteArray headerRecords(const QByteArray& year, const QByteArray& version)
{
    // The year is written after four fixed characters at 29, so it starts at 33.
    const QByteArray identRegister1 = record({
        { 0, "628IDENTREGISTER1" },
        { 17, "53004085616" },
        { 28, "P" },
        { 29, "3006" + year },
        { 37, "EAP" },
        { 40, version },
    });
    const QByteArray identRegister2 = record({
        { 0, "628IDENTREGISTER2" },
        { 17, "  Acme Payroll  Services" },
        { 217, "Jane Citizen" },
        { 255, "02 9999 1234" },
        { 270, "02 9999 5678" },
        { 285, "REF-01" },
    });
    const QByteArray identRegister3 = record({
        { 0, "628IDENTREGISTER3" },
        { 17, "1 George Street" },
        { 55, "Level 2" },
        { 93, "Sydney" },
        { 120, "NSW" },
        { 123, "2000" },
        { 127, "Australia" },
        { 147, "PO Box 1" },
        { 185, "Box Line 2" },
        { 223, "Darwin" },
        { 250, "NT" },
        { 253, "800 " },
        { 257, "Australia" },
        { 277, "pay@acme.com.au" },
    });
    // The IDENTITY record: payer ABN at 11, branch "001" at 22, year at 25. Tests overwrite the
    // branch at 3 * 628 + 22.
    const QByteArray identity = record({
        { 0, "628IDENTITY" },
        { 11, "00004085616" },
        { 22, "001" },
        { 25, year },
        { 29, "Acme Pty Ltd" },
        { 229, "Acme Trading" },
        { 429, "2 Smith St" },
        { 467, "Level 3" },
        { 505, "Alice Springs" },
        { 532, "NT" },
        { 535, "0870" },
        { 539, "Australia" },
        { 559, "John Smith" },
        { 597, "08 8999 0000" },
        { 612, "08 8999 0001" },
    });
    const QByteArray software = record({
        { 0, "628SOFTWARE" },
        { 11, "COMMERCIAL Torvek Quillastrand" },
    });
    // Five records, 3140 bytes. With FILE-TOTAL added, a file with no payees has six records, the
    // default count.
    return identRegister1 + identRegister2 + identRegister3 + identity + software;
}

QByteArray fileTotal(qint64 count)
{
    // The count is padded on the left with zeros to eight digits: 7 becomes "00000007".
    return record({ { 0, "628FILE-TOTAL" }, { 13, QByteArray::number(count).rightJustified(8, '0') } });
}

QByteArray file(const QList<QByteArray>& payees, const QByteArray& year, const QByteArray& version, qint64 count)
{
    QByteArray text = headerRecords(year, version);
    for (const QByteArray& payee : payees)
        text += payee;
    // A negative count means the payees plus the five header records and FILE-TOTAL itself.
    return text + fileTotal(count < 0 ? payees.size() + 6 : count);
}

namespace {

// IDENTREGISTER1 to 3, the three records that open every file.
constexpr qsizetype kSupplierRecords = 3 * 628;

// The file with its FILE-TOTAL record replaced by one counting every record.
QByteArray recounted(const QByteArray& withoutFileTotal)
{
    // Counts whole 628-byte records and adds one for the new FILE-TOTAL. Ten records in, a count
    // of 11 out.
    return withoutFileTotal + fileTotal(withoutFileTotal.size() / 628 + 1);
}

} // namespace

QByteArray payersFile(const QList<QByteArray>& files)
{
    // Each file is taken without its three supplier records and its closing FILE-TOTAL. Two
    // seven-record files give 3 + 3 + 3 records, plus a FILE-TOTAL counting 10.
    QByteArray text = files.isEmpty() ? QByteArray() : files.first().left(kSupplierRecords);
    for (const QByteArray& file : files)
        text += file.mid(kSupplierRecords, file.size() - kSupplierRecords - 628);
    return recounted(text);
}

QByteArray withRecordAt(const QByteArray& file, qsizetype index, const QByteArray& record)
{
    // Drops the old FILE-TOTAL, inserts the record before record index, and then counts again.
    QByteArray text = file.left(file.size() - 628);
    text.insert(index * 628, record);
    return recounted(text);
}

namespace
{

// Every value the report file stores, as text, in its order.
QStringList storedValues(const Report& report)
{
    QStringList values;
    // Turns each visited value into text by its type: QString as it is, QByteArray as UTF-8,
    // anything else through QString::number.
    const auto add = [&](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, QString>)
            values << value;
        else if constexpr (std::is_same_v<Value, QByteArray>)
            values << QString::fromUtf8(value);
        else
            values << QString::number(value);
    };
    visitReportHead(report, add);
    visitReportTail(report, add);
    return values;
}

} // namespace

std::string reportDifferences(const Report& expected, const Report& actual)
{
    const QStringList before = storedValues(expected);
    const QStringList after = storedValues(actual);
    QStringList differences;
    // Compares the two lists position by position and numbers each difference from 1.
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            differences << QStringLiteral("value %1: '%2' became '%3'").arg(i + 1).arg(before[i], after[i]);
    }
    // Payees and the values the report file does not hold are checked as wholes, so a failure
    // there is only named, not detailed.
    if (expected.payees != actual.payees)
        differences << QStringLiteral("the payees differ");
    if (expected.openState != actual.openState || expected.fileGenerated != actual.fileGenerated)
        differences << QStringLiteral("a value not stored differs");
    return differences.join(QStringLiteral("; ")).toStdString();
}

} // namespace fixture
