#include "hnit.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "inputedit.h"
#include "landrecord.h"
#include "msgbox.h"
#include "oracle.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "useraction.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace korvall::land {

namespace {

constexpr int kFlag = 1;
// A point's line carries a free comment: room enough that it is not cut.
constexpr int kLineLength = 1024;
constexpr int kNoRows = 1403;
constexpr int kNoConnection = 3114;

const RecordField &kAustur = declareField(QStringLiteral("413"), QStringLiteral("Austur(X)"),
                                          FieldForm::sum(FieldForm::AnyDecimals).decimalSign(u'.'),
                                          {QStringLiteral("sprHnit")});
const RecordField &kNordur = declareField(QStringLiteral("413"), QStringLiteral("Norður(Y)"),
                                          FieldForm::sum(FieldForm::AnyDecimals).decimalSign(u'.'),
                                          {QStringLiteral("sprHnit")});

SpreadGrid *grid(QWidget *window)
{
    return window ? window->findChild<SpreadGrid *>(QStringLiteral("sprHnit")) : nullptr;
}

QLineEdit *nameField(QWidget *window)
{
    return window ? window->findChild<QLineEdit *>(QStringLiteral("txtIHeinum")) : nullptr;
}

// The name number as it goes to the server: without grouping when the field formats.
QString nameNumber(const QLineEdit *field)
{
    if (const auto *edit = qobject_cast<const InputEdit *>(field))
        return edit->unformattedText();
    return field->text();
}

// A column's heading, the field's name in a refusal.
QString columnHead(const SpreadGrid *grid, int col)
{
    return grid->headText(col);
}

// The eight-character SQL-code field of the last request, as it stands.
QString sqlField()
{
    return fromAnsi(gSvarstada.Villukodi());
}

// The entry of the type list a reply names; empty is entry 0. A number past every
// entry stays out of range, so that the picker reports it.
int pointType(const QString &field)
{
    const double value = fieldValue(field);
    return value >= 0 && value < 1000 ? int(value) : -1;
}

} // namespace

namespace field {
const RecordField &Austur() { return kAustur; }
const RecordField &Nordur() { return kNordur; }
} // namespace field

Payload hnitalinuFaersla(QWidget *window, int row)
{
    SpreadGrid *hnit = grid(window);
    QLineEdit *field = nameField(window);
    if (!hnit || !field || row < 1 || row > hnit->maxRows())
        return Payload();
    QString stadnr = hnit->text(HnitDalkur::Stadnr, row);
    if (stadnr.trimmed().isEmpty())
        stadnr = QStringLiteral("0");
    // Eight fields, each followed by ";": the last one stays empty. The coordinates go
    // with a decimal point; a map or a paste that brings a separator must not shift the
    // type and user.
    Payload payload;
    payload.key(stadnr, columnHead(hnit, HnitDalkur::Stadnr))
        .number(nameNumber(field), field::Heinum())
        .number(BreytaKommuIPunkt(hnit->value(HnitDalkur::Austur, row)), kAustur)
        .number(BreytaKommuIPunkt(hnit->value(HnitDalkur::Nordur, row)), kNordur)
        // A row whose type was never picked is an undefined point (code 0), as on the map.
        .key(qMax(0, hnit->comboIndex(HnitDalkur::Tegund, row)))
        .text(hnit->text(HnitDalkur::Athugasemd, row))
        .key(gNotandanr)
        .key(QString());
    return payload;
}

bool VistaHnitalinu(QWidget *window, int row)
{
    SpreadGrid *hnit = grid(window);
    QLineEdit *field = nameField(window);
    if (!hnit || !field || row < 1 || row > hnit->maxRows())
        return false;
    // An address not saved yet has no number to hang the point on.
    if (fieldValue(nameNumber(field)) == 0)
        return false;
    const QString x = BreytaKommuIPunkt(hnit->value(HnitDalkur::Austur, row));
    const QString y = BreytaKommuIPunkt(hnit->value(HnitDalkur::Nordur, row));
    if (x.trimmed().isEmpty() || y.trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("Ekki búið að skrá hnit"), 48);
        return false;
    }
    const Payload payload = hnitalinuFaersla(window, row);
    if (!payload.isRefused()) {
        gXhnit = x;
        gYhnit = y;
    }
    if (const SendResult r = SendaBeidni(SKRA_HNIT, payload, kFlag); r != 0) {
        // A refused field has been told already, and a save held back by an earlier
        // refusal is nobody's failure. A refusal in the result field has no SQL code
        // to show: the wire tells it by its cause.
        if (!r.fieldRefused() && !useraction::lastBlocked() && lastRequestFailed())
            SynaSkilabod(sqlField(), 0);
        return false;
    }
    // The server numbers a new point; the reload shows that number, so that the next
    // save of the row changes the point instead of adding another.
    if (fieldValue(hnit->text(HnitDalkur::Stadnr, row)) == 0)
        SaekjaHnit(window);
    return true;
}

void SaekjaHnit(QWidget *window)
{
    SpreadGrid *hnit = grid(window);
    QLineEdit *field = nameField(window);
    if (!hnit || !field)
        return;
    HreinsaToflu(hnit);
    const SendResult r = SendaBeidni(SAEKJA_STADFANG_HNITA,
                                     Payload().key(nameNumber(field), QStringLiteral("Auðkenni")), kFlag);
    if (r.fieldRefused())
        return;
    if (r != 0) {
        const QString sql = sqlField();
        const double code = fieldValue(sql);
        // No rows: the address has no points yet.
        if (code == kNoRows)
            return;
        if (code == kNoConnection)
            SynaSkilabod(QStringLiteral("Villa ") + sql + QStringLiteral(" næ ekki sambandi við oracle grunn "), 0);
        else
            SynaSkilabod(QStringLiteral("Villa ") + sql + QStringLiteral(" við að sækja staðfang "), 0);
        return;
    }

    QString line;
    const bool any = LesaLinu(line, kLineLength) == 0;
    hnit->setMaxRows(1);
    if (!any)
        return;
    // The list has no end line: it ends where no further line comes.
    for (bool first = true;; first = false) {
        const int r = hnit->maxRows();
        hnit->setText(HnitDalkur::Stadnr, r, FaSvid(line, 1));
        hnit->setText(HnitDalkur::Austur, r, FaSvid(line, 2));
        hnit->setText(HnitDalkur::Nordur, r, FaSvid(line, 3));
        VeljaIFellireit(hnit, HnitDalkur::Tegund, r, pointType(FaSvid(line, 4)));
        hnit->setText(HnitDalkur::Athugasemd, r, FaSvid(line, 5));
        if (first) {
            gXhnit = FaSvid(line, 2);
            gYhnit = FaSvid(line, 3);
        }
        if (LesaLinu(line, kLineLength) != 0)
            break;
        hnit->setMaxRows(r + 1);
    }
}

std::optional<clsHnit> FyrstaHnit(QWidget *window)
{
    const SpreadGrid *g = grid(window);
    if (!g || g->text(HnitDalkur::Austur, 1).trimmed().isEmpty())
        return std::nullopt;
    clsHnit hnit;
    hnit.setXHnit(g->text(HnitDalkur::Austur, 1));
    hnit.setYHnit(g->text(HnitDalkur::Nordur, 1));
    hnit.setTegundHnits(int16_t(g->comboIndex(HnitDalkur::Tegund, 1)));
    hnit.setAthugasemd(g->text(HnitDalkur::Athugasemd, 1));
    return hnit;
}

} // namespace korvall::land
