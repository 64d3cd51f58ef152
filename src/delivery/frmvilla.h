#pragma once
// The error list frmVilla ("Villulisti"): a fixed child of the main window with the
// tag "vg", one instance, shown modeless. Checks put their findings into its list
// Lstvilla (a key, a text, a colour, bold or not) and show it; "Til &baka" closes it.
// The error check before a confirmation also keeps the parcel in lbLandnr and offers
// the confirmation buttons, which open the delivery window and close this one.
#include "errorlistwindow.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmVilla : public QWidget, public korvall::delivery::ErrorListWindow
{
    Q_OBJECT
public:
    // The window, loaded (centred over the main window) when it is not.
    static frmVilla *instance();
    // The loaded window, or null.
    static frmVilla *loaded();
    // Removes the window (end of the program, tests).
    static void unloadWindow();

    ~frmVilla() override;

    // Adds an item at the end of the list; the key is kept with it. An invalid colour
    // leaves the list's own.
    void baetaVid(const QString &lykill, const QString &texti, const QColor &litur, bool feitt) override;
    // Empties the list.
    void tomaLista();
    // The number of items in the list.
    int fjoldi() const override;
    // The key of item i (from 0).
    QString lykill(int i) const;
    // Shows the window, modeless, in front.
    void synaGlugga() override;

    QListWidget *Lstvilla() const { return m_listi; }
    // The buttons by index: 0 "Til &baka", 1 "&Prenta", 2 "&Staðfesta í fasteignaskrá",
    // 4 "Samanb.stofnhl..", 5 "&Staðfesta til sýslumanns"; null for any other.
    QPushButton *butBod(int index) const;
    // The parcel of the list: its land number as held (the label's Tag) and as shown
    // (its caption).
    void setjaLandnr(const QString &landnr, const QString &birtLandnr);
    QString landnr() const;
    QLabel *lbLandnr() const { return m_lbLandnr; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmVilla(QWidget *parent = nullptr);
    void Form_Activate();
    void butBod_Click(int index);
    void prenta();
    void stadfesta(int hamur);
    void loka();

    QGroupBox *m_rammi = nullptr;
    QListWidget *m_listi = nullptr;
    QLabel *m_lbLandnr = nullptr;
    QPushButton *m_butBod[6] = {};
};
