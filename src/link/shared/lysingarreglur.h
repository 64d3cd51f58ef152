#pragma once
// The rules of the building description (the tab "&Lýsing" of the building table),
// without the window: the keyboard path through its fields, the building-stage date as
// leaving the field completes it, the registration-table date's check, and the checks
// "Stað&festa" makes before the description is sent (418). The record itself is
// lysingarFaersla (rowsaves.h).
#include <QDate>
#include <QString>

namespace korvall::buildingtable {

// The field the Enter key moves to from the field named reitur: the lists, the counts,
// the building stage, its date, the year and the lifts, and from "txtILyftur" back to
// "cmbAfst". Empty for a field off the path (the valuation stage and its date).
QString naestiLysingarreitur(const QString &reitur);

// The building-stage date as it is left with a change pending: the day, month and year
// at their places in the shown text (characters 1-2, 4-5, 7-10) completed from today
// where a part is missing, a day past the month's end pulled back to it, and shown
// again day, month, year with the date sign. idag: today (invalid: the real date).
QString fullgeraByggingardags(const QString &synt, QChar merki, const QDate &idag = QDate());

// Whether the registration-table date may stand: a date, and not after today.
bool skranDagsLeyfd(const QDate &dags, const QDate &idag);

// A building stage of "4" to "7" wants a building year; a year empty or "0" is none.
bool stigKrefstArs(const QString &stigsstafur);
bool arOsett(const QString &byggar);

// What "Stað&festa" must do before the description goes out, in this order.
struct Stadfestingarathugun
{
    bool spyrjaUmStig = false;  // no stage chosen: ask whether that is meant
    bool arFramITimann = false; // the building year is after this year: refused
    bool vantarAr = false;      // a stage of 4 or more without a year: told, saved all the same
};
// stigsstafur: the first character of the building stage's text (empty: none chosen);
// byggar: the building year as shown; iAr: this year.
Stadfestingarathugun athugaStadfestingu(const QString &stigsstafur, const QString &byggar, int iAr);

} // namespace korvall::buildingtable
