#pragma once
// The small dialog frmskyring ("mynda matseiningu"): why new valuation units are
// formed, asked once for a block of ownership parts that "&Nýtt matsnr." numbers. Its
// result is the reason text the caller reads (skyring()): empty when the user went
// back. A fixed dialog over the main window, tagged "vg" so that it closes with the
// working-database windows.
#include "nyttmatsnr.h"

#include <QDialog>

#include <memory>

class QRadioButton;

namespace Ui {
class frmskyring;
}

class frmskyring : public QDialog
{
    Q_OBJECT
public:
    explicit frmskyring(QWidget *parent = nullptr);
    ~frmskyring() override;

    // Selects the reason with this index (0 "Nýbygging" ... 5 "Annað").
    void veljaAstaedu(int index);
    // ";index;text;" once confirmed, else "".
    QString skyring() const { return m_skyring; }
    // The reason confirmed (index -1 when none).
    const korvall::buildingtable::Skyringarval &astaeda() const { return m_astaeda; }

    // butSkyrr: 1 "&Staðfesta" checks the reason, keeps its text and closes; 0 "Til
    // &baka" closes without one.
    void butSkyrr_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRadioButton *Option2(int index) const;

    std::unique_ptr<Ui::frmskyring> ui;
    QString m_skyring;
    korvall::buildingtable::Skyringarval m_astaeda;
    bool m_placed = false;
};
