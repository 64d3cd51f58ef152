#pragma once
// "Mhl & einingar": the valuation parts of one parcel with their units as a tree with
// check boxes, each node showing its building and valuation stage. Mode 1 changes the
// building stage of the ticked parts and units straight in the register (424 a
// node); mode 2 asks for a new valuation stage of them (one 425). A fixed child of
// the main window, not modal, one instance; the main window's two menu items open it
// through FrmMhlEiningarLF_Opna. The walks are in stigtre.h.
#include "stigtre.h"

#include <QString>
#include <QWidget>

#include <memory>

class QMenu;

namespace Ui {
class FrmMhlEiningarLF;
}

class FrmMhlEiningarLF : public QWidget
{
    Q_OBJECT
public:
    // The window, placed in the workspace when it is not.
    static FrmMhlEiningarLF *instance();
    // The loaded window, or null.
    static FrmMhlEiningarLF *loaded();
    // Removes the window (the end of the program and tests).
    static void unloadWindow();

    ~FrmMhlEiningarLF() override;

    // Set by the opener before the window is shown.
    QString MLandnr; // land number, sent in every request
    QString mHeiti;  // the parcel's name, for the heading
    int Teg = 1;     // 2 asks for a valuation stage; else building stages change

    // The heading and the layout of the mode.
    void Form_Load();
    // Shows the window and makes it the active one.
    void synaGlugga();
    // Fetches the parts and units (423) into the tree; false after its message when
    // the fetch fails, leaving the tree as it was.
    bool SaekjMhlogEiningar();

    void mnuBreytaBstig_Click();
    void mnuVeljaAlltImhl_Click();
    void mnuTakaHakidAf_Click();
    void cmdBeidni_Click();
    void cmdTilbaka_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FrmMhlEiningarLF(QWidget *parent = nullptr);

    // The tree's nodes with their ticks and bold marks, and back.
    korvall::valuation::StigTre lesaTre() const;
    void skrifaMerki(const korvall::valuation::StigTre &tre);
    // Runs the stage picker over table into txtGeymsla.
    void veljaStig(const QString &tafla);
    void merkjaHluta(bool hakad);

    std::unique_ptr<Ui::FrmMhlEiningarLF> ui;
    QMenu *mnuval = nullptr;
    QString m_skyring; // the designed explanation of mode 1
};

// The opener of "Breyta byggingarstigi" (teg 1) and "Beiðni um breytt matsstig"
// (teg 2) for a parcel: the window shown and filled, and closed again when its tree
// cannot be fetched.
void FrmMhlEiningarLF_Opna(const QString &landnr, const QString &heiti, int teg);
