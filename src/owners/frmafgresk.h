#pragma once
// The window frmAfgrESK ("Eignaskiptayfirlýsingar sem verið er að vinna"): before a
// parcel's working data goes to the district commissioner, the division declarations
// being processed for it (881), ticked off as processed (880). Shown modally only when
// there is something to show; one instance, loaded by its first SaekjaESK and kept
// (hidden) until it is closed.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidget;

class frmAfgrESK : public QDialog
{
    Q_OBJECT
public:
    static frmAfgrESK *instance();
    static frmAfgrESK *loaded();
    static void unloadWindow();

    QString valinlod; // the land number whose declarations are listed

    // Lists the parcel's declarations in progress and, when there are any, shows the
    // window modally; returns when it closes, or at once when nothing is shown.
    void SaekjaESK(const QString &cvalinlod);

    QTreeWidget *LstEsk() const { return m_LstEsk; }
    QPushButton *cmdstadfesta() const { return m_cmdstadfesta; }
    QPushButton *cmdTilBaka() const { return m_cmdTilBaka; }

    // Marks every ticked declaration processed and lists the parcel again.
    void cmdstadfesta_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmAfgrESK(QWidget *parent = nullptr);

    static QPointer<frmAfgrESK> s_instance;
    QLabel *m_label;
    QTreeWidget *m_LstEsk;
    QPushButton *m_cmdstadfesta;
    QPushButton *m_cmdTilBaka;
    bool m_stadfest = false; // a confirmation was made since the window loaded
    bool m_fyllir = false;
};

namespace korvall::owners {
// The door: SaekjaESK on the window's one instance.
void SaekjaESK(const QString &landnr);
} // namespace korvall::owners
