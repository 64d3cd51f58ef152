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
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class ListaSafn;
namespace korvall {
class SpreadGrid;
class WholeAction;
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
    // What the working database holds of a parcel: the delivery state's rows, or the
    // land-information state and its category.
    struct Vinnugogn
    {
        bool landupplysingar = false;
        QString flokkur;
        QStringList linur;
    };
    // The first steps of the preparation: false when the parcel is not in the user's
    // working database (nothing is said).
    bool finna(const QString &landnr, Vinnugogn &gogn);
    // The rest of the preparation, for a parcel found.
    bool stilla(const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                const QString &birtLandnr, const Vinnugogn &gogn);

    void tilBaka();
    void fravisa();
    void afhenda(int index);
    void stadfesta();

    // Pieces of the delivery (frmafhenda_afhenda.cpp).
    enum class Hopskref { Afram, Lokid, Mistokst };
    bool eftirlitTiltaekt(int adgerd) const;
    void landupplysingaskref(korvall::WholeAction &heild, const QString &kodi, bool &afram);
    Hopskref hopskref(korvall::WholeAction &heild, int adgerd, const QString &kodi);
    void ljukaAfhendingu(korvall::WholeAction &heild, int adgerd, const QString &kodi, bool landupplysingar);
    bool spyrjaUmMottokulista(const QString &spurning);

    // Pieces of the confirmation (frmafhenda_stadfesta.cpp).
    void geymaStadfestingu(korvall::WholeAction &heild, const QString &kodi);
    bool afhendaMedlimTilSyslumanns(std::unique_ptr<korvall::WholeAction> &heild, const ListaSafn &medlimir,
                                    const QString &kodi);
    void synaFasteignaskra(bool tokst);
    // The confirmation the member's delivery carried went back with it: the window shows
    // the confirmation again, as the user left it, and says so.
    void stadfestinguAftur();

    // Closes the window and the windows of the finished work.
    void lokaEftirAfhendingu(bool medVillulista);
    QString athugasemd() const;
    QString kodi() const;

    void velja(int hamur);
    // The parcel's case as the window opens on it: its hub's when the hub is open on it
    // in the working database, else its state record's.
    static std::optional<int> malLandeignar(const QString &landnr);
    // The parcel's case, read as the window was prepared; when it could not be read,
    // says so naming the parcel and gives nothing: no work goes under case 0.
    std::optional<int> malsnr();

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
    // The parcel's case, taken as the window was prepared for it: its log records and
    // the rejection go under it. Nothing when it could not be read.
    std::optional<int> m_malsnr;
    // A confirmation that turned the window into a member's delivery: its transaction
    // stays open for that delivery, and is rolled back when the window goes without it.
    std::unique_ptr<korvall::WholeAction> m_opinHeild;
    // The confirmation that turned the window into the member's delivery, as the window
    // showed it: what the window goes back to when the transaction goes back without
    // the member's delivery.
    struct Stadfesting
    {
        QString landnr;
        QString birtLandnr;
        QString heiti;
        QString sveit;
        QString athugasemd;
        QString flokkur;
    };
    std::optional<Stadfesting> m_stadfesting;
};

namespace korvall::delivery {
// Unloads the link-record window when it is open (it is of another subsystem).
void lokaTengiglugga();
} // namespace korvall::delivery
