#pragma once
// The municipality range of the delivered-data list: two drop-down lists of the
// municipalities the user may see (request 686). Loaded on first reference, hidden
// (not unloaded) by "Á&fram" so that its lists hold the current range.
#include "landfilter.h"
#include "municipalityfilter.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
namespace Ui {
class frmSiaSvfn;
}

class frmSiaSvfn : public QDialog, public korvall::worklists::MunicipalityFilter
{
    Q_OBJECT
public:
    static frmSiaSvfn *instance();
    static frmSiaSvfn *loaded();
    static void unloadDialog();

    QComboBox *cmbFsvfn() const;
    QComboBox *cmbTsvfn() const;
    QPushButton *cmdAfram() const;

    // "Á&fram": stores the range and says so (SiurChoice), so that the list re-applies
    // it; hides the dialog.
    void cmdAfram_Click();
    // Shows the dialog modally (until "Á&fram").
    void synaModal();

    // The range the lists choose; none when the municipality list could not be read.
    std::optional<korvall::MunicipalityRange> range() const override;
    // The heading of the list's column 2 for the chosen range.
    QString heading() const;

public slots:
    void reject() override; // Esc: back out, the range as it was

private:
    explicit frmSiaSvfn(QWidget *parent = nullptr);
    ~frmSiaSvfn() override;
    void Form_Load();
    int m_fraVidOpnun = -1; // the lists' choices when the dialog opened
    int m_tilVidOpnun = -1;

    static QPointer<frmSiaSvfn> s_instance;
    std::unique_ptr<Ui::frmSiaSvfn> ui;
};
