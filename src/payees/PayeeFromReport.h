#pragma once

#include "report/CCards.h"

#include <QString>

// What a payee form takes from the report rather than from the payee: the
// INB and FEI forms show the Lump Sum E accrual years of the report's year
// and Save stores them (spare1, spare2). What else a form stores by the
// report's year (s57A before 2017, the reversionary indicator before 2018)
// its rules set, and Check All runs them too; nothing prints them in those
// years, so a change of year leaves the user's answer for a later year.

// The accrual years a form shows for a report year: "2016" and "2015" for
// "2018"; both empty for a year outside 2012 to 2027.
struct AccrualYears {
    QString minus2;
    QString minus3;
};
AccrualYears LumpSumEAccrualYears(const QString& reportYear);

// A payee brought in from a file, or printed, as its form would keep it once
// opened and saved with nothing changed: each member its form takes from the
// report that the payee holds empty gets the form's value. A value the
// payee holds is never changed.
void CompleteFromReport(CCards& payee, const QString& reportYear);

// A payee moved to another report year (Change Year): each member its form
// takes from the report gets the value the form shows in that year, whatever
// the payee held, as the form opened and saved there would store it. Only
// those members change.
void MoveToReportYear(CCards& payee, const QString& reportYear);
