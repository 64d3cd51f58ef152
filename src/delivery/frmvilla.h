#pragma once
// The error list frmVilla ("Villulisti"): a fixed child of the main window with the
// tag "vg", one instance, shown modeless. Checks put their findings into its list
// Lstvilla (a key, a text, a colour, bold or not) and show it; "Til &baka" closes it.
#include <QColor>
#include <QString>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

class frmVilla : public QWidget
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

    // Adds an item at the end of the list; the key is kept with it.
    void baetaVid(const QString &lykill, const QString &texti, const QColor &litur, bool feitt);
    // The number of items in the list.
    int fjoldi() const;
    // The key of item i (from 0).
    QString lykill(int i) const;
    // Shows the window, modeless, in front.
    void synaGlugga();

    QListWidget *Lstvilla() const { return m_listi; }
    // The buttons by index: 0 "Til &baka"; the others are not built yet (null).
    QPushButton *butBod(int index) const;

private:
    explicit frmVilla(QWidget *parent = nullptr);
    void Form_Activate();
    void butBod_Click(int index);

    QGroupBox *m_rammi = nullptr;
    QListWidget *m_listi = nullptr;
    QPushButton *m_tilBaka = nullptr;
};
