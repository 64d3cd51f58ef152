#pragma once
// "Viðhengi": attaches a document to a parcel, to one of its valuation parts or to
// one of its units through the attachment program (vidhengi.h). The part and the
// unit are typed or picked from the server's lists.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmVidhengi : public QDialog
{
    Q_OBJECT
public:
    explicit frmVidhengi(QWidget *parent = nullptr);

    // Opens it modally for a parcel (land number and name); a part number that is not
    // null is put in the part field (the attachment raised from the valuation parts).
    static void Opna(const QString &landnr, const QString &heiti, const QString &mhlnr);
    void undirbua(const QString &landnr, const QString &heiti, const QString &mhlnr);

    QLineEdit *txtLandnr() const { return m_txtLandnr; }
    QLineEdit *txtmhlnr() const { return m_txtmhlnr; }
    QLineEdit *txtfnum() const { return m_txtfnum; }
    QLineEdit *txteining() const { return m_txteining; }
    QLabel *lbleign() const { return m_lbleign; }
    QPushButton *cmdFinnaMhl() const { return m_cmdFinnaMhl; }
    QPushButton *cmdFinnaMatsein() const { return m_cmdFinnaMatsein; }
    QPushButton *cmdSkjal() const { return m_cmdSkjal; }
    QPushButton *cmdMynd() const { return m_cmdMynd; }
    QPushButton *cmdTilbaka() const { return m_cmdTilbaka; }

private:
    void cmdSkjal_Click();
    void cmdFinnaMhl_Click();
    void cmdFinnaMatsein_Click();

    QLineEdit *m_txtLandnr;
    QLineEdit *m_txtmhlnr;
    QLineEdit *m_txtfnum;
    QLineEdit *m_txteining;
    QLabel *m_lbleign;
    QPushButton *m_cmdFinnaMhl;
    QPushButton *m_cmdFinnaMatsein;
    QPushButton *m_cmdSkjal;
    QPushButton *m_cmdMynd;
    QPushButton *m_cmdTilbaka;
};
