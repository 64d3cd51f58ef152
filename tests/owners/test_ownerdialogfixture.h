#pragma once
// The owner dialog against the fake server, on the overview's host window: the
// answers of the rights (114), the register's owners (288), the name lookup (153) and
// the share sums (196, 197) set per test; the dialog opened as the link-record window
// leaves it, and driven by key and focus as the user does.
#include "overviewfixture.h"

#include <QPointer>

class InsEig;

namespace eigandi {

inline const QString kFastanumer = QStringLiteral("2301501");
inline const QString kKennitala = QStringLiteral("0101302989");
inline const QString kNafn = QStringLiteral("Jón Jónsson");

class OwnerDialog : public yfirlit::Overview
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 114 on STADFESTA_STOFNHLUTA with gEigandaLykill answers `svar`.
    void rettindi(int svar);
    // 288 on the key answers `svar` owners (sql: the request fails).
    void eigendurISkra(const QString &lykill, int svar, int sql = 0);
    // 153 finds this name for the identity number (an empty name: nobody found).
    void nafn(const QString &kennitala, const QString &nafn);
    // 196 (seven characters) or 197 answers this share-sum line.
    void hlutasumma(const QString &lykill, const QString &lina);

    // A dialog of mode gEigandaHamur, shown and active, as the window opens it for a
    // new owner.
    InsEig *opna();
    // A new owner of the property's record, a quarter of it left to register: the dialog
    // opened, its confirmation to be answered Yes; the server answers 552 with result.
    void nyrEigandi(int result);
    // Makes the dialog the active window (a modal one shown by exec included).
    static void virkja(QWidget *dialog);

    // The dialog of this test, or the modal one on show.
    InsEig *opinn() const;
    QString texti(const char *reitur) const;
    QString fokus() const;
    // Types into a field that has the focus, from its start.
    void slaInn(const char *reitur, const QString &texti);
    // The whole road of a new owner by the keyboard: the owner number and Enter, the
    // identity number and Enter, the share (when given, else the one proposed) and
    // Enter, and Enter on "&Staðfesta".
    void skraAlla(const QString &numer, const QString &kennitala, const QString &hlutur = QString());
    // A key on the focused widget.
    void lykill(Qt::Key k);
    // The focus taken away from the focused field by a click on `til`.
    void fara(const char *til);
    // The field's text colour across a grid row, when all its cells share one.
    QColor litur(int rod) const;

    QPointer<InsEig> dialog;
};

} // namespace eigandi
