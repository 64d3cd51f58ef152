#pragma once
// The preview window frmPrentun ("Prentun fasteignanúmera") of the allocated
// property-number list: the list's text, printed again on the printer with the same
// filters, or handed to the user's mail program. Two layouts: the preview (text,
// "Póstu&r", "&Prenta", "&Til baka") and the mail layout ("Senda póst": recipient and
// subject above the text, "&Senda" where "Póstu&r" was).
#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class frmPrentun;
}

class frmPrentun : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrentun(QWidget *parent = nullptr);
    ~frmPrentun() override;

    // The list was made with only-new; "&Prenta" prints with the same filter.
    int BaraNy = 0;
    // What "&Prenta" does before the window closes: the list made on the printer.
    void setPrentun(std::function<void()> prentun) { m_prentun = std::move(prentun); }

    // The list's text (lines ended by CR LF or LF) and the subject of a mail.
    void setTexti(const QString &texti);
    QString texti() const;
    void setEfni(const QString &efni);

    bool erPostham() const;

    void Form_Load();
    void Form_Resize();
    void cmdMail_Click();
    void CmdVidtakandi_Click();
    void cmdSenda_Click();
    void cmdPrenta_Click();
    void cmdTilbaka_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Back from the mail layout to the preview.
    void forskodun();

    std::unique_ptr<Ui::frmPrentun> ui;
    std::function<void()> m_prentun;
};
