#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <string>
#include <utility>

struct Report;

// Lodgement files for the reader's tests, built by hand: every value is put
// at its 0-based position in a record of 628 blanks, so the fixtures do not
// depend on the writer.
namespace fixture {

using Placed = std::pair<int, QByteArray>;

// A record of 628 blanks with the values put at their positions.
QByteArray record(std::initializer_list<Placed> values);

// A payee record: "628", the identifier, then the values.
QByteArray payeeRecord(const QByteArray& identifier, std::initializer_list<Placed> values);

// The five header records of a file of the year and version text, with
// every header field set (see the .cpp for the values).
QByteArray headerRecords(const QByteArray& year = "2018", const QByteArray& version = "FEMPA013.0");

// "628FILE-TOTAL" and the count as eight digits.
QByteArray fileTotal(qint64 count);

// A whole file: headers, the payee records and FILE-TOTAL with their count
// (the number of records plus 6 unless another count is given).
QByteArray file(const QList<QByteArray>& payees, const QByteArray& year = "2018",
    const QByteArray& version = "FEMPA013.0", qint64 count = -1);

// One file of several payers, as other writers make it, joined from files
// of one payer each (the program's own): the first file's supplier records
// (IDENTREGISTER1 to 3) once, then each file's IDENTITY, SOFTWARE and payee
// records, then FILE-TOTAL counting every record. The join of one file is
// that file.
QByteArray payersFile(const QList<QByteArray>& files);

// The file with the record put in as record index (0-based) and FILE-TOTAL
// counting every record.
QByteArray withRecordAt(const QByteArray& file, qsizetype index, const QByteArray& record);

// Where two reports differ, each value in the order the report file stores
// them (numbered from 1), then their payees and the values not stored; empty
// when they are alike.
std::string reportDifferences(const Report& expected, const Report& actual);

} // namespace fixture
