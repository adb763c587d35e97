/*
 * Loads a language file into a table of label texts and answers lookups by label ID, with one
 * shared store behind the free functions. A load reads the whole file, splits it into lines,
 * checks each line and then the line count, and swaps the new table in only after every check
 * passes, so a failed load keeps the texts it had. The flag gLabelFileLoaded, shared by every
 * store, tells start-up from a later reload: only at start-up does a damaged file end the program.
 * LoadLabelStore loads into a fresh store and replaces the shared one only on success.
 */
#include "core/clsAllLabels.h"

#include <QFile>
#include <QFileInfo>

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/modLog.h"

// Owns the shared store. Replacing it destroys the previous store, so a pointer taken from
// GetAllLabelsObject before a successful LoadLabelStore no longer points to a live store.
std::unique_ptr<clsAllLabels> gobjAllLabels;

namespace {

// Set by the first language file that loads in this run; from then on start-up is over.
bool gLabelFileLoaded = false;

// A file with any other number of lines is refused, even when every line is well formed.
constexpr int kLabelFileLines = 835;
constexpr int kLabelIdLength = 8;

const QString kLineBreaks = QStringLiteral("\r\n\r\n");

QString Bilingual(const QString& english, const QString& french) {
    return english + kLineBreaks + french;
}

QString MissingFileMessage(qint16 intLanguage) {
    if (intLanguage == 0)
        return Bilingual(QStringLiteral("English Language file does not exist"),
                         QStringLiteral("Le dossier d'Anglais n'existe pas"));
    return Bilingual(QStringLiteral("French Language file doesnot exist"),
                     QStringLiteral("Le dossier d'Fran\u00e7ais n'existe pas"));
}

const QString kEmptyLabelMessage =
    Bilingual(QStringLiteral("Resource File Corrupted (Empty Label). Cannot Load Application"),
              QStringLiteral("Dossier De Ressource Corrompu (Label Vide).  Ne peut pas Charger "
                             "L'Application"));
const QString kWrongLengthMessage = Bilingual(
    QStringLiteral("Resource File Corrupted (Wrong Label Length). Cannot Load Application"),
    QStringLiteral("Dossier De Ressource Corrompu (Erreur Longueur d'Label).  Ne peut pas "
                   "Charger L'Application"));
const QString kWrongCountMessage = Bilingual(
    QStringLiteral("Resource File Corrupted (Wrong Line Count) . Cannot Load Application"),
    QStringLiteral("Dossier De Ressource Corrompu (Erreur Comptent d'Lignes).  Ne peut pas "
                   "Charger L'Application"));

// Splits file bytes into lines ended by CR LF (a lone LF ends a line too). A line end after
// the last line does not make a further line.
QList<QByteArray> SplitLines(const QByteArray& content) {
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and an empty last piece; the empty piece is
    // dropped and the CRs chopped, giving "a" and "b". An empty file gives no lines, which then
    // fails the line count.
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

}  // namespace

bool clsAllLabels::LoadFromLabelFile(qint16 intLanguage) {
    // A damaged file ends the program only at start-up, before any language file has loaded;
    // later it is reported and the texts already loaded stay in place.
    const bool startUp = !gLabelFileLoaded && m_table.isEmpty();
    const QString path = ProgramFile(intLanguage == 0 ? QStringLiteral("English.txt")
                                                      : QStringLiteral("French.txt"));
    QFile file(path);
    // A missing or unreadable file answers False without ending the program, even at start-up, and
    // writes no log line.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        MessageBoxes().Show(MissingFileMessage(intLanguage), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const QList<QByteArray> lines = SplitLines(file.readAll());
    file.close();

    auto refuse = [&](const QString& message) {
        MessageBoxes().Show(message, MsgButtons::OK, MsgIcon::Exclamation);
        if (startUp) ProgramEnd().EndProgram(1);
        WriteLogLine(kMainLog, QStringLiteral("Language file not loaded, texts kept: ") + path);
        return false;
    };

    QHash<QString, QString> table;
    for (const QByteArray& bytes : lines) {
        // A blank line, or one holding only a CR, is refused as soon as it is reached, so it gets
        // the empty-label message rather than the line-count one.
        if (bytes.isEmpty()) return refuse(kEmptyLabelMessage);
        const QString line = AnsiToString(bytes);
        const QString id = line.left(kLabelIdLength);
        // An ID shorter than eight characters, or one with blanks that TrimBlanks removes, gives
        // the wrong-length message.
        if (TrimBlanks(id).size() != kLabelIdLength) return refuse(kWrongLengthMessage);
        // An ID given twice keeps its first text.
        if (!table.contains(id)) table.insert(id, line.mid(kLabelIdLength + 1));
    }
    // Checked only after every line has passed, so the count message appears just for files whose
    // lines are all well formed.
    if (lines.size() != kLabelFileLines) return refuse(kWrongCountMessage);
    m_table.swap(table);
    gLabelFileLoaded = true;
    return true;
}

KeyedCollection clsAllLabels::GetLanguageString(const QStringList& strLabelID) const {
    KeyedCollection texts;
    for (const QString& id : strLabelID) texts.Add(id, Text(id));
    return texts;
}

QString clsAllLabels::Text(const QString& labelId) const {
    const auto found = m_table.constFind(labelId);
    if (found != m_table.constEnd()) return found.value();
    WriteLogLine(kMainLog, QStringLiteral("Label ID not in the language file: ") + labelId);
    return labelId;
}

clsAllLabels* GetAllLabelsObject() {
    // Created empty, so a lookup before any load answers each ID with itself and logs it.
    if (!gobjAllLabels) gobjAllLabels = std::make_unique<clsAllLabels>();
    return gobjAllLabels.get();
}

QString GetLabelText(const QString& labelId) {
    return GetAllLabelsObject()->Text(labelId);
}

void ResetLabelStartUp() {
    gLabelFileLoaded = false;
}

bool LoadLabelStore(qint16 intLanguage) {
    auto store = std::make_unique<clsAllLabels>();
    if (!store->LoadFromLabelFile(intLanguage)) return false;
    gobjAllLabels = std::move(store);
    return true;
}
