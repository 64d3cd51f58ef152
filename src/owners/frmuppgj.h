#pragma once
// The window frmUppgj ("Uppgjör"): the settlement of a land parcel or of one valuation
// part. Its loader (the settlement view's routine) writes the heading labels and the
// link rows of sprSkoda (column 1 the unit number, column 2 the position: characters
// 1-2 the part, 4-5 the floor, 6 on the unit) and shows it modally; the window itself
// shows the overview on "&Yfirlit", deletes a link row on Alt+D and opens the older
// settlement table with "Old Style". One instance.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;
namespace korvall {
class SpreadGrid;
}

class frmUppgj : public QDialog
{
    Q_OBJECT
public:
    // The loaded window, loading it when it is not; the loaded one or null; unloading.
    static frmUppgj *instance();
    static frmUppgj *loaded();
    static void unloadWindow();

    ~frmUppgj() override;

    // The parcel the loader fills the window for: the overview, Alt+D's delete and the
    // older table work on it, whatever is selected elsewhere meanwhile.
    void setLandnr(const QString &landnr) { m_landnr = landnr; }
    QString landnr() const { return m_landnr; }

    // -- Controls by their system names: the loader writes them.
    QLabel *labHeiti() const { return m_labHeiti; }
    QLabel *labSveit() const { return m_labSveit; }
    QLabel *labLandnr() const { return m_labLandnr; }
    QLabel *labMhlnr() const { return m_labMhlnr; }
    QLabel *Label5() const { return m_Label5; }
    QLabel *lblSamt() const { return m_lblSamt; }
    QLabel *lblSamtala() const { return m_lblSamtala; }
    QTabWidget *tabTengi() const { return m_tabTengi; }
    korvall::SpreadGrid *sprSkoda() const { return m_sprSkoda; }
    korvall::SpreadGrid *sprYfirlit() const { return m_sprYfirlit; }
    QPushButton *Command1() const { return m_Command1; }
    QPushButton *butTilbaka() const { return m_butTilbaka; }

    // -- Handlers.
    void Form_Activate();
    void tabTengi_Click(int tab);
    void Command1_Click();
    void sprSkoda_KeyDown(int *key, Qt::KeyboardModifiers shift);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    explicit frmUppgj(QWidget *parent = nullptr);

    static QPointer<frmUppgj> s_instance;
    QString m_landnr;
    QLabel *m_labHeiti;
    QLabel *m_labSveit;
    QLabel *m_labLandnr;
    QLabel *m_labMhlnr;
    QLabel *m_Label5;
    QLabel *m_lblSamt;
    QLabel *m_lblSamtala;
    QTabWidget *m_tabTengi;
    korvall::SpreadGrid *m_sprSkoda;
    korvall::SpreadGrid *m_sprYfirlit;
    QPushButton *m_Command1;
    QPushButton *m_butTilbaka;
};
