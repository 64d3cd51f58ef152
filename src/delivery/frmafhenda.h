#pragma once
// The delivery window frmAfhenda ("Afhending gagna"): one parcel's working data handed
// to the register keeper (257), to the district commissioner (642), back to the user it
// came from (897), or confirmed into the register (108). Modal, tag "vg"; prepared by
// UndirbuaAfhendingu (afhending.h), which chooses the one action button of the mode.
//
//   frmafhenda.cpp           the window, its preparation, "Til baka" and the rejection
//   frmafhenda_afhenda.cpp   the deliveries (257, 642) and the processing-group steps
//   frmafhenda_stadfesta.cpp the confirmation in the register (108)
#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class ListaSafn;
namespace korvall {
class SpreadGrid;
}

class frmAfhenda : public QDialog
{
    Q_OBJECT
public:
    explicit frmAfhenda(QWidget *parent = nullptr);
    ~frmAfhenda() override;

    // The window while it is loaded, or null.
    static frmAfhenda *loaded();

    // The preparation for the parcel (the steps of UndirbuaAfhendingu before the window
    // shows): false when the window must not show (the parcel is not in the working
    // database, or a member of its group failed the check).
    bool undirbua(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                  const QString &birtLandnr);

    // The land number every request takes: the tag of txtPLandnr.
    QString landnr() const;
    QString birtLandnr() const;
    // The mode the window was prepared in (mode 3 turned 1 for a new parcel).
    int hamur() const { return m_hamur; }

    // -- Controls by their system names.
    QLabel *labSveit() const { return m_labSveit; }
    QLineEdit *txtPLandnr() const { return m_txtPLandnr; }
    QLineEdit *txtPHeiti() const { return m_txtPHeiti; }
    QLineEdit *txtINotId() const { return m_txtINotId; }
    QLineEdit *txtPNafnNot() const { return m_txtPNafnNot; }
    korvall::SpreadGrid *sprVinnugr() const { return m_sprVinnugr; }
    QPlainTextEdit *fpAth() const { return m_fpAth; }
    QLineEdit *fpFlokkur() const { return m_fpFlokkur; }
    QLabel *labSkyring() const { return m_labSkyring; }
    QPushButton *Command1(int index) const;
    QPushButton *Command2() const { return m_Command2; }

    void Command1_Click(int index);
    void Command2_Click();

public slots:
    // Esc and the close box go back as "Til baka" does.
    void reject() override;

private:
    void tilBaka();
    void fravisa();
    void afhenda(int index);
    void stadfesta();

    // Pieces of the delivery (frmafhenda_afhenda.cpp).
    bool eftirlitTiltaekt(int adgerd) const;
    bool landupplysingaskref(const QString &kodi, bool &afram);
    bool hopskref(int adgerd, const QString &kodi);
    void ljukaAfhendingu(int adgerd, const QString &kodi, bool landupplysingar);
    bool spyrjaUmMottokulista(const QString &spurning);

    // Pieces of the confirmation (frmafhenda_stadfesta.cpp).
    void geymaStadfestingu(const QString &kodi);
    bool afhendaMedlimTilSyslumanns(const ListaSafn &medlimir, const QString &kodi, bool tokst);
    void synaFasteignaskra(bool tokst);

    // Closes the window and the windows of the finished work.
    void lokaEftirAfhendingu(bool medVillulista);
    QString athugasemd() const;
    QString kodi() const;

    void velja(int hamur);

    static QPointer<frmAfhenda> s_loaded;

    QLabel *m_labSveit = nullptr;
    QLineEdit *m_txtPLandnr = nullptr;
    QLineEdit *m_txtPHeiti = nullptr;
    QLineEdit *m_txtINotId = nullptr;
    QLineEdit *m_txtPNafnNot = nullptr;
    korvall::SpreadGrid *m_sprVinnugr = nullptr;
    QPlainTextEdit *m_fpAth = nullptr;
    QLineEdit *m_fpFlokkur = nullptr;
    QPushButton *m_Command2 = nullptr;
    QLabel *m_labSkyring = nullptr;
    QPushButton *m_Command1[5] = {};
    int m_hamur = 0;
};

namespace korvall::delivery {
// Unloads the link-record window when it is open (it is of another subsystem).
void lokaTengiglugga();
} // namespace korvall::delivery
