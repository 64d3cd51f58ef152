#pragma once
// The history of one property ("Saga fasteignar"): request 536 read into one grid, a
// row a reply line. The opener sets sagaFasteignr and appends the number to the
// caption; the window fills itself when it is first shown.
#include <QDialog>
#include <QString>

#include <memory>

class QPushButton;

namespace Ui {
class frmFasteignSaga;
}
namespace korvall {
class SpreadGrid;
}

class frmFasteignSaga : public QDialog
{
    Q_OBJECT
public:
    explicit frmFasteignSaga(QWidget *parent = nullptr);
    ~frmFasteignSaga() override;

    QString sagaFasteignr; // the property whose history is shown

    korvall::SpreadGrid *sprFasteign() const;
    QPushButton *cmdTilbaka() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void SaekjaSogu();

    std::unique_ptr<Ui::frmFasteignSaga> ui;
    bool m_loaded = false;
    // The design's distances, in pixels: form minus grid, and form minus the
    // button's left and top edges, so the grid grows with the form and the button
    // keeps to the corner.
    int m_breiddUmfram = 0, m_haedUmfram = 0, m_hnappurVinstri = 0, m_hnappurOfan = 0;
};
