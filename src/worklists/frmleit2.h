#pragma once
// The picker search window: the search window's fields and searches for the windows
// that need the user to pick a land parcel (move, merger, property linking). Its
// results go to the parcel picker frmVLand2 and the street-name list frmVHeiti2, all
// shown modally; it closes itself after every search, refused ones included.
//
// A caller registers itself in gOpidForm (opidform.h) when it has a "tilLandnr"
// field to receive the parcel, sets the public members and calls Syna().
#include "leit2window.h"
#include "searchpanel.h"

#include <QWidget>

class QPushButton;

class frmLeit2 : public QWidget, public korvall::worklists::Leit2Window
{
    Q_OBJECT
public:
    explicit frmLeit2(QWidget *parent = nullptr);

    // Select the working database again (109 "1") once the pick has ended: the move
    // and the property-linking windows want it, the merger window does not.
    bool VinnugrunnurAdLokum = true;

    // Shows the window modally and returns when the pick has ended.
    void Syna() override;
    // The door's setter of VinnugrunnurAdLokum (frmleit2_door.cpp).
    void setVinnugrunnurAdLokum(bool adLokum) override;

    korvall::MaskedEdit *txtHeiti() const { return m_panel->fields().txtHeiti; }
    korvall::MaskedEdit *txtPStadgr() const { return m_panel->fields().txtPStadgr; }
    korvall::MaskedEdit *txtPLandnr() const { return m_panel->fields().txtPLandnr; }
    QPushButton *butLeita() const { return m_butLeita; }
    QPushButton *butVinnug() const { return m_butVinnug; }
    QPushButton *butHreinsa() const { return m_butHreinsa; }
    QPushButton *butTilBaka() const { return m_butTilBaka; }

    void butLeita_Click();
    void butVinnug_Click();
    void butHreinsa_Click();
    void butTilbaka_Click();

protected:
    bool event(QEvent *event) override;

private:
    SearchPanel *m_panel = nullptr;
    QPushButton *m_butLeita = nullptr;
    QPushButton *m_butVinnug = nullptr;
    QPushButton *m_butHreinsa = nullptr;
    QPushButton *m_butTilBaka = nullptr;
};
