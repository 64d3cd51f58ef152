#pragma once
// The classification picker frmFlokkar ("Flokkun vinnugrunns aðgerðar"): the server's
// category tree of a parcel's work, one category chosen by "Á&fram" or a double click.
// One shared window: its openers set the public members, call SaekjaFlokka, show it
// modally and read the selected node, which stays readable while the window is
// hidden. There is no close box and no cancel button: the window is left by a choice
// or backed out of with Esc (no choice made, nothing written), and an opener never
// shows a picker whose tree is empty (SaekjaFlokka says so).
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

class frmFlokkar : public QDialog
{
    Q_OBJECT
public:
    // The loaded window, loaded when it is not.
    static frmFlokkar *instance();
    // The loaded window, or null.
    static frmFlokkar *loaded();
    static void unloadWindow();

    ~frmFlokkar() override;

    // 1: pick only, nothing written; otherwise the choice is recorded on the server.
    int Hamur = 0;
    // The parcel (land number, digits) whose work is classified.
    QString gstLandnr;
    // Every category; otherwise those offered on request only are left out.
    bool allir = false;

    // Fills the tree for gstLandnr. When it stays empty the window unloads itself
    // (deleted later) and the answer is false: the caller must not show it.
    bool SaekjaFlokka();
    // Shows the window modally until a choice is accepted (true) or Esc backs out of
    // it (false).
    bool synaModal();
    // The text of the selected node; empty when none is selected or the last showing
    // was backed out of.
    QString valinnTexti() const;
    // Whether the classification the last choice stored (611, in mode 0) was stored:
    // false after a refusal, whose cause the status line keeps.
    bool flokkunSkrad() const { return m_skrad; }
    // The category code of a node text: its part before the first ":", trimmed.
    static QString flokkskodi(const QString &texti);

    QTreeWidget *Flokkview() const { return m_tre; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmFlokkar();
    void OKButton_Click();
    void skraFlokk(const QString &kodi);

    QTreeWidget *m_tre = nullptr;
    QPushButton *m_afram = nullptr;
    bool m_hafnad = false; // the last showing was left by Esc
    bool m_skrad = true;   // the last choice's classification was stored
};

// The category code and land number as the record of request 611 takes them: the
// statement only for a code of letters and digits and a land number of digits;
// empty otherwise (then nothing may be sent).
QString flokkunSkipun(const QString &kodi, const QString &landnr);
