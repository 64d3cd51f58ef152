#pragma once
// The building-stage status report window frmSkodaBstig ("Skoða stöðu
// byggingarstigs í LF"): a building-year range, residential or commercial, a
// building stage and a valuation stage; the valuation parts of the live register
// that fit (444) go to the report preview ("&Skoða") or to a new workbook
// ("Excel"). A window of its own over the main window, one instance, modeless.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace korvall {
class NumberEdit;
}

class frmSkodaBstig : public QWidget
{
    Q_OBJECT
public:
    // Shows the window (loading it when it is not) and centres it.
    static void Birta();
    static frmSkodaBstig *loaded();
    static void unloadWindow();

    ~frmSkodaBstig() override;

    korvall::NumberEdit *ArFra() const { return m_ArFra; }
    korvall::NumberEdit *ArTil() const { return m_ArTil; }
    QRadioButton *optgerd(int index) const { return m_optgerd[index == 0 ? 0 : 1]; }
    QComboBox *coBstig() const { return m_coBstig; }
    QComboBox *coMstig() const { return m_coMstig; }
    QPushButton *cmdSkoda() const { return m_cmdSkoda; }
    QPushButton *cmdExcel() const { return m_cmdExcel; }
    QPushButton *cmdTilbaka() const { return m_cmdTilbaka; }

    // While a reply is read and laid out: both outputs refuse a second run.
    bool lesur() const { return m_lesur; }

private:
    explicit frmSkodaBstig(QWidget *parent = nullptr);
    void Form_Load();
    void cmdSkoda_Click();
    void cmdExcel_Click();
    // Sends 444 and reads its reply; false after the message when it failed.
    bool saekja(QStringList &linur);
    void hefja();
    void ljuka();

    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Label3 = nullptr;
    QLabel *m_Label4 = nullptr;
    QLabel *m_Label5 = nullptr;
    korvall::NumberEdit *m_ArFra = nullptr;
    korvall::NumberEdit *m_ArTil = nullptr;
    QRadioButton *m_optgerd[2] = {nullptr, nullptr};
    QComboBox *m_coBstig = nullptr;
    QComboBox *m_coMstig = nullptr;
    QPushButton *m_cmdSkoda = nullptr;
    QPushButton *m_cmdExcel = nullptr;
    QPushButton *m_cmdTilbaka = nullptr;
    bool m_lesur = false;
};
