#pragma once
// The street-name list of the search window: an MDI child, not modal, one instance.
// A choice runs the number search into the land-parcel list and leaves this list
// open; closing it, in any way, shows the search window again.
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

protected:
    void choose(const QString &number) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    explicit frmVHeiti(QWidget *parent = nullptr);
    void Form_Activate();
    static QPointer<frmVHeiti> s_instance;
};
