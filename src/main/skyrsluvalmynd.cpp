// The report entries of the menu "&Skrár".
#include "dud.h"

#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "textutils.h"

#include <QAction>
#include <QMenu>
#include <exception>

// Rebuilds the report list from request 315 and fits the menu to it. A nonzero result leaves the
// list empty, yet the menu rules are still applied with no captions.
void Dud::SmidaSkyrsluvalmynd()
{
    static const QString kind = QStringLiteral("KORVALLREPORT");
    m_reports = colTegundir();
    try {
        if (SendaBeidni(315, korvall::Payload().key(kind), gListaflagg) == 0) {
            QString line;
            while (LesaLinu(line, 255) == 0)
                m_reports.Add(kind, line, kind + FaSvid(line, 1)); // a repeated query number is not added
        }
        QStringList captions;
        if (m_reports.ErTil(kind)) {
            // Item() counts from 1, the captions from 0.
            for (int i = 0; i < m_reports.count(); ++i)
                captions << FaSvid(m_reports.Item(i + 1).Gildi(), 2);
        }
        // Starts at the number of existing entries, so a repeated call adds only what is lacking:
        // with 3 entries and 5 captions it creates mnuReport_3 and mnuReport_4.
        for (int i = int(m_mnuReport.size()); i < captions.size(); ++i) {
            auto *entry = new QAction(m_mnugs);
            entry->setObjectName(QStringLiteral("mnuReport_%1").arg(i));
            connect(entry, &QAction::triggered, this, [this, i] { mnuReport_Click(i); });
            m_mnugs->insertAction(m_lina2, entry);
            m_mnuReport.append(entry);
        }
        applyMenuChanges(korvall::main::MenuRules::reportEntries(captions));
    } catch (const std::exception &) {
        SynaSkilabod(QStringLiteral("Tókst ekki að stilla report val"), 0);
    }
}
