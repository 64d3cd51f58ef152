#pragma once
// Every property of a land parcel ("Fasteignir á landeign"): request 537 in mode 1,
// one grid row a property with its status. From a row the user opens the property's
// card (refilled after it), its usage units, or the history of a deleted property.
// The link-record window opens it through SynaAllarFasteignir (fasteignagluggar.h).
#include <QDialog>
#include <QString>

#include <memory>

class QPushButton;

namespace Ui {
class frmAllarFasteignir;
}
namespace korvall {
class SpreadGrid;
}

class frmAllarFasteignir : public QDialog
{
    Q_OBJECT
public:
    explicit frmAllarFasteignir(QWidget *parent = nullptr);
    ~frmAllarFasteignir() override;

    // Set by the opener before the window is shown.
    QString Landnr;     // the parcel's land number (key)
    QString BirtLandnr; // the land number as shown

    korvall::SpreadGrid *sprFasteignir() const;
    QPushButton *cmdSkoda() const;
    QPushButton *cmdNotkunareiningar() const;
    QPushButton *cmdTilbaka() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SaekjaFasteignir();
    void cmdSkoda_Click();
    void cmdNotkunareiningar_Click();
    // The active row's property number (column 8), its number as shown (column 1)
    // and whether it is deleted; false when no row is active or its number is empty.
    bool valinEign(QString *fastanumer, QString *birtNumer, bool *eytt) const;
    void stillaStaerd();

    std::unique_ptr<Ui::frmAllarFasteignir> ui;
    bool m_loaded = false;
    bool m_stilli = false;
};
