#pragma once
// The street-name list of the search window: an MDI child, not modal, one instance.
// A choice runs the number search into the land-parcel list and leaves this list
// open; closing it, in any way, says so (lokad), and the search window that opened it
// shows itself again.
#include "streetnamelist.h"

#include <QPointer>

class frmVHeiti : public StreetNameList
{
    Q_OBJECT
public:
    // The loaded window, loading it (hidden) when it is not loaded; null-free.
    static frmVHeiti *instance();
    static frmVHeiti *loaded();
    // Shows the window (not modal) and makes it the active one.
    void synaGlugga();
    void TilBakaCMD_Click() override;

signals:
    // The list has closed, in any way.
    void lokad();

protected:
    void choose(const QString &number) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    explicit frmVHeiti(QWidget *parent = nullptr);
    void Form_Activate();
    static QPointer<frmVHeiti> s_instance;
};
