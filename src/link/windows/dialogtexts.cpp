/*
 * Supplies Icelandic wording for the colour, file and print dialogs that Qt builds itself, and for
 * the OK and Cancel buttons of a given dialog. installDialogTexts puts one translator on the
 * application; it copies the fixed table into a hash and answers Qt's lookups from there by
 * context and source text. Buttons take a separate path: translateStandardButtons rewrites them
 * directly on the dialog it is handed. Only lookups made after the installation can meet the
 * table, so it belongs before the first dialog is built.
 */
#include "dialogtexts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QTranslator>

namespace korvall {

namespace {

// A row takes effect only when context and source both match what Qt asks for exactly, with
// ampersands, colons and line breaks included: "Copies" and "Copies:" are two rows with two texts.
// A source string that differs in one character is simply not found and stays untranslated.
struct DialogText
{
    const char *context;
    const char *source;
    const char *text;
};

// Only the dialogs' own contexts: the program's windows have their texts in place.
constexpr DialogText kDialogTexts[] = {
    {"QColorDialog", "Select Color", "Litur"},
    {"QColorDialog", "&Basic colors", "&Grunnlitir"},
    {"QColorDialog", "&Custom colors", "S&érsniðnir litir"},
    {"QColorDialog", "&Add to Custom Colors", "Bæt&a við sérsniðna liti"},
    {"QColorDialog", "&Pick Screen Color", "&Velja lit af skjá"},
    {"QColorDialog", "Hu&e:", "Li&tblær:"},
    {"QColorDialog", "&Sat:", "&Mettun:"},
    {"QColorDialog", "&Val:", "Birt&a:"},
    {"QColorDialog", "&Red:", "&Rauður:"},
    {"QColorDialog", "&Green:", "Græ&nn:"},
    {"QColorDialog", "Bl&ue:", "B&lár:"},
    {"QColorDialog", "A&lpha channel:", "&Gegnsæi:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Bendill í %1, %2\nÝttu á Esc til að hætta við"},

    {"QFileDialog", "Look in:", "Leita í:"},
    {"QFileDialog", "Back", "Til baka"},
    {"QFileDialog", "Go back", "Fara til baka"},
    {"QFileDialog", "Forward", "Áfram"},
    {"QFileDialog", "Go forward", "Fara áfram"},
    {"QFileDialog", "Parent Directory", "Yfirmappa"},
    {"QFileDialog", "Go to the parent directory", "Fara í yfirmöppu"},
    {"QFileDialog", "Create New Folder", "Ný mappa"},
    {"QFileDialog", "Create a New Folder", "Búa til nýja möppu"},
    {"QFileDialog", "List View", "Listi"},
    {"QFileDialog", "Change to list view mode", "Sýna sem lista"},
    {"QFileDialog", "Detail View", "Nánar"},
    {"QFileDialog", "Change to detail view mode", "Sýna nánar"},
    {"QFileDialog", "Sidebar", "Hliðarstika"},
    {"QFileDialog", "List of places and bookmarks", "Staðir og bókamerki"},
    {"QFileDialog", "Files", "Skrár"},
    {"QFileDialog", "Files of type:", "Skrár af gerðinni:"},
    {"QFileDialog", "File &name:", "Skráar&heiti:"},
    {"QFileDialog", "Open", "Opna"},
    {"QFileDialog", "&Open", "&Opna"},
    {"QFileDialog", "Save As", "Vista sem"},
    {"QFileDialog", "&Save", "&Vista"},
    {"QFileDialog", "&Choose", "&Velja"},
    {"QFileDialog", "All Files (*)", "Allar skrár (*)"},
    {"QFileDialog", "&Rename", "&Endurnefna"},
    {"QFileDialog", "&Delete", "&Eyða"},
    {"QFileDialog", "Show &hidden files", "Sýna &faldar skrár"},
    {"QFileDialog", "&New Folder", "&Ný mappa"},
    {"QFileDialog", "New Folder", "Ný mappa"},
    {"QFileSystemModel", "Name", "Heiti"},
    {"QFileSystemModel", "Size", "Stærð"},
    {"QFileSystemModel", "Type", "Gerð"},
    {"QFileSystemModel", "Date Modified", "Breytt"},
    {"QFileSystemModel", "Computer", "Tölva"},
    {"QAbstractFileIconProvider", "Folder", "Mappa"},
    {"QAbstractFileIconProvider", "Drive", "Drif"},

    {"QPrintDialog", "Print", "Prenta"},
    {"QPrintDialog", "&Print", "&Prenta"},
    {"QPrintDialog", "&Options >>", "&Valkostir >>"},
    {"QPrintDialog", "&Options <<", "&Valkostir <<"},
    {"QPrintDialog", "All Pages", "Allar síður"},
    {"QPrintDialog", "Odd Pages", "Oddatölusíður"},
    {"QPrintDialog", "Even Pages", "Sléttar síður"},
    {"QPrintDialog", "Print to File (PDF)", "Prenta í skrá (PDF)"},
    {"QPrintDialog", "Local file", "Skrá á þessari tölvu"},
    {"QPrintDialog", "Write PDF file", "Skrifa PDF-skrá"},
    {"QPrintWidget", "Printer", "Prentari"},
    {"QPrintWidget", "&Name:", "&Heiti:"},
    {"QPrintWidget", "P&roperties", "&Eiginleikar"},
    {"QPrintWidget", "Location:", "Staðsetning:"},
    {"QPrintWidget", "Preview", "Forskoðun"},
    {"QPrintWidget", "Type:", "Gerð:"},
    {"QPrintWidget", "Output &file:", "Úttaks&skrá:"},
    {"QPrintSettingsOutput", "Print range", "Prentsvið"},
    {"QPrintSettingsOutput", "Print all", "Prenta allt"},
    {"QPrintSettingsOutput", "Pages from", "Síður frá"},
    {"QPrintSettingsOutput", "to", "til"},
    {"QPrintSettingsOutput", "Pages", "Síður"},
    {"QPrintSettingsOutput", "Current Page", "Núverandi síða"},
    {"QPrintSettingsOutput", "Selection", "Val"},
    {"QPrintSettingsOutput", "Page Set:", "Síður:"},
    {"QPrintSettingsOutput", "Output Settings", "Úttak"},
    {"QPrintSettingsOutput", "Copies:", "Eintök:"},
    {"QPrintSettingsOutput", "Collate", "Raða"},
    {"QPrintSettingsOutput", "Reverse", "Öfug röð"},
    {"QPrintSettingsOutput", "Copies", "Eintök"},
    {"QPrintSettingsOutput", "Color Mode", "Litir"},
    {"QPrintSettingsOutput", "Color", "Í lit"},
    {"QPrintSettingsOutput", "Grayscale", "Grátóna"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Prentað báðum megin"},
    {"QPrintSettingsOutput", "Off", "Nei"},
    {"QPrintSettingsOutput", "Long side binding", "Bundið á langhlið"},
    {"QPrintSettingsOutput", "Short side binding", "Bundið á skammhlið"},
    {"QPrintSettingsOutput", "Options", "Valkostir"},
};

// Answers from memory instead of a loaded catalogue file, so both isEmpty and translate have to be
// overridden.
class IcelandicDialogTexts : public QTranslator
{
public:
    explicit IcelandicDialogTexts(QObject *parent) : QTranslator(parent)
    {
        // The table is read as UTF-8, which the accented letters depend on. Should a context and
        // source pair be listed twice, the later row replaces the earlier.
        for (const DialogText &t : kDialogTexts)
            m_texts.insert(key(t.context, t.source), QString::fromUtf8(t.text));
    }
    // The base class counts itself empty while no catalogue file is loaded, and Qt sends no
    // language change event when an empty translator is installed.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural number are ignored, so one source text has one translation
    // within its context.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (!context || !source)
            return QString();
        // A pair that is not in the table yields a null string, which Qt takes as "not
        // translated": it goes on to the next translator and at last to the source text itself.
        return m_texts.value(key(context, source));
    }

private:
    // Builds the same key for filling and for looking up. The control character between the parts
    // marks where the context ends, so "&Print" under QPrintDialog cannot run together with some
    // other context and source.
    static QByteArray key(const char *context, const char *source)
    {
        return QByteArray(context) + '\x1f' + source;
    }
    QHash<QByteArray, QString> m_texts;
};

} // namespace

void installDialogTexts()
{
    // The flag is set only once an application object exists, so a call made too early does
    // nothing and a later one can still install. The application is the translator's parent and
    // deletes it.
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::installTranslator(new IcelandicDialogTexts(QCoreApplication::instance()));
}

void translateStandardButtons(QDialog &dialog)
{
    // A dialog that names its OK button for its action ("&Print") keeps that name.
    const auto name = [](QPushButton *button, const char *english, const QString &icelandic) {
        // text() returns a copy, so stripping the ampersand leaves the button itself alone: "&OK"
        // is compared as "OK" and replaced, while "&Print" becomes "Print" and does not match. A
        // box without the button gives null and is passed over. A second call finds "Í lagi" and
        // changes nothing.
        if (button && button->text().remove(QLatin1Char('&')) == QLatin1String(english))
            button->setText(icelandic);
    };
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
        name(box->button(QDialogButtonBox::Ok), "OK", QStringLiteral("Í lagi"));
        name(box->button(QDialogButtonBox::Cancel), "Cancel", QStringLiteral("Hætta við"));
    }
}

} // namespace korvall
