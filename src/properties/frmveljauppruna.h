#pragma once
// The origin picker: the candidate origins of a property (888), its present origins
// ticked. The caller sets Fasteign and Landnr, shows it modally and reads afterwards
// Fasteign ("0" when the user backed out), the ticked properties and whether the
// owners are to be fetched from them; then it deletes the window. "Halda áfram"
// (also Enter) goes on; "Hætta við", Esc and the close box back out.
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmVeljaUppruna : public QDialog
{
    Q_OBJECT
public:
    explicit frmVeljaUppruna(QWidget *parent = nullptr);

    QString Landnr;
    QString Fasteign;

    // True when the user backed out: Fasteign is "0" or reads as 0.
    bool haettVid() const;
    // The property numbers (Tags) of the ticked rows, in list order.
    QStringList merktar() const;
    bool saekjaEigendur() const;

    QTreeWidget *lstvFasteignir() const { return m_lstv; }
    QCheckBox *chksaekjaeigendur() const { return m_chk; }
    QPushButton *cmdAfram() const { return m_cmdAfram; }
    QPushButton *cmdtilbaka() const { return m_cmdtilbaka; }

    // Backing out: Esc and the close box come here too.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void SaekjaUpprunakosti();

    QLabel *m_label1;
    QTreeWidget *m_lstv;
    QCheckBox *m_chk;
    QPushButton *m_cmdAfram;
    QPushButton *m_cmdtilbaka;
    bool m_loaded = false;
};
