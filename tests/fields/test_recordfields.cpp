// Every field a record declares a form for: the list of them in docs/number-fields.md is
// the program's own declarations, and each refuses at the request every value out of
// its form, named by the field, whichever road gave the value.
#include "fieldform.h"
#include "outofform.h"
#include "payload.h"

#include <QFile>
#include <QMap>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>

using korvall::FieldForm;
using korvall::RecordField;

namespace {

const QString kBegin = QStringLiteral("<!-- the records' fields: begin -->");
const QString kEnd = QStringLiteral("<!-- the records' fields: end -->");

QList<const RecordField *> sortedFields()
{
    QList<const RecordField *> all = korvall::declaredFields();
    // The test program's own declarations are not the program's.
    all.removeIf([](const RecordField *f) { return f->record.startsWith(QLatin1String("test")); });
    std::sort(all.begin(), all.end(), [](const RecordField *a, const RecordField *b) {
        return std::tie(a->record, a->label, a->controls) < std::tie(b->record, b->label, b->controls);
    });
    return all;
}

QString fedBy(const RecordField &f)
{
    QStringList names;
    for (const QString &c : f.controls)
        names << QLatin1Char('`') + c + QLatin1Char('`');
    return names.join(QStringLiteral(", "));
}

// The table as the declarations make it.
QString declaredTable()
{
    QString out;
    QTextStream s(&out);
    s << "| request | field | form | fed by |\n|---|---|---|---|\n";
    for (const RecordField *f : sortedFields())
        s << "| " << f->record << " | " << f->label << " | " << f->form.description() << " | " << fedBy(*f) << " |\n";
    return out;
}

// A value in the form: the register's own kind of value.
QString inForm(const FieldForm &form)
{
    switch (form.kind()) {
    case FieldForm::Kind::Whole:
        return QString::number(std::max(form.minimum(), 0.0), 'f', 0);
    case FieldForm::Kind::Number:
        return form.decimals() == 0 ? QStringLiteral("1")
                                    : QStringLiteral("1") + (form.wireDecimalSign().isNull() ? QChar(u',') : form.wireDecimalSign())
                + QStringLiteral("5");
    case FieldForm::Kind::Digits:
        return QString(form.width(), u'1');
    case FieldForm::Kind::Mask: {
        QString key;
        for (const QChar p : form.pattern())
            key += p == u'9' || p == u'A' || p == u'X' ? QChar(u'1') : p == u'U' ? QChar(u'A') : p;
        return key;
    }
    case FieldForm::Kind::Date: {
        QString d = form.pattern();
        d.replace(QLatin1String("dd"), QLatin1String("05"))
            .replace(QLatin1String("mm"), QLatin1String("09"))
            .replace(QLatin1String("yyyy"), QLatin1String("2019"));
        return d;
    }
    }
    return {};
}

} // namespace

// The list in docs/number-fields.md is the declarations, as the program makes them.
// KORVALL_WRITE_FIELDS=1 writes it there.
TEST(RecordFields, TheListIsTheRecordsDeclarations)
{
    QFile doc(QStringLiteral(KORVALL_FIELDS_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(doc.readAll());
    doc.close();
    const qsizetype begin = text.indexOf(kBegin), end = text.indexOf(kEnd);
    ASSERT_GE(begin, 0) << "docs/number-fields.md has no " << kBegin.toStdString();
    ASSERT_GT(end, begin);
    const qsizetype from = begin + kBegin.size() + 1;
    const QString listed = text.mid(from, end - from);
    const QString declared = declaredTable();
    if (listed != declared && qEnvironmentVariableIsSet("KORVALL_WRITE_FIELDS")) {
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        doc.write((text.left(from) + declared + text.mid(end)).toUtf8());
        return;
    }
    EXPECT_EQ(listed.toStdString(), declared.toStdString())
        << "docs/number-fields.md differs from the declarations (KORVALL_WRITE_FIELDS=1 writes them)";
}

// One form a field: a request's field declared again under the same name (two fields a
// window captions alike) takes the same form, so its refusal's words are true of both;
// only the pieces of one control's value (a location key's municipality and settlement)
// are named by that control with forms of their own.
TEST(RecordFields, AFieldsNameUnderOneRequestHasOneForm)
{
    QMap<QString, const RecordField *> seen;
    for (const RecordField *f : sortedFields()) {
        const QString key = f->record + QLatin1Char(' ') + f->label;
        if (const RecordField *before = seen.value(key)) {
            EXPECT_TRUE(before->form == f->form || before->controls == f->controls)
                << key.toStdString() << ": " << before->form.description().toStdString() << " and "
                << f->form.description().toStdString();
        }
        seen.insert(key, f);
    }
}

// Every declared field × every value out of its form: the request is refused, named by
// the field; a value in its form goes as it stands.
TEST(RecordFields, EveryDeclaredFieldRefusesWhatIsOutOfItsFormByName)
{
    const QList<const RecordField *> fields = sortedFields();
    for (const RecordField *f : fields) {
        const QString name = f->record + QLatin1Char(' ') + f->label;
        for (const korvall::test::OutOfForm &o : korvall::test::outOfForm(f->form)) {
            korvall::Payload p;
            p.key(QStringLiteral("200102")).number(o.value, *f);
            ASSERT_TRUE(p.isRefused()) << name.toStdString() << ": " << o.kind << " " << o.value.toStdString();
            EXPECT_EQ(p.refusedLabel(), f->label) << name.toStdString();
            EXPECT_TRUE(p.refusalMessage().startsWith(QStringLiteral("Reitur „") + f->label + QStringLiteral("“")))
                << p.refusalMessage().toStdString();
        }
        korvall::Payload good;
        good.number(inForm(f->form), *f);
        EXPECT_FALSE(good.isRefused()) << name.toStdString() << ": " << good.refusalMessage().toStdString();
        EXPECT_EQ(good.toString(), inForm(f->form) + QLatin1Char(';'));
    }
}

namespace {

// The form a row of the windows' controls gives, as the declarations would write it.
QString controlForm(const FieldForm &form)
{
    switch (form.kind()) {
    case FieldForm::Kind::Whole:
        return form.takesSign() ? QStringLiteral("whole number with a sign") : QStringLiteral("whole number");
    case FieldForm::Kind::Number:
        return form.takesSign() ? QStringLiteral("number with a sign") : QStringLiteral("number");
    case FieldForm::Kind::Digits:
    case FieldForm::Kind::Mask:
        return QStringLiteral("digits");
    case FieldForm::Kind::Date:
        return QStringLiteral("date");
    }
    return {};
}

} // namespace

// A control that feeds a declared field is listed among the windows' controls in the
// field's form: a field that takes a sign is fed by a control that takes one.
TEST(RecordFields, EveryControlThatFeedsAFieldIsListedInItsForm)
{
    QFile doc(QStringLiteral(KORVALL_FIELDS_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(doc.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("| field | built in | form | built as |"));
    ASSERT_GE(at, 0);
    QMultiMap<QString, QString> forms; // control -> the forms its rows give
    for (const QString &line : text.mid(at).split(u'\n')) {
        const QStringList cells = line.split(u'|');
        if (cells.size() != 6 || !cells.at(1).trimmed().startsWith(u'`'))
            continue;
        forms.insert(cells.at(1).trimmed().remove(u'`'), cells.at(3).trimmed());
    }
    for (const RecordField *f : sortedFields()) {
        if (f->form.kind() == FieldForm::Kind::Date)
            continue; // date fields are the date controls', not the number list's
        for (const QString &control : f->controls) {
            const QStringList listed = forms.values(control);
            // A grid column is no control of the list; a control its window makes a text
            // (a code whose "?" opens its list) feeds the field what its record takes of it.
            if (listed.isEmpty() || listed.contains(QStringLiteral("text")))
                continue;
            EXPECT_TRUE(listed.contains(controlForm(f->form)))
                << f->record.toStdString() << " " << f->label.toStdString() << " is fed by "
                << control.toStdString() << ", listed as " << listed.join(QStringLiteral(", ")).toStdString()
                << " where the field takes " << controlForm(f->form).toStdString();
        }
    }
}
