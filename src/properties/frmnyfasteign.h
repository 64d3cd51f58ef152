#pragma once
// The property dialog: the Merking, the name (address) and the ÍST 120 class of an
// existing property, saved with 541 in a transaction of its own. The opener sets the
// members and fills the labelled controls (lbluppruni's caption and "tag", lblheiti,
// lblsveit, txtmerking, txtflokkun, the caption and OKButton's caption) before it shows
// the dialog modally, and reloads its own lists afterwards.
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNyFasteign : public QDialog
{
    Q_OBJECT
public:
    explicit frmNyFasteign(QWidget *parent = nullptr);

    QString FasteignLandnr; // the parcel that owns the property; its names are offered
    QString Fasteignist120; // the present class: code, ": " and the classification
    int FasteignBreyta = 0; // every opener sets it: an existing property is edited
    int FasteignStada = 0;  // shown and saved back unchanged

    // The name number saved; lblheinum holds it.
    QString FasteignHeinum() const;
    void setFasteignHeinum(const QString &heinum);

    // The dialog's own change mark (the system's gFaerslaBreytt, one per window): -1
    // once another name is picked, 0 before. No other window reads or clears it.
    int faerslaBreytt() const { return m_faerslaBreytt; }

    QLabel *lbluppruni() const { return m_lbluppruni; }
    QLabel *lblheiti() const { return m_lblheiti; }
    QLabel *lblsveit() const { return m_lblsveit; }
    QLineEdit *txtmerking() const { return m_txtmerking; }
    QLineEdit *txtflokkun() const { return m_txtflokkun; }
    QLineEdit *txtist120() const { return m_txtist120; }
    QPushButton *OKButton() const { return m_ok; }

    // Every way out ends here: from then on a class typed is not judged.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmdheiti_Click();
    void veljaFlokk();
    // The typed class judged; false when it was refused.
    bool txtist120_LostFocus();
    void OKButton_Click();
    void BirtaFlokkun();
    bool AthugaFlokkun(const QString &fastanumer);
    QString fastanumer() const;

    QGroupBox *m_frame;
    QLabel *m_txtuppruni;
    QLabel *m_lbluppruni;
    QLabel *m_label4;
    QLabel *m_lblheiti;
    QLabel *m_lblsveit;
    QPushButton *m_cmdheiti;
    QLabel *m_lblheinum;
    QLabel *m_label6;
    QLineEdit *m_txtist120;
    QLabel *m_label3;
    QLineEdit *m_txtflokkun;
    QLabel *m_label2;
    QLineEdit *m_txtmerking;
    QLabel *m_lblstada;
    QComboBox *m_cobstada;
    QLabel *m_lblskilabod;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    bool flokkunSlegin = false;
    bool m_loaded = false;
    // 802 refused with a message: asked no more, or each closing of that message
    // would activate the dialog and ask again.
    bool m_athugunBrast = false;
    bool m_athugar = false;
    bool m_lokast = false; // the dialog is closing
    int m_faerslaBreytt = 0;
};
