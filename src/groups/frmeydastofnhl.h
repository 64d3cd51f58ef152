#pragma once
// The deletion window frmEydaStofnhl ("Eyða stofnhluta"): deletes a parcel created in
// a working database together with its names, owners and holders (Delete, 665), or
// registers a deletion notice (768) and marks the parcel deleted (685) or delivers it
// to the register keeper (257) (Notify). UndirbuaEydingu prepares it and decides
// whether it opens; it is modal, and its flag VerdurAdStadfesta lives in
// gEydingarstada() (groupsdoors.h), where the delivery window clears it.
#include "payload.h"

#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class frmEydaStofnhl;
}
namespace korvall {
class SpreadGrid;
}

class frmEydaStofnhl : public QDialog
{
    Q_OBJECT
public:
    explicit frmEydaStofnhl(QWidget *parent = nullptr);
    ~frmEydaStofnhl() override;

    // The parcel is in the user's own working database: Delete confirms it in the
    // register first. Shared with the delivery window (gEydingarstada()).
    static bool &VerdurAdStadfesta();
    // The notice goes to the register keeper by delivery (257) instead of 685.
    bool blSendakvd = false;

    // The preparation's steps: fills the window and sets its buttons. False when the
    // window is not to be shown (the refusal was given, or the parcel's state could
    // not be read).
    bool undirbua(const QString &landnr, const QString &birtLandnr);

    void butEyda_Click();
    void butTilkSysl_Click();
    void butTilbaka_Click();

    korvall::SpreadGrid *sprStofnhl() const;
    QComboBox *cmbDelSkyr() const;
    QLineEdit *txtNanar() const;
    QLabel *lblandnr() const;
    QPushButton *butEyda() const;
    QPushButton *butTilkSysl() const;
    QPushButton *butTilbaka() const;

private:
    // The checks both actions make first; false after the message that says why.
    bool athuga();
    QString landnr() const;
    korvall::Payload faersla() const;

    std::unique_ptr<Ui::frmEydaStofnhl> ui;
};

// Prepares the deletion window for the parcel and shows it modally, or refuses.
void UndirbuaEydingu(const QString &landnr, const QString &birtLandnr);
