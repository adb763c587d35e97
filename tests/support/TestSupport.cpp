/*
 * Implements the recording fakes and the guard that points each platform hook at them. The
 * constructor installs every fake and the temporary folder, and the destructor sets each hook back
 * to null or an empty folder, so a guard must outlive all code that reaches the hooks.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>

MsgResult FakeMessageBoxes::Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                                 const QString& title) {
    shown.append({text, buttons, icon, title});
    // Scripted answers are used front first: with answers holding one result A, two messages get A
    // and then defaultAnswer.
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

FakePlatform::FakePlatform(const QString& localeSymbol) : decimal(localeSymbol) {
    SetMessageBoxes(&messages);
    SetClock(&clock);
    SetDecimalSource(&decimal);
    SetProgramEnd(&end);
    SetMainWindow(&window);
    SetProgramFolder(dir.path());
}

FakePlatform::~FakePlatform() {
    SetMessageBoxes(nullptr);
    SetClock(nullptr);
    SetDecimalSource(nullptr);
    SetProgramEnd(nullptr);
    SetMainWindow(nullptr);
    SetProgramFolder(QString());
}

bool CopyBuiltHelpFile(const QString& folder) {
    // Stops at the first copy that fails; QFile::copy never overwrites, so a second call into the
    // same folder returns false.
    for (const char* name : {"Tarvo.chm", "Tarvo.chm.sha256"})
        if (!QFile::copy(QDir(QStringLiteral(QDT_BIN_DIR)).filePath(name),
                         QDir(folder).filePath(name)))
            return false;
    return true;
}

bool FakePlatform::CopyDataFile(const QString& name) const {
#ifdef QDT_DATA_DIR
    return QFile::copy(QDir(QStringLiteral(QDT_DATA_DIR)).filePath(name), QDir(folder()).filePath(name));
#else
    Q_UNUSED(name);
    return false;
#endif
}

LabelLookup IdLabelLookup() {
    return [](const QStringList& ids) {
        KeyedCollection texts;
        for (const QString& id : ids) texts.Add(id, id);
        return texts;
    };
}
