#pragma once
// The splash window shown while the program starts: start-up writes its progress
// into lblWarning and shows labLf.
#include <QWidget>
#include <memory>

class QLabel;

namespace Ui {
class frmSplash;
}

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    QLabel *lblWarning() const;
    QLabel *labLf() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmSplash> ui;
};
