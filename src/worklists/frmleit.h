#pragma once
// The search window frmLeit, where a user's work begins: a search of the register by
// street name (into the street-name list), by number or by location key (into the
// land-parcel list in its register-search mode), or the user's working data or
// delivered data. An MDI child, tag "g", loaded once and kept until the main window
// closes every window; "Hæ&tta" only hides it.
#include "searchpanel.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

class frmLeit : public QWidget
{
    Q_OBJECT
public:
    // Shows the search window (not modal), loading it when it is not loaded.
    static void Birta();
    static frmLeit *instance();
    static frmLeit *loaded();

    korvall::MaskedEdit *txtHeiti() const { return m_panel->fields().txtHeiti; }
    korvall::MaskedEdit *txtPStadgr() const { return m_panel->fields().txtPStadgr; }
    korvall::MaskedEdit *txtPLandnr() const { return m_panel->fields().txtPLandnr; }
    QPushButton *butLeita() const { return m_butLeita; }
    QPushButton *butVinnug(int index) const { return index == 0 ? m_butVinnug0 : m_butVinnug1; }
    QPushButton *butHreinsa() const { return m_butHreinsa; }
    QPushButton *butHaetta() const { return m_butHaetta; }

    void butLeita_Click();
    void butVinnug_Click(int index);
    void butHreinsa_Click();
    void butHaetta_Click();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmLeit(QWidget *parent = nullptr);
    void Form_Load();
    // Closes the working-data windows when the working database is selected.
    void Form_Activate();

    static QPointer<frmLeit> s_instance;
    SearchPanel *m_panel = nullptr;
    QPushButton *m_butLeita = nullptr;
    QPushButton *m_butVinnug0 = nullptr;
    QPushButton *m_butVinnug1 = nullptr;
    QPushButton *m_butHreinsa = nullptr;
    QPushButton *m_butHaetta = nullptr;
};
