#pragma once
// The notification list's type filter "Tegundir tilkynninga": four boxes, stored in
// the user's settings (section "Síur", key "Tegund tilkynningar", "1|1|1|1" when
// none). Loaded on first reference and hidden (not unloaded) by "Á&fram", so that
// its boxes hold the choice the list is filtered by; the close box or Esc unloads it
// without storing, and the next reference loads it again from the stored choice.
#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
namespace Ui {
class frmSiaTeg;
}

class frmSiaTeg : public QDialog
{
    Q_OBJECT
public:
    static frmSiaTeg *instance();
    static frmSiaTeg *loaded();
    static void unloadDialog();

    // Check1(0) "Eignaskiptayfirlýsingar" ... Check1(3) "Beiðni um breytt matsstig".
    QCheckBox *Check1(int index) const;
    QPushButton *Command1() const;

    // The four boxes, in index order.
    std::array<bool, 4> tegundir() const;
    // The stored form of the boxes: their values 0 or 1 joined with "|".
    static QString geymt(const std::array<bool, 4> &tegundir);

    // "Á&fram": stores the choice, hides the dialog and re-filters the list.
    void Command1_Click();
    // Shows the dialog modally; unloads it when it was closed by its close box or Esc.
    void synaModal();

public slots:
    void reject() override;

private:
    explicit frmSiaTeg(QWidget *parent = nullptr);
    ~frmSiaTeg() override;
    void Form_Load();

    static QPointer<frmSiaTeg> s_instance;
    std::unique_ptr<Ui::frmSiaTeg> ui;
    bool m_lokad = false;
};
