#pragma once
// The rules of the ownership-parts grid sprEignir, without the window: which rows may
// be stored, what a store's result does to the grid, when "&Nýtt matsnr." may act, and
// what the usage-code lookup and the usage picker are given. The window applies them
// (frmnyrein_eignir.cpp); the record and its request are skraEiningar's (rowsaves.h).
#include <QString>

namespace korvall::buildingtable {

// The lowest valuation number of a unit: rows below it (new rows, rows of the
// computation not yet numbered) are never stored.
constexpr qlonglong kLaegstaMatsnumer = 2000000;

// Whether column 1 of a row holds a valuation number that may be stored: not blank,
// a whole number of digits only, at least kLaegstaMatsnumer.
bool erGiltMatsnumer(const QString &matsnumer);

// Whether "&Nýtt matsnr." may allocate a number for a row: it has none ("" or "0")
// and has a space number (column 3); the user holds UTHL_MATSNR and may change the
// data shown (a view-only window allocates nothing).
bool maFaNyttMatsnumer(const QString &matsnumer, const QString &eign, bool rettur, bool maBreyta);

// The status text of a usage code that has no text.
QString notkunEkkiTil(const QString &kodi);

// The first code the usage picker lists: the row's code, or 200 when it has none.
int fyrstaNotkun(const QString &kodi);

// What a store of the row (616) leaves: only a stored row turns black; 1 (the name of
// a sub-property may not change) reloads the grid, which restores the stored values.
struct EftirEignavistun
{
    bool svartur = false;
    bool endurhlada = false;
};
EftirEignavistun eftirEignavistun(int nidurstada);

} // namespace korvall::buildingtable
