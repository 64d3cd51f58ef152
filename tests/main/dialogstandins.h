#pragma once
// Stand-ins for the user at the common dialog and for the platform's printers, so the
// settings windows run without a real dialog or printer. Each installs itself for its
// lifetime.
#include "cmdialog1.h"
#include "prentarar.h"

#include <QList>
#include <QMap>
#include <deque>
#include <optional>

namespace korvall::test {

// Answers the common dialog's dialogs in order; with no answer left, cancels. Keeps
// what each dialog was asked.
class ScriptedDialogs : public korvall::main::CommonDialogPresenter
{
public:
    ScriptedDialogs() : m_previous(korvall::main::setCommonDialogPresenter(this)) {}
    ~ScriptedDialogs() override { korvall::main::setCommonDialogPresenter(m_previous); }

    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QString>> printers;

    QList<korvall::main::FileDialogRequest> fileRequests;
    QList<QColor> colorStarts;
    QStringList printerStarts;

    std::optional<QString> chooseFile(const korvall::main::FileDialogRequest &request) override
    {
        fileRequests << request;
        return next(files);
    }
    std::optional<QColor> chooseColor(const QColor &initial) override
    {
        colorStarts << initial;
        return next(colors);
    }
    std::optional<QString> choosePrinter(const QString &currentPrinter) override
    {
        printerStarts << currentPrinter;
        return next(printers);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        const bool chosen = answers.front().has_value();
        T value = chosen ? *answers.front() : T();
        answers.pop_front();
        if (!chosen)
            return std::nullopt;
        return value;
    }

    korvall::main::CommonDialogPresenter *m_previous;
};

// Printers with their fonts, in the order given.
class FakePrinters : public korvall::main::PrinterSystem
{
public:
    explicit FakePrinters(QList<std::pair<QString, QStringList>> printers)
        : m_printers(std::move(printers)), m_previous(korvall::main::setPrinterSystem(this))
    {
    }
    ~FakePrinters() override { korvall::main::setPrinterSystem(m_previous); }

    QStringList deviceNames() const override
    {
        QStringList out;
        for (const auto &p : m_printers)
            out << p.first;
        return out;
    }
    QStringList fonts(const QString &deviceName) const override
    {
        for (const auto &p : m_printers)
            if (p.first == deviceName)
                return p.second;
        return {};
    }
    QString currentPrinter() const override { return current; }
    void setCurrentPrinter(const QString &deviceName) override
    {
        current = deviceName;
        ++changes;
    }

    QString current;
    int changes = 0;

private:
    QList<std::pair<QString, QStringList>> m_printers;
    korvall::main::PrinterSystem *m_previous;
};

} // namespace korvall::test
