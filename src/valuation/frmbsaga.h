#pragma once
// The building history of a building part, of one floor or of one unit ("Byggingasaga"):
// a fixed child of the main window, one instance. The history fetch fills its labels
// and list, then shows it; its one button closes it.
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;

namespace Ui {
class frmBSaga;
}

class frmBSaga : public QWidget
{
    Q_OBJECT
public:
    // The window, loaded (centred over the main window) when it is not.
    static frmBSaga *instance();
    // The loaded window, or null.
    static frmBSaga *loaded();

    ~frmBSaga() override;

    // The land number, the part "mhl hh-ee" and the stages with their dates.
    QLabel *labLandnr() const;
    QLabel *labMhl() const;
    QListWidget *lstBSaga() const;

    // Shows the window, not modal.
    void synaGlugga();
    void butTilbaka_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmBSaga(QWidget *parent = nullptr);

    std::unique_ptr<Ui::frmBSaga> ui;
};
