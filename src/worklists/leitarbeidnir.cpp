#include "leitarbeidnir.h"

#include "faerslur.h"
#include "frame.h"
#include "heitalina.h"
#include "messages.h"
#include "spreadgrid.h"
#include "streetnamelist.h"
#include "textutils.h"

#include <QLineEdit>
#include <QSet>

namespace {

constexpr int kMinNumberLength = 6;
constexpr int kFullKeyLength = 14;

QString cleaned(QString text)
{
    return FjarlaegjaSemikommur(text);
}

QString rowKey(const QString &landnr, const QString &heinum)
{
    return landnr + QLatin1Char('|') + heinum;
}

} // namespace

SearchChoice chooseSearch(const QString &street, const QString &number, const QString &locationKey)
{
    SearchChoice c;
    const QString s = cleaned(street).trimmed();
    if (!s.isEmpty()) {
        c.kind = SearchChoice::StreetName;
        c.text = s;
        return c;
    }
    const QString n = cleaned(number).trimmed();
    if (!n.isEmpty()) {
        if (n.size() < kMinNumberLength) {
            c.refusal = QStringLiteral("Ekki rétt númer");
            return c;
        }
        c.kind = SearchChoice::Number;
        c.text = n;
        return c;
    }
    QString key = cleaned(locationKey).trimmed();
    if (key.isEmpty()) {
        c.refusal = QStringLiteral("Vantar skilyrði");
        return c;
    }
    if (key.size() < kFullKeyLength)
        key += QLatin1Char('*');
    c.kind = SearchChoice::LocationKey;
    c.text = key;
    return c;
}

QString leitaGotuPayload(const QString &area, const QString &text, const QString &start)
{
    return area + QLatin1Char(';') + cleaned(text).trimmed() + QLatin1Char(';') + cleaned(start).trimmed()
        + QStringLiteral(";1;");
}

QString naestiUpphafslykill(const QString &lastName)
{
    const qsizetype blank = lastName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return lastName;
    const QString name = lastName.left(blank);
    QString number = lastName.mid(blank + 1).trimmed();
    bool numeric = false;
    const qlonglong n = number.toLongLong(&numeric);
    if (numeric)
        number = QString::number(n + 1);
    return name + QLatin1Char(' ') + number;
}

int32_t FyllaHeitalista(StreetNameList &window, const QString &text, const QString &start)
{
    korvall::SpreadGrid *grid = window.sprHeiti();
    QLineEdit *field = window.txtHeiti();
    int &rowsRead = window.HeitaTeljari;
    const int32_t result = SendaBeidni(LEITA_GOTU, leitaGotuPayload(gValinSvfn, text, start), gListaflagg);
    const bool newSearch = rowsRead == 0;

    grid->setRedraw(false);
    QSet<QString> held;
    if (newSearch) {
        grid->clearBlock(1, 1, grid->maxCols(), grid->maxRows());
        grid->setActiveCell(1, 1);
    } else {
        for (int row = 1; row <= rowsRead && row <= grid->maxRows(); ++row)
            held.insert(rowKey(grid->text(3, row), grid->text(4, row)));
    }
    if (field && !text.startsWith(QLatin1String("&&")))
        field->setText(text);

    if (result == 0) {
        QString line;
        int read = LesaLinu(line, 256);
        while (read == 0) {
            const Heitalina h = Heitalina::fromLine(line);
            // The server may answer a continuation with names already listed (its
            // start key does not move past a name without a house number).
            if (!held.contains(rowKey(h.Landnr, h.Heinum))) {
                held.insert(rowKey(h.Landnr, h.Heinum));
                ++rowsRead;
                if (rowsRead > grid->maxRows())
                    grid->setMaxRows(grid->maxRows() + gListaflagg);
                grid->setText(1, rowsRead, h.Heiti);
                grid->setText(2, rowsRead, h.Sveitarfelag);
                grid->setText(3, rowsRead, h.Landnr);
                grid->setText(4, rowsRead, h.Heinum);
                grid->setText(5, rowsRead, h.Numer);
            }
            read = LesaLinu(line, 256);
        }
    }
    // A failed new search must not leave the rows of the one before it on show.
    if (result == 0 || newSearch)
        grid->setMaxRows(rowsRead);
    grid->setRedraw(true);
    if (newSearch && rowsRead == 0 && korvall::statusLineText().isEmpty())
        SkrifaStodulinu(QStringLiteral("Fann ekki færslu"));
    return result;
}
