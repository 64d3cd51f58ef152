#pragma once
// The window frmEignaskipting ("Prósentur eignaskiptingar"): the percentages a division
// declaration states for each valuation unit of one valuation part, beside the ones
// the server computes. The user types the entered percentages (or copies them from
// the computed ones or from another column) and each changed row is saved at once
// (850) with the declaration's document number; the window picks the declaration when
// the part has several, opens its scanned copy in the register keeper's document web
// service, and steps to the hub's next or previous part with Page Down and Page Up.
// Modeless, owned by the main window, one instance.
#include "clsskjolesk.h"
#include "freshstart.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class frmEignaskipting : public QDialog
{
    Q_OBJECT
public:
    static frmEignaskipting *loaded();
    static void unloadWindow();
    // The menu's "Skrá Esk prósentur": the members set and the part loaded into a new
    // window, shown modeless. An open window given another part saves its changed row
    // and starts afresh for the new one; given the part it shows, it only comes forward.
    static void Opna(const QString &vLandnr, const QString &vbirtLandnr, const QString &vmhlnr,
                     const QString &vheinum);

    ~frmEignaskipting() override;

    QString vLandnr;     // the parcel's internal land number
    QString vbirtLandnr; // the land number as shown
    QString vmhlnr;      // the valuation part
    QString vheinum;     // the part's name number

    // The document number encoded for the document web service.
    static QString VarpaRequest(const QString &pSstr);

    // -- Controls by their system names.
    korvall::SpreadGrid *sprProsentur() const { return m_sprProsentur; }
    QLineEdit *txtskjalnr() const { return m_txtskjalnr; }
    QLabel *lblheiti() const { return m_lblheiti; }
    QLabel *lblLandnr() const { return m_lblLandnr; }
    QLabel *lblMhlnr() const { return m_lblMhlnr; }
    QLabel *lblsumMhl() const { return m_lblsumMhl; }
    QLabel *lblsumLod() const { return m_lblsumLod; }
    QLabel *lblsumhus() const { return m_lblsumhus; }
    QPushButton *cmdsamthykkja() const { return m_cmdsamthykkja; }
    QPushButton *cmdloka() const { return m_cmdloka; }
    QPushButton *cmdskoda() const { return m_cmdskoda; }
    QMenu *mnueskadgerdir() const { return m_mnueskadgerdir; }

    // -- Handlers.
    void Form_Load();
    void cmdsamthykkja_Click();
    void mnuAfritafraLodIhus_Click();
    void mnuAfritaFraMhlIhus_Click();
    void cmdskoda_Click();
    // "Til baka", Escape and the close box: a changed row is saved first; a refused
    // save keeps the window.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmEignaskipting(QWidget *parent = nullptr);
    void setjaUppToflu();
    void Saekjamatseiningar(const QString &landnr, const QString &mhlnr);
    void veljaSkjal();
    void synaSkjal(const QString &skjalnr);
    bool StadfestaBreyttaLinu(int lina);
    void FaraMilliMatshluta(int skref);
    // The typed cell taken in and a changed row saved, as leaving the cell does; false
    // when the save was refused.
    bool vistaBreyttaLinu();
    void synaSamtolur();
    enum class Afritun { Reiknadar, LodIHus, MhlIHus };
    void fjoldaadgerd(Afritun afritun);
    void sprProsentur_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void sprProsentur_KeyDown(int *key, Qt::KeyboardModifiers shift);
    void sprProsentur_RightButtonDown(int col, int row, const QPoint &pos);
    void txtskjalnr_Change(const QString &texti);
    void lokaVidVirkjun();

    static QPointer<frmEignaskipting> s_instance;
    korvall::SpreadGrid *m_sprProsentur;
    QLineEdit *m_txtskjalnr;
    QLabel *m_lblheiti;
    QLabel *m_lblLandnr;
    QLabel *m_lblMhlnr;
    QLabel *m_lblsumMhl;
    QLabel *m_lblsumLod;
    QLabel *m_lblsumhus;
    QPushButton *m_cmdsamthykkja;
    QPushButton *m_cmdloka;
    QPushButton *m_cmdskoda;
    QMenu *m_mnueskadgerdir;
    QAction *m_mnuAfritafraLodIhus;
    QAction *m_mnuAfritaFraMhlIhus;

    korvall::FreshStart m_fersk;
    QList<clsSkjolEsk> coESK;
    bool m_linaBreytt = false;     // a cell of the current row changed since its save
    bool m_lokaVidVirkjun = false; // the user declined to go on without a declaration
    int m_upptekinn = 0;           // a load, a save or a message of the window is under way
    int m_nuverandiLina = 0;
};
