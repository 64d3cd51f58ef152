#pragma once
// Starting afresh for another record. A window that serves one record after another
// (one instance, opened again or loaded anew for the next) shows nothing of the record
// before: the controls it set for that one go back to how they stood when the window was
// fresh, before anything of the new record is set, and the window's own step clears what
// else it holds of the old one (grids, flags, members), so that nothing it shows or sends
// afterwards carries the old record. The same record loaded again is no new start: what
// the user has on screen stays.
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QWidget;

namespace korvall {

class FreshStart
{
public:
    // The controls that show something of a record, noted as they stand now (the window
    // fresh): shown or hidden, enabled, their text, tick or choice, and a list's sort mark.
    void keep(std::initializer_list<QWidget *> controls);

    // The window is to show the record key. When it shows another one, none yet, or the
    // record was left (forget), the kept controls get their fresh state back, afresh runs,
    // and true is returned; the same record again changes nothing and returns false.
    bool startFor(const QString &key, const std::function<void()> &afresh = {});

    // For a window that reads its record anew at every opening, the same one too: the
    // kept controls get their fresh state back and afresh runs whatever was shown.
    void startAnew(const QString &key, const std::function<void()> &afresh = {});

    // The record is left (released, the window closed): the next start is a fresh one.
    void forget();

    // The record shown, empty when none.
    const QString &record() const { return m_record; }

private:
    struct Kept
    {
        QPointer<QWidget> w;
        bool hidden = false;
        bool disabled = false;
        QVariant value;
        bool sortShown = false;
    };
    void restore() const;

    QList<Kept> m_kept;
    QString m_record;
    bool m_shown = false;
};

} // namespace korvall
