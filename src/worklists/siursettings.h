#pragma once
// The delivered-data list's filter choices as the user's settings keep them (section
// "Síur"): the municipality range, the ticked categories and the parcel types. The
// dialogs read and write them here; the list's request and its range label read them.
#include "landfilter.h"

#include <QList>
#include <QString>
#include <optional>

class SiurSettings
{
public:
    // The stored bounds ("0000-00: Reykjavík"); empty when none is stored.
    static QString fromMuni();
    static QString toMuni();
    // Stores the whole country ("0000-00: Reykjavík" to "8999-99: Tilraunasveit") when
    // no lower bound is stored; the first delivered-data list does this.
    static void storeDefaultRange();
    static void saveRange(const QString &from, const QString &to);
    // The part of a stored bound a request carries ("0000-00").
    static QString boundOf(const QString &stored);
    // The text of the list's range label labSvfn.
    static QString rangeLabel(const QString &from, const QString &to);

    // The stored category marks ("|1|0|1", " " when none): sent with request 273.
    static QString categoryMarks();
    // Whether box k (from 1, in the server's order) is stored ticked or cleared; none
    // when the stored marks say nothing of it (the box stays ticked).
    static std::optional<bool> storedTick(const QString &marks, int k);
    static QString marksOf(const QList<korvall::CategoryBox> &boxes);
    static void saveCategories(const QList<korvall::CategoryBox> &boxes);

    // The stored parcel types ("1|1|1|0"); a value the dialog never wrote ticks every box.
    static korvall::ParcelTypes storedTypes();
    static korvall::ParcelTypes typesOf(const QString &stored);
    static QString textOf(const korvall::ParcelTypes &types);
    static void saveTypes(const korvall::ParcelTypes &types);
};
