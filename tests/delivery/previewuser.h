#pragma once
// Stands in for the user at the modal report preview: saves it as PDF, reads the PDF
// back, and goes back. Other boxes go on to the answers installed before.
#include "boxes.h"
#include "boxrunner.h"
#include "frmskyrslur.h"
#include "../link/test_report_helpers.h"

#include <QPushButton>
#include <QTest>

namespace korvall::test {

class PreviewUser
{
public:
    explicit PreviewUser(BoxAnswers &boxes) : m_boxes(boxes)
    {
        m_previous = korvall::setBoxResponder([this](QDialog &box) {
            auto *preview = qobject_cast<frmskyrslur *>(&box);
            if (!preview) {
                m_previous(box);
                return;
            }
            ++shown;
            title = preview->windowTitle();
            QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
            const QString prefix = QStringLiteral("Ath skjalið var vistað sem ");
            const QString said = m_boxes.count() ? m_boxes.last().text : QString();
            EXPECT_TRUE(said.startsWith(prefix)) << said.toStdString();
            path = said.mid(prefix.size());
            pdf = pdfText(path, true);
            QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("butTilbaka")), Qt::LeftButton);
        });
    }
    ~PreviewUser() { korvall::setBoxResponder(m_previous); }
    PreviewUser(const PreviewUser &) = delete;
    PreviewUser &operator=(const PreviewUser &) = delete;

    int shown = 0;
    QString title;
    QString path;
    QString pdf; // as laid out, pages ending with a form feed

private:
    BoxAnswers &m_boxes;
    korvall::BoxResponder m_previous;
};

} // namespace korvall::test
