#pragma once
// "Eyða matshluta": deletes a valuation part once no valuation unit is left in it.
// The window lists the part's units (387), deletes them one at a time through the
// reasons dialog frmEydaFast (which sends 592), listing again after each, and deletes
// the part itself (388) once the list is empty. The base-record window opens it
// modally and closes itself when it returns.
#include "payload.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class frmEydaMhl;
}

constexpr int32_t LISTA_EININGAR_FYRIR_EYDINGU = 387;
constexpr int32_t EYDA_MATSHLUTA = 388;

namespace korvall::valuation {

// One reply line of 387: a unit of the part.
struct EiningTilEydingar
{
    QString Matseining;  // 1: the unit number
    QString Epilog;      // 3
    QString Fepilog;     // 4
    QString Texti;       // 5: usage text
    bool feitletrad = false; // 6: the value 1; anything else (blank, text) is plain
    QString heiti;       // 7 and 8, joined by a blank: the unit's name
    QString Fasteignanr; // 9: the property number
};

EiningTilEydingar lesaEininguTilEydingar(const QString &line);

// The text of 387 and 388: the part number first, then the land number, each
// followed by ";".
korvall::Payload matshlutalykill(const QString &mhlnr, const QString &landnr);

} // namespace korvall::valuation

class frmEydaMhl : public QDialog
{
    Q_OBJECT
public:
    explicit frmEydaMhl(QWidget *parent = nullptr);
    ~frmEydaMhl() override;

    // Set by the opener before the window is shown.
    QString Landnr;     // the parcel's land number (key)
    QString BirtLandnr; // the land number as displayed
    QString Mhlnr;      // the part to delete
    QString heiti;      // the part's name

    // Lists the part's units into lstEignir and sets the two delete buttons.
    void ListaEiningarMatshluta(const QString &landnr, const QString &mhlnr);
    // 388; true when the part was deleted.
    bool EydaMatshluta(const QString &mhlnr, const QString &landnr);

    void cmdEyda_Click();
    void cmdAfram_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmEydaMhl> ui;
    bool m_hladid = false;
};
