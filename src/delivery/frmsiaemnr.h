#pragma once
// The notification list's office filter "Sýslumannsembætti": a from and a to office
// from the office list (396), each item the office number, ":" and its name; stored
// in the user's settings (section "Síur", key "Embætti", "411|449" when none). Loaded
// on first reference (the first office test of the list's filter), hidden (not
// unloaded) by "Á&fram"; the close box or Esc unloads it without storing.
#include "tilkynningar.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
namespace Ui {
class frmSiaEmnr;
}

class frmSiaEmnr : public QDialog
{
    Q_OBJECT
public:
    static frmSiaEmnr *instance();
    static frmSiaEmnr *loaded();
    static void unloadDialog();

    QComboBox *cbfra() const;
    QComboBox *cbtil() const;
    QPushButton *Command1() const;

    // The office range the combos choose; none without an office list, so that a
    // failed 396 hides no notification.
    std::optional<korvall::delivery::EmbaettaBil> bil() const;

    // "Á&fram": refuses a to-office below the from-office; else stores the choice
    // (not without an office list), hides the dialog and re-filters the list.
    void Command1_Click();
    // Shows the dialog modally; unloads it when it was closed by its close box or Esc.
    void synaModal();

public slots:
    void reject() override;

private:
    explicit frmSiaEmnr(QWidget *parent = nullptr);
    ~frmSiaEmnr() override;
    void Form_Load();

    static QPointer<frmSiaEmnr> s_instance;
    std::unique_ptr<Ui::frmSiaEmnr> ui;
    bool m_lokad = false;
};
