#pragma once
// The allocation list's tests: the calling window's properties, the origins the server
// answers for some of them, printouts into a PDF file read back with the poppler tools,
// and the mail program replaced by a recorder.
#include "numerafixture.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

class frmPrentun;

namespace numerar {

// Four properties of the parcel: two new (parts 01 and 02), one confirmed, one inactive.
QList<korvall::properties::UthlutunarGluggi::Eign> fjorarEignir();

class AllocationFixture : public NumeraProf
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The origins of a property (885) as the server answers them: number, Merking,
    // address of each.
    void uppruni(const QString &fastanumer, const QList<QStringList> &eignir);
    // The screen list made as the properties window asks for it; act runs on the
    // preview, which is closed after it when act leaves it open. The preview's text.
    QString skjar(const QString &mhl, bool baraNy, const std::function<void(frmPrentun &)> &act = {});
    // The printout's text, page by page (pdftotext -layout).
    QStringList sidur() const;
    int prentanir = 0; // printers handed out

    QString pdf;
    QList<QUrl> postur; // addresses handed to the mail program
    bool postforrit = true; // whether the mail program takes them

private:
    QTemporaryDir m_dir;
};

// Lines of a text that begin with a property's shown number.
QStringList eignalinur(const QString &texti);

} // namespace numerar
