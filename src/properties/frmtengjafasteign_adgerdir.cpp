#include "frmtengjafasteign.h"

#include <QPoint>

void frmTengjaFasteign::byggjaFasteignavalmynd()
{
}

void frmTengjaFasteign::lstvFasteignir_MouseDown(int, QPoint)
{
}

void frmTengjaFasteign::cmdNyFasteign_Click()
{
}

void frmTengjaFasteign::cmdNyAnUppruna_Click()
{
}

void frmTengjaFasteign::mnuStofnaFast_Click()
{
}

void frmTengjaFasteign::cmdBreyta_Click()
{
}

void frmTengjaFasteign::mnuBreytaFast_Click()
{
}

void frmTengjaFasteign::mnuovirkja_Click()
{
}

void frmTengjaFasteign::mnuuppruni_Click()
{
}

void frmTengjaFasteign::mnuskodaskannad_Click()
{
}

void frmTengjaFasteign::mnuskodauppruna_Click()
{
}

void frmTengjaFasteign::cmdvottord_Click()
{
}
