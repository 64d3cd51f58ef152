#pragma once
// The delivery history window frmAfhlst: a parcel's deliveries in sprSaga ("Afhendingar",
// left) and its confirmations in sprStadf ("Staðfestingar", right), read-only. A fixed
// child of the main window, one shared instance, shown modeless; SaekjaAfhendingarsogu
// (afhendingarsaga.h) fills and captions it. "Til &baka" (Esc) closes it.
#include <QWidget>

#include <QStringList>

class QLabel;
class QPushButton;
namespace korvall {
class SpreadGrid;
}

class frmAfhlst : public QWidget
{
    Q_OBJECT
public:
    // The columns of sprSaga; the server fills them by position.
    enum SagaCol { Dags = 1, Sendandi, Athugasemd, Flokkun, Mottakandi };

    // The window, loaded (centred over the main window) when it is not.
    static frmAfhlst *instance();
    // The loaded window, or null.
    static frmAfhlst *loaded();
    // Removes the window (end of the program, tests).
    static void unloadWindow();

    ~frmAfhlst() override;

    // Puts the history's rows (tab-separated cells) into the grids in place of what
    // they held: each delivery row as tall as the text of its comment needs, each grid
    // cut to its rows, every cell locked.
    void fylla(const QStringList &afhendingar, const QStringList &stadfestingar);
    // The caption, on the window and its frame.
    void setjaFyrirsogn(const QString &texti);
    // Shows the window, modeless, in front.
    void synaGlugga();

    // The height the text of the cell needs in its column's width, 0 for an empty one.
    static int haedTexta(korvall::SpreadGrid *grid, int col, int row);

    korvall::SpreadGrid *sprSaga() const { return m_sprSaga; }
    korvall::SpreadGrid *sprStadf() const { return m_sprStadf; }
    QPushButton *butTilbaka() const { return m_butTilbaka; }

private:
    explicit frmAfhlst(QWidget *parent = nullptr);
    // Each delivery row as tall as the text of its comment needs in the column's width.
    void lagaHaedir();

    QLabel *m_Label1 = nullptr;
    QLabel *m_Label2 = nullptr;
    korvall::SpreadGrid *m_sprSaga = nullptr;
    korvall::SpreadGrid *m_sprStadf = nullptr;
    QPushButton *m_butTilbaka = nullptr;
};
