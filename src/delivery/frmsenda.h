#pragma once
// The send-on window frmSenda ("Senda gögn áfram"): one parcel's working data sent
// into another user's working database (507); a user with SENDA_NOTENDA may change
// the origin user of the data (406), and one who also holds BREYTAUPPRUNA may move
// everything one user originated to another (875). A fixed child of the main window
// with the tag "vg", one instance, shown modeless by opna (the hub's "Senda á&fram"
// through AfhendaEdaSenda). The requests and their texts are in senda.h.
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmSenda : public QWidget
{
    Q_OBJECT
public:
    // Loads a fresh window for the parcel (an open one goes first), fills it as the
    // hub's "Senda á&fram" does and shows it: the displayed land number and the land
    // number (its tag), the name, the sender (the previous holder, else the acting user
    // of the main window's panels) and the parcel's kept comment (762). The focus goes
    // to the recipient.
    static frmSenda *opna(const QString &landnr, const QString &heiti, const QString &birtLandnr,
                          const QString &fyrriVidtakandi);
    // The loaded window, or null.
    static frmSenda *loaded();
    // Removes the window at once (end of the program, tests).
    static void unloadWindow();

    ~frmSenda() override;

    // Fills lstNot with the users who may receive the parcel (765), without showing
    // it; strRofi "1" sends a choice to the origin field, "2" to the recipient.
    void FaNotList(const QString &strlnr, const QString &strRofi);

    // The land number every request takes: the tag of txtPLandnr.
    QString landnr() const;
    // The origin as the server reported it at the first activation, and the recipient
    // as it stood then: the baselines against which a change is judged.
    QString upphafsUppruni() const { return UpphafsUppruni; }
    QString upphafsMottakandi() const { return UpphafsMottakandi; }

    // -- Controls by their system names.
    QLineEdit *txtPLandnr() const { return m_txtPLandnr; }
    QLineEdit *txtPHeiti() const { return m_txtPHeiti; }
    QLabel *lbUppruni() const { return m_lbUppruni; }
    QLineEdit *txtIUppruni() const { return m_txtIUppruni; }
    QLabel *txtPNafnUpp() const { return m_txtPNafnUpp; }
    QPushButton *ButUnot() const { return m_ButUnot; }
    QLineEdit *txtINotId() const { return m_txtINotId; }
    QLabel *txtPNafnNot() const { return m_txtPNafnNot; }
    QLineEdit *txtINyrNot() const { return m_txtINyrNot; }
    QLabel *txtPNafnMott() const { return m_txtPNafnMott; }
    QPushButton *butLNot() const { return m_butLNot; }
    QListWidget *lstNot() const { return m_lstNot; }
    QPlainTextEdit *fpAth() const { return m_fpAth; }
    QCheckBox *chkuppruni() const { return m_chkuppruni; }
    QPushButton *butStadfesta() const { return m_butStadfesta; }
    QPushButton *butTilbaka() const { return m_butTilbaka; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closed by any road (its frame's close box, a list brought to the front, the
    // program's close of the working data's windows): the window is unloaded then, so
    // that nothing asks later about a window the user no longer sees.
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmSenda(QWidget *parent = nullptr);
    void Form_Load();
    void Form_Activate();
    void txtIUppruni_Change();
    void txtINyrNot_Change();
    // The change rule of a user-number field: 100 or more enables "&Staðfesta" and
    // names the user; less disables it.
    void breyting(QLineEdit *svid, QLabel *nafn);
    // Return, Page Down and Page Up in a user-number field; true when the key was one.
    bool lykill(QLineEdit *svid, QLabel *nafn, int key);
    void lstNot_DblClick();
    void chkuppruni_Click();
    void butStadfesta_Click();
    // After a send or an origin change: the register selected, the hub reloaded in its
    // register view, this window closed.
    void ljuka();
    void loka();
    void synaGlugga();

    QString ListaTil;
    QString UpphafsUppruni;
    QString UpphafsMottakandi;
    bool m_sendaNotenda = false;
    bool m_virkjadur = false;

    QLabel *m_Label1 = nullptr;
    QLineEdit *m_txtPLandnr = nullptr;
    QLineEdit *m_txtPHeiti = nullptr;
    QLabel *m_lbUppruni = nullptr;
    QLineEdit *m_txtIUppruni = nullptr;
    QLabel *m_txtPNafnUpp = nullptr;
    QPushButton *m_ButUnot = nullptr;
    QLabel *m_Label2 = nullptr;
    QLineEdit *m_txtINotId = nullptr;
    QLabel *m_txtPNafnNot = nullptr;
    QLabel *m_Label3 = nullptr;
    QLineEdit *m_txtINyrNot = nullptr;
    QLabel *m_txtPNafnMott = nullptr;
    QPushButton *m_butLNot = nullptr;
    QListWidget *m_lstNot = nullptr;
    QLabel *m_Label4 = nullptr;
    QPlainTextEdit *m_fpAth = nullptr;
    QCheckBox *m_chkuppruni = nullptr;
    QPushButton *m_butStadfesta = nullptr;
    QPushButton *m_butTilbaka = nullptr;
};
